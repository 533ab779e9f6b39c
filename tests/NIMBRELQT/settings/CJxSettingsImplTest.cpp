// The settings store: typed and result-buffer access, groups, removal, the
// file it opens, and what happens to unreadable files and failed writes.
#include "CJxSettingsImpl.h"
#include <CJxXmlReader.h>
#include <QElapsedTimer>
#include "SettingsTestEnvironment.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <chrono>
#include <functional>
#include <future>
#include <sys/stat.h>

namespace {
// Most tests use this one group and key; seen through a plain QSettings they are the path
// "group/key".
const CJxString G(L"group");
const CJxString K(L"key");

// Wraps raw bytes in a result buffer of code 310, the code the store also gives back when it reads
// binary values.
OdResBufPtr binary(const std::vector<OdUInt8>& bytes)
{
  OdResBufPtr rb = OdResBuf::newRb(310);
  rb->setBinaryChunk(bytes);
  return rb;
}
} // namespace

// Fixture for the store tests. File() gives one path under the test's root, so each store that
// Open() makes within a test works on the same file.
class SettingsStoreTest : public SettingsTest {
protected:
  QString File() const { return Root() + "/store.xml"; }
  // The caller owns the store. Destroying it writes pending changes, which is why many tests put
  // it in an inner scope or reset it before they look at the file.
  std::unique_ptr<CJxSettingsImpl> Open(bool backup = false)
  {
    return std::make_unique<CJxSettingsImpl>(QSettings::UserScope, CJxString(File()), backup);
  }
};

TEST_F(SettingsStoreTest, TypedReadConvertsOrGivesZero)
{
  auto store = Open();
  store->Write<QString>(G, K, QStringLiteral("12"));
  EXPECT_EQ(store->Read<int>(G, K), 12);
  EXPECT_EQ(store->Read<double>(G, K), 12.0);
  store->Write<QString>(G, K, QStringLiteral("abc"));
  // Text that is no number and a key that is missing both read as 0, so a caller who must tell
  // them apart needs HasKey.
  EXPECT_EQ(store->Read<int>(G, K), 0);
  EXPECT_EQ(store->Read<int>(G, CJxString(L"missing")), 0);
  EXPECT_EQ(store->Read<QString>(CJxString(L"nogroup"), K), QString());
  store->Write<QString>(G, K, QStringLiteral("1.5, -2"));
  const OdGePoint2d point = store->Read<OdGePoint2d>(G, K);
  EXPECT_EQ(point, OdGePoint2d(1.5, -2));
  EXPECT_EQ(store->Read(G, K), CJxString(L"1.5, -2"));
}

// A stored point is read as a point typed without a drawing would be.
TEST_F(SettingsStoreTest, StoredPointReadsAsATypedPoint)
{
  auto store = Open();
  // The prefixes @ and * are dropped and a third coordinate is ignored. "2<90" is polar, distance
  // 2 at 90 degrees, which gives (0, 2). Letters, four coordinates and empty text all give the
  // origin.
  const struct { const char* text; OdGePoint2d expected; } cases[] = {
    {"3,4", {3, 4}}, {"3,4,5", {3, 4}}, {"@2,-1", {2, -1}}, {"*7,8", {7, 8}},
    {"2<90", {0, 2}}, {"1e1,2.5", {10, 2.5}}, {"abc", {0, 0}}, {"1,2,3,4", {0, 0}}, {"", {0, 0}},
  };
  for (const auto& c : cases) {
    store->Write<QString>(G, K, QString::fromLatin1(c.text));
    const OdGePoint2d point = store->Read<OdGePoint2d>(G, K);
    // The comparison allows a tolerance because the polar case goes through a cosine, and that of
    // 90 degrees is not exactly zero in floating point.
    EXPECT_NEAR(point.x, c.expected.x, 1e-9) << c.text;
    EXPECT_NEAR(point.y, c.expected.y, 1e-9) << c.text;
  }
}

TEST_F(SettingsStoreTest, NamesMatchWithoutRegardToCase)
{
  auto store = Open();
  store->Write<int>(CJxString(L"Preferences_MatrixToolbar/Toolbars"), CJxString(L"Index"), 4);
  EXPECT_EQ(store->Read<int>(CJxString(L"preferences_matrixtoolbar/TOOLBARS"), CJxString(L"index")), 4);
  EXPECT_TRUE(store->HasKey(CJxString(L"PREFERENCES_MATRIXTOOLBAR/toolbars"), CJxString(L"INDEX")));
  // The first store is destroyed before the next one opens, so the names checked from here on come
  // from the file and not from keys shared between two open stores.
  store.reset();
  auto reopened = Open();
  EXPECT_TRUE(reopened->HasGroup(CJxString(L"Preferences_MatrixToolbar/Toolbars")));
  // A group that holds no key of its own, just a subgroup with keys, still counts as present.
  EXPECT_TRUE(reopened->HasGroup(CJxString(L"PREFERENCES_MATRIXTOOLBAR")));
  EXPECT_FALSE(reopened->HasGroup(CJxString(L"Preferences_MatrixToolbar/Other")));
  // The listing gives top-level names in lower case, whatever case they were written in, and
  // leaves out the nested Toolbars group.
  EXPECT_EQ(reopened->GetGroups(CJxString()), std::vector<CJxString>{CJxString(L"preferences_matrixtoolbar")});
}

// HasKey answers as a look with the group entered: names in any case,
// non-ASCII names, nested groups, a key that names a group, an empty group
// or key, and stray slashes.
TEST_F(SettingsStoreTest, HasKeyAnswersAsTheGroupsOwnLook)
{
  auto store = Open();
  store->Write<int>(CJxString(L"Variables"), CJxString(L"OSMODE"), 1);
  store->Write<int>(CJxString(L"Outer/Inner"), CJxString(L"Depth"), 2);
  store->Write<int>(CJxString(L"Gr\u00c4\u00dfe"), CJxString(L"\u00d6l"), 3);
  store->Write<int>(CJxString(), CJxString(L"TopKey"), 4);
  store->Write<int>(CJxString(L"Outer"), CJxString(L"Leaf"), 5);
  // The pairs hold no expected answers; QSettings supplies them below. For example, Outer with
  // Inner names a group and not a key, whereas Outer with Inner/Depth reaches the key inside it.
  const std::pair<const wchar_t*, const wchar_t*> asked[] = {
    {L"variables", L"osmode"}, {L"VARIABLES", L"OsMode"}, {L"Variables", L"ORTHOMODE"}, {L"Other", L"OSMODE"},
    {L"Outer/Inner", L"Depth"}, {L"OUTER/inner", L"DEPTH"}, {L"Outer", L"Inner"}, {L"Outer", L"Inner/Depth"},
    {L"Outer", L"Leaf"}, {L"Outer/", L"Leaf"}, {L"/Outer", L"/Leaf"}, {L"Outer//Inner", L"Depth"},
    {L"gr\u00e4\u00dfe", L"\u00f6l"}, {L"Gr\u00c4\u00dfe", L"\u00d6L"}, {L"", L"TopKey"}, {L"", L"topkey"},
    {L"Variables", L""}, {L"", L""}, {L"Outer", L""}};
  // The second reader works from the file, so the store's keys must be on disk before it opens.
  ASSERT_TRUE(store->Flush());
  QSettings settings(store->GetFilePath(), CJxSettingsImpl::GetXmlFormat());
  int found = 0;
  for (const auto& a : asked) {
    const CJxString group(a.first), key(a.second);
    // The store keeps its names in lower case, so the names are lowered before QSettings is asked.
    // Without that, a lookup such as VARIABLES could miss a key that is there.
    settings.beginGroup(group.toQString().toLower());
    const bool entered = settings.contains(key.toQString().toLower());
    settings.endGroup();
    EXPECT_EQ(store->HasKey(group, key), entered) << group.toQString().toStdString() << " / " << key.toQString().toStdString();
    found += entered;
  }
  // If both sides answered no to every pair they would still agree, and the loop would prove
  // nothing. The lower bound rules that out.
  EXPECT_GE(found, 8) << "the table must hold keys that are there";
}

// One row of the read table: what is stored, which kind the caller asks for, and the buffer code
// and stored type that must come back.
struct ReadBufferCase {
  const char* name;
  // An invalid variant means that nothing is written, which gives the cases for an absent key.
  QVariant stored;
  // The kind asked for matters just when the stored type is absent or outside the table; otherwise
  // the stored type decides.
  CJxSettings::ValueType asked;
  int code;
  CJxSettings::ValueType type;
};

// GoogleTest finds this function by argument type and uses it to print the parameter, so a failure
// shows the case name instead of a dump of the struct's bytes.
void PrintTo(const ReadBufferCase& c, std::ostream* os) { *os << c.name; }

class SettingsReadBuffer : public SettingsStoreTest, public ::testing::WithParamInterface<ReadBufferCase> {};

TEST_P(SettingsReadBuffer, StoredTypeDecidesTheBuffer)
{
  const ReadBufferCase& c = GetParam();
  auto store = Open();
  if (c.stored.isValid()) {
    // Each stored type has to go through its own typed writer, or the store would keep another Qt
    // type than the case means. A 64-bit integer takes the last branch and is written as a result
    // buffer of code 160.
    if (c.stored.userType() == QMetaType::Bool)
      store->Write<bool>(G, K, c.stored.toBool());
    else if (c.stored.userType() == QMetaType::Int)
      store->Write<int>(G, K, c.stored.toInt());
    else if (c.stored.userType() == QMetaType::Double)
      store->Write<double>(G, K, c.stored.toDouble());
    else if (c.stored.userType() == QMetaType::QString)
      store->Write<QString>(G, K, c.stored.toString());
    else if (c.stored.userType() == QMetaType::QByteArray)
      store->Write<QByteArray>(G, K, c.stored.toByteArray());
    else if (c.stored.userType() == QMetaType::ULong)
      store->Write<unsigned long>(G, K, c.stored.value<ulong>());
    else
      store->Write(G, K, [&] { OdResBufPtr rb = OdResBuf::newRb(160); rb->setInt64(c.stored.toLongLong()); return rb; }());
  }
  OdResBufPtr rb = store->Read(G, K, c.asked);
  // Even for an absent key the store returns a buffer, not a null pointer, so the checks below may
  // use it directly.
  ASSERT_FALSE(rb.isNull());
  EXPECT_EQ(rb->restype(), c.code);
  EXPECT_EQ(store->GetType(G, K), c.type);
  // A stored type outside the table gives the empty value of the kind asked.
  const bool holds = c.type != CJxSettings::kTypeNone;
  // The buffer is read through the accessor that fits its code. Code 5000 carries no value and
  // lands in the default branch, where the buffer's kind must be none.
  switch (c.code) {
  case 5010: EXPECT_EQ(rb->getInt32(), holds ? c.stored.toInt() : 0); break;
  case 160: EXPECT_EQ(rb->getInt64(), holds ? c.stored.toLongLong() : 0); break;
  case 5001: EXPECT_EQ(rb->getDouble(), holds ? c.stored.toDouble() : 0.0); break;
  case 5005: EXPECT_EQ(CJxString(rb->getString()).toQString(), holds ? c.stored.toString() : QString()); break;
  case 310: EXPECT_EQ(rb->getBinaryChunk().size(), size_t(holds ? c.stored.toByteArray().size() : 0)); break;
  default: EXPECT_EQ(rb->kind(), OdResBuf::kNone); break;
  }
}

// Example: the integer 42 asked for as a string still comes back as code 5010 with 42. A stored
// bool is outside the table, so asking for Int32 gives code 5010 with 0, and GetType reports none.
// The 64-bit case uses 1 << 40, which 32 bits could not hold.
INSTANTIATE_TEST_SUITE_P(
  Kinds, SettingsReadBuffer,
  ::testing::Values(
    ReadBufferCase{"int", QVariant(42), CJxSettings::kTypeString, 5010, CJxSettings::kTypeInt32},
    ReadBufferCase{"int64", QVariant(qlonglong(1) << 40), CJxSettings::kTypeNone, 160, CJxSettings::kTypeInt64},
    ReadBufferCase{"double", QVariant(2.5), CJxSettings::kTypeInt32, 5001, CJxSettings::kTypeDouble},
    ReadBufferCase{"text", QVariant(QStringLiteral("t")), CJxSettings::kTypeInt32, 5005, CJxSettings::kTypeString},
    ReadBufferCase{"bytes", QVariant(QByteArray("abc")), CJxSettings::kTypeNone, 310, CJxSettings::kTypeBinary},
    ReadBufferCase{"bool_as_int32", QVariant(true), CJxSettings::kTypeInt32, 5010, CJxSettings::kTypeNone},
    ReadBufferCase{"ulong_as_double", QVariant::fromValue<ulong>(7), CJxSettings::kTypeDouble, 5001, CJxSettings::kTypeNone},
    ReadBufferCase{"absent_as_string", QVariant(), CJxSettings::kTypeString, 5005, CJxSettings::kTypeNone},
    ReadBufferCase{"absent_as_int64", QVariant(), CJxSettings::kTypeInt64, 160, CJxSettings::kTypeNone},
    ReadBufferCase{"absent_as_binary", QVariant(), CJxSettings::kTypeBinary, 310, CJxSettings::kTypeNone},
    ReadBufferCase{"absent_as_none", QVariant(), CJxSettings::kTypeNone, 5000, CJxSettings::kTypeNone},
    ReadBufferCase{"absent_as_unknown_kind", QVariant(), CJxSettings::ValueType(7), 5000, CJxSettings::kTypeNone}),
  [](const ::testing::TestParamInfo<ReadBufferCase>& info) { return std::string(info.param.name); });

struct WriteBufferCase {
  const char* name;
  // A plain function pointer, so each buffer is built when its test runs and not while the
  // parameter list is put together. Lambdas without captures convert to it.
  OdResBufPtr (*make)();
  QVariant expected; // invalid: nothing stored
};

void PrintTo(const WriteBufferCase& c, std::ostream* os) { *os << c.name; }

class SettingsWriteBuffer : public SettingsStoreTest, public ::testing::WithParamInterface<WriteBufferCase> {};

// Writes one buffer through the store and then reads the file with a plain QSettings, so the check
// covers what is really on disk and not what the store would convert on reading.
TEST_P(SettingsWriteBuffer, CodeClassDecidesTheStoredType)
{
  const WriteBufferCase& c = GetParam();
  {
    auto store = Open();
    store->Write(G, K, c.make());
  }
  QSettings raw(File(), CJxSettingsImpl::GetXmlFormat());
  const QVariant value = raw.value("group/key");
  // The type is checked apart from the value because QVariant treats numbers of different types as
  // equal: a stored bool true would pass for the expected integer 1.
  EXPECT_EQ(value.userType(), c.expected.userType()) << value.typeName();
  EXPECT_EQ(value, c.expected);
}

// The buffer's code chooses the stored type. A bool of code 290 is stored as the integer 1, and
// 200 under code 280 is taken as a signed byte, 200 - 256 = -56. Codes 2, 1001, 10, 5 and 330
// store nothing, so the key is absent and QSettings returns an invalid variant.
INSTANTIATE_TEST_SUITE_P(
  Codes, SettingsWriteBuffer,
  ::testing::Values(
    WriteBufferCase{"string", [] { return OdResBuf::newRb(1, OdString(L"text")); }, QVariant(QStringLiteral("text"))},
    WriteBufferCase{"text_3", [] { return OdResBuf::newRb(3, OdString(L"t3")); }, QVariant(QStringLiteral("t3"))},
    WriteBufferCase{"text_4", [] { return OdResBuf::newRb(4, OdString(L"t4")); }, QVariant(QStringLiteral("t4"))},
    WriteBufferCase{"name_stores_nothing", [] { return OdResBuf::newRb(2, OdString(L"BLOCK")); }, QVariant()},
    WriteBufferCase{"application_name_stores_nothing", [] { return OdResBuf::newRb(1001, OdString(L"APP")); },
                    QVariant()},
    WriteBufferCase{"rt_string", [] { return OdResBuf::newRb(5005, OdString(L"x")); }, QVariant(QStringLiteral("x"))},
    WriteBufferCase{"bool", [] { OdResBufPtr rb = OdResBuf::newRb(290); rb->setBool(true); return rb; }, QVariant(1)},
    WriteBufferCase{"int8_sign_extended", [] { return OdResBuf::newRb(280, 200); }, QVariant(-56)},
    WriteBufferCase{"int16", [] { OdResBufPtr rb = OdResBuf::newRb(70); rb->setInt16(-5); return rb; }, QVariant(-5)},
    WriteBufferCase{"int32", [] { return OdResBuf::newRb(90, 123456); }, QVariant(123456)},
    WriteBufferCase{"rt_long", [] { return OdResBuf::newRb(5010, -7); }, QVariant(-7)},
    WriteBufferCase{"double", [] { return OdResBuf::newRb(40, 1.25); }, QVariant(1.25)},
    WriteBufferCase{"angle", [] { return OdResBuf::newRb(50, 0.5); }, QVariant(0.5)},
    WriteBufferCase{"binary", [] { return binary({0, 255, 7}); }, QVariant(QByteArray("\x00\xff\x07", 3))},
    WriteBufferCase{"int64", [] { OdResBufPtr rb = OdResBuf::newRb(160); rb->setInt64(-(qlonglong(1) << 50)); return rb; },
                    QVariant(-(qlonglong(1) << 50))},
    WriteBufferCase{"point_stores_nothing", [] { return OdResBuf::newRb(10, OdGePoint3d(1, 2, 3)); }, QVariant()},
    WriteBufferCase{"handle_stores_nothing", [] { OdResBufPtr rb = OdResBuf::newRb(5); rb->setHandle(9); return rb; }, QVariant()},
    WriteBufferCase{"layer_name_class_other", [] { return OdResBuf::newRb(330, 1); }, QVariant()}),
  [](const ::testing::TestParamInfo<WriteBufferCase>& info) { return std::string(info.param.name); });

// Every typed writer, read back from the file by QSettings: the Qt type it
// stored and the value.
TEST_F(SettingsStoreTest, TypedWritersStoreTheirQtTypes)
{
  {
    auto store = Open();
    store->Write<bool>(G, L"bool", true);
    store->Write<int>(G, L"int", -3);
    // This value is above the largest signed 32-bit integer, 2147483647, so storing it as an int
    // would turn it negative.
    store->Write<unsigned int>(G, L"uint", 4000000000u);
    store->Write<short>(G, L"short", short(-7));
    store->Write<unsigned long>(G, L"ulong", 9ul);
    store->Write<double>(G, L"double", 0.25);
    store->Write<QString>(G, L"qstring", QStringLiteral("q"));
    store->Write<QByteArray>(G, L"bytes", QByteArray("\x01\x02", 2));
    store->Write<OdString>(G, L"odstring", OdString(L"o"));
    store->Write<OdDb::LineWeight>(G, L"lineweight", OdDb::LineWeight(25));
    store->Write<OdDb::ProxyImage>(G, L"proxyimage", OdDb::kProxyBoundingBox);
    // A negative value shows that the sign survives: read as an unsigned byte, -100 would come
    // back as 156.
    store->Write<signed char>(G, L"schar", static_cast<signed char>(-100));
  }
  QSettings raw(File(), CJxSettingsImpl::GetXmlFormat());
  raw.beginGroup("group");
  // The variants carry the exact Qt type as well as the value. Short and unsigned long keep their
  // own types, while the two enumerations and the signed char are stored as int.
  const struct {
    const char* key;
    QVariant expected;
  } cases[] = {
    {"bool", QVariant(true)},
    {"int", QVariant(-3)},
    {"uint", QVariant(4000000000u)},
    {"short", QVariant::fromValue<short>(-7)},
    {"ulong", QVariant::fromValue<ulong>(9)},
    {"double", QVariant(0.25)},
    {"qstring", QVariant(QStringLiteral("q"))},
    {"bytes", QVariant(QByteArray("\x01\x02", 2))},
    {"odstring", QVariant(QStringLiteral("o"))},
    {"lineweight", QVariant(25)},
    {"proxyimage", QVariant(2)},
    {"schar", QVariant(-100)},
  };
  for (const auto& c : cases) {
    const QVariant value = raw.value(c.key);
    EXPECT_EQ(value.userType(), c.expected.userType()) << c.key << ": " << value.typeName();
    EXPECT_EQ(value, c.expected) << c.key;
  }
}

TEST_F(SettingsStoreTest, NullBufferTouchesNothing)
{
  auto store = Open();
  // A null buffer must not even leave an empty group behind, so both the whole store and the group
  // are checked.
  store->Write(G, K, OdResBufPtr());
  EXPECT_TRUE(store->IsEmpty());
  EXPECT_FALSE(store->HasGroup(G));
}

TEST_F(SettingsStoreTest, RemoveKeyAndRemoveGroup)
{
  auto store = Open();
  store->Write<int>(CJxString(), CJxString(L"top"), 1);
  store->Write<int>(G, K, 2);
  store->Write<int>(CJxString(L"group/sub"), K, 3);
  store->Write<int>(CJxString(L"other"), K, 4);
  store->RemoveKey(CJxString(), CJxString(L"top"));
  EXPECT_FALSE(store->HasKey(CJxString(), CJxString(L"top")));
  // Removing a key leaves its group's subgroups alone: group/sub is still there afterwards.
  store->RemoveKey(G, K);
  EXPECT_FALSE(store->HasKey(G, K));
  EXPECT_TRUE(store->HasGroup(CJxString(L"group/sub")));
  // An empty key stands for the whole group, so this call also takes group/sub with it. Callers
  // must not pass an empty name when they mean a single key.
  store->RemoveKey(G, CJxString());
  EXPECT_FALSE(store->HasGroup(G));
  store->RemoveGroup(CJxString(L"OTHER"));
  EXPECT_TRUE(store->IsEmpty());
}

TEST_F(SettingsStoreTest, StoresOnOneExistingFileOpenItWhateverTheBackupFlag)
{
  {
    auto store = Open();
    store->Write<int>(G, K, 5);
  }
  // The flag changes what IsBackupCopy answers, not which file is opened: both stores have the
  // same path, and the backup one reads the 5 written before.
  auto plain = Open(false);
  auto backup = Open(true);
  EXPECT_EQ(plain->GetFilePath(), backup->GetFilePath());
  EXPECT_EQ(backup->Read<int>(G, K), 5);
  EXPECT_EQ(backup->GetProfileFileName(), CJxString(File()));
  EXPECT_TRUE(backup->IsBackupCopy());
}

TEST_F(SettingsStoreTest, IsEmptyOnAClosedStoreLeavesItClosed)
{
  auto store = Open();
  store->Write<int>(G, K, 1);
  ASSERT_TRUE(store->End());
  EXPECT_FALSE(store->IsOpen());
  // IsEmpty can tell that a closed store has content, yet does not open it. HasGroup and Read, in
  // contrast, answer on a closed store as if nothing were there, so callers need Begin before they
  // use them.
  EXPECT_FALSE(store->IsEmpty());
  EXPECT_FALSE(store->IsOpen());
  EXPECT_FALSE(store->HasGroup(G));
  EXPECT_EQ(store->Read<int>(G, K), 0);
}

TEST_F(SettingsStoreTest, FlushWritesAndReadsAgain)
{
  auto writer = Open();
  auto reader = Open();
  writer->Write<int>(G, K, 9);
  ASSERT_TRUE(writer->Flush());
  // The reader is closed and opened again so that it takes up the file's present content. The
  // writer needs no such step, because Flush leaves it open.
  reader->End();
  reader->Begin();
  EXPECT_EQ(reader->Read<int>(G, K), 9);
  EXPECT_TRUE(writer->IsOpen());
}

TEST_F(SettingsStoreTest, UnreadableFileIsSetAsideAndNeverOverwritten)
{
  // The elements are left unclosed, so this is not well-formed XML although it begins like a
  // settings file.
  const QByteArray garbage = "<settings><group name=\"profile\">broken";
  WriteFile(File(), garbage);
  {
    auto store = Open();
    EXPECT_TRUE(store->IsEmpty());
    EXPECT_EQ(store->GetCorruptCopyPath(), File() + ".corrupt");
    store->Write<int>(G, K, 1);
    // Once the broken file is out of the way, the store saves as usual under the original name.
    EXPECT_TRUE(store->End());
  }
  EXPECT_EQ(ReadFile(File() + ".corrupt"), garbage);
  EXPECT_TRUE(ReadFile(File()).contains("<setting name=\"key\" type=\"int\" value=\"1\"/>"));
  // A second broken file does not replace the first one kept aside.
  WriteFile(File(), "not xml");
  {
    auto store = Open();
    // Nothing is written in this scope, so opening alone moves the broken file aside. The name
    // .corrupt is taken by then, and a number is added instead of replacing the earlier copy.
    EXPECT_EQ(store->GetCorruptCopyPath(), File() + ".corrupt1");
  }
  EXPECT_EQ(ReadFile(File() + ".corrupt"), garbage);
  EXPECT_EQ(ReadFile(File() + ".corrupt1"), QByteArray("not xml"));
}

// Files that no settings file of ours is: each is kept aside unchanged, the
// store starts from its defaults, and the next save writes a good file.
static QByteArray nestedGroups(int depth)
{
  // The result has depth + 2 levels of elements: the root, the groups and the setting inside the
  // innermost one. With depth 2 that makes four.
  QByteArray text = "<settings>";
  for (int i = 0; i < depth; ++i)
    text += "<group name=\"g\">";
  text += "<setting name=\"k\" type=\"int\" value=\"1\"/>";
  for (int i = 0; i < depth; ++i)
    text += "</group>";
  return text + "</settings>";
}

static QByteArray entityExpansion()
{
  QByteArray text = "<!DOCTYPE settings [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
  const char* previous = "a";
  // Each of these eight entities repeats the one before it 20 times, so expanding the last would
  // give 20^8, about 25.6 billion, copies of the first one's text, although the file itself is
  // small.
  const char* names[] = {"b", "c", "d", "e", "f", "g", "h", "i"};
  for (const char* name : names) {
    text += QByteArray("<!ENTITY ") + name + " \"";
    for (int i = 0; i < 20; ++i)
      text += QByteArray("&") + previous + ";";
    text += "\">";
    previous = name;
  }
  return text + "]><settings><setting name=\"k\" type=\"QString\" value=\"&i;\"/></settings>";
}

struct DamagedCase {
  const char* name;
  QByteArray bytes;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

// Runs the same round for each damaged file: open, find nothing, save one key, then compare the
// copy kept aside with the original bytes.
class DamagedSettingsFile : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettingsFile, IsKeptAsideAndTheStoreStartsFromItsDefaults)
{
  WriteFile(File(), GetParam().bytes);
  {
    auto store = Open();
    EXPECT_TRUE(store->IsEmpty());
    EXPECT_EQ(store->GetCorruptCopyPath(), File() + ".corrupt");
    store->Write<int>(G, K, 1);
    EXPECT_TRUE(store->End());
  }
  EXPECT_EQ(ReadFile(File() + ".corrupt"), GetParam().bytes);
  EXPECT_TRUE(ReadFile(File()).contains("<setting name=\"key\" type=\"int\" value=\"1\"/>"));
}

// A file of no bytes and one of blanks alone count as damaged too, not as a store without
// settings, so they are also moved aside. The deep nesting and the entities must be turned down
// without exhausting the stack or memory.
INSTANTIATE_TEST_SUITE_P(Files, DamagedSettingsFile, ::testing::Values(
  DamagedCase{"Empty", QByteArray()},
  DamagedCase{"Blank", QByteArray("\n  \n")},
  DamagedCase{"HundredThousandNestedGroups", nestedGroups(100000)},
  DamagedCase{"EntityExpansion", entityExpansion()}),
  [](const ::testing::TestParamInfo<DamagedCase>& i) { return std::string(i.param.name); });

// The limit less 2 groups, plus the root and the setting, make exactly kMaxDepth levels, the
// deepest file that must still be accepted.
TEST_F(SettingsStoreTest, GroupsNestedUpToTheLimitRead)
{
  // The root is one level: groups to the reader's limit, with the setting below.
  WriteFile(File(), nestedGroups(CJxXmlReader::kMaxDepth - 2));
  auto store = Open();
  EXPECT_TRUE(store->GetCorruptCopyPath().isEmpty());
  EXPECT_FALSE(store->IsEmpty());
}

// What a store writes is a file it reads again: settings too large for a
// settings file are not written at all (the file keeps what it held, the
// store keeps its values), and a key nested deeper than a file can hold is
// left out, the other keys kept.
struct OwnFileCase {
  const char* name;
  // 7000 keys make 14 million characters of values and 9000 make 18 million, so the size bound has
  // to lie between these two cases.
  int bigKeys;     // keys of 2000 characters each
  int deepSteps;   // steps of one more key, 0 for none
  bool written;    // whether the write takes the new keys to the file
};
void PrintTo(const OwnFileCase& c, std::ostream* os) { *os << c.name; }

// Each case starts from a small good file, adds keys that are too many or too deep, and then
// checks the store in memory, the file, and a newly opened store.
class StoreOwnFile : public SettingsStoreTest, public ::testing::WithParamInterface<OwnFileCase> {};

TEST_P(StoreOwnFile, IsReadBackOrNotWrittenAtAll)
{
  const OwnFileCase& c = GetParam();
  auto store = Open();
  store->Write<int>(G, K, 7);
  ASSERT_TRUE(store->Flush());
  // The bytes after the first good save are the reference for the cases in which the later write
  // must not happen.
  const QByteArray before = ReadFile(File());

  const CJxString big(L"big");
  const QString text(2000, QLatin1Char('x'));
  for (int i = 0; i < c.bigKeys; ++i)
    store->Write<QString>(big, CJxString(QStringLiteral("k%1").arg(i)), text);
  if (c.deepSteps > 0) {
    // The loop starts at 1 because the key "deep" is itself the last step: deepSteps of 4 gives
    // the group d/d/d and the key below it, four steps in all.
    QStringList steps;
    for (int i = 1; i < c.deepSteps; ++i)
      steps << QStringLiteral("d");
    store->Write<int>(CJxString(steps.join(QLatin1Char('/'))), CJxString(L"deep"), 1);
  }
  store->Write<int>(G, CJxString(L"after"), 8);
  // A write refused for its size makes Flush return false and sets the failure flag. A key left
  // out for its depth does not count as a failure.
  EXPECT_EQ(store->Flush(), c.written);
  EXPECT_EQ(store->GetLastWriteFailed(), !c.written);
  // Nothing is ever set aside, and the store holds its values either way.
  EXPECT_TRUE(store->GetCorruptCopyPath().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(File() + ".corrupt"));
  EXPECT_EQ(store->Read<int>(G, K), 7);
  EXPECT_EQ(store->Read<int>(G, CJxString(L"after")), 8);

  store.reset();
  // Destroying the store must not bring the refused settings to disk either, so the file is
  // compared after the reset and not just after Flush.
  if (!c.written)
    EXPECT_EQ(ReadFile(File()), before);
  auto again = Open();
  EXPECT_TRUE(again->GetCorruptCopyPath().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(File() + ".corrupt"));
  EXPECT_EQ(again->Read<int>(G, K), 7);
  // The size refusal is all or nothing: even the small key "after" is missing from the file when
  // the big ones are too much.
  EXPECT_EQ(again->Read<int>(G, CJxString(L"after")), c.written ? 8 : 0);
  if (c.bigKeys > 0)
    EXPECT_EQ(again->Read<QString>(big, CJxString(QStringLiteral("k%1").arg(c.bigKeys - 1))),
              c.written ? text : QString());
  if (c.deepSteps > 0) {
    QStringList steps;
    for (int i = 1; i < c.deepSteps; ++i)
      steps << QStringLiteral("d");
    // The root element takes one level, so a path of kMaxDepth - 1 steps is the deepest that fits.
    // The case with kMaxDepth + 2 steps reads back 0 because its key was left out of the file.
    EXPECT_EQ(again->Read<int>(CJxString(steps.join(QLatin1Char('/'))), CJxString(L"deep")),
              c.deepSteps < CJxXmlReader::kMaxDepth ? 1 : 0);
  }
}

// The case with the key that is too deep still expects a successful write, since the other keys do
// reach the file.
INSTANTIATE_TEST_SUITE_P(Cases, StoreOwnFile, ::testing::Values(
  OwnFileCase{"UnderTheSizeBound", 7000, 0, true},
  OwnFileCase{"OverTheSizeBound", 9000, 0, false},
  OwnFileCase{"KeyDeeperThanAFileNests", 0, CJxXmlReader::kMaxDepth + 2, true},
  OwnFileCase{"KeyAtTheDeepestAFileNests", 0, CJxXmlReader::kMaxDepth - 1, true}),
  [](const ::testing::TestParamInfo<OwnFileCase>& i) { return std::string(i.param.name); });

TEST_F(SettingsStoreTest, FailedWriteIsReportedAndKeepsTheOldFile)
{
  // A folder that is a file cannot take the settings file, whoever runs the test.
  WriteFile(Root() + "/blocked", "x");
  CJxSettingsImpl store(QSettings::UserScope, CJxString(Root() + "/blocked/store.xml"), false);
  store.Write<int>(G, K, 1);
  // The failure shows up when the store is closed, not at Write, which just changes the values in
  // memory. Callers must look at the result of End or at GetLastWriteFailed.
  EXPECT_FALSE(store.End());
  EXPECT_TRUE(store.GetLastWriteFailed());
  EXPECT_EQ(ReadFile(Root() + "/blocked"), QByteArray("x"));
}

TEST_F(SettingsStoreTest, BareNameWithoutProfilesFolderMakesNoFile)
{
  const QString before = QDir::currentPath();
  // The working folder is moved to the test's root so that a bare name wrongly taken as a relative
  // path would create its file where the check looks. It is put back at the end for the tests that
  // follow.
  QDir::setCurrent(Root());
  {
    CJxSettingsImpl store(QSettings::UserScope, CJxString(L"Work"), false);
    store.Write<int>(G, K, 1);
    // Without a file the store still works in memory for as long as it lives.
    EXPECT_EQ(store.Read<int>(G, K), 1);
  }
  EXPECT_FALSE(QFileInfo::exists(Root() + "/Work"));
  // Nor does a file of the name in that folder become the store's file.
  WriteFile(Root() + "/Site", "<settings><setting name=\"k\" type=\"int\" value=\"1\"/></settings>");
  {
    CJxSettingsImpl store(QSettings::UserScope, CJxString(L"Site"), false);
    EXPECT_TRUE(store.IsEmpty());
    store.Write<int>(G, K, 2);
  }
  // The file still holds its own 1, so the store neither read it nor saved its 2 over it.
  EXPECT_TRUE(ReadFile(Root() + "/Site").contains("value=\"1\""));
  QDir::setCurrent(before);
}

TEST_F(SettingsStoreTest, FileIsReplacedWholeOnEveryWrite)
{
  auto store = Open();
  store->Write<int>(G, K, 1);
  ASSERT_TRUE(store->Flush());
  // The inode number identifies the file behind the name. Writing into the existing file would
  // keep it, while putting a new file in its place changes it.
  struct stat before {};
  ASSERT_EQ(stat(File().toLocal8Bit().constData(), &before), 0);
  store->Write<int>(G, K, 2);
  ASSERT_TRUE(store->Flush());
  struct stat after {};
  ASSERT_EQ(stat(File().toLocal8Bit().constData(), &after), 0);
  // A new file took the old one's place; the old one was never half-written.
  EXPECT_NE(before.st_ino, after.st_ino);
  EXPECT_EQ(store->Read<int>(G, K), 2);
}


// A store that is given only what it holds already leaves its file alone
// (the same file, not a new one under the name); a change writes it.
TEST_F(SettingsStoreTest, UnchangedValuesLeaveTheFileAsItIs)
{
  // Gives 0 when there is no file, so the first result is asserted to be nonzero before others are
  // compared with it.
  auto inode = [this]() {
    struct stat st = {};
    return ::stat(QFile::encodeName(File()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  {
    auto store = Open();
    store->Write<int>(G, K, 2);
    store->Write<QString>(G, CJxString(L"name"), QStringLiteral("Plan 1"));
    store->Write<double>(CJxString(L"other"), K, 0.25);
    EXPECT_TRUE(store->End());
  }
  const ino_t first = inode();
  ASSERT_NE(first, ino_t(0));
  {
    auto store = Open();
    store->Write<int>(G, K, 2);
    // The key is spelled in another case here but is the same key with the same value, so it
    // counts as no change.
    store->Write<QString>(G, CJxString(L"NAME"), QStringLiteral("Plan 1"));
    store->Write<double>(CJxString(L"other"), K, 0.25);
    // Removing a key or a group that does not exist is no change either and must not cause a
    // write.
    store->RemoveKey(G, CJxString(L"missing"));
    store->RemoveGroup(CJxString(L"nogroup"));
    EXPECT_TRUE(store->End());
  }
  EXPECT_EQ(inode(), first);
  {
    auto store = Open();
    // Unlike names, values are compared with their case: "plan 1" differs from the stored "Plan
    // 1", so this store has something to write.
    store->Write<QString>(G, CJxString(L"name"), QStringLiteral("plan 1"));
    EXPECT_TRUE(store->End());
  }
  EXPECT_NE(inode(), first);
  auto reopened = Open();
  EXPECT_EQ(reopened->Read<QString>(G, CJxString(L"name")), QStringLiteral("plan 1"));
  // The changed store wrote a whole new file, so the keys it did not touch must have been carried
  // over.
  EXPECT_EQ(reopened->Read<int>(G, K), 2);
  EXPECT_EQ(reopened->Read<double>(CJxString(L"other"), K), 0.25);
}

// The stores open on one file share its keys, as the stores of one file
// did over QSettings' cache; a write puts the store's changes on what the
// file holds by then, so another writer's keys stay.
TEST_F(SettingsStoreTest, StoresOfOneFileShareItsKeysAndAWriteKeepsAnotherWritersKeys)
{
  auto first = Open();
  auto second = Open(true);
  first->Write<int>(G, K, 7);
  // Nothing has been flushed yet, so the second store can see the 7 only through keys shared in
  // memory, even though it was opened as a backup copy.
  EXPECT_EQ(second->Read<int>(G, K), 7) << "both stores are open on the same file";
  ASSERT_TRUE(first->End());
  // Closing one store leaves the shared keys in place for the other, which is still open.
  EXPECT_EQ(second->Read<int>(G, K), 7);
  // Another program changes the file meanwhile: its key stays, under the
  // change the open store makes.
  {
    // The inner scope matters: QSettings writes its changes to the file when it is destroyed,
    // before the open store saves.
    QSettings other(File(), CJxSettingsImpl::GetXmlFormat());
    other.setValue(QStringLiteral("other/key"), QStringLiteral("theirs"));
  }
  second->Write<QString>(G, CJxString(L"name"), QStringLiteral("mine"));
  second->RemoveKey(G, K);
  // The store saves its own changes, one key set and one removed, over what the file holds now.
  // Writing out its older view whole would lose the other program's key.
  ASSERT_TRUE(second->End());
  auto reopened = Open();
  EXPECT_EQ(reopened->Read<QString>(CJxString(L"other"), K), QStringLiteral("theirs"));
  EXPECT_EQ(reopened->Read<QString>(G, CJxString(L"name")), QStringLiteral("mine"));
  EXPECT_FALSE(reopened->HasKey(G, K));
  // Groups come in the order QSettings lists them.
  reopened->Write<int>(CJxString(L"a.b"), K, 1);
  reopened->Write<int>(CJxString(L"a"), K, 1);
  reopened->Write<int>(CJxString(L"a/inner"), K, 1);
  ASSERT_TRUE(reopened->Flush());
  QSettings listed(File(), CJxSettingsImpl::GetXmlFormat());
  std::vector<CJxString> expected;
  for (const QString& group : listed.childGroups())
    expected.emplace_back(group);
  EXPECT_EQ(reopened->GetGroups(CJxString()), expected);
}

// What is no regular file at the store's name is not read (a pipe at
// once) and is said to be unread; a write replaces a link or a pipe there,
// never writes through it, and is the user's alone; a folder there stays
// and the write is reported as failed.
TEST_F(SettingsStoreTest, WhatIsNoRegularFileAtTheNameIsNotReadAndAWriteReplacesIt)
{
  const QString own = Root() + "/own.xml";
  // This file is the target of the first link. Its content is checked after each case, to show
  // that nothing was written through the link.
  WriteFile(own, "<settings><setting name=\"secret\" type=\"QString\" value=\"mine\"/></settings>");
  const QString pipe = Root() + "/pipe";
  // Nothing writes to this pipe, so simply opening it for reading would block.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const struct {
    const char* what;
    std::function<void(const QString&)> plant;
    // False for the folder alone: it contains another folder, so a file cannot take its place by
    // renaming, and the save has to fail.
    bool replaced;
  } cases[] = {
    {"a link to a file of the user's", [&](const QString& at) { ASSERT_TRUE(QFile::link(own, at)); }, true},
    {"a link to a pipe", [&](const QString& at) { ASSERT_TRUE(QFile::link(pipe, at)); }, true},
    {"a pipe", [](const QString& at) { ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0600), 0); }, true},
    {"a folder", [](const QString& at) { ASSERT_TRUE(QDir().mkpath(at + "/inside")); }, false},
  };
  // With this mask a file created with the usual permissions would come out as 0644, so the 0600
  // checked below has to come from the store itself. The earlier mask is put back after the loop.
  const mode_t umaskWas = ::umask(022);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = Root() + QStringLiteral("/planted%1.xml").arg(++n);
    c.plant(path);
    // The store works on a thread of its own so that the wait below can have a time limit and
    // notice a store that is stuck on a pipe.
    auto done = std::async(std::launch::async, [&] {
      CJxSettingsImpl store(QSettings::UserScope, CJxString(path), false);
      EXPECT_TRUE(store.IsEmpty());
      EXPECT_TRUE(store.GetCorruptCopyPath().isEmpty()) << "nothing is moved aside";
      store.Write<int>(G, K, 1);
      return store.End();
    });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the store waited on a pipe";
    EXPECT_EQ(done.get(), c.replaced);
    EXPECT_TRUE(ReadFile(own).contains("value=\"mine\""));
    struct stat st;
    // lstat looks at the name itself and does not follow links. The pipe must still be a pipe even
    // after the case in which a link pointed to it.
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    const QFileInfo at(path);
    if (c.replaced) {
      // isFile follows links, so a link to a regular file would pass that test alone; the second
      // condition makes sure the link itself was replaced.
      EXPECT_TRUE(at.isFile() && !at.isSymLink());
      EXPECT_TRUE(ReadFile(path).contains("<setting name=\"key\" type=\"int\" value=\"1\"/>"));
      ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, mode_t(0600));
    } else {
      EXPECT_TRUE(QFileInfo(path + "/inside").isDir());
    }
  }
  ::umask(umaskWas);
}

