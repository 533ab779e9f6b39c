// The units file's loader and the conversion along its relations: the
// grammar's records and errors with their alerts and line numbers, both
// directions of a relation with an offset, whole-word names, a chain, a
// file whose relations run in a circle; then the character classes and the
// configuration values of the host interface, which need no document.
#include "CJxUnitTable.h"
#include "CKRTWrapper.h"
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>
#include <clocale>
#include <cstring>

namespace {

// The return code of a load and its alerts in the order they were raised.
struct Loaded {
  int rc = 0;
  QStringList alerts;
};

class UnitTable : public ::testing::Test {
protected:
  // Writes the text to a file and loads it into the fixture's table. The table is not emptied
  // here, so a test that loads more than once calls Free in between.
  Loaded load(const QByteArray& text)
  {
    const QString path = dir.filePath(QStringLiteral("jcad.unt"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    // Closed before loading, because Load opens the file by its path and would otherwise miss
    // bytes still in the buffer.
    f.close();
    Loaded l;
    // The number reader handed to Load. Its -5002 for text that is no number comes back as the
    // result of the load.
    auto number = [](const CJxString& s, double& v) {
      bool ok = false;
      v = s.toQString().trimmed().toDouble(&ok);
      return ok ? 5100 : -5002;
    };
    l.rc = table.Load(path, CJxString(L"jcad.unt"), number, [&](const CJxString& a) { l.alerts << a.toQString(); });
    return l;
  }
  QTemporaryDir dir;
  CJxUnitTable table;
};

TEST_F(UnitTable, ARelationWithAnOffsetConvertsBothWaysAndNamesAreWholeWordsOfAnyCase)
{
  // A $ line opens a record with its names, = gives factor and target, > the offset, and % opens a
  // record that lists further names for a unit. Lines with a semicolon in front are comments.
  ASSERT_EQ(load("; A and B\n$a,aa\n=10 b\n>5\n%b,bee\n").rc, 5100);
  ASSERT_EQ(table.records().size(), 2u);
  // Names are stored in capitals with a blank on either side. That makes the search match whole
  // words: BE is not found although BEE is there.
  EXPECT_EQ(table.records()[0].names.toQString(), QStringLiteral(" A AA "));
  EXPECT_EQ(table.records()[0].target.toQString(), QStringLiteral(" B "));
  // Forward is 2 * 10 + 5 = 25 and backward (25 - 5) / 10 = 2. Equal names give the value back
  // without a record, as xyz shows, but two different names must both be known.
  struct Case {
    double value;
    const wchar_t *from, *to;
    int rc;
    double out;
  } cases[] = {
    {2, L"A", L"B", 5100, 25},     {25, L"b", L"a", 5100, 2},  {2, L"AA", L"bee", 5100, 25},
    {7, L"xyz", L"XYZ", 5100, 7},  {3, L"A", L"a", 5100, 3},   {2, L"A", L"BE", -5001, -1},
    {2, L"A", L"zzz", -5001, -1},  {2, L"", L"B", -5001, -1},
  };
  for (const Case& c : cases) {
    // The rows that fail expect -1, so they also check that out is left alone.
    double out = -1;
    EXPECT_EQ(table.Convert(c.value, CJxString(c.from), CJxString(c.to), out), c.rc) << c.from << " " << c.to;
    EXPECT_DOUBLE_EQ(out, c.out) << c.from << " " << c.to;
  }
}

TEST_F(UnitTable, AChainComposesFactorsAndOffsetsAndACircleEnds)
{
  ASSERT_EQ(load("$celsius\n=1 kelvin\n>273.15\n$rankine\n=0.5555555555555556 kelvin\n$fahrenheit\n=1 rankine\n"
                 ">459.67\n$x\n=2 y\n$y\n=3 z\n$z\n=0.16666666666666666 x\n")
              .rc,
            5100);
  double out = 0;
  // The path runs forward to kelvin and then backward twice: 100 + 273.15 = 373.15, divided by
  // 0.5555... gives 671.67 rankine, less 459.67 gives 212.
  ASSERT_EQ(table.Convert(100, CJxString(L"celsius"), CJxString(L"fahrenheit"), out), 5100);
  EXPECT_NEAR(out, 212, 1e-9);
  ASSERT_EQ(table.Convert(212, CJxString(L"fahrenheit"), CJxString(L"celsius"), out), 5100);
  EXPECT_NEAR(out, 100, 1e-9);
  // Two steps along the circle give 1 * 2 * 3 = 6.
  ASSERT_EQ(table.Convert(1, CJxString(L"x"), CJxString(L"z"), out), 5100);
  EXPECT_NEAR(out, 6, 1e-9);
  out = 42;
  // x, y and z refer only to one another and never reach kelvin. The search has to notice the
  // circle, or it would not end.
  EXPECT_EQ(table.Convert(1, CJxString(L"x"), CJxString(L"kelvin"), out), -5001);
  EXPECT_EQ(out, 42);
}

TEST_F(UnitTable, SyntaxErrorsAlertWithTheirLineAndKeepTheRecordsBefore)
{
  struct Case {
    const char* text;
    int rc;
    const char* alert;
    size_t records;
  } cases[] = {
    {"=2 b\n", -5001, "Error in file jcad.unt (line: 1).", 0},
    {";one\n;two\n\n>3\n", -5001, "Error in file jcad.unt (line: 4).", 0},
    {"$a\n=2 b\n$c\n$d\n=1 e\n", -5001, "Invalid relation in line 4.", 1},
    {"$a\n=0 b\n", -5001, "Invalid relation in line 2.", 0},
    {"$a\n", -5001, "Invalid relation in line 1.", 0},
    {"$a\n>4\n%b\n", -5001, "Invalid relation in line 3.", 0},
    // No number: the factor is 1 and the target the whole rest.
    {"$a\n=x2 b\n", 5100, "", 1},
    {"$a\n=2 b\n%c,d\n", 5100, "", 2},
    {"; nothing but a comment\n", 5100, "", 0},
    {"$a\n=2.5.1 b\n", -5002, "", 0},
  };
  for (const Case& c : cases) {
    // All cases share the fixture's table, and the records of one would spoil the count of the
    // next.
    table.Free();
    const Loaded l = load(c.text);
    EXPECT_EQ(l.rc, c.rc) << c.text;
    // The joined text equals the expected one only if there was exactly one alert, or none where
    // it is empty. A bad number fails without an alert.
    EXPECT_EQ(l.alerts.join(QLatin1Char('|')).toStdString(), c.alert) << c.text;
    EXPECT_EQ(table.records().size(), c.records) << c.text;
  }
}

TEST_F(UnitTable, ALineLongerThanEightyBytesIsReadInPiecesAndCommasSeparateNames)
{
  // The second piece of a long comment begins with "$" and starts a record.
  const QByteArray longLine = ";" + QByteArray(79, 'q') + "$tail\n=3 q\n";
  // The semicolon and 79 letters fill the 80 bytes of the first piece, so the second piece begins
  // exactly at the $.
  ASSERT_EQ(load(longLine).rc, 5100);
  ASSERT_EQ(table.records().size(), 1u);
  EXPECT_EQ(table.records()[0].names.toQString(), QStringLiteral(" TAIL "));
  table.Free();
  ASSERT_EQ(load("$inch,in\n=2.54 cm\n").rc, 5100);
  double out = 0;
  EXPECT_EQ(table.Convert(1, CJxString(L"IN"), CJxString(L"cm"), out), 5100);
  EXPECT_DOUBLE_EQ(out, 2.54);
}

TEST(HostCharacterClasses, FollowTheLocaleAndCutTheCaseMappingTo16Bits)
{
  // Outside ASCII the answers depend on the locale: 0xe9 counts as a letter and has the capital
  // 0xc9 only under one that covers these characters.
  std::setlocale(LC_ALL, "C.UTF-8");
  CKRTWrapper api;
  // An operation, its argument and the exact result. The class tests must answer 1 and not just
  // some non-zero value. Negative arguments and the digit U+0663 belong to no class tested here.
  // The last row gives 65313 - 65536 = -223.
  struct Case {
    int (CKRTWrapper::*op)(int);
    int c, result;
  } cases[] = {
    {&CKRTWrapper::krt_isdigit, '7', 1},   {&CKRTWrapper::krt_isdigit, -1, 0},
    {&CKRTWrapper::krt_isdigit, 300, 0},   {&CKRTWrapper::krt_isdigit, 0x663, 0},
    {&CKRTWrapper::krt_isxdigit, 'f', 1},  {&CKRTWrapper::krt_isxdigit, 0xff41, 0},
    {&CKRTWrapper::krt_isalpha, 'a', 1},   {&CKRTWrapper::krt_isalpha, 0xe9, 1},
    {&CKRTWrapper::krt_isalpha, '1', 0},   {&CKRTWrapper::krt_isalpha, -5, 0},
    {&CKRTWrapper::krt_isupper, 0xc9, 1},  {&CKRTWrapper::krt_islower, 'A', 0},
    {&CKRTWrapper::krt_isspace, ' ', 1},   {&CKRTWrapper::krt_ispunct, ';', 1},
    {&CKRTWrapper::krt_isalnum, '_', 0},   {&CKRTWrapper::krt_isprint, 7, 0},
    {&CKRTWrapper::krt_isgraph, ' ', 0},   {&CKRTWrapper::krt_iscntrl, 7, 1},
    {&CKRTWrapper::krt_toupper, 'a', 'A'}, {&CKRTWrapper::krt_toupper, 0xe9, 0xc9},
    {&CKRTWrapper::krt_tolower, 'Q', 'q'}, {&CKRTWrapper::krt_toupper, '1', '1'},
    // U+FF41 maps to U+FF21, above 32767: negative after the 16-bit cut.
    {&CKRTWrapper::krt_toupper, 0xff41, short(0xff21)},
  };
  for (const Case& c : cases)
    EXPECT_EQ((api.*c.op)(c.c), c.result) << std::hex << c.c;
}

TEST(HostConfigurationValues, NothingIsStoredAndOnlyAppDataKeysAreAccepted)
{
  CKRTWrapper api;
  // Only the first part of the key is checked, in any case. The value is accepted but not kept, so
  // reading the same key fails below.
  EXPECT_EQ(api.krt_setcfgW(L"AppData/W3/x", L"v"), 5100);
  EXPECT_EQ(api.krt_setcfgW(L"appdata/x", L"v"), 5100);
  EXPECT_EQ(api.krt_setcfgW(L"Other/x", L"v"), -5001);
  EXPECT_EQ(api.krt_setcfgA("APPDATA/y", "v"), 5100);
  wchar_t wide[16] = L"kept";
  EXPECT_EQ(api.krt_getcfgW(L"AppData/W3/x", wide, 16), -5001);
  EXPECT_STREQ(wide, L"kept");
  char narrow[16] = "kept";
  // The narrow form empties the buffer when it fails, while the wide form above leaves it as it
  // was.
  EXPECT_EQ(api.krt_getcfgA("AppData/W3/x", narrow, 16), -5001);
  EXPECT_STREQ(narrow, "");
}

TEST(HostEnvironmentValues, ProcessVariablesAreSetReadCutAndRemoved)
{
  CKRTWrapper api;
  ASSERT_EQ(api.krt_setenvW(L"TS_W3VAR", L"abcdef"), 5100);
  wchar_t out[8] = {0};
  EXPECT_EQ(api.krt_getenvW(L"TS_W3VAR", nullptr, nullptr, 8, out), 5100);
  EXPECT_STREQ(out, L"abcdef");
  // The size includes the closing zero, so 4 leaves room for three characters. Cutting the value
  // still counts as success.
  EXPECT_EQ(api.krt_getenvW(L"TS_W3VAR", nullptr, nullptr, 4, out), 5100);
  EXPECT_STREQ(out, L"abc");
  // The second and third arguments must be null; with strings there, even an existing variable is
  // refused.
  EXPECT_EQ(api.krt_getenvW(L"TS_W3VAR", L"a", L"b", 8, out), -5001);
  EXPECT_EQ(api.krt_getenvW(L"", nullptr, nullptr, 8, out), -5001);
  char narrow[8] = {0};
  EXPECT_EQ(api.krt_getenvA("TS_W3VAR", nullptr, nullptr, 8, narrow), 5100);
  EXPECT_STREQ(narrow, "abcdef");
  // An equals sign separates name and value in the environment, so it cannot be part of a name.
  EXPECT_EQ(api.krt_setenvW(L"TS_W3=X", L"v"), -5001);
  // Setting an empty value removes the variable, and the read after it fails.
  ASSERT_EQ(api.krt_setenvW(L"TS_W3VAR", L""), 5100);
  EXPECT_EQ(api.krt_getenvW(L"TS_W3VAR", nullptr, nullptr, 8, out), -5001);
  // The application folder, whatever the process variable says.
  ASSERT_EQ(api.krt_setenvW(L"cadsys", L"/elsewhere"), 5100);
  wchar_t folder[4096];
  ASSERT_EQ(api.krt_fgetenvW(L"JCADSYS", folder), 5100);
  EXPECT_STRNE(folder, L"/elsewhere");
  char narrowFolder[4096];
  EXPECT_EQ(api.krt_fgetenvA("CMDHISTLINES", narrowFolder), -5001);
  // krt_fgetenvW knows a fixed set of names and refuses others.
  EXPECT_EQ(api.krt_fgetenvW(L"NOT_IN_TABLE", folder), -5001);
}

} // namespace
