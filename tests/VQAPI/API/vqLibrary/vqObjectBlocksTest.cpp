// vqObjectBlocks: blocks given back are kept by their thread, by size and up
// to a bound, and handed out again before the heap is asked.
#include <vqObjectBlocks.h>

#include <gtest/gtest.h>

#include <link.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

bool aligned(void* p)
{
  return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

class Sizes : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Sizes, AGivenBlockIsTakenAgainBeforeTheHeapIsAsked)
{
  const std::size_t size = GetParam();
  const std::size_t before = vqObjectBlocks::keptBytes();
  void* a = vqObjectBlocks::take(size);
  ASSERT_TRUE(aligned(a));
  std::memset(a, 0x5a, size);
  vqObjectBlocks::give(a);
  if (vqObjectBlocks::keptLimit() == 0)
    GTEST_SKIP() << "this build keeps no blocks (every block is the heap's)";
  EXPECT_GE(vqObjectBlocks::keptBytes(), before + size);
  // One of the same size comes back; one of another size does not.
  void* b = vqObjectBlocks::take(size);
  EXPECT_EQ(b, a);
  EXPECT_EQ(vqObjectBlocks::keptBytes(), before);
  vqObjectBlocks::give(b);
  void* c = vqObjectBlocks::take(size + 64);
  EXPECT_NE(c, a);
  std::memset(c, 0x5a, size + 64);
  vqObjectBlocks::give(c);
  vqObjectBlocks::give(nullptr);
}

INSTANTIATE_TEST_SUITE_P(vqObjectBlocks, Sizes, ::testing::Values(0, 1, 16, 17, 176, 224, 960));

TEST(vqObjectBlocks, ALargeBlockGoesBackToTheHeap)
{
  const std::size_t before = vqObjectBlocks::keptBytes();
  void* p = vqObjectBlocks::take(8192);
  ASSERT_TRUE(aligned(p));
  std::memset(p, 0, 8192);
  vqObjectBlocks::give(p);
  EXPECT_EQ(vqObjectBlocks::keptBytes(), before);
}

TEST(vqObjectBlocks, KeepsNoMoreThanItsBound)
{
  // A drawing's worth of objects past the bound, freed together.
  const std::size_t size = 200;
  const std::size_t count = vqObjectBlocks::keptLimit() / size + 1000;
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < count; ++i)
    blocks.push_back(vqObjectBlocks::take(size));
  for (void* p : blocks)
    vqObjectBlocks::give(p);
  EXPECT_LE(vqObjectBlocks::keptBytes(), vqObjectBlocks::keptLimit());
  if (vqObjectBlocks::keptLimit() > 0)
    EXPECT_GT(vqObjectBlocks::keptBytes(), vqObjectBlocks::keptLimit() / 2);
  // They all serve again.
  blocks.clear();
  for (std::size_t i = 0; i < count; ++i) {
    blocks.push_back(vqObjectBlocks::take(size));
    std::memset(blocks.back(), int(i), size);
  }
  for (void* p : blocks)
    vqObjectBlocks::give(p);
}

TEST(vqObjectBlocks, ABlockMayGoBackOnAnotherThread)
{
  std::vector<void*> blocks;
  for (int i = 0; i < 100; ++i)
    blocks.push_back(vqObjectBlocks::take(48));
  const std::size_t before = vqObjectBlocks::keptBytes();
  std::size_t keptThere = 0;
  std::thread other([&] {
    for (void* p : blocks)
      vqObjectBlocks::give(p);
    keptThere = vqObjectBlocks::keptBytes();
  });
  other.join();
  // The other thread kept them, and handed them to the heap as it ended.
  EXPECT_EQ(vqObjectBlocks::keptBytes(), before);
  if (vqObjectBlocks::keptLimit() > 0)
    EXPECT_GE(keptThere, 100 * 48u);
}

// The library may be loaded after the program's start (by a module that
// uses it), and then its thread variables take room in the static block of
// every thread, which the other libraries loaded later need as well.
TEST(vqLibrary, ItsThreadVariablesTakeAFewWordsOnly)
{
  // Taken once, so that the library is surely the one linked.
  vqObjectBlocks::give(vqObjectBlocks::take(1));
  struct Found
  {
    bool library = false;
    std::size_t tls = 0;
  } found;
  dl_iterate_phdr(
    [](dl_phdr_info* info, std::size_t, void* data) {
      const std::string name = info->dlpi_name ? info->dlpi_name : "";
      if (name.find("libvqLibrary.so") == std::string::npos)
        return 0;
      Found* f = static_cast<Found*>(data);
      f->library = true;
      for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_TLS)
          f->tls = info->dlpi_phdr[i].p_memsz;
      return 1;
    },
    &found);
  ASSERT_TRUE(found.library);
  EXPECT_LE(found.tls, 64u);
}

} // namespace
