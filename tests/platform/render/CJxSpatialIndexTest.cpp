// The spatial index answers exactly the items whose boxes meet a
// rectangle, touching included, after inserts, moves and removals.
#include <CJxSpatialIndex.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <random>

namespace {

using Box = CJxSpatialIndex::Box;

// The corners are stored as given, lower ones first, with no sorting. Equal corners make a box
// without area, which the tests use as a point.
Box box(double x0, double y0, double x1, double y1)
{
  Box b;
  b.minX = x0;
  b.minY = y0;
  b.maxX = x1;
  b.maxY = y1;
  return b;
}

// Sorting makes the answer comparable with the ascending key lists whatever order the index
// reports its keys in.
std::vector<std::uint32_t> query(const CJxSpatialIndex& index, const Box& b)
{
  std::vector<std::uint32_t> keys;
  index.Query(b, keys);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// 1 a unit square, 2 beside it, 3 above it, 4 a point, 5 around all, 6 a
// square touching 1 and 2 at their corners.
void fill(CJxSpatialIndex& index, bool oneByOne)
{
  const std::vector<std::pair<Box, std::uint32_t>> items = {
      {box(0, 0, 1, 1), 1}, {box(2, 0, 3, 1), 2}, {box(0, 2, 1, 3), 3},
      {box(5, 5, 5, 5), 4}, {box(-1, -1, 10, 10), 5}, {box(1, 1, 2, 2), 6}};
  // Build takes pairs of box and key, Insert takes the key first. Both paths must leave the same
  // six items behind.
  if (oneByOne) {
    for (const auto& item : items)
      index.Insert(item.second, item.first);
  } else {
    index.Build(items);
  }
}

struct QueryCase {
  const char* name;
  Box rect;
  std::vector<std::uint32_t> keys;
};

class SpatialIndexQuery : public ::testing::TestWithParam<QueryCase> {};

// Each case runs against a bulk-built index and one filled by single inserts, and the message
// tells which of them failed.
TEST_P(SpatialIndexQuery, AnswersTheBoxesThatMeetTheRectangle)
{
  for (bool oneByOne : {false, true}) {
    CJxSpatialIndex index;
    fill(index, oneByOne);
    EXPECT_EQ(query(index, GetParam().rect), GetParam().keys) << (oneByOne ? "inserted" : "built");
  }
}

// TouchingTwoEdges shares x 1 with item 1 and x 2 with item 2, but ends at y 0.5, below item 6,
// which starts at y 1.
INSTANTIATE_TEST_SUITE_P(Cases, SpatialIndexQuery, ::testing::Values(
  QueryCase{"Inside", box(0.2, 0.2, 0.8, 0.8), {1, 5}},
  QueryCase{"TouchingTwoEdges", box(1, 0, 2, 0.5), {1, 2, 5}},
  QueryCase{"ACornerPoint", box(1, 1, 1, 1), {1, 5, 6}},
  QueryCase{"OnThePoint", box(4, 4, 5, 5), {4, 5}},
  QueryCase{"JustMissingThePoint", box(4, 4, 4.999, 5), {5}},
  QueryCase{"Outside", box(11, 11, 12, 12), {}},
  QueryCase{"AroundEverything", box(-5, -5, 20, 20), {1, 2, 3, 4, 5, 6}},
  QueryCase{"Overlapping", box(0.5, 0.5, 2.5, 2.5), {1, 2, 3, 5, 6}},
  QueryCase{"AStrip", box(-3, 2.5, 30, 2.6), {3, 5}}),
  [](const ::testing::TestParamInfo<QueryCase>& i) { return std::string(i.param.name); });

TEST(SpatialIndex, MovedAndRemovedItemsAreFoundWhereTheyAreNow)
{
  CJxSpatialIndex index;
  fill(index, false);
  // Item 5 surrounds the others, so it has to go before the old place of item 1 can answer
  // nothing. The second call finds no such key.
  EXPECT_TRUE(index.Remove(5));
  EXPECT_FALSE(index.Remove(5));
  // Inserting a key already held moves it instead of adding a second entry, so the size stays at
  // 5.
  index.Insert(1, box(20, 20, 21, 21));
  EXPECT_EQ(query(index, box(0.2, 0.2, 0.8, 0.8)), std::vector<std::uint32_t>{});
  EXPECT_EQ(query(index, box(19, 19, 20, 20)), std::vector<std::uint32_t>{1});
  EXPECT_EQ(index.Size(), 5u);
  // A default box takes the key out: the size falls from 5 to 4.
  index.Insert(2, Box());
  EXPECT_EQ(index.Size(), 4u);
  // The bounds must follow the changes: 0 comes from item 3, 21 from the moved item 1. A leftover
  // item 5 would give -1.
  const Box b = index.Bounds();
  EXPECT_EQ(b.minX, 0);
  EXPECT_EQ(b.maxX, 21);
  index.Clear();
  EXPECT_EQ(index.Size(), 0u);
  EXPECT_FALSE(index.Bounds().IsValid());
}

// Against looking at every box: random boxes and rectangles, with moves.
TEST(SpatialIndex, AgreesWithAFullSearch)
{
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(0, 1000), size(0, 40);
  std::vector<Box> boxes(3000);
  CJxSpatialIndex index;
  std::vector<std::pair<Box, std::uint32_t>> items;
  // The key is the index into boxes, so the plain scan below yields ascending keys, just as the
  // sorted query does.
  for (std::uint32_t i = 0; i < boxes.size(); ++i) {
    const double x = at(random), y = at(random);
    boxes[i] = box(x, y, x + size(random), y + size(random));
    items.emplace_back(boxes[i], i);
  }
  index.Build(items);
  for (int round = 0; round < 200; ++round) {
    // Odd rounds move one item in both the array and the index, so that the two stay in step.
    if (round % 2) {
      const std::uint32_t moved = std::uint32_t(random() % boxes.size());
      const double x = at(random), y = at(random);
      boxes[moved] = box(x, y, x + size(random), y + size(random));
      index.Insert(moved, boxes[moved]);
    }
    const double x = at(random), y = at(random);
    const Box rect = box(x, y, x + size(random) * 5, y + size(random) * 5);
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].Meets(rect))
        expected.push_back(i);
    ASSERT_EQ(query(index, rect), expected) << "round " << round;
  }
}

} // namespace
