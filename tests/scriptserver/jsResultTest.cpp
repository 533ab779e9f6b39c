// The reply builder: the shapes of replies, the objects stored in the depot
// and the references written for them.
#include "ScriptServerTestKit.h"
#include "jsCommand.h"
#include "jsDepotManager.h"
#include "jsObjectDepot.h"
#include "jsResult.h"
#include "myApplication.h"
#include "vqJasonParser.h"
#include "vqJasonSerializer.h"
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <vqByteArray.h>
#include <vqDoubleArray.h>
#include <vqLongArray.h>
#include <vqObjectPtrArray.h>
#include <vqString.h>
#include <vqStringArray.h>

namespace {

// Builds replies with jsResult and compares the text the serializer makes of them, along with what
// the depot holds afterwards. SetUp starts the script server, makes one depot and writes its id as
// the macroId of a parsed request. A jsCommand made from that request ties a jsResult to the
// depot, so objects added to the reply are stored there and appear in the text as references. One
// test passes jsResult a bare depot number instead, to reach the case where no depot answers to
// it.
class jsResultTest : public ::testing::Test
{
protected:
  // The config is written before Connect, and the depot is made only after a successful one; a
  // failed assertion here skips the test body, while TearDown still runs.
  void SetUp() override
  {
    // The zeros stand where the protocol tests give their two ports; no test here opens a
    // connection, so none has to know a port.
    jsTest::WriteConfig(0, 0);
    ASSERT_TRUE(jsTest::Connect());
    m_depotId = getDepotManager()->createDepot();
    m_request = vqJasonParser::parse(
        QStringLiteral("{\"functionName\":\"f\",\"owner\":{\"type\":\"vqApplication\",\"macroId\":%1,\"id\":5}}")
            .arg(m_depotId),
        nullptr);
  }
  void TearDown() override { jsDisconnectAddin(); }

  static QString Text(jsResult& r) { return vqJasonSerializer::serialize(QVariant(r)); }
  // Uses the depot pointer without a check, so it may be called only while the depot made in SetUp
  // exists.
  int Stored() const { return getDepotManager()->getDepot(m_depotId)->count(); }

  int m_depotId = 0;
  QVariant m_request;
};

// Nothing added gives null, a single plain return stands bare, and out arguments alone give a map.
// Returns together with arguments give a list with the map as its last element. A returned array
// stays a list even with one element, but an empty one without arguments gives null.
TEST_F(jsResultTest, ShapesOfReplies)
{
  jsCommand command(m_request);
  vqDoubleArray two;
  two.add(1.5);
  two.add(2);
  vqDoubleArray one;
  one.add(0.1);
  vqDoubleArray none;
  vqString name(L"x\u00e9");
  const struct
  {
    const char* text;
    std::function<void(jsResult&)> fill;
  } cases[] = {
      {"null", [](jsResult&) {}},
      {"null", [](jsResult& r) { r.addReturn(static_cast<vqObject*>(nullptr)); }},
      {"true", [](jsResult& r) { r.addReturn(true); }},
      {"[0.10000000000000001]", [&](jsResult& r) { r.addReturn(one); }},
      {"null", [&](jsResult& r) { r.addReturn(none); }},
      {"{\"X\":1,\"Y\":2.5,\"Z\":0}", [](jsResult& r) {
         // Added as Z, Y, X and written as X, Y, Z: the keys come out sorted, not in the order of
         // the calls.
         r.addArgumentOut(QStringLiteral("Z"), 0.0);
         r.addArgumentOut(QStringLiteral("Y"), 2.5);
         r.addArgumentOut(QStringLiteral("X"), 1.0);
       }},
      {"[\"x\u00e9\",{\"n\":5000000000}]", [&](jsResult& r) {
         r.addReturn(name);
         // 5000000000 needs more than 32 bits, so a reply that narrowed a long to an int would
         // fail here.
         r.addArgumentOut(QStringLiteral("n"), 5000000000L);
       }},
      {"[1.5,2,{\"ok\":false}]", [&](jsResult& r) {
         // The array's elements are spread into the reply's own list, not nested: 1.5 and 2 come
         // first, then the map of arguments.
         r.addReturn(two);
         r.addArgumentOut(QStringLiteral("ok"), false);
       }},
      {"[{\"e\":[]}]", [&](jsResult& r) {
         // The same empty array counts differently by its place: as a return it adds no element,
         // as an argument it is written as []. The argument alone still brings the list form,
         // because a return was added.
         r.addReturn(none);
         r.addArgumentOut(QStringLiteral("e"), none);
       }},
      {"{\"k\":2}", [](jsResult& r) {
         // A name given twice keeps its last value, here 2, and a null object leaves its name out
         // of the map altogether.
         r.addArgumentOut(QStringLiteral("k"), 1L);
         r.addArgumentOut(QStringLiteral("k"), 2L);
         r.addArgumentOut(QStringLiteral("o"), static_cast<jsTest::Wrapper*>(nullptr));
       }},
      {"[255,-9223372036854775807]", [](jsResult& r) {
         r.addReturn(static_cast<unsigned char>(255));
         r.addReturn(-9223372036854775807LL);
       }},
  };
  for (const auto& c : cases) {
    // A reply's shape must not depend on the status. Each round needs a new jsResult, since fill
    // adds to the one it is given.
    for (int status : {1, 0, 2}) {
      jsResult r(command, status);
      c.fill(r);
      EXPECT_EQ(Text(r), QString::fromUtf8(c.text)) << c.text << " status " << status;
    }
  }
}

TEST_F(jsResultTest, ObjectsGoToTheDepotAsReferences)
{
  jsCommand command(m_request);
  jsResult r(command, 1);
  vqObjectPtrArray objects;
  objects.add(new jsTest::Wrapper(vqVQWindowType));
  // A null entry is dropped: it takes no place in the list and no slot in the depot, hence two
  // references in the list and three stored objects in all.
  objects.add(static_cast<vqObject*>(nullptr));
  objects.add(new jsTest::Wrapper(vqObjectUndefinedType));
  r.addReturn(objects);
  r.addArgumentOut(QStringLiteral("c"), new jsTest::Wrapper(vqColorType));
  const QString text = Text(r);
  const QString id = QStringLiteral("([0-9]+)");
  // Each %1 becomes a capture group of its own, so groups 1 and 2 are the ids in the list and
  // group 3 is the id of the argument "c".
  const QRegularExpression shape(QStringLiteral("^\\[\\{\"id\":%1,\"macroId\":%2,\"type\":\"vqVQWindow\"\\},"
                                                "\\{\"id\":%1,\"macroId\":%2,\"type\":\"vqObjectUndefined\"\\},"
                                                "\\{\"c\":\\{\"id\":%1,\"macroId\":%2,\"type\":\"vqColor\"\\}\\}\\]$")
                                     .arg(id)
                                     .arg(m_depotId));
  const QRegularExpressionMatch m = shape.match(text);
  ASSERT_TRUE(m.hasMatch()) << text.toStdString();
  EXPECT_NE(m.captured(1), m.captured(2));
  EXPECT_EQ(Stored(), 3);
  jsObjectDepot* depot = getDepotManager()->getDepot(m_depotId);
  EXPECT_EQ(depot->getObject(m.captured(3).toInt())->getVqType(), vqColorType);
}

// Lists of objects and numbers are held packed up to the writer; read as
// plain variants (QVariant::toList) they are the same lists, and the
// writer writes both alike.
TEST_F(jsResultTest, PackedListsReadAndWriteAsPlainLists)
{
  jsCommand command(m_request);
  const struct
  {
    const char* shape; // the text, ids as "#"
    std::function<void(jsResult&)> fill;
  } cases[] = {
      {"[{\"id\":#,\"macroId\":@,\"type\":\"vqLine\"},{\"id\":#,\"macroId\":@,\"type\":\"vqColor\"}]",
       [](jsResult& r) {
         vqObjectPtrArray objects;
         objects.add(new jsTest::Wrapper(vqLineType));
         objects.add(static_cast<vqObject*>(nullptr));
         objects.add(new jsTest::Wrapper(vqColorType));
         r.addReturn(objects);
       }},
      {"{\"E\":[{\"id\":#,\"macroId\":@,\"type\":\"vqLine\"}],\"T\":[5,-2147483649,0]}", [](jsResult& r) {
         vqObjectPtrArray objects;
         objects.add(new jsTest::Wrapper(vqLineType));
         vqLongArray types;
         types.add(5);
         types.add(-2147483649L);
         types.add(0);
         r.addArgumentOut(QStringLiteral("T"), types);
         r.addArgumentOut(QStringLiteral("E"), objects);
       }},
      {"{\"E\":[],\"T\":[]}", [](jsResult& r) {
         vqObjectPtrArray objects;
         vqLongArray types;
         r.addArgumentOut(QStringLiteral("T"), types);
         r.addArgumentOut(QStringLiteral("E"), objects);
       }},
  };
  for (const auto& c : cases) {
    // The depot keeps the objects of the earlier cases, so only the growth within this case can be
    // checked.
    const int stored = Stored();
    jsResult r(command, 1);
    c.fill(r);
    const QVariant packed(r);
    const QString text = vqJasonSerializer::serialize(packed);
    // Escaping has to come first, or the brackets of the inserted groups would be escaped too; it
    // turns # into \# and @ into \@, which is what the replacements look for. The id pattern takes
    // no minus sign, so an id of -1 fails.
    const QString pattern = QRegularExpression::escape(QString::fromUtf8(c.shape))
                                .replace(QStringLiteral("\\#"), QStringLiteral("([1-9][0-9]*)"))
                                .replace(QStringLiteral("\\@"), QString::number(m_depotId));
    const QRegularExpressionMatch m = QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')).match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString() << " against " << pattern.toStdString();
    // Each id names the object stored for it.
    for (int i = 1; i <= m.lastCapturedIndex(); ++i)
      EXPECT_NE(getDepotManager()->getDepot(m_depotId)->getObject(m.captured(i).toInt()), nullptr);
    // One group per id makes the last captured index the number of stored objects: 2 in the first
    // case, 1 in the second and 0 in the third.
    EXPECT_EQ(Stored(), stored + m.lastCapturedIndex());
    // The same value as plain lists and maps.
    QVariant plain = packed;
    // The type check keeps maps out of the list branch. In the other branch each value is turned
    // into a list, so a case added here may hold only lists as arguments: toList of a number gives
    // an empty list.
    if (packed.canConvert<QVariantList>() && packed.userType() != QMetaType::QVariantMap) {
      plain = packed.toList();
    } else {
      QVariantMap map = packed.toMap();
      for (auto it = map.begin(); it != map.end(); ++it)
        *it = it->toList();
      plain = map;
    }
    EXPECT_EQ(vqJasonSerializer::serialize(plain), text);
    const QVariantMap asMap = plain.toMap();
    for (auto it = asMap.begin(); it != asMap.end(); ++it)
      EXPECT_EQ(it->userType(), int(QMetaType::QVariantList)) << it.key().toStdString();
  }
}

TEST_F(jsResultTest, WithoutADepotObjectsGetIdMinusOneAndAreNotKept)
{
  const int before = jsTest::Wrapper::live;
  jsResult r(987654321, 1); // no such depot
  r.addReturn(static_cast<vqObject*>(new jsTest::Wrapper(vqLineType)));
  // The reference still carries the macroId asked for; only the id tells that nothing was stored.
  EXPECT_EQ(Text(r), QStringLiteral("{\"id\":-1,\"macroId\":987654321,\"type\":\"vqLine\"}"));
  EXPECT_EQ(jsTest::Wrapper::live, before);
  jsResult list(987654321, 1);
  vqObjectPtrArray objects;
  objects.add(new jsTest::Wrapper(vqLineType));
  objects.add(new jsTest::Wrapper(vqColorType));
  list.addArgumentOut(QStringLiteral("o"), objects);
  EXPECT_EQ(Text(list), QStringLiteral("{\"o\":[{\"id\":-1,\"macroId\":987654321,\"type\":\"vqLine\"},"
                                       "{\"id\":-1,\"macroId\":987654321,\"type\":\"vqColor\"}]}"));
  // The count must be back while the array is still in scope, so letting go of the objects is the
  // reply's work and not the array's.
  EXPECT_EQ(jsTest::Wrapper::live, before);
}

TEST_F(jsResultTest, StringArraysAndBytes)
{
  jsCommand command(m_request);
  jsResult r(command, 1);
  vqStringArray texts;
  texts.add(vqString(L"a\"b"));
  vqByteArray bytes;
  bytes.add(0);
  bytes.add(200);
  vqLongArray longs;
  longs.add(-3);
  r.addArgumentOut(QStringLiteral("t"), texts);
  r.addArgumentOut(QStringLiteral("b"), bytes);
  r.addArgumentOut(QStringLiteral("l"), longs);
  // Bytes are written as unsigned numbers, 200 and not -56, and a one-element array stays a list.
  EXPECT_EQ(Text(r), QStringLiteral("{\"b\":[0,200],\"l\":[-3],\"t\":[\"a\\\"b\"]}"));
}

} // namespace
