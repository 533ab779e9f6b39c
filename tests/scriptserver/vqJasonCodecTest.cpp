// The script server's JSON reader and writer: the lenient forms, strings and
// their escapes, numbers, nesting and its limit, and the compact text written.
#include "vqJasonParser.h"
#include "vqJasonSerializer.h"
#include "vqJasonUtils.h"
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ReadCase
{
  const char* text;
  bool ok;
  const char* written; // the value read, as the writer writes it
  int type;            // QMetaType of the value read
};

// A row with ok false carries nullptr and 0, which the test doesn't read; an accepted row needs a
// real text, since a std::string is made from it. Commas show the lenient rule: an empty place
// before a comma reads as an empty string, while nothing after the last comma adds no element, so
// "[1,,2]" has three elements and "[1,]" has one. Whole numbers take the first type that holds
// them: 2147483648 goes from Int to LongLong, 9223372036854775808 on to Double.
const ReadCase kReadCases[] = {
    {"{}", true, "{}", QMetaType::QVariantMap},
    {" { \t } ", true, "{}", QMetaType::QVariantMap},
    {"[ ]", true, "[]", QMetaType::QVariantList},
    {"[1,,2]", true, "[1,\"\",2]", QMetaType::QVariantList},
    {"[,1]", true, "[\"\",1]", QMetaType::QVariantList},
    {"[1,]", true, "[1]", QMetaType::QVariantList},
    {"{\"a\":1,\"a\":2}", true, "{\"a\":2}", QMetaType::QVariantMap},
    {"{a : 1}", true, "{\"a\":1}", QMetaType::QVariantMap},
    {"{\"a\":1:2}", true, "{\"a\":1}", QMetaType::QVariantMap},
    {"{\"a\":1,}", true, "{\"a\":1}", QMetaType::QVariantMap},
    {"{\"a\":\"x:y\",\"b\":\"]\",\"c\":\"q\\\"r\",\"d\":\"{,}\"}", true,
     "{\"a\":\"x:y\",\"b\":\"]\",\"c\":\"q\\\"r\",\"d\":\"{,}\"}", QMetaType::QVariantMap},
    {"[TRUE,False,NuLL]", true, "[true,false,\"null\"]", QMetaType::QVariantList},
    {"-7", true, "-7", QMetaType::Int},
    {"+3", true, "3", QMetaType::Int},
    {"007", true, "7", QMetaType::Int},
    {"-2147483648", true, "-2147483648", QMetaType::Int},
    {"1e5", true, "100000", QMetaType::Double},
    {".5", true, "0.5", QMetaType::Double},
    {"2147483648", true, "2147483648", QMetaType::LongLong},
    {"-9223372036854775808", true, "-9223372036854775808", QMetaType::LongLong},
    {"9223372036854775808", true, "9.2233720368547758e+18", QMetaType::Double},
    {"\"a\\nb\"", true, "\"a\\nb\"", QMetaType::QString},
    {"\"\\q\"", true, "\"\\\\q\"", QMetaType::QString},
    {"\"\\q\\n\"", true, "\"q\\n\"", QMetaType::QString},
    {"\"\\u00e9\"", true, "\"\xc3\xa9\"", QMetaType::QString},
    {"\"\\ud83d\\ude00\"", true, "\"\xf0\x9f\x98\x80\"", QMetaType::QString},
    {"\"ab\\u0000cd\"", true, "\"ab\"", QMetaType::QString},
    {"\"\"", true, "\"\"", QMetaType::QString},
    {"", true, "\"\"", QMetaType::QString},
    {"[\"a\" \"b\"]", true, "[\"a\\\" \\\"b\"]", QMetaType::QVariantList},
    {"{\"a\":[1,{\"b\":[2,3.5]}],\"c\":{}}", true, "{\"a\":[1,{\"b\":[2,3.5]}],\"c\":{}}", QMetaType::QVariantMap},
    {"0x10", false, nullptr, 0},
    {"1.5.2", false, nullptr, 0},
    {"-", false, nullptr, 0},
    {"1e", false, nullptr, 0},
    {"word", false, nullptr, 0},
    {"[1", false, nullptr, 0},
    {"[1]]", false, nullptr, 0},
    {"[1] [2]", false, nullptr, 0},
    {"{\"a\":1}{\"b\":2}", false, nullptr, 0},
    {"{\"a\":[1}", false, nullptr, 0},
    {"{\"a\":[1}}", false, nullptr, 0},
    {"[1 2]", false, nullptr, 0},
    {"{\"a\"}", false, nullptr, 0},
    {"{,}", false, nullptr, 0},
    {"{\"a\":}", false, nullptr, 0},
    {"\"\\u12\"", false, nullptr, 0},
    {"[\"a\"x]", false, nullptr, 0},
};

TEST(vqJasonCodec, ReadsTheLenientFormsAndRefusesTheRest)
{
  for (const ReadCase& c : kReadCases) {
    // Starts as the opposite of the expected flag, so a parser that left it unset would fail the
    // row.
    bool ok = !c.ok;
    const QVariant v = vqJasonParser::parse(QString::fromUtf8(c.text), &ok);
    // Ends the whole test at the first wrong flag, because the checks after it depend on which
    // kind of row this is.
    ASSERT_EQ(ok, c.ok) << c.text;
    if (!c.ok) {
      EXPECT_FALSE(v.isValid()) << c.text;
      continue;
    }
    EXPECT_EQ(v.userType(), c.type) << c.text;
    EXPECT_EQ(vqJasonSerializer::serialize(v).toUtf8().toStdString(), std::string(c.written)) << c.text;
    EXPECT_EQ(vqJasonSerializer::serializeUtf8(v).toStdString(), std::string(c.written)) << c.text;
  }
}

TEST(vqJasonCodec, NestingUpToTheLimitReadsDeeperFailsAtOnce)
{
  // Taken from the parser, so the test follows a changed limit. The text must come back unchanged,
  // which means the writer has to go as deep as the reader.
  const int limit = vqJasonParser::maxDepth;
  bool ok = false;
  const QString atLimit = QString(limit, QLatin1Char('[')) + QString(limit, QLatin1Char(']'));
  QVariant v = vqJasonParser::parse(atLimit, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(vqJasonSerializer::serialize(v), atLimit);
  const QString beyond = QString(limit + 1, QLatin1Char('{')) + QString(limit + 1, QLatin1Char('}'));
  vqJasonParser::parse(beyond, &ok);
  EXPECT_FALSE(ok);
  // The brackets match, so the depth alone is the reason for refusing this text; a reader that
  // recursed through all 100000 levels could exhaust the stack.
  const QString huge = QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
  EXPECT_FALSE(vqJasonParser::parse(huge, &ok).isValid());
  EXPECT_FALSE(ok);
}

TEST(vqJasonCodec, ReadsLongTextsInOnePass)
{
  // A million elements and a 10 MB string: a reader that re-reads its text
  // per element or per level would not come back.
  QString text = QStringLiteral("[");
  for (int i = 0; i < 1000000; ++i)
    text += QStringLiteral("1,");
  // The loop leaves a comma after its last 1, so the string follows directly and becomes element
  // 1000001.
  text += QStringLiteral("\"") + QString(10 * 1024 * 1024, QLatin1Char('x')) + QStringLiteral("\"]");
  bool ok = false;
  const QVariantList list = vqJasonParser::parse(text, &ok).toList();
  ASSERT_TRUE(ok);
  ASSERT_EQ(list.size(), 1000001);
  EXPECT_EQ(list.last().toString().size(), 10 * 1024 * 1024);
}

// Reals read to the double the text names, whatever their form: the value
// QString::toDouble gives for the same text (the long way the reader also
// takes for texts beyond its quick one), and a text beyond the doubles
// reads as infinity. Integers keep their integer types.
TEST(vqJasonCodec, ReadsRealsToTheDoubleTheTextNames)
{
  const char* texts[] = {"0.5", "+1.25", "-0.0", "1.", ".125", "-.75", "3.14159265358979323846", "1e308",
                         "-1.7976931348623157e308", "2.2250738585072014e-308", "4.9406564584124654e-324",
                         "1E+2", "1e-7", "123456789012345678901234567890.5", "0.1000000000000000055511151231257827",
                         "1234.5678", "00012.5e0"};
  for (const char* t : texts) {
    bool ok = false;
    // The brackets make each number an element of a list, so its end is found at the closing
    // bracket and not at the end of the text.
    const QVariant v = vqJasonParser::parse(QStringLiteral("[%1]").arg(QLatin1String(t)), &ok);
    ASSERT_TRUE(ok) << t;
    const QVariant d = v.toList().value(0);
    // Forms with a point or an exponent are reals even when their value is whole: "1." and "1E+2"
    // must not turn into integers.
    ASSERT_EQ(d.userType(), int(QMetaType::Double)) << t;
    const double expected = QString::fromLatin1(t).toDouble();
    EXPECT_EQ(d.toDouble(), expected) << t;
    // -0.0 compares equal to 0.0, so only the sign bit shows that the minus was kept.
    EXPECT_EQ(std::signbit(d.toDouble()), std::signbit(expected)) << t;
  }
  // A text longer than the quick way takes.
  const QString longText = QStringLiteral("0.") + QString(80, QLatin1Char('3'));
  bool ok = false;
  EXPECT_EQ(vqJasonParser::parse(longText, &ok).toDouble(), longText.toDouble());
  EXPECT_TRUE(ok);
  // Too large a real counts as read, with the flag true. It doesn't survive a round trip, though,
  // because the writer turns infinity into null.
  EXPECT_EQ(vqJasonParser::parse(QStringLiteral("1e400"), &ok).toDouble(), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(ok);
  EXPECT_EQ(vqJasonParser::parse(QStringLiteral("-1e400"), &ok).toDouble(), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(ok);
  // Words that only look like literals stay refused.
  for (const char* t : {"tru", "nulll", "fals", "t", "n1", "truE1"}) {
    vqJasonParser::parse(QString::fromLatin1(t), &ok);
    EXPECT_FALSE(ok) << t;
  }
}

TEST(vqJasonCodec, ClassifiesValueTexts)
{
  EXPECT_EQ(vqJasonParser::getType(QStringLiteral(" \"x\" ")), vqJasonParser::String);
  // An opening brace without its closing one isn't classified as an object.
  EXPECT_EQ(vqJasonParser::getType(QStringLiteral("{x")), vqJasonParser::None);
  EXPECT_EQ(vqJasonParser::getType(QStringLiteral("[1]")), vqJasonParser::Array);
  EXPECT_EQ(vqJasonParser::getType(QStringLiteral("False")), vqJasonParser::Boolean);
  EXPECT_EQ(vqJasonParser::getType(QStringLiteral("NULL")), vqJasonParser::Null);
  EXPECT_EQ(vqJasonParser::getType(QStringLiteral("12")), vqJasonParser::Integer);
  EXPECT_EQ(vqJasonParser::getType(QStringLiteral("1.25")), vqJasonParser::Real);
  EXPECT_EQ(vqJasonParser::getType(QStringLiteral("1,2")), vqJasonParser::None);
  // This entry point reports a bad text by throwing, where parse sets its flag and returns an
  // invalid value.
  EXPECT_THROW(vqJasonParser::parseJasonString(QStringLiteral("nope")), vqJasonFormatError);
}

TEST(vqJasonCodec, WritesRealsWithSeventeenDigits)
{
  // Seventeen significant digits are enough to bring back the same double, at the price of 0.1
  // showing its last digit. Trailing zeros are dropped, so 2.5 stays short. 1e16 has exactly 17
  // digits and is written out, 1e17 has 18 and takes an exponent; at the small end 0.0001 is still
  // plain and 0.00001 is not. JSON has no infinity or NaN, so both become null.
  const struct
  {
    double value;
    const char* text;
  } cases[] = {{0.1, "0.10000000000000001"}, {1, "1"}, {2.5, "2.5"}, {3.14, "3.1400000000000001"},
               {1e16, "10000000000000000"}, {1e17, "1e+17"}, {0.0001, "0.0001"},
               {0.00001, "1.0000000000000001e-05"}, {-0.5, "-0.5"},
               {std::numeric_limits<double>::infinity(), "null"}, {std::nan(""), "null"}};
  for (const auto& c : cases)
    EXPECT_EQ(vqJasonSerializer::serialize(c.value).toStdString(), c.text) << c.text;
  EXPECT_EQ(vqJasonSerializer::serializeDouble(0.1), QStringLiteral("0.10000000000000001"));
}

TEST(vqJasonCodec, WritesTypesKeysAndStrings)
{
  QVariantMap map;
  map.insert(QStringLiteral("b"), 1);
  // This is 2 to the power 53 plus 1, which a double can't hold: a writer going through double
  // would give 9007199254740992.
  map.insert(QStringLiteral("A"), qlonglong(9007199254740993LL));
  map.insert(QStringLiteral("a"), QVariant());
  map.insert(QStringLiteral("k\"\n"), true);
  EXPECT_EQ(vqJasonSerializer::serialize(map), QStringLiteral("{\"A\":9007199254740993,\"a\":null,\"b\":1,\"k\\\"\\n\":true}"));

  EXPECT_EQ(vqJasonSerializer::serialize(QVariantList()), QStringLiteral("[]"));
  EXPECT_EQ(vqJasonSerializer::serialize(QVariantMap()), QStringLiteral("{}"));
  // An unsigned int, a QChar and a QStringList have no written form here and become null without
  // any error. Values for a reply must therefore be put into a type the writer knows, such as int,
  // qlonglong or QVariantList.
  EXPECT_EQ(vqJasonSerializer::serialize(QVariant(5u)), QStringLiteral("null"));
  EXPECT_EQ(vqJasonSerializer::serialize(QVariant(QChar('x'))), QStringLiteral("null"));
  EXPECT_EQ(vqJasonSerializer::serialize(QVariant(QStringList{QStringLiteral("x")})), QStringLiteral("null"));
  EXPECT_EQ(vqJasonSerializer::serialize(QVariant()), QStringLiteral("null"));

  const QString text = QStringLiteral("q\"b\\t\tn\n/\x01\x1f") + QChar(0xe9) + QChar(0) + QStringLiteral("cut");
  // Written straight as UTF-8, the same bytes as the text's: a lone
  // surrogate as the text's conversion makes it.
  const QVariantList mixed{text, QString(QChar(0xd800)) + QStringLiteral("x"), QStringLiteral("\U0001F600\u00e9"),
                           QVariantMap{{QStringLiteral("k\u00e9"), 1.5}}};
  EXPECT_EQ(vqJasonSerializer::serializeUtf8(mixed), vqJasonSerializer::serialize(mixed).toUtf8());
  EXPECT_EQ(vqJasonSerializer::serialize(text),
            QStringLiteral("\"q\\\"b\\\\t\\tn\\n/\\u0001\\u001f") + QChar(0xe9) + QStringLiteral("\""));
  EXPECT_EQ(vqJasonSerializer::serializeString(QStringLiteral("\b\f\r")), QStringLiteral("\"\\b\\f\\r\""));
  EXPECT_EQ(vqJasonSerializer::serializeBool(false), QStringLiteral("false"));
  EXPECT_EQ(vqJasonSerializer::serializeLongLong(-5000000000LL), QStringLiteral("-5000000000"));
}

// Replies written one after the other, large and small, some still held
// while the next is written: the memory of one reply serves the next only
// once nothing holds it, and each reply keeps its own bytes.
TEST(vqJasonCodec, RepliesInTurnKeepTheirOwnBytes)
{
  // The numbers depend on base, which differs in each turn, so bytes left over from an earlier
  // reply would show.
  const auto listOf = [](int count, int base) {
    QVariantList list;
    for (int i = 0; i < count; ++i)
      list.append(base + i);
    return list;
  };
  // Puts the expected text together without the serializer, so the comparison doesn't rest on the
  // code under test.
  const auto textOf = [](int count, int base) {
    std::string text = "[";
    for (int i = 0; i < count; ++i)
      text += (i ? "," : "") + std::to_string(base + i);
    return text + "]";
  };
  struct Turn
  {
    int count;
    bool held; // the reply is still held while the next ones are written
  };
  // The order matters. A large reply that was let go is followed by a tiny one, which must not
  // show the rest of the old bytes; the held 100000 is followed by a larger reply, which must not
  // be written over it. The count 0 gives "[]".
  const Turn turns[] = {{200000, false}, {3, false}, {100000, true}, {200000, false}, {0, true}, {150000, false}, {1, false}};
  std::vector<std::pair<QByteArray, std::string>> held;
  int base = 7;
  for (const Turn& turn : turns) {
    // Lives for one turn only: unless it is held, its memory is free again before the next reply
    // is written.
    const QByteArray reply = vqJasonSerializer::serializeUtf8(listOf(turn.count, base));
    const std::string expected = textOf(turn.count, base);
    EXPECT_EQ(reply.toStdString(), expected) << turn.count << " numbers from " << base;
    // The copy shares its bytes with reply, as QByteArray copies do, so writing into that memory
    // later would change the held one too.
    if (turn.held)
      held.emplace_back(reply, expected);
    // Checked again after every turn, since a later reply might damage one that was right when it
    // was written.
    for (const auto& h : held)
      EXPECT_EQ(h.first.toStdString(), h.second) << "a reply held while later ones were written changed";
    base += 1000;
  }
}

TEST(vqJasonCodec, WritesDeepTreesBackAsRead)
{
  QString text;
  // Even levels open a list and odd ones a map, 200 of each. The closing loop runs backwards from
  // 399, so the innermost map is closed first.
  for (int i = 0; i < 400; ++i)
    text += (i % 2) ? QStringLiteral("{\"k\":") : QStringLiteral("[1,");
  text += QStringLiteral("\"x\"");
  for (int i = 399; i >= 0; --i)
    text += (i % 2) ? QStringLiteral("}") : QStringLiteral("]");
  bool ok = false;
  const QVariant v = vqJasonParser::parse(text, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(vqJasonSerializer::serialize(v), text);
}

TEST(vqJasonCodec, TextHelpers)
{
  // The separator splits only outside quotes and brackets. The empty token before the first comma
  // is kept and none is added after the last, the same rule the reader shows for "[,1]" and
  // "[1,]".
  EXPECT_EQ(vqJasonUtils::tokenize(QStringLiteral(",a,\"b,c\",[d,e],"), QLatin1Char(',')),
            (QList<QString>{QString(), QStringLiteral("a"), QStringLiteral("\"b,c\""), QStringLiteral("[d,e]")}));
  EXPECT_THROW(vqJasonUtils::tokenize(QStringLiteral("a]"), QLatin1Char(',')), vqJasonFormatError);
  EXPECT_THROW(vqJasonUtils::tokenize(QStringLiteral("[a"), QLatin1Char(',')), vqJasonFormatError);
  EXPECT_EQ(vqJasonUtils::stripDoubleQuotes(QStringLiteral("x\"ab\"y")), QStringLiteral("ab"));
  EXPECT_EQ(vqJasonUtils::stripDoubleQuotes(QStringLiteral("ab")), QStringLiteral("ab"));
  // With a single quote the result is whatever follows it; with none, as in the line before, the
  // text comes back whole.
  EXPECT_EQ(vqJasonUtils::stripDoubleQuotes(QStringLiteral("a\"b")), QStringLiteral("b"));
  bool ok = false;
  // An unknown escape loses its backslash and keeps its letter: \x gives x.
  EXPECT_EQ(vqJasonUtils::unescape(QStringLiteral("\\u004A\\/\\x"), &ok), QStringLiteral("J/x"));
  EXPECT_TRUE(ok);
  // One wrong hex digit empties the whole result, so a caller has to look at the flag to tell this
  // from an empty text.
  EXPECT_EQ(vqJasonUtils::unescape(QStringLiteral("\\u00g1"), &ok), QString());
  EXPECT_FALSE(ok);
  EXPECT_TRUE(vqJasonUtils::containsSpecailCharacters(QStringLiteral("a\\/")));
  // An unknown escape doesn't count as special. The reader's table agrees: "\q" alone keeps its
  // backslash, while "\q\n", which also has a known escape, loses it.
  EXPECT_FALSE(vqJasonUtils::containsSpecailCharacters(QStringLiteral("a\\q")));
}

} // namespace
