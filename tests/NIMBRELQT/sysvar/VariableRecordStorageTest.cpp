// The storage of the records that declaring a variable makes, seen from a
// host program that brings its own kit allocator: a record comes from
// odrxAlloc, its last release gives it back through odrxFree, and an
// allocator without memory fails the declaration with std::bad_alloc.
#include "CJxSysVariable.h"
#include <OdRxDictionary.h>
#include <OdRxObject.h>
#include <OdSysVarInfo.h>
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
struct AllocatorLog {
  bool watching = false;
  bool failing = false;
  std::vector<std::pair<void*, size_t>> taken;
  std::vector<void*> given;
};
AllocatorLog g_log;

// Watches the allocator for the life of a case.
struct Watch {
  Watch() { g_log = AllocatorLog(); g_log.watching = true; }
  ~Watch() { g_log.watching = false; g_log.failing = false; }
};

typedef CJxSysVariable<4253, short> MenuEcho;

struct alignas(64) Wide : OdRxObject {
  char bytes[3];
};
} // namespace

// The host's allocator, in place of the kit's.
void* odrxAlloc(size_t n)
{
  if (g_log.watching && g_log.failing)
    return nullptr;
  void* p = std::malloc(n);
  if (g_log.watching)
    g_log.taken.emplace_back(p, n);
  return p;
}

void odrxFree(void* p)
{
  if (g_log.watching)
    g_log.given.push_back(p);
  std::free(p);
}

TEST(VariableRecordStorage, ARecordComesFromTheKitsAllocatorAndGoesBackThroughIt)
{
  OdSmartPtr<OdRxDictionary> dictionary(new OdRxObjectImpl<OdRxDictionary>, kOdRxObjAttach);
  OdSmartPtr<OdSysVarInfo> holder;
  Watch watch;
  MenuEcho::Add(false, dictionary, holder, CJxString(L"MENUECHO"), false);
  ASSERT_FALSE(holder.isNull());
  void* const record = dynamic_cast<void*>(holder.get());
  ASSERT_EQ(g_log.taken.size(), 1u);
  EXPECT_EQ(g_log.taken[0].first, record);
  EXPECT_EQ(g_log.taken[0].second, sizeof(OdRxObjectImpl<OdSysVarInfo>));
  EXPECT_EQ(holder->numRefs(), 2) << "the dictionary's and the holder's";
  EXPECT_EQ(dictionary->getAt(L"MENUECHO").get(), holder.get());

  dictionary->remove(L"MENUECHO");
  EXPECT_TRUE(g_log.given.empty()) << "the holder still holds it";
  holder = nullptr;
  ASSERT_EQ(g_log.given.size(), 1u);
  EXPECT_EQ(g_log.given[0], record);
}

TEST(VariableRecordStorage, AnAllocatorWithoutMemoryFailsTheDeclaration)
{
  OdSmartPtr<OdRxDictionary> dictionary(new OdRxObjectImpl<OdRxDictionary>, kOdRxObjAttach);
  OdSmartPtr<OdSysVarInfo> other = OdRxObjectImpl<OdSysVarInfo>::createObject();
  dictionary->putAt(L"OTHER", other.get());
  OdSmartPtr<OdSysVarInfo> holder(other);
  Watch watch;
  g_log.failing = true;
  EXPECT_THROW(MenuEcho::Add(false, dictionary, holder, CJxString(L"MENUECHO"), false), std::bad_alloc);
  g_log.failing = false;
  EXPECT_TRUE(holder.isNull());
  EXPECT_EQ(dictionary->numEntries(), 1u);
  EXPECT_FALSE(dictionary->has(L"MENUECHO"));
  EXPECT_EQ(other->numRefs(), 2) << "the dictionary's and this test's";
}

// A class aligned beyond what the allocator promises is placed aligned in
// the block it takes, and that very block goes back.
TEST(VariableRecordStorage, AnOverAlignedObjectIsAlignedAndItsBlockGoesBack)
{
  Watch watch;
  for (int i = 0; i < 8; ++i) {
    OdSmartPtr<OdRxObject> wide(new OdRxObjectImpl<Wide>, kOdRxObjAttach);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(dynamic_cast<void*>(wide.get())) % 64, 0u);
  }
  ASSERT_EQ(g_log.taken.size(), 8u);
  ASSERT_EQ(g_log.given.size(), 8u);
  for (size_t i = 0; i < 8; ++i)
    EXPECT_EQ(g_log.given[i], g_log.taken[i].first);
}
