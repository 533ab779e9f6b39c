// The character-map data block as it lies in the module's file: read here
// with a reader of its own, independent of the kit's character mapper.
#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Reads the raw module file once, decodes its character-map block into 38 tables, and checks them
// against expected numbers. The block is a 13-byte marker, 38 little-endian dword offsets, then
// the tables; offsets count from byte 13, just after the marker. The constructor of CharMapBlock
// does the decoding, and block() hands the tests one shared, constant result. The fixture's SetUp
// stops a test before it indexes tables that were not filled. Single tests pin special pages,
// while the parameterised test walks every table against a row of kTableCases.
constexpr size_t kBlockSize = 334777;
constexpr int kTables = 38;

// One decoded table: 128 words for the codes 0 to 127, a count word n, n codes, then n values.
// With n = 128 that makes 2 * (129 + 2 * 128) = 770 bytes.
struct Table {
  size_t offset = 0;  // from the start of the offset table
  size_t bytes = 0;
  std::vector<uint16_t> low;
  // Parallel to values: entry k of one belongs to entry k of the other.
  std::vector<uint16_t> codes;
  std::vector<uint16_t> values;
};

class CharMapBlock {
public:
  CharMapBlock()
  {
    QFile f(QStringLiteral(TS_BIN_DIR "/JxCharMap.tx"));
    // An early return here or at the missing marker leaves tables empty, which is what found()
    // detects.
    if (!f.open(QIODevice::ReadOnly))
      return;
    const QByteArray file = f.readAll();
    const int at = file.indexOf("CHARMAP_BEGIN");
    if (at < 0)
      return;
    markerCount = file.count("CHARMAP_BEGIN");
    data.assign(reinterpret_cast<const uint8_t*>(file.constData()) + at,
                reinterpret_cast<const uint8_t*>(file.constData()) + file.size());
    // All offsets are read before any table, since a table's size comes from the offset after it.
    // The last one sits at 13 + 4 * 37 = 161, so the first table can start at 165, which is 13 +
    // 152.
    for (int i = 0; i < kTables; ++i)
      offsets.push_back(dword(13 + 4 * size_t(i)));
    for (int i = 0; i < kTables; ++i) {
      Table t;
      t.offset = offsets[size_t(i)];
      const size_t start = 13 + t.offset;
      for (size_t w = 0; w < 128; ++w)
        t.low.push_back(word(start + 2 * w));
      const size_t n = word(start + 256);
      for (size_t k = 0; k < n; ++k) {
        t.codes.push_back(word(start + 258 + 2 * k));
        // The values start after all n codes, not beside them, hence the n + k.
        t.values.push_back(word(start + 258 + 2 * (n + k)));
      }
      // The size is the distance to the next offset, which lets a later test compare it with the
      // size the count implies. The last table has no successor, so its size comes from the count
      // itself.
      t.bytes = i + 1 < kTables ? offsets[size_t(i) + 1] - t.offset : 2 * (129 + 2 * n);
      tables.push_back(std::move(t));
    }
    end = 13 + offsets.back() + tables.back().bytes;
  }

  // Low byte first. A read past the end gives 0xFFFF instead of touching memory outside data.
  uint16_t word(size_t at) const { return at + 1 < data.size() ? uint16_t(data[at] | (data[at + 1] << 8)) : 0xFFFF; }
  uint32_t dword(size_t at) const { return uint32_t(word(at)) | (uint32_t(word(at + 2)) << 16); }
  bool found() const { return tables.size() == kTables; }
  // Searches the pairs only, so codes below 0x80 must be looked up in low. The first match wins,
  // and 0xFFFF means the code has no pair. The table index is not checked.
  uint16_t valueOf(int table, uint16_t code) const
  {
    const Table& t = tables[size_t(table)];
    for (size_t k = 0; k < t.codes.size(); ++k)
      if (t.codes[k] == code)
        return t.values[k];
    return 0xFFFF;
  }

  std::vector<uint8_t> data;  // from the marker to the end of the file
  std::vector<uint32_t> offsets;
  std::vector<Table> tables;
  size_t end = 0;
  int markerCount = 0;
};

const CharMapBlock& block()
{
  // Built on first use and kept, so the module file is read once per process.
  static const CharMapBlock b;
  return b;
}

class CharMapBlockTest : public ::testing::Test {
protected:
  // A fatal failure in SetUp makes googletest skip the test body, so the bodies may index tables
  // and offsets without checking.
  void SetUp() override { ASSERT_TRUE(block().found()) << "no data block in the module file"; }
};

TEST_F(CharMapBlockTest, OffsetTableFollowsTheMarkerAndRises)
{
  EXPECT_EQ(block().markerCount, 1);
  // 38 offsets of 4 bytes take 152 bytes, so the first table follows the offset table directly.
  EXPECT_EQ(block().offsets.front(), 152u);
  for (int i = 1; i < kTables; ++i)
    EXPECT_GT(block().offsets[size_t(i)], block().offsets[size_t(i) - 1]) << "offset " << i;
}

TEST_F(CharMapBlockTest, FirstTableBeginsWithTheCodes0To127)
{
  const Table& t = block().tables[0];
  for (uint16_t w = 0; w < 128; ++w)
    ASSERT_EQ(t.low[w], w);
  EXPECT_EQ(block().word(13 + 152 + 256), 128);
}

TEST_F(CharMapBlockTest, LastTableEndsTheBlock)
{
  EXPECT_EQ(block().end, kBlockSize);
  // Every table is exactly its words long, so the offsets leave no gaps.
  for (int i = 0; i < kTables; ++i) {
    const Table& t = block().tables[size_t(i)];
    EXPECT_EQ(t.bytes, 2 * (129 + 2 * t.codes.size())) << "table " << i;
  }
}

TEST_F(CharMapBlockTest, Iso8859_9RepeatsItsLastPairTwice)
{
  const Table& t = block().tables[10];
  ASSERT_EQ(t.codes.size(), 130u);
  // Entries 127, 128 and 129 are the pair for 0xFF and its two extra copies: 128 codes from 0x80
  // to 0xFF plus 2 gives 130.
  for (size_t k = 127; k < 130; ++k) {
    EXPECT_EQ(t.codes[k], 0xFF);
    EXPECT_EQ(t.values[k], 0xFF);
  }
  EXPECT_EQ(t.codes[126], 0xFE);
}

TEST_F(CharMapBlockTest, UndefinedAndAsciiPagesAreLatin1)
{
  const std::vector<uint8_t>& d = block().data;
  const auto tableBytes = [&](int i) {
    const Table& t = block().tables[size_t(i)];
    return std::vector<uint8_t>(d.begin() + long(13 + t.offset), d.begin() + long(13 + t.offset + t.bytes));
  };
  // Comparing raw bytes covers the low words, the count, the codes and the values at once.
  EXPECT_EQ(tableBytes(0), tableBytes(2));
  EXPECT_EQ(tableBytes(1), tableBytes(2));
  for (uint16_t c = 0x80; c <= 0xFF; ++c)
    EXPECT_EQ(block().valueOf(2, c), c);
}

TEST_F(CharMapBlockTest, SpecialCodesOfTheirPages)
{
  EXPECT_EQ(block().tables[19].low[0x25], 0x066A);
  EXPECT_EQ(block().tables[23].low[0x5C], 0x20A9);
  EXPECT_EQ(block().valueOf(8, 0xA4), 0x20AC);
  EXPECT_EQ(block().valueOf(8, 0xA5), 0x20AF);
  EXPECT_EQ(block().valueOf(8, 0xAA), 0x037A);
  EXPECT_EQ(block().valueOf(9, 0xFD), 0x200E);
  EXPECT_EQ(block().valueOf(9, 0xFE), 0x200F);
  EXPECT_EQ(block().tables[35].codes[0], 0x80);
  EXPECT_EQ(block().tables[35].values[0], 0x20AC);
  EXPECT_EQ(block().tables[35].codes[1], 0x8140);
  const Table& sjis = block().tables[34];
  // Single-byte codes 0xA1 to 0xDF map to 0xFF61 to 0xFF9F. They come before the two-byte codes
  // because the order is numeric.
  for (uint16_t k = 0; k < 63; ++k) {
    ASSERT_EQ(sjis.codes[k], 0xA1 + k);
    ASSERT_EQ(sjis.values[k], 0xFF61 + k);
  }
  EXPECT_EQ(sjis.codes[63], 0x8140);
  EXPECT_EQ(block().valueOf(27, 0x80), 0x20AC);
  // 0xFFFF here is the lookup's answer for a code without a pair.
  EXPECT_EQ(block().valueOf(27, 0x81), 0xFFFF);
}

struct TableCase {
  int index;
  size_t n;
  size_t bytes;
  uint16_t firstCode;
  uint16_t lastCode;
  size_t repeats;  // extra copies of the last pair
};

// googletest finds this by argument lookup and prints the table number in place of the parameter's
// raw bytes.
void PrintTo(const TableCase& c, std::ostream* os) { *os << "table " << c.index; }

class CharMapTableTest : public CharMapBlockTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(CharMapTableTest, HasItsPairsInOrder)
{
  const TableCase& c = GetParam();
  const Table& t = block().tables[size_t(c.index)];
  EXPECT_EQ(t.codes.size(), c.n);
  EXPECT_EQ(t.bytes, c.bytes);
  ASSERT_FALSE(t.codes.empty());
  EXPECT_EQ(t.codes.front(), c.firstCode);
  EXPECT_EQ(t.codes.back(), c.lastCode);
  for (size_t k = 1; k < t.codes.size(); ++k)
    ASSERT_LE(t.codes[k - 1], t.codes[k]) << "pair " << k;
  // Equal codes only at the end, as copies of the last pair.
  size_t copies = 0;
  // Starting at size() - 1 relies on the check above that codes is not empty. For table 10, k =
  // 129 and 128 each count a copy, and k = 127 stops because codes[126] is 0xFE, giving 2.
  for (size_t k = t.codes.size() - 1; k > 0 && t.codes[k - 1] == t.codes.back(); --k) {
    EXPECT_EQ(t.values[k - 1], t.values.back());
    ++copies;
  }
  EXPECT_EQ(copies, c.repeats);
  // Leaving out the copies makes the order strict: with 130 codes and 2 copies, the last
  // comparison is codes[126] with codes[127].
  for (size_t k = 1; k + copies < t.codes.size(); ++k)
    ASSERT_LT(t.codes[k - 1], t.codes[k]) << "pair " << k;
  // The ASCII half is the identity except for the two pages that say otherwise.
  for (uint16_t w = 0; w < 128; ++w) {
    if ((c.index == 19 && w == 0x25) || (c.index == 23 && w == 0x5C))
      continue;
    ASSERT_EQ(t.low[w], w) << "code " << w;
  }
}

// The bytes column must agree with n as 2 * (129 + 2 * n): for table 23, 2 * (129 + 34092) =
// 68442. Here n includes the repeated pairs.
const TableCase kTableCases[] = {
  {0, 128, 770, 0x80, 0xFF, 0},     {1, 128, 770, 0x80, 0xFF, 0},
  {2, 128, 770, 0x80, 0xFF, 0},     {3, 128, 770, 0x80, 0xFF, 0},
  {4, 121, 742, 0x80, 0xFF, 0},     {5, 128, 770, 0x80, 0xFF, 0},
  {6, 128, 770, 0x80, 0xFF, 0},     {7, 83, 590, 0x80, 0xF2, 0},
  {8, 125, 758, 0x80, 0xFE, 0},     {9, 93, 630, 0x80, 0xFE, 1},
  {10, 130, 778, 0x80, 0xFF, 2},    {11, 128, 770, 0x80, 0xFF, 0},
  {12, 128, 770, 0x80, 0xFF, 0},    {13, 128, 770, 0x80, 0xFF, 0},
  {14, 129, 774, 0x80, 0xFF, 1},    {15, 126, 762, 0x80, 0xFF, 1},
  {16, 129, 774, 0x80, 0xFF, 1},    {17, 129, 774, 0x80, 0xFF, 1},
  {18, 129, 774, 0x80, 0xFF, 1},    {19, 122, 746, 0x80, 0xFE, 0},
  {20, 129, 774, 0x80, 0xFF, 1},    {21, 120, 738, 0x86, 0xFF, 1},
  {22, 129, 774, 0x80, 0xFF, 1},    {23, 17046, 68442, 0x8444, 0xF9FE, 0},
  {24, 129, 774, 0x80, 0xFF, 1},    {25, 123, 750, 0x80, 0xFF, 0},
  {26, 127, 766, 0x80, 0xFF, 0},    {27, 123, 750, 0x80, 0xFF, 0},
  {28, 111, 702, 0x80, 0xFE, 0},    {29, 121, 742, 0x80, 0xFF, 0},
  {30, 105, 678, 0x80, 0xFE, 0},    {31, 128, 770, 0x80, 0xFF, 0},
  {32, 116, 722, 0x80, 0xFF, 0},    {33, 97, 646, 0x80, 0xFB, 0},
  {34, 7787, 31406, 0xA1, 0xFC4B, 0}, {35, 21792, 87426, 0x80, 0xFE4F, 0},
  {36, 17048, 68450, 0x8141, 0xFDFE, 0}, {37, 13503, 54270, 0xA140, 0xF9FE, 0},
};

INSTANTIATE_TEST_SUITE_P(EveryTable, CharMapTableTest, ::testing::ValuesIn(kTableCases),
                         [](const ::testing::TestParamInfo<TableCase>& info) {
                           return "Table" + std::to_string(info.param.index);
                         });

} // namespace
