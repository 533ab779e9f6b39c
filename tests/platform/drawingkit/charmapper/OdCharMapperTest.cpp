// The kit's character mapper over the tables of the character-map module.
#include <OdCharMapper.h>
#include <OdError.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

// Test failures show the text, not its address.
void PrintTo(const OdString& s, std::ostream* os) { *os << '"' << s.toUtf8() << '"'; }

namespace {

// Also the path that initializedPath() must report while the module's tables are in use; the
// fixture compares the two to see whether it has to load them again.
const OdString kModuleFile(L"" TS_BIN_DIR "/JxCharMap.tx");

// Turns an exception into a value to compare: the code of the OdError thrown, or eOk when f
// returns normally. An exception of another type passes through and fails the test.
OdResult errorOf(const std::function<void()>& f)
{
  try {
    f();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

QByteArray blockBytes()
{
  QFile f(QString::fromStdWString(kModuleFile.str()));
  if (!f.open(QIODevice::ReadOnly))
    return QByteArray();
  const QByteArray file = f.readAll();
  const int at = file.indexOf("CHARMAP_BEGIN");
  // Empty if the file can't be read or has no marker. mid() returns fewer bytes when the file ends
  // early, which is why tests that cut the block up check its size first.
  return at < 0 ? QByteArray() : file.mid(at, 334777);
}

// Returns the path even when writing failed: the failure is recorded, but the test goes on. The
// file is closed, and so flushed, when f goes out of scope, before the caller can load it.
OdString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
  const QString path = dir.path() + QLatin1Char('/') + QLatin1String(name);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    ADD_FAILURE() << "cannot write " << path.toStdString();
  return OdString(path.toStdWString());
}

// These run first, while the mapper has no tables.
TEST(OdCharMapperBeforeInitialize, ConvertsAsciiAndRefusesEverythingElse)
{
  // The tables belong to the whole process, so in another order, or when the tests are repeated,
  // an earlier test may have loaded them already.
  if (OdCharMapper::isInitialized())
    GTEST_SKIP() << "the mapper was initialised by an earlier test";
  EXPECT_TRUE(OdCharMapper::initializedPath().isEmpty());
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, "Layer 0\\x"), OdString(L"Layer 0\\x"));
  EXPECT_EQ(OdCharMapper::fromUnicode(CP_ANSI_932, L"Layer 0"), std::string("Layer 0"));
  EXPECT_EQ(errorOf([] { OdCharMapper::toUnicode(CP_ANSI_1252, "caf\xE9"); }), eNotInitializedYet);
  EXPECT_EQ(errorOf([] { OdCharMapper::fromUnicode(CP_ANSI_1252, L"caf\u00E9"); }), eNotInitializedYet);
  // This page has no table in any data set, so the answer is "not found" even now, and not "not
  // initialised".
  EXPECT_EQ(errorOf([] { OdCharMapper::toUnicode(CP_ANSI_1258, "\xE9"); }), eCodepageNotFound);
}

TEST(OdCharMapperBeforeInitialize, FailedInitializeLoadsNothing)
{
  if (OdCharMapper::isInitialized())
    GTEST_SKIP() << "the mapper was initialised by an earlier test";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_EQ(OdCharMapper::initialize(OdString((dir.path() + "/missing.tx").toStdWString())), eFileNotFound);
  EXPECT_EQ(OdCharMapper::initialize(writeFile(dir, "empty.tx", QByteArray())), eInvalidInput);
  // The length of 17 is given because the bytes contain zeros: 13 for the marker and 4 for a first
  // offset of 0x98. That is 152, the size of the offset list, so the start looks right but nothing
  // follows it.
  EXPECT_EQ(OdCharMapper::initialize(writeFile(dir, "marker.tx", QByteArray("CHARMAP_BEGIN\x98\0\0\0", 17))), eInvalidInput);
  EXPECT_FALSE(OdCharMapper::isInitialized());
}

// The mapper holds one set of tables for the process, and some tests load another file. The suite
// loads the module once, and SetUp loads it again only if the path in use shows that an earlier
// test left different tables behind. A test may therefore replace them without harm to the next.
class OdCharMapperTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_EQ(OdCharMapper::initialize(kModuleFile), eOk); }
  void SetUp() override
  {
    if (OdCharMapper::initializedPath() != kModuleFile) {
      ASSERT_EQ(OdCharMapper::initialize(kModuleFile), eOk);
    }
  }
};

// The bytes end at the first zero, so a case can't contain a zero byte.
struct DecodeCase {
  OdCodePageId cp;
  const char* bytes;
  const wchar_t* text;
};

void PrintTo(const DecodeCase& c, std::ostream* os)
{
  *os << "code page " << int(c.cp) << ", bytes" << std::hex;
  // The cast to an unsigned byte comes before int: where char is signed, 0xE9 would otherwise be
  // printed as ffffffe9.
  for (const char* p = c.bytes; *p; ++p)
    *os << ' ' << int(OdUInt8(*p));
}

class OdCharMapperDecodeTest : public OdCharMapperTest, public ::testing::WithParamInterface<DecodeCase> {};

// Decoding gives the text, and encoding the text gives the bytes back.
TEST_P(OdCharMapperDecodeTest, DecodesAndEncodesBack)
{
  const DecodeCase& c = GetParam();
  EXPECT_EQ(OdCharMapper::toUnicode(c.cp, c.bytes), OdString(c.text));
  EXPECT_EQ(OdCharMapper::fromUnicode(c.cp, c.text), std::string(c.bytes));
}

// Since each case is also encoded back, its characters must have the given bytes as their
// preferred code on that page. Bytes below 0x80 are not ASCII everywhere: "%" is U+066A on
// CP_DOS864, and 0x5C is U+20A9 on CP_JOHAB. The CP_ANSI_932 case mixes widths: 82 A0 is one
// character, B1 another, then a blank and "A".
const DecodeCase kDecodeCases[] = {
  {CP_UNDEFINED, "\x80\xFF", L"\u0080\u00FF"},
  {CP_ASCII, "A\xE9", L"A\u00E9"},
  {CP_ANSI_1252, "\x80 caf\xE9", L"\u20AC caf\u00E9"},
  {CP_ANSI_1250, "\x8A\xB9", L"\u0160\u0105"},
  {CP_ANSI_1251, "\xC0\xFF", L"\u0410\u044F"},
  {CP_ANSI_1253, "\xC1", L"\u0391"},
  {CP_ANSI_1254, "\xD0", L"\u011E"},
  {CP_ANSI_1255, "\xE0", L"\u05D0"},
  {CP_ANSI_1256, "\xC7", L"\u0627"},
  {CP_ANSI_1257, "\xC0", L"\u0104"},
  {CP_ANSI_874, "\xA1", L"\u0E01"},
  {CP_8859_2, "\xA1", L"\u0104"},
  {CP_8859_5, "\xB0", L"\u0410"},
  {CP_8859_7, "\xA4\xC1", L"\u20AC\u0391"},
  {CP_8859_8, "\xFD\xFE", L"\u200E\u200F"},
  {CP_8859_9, "\xD0\xFF", L"\u011E\u00FF"},
  {CP_DOS437, "\xB0\x9B", L"\u2591\u00A2"},
  {CP_DOS855, "\x80", L"\u0452"},
  {CP_DOS864, "%", L"\u066A"},
  {CP_DOS866, "\x80", L"\u0410"},
  {CP_DOS869, "\xB5", L"\u039A"},
  {CP_MACINTOSH, "\x80", L"\u00C4"},
  {CP_ANSI_932, "\x82\xA0\xB1 A", L"\u3042\uFF71 A"},
  {CP_DOS932, "\x93\xFA\x96\x7B", L"\u65E5\u672C"},
  {CP_ANSI_936, "\xC4\xE3\xBA\xC3\x80", L"\u4F60\u597D\u20AC"},
  {CP_GB2312, "\xC4\xE3", L"\u4F60"},
  {CP_ANSI_949, "\xB0\xA1", L"\uAC00"},
  {CP_KSC5601, "\xB0\xA1", L"\uAC00"},
  {CP_JOHAB, "\x88\x61\x5C", L"\uAC00\u20A9"},
  {CP_ANSI_1361, "\x88\x61", L"\uAC00"},
  {CP_ANSI_950, "\xA4\x40\xA4\x51", L"\u4E00\u5341"},
  {CP_BIG5, "\xA4\x40", L"\u4E00"},
};

INSTANTIATE_TEST_SUITE_P(Pages, OdCharMapperDecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) {
                           // gtest wants unique names of letters, digits and underscores; the
                           // index keeps them unique if a page gets a second case.
                           return "CodePage" + std::to_string(int(info.param.cp)) + "_" + std::to_string(info.index);
                         });

// Every code of these pages stands for its own character.
TEST_F(OdCharMapperTest, SingleBytePagesRoundTripEveryDefinedCode)
{
  for (OdCodePageId cp : {CP_ANSI_1252, CP_ANSI_1251, CP_8859_1, CP_8859_7, CP_DOS437, CP_DOS850, CP_DOS866, CP_MACINTOSH}) {
    int defined = 0;
    for (int b = 0x80; b <= 0xFF; ++b) {
      const char byte[] = {char(b), 0};
      const OdString text = OdCharMapper::toUnicode(cp, byte);
      ASSERT_EQ(text.getLength(), 1);
      // An undefined code still gives one character, the replacement character, and has nothing to
      // encode back to.
      if (text[0] == 0xFFFD)
        continue;
      ++defined;
      // With false, a character the page lacks would come back as "?" and not as an escape; either
      // would differ from the byte.
      EXPECT_EQ(OdCharMapper::fromUnicode(cp, text, false), std::string(byte)) << "page " << cp << " code " << b;
    }
    // Guards against a page whose codes were all skipped, for which the loop would have checked
    // nothing.
    EXPECT_GT(defined, 100) << "page " << cp;
  }
}

TEST_F(OdCharMapperTest, DoubleBytePagesRoundTripEveryDefinedCode)
{
  // "defined" is the exact number of byte pairs that decode to one character. "unique" tells
  // whether each of those characters has a single code; where it is false, several codes share a
  // character.
  struct Page { OdCodePageId cp; int defined; bool unique; };
  for (const Page& page : {Page{CP_ANSI_936, 21791, true}, Page{CP_ANSI_949, 17048, true},
                           Page{CP_JOHAB, 17046, true}, Page{CP_ANSI_932, 7724, false}, Page{CP_ANSI_950, 13503, false}}) {
    int defined = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0; trail <= 0xFF; ++trail) {
        const char bytes[] = {char(lead), char(trail)};
        // The length is passed because the array has no terminator and the trail byte may itself
        // be zero.
        const OdString text = OdCharMapper::toUnicode(page.cp, bytes, 2);
        // A pair counts only if both bytes together give one character. On CP_ANSI_932, B1 41
        // gives two, a single-byte character and "A", and is left out.
        if (text.getLength() != 1 || text[0] == 0xFFFD)
          continue;
        ++defined;
        const std::string back = OdCharMapper::fromUnicode(page.cp, text, false);
        // Where codes share a character, encoding can return only one of them, so the bytes may
        // differ from those decoded; they must still decode to the same character.
        if (page.unique)
          ASSERT_EQ(back, std::string(bytes, 2)) << "page " << page.cp << " code " << lead << "/" << trail;
        else
          ASSERT_EQ(OdCharMapper::toUnicode(page.cp, back.data(), int(back.size())), text) << "page " << page.cp << " code " << lead << "/" << trail;
      }
    }
    EXPECT_EQ(defined, page.defined) << "page " << page.cp;
  }
}

TEST_F(OdCharMapperTest, UndefinedCodesDecodeAsReplacementCharacters)
{
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, "a\x81z"), OdString(L"a\uFFFDz"));
  EXPECT_EQ(OdCharMapper::toUnicode(CP_8859_3, "\xA5"), OdString(L"\uFFFD"));
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_932, "\x80\xA0"), OdString(L"\uFFFD\uFFFD"));
  // A lead byte without its pair: an ASCII trail byte stays itself, another
  // goes with the lead byte, and a lead byte at the end stands alone.
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_932, "\x85@x"), OdString(L"\uFFFD@x"));
  // A2 E8 is no pair here and E8 is not ASCII, so both bytes become a single replacement
  // character, and "x" is read normally.
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_949, "\xA2\xE8x"), OdString(L"\uFFFDx"));
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_936, "a\xC4"), OdString(L"a\uFFFD"));
  // With a length of 2 the last byte is not looked at; otherwise it would add a replacement
  // character as a lone lead byte.
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_936, "\xC4\xE3\xC4", 2), OdString(L"\u4F60"));
  // A given length overrides the terminator, so the zero byte is decoded like any other.
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, "a\0b", 3), OdString(std::wstring(L"a\0b", 3)));
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, nullptr), OdString());
}

TEST_F(OdCharMapperTest, MissingCharactersAreEscapedOrReplaced)
{
  EXPECT_EQ(OdCharMapper::fromUnicode(CP_ANSI_1252, L"x\u4E00y"), std::string("x\\U+4E00y"));
  EXPECT_EQ(OdCharMapper::fromUnicode(CP_ANSI_1252, L"x\u4E00y", false), std::string("x?y"));
  EXPECT_EQ(OdCharMapper::fromUnicode(CP_ANSI_1251, L"\u00E9\u0410"), std::string("\\U+00E9\xC0"));
  // An escape has room for four hex digits, so the character is written as its two UTF-16 halves:
  // 0x1F600 - 0x10000 = 0xF600, whose upper ten bits 0x3D give D83D and lower ten bits 0x200 give
  // DE00.
  EXPECT_EQ(OdCharMapper::fromUnicode(CP_ANSI_936, L"\U0001F600"), std::string("\\U+D83D\\U+DE00"));
  // Without escapes it counts as one character and gives one "?", not one for each half.
  EXPECT_EQ(OdCharMapper::fromUnicode(CP_ANSI_1252, L"\U0001F600", false), std::string("?"));
  // ASCII the page writes elsewhere (or not at all) keeps its own byte.
  EXPECT_EQ(OdCharMapper::fromUnicode(CP_JOHAB, L"C:\\"), std::string("C:\\"));
  EXPECT_EQ(OdCharMapper::fromUnicode(CP_DOS864, L"50%"), std::string("50%"));
  EXPECT_EQ(OdCharMapper::fromUnicode(CP_ANSI_1252, OdString()), std::string());
}

TEST_F(OdCharMapperTest, PagesWithoutTablesRefuseNonAscii)
{
  // ASCII needs no table, so a page without one still converts it; only the characters beyond it
  // are refused.
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1258, "abc"), OdString(L"abc"));
  EXPECT_EQ(errorOf([] { OdCharMapper::toUnicode(CP_ANSI_1258, "\xE9"); }), eCodepageNotFound);
  EXPECT_EQ(errorOf([] { OdCharMapper::fromUnicode(CP_ANSI_1200, L"\u00E9"); }), eCodepageNotFound);
  EXPECT_EQ(errorOf([] { OdCharMapper::toUnicode(OdCodePageId(99), "\xE9"); }), eCodepageNotFound);
}

TEST_F(OdCharMapperTest, FindsTheBlockBehindAFalseMarker)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray block = blockBytes();
  ASSERT_EQ(block.size(), 334777);
  // A stray marker, then one with a plausible first offset but a table cut
  // short, then the real block.
  QByteArray file("\x7F" "ELF junk CHARMAP_BEGIN and more junk ");
  // 13 bytes of marker, 152 of offsets (38 tables of 4 bytes each) and 600 of the first table,
  // which is 770 bytes long. The offsets are the real ones, so this start can be rejected only by
  // looking further than the first of them.
  file += block.left(13 + 152 + 600);
  file += QByteArray(64, '\0');
  file += block;
  const OdString path = writeFile(dir, "JxCharMap.tx", file);
  ASSERT_EQ(OdCharMapper::initialize(path), eOk);
  EXPECT_EQ(OdCharMapper::initializedPath(), path);
  // Decoding a character proves that the tables come from the complete block; the path alone would
  // not show which marker was used.
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_950, "\xF9\xFE"), OdString(L"\u2593"));
}

TEST_F(OdCharMapperTest, DamagedBlockKeepsTheTablesInUse)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray block = blockBytes();
  ASSERT_EQ(block.size(), 334777);
  // The last table loses its final two bytes while the offsets still describe the full length.
  QByteArray shortLast = block.left(block.size() - 2);
  QByteArray unsorted = block;
  // The first two codes of table 2 swapped.
  const int codes = 13 + 152 + 770 * 2 + 258;
  const char first = unsorted[codes];
  // Codes take two bytes, so the neighbour is at +2. Swapping one byte of each is enough to put
  // them out of order.
  unsorted[codes] = unsorted[codes + 2];
  unsorted[codes + 2] = first;
  QByteArray offsetGap = block;
  // The second table's offset moves up by 2 and no longer meets the end of the first table.
  offsetGap[13 + 4] = char(offsetGap[13 + 4] + 2);
  QByteArray offsetPastEnd = block;
  // The highest byte of the last of the 38 offsets, at 13 + 148 + 3 = 164; with 0x7F there the
  // offset points far past the end of the file.
  offsetPastEnd[13 + 4 * 37 + 3] = '\x7F';
  for (const QByteArray& damaged : {shortLast, unsorted, offsetGap, offsetPastEnd})
    EXPECT_EQ(OdCharMapper::initialize(writeFile(dir, "bad.tx", damaged)), eInvalidInput);
  // A failed load must change neither the path nor the tables, so the module's data still answers.
  EXPECT_EQ(OdCharMapper::initializedPath(), kModuleFile);
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, "\x80"), OdString(L"\u20AC"));
}

// A page's table is made on its first use: threads that all use the pages
// of a freshly loaded data set for the first time at once decode alike, as
// the data set already in use does.
TEST_F(OdCharMapperTest, PagesFirstUsedByManyThreadsAtOnceDecodeAlike)
{
  const OdCodePageId pages[] = {CP_ANSI_1251, CP_DOS866, CP_ANSI_936, CP_ANSI_950, CP_8859_7, CP_MACINTOSH};
  const char bytes[] = "\xB1\xC0\xE1\xA4\x40\xD6\xD0\x80";
  // Worked out before the new file is loaded, on the data set already in use. Some bytes may be
  // undefined on a page; only equal results matter.
  std::vector<OdString> expected;
  for (OdCodePageId cp : pages)
    expected.push_back(OdCharMapper::toUnicode(cp, bytes));
  QTemporaryDir dir;
  // A copy of the same block gives equal content but a new data set, so the threads meet pages
  // whose tables are not made yet.
  ASSERT_EQ(OdCharMapper::initialize(writeFile(dir, "again.tx", blockBytes())), eOk);
  // Sized before the threads start and not changed after, so the reference each thread holds to
  // its own element stays valid, and no two threads write to the same vector.
  std::vector<std::vector<OdString>> seen(8);
  std::vector<std::thread> threads;
  for (auto& mine : seen)
    threads.emplace_back([&pages, &bytes, &mine] {
      for (OdCodePageId cp : pages)
        mine.push_back(OdCharMapper::toUnicode(cp, bytes));
    });
  // All threads are joined before their results are read.
  for (std::thread& t : threads)
    t.join();
  for (const auto& mine : seen)
    EXPECT_EQ(mine, expected);
  ASSERT_EQ(OdCharMapper::initialize(kModuleFile), eOk);
}

// One row ties an id to its name, its Windows number and its table. Ids may share the last two:
// CP_BIG5 and CP_ANSI_950 both have 950 and table 37.
struct NameCase {
  OdCodePageId id;
  const wchar_t* name;
  int ansi;
  int table;  // -1: no table
};

const NameCase kNameCases[] = {
  {CP_UNDEFINED, L"UNDEFINED", 0, 0}, {CP_ASCII, L"ASCII", 20127, 1},
  {CP_8859_1, L"ISO8859-1", 28591, 2}, {CP_8859_2, L"ISO8859-2", 28592, 3},
  {CP_8859_3, L"ISO8859-3", 28593, 4}, {CP_8859_4, L"ISO8859-4", 28594, 5},
  {CP_8859_5, L"ISO8859-5", 28595, 6}, {CP_8859_6, L"ISO8859-6", 28596, 7},
  {CP_8859_7, L"ISO8859-7", 28597, 8}, {CP_8859_8, L"ISO8859-8", 28598, 9},
  {CP_8859_9, L"ISO8859-9", 28599, 10}, {CP_DOS437, L"DOS437", 437, 11},
  {CP_DOS850, L"DOS850", 850, 12}, {CP_DOS852, L"DOS852", 852, 13},
  {CP_DOS855, L"DOS855", 855, 14}, {CP_DOS857, L"DOS857", 857, 15},
  {CP_DOS860, L"DOS860", 860, 16}, {CP_DOS861, L"DOS861", 861, 17},
  {CP_DOS863, L"DOS863", 863, 18}, {CP_DOS864, L"DOS864", 864, 19},
  {CP_DOS865, L"DOS865", 865, 20}, {CP_DOS869, L"DOS869", 869, 21},
  {CP_DOS932, L"DOS932", 932, 34}, {CP_MACINTOSH, L"MACINTOSH", 10000, 22},
  {CP_BIG5, L"BIG5", 950, 37}, {CP_KSC5601, L"KSC5601", 949, 36},
  {CP_JOHAB, L"JOHAB", 1361, 23}, {CP_DOS866, L"DOS866", 866, 24},
  {CP_ANSI_1250, L"ANSI_1250", 1250, 25}, {CP_ANSI_1251, L"ANSI_1251", 1251, 26},
  {CP_ANSI_1252, L"ANSI_1252", 1252, 27}, {CP_GB2312, L"GB2312", 936, 35},
  {CP_ANSI_1253, L"ANSI_1253", 1253, 28}, {CP_ANSI_1254, L"ANSI_1254", 1254, 29},
  {CP_ANSI_1255, L"ANSI_1255", 1255, 30}, {CP_ANSI_1256, L"ANSI_1256", 1256, 31},
  {CP_ANSI_1257, L"ANSI_1257", 1257, 32}, {CP_ANSI_874, L"ANSI_874", 874, 33},
  {CP_ANSI_932, L"ANSI_932", 932, 34}, {CP_ANSI_936, L"ANSI_936", 936, 35},
  {CP_ANSI_949, L"ANSI_949", 949, 36}, {CP_ANSI_950, L"ANSI_950", 950, 37},
  {CP_ANSI_1361, L"ANSI_1361", 1361, 23}, {CP_ANSI_1200, L"ANSI_1200", 1200, -1},
  {CP_ANSI_1258, L"ANSI_1258", 1258, -1},
};

TEST(OdCharMapperNames, EveryCodePageHasItsNameNumberAndTable)
{
  // An id added to the enumeration stops the build here until the table has as many rows as there
  // are code pages.
  static_assert(sizeof(kNameCases) / sizeof(kNameCases[0]) == CP_CNT, "every code page");
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(int(c.id));
    EXPECT_EQ(OdCharMapper::codepageIdToName(c.id), OdString(c.name));
    EXPECT_EQ(OdCharMapper::nameToCodepageId(c.name), c.id);
    // Names are found regardless of case.
    EXPECT_EQ(OdCharMapper::nameToCodepageId(OdString(c.name).makeLower()), c.id);
    EXPECT_EQ(OdCharMapper::acadCpToAnsiCp(c.id), c.ansi);
    // -2 is neither a table nor the -1 of the rows without one, so a call that succeeds without
    // writing the number is noticed.
    int table = -2;
    EXPECT_EQ(OdCharMapper::codepageIdToCodepage(c.id, table), c.table < 0 ? eCodepageNotFound : eOk);
    if (c.table >= 0) {
      EXPECT_EQ(table, c.table);
    }
  }
}

TEST(OdCharMapperNames, WindowsNumbersMapBackToTheWindowsPages)
{
  // Not simply the reverse of the table above: 932, 936, 949, 950 and 1361 each belong to two ids,
  // and the ANSI one is returned. 10029 leads to CP_MACINTOSH too, although that id gives 10000,
  // and unknown or negative numbers give CP_UNDEFINED.
  const struct { int ansi; OdCodePageId id; } cases[] = {
    {0, CP_UNDEFINED}, {1252, CP_ANSI_1252}, {437, CP_DOS437}, {28591, CP_8859_1},
    {20127, CP_ASCII}, {932, CP_ANSI_932}, {936, CP_ANSI_936}, {949, CP_ANSI_949},
    {950, CP_ANSI_950}, {1361, CP_ANSI_1361}, {10000, CP_MACINTOSH}, {10029, CP_MACINTOSH},
    {1258, CP_ANSI_1258}, {65001, CP_UNDEFINED}, {-1, CP_UNDEFINED},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OdCharMapper::ansiCpToAcadCp(c.ansi), c.id) << c.ansi;
}

TEST(OdCharMapperNames, UnknownNamesAndIds)
{
  EXPECT_EQ(OdCharMapper::nameToCodepageId(L"mac-roman"), CP_MACINTOSH);
  EXPECT_EQ(OdCharMapper::nameToCodepageId(L"ANSI_9999"), CP_UNDEFINED);
  EXPECT_EQ(OdCharMapper::nameToCodepageId(OdString()), CP_UNDEFINED);
  EXPECT_TRUE(OdCharMapper::codepageIdToName(CP_CNT).isEmpty());
  EXPECT_EQ(OdCharMapper::acadCpToAnsiCp(OdCodePageId(-3)), 0);
  // An arbitrary value that must survive, because a failed lookup leaves the caller's variable as
  // it was.
  int table = 7;
  EXPECT_EQ(OdCharMapper::codepageIdToCodepage(CP_CNT, table), eCodepageNotFound);
  EXPECT_EQ(table, 7);
}

} // namespace
