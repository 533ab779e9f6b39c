// vqObject when memory can't be obtained: an object's children array is
// made with its first child, and a parent that can't make it throws the
// array's outOfMemory with nothing changed. The heap is the C library's, with
// the test's own malloc and realloc in front of it that fail when told to.
#include <vqObject.h>
#include <vqObjectPtrArray.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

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

// Each allocation of the new parent's first children array fails in turn
// (the array, its part, its buffer), for a child with no parent and for one
// that leaves another parent; then nothing fails and the move happens.
TEST(vqObjectMemory, AFailedFirstAllocationInSetVqParentThrowsTheArraysOutOfMemoryAndChangesNothing)
{
  for (bool fromAnother : {false, true}) {
    SCOPED_TRACE(fromAnother ? "a child of another parent" : "a child without a parent");
    vqObject old;
    vqObject before;
    for (int k = 1;; ++k) {
      SCOPED_TRACE("allocation " + std::to_string(k));
      vqObject* parent = new vqObject;
      vqObject* child = new vqObject;
      vqObject* after = new vqObject;
      if (fromAnother) {
        before.setVqParent(&old);
        child->setVqParent(&old);
        after->setVqParent(&old);
      }
      g_failed = 0;
      g_fail = k;
      int thrown = -1;
      bool moved = false;
      try {
        moved = child->setVqParent(parent);
      } catch (vqArray<vqObject*>::exception e) {
        thrown = int(e);
      } catch (...) {
        thrown = 99;
      }
      const bool failed = g_failed > 0;
      g_fail = 0;
      if (!failed) {
        EXPECT_TRUE(moved);
        EXPECT_EQ(thrown, -1);
        EXPECT_EQ(child->getVqParent(), parent);
        ASSERT_EQ(parent->getVqChildren()->getSize(), 1u);
        EXPECT_EQ((*parent->getVqChildren())[0], child);
        EXPECT_GE(k, 2) << "the first child needs no array";
        delete parent;
        if (fromAnother) {
          vqObjectPtrArray* kids = old.getVqChildren();
          ASSERT_EQ(kids->getSize(), 2u);
          EXPECT_EQ((*kids)[0], &before);
          EXPECT_EQ((*kids)[1], after);
        }
        delete after;
        break;
      }
      EXPECT_EQ(thrown, int(vqArray<vqObject*>::outOfMemory));
      EXPECT_EQ(child->getVqParent(), fromAnother ? &old : nullptr);
      // The failed parent has no child, and finds none.
      EXPECT_EQ(parent->findVqChild(vqObjectUndefinedType), nullptr);
      EXPECT_EQ(parent->getVqChildren()->getSize(), 0u);
      if (fromAnother) {
        vqObjectPtrArray* kids = old.getVqChildren();
        ASSERT_EQ(kids->getSize(), 3u);
        EXPECT_EQ((*kids)[0], &before);
        EXPECT_EQ((*kids)[1], child);
        EXPECT_EQ((*kids)[2], after);
      }
      delete parent;
      delete child;
      delete after;
      EXPECT_EQ(old.getVqChildren()->getSize(), fromAnother ? 1u : 0u);
      ASSERT_LT(k, 10) << "the first child asks for memory again and again";
    }
  }
}
