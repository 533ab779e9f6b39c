// The sketch manager's rules as tables: the block name of an external
// reference's file, and the face records of poly-face mesh faces (the
// checks of the entries and the records of faces of every size).
#include <vqSketchManager_o.h>
#include <gtest/gtest.h>
#include <array>
#include <vector>

namespace {

TEST(SketchTables, BlockNamesOfFiles)
{
  const std::pair<const char*, const char*> cases[] = {
    {"/x/y/Plan.rev.DWG", "Plan.rev"}, {"/x/y/photo.rev.png", "photo"}, {"/x/y/notes", "notes"},
    {"/x/y/a.b.dxf", "a.b"},           {"Bolt.Dxf", "Bolt"},             {"/x/y/.dxf", ""},
    {"/x/y/dwg", "dwg"},               {"/x.d/y.e/plain", "plain"},
  };
  for (auto const& c : cases)
    EXPECT_EQ(vqSketchManager_o::getBlockName(QString::fromLatin1(c.first)).toStdString(), c.second) << c.first;
}

using Records = std::vector<std::array<short, 4>>;

struct FaceCase {
  long vertices;
  QList<long> counts, entries;
  bool ok;
  Records records;
};

TEST(SketchTables, PolyFaceRecordsOfFaces)
{
  const FaceCase cases[] = {
    {4, {4}, {1, 2, 3, 4}, true, {{{1, 2, 3, 4}}}},
    {4, {3}, {1, 2, 3}, true, {{{1, 2, 3, 0}}}},
    {5, {5}, {1, 2, 3, 4, 5}, true, {{{1, 2, 3, -4}}, {{4, 5, -1, 0}}}},
    {6, {6}, {1, 2, 3, 4, 5, 6}, true, {{{1, 2, 3, -4}}, {{4, 5, 6, -1}}}},
    // Larger faces: a fan from the first vertex, every edge of the face
    // visible once, the diagonals hidden, no vertex beyond the count.
    {7, {7}, {1, 2, 3, 4, 5, 6, 7}, true, {{{1, 2, 3, -4}}, {{4, 5, -6, -1}}, {{6, 7, -1, 0}}}},
    {8, {8}, {1, 2, 3, 4, 5, 6, 7, 8}, true, {{{1, 2, 3, -4}}, {{4, 5, -6, -1}}, {{6, 7, 8, -1}}}},
    // The caller's hidden edges stay hidden.
    {4, {4}, {1, -2, 3, 4}, true, {{{1, -2, 3, 4}}}},
    {4, {3, 3}, {1, 2, 3, 1, 3, 4}, true, {{{1, 2, 3, 0}}, {{1, 3, 4, 0}}}},
    {4, {1}, {2}, true, {{{2, 0, 0, 0}}}},
    // Refused: an entry past the vertices, a zero entry, counts that do not
    // add up, an empty face, a vertex count out of the 16-bit range.
    {4, {4}, {1, 2, 3, 5}, false, {}},
    {4, {4}, {1, 2, -5, 4}, false, {}},
    {4, {3}, {1, 0, 3}, false, {}},
    {4, {4}, {1, 2, 3}, false, {}},
    {4, {3, 0}, {1, 2, 3}, false, {}},
    {32768, {3}, {1, 2, 3}, false, {}},
    {0, {}, {}, false, {}},
  };
  for (FaceCase const& c : cases) {
    Records records;
    EXPECT_EQ(vqSketchManager_o::polyFaceRecords(c.vertices, c.counts, c.entries, records), c.ok) << c.entries.size();
    EXPECT_EQ(records, c.records) << c.vertices << " vertices, " << c.entries.size() << " entries";
  }
}

} // namespace
