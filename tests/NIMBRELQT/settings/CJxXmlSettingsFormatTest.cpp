// The settings file format: its exact layout, the round trip of every value
// type, and the files it must read or refuse.
#include "CJxSettingsImpl.h"
#include "CJxXmlSettingsFormat.h"
#include "SettingsTestEnvironment.h"
#include <CJxXmlReader.h>
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <random>

namespace {

// Serialises through an in-memory buffer, so the format is tested apart from CJxSettingsImpl and
// the disk. A failed write is recorded by EXPECT_TRUE and does not stop the caller, because
// ASSERT_TRUE cannot be used in a function that returns a value. The bytes written up to then are
// still returned.
QByteArray writeMap(const QSettings::SettingsMap& map)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(CJxXmlSettingsFormat::WriteXmlFile(buffer, map));
  return bytes;
}

// Passes the reader's verdict on instead of checking it here, because some callers expect a
// refusal. Tests that need the file to parse wrap the call in ASSERT_TRUE or EXPECT_TRUE
// themselves.
bool readMap(const QByteArray& bytes, QSettings::SettingsMap& map)
{
  // QBuffer takes a pointer to a QByteArray it may change, so the const argument cannot be handed
  // over. The copy shares its data with the original and is declared before the buffer, so it
  // outlives it.
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return CJxXmlSettingsFormat::ReadXmlFile(buffer, map);
}

// The preamble expected byte for byte at the head of a written file. It ends in a newline, so
// expected texts can append the root element directly after it.
const char kComments[] =
  "<!-- Warning! -->\n"
  "<!-- Manually altering this file can generate unpredictable behavior in the application. You can lose "
  "customization and migration functionality. -->\n"
  "<!-- If you need to change information in the file, use the appropriate commands and dialog boxes in the "
  "software. -->\n";

} // namespace

class XmlSettingsFormatTest : public SettingsTest {};

TEST_F(XmlSettingsFormatTest, ProfileNameGivesTheExactFileLayout)
{
  const QString path = Root() + "/work.xml";
  {
    // The inner block ends the store's life before the file is read, so the comparison sees what a
    // closed store leaves on disk.
    CJxSettingsImpl store(QSettings::UserScope, CJxString(path), false);
    store.Write<QString>(CJxString(L"profile"), CJxString(L"name"), QStringLiteral("Work"));
    ASSERT_TRUE(store.End());
  }
  const QByteArray expected = QByteArray(kComments) +
                              "<settings>\n"
                              "    <group name=\"profile\">\n"
                              "        <setting name=\"name\" type=\"QString\" value=\"Work\"/>\n"
                              "    </group>\n"
                              "</settings>\n";
  EXPECT_EQ(ReadFile(path).toStdString(), expected.toStdString());
}

TEST_F(XmlSettingsFormatTest, NamesAreWrittenInLowerCaseAndNested)
{
  const QString path = Root() + "/nested.xml";
  {
    // End is not called in this block: the file must be complete once the store has gone out of
    // scope.
    CJxSettingsImpl store(QSettings::UserScope, CJxString(path), false);
    // The group argument is itself a path. Its two slashes make three nested groups, and the key
    // becomes the setting inside the innermost one. A space, as in the next write, is an ordinary
    // character of a name.
    store.Write<int>(CJxString(L"Preferences_MatrixToolbar/Toolbars/Draw"), CJxString(L"Index"), 3);
    store.Write<QString>(CJxString(L"Recent Files"), CJxString(L"File 1"), QStringLiteral("/a.dwg"));
  }
  const QByteArray expected = QByteArray(kComments) +
                              "<settings>\n"
                              "    <group name=\"preferences_matrixtoolbar\">\n"
                              "        <group name=\"toolbars\">\n"
                              "            <group name=\"draw\">\n"
                              "                <setting name=\"index\" type=\"int\" value=\"3\"/>\n"
                              "            </group>\n"
                              "        </group>\n"
                              "    </group>\n"
                              "    <group name=\"recent files\">\n"
                              "        <setting name=\"file 1\" type=\"QString\" value=\"/a.dwg\"/>\n"
                              "    </group>\n"
                              "</settings>\n";
  EXPECT_EQ(ReadFile(path).toStdString(), expected.toStdString());
}

// Names and values beyond ASCII go in as UTF-8, the characters XML gives a
// meaning to as references, in the same bytes whatever mix a text holds.
TEST_F(XmlSettingsFormatTest, TextBeyondAsciiAndMarkupCharactersAreWrittenExactly)
{
  const QString path = Root() + "/utf8.xml";
  {
    CJxSettingsImpl store(QSettings::UserScope, CJxString(path), false);
    // Upper-case letters beyond ASCII are lowered as well: the group comes out as "größe" and the
    // key as "älter". The value mixes markup characters, a tab and characters of two, three and
    // four UTF-8 bytes.
    store.Write<QString>(CJxString(L"Zeichnungen/Gr\u00d6\u00dfe"), CJxString(L"\u00c4lter"),
                         QString::fromUtf8("<a & \"b\">\t\xc3\xbc\xe2\x82\xac\xf0\x9f\x98\x80"));
    store.Write<QString>(CJxString(L"Zeichnungen/Gr\u00d6\u00dfe"), CJxString(L"plain"), QStringLiteral("a&b"));
    store.Write<QString>(CJxString(L"Zeichnungen/Gr\u00d6\u00dfe"), CJxString(L"z"), QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
    ASSERT_TRUE(store.End());
  }
  // The settings stand in key order and not in the order of the writes: "plain", "z", then
  // "älter", since U+00E4 sorts after "z". The tab must be the reference &#9;, because an XML
  // parser turns a bare tab in an attribute into a space. The literal is split after \x9f since
  // the following "e" would otherwise be read as another hex digit.
  const QByteArray expected = QByteArray(kComments) +
                              "<settings>\n"
                              "    <group name=\"zeichnungen\">\n"
                              "        <group name=\"gr\xc3\xb6\xc3\x9f" "e\">\n"
                              "            <setting name=\"plain\" type=\"QString\" value=\"a&amp;b\"/>\n"
                              "            <setting name=\"z\" type=\"QString\" value=\"\xc3\xa9t\xc3\xa9\"/>\n"
                              "            <setting name=\"\xc3\xa4lter\" type=\"QString\" "
                              "value=\"&lt;a &amp; &quot;b&quot;&gt;&#9;\xc3\xbc\xe2\x82\xac\xf0\x9f\x98\x80\"/>\n"
                              "        </group>\n"
                              "    </group>\n"
                              "</settings>\n";
  EXPECT_EQ(ReadFile(path).toStdString(), expected.toStdString());
}

TEST_F(XmlSettingsFormatTest, EmptyMapIsCommentsAndEmptyRoot)
{
  // With no keys the root collapses to a self-closing element. Reading it back must succeed with
  // an empty map, which keeps "no settings" distinct from "not readable".
  const QByteArray bytes = writeMap({});
  EXPECT_EQ(bytes.toStdString(), (QByteArray(kComments) + "<settings/>\n").toStdString());
  QSettings::SettingsMap map;
  EXPECT_TRUE(readMap(bytes, map));
  EXPECT_TRUE(map.isEmpty());
}

// One value for the round trip. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores. typeInFile is the exact text expected in the type
// attribute.
struct RoundTripCase {
  const char* name;
  QVariant value;
  const char* typeInFile;
};

// GoogleTest finds this overload by the parameter's type and uses it to print the case by name.
// Without it a failure would show the struct as raw bytes. It must stay in the same namespace as
// the struct.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class XmlRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(XmlRoundTrip, ValueComesBackWithItsType)
{
  const RoundTripCase& c = GetParam();
  QSettings::SettingsMap map;
  map.insert("group/key", c.value);
  const QByteArray bytes = writeMap(map);
  // The type attribute is checked in the bytes themselves, so a writer and reader that agree on a
  // wrong type name do not pass. The value's closing quote is part of the match, so "int" is not
  // satisfied by a longer name that starts with it.
  EXPECT_TRUE(bytes.contains(QByteArray("type=\"") + c.typeInFile + "\"")) << bytes.toStdString();
  QSettings::SettingsMap read;
  ASSERT_TRUE(readMap(bytes, read)) << bytes.toStdString();
  // Only this key is looked at, not the whole map, because a list also comes back as one extra key
  // for each of its elements.
  ASSERT_TRUE(read.contains("group/key"));
  const QVariant back = read.value("group/key");
  // The type is compared apart from the value because QVariant's == converts between number types:
  // a short read back as an int of the same value would still compare equal.
  EXPECT_EQ(back.userType(), c.value.userType()) << back.typeName();
  EXPECT_EQ(back, c.value) << back.toString().toStdString();
}

// Values sit at the edges of their types. The lowest int is spelt -2147483647 - 1 because
// 2147483648 does not fit an int. 0.1 + 0.2 needs 17 significant digits to come back exactly, and
// 4.94e-324 is the smallest double above zero. Line breaks in an attribute would be normalised to
// spaces if written bare. NUL and the bell character are not allowed in XML 1.0 even as
// references, and a lone surrogate has no valid UTF-8 form. The byte array passes its length,
// since it starts with a zero byte.
INSTANTIATE_TEST_SUITE_P(
  EveryType, XmlRoundTrip,
  ::testing::Values(
    RoundTripCase{"bool_true", QVariant(true), "bool"}, RoundTripCase{"bool_false", QVariant(false), "bool"},
    RoundTripCase{"int", QVariant(-2147483647 - 1), "int"},
    RoundTripCase{"uint", QVariant::fromValue<uint>(4294967295u), "uint"},
    RoundTripCase{"short", QVariant::fromValue<short>(-32768), "short"},
    RoundTripCase{"ulong", QVariant::fromValue<ulong>(18446744073709551615ul), "ulong"},
    RoundTripCase{"qlonglong", QVariant::fromValue<qlonglong>(-9223372036854775807ll - 1), "qlonglong"},
    RoundTripCase{"double", QVariant(0.1 + 0.2), "double"},
    RoundTripCase{"double_tiny", QVariant(4.9406564584124654e-324), "double"},
    RoundTripCase{"double_huge", QVariant(-1.7976931348623157e308), "double"},
    RoundTripCase{"text", QVariant(QStringLiteral("a \"quoted\" <b> & 'c'")), "QString"},
    RoundTripCase{"text_empty", QVariant(QString("")), "QString"},
    RoundTripCase{"text_lines", QVariant(QStringLiteral("one\ntwo\r\nthree\tfour  ")), "QString"},
    RoundTripCase{"text_unicode", QVariant(QString::fromUtf8("Zürich \xF0\x9F\x93\x90 \xE6\x97\xA5")), "QString"},
    RoundTripCase{"text_control", QVariant(QString::fromUtf8("bell\x07null").append(QChar(0))), "QString"},
    RoundTripCase{"text_lone_surrogate", QVariant(QString(QChar(0xD800)) + "x"), "QString"},
    RoundTripCase{"bytes", QVariant(QByteArray("\x00\x01\xff\x80", 4)), "QByteArray"},
    RoundTripCase{"bytes_empty", QVariant(QByteArray()), "QByteArray"},
    RoundTripCase{"list", QVariant(QVariantList{3, QStringLiteral("x"), QVariantList{true, 2.5}}), "QVariantList"},
    RoundTripCase{"string_list", QVariant(QStringList{"a", "b;c"}), "QStringList"},
    RoundTripCase{"point", QVariant(QPoint(-3, 7)), "QPoint"},
    RoundTripCase{"size", QVariant(QSize(640, 480)), "QSize"},
    RoundTripCase{"rect", QVariant(QRect(1, 2, 3, 4)), "QRect"},
    RoundTripCase{"map", QVariant(QVariantMap{{"k", 1}, {"l", QStringLiteral("v")}}), "QVariantMap"},
    RoundTripCase{"date_time", QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 999), Qt::UTC)),
                  "QDateTime"}),
  [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST_F(XmlSettingsFormatTest, ByteArraysComeBackBitIdentical)
{
  // The seed is fixed and the mt19937 sequence is defined by the standard, so a failure repeats
  // with the same bytes on each run.
  std::mt19937 random(42);
  QByteArray bytes;
  // Puts every byte value in once, in order, so that coverage does not depend on the random part.
  // The later check of the prefix also relies on the array starting with 0, 1, 2.
  for (int i = 0; i < 256; ++i)
    bytes.append(char(i));
  for (int i = 0; i < 100000; ++i)
    bytes.append(char(random() & 0xff));
  const QString path = Root() + "/bytes.xml";
  {
    CJxSettingsImpl store(QSettings::UserScope, CJxString(path), false);
    store.Write<QByteArray>(CJxString(L"window"), CJxString(L"state"), bytes);
  }
  // A second store on the same path, opened after the first is gone, so the value has to come from
  // the file and not from the first store's memory.
  CJxSettingsImpl store(QSettings::UserScope, CJxString(path), false);
  const QByteArray back = store.Read<QByteArray>(CJxString(L"window"), CJxString(L"state"));
  ASSERT_EQ(back.size(), bytes.size());
  // Compared inside EXPECT_TRUE, so a mismatch does not print two arrays of 100256 bytes. The
  // sizes were checked just before.
  EXPECT_TRUE(back == bytes);
  // Three bytes make exactly four base64 characters without padding, so the encoding of the first
  // three bytes is a prefix of the whole: 00 01 02 gives "AAEC".
  EXPECT_TRUE(ReadFile(path).contains("value=\"" + bytes.left(3).toBase64()));
}

TEST_F(XmlSettingsFormatTest, ListIsWrittenAsElementSettingsAndReadBackAsThreeKeys)
{
  QSettings::SettingsMap map;
  map.insert("a/b", QVariantList{3, QStringLiteral("text")});
  const QByteArray bytes = writeMap(map);
  // The list's own setting carries a type but no value attribute. Its contents are the child
  // settings, each with its own type, which lets one list mix an int and a text.
  EXPECT_TRUE(bytes.contains("<group name=\"a\">\n"
                             "        <setting name=\"b\" type=\"QVariantList\">\n"
                             "            <setting name=\"list_element_0\" type=\"int\" value=\"3\"/>\n"
                             "            <setting name=\"list_element_1\" type=\"QString\" value=\"text\"/>\n"
                             "        </setting>\n"))
    << bytes.toStdString();
  QSettings::SettingsMap read;
  ASSERT_TRUE(readMap(bytes, read));
  EXPECT_EQ(read.keys(), (QStringList{"a/b", "a/b/list_element_0", "a/b/list_element_1"}));
  // The map read has three keys where the one written had a single key, yet it gives the same
  // bytes: the writer must recognise the element keys as part of the list and not write them a
  // second time.
  EXPECT_EQ(writeMap(read), bytes);
}

TEST_F(XmlSettingsFormatTest, KeyWithValueAndSubKeysReadsBackWhole)
{
  // "window/layout" and "window/layout/toolbar" are each a value and a parent at once, so one
  // setting element has to carry both a value and child settings. Map equality also shows that no
  // extra keys appear.
  QSettings::SettingsMap map;
  map.insert("window/layout", QStringLiteral("main"));
  map.insert("window/layout/toolbar", 5);
  map.insert("window/layout/toolbar/visible", true);
  QSettings::SettingsMap read;
  ASSERT_TRUE(readMap(writeMap(map), read));
  EXPECT_EQ(read, map);
}

// A list key may hold sub-keys too, lists among them: a sub-key is written
// beneath the list's elements and must read back as itself, not as one more
// element of the list.
TEST_F(XmlSettingsFormatTest, ListWithSubKeysReadsBackWhole)
{
  // The elements field counts the elements of all lists in the map, since each one adds a key on
  // reading. In "list_under_list" one list holds 1 element and the other 2, so 3 is expected on
  // top of the 2 keys written, 5 in all.
  struct Case {
    const char* name;
    QSettings::SettingsMap map;
    int elements;
  };
  const Case cases[] = {
    {"empty_list_under_empty_list", {{"+/?", QVariantList{}}, {"+/?/?2", QVariantList{}}}, 0},
    {"value_under_list", {{"l", QVariantList{1, 2}}, {"l/sub", 5}}, 2},
    {"list_under_list", {{"g/l", QVariantList{QStringLiteral("a")}}, {"g/l/sub", QVariantList{true, 3}}}, 3},
    {"deeper_key_under_list", {{"l", QVariantList{7}}, {"l/sub", QVariantList{}}, {"l/sub/x", 2}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = writeMap(c.map);
    QSettings::SettingsMap read;
    ASSERT_TRUE(readMap(bytes, read));
    // Each written key is looked up on its own because the map read is larger than the one
    // written. A sub-key wrongly taken for an element would show here as a list that is too long.
    for (auto it = c.map.constBegin(); it != c.map.constEnd(); ++it)
      EXPECT_EQ(read.value(it.key()), it.value()) << it.key().toStdString() << "\n" << bytes.toStdString();
    // Besides the keys written, only the elements' own keys.
    EXPECT_EQ(read.size(), c.map.size() + c.elements) << bytes.toStdString();
    // A second save of what was read must not move or double anything, so loading and saving
    // leaves the file unchanged.
    EXPECT_EQ(writeMap(read), bytes);
  }
}

// A list read from a file also stands as its elements' keys, and QSettings
// keeps them when the list is set anew: a list that got shorter must not
// take its old elements back.
TEST_F(XmlSettingsFormatTest, AListThatShrinksStaysShort)
{
  QSettings::SettingsMap map;
  map.insert("g/list", QVariantList{1, 2, 3});
  QSettings::SettingsMap read;
  ASSERT_TRUE(readMap(writeMap(map), read));
  // Four keys: the list itself and its three elements. The rest of the test means something only
  // if those element keys are really there.
  ASSERT_EQ(read.size(), 4);
  // Replaces the list alone. The keys list_element_0 to list_element_2 stay in the map with the
  // old values 1, 2 and 3, so the writer must take the elements from the list value and ignore
  // these keys.
  read.insert("g/list", QVariantList{7});
  QSettings::SettingsMap again;
  ASSERT_TRUE(readMap(writeMap(read), again));
  EXPECT_EQ(again.value("g/list").toList(), (QVariantList{7}));
  EXPECT_FALSE(again.contains("g/list/list_element_1"));
}

TEST_F(XmlSettingsFormatTest, KeysDifferingInCaseShareTheFirstGroup)
{
  QSettings::SettingsMap map;
  // "G" sorts before "g" in the map, so "Group/one" is written first and its spelling names the
  // shared group.
  map.insert("Group/one", 1);
  map.insert("group/two", 2);
  const QByteArray bytes = writeMap(map);
  EXPECT_EQ(bytes.count("<group "), 1) << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("<group name=\"Group\">")) << bytes.toStdString();
}

// The format keeps the letters of the names as the keys spell them, written
// and read back; names differing only in case are one key, spelt as the
// first. A store reading such a file finds its keys in any case, and a file
// of lower-case names (as every store writes) reads as before.
TEST_F(XmlSettingsFormatTest, NamesKeepTheirLettersWrittenAndReadBack)
{
  QSettings::SettingsMap map;
  map.insert("Profile/MyName", QStringLiteral("Work"));
  map.insert("Profile/sub/Deep", 4);
  map.insert("lower/key", 5);
  const QByteArray bytes = writeMap(map);
  EXPECT_TRUE(bytes.contains("<group name=\"Profile\">")) << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("<setting name=\"MyName\" type=\"QString\" value=\"Work\"/>")) << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("<setting name=\"Deep\"")) << bytes.toStdString();
  QSettings::SettingsMap back;
  ASSERT_TRUE(readMap(bytes, back));
  // Map keys are compared with regard to case, so a reader that lowered the names would fail here
  // although a store would still find its values.
  EXPECT_EQ(back.keys(), map.keys());
  EXPECT_EQ(back, map);
  EXPECT_EQ(writeMap(back), bytes);

  // Two groups whose names differ only in case. The second must join the first and take its
  // spelling, so its setting is expected as "Profile/Other" and not "PROFILE/Other".
  const QByteArray edited = QByteArray(kComments) +
                            "<settings>\n"
                            "    <group name=\"Profile\">\n"
                            "        <setting name=\"Name\" type=\"QString\" value=\"first\"/>\n"
                            "    </group>\n"
                            "    <group name=\"PROFILE\">\n"
                            "        <setting name=\"Other\" type=\"int\" value=\"7\"/>\n"
                            "    </group>\n"
                            "</settings>\n";
  QSettings::SettingsMap read;
  ASSERT_TRUE(readMap(edited, read));
  EXPECT_EQ(read.keys(), (QStringList{"Profile/Name", "Profile/Other"}));
  // A name holding a slash names its groups in the same way; what is read
  // writes and reads back as it was.
  const QByteArray slashed = QByteArray(kComments) +
                             "<settings>\n"
                             "    <setting name=\"A/x\" type=\"int\" value=\"1\"/>\n"
                             "    <group name=\"a\">\n"
                             "        <setting name=\"y\" type=\"int\" value=\"2\"/>\n"
                             "    </group>\n"
                             "</settings>\n";
  QSettings::SettingsMap steps;
  ASSERT_TRUE(readMap(slashed, steps));
  EXPECT_EQ(steps.keys(), (QStringList{"A/x", "A/y"}));
  QSettings::SettingsMap again;
  ASSERT_TRUE(readMap(writeMap(steps), again));
  EXPECT_EQ(again, steps);

  const QString path = Root() + "/edited.xml";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(edited);
  file.close();
  // Reads the mixed-case file through a store. The three lookups below each spell group or key
  // differently from the file, and all must find their entry.
  CJxSettingsImpl store(QSettings::UserScope, CJxString(path), false);
  EXPECT_EQ(store.Read<QString>(CJxString(L"profile"), CJxString(L"name")), QStringLiteral("first"));
  EXPECT_EQ(store.Read<int>(CJxString(L"Profile"), CJxString(L"OTHER")), 7);
  EXPECT_TRUE(store.HasKey(CJxString(L"PROFILE"), CJxString(L"Name")));
}

// A key of more steps than a file nests elements is none: written, it would
// make a file that does not read. One step fewer is kept, and comes back.
TEST_F(XmlSettingsFormatTest, AKeyDeeperThanAFileNestsIsNone)
{
  // kMaxDepth - 1 steps is the longest key that fits: written out, each step becomes one element
  // and the root adds one more, kMaxDepth in all.
  QStringList steps;
  for (int i = 0; i < CJxXmlReader::kMaxDepth - 1; ++i)
    steps << QStringLiteral("s");
  const QString within = steps.join(QLatin1Char('/'));
  // Both settings stand directly beneath the root, so the document itself is nested only two deep.
  // What is tested is the number of steps in a name, not the nesting of this input. The second
  // name has one step more than the first.
  const QByteArray document = "<settings><setting name=\"" + within.toUtf8() + "\" type=\"int\" value=\"1\"/>"
                              "<setting name=\"" + within.toUtf8() + "/t\" type=\"int\" value=\"2\"/></settings>";
  QSettings::SettingsMap map;
  // Reading succeeds although one key is too deep: that key is left out and the rest of the file
  // is kept.
  ASSERT_TRUE(readMap(document, map));
  EXPECT_EQ(map, (QSettings::SettingsMap{{within, 1}}));
  QSettings::SettingsMap back;
  EXPECT_TRUE(readMap(writeMap(map), back));
  EXPECT_EQ(back, map);
}

// The expected map is the whole result, not a selection. For a document with parses set to false
// it is empty.
struct ReadCase {
  const char* name;
  const char* document;
  bool parses;
  QSettings::SettingsMap expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class XmlRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(XmlRead, ReadsAsTheFormatSays)
{
  QSettings::SettingsMap map;
  EXPECT_EQ(readMap(GetParam().document, map), GetParam().parses);
  // Checked after a refusal too: a document that breaks off late must not leave the keys met
  // before the error. In "malformed" the setting "k" is complete before the missing end tag is
  // noticed, yet no key may remain.
  EXPECT_EQ(map, GetParam().expected);
}

// The type attribute decides between setting and group, whatever the element is called. In
// "element_keys_follow_the_list" the elements named 5, 0 and 0 are taken in document order as 1,
// 2, 3 and numbered anew from 0. "List_Element_1" counts as an element despite its capitals, while
// "list_element_2/x" does not, because its first step only names a group. Of the empty steps,
// "a//b/" shrinks to "a/b", and "/" has no step left and gives no key.
INSTANTIATE_TEST_SUITE_P(
  Documents, XmlRead,
  ::testing::Values(
    // The root's name is not looked at.
    ReadCase{"other_root_reads_as_settings",
             "<root><group name=\"g\"><setting name=\"k\" type=\"int\" value=\"7\"/></group></root>", true,
             {{"g/k", 7}}},
    // Settings files hold no document type declarations and no entities.
    ReadCase{"document_type_declaration",
             "<!DOCTYPE settings [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
             "<settings><setting name=\"k\" type=\"QString\" value=\"&b;\"/></settings>", false, {}},
    ReadCase{"undeclared_entity",
             "<settings><setting name=\"k\" type=\"QString\" value=\"&b;\"/></settings>", false, {}},
    ReadCase{"predefined_and_character_references",
             "<settings><setting name=\"k\" type=\"QString\" value=\"&lt;&amp;&#65;\"/></settings>", true,
             {{"k", QStringLiteral("<&A")}}},
    ReadCase{"group_with_type_is_setting", "<settings><group name=\"g\" type=\"QString\" value=\"v\"/></settings>",
             true, {{"g", QStringLiteral("v")}}},
    ReadCase{"setting_without_type_is_group",
             "<settings><setting name=\"g\"><setting name=\"k\" type=\"bool\" value=\"true\"/></setting></settings>",
             true, {{"g/k", true}}},
    ReadCase{"unknown_type_reads_as_text",
             "<settings><setting name=\"k\" type=\"NoSuchType\" value=\"hello\"/></settings>", true,
             {{"k", QStringLiteral("hello")}}},
    ReadCase{"unconvertible_int_is_zero", "<settings><setting name=\"k\" type=\"int\" value=\"abc\"/></settings>",
             true, {{"k", QVariant(QVariant::Int)}}},
    ReadCase{"malformed", "<settings><group name=\"g\"><setting name=\"k\" type=\"int\" value=\"1\"/></settings>",
             false, {}},
    ReadCase{"nameless_setting_names_no_key",
             "<settings><group name=\"profile\"><setting name=\"description\" type=\"QString\" value=\"d\"/>"
             "<setting nqme=\"name\" type=\"QString\" value=\"fixed\"/></group></settings>",
             true, {{"profile/description", QStringLiteral("d")}}},
    ReadCase{"nameless_group_is_passed_over",
             "<settings><group><setting name=\"k\" type=\"int\" value=\"1\"/></group>"
             "<setting name=\"j\" type=\"int\" value=\"2\"/></settings>",
             true, {{"j", 2}}},
    ReadCase{"nameless_list_element_is_left_out",
             "<settings><setting name=\"l\" type=\"QVariantList\"><setting name=\"list_element_0\" type=\"int\" "
             "value=\"3\"/><setting type=\"int\" value=\"4\"/></setting></settings>",
             true, {{"l", QVariantList{3}}, {"l/list_element_0", 3}}},
    // Beneath a list, only the settings named as elements are elements; the
    // others are keys of their own, as the next save writes them.
    ReadCase{"settings_beneath_a_list_that_are_no_elements_are_keys",
             "<settings><setting name=\"l\" type=\"QVariantList\"><setting name=\"list_element_0\" type=\"int\" "
             "value=\"3\"/><setting name=\"sub\" type=\"int\" value=\"4\"/><setting name=\"List_Element_1\" "
             "type=\"int\" value=\"5\"/><setting name=\"list_element_2/x\" type=\"int\" value=\"6\"/></setting>"
             "</settings>",
             true,
             {{"l", QVariantList{3, 5}}, {"l/list_element_0", 3}, {"l/sub", 4}, {"l/list_element_1", 5},
              {"l/list_element_2/x", 6}}},
    // The keys of a list's elements are numbered as the list holds them,
    // whatever the file names its elements, and a setting elsewhere naming
    // an element's key is none (the next save writes the list alone).
    ReadCase{"element_keys_follow_the_list",
             "<settings><setting name=\"l\" type=\"QVariantList\"><setting name=\"list_element_5\" type=\"int\" "
             "value=\"1\"/><setting name=\"list_element_0\" type=\"int\" value=\"2\"/><setting "
             "name=\"list_element_0\" type=\"int\" value=\"3\"/></setting><group name=\"l\"><setting "
             "name=\"list_element_7\" type=\"int\" value=\"4\"/><setting name=\"other\" type=\"int\" "
             "value=\"5\"/></group></settings>",
             true,
             {{"l", QVariantList{1, 2, 3}}, {"l/list_element_0", 1}, {"l/list_element_1", 2}, {"l/list_element_2", 3},
              {"l/other", 5}}},
    // Empty steps of a name are none, as the next save writes the key.
    ReadCase{"empty_steps_of_a_name_are_none",
             "<settings><group name=\"e\"><setting name=\"/xt\" type=\"int\" value=\"1\"/>"
             "<setting name=\"a//b/\" type=\"int\" value=\"2\"/><setting name=\"/\" type=\"int\" value=\"3\"/>"
             "</group></settings>",
             true, {{"e/xt", 1}, {"e/a/b", 2}}},
    ReadCase{"no_root", "<!-- only a comment -->", false, {}},
    ReadCase{"garbage", "\x01\x02 not xml", false, {}}),
  [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A small number type reads its text as Qt turns text into that type: a
// number beyond the type keeps its low bits, text that is no number is 0.
struct SmallNumberCase {
  const char* name;
  const char* typeInFile;
  const char* text;
  QVariant expected;
};

void PrintTo(const SmallNumberCase& c, std::ostream* os) { *os << c.name; }

class XmlSmallNumber : public ::testing::TestWithParam<SmallNumberCase> {};

TEST_P(XmlSmallNumber, TextIsConvertedToTheType)
{
  const SmallNumberCase& c = GetParam();
  // The value is put on a group element; its type attribute makes it a setting, so the key is
  // simply "g".
  const QByteArray document = QByteArray("<settings><group name=\"g\" type=\"") + c.typeInFile + "\" value=\"" +
                              c.text + "\"/></settings>";
  QSettings::SettingsMap map;
  ASSERT_TRUE(readMap(document, map));
  ASSERT_TRUE(map.contains("g"));
  const QVariant back = map.value("g");
  // The type is checked by itself because toLongLong gives the same number for an int as for a
  // short and would hide a value read as the wrong type.
  EXPECT_EQ(back.userType(), c.expected.userType()) << back.typeName() << " " << back.toString().toStdString();
  EXPECT_EQ(back.toLongLong(), c.expected.toLongLong()) << back.toString().toStdString();
}

// Low bits worked out: 70000 - 65536 = 4464 for short, 65537 - 65536 = 1 for ushort, 4294967297 -
// 4294967296 = 1 for uint, 200 - 256 = -56 for signed char and 300 - 256 = 44 for uchar. "-1" as
// uint counts as text that is no number and gives 0, not 4294967295. The empty text gives 0 as
// well.
INSTANTIATE_TEST_SUITE_P(
  Texts, XmlSmallNumber,
  ::testing::Values(SmallNumberCase{"short_no_number", "short", "abc", QVariant::fromValue<short>(0)},
                    SmallNumberCase{"short_beyond", "short", "70000", QVariant::fromValue<short>(4464)},
                    SmallNumberCase{"short_negative", "short", "-7", QVariant::fromValue<short>(-7)},
                    SmallNumberCase{"ushort_beyond", "ushort", "65537", QVariant::fromValue<ushort>(1)},
                    SmallNumberCase{"ushort_no_number", "ushort", "x1", QVariant::fromValue<ushort>(0)},
                    SmallNumberCase{"uint_negative", "uint", "-1", QVariant::fromValue<uint>(0)},
                    SmallNumberCase{"uint_beyond", "uint", "4294967297", QVariant::fromValue<uint>(1)},
                    SmallNumberCase{"signed_char_beyond", "signed char", "200", QVariant::fromValue<signed char>(-56)},
                    SmallNumberCase{"uchar_beyond", "uchar", "300", QVariant::fromValue<uchar>(44)},
                    SmallNumberCase{"uchar_no_number", "uchar", "", QVariant::fromValue<uchar>(0)}),
  [](const ::testing::TestParamInfo<SmallNumberCase>& info) { return std::string(info.param.name); });
