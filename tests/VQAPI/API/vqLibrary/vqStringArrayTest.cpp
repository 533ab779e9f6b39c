// vqStringArray: owned copies, index checks, growth by doubling.
#include <vqStringArray.h>
#include <vqStringArray_pimpl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises the string array through its public class and then through its private part. Most
// cases build an array with make, change it, and compare its whole contents through texts, so that
// order and count are checked together. Between them they settle that strings are copied on the
// way in and on the way out, that a bad index throws on reading but only answers false on removal,
// and that slots once gained are kept.
std::vector<std::wstring> texts(vqStringArray const& a)
{
  std::vector<std::wstring> out;
  for (unsigned int i = 0; i < a.getSize(); ++i)
    out.push_back(static_cast<wchar_t*>(a[i]));
  return out;
}

vqStringArray make(std::vector<const wchar_t*> items)
{
  vqStringArray a;
  for (const wchar_t* t : items)
    a.add(vqString(t));
  return a;
}

} // namespace

TEST(vqStringArray, NewArrayIsEmptyAndIndexZeroIsOutOfRange)
{
  vqStringArray a;
  EXPECT_EQ(a.getSize(), 0u);
  EXPECT_EQ(a.getCapacity(), 128u);
  try {
    // The read itself has to throw: if it returns, FAIL ends the test.
    a[0];
    FAIL() << "no exception";
  } catch (vqStringArray::exception e) {
    EXPECT_EQ(e, vqStringArray::indexOutOfRange);
    EXPECT_EQ(static_cast<int>(e), 0);
  }
}

TEST(vqStringArray, RemovingPastTheEndAnswersFalseAndChangesNothing)
{
  vqStringArray empty;
  EXPECT_FALSE(empty.removeAt(0));
  vqStringArray a = make({L"a", L"b"});
  EXPECT_FALSE(a.removeAt(2));
  EXPECT_EQ(texts(a), (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_THROW(a[2], vqStringArray::exception);
}

TEST(vqStringArray, RemovingKeepsTheOrderOfTheOthers)
{
  struct Case
  {
    unsigned int index;
    std::vector<std::wstring> left;
  };
  const Case cases[] = {
    {0, {L"b", L"c", L"d"}},
    {2, {L"a", L"b", L"d"}},
    {3, {L"a", L"b", L"c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Built anew for each case, since the removal alters it. Index 2 of a, b, c, d takes out c and
    // leaves a, b, d.
    vqStringArray a = make({L"a", L"b", L"c", L"d"});
    EXPECT_TRUE(a.removeAt(c.index));
    EXPECT_EQ(texts(a), c.left);
  }
}

TEST(vqStringArray, ReadingAndAddingGoByCopy)
{
  vqStringArray a;
  vqString source(L"one");
  a.add(source);
  // Written into the source's buffer after the add: an array sharing that buffer would now read
  // "Xne".
  static_cast<wchar_t*>(source)[0] = L'X';
  EXPECT_EQ(texts(a), (std::vector<std::wstring>{L"one"}));

  vqString got = a[0];
  got = L"changed";
  static_cast<wchar_t*>(a[0])[0] = L'Y'; // a temporary copy
  EXPECT_EQ(texts(a), (std::vector<std::wstring>{L"one"}));
}

TEST(vqStringArray, CapacityDoublesOnceFullAndNeverShrinks)
{
  vqStringArray a;
  // 128 strings fill the starting slots exactly, so the capacity must not move until the next add.
  for (int i = 0; i < 128; ++i)
    a.add(vqString(L"x"));
  EXPECT_EQ(a.getCapacity(), 128u);
  a.add(vqString(L"129th"));
  EXPECT_EQ(a.getSize(), 129u);
  EXPECT_EQ(a.getCapacity(), 256u);
  // Index 128 is the last of the 129 strings, the highest that can be removed.
  EXPECT_TRUE(a.removeAt(128));
  EXPECT_EQ(a.getCapacity(), 256u);
  a.clear();
  EXPECT_EQ(a.getSize(), 0u);
  EXPECT_EQ(a.getCapacity(), 256u);
}

TEST(vqStringArray, CopyHoldsNewStringsInTheSameOrder)
{
  vqStringArray source = make({L"a", L"b", L"c"});
  {
    vqStringArray copy(source);
    EXPECT_EQ(texts(copy), texts(source));
    EXPECT_EQ(copy.getCapacity(), 128u);
    // The copy loses a string here and is destroyed at the closing brace. The source must come
    // through both, which it could not if they shared strings.
    copy.removeAt(0);
  }
  EXPECT_EQ(texts(source), (std::vector<std::wstring>{L"a", L"b", L"c"}));

  vqStringArray assigned = make({L"z"});
  assigned = source;
  EXPECT_EQ(texts(assigned), texts(source));
}

TEST(vqStringArray, AssigningItselfKeepsItAndAssigningEmptyEmpties)
{
  vqStringArray a = make({L"a", L"b"});
  vqStringArray& alias = a;
  a = alias;
  EXPECT_EQ(texts(a), (std::vector<std::wstring>{L"a", L"b"}));
  a = vqStringArray();
  EXPECT_EQ(a.getSize(), 0u);
}

// The private part as the public class uses it: reading by copy and removal
// without checks, growth of the slots by setSize, and slots that can't be had.
TEST(vqStringArray_pimpl, ReadsRemovesAndGrowsWithoutChecksAndKeepsItselfWhenSlotsCantBeHad)
{
  vqStringArray_pimpl p;
  EXPECT_EQ(p.getSize(), 0u);
  EXPECT_EQ(p.getCapacity(), 128u);
  for (const wchar_t* t : {L"a", L"b", L"c", L"d"})
    p.add(vqString(t));
  vqString copy = p.getAt(2);
  static_cast<wchar_t*>(copy)[0] = L'x';
  EXPECT_EQ(std::wstring(static_cast<wchar_t*>(p.getAt(2))), L"c") << "getAt gives a copy";
  p.removeAt(0);
  ASSERT_EQ(p.getSize(), 3u);
  EXPECT_EQ(std::wstring(static_cast<wchar_t*>(p.getAt(0))), L"b");
  EXPECT_EQ(std::wstring(static_cast<wchar_t*>(p.getAt(2))), L"d");

  // Slots beyond what 32 bits can count: refused before anything changes.
  try {
    // Doubling from 128 reaches 0x80000000, one short of this count, and the next doubling would
    // be 2 to the power of 32.
    p.setSize(0x80000001u);
    ADD_FAILURE() << "no exception";
  } catch (vqStringArray_pimpl::exception e) {
    EXPECT_EQ(e, vqStringArray_pimpl::outOfMemory);
    EXPECT_EQ(static_cast<int>(e), 0);
  }
  EXPECT_EQ(p.getSize(), 3u);
  EXPECT_EQ(p.getCapacity(), 128u);

  // setSize doubles the slots until they hold the count, and lowering the
  // count keeps them.
  p.setSize(300);
  // 128 doubles to 256, still below 300, and then to 512.
  EXPECT_EQ(p.getCapacity(), 512u);
  p.setSize(3);
  EXPECT_EQ(p.getCapacity(), 512u);
  // The strings left are b, c, d, so c at index 1 shows that they outlived the growth and the
  // lowered count.
  EXPECT_EQ(std::wstring(static_cast<wchar_t*>(p.getAt(1))), L"c");
}
