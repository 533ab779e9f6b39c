// vqObject when memory can't be obtained: the children array exists from
// the object's construction, so reading it and attaching the first 128
// children need none, and a construction that can't get its memory throws
// the array's outOfMemory. The heap is the C library's, with the test's own
// malloc and realloc in front of it that fail when told to.
#include <vqObject.h>
#include <vqObjectPtrArray.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_realloc(void* p, std::size_t size);

namespace {

// 0: nothing fails; n > 0: the n-th allocation from now fails; -1: all fail.
int g_fail = 0;
int g_failed = 0;

bool failNow()
{
  if (g_fail == 0)
    return false;
  if (g_fail < 0 || --g_fail == 0) {
    ++g_failed;
    return true;
  }
  return false;
}

} // namespace

extern "C" void* malloc(std::size_t size)
{
  return failNow() ? nullptr : __libc_malloc(size);
}

extern "C" void* realloc(void* p, std::size_t size)
{
  return failNow() ? nullptr : __libc_realloc(p, size);
}

TEST(vqObjectMemory, ReadingTheChildrenAndAttachingTheFirstOnesNeedNoMemory)
{
  vqObject parent;
  std::vector<vqObject*> c(128);
  for (vqObject*& o : c)
    o = new vqObject;
  g_failed = 0;
  g_fail = -1;
  bool threw = false;
  unsigned int size = 0;
  try {
    vqObjectPtrArray* kids = parent.getVqChildren();
    size = kids->getSize();
    for (vqObject* o : c)
      o->setVqParent(&parent);
    // Moves, a middle child leaving and a read that closes the gap.
    c[5]->setVqParent(&parent);
    c[0]->setVqParent(nullptr);
    c[60]->setVqParent(nullptr);
    size = kids->getSize();
  } catch (...) {
    threw = true;
  }
  g_fail = 0;
  EXPECT_FALSE(threw) << "an operation on the tree asked for memory";
  EXPECT_EQ(g_failed, 0) << "the tree asked the heap " << g_failed << " times";
  EXPECT_EQ(size, 126u);
  delete c[0];
  delete c[60];
}

TEST(vqObjectMemory, AConstructionWithoutMemoryThrowsTheArraysOutOfMemory)
{
  // Each allocation the construction makes fails in turn, until one
  // construction needs no more than went well.
  for (int k = 1;; ++k) {
    g_failed = 0;
    g_fail = k;
    vqObject* o = nullptr;
    int thrown = -1;
    try {
      o = new vqObject;
    } catch (vqArray<vqObject*>::exception e) {
      thrown = int(e);
    } catch (...) {
      thrown = 99;
    }
    const bool failed = g_failed > 0;
    g_fail = 0;
    if (!failed) {
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->getVqChildren()->getSize(), 0u);
      delete o;
      EXPECT_GE(k, 2) << "the children array is made with the object";
      break;
    }
    // The allocation of the object itself fails as new's bad_alloc; every
    // one inside the constructor is the array's outOfMemory.
    if (k > 1)
      EXPECT_EQ(thrown, int(vqArray<vqObject*>::outOfMemory)) << "allocation " << k;
    ASSERT_LT(k, 10) << "a construction asks for memory again and again";
  }
}
