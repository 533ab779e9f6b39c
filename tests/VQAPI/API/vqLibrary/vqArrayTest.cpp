// The typed arrays over vqArray<T>: growth and shrink rules, index checks,
// zeroed new elements and copies of the elements in use.
#include <vqByteArray.h>
#include <vqDoubleArray.h>
#include <vqLongArray.h>
#include <vqObject.h>
#include <vqObjectPtrArray.h>

#include "vqLibraryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

#ifdef TS_SANITIZED_BUILD
// The library's answers to memory it cannot get are tested here (arrays and
// strings under a capped address space): the sanitizer's allocator answers
// null then, as the system's does, rather than ending the program.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {

// Common operations of the four arrays, for the typed tests.
template <class A>
struct ArrayTraits;

template <>
struct ArrayTraits<vqByteArray>
{
  typedef unsigned char T;
  // The cast wraps modulo 256: value(36) is 253 and value(37) is 260 - 256 = 4. Any 256 indices in
  // a row still give 256 different bytes, because 7 is odd.
  static T value(int i) { return static_cast<T>(i * 7 + 1); }
  static T at(vqByteArray& a, unsigned int i) { return a[i]; }
  static T* data(vqByteArray& a) { return a.getptr(); }
};

template <>
struct ArrayTraits<vqDoubleArray>
{
  typedef double T;
  // Multiples of 0.25 this small are exact in a double, so the tests can compare with EXPECT_EQ
  // and need no tolerance.
  static T value(int i) { return i * 1.5 + 0.25; }
  static T at(vqDoubleArray& a, unsigned int i) { return a[i]; }
  static T* data(vqDoubleArray& a) { return a.getptr(); }
};

template <>
struct ArrayTraits<vqLongArray>
{
  typedef long T;
  // The set bit 40 lies outside the low 32 bits, so an element cut to 32 bits on its way in or out
  // would come back as plain i and fail the comparison.
  static T value(int i) { return (1L << 40) + i; }
  static T at(vqLongArray& a, unsigned int i) { return a[i]; }
  static T* data(vqLongArray& a) { return a.getptr(); }
};

// The objects are static, so an index gives the same address on each call, and arrays may hold the
// pointers without owning anything. Indexes wrap at 600: objectAt(600) is objectAt(0) again, so
// tests that need distinct pointers must stay below that.
vqObject* objectAt(int i)
{
  static vqObject objects[600];
  return &objects[i % 600];
}

template <>
struct ArrayTraits<vqObjectPtrArray>
{
  typedef vqObject* T;
  static T value(int i) { return objectAt(i + 1); }
  static T at(vqObjectPtrArray& a, unsigned int i) { return a[i]; }
  static T* data(vqObjectPtrArray& a) { return a.getPImpl()->data(); }
};

template <class A>
class TypedArray : public ::testing::Test
{
protected:
  typedef ArrayTraits<A> X;
  // Values count from value(0) on each call, whatever the array already holds. A second fill
  // therefore repeats the sequence from the current end.
  void fill(A& a, int n)
  {
    for (int i = 0; i < n; ++i)
      a.add(X::value(i));
  }
};

typedef ::testing::Types<vqByteArray, vqDoubleArray, vqLongArray, vqObjectPtrArray> AllArrays;
TYPED_TEST_SUITE(TypedArray, AllArrays);

} // namespace

TYPED_TEST(TypedArray, AddingDoublesTheCapacityOnlyWhenFull)
{
  TypeParam a;
  EXPECT_EQ(a.getSize(), 0u);
  EXPECT_EQ(a.getCapacity(), 128u);
  this->fill(a, 128);
  EXPECT_EQ(a.getCapacity(), 128u);
  a.add(TestFixture::X::value(128));
  EXPECT_EQ(a.getCapacity(), 256u);
  this->fill(a, 128);
  EXPECT_EQ(a.getSize(), 257u);
  EXPECT_EQ(a.getCapacity(), 512u);
  EXPECT_EQ(TestFixture::X::at(a, 128), TestFixture::X::value(128));
  // The second fill began at index 129, so index 256 holds its value number 256 - 129 = 127.
  EXPECT_EQ(TestFixture::X::at(a, 256), TestFixture::X::value(127));
}

TYPED_TEST(TypedArray, SetSizeKeepsTheBufferBetweenHalfAndFullCapacity)
{
  struct Case
  {
    unsigned int size, capacity;
  };
  // The array starts with 3 elements in a capacity of 128. Size 64 is exactly half and keeps the
  // buffer; 63 is below half and 129 above the capacity, so both get a buffer of exactly that
  // size. Size 0 goes back to the initial 128, not to an empty buffer.
  const Case cases[] = {{64, 128}, {63, 63}, {128, 128}, {129, 129}, {1, 1}, {0, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    TypeParam a;
    this->fill(a, 3);
    a.setSize(c.size);
    EXPECT_EQ(a.getSize(), c.size);
    EXPECT_EQ(a.getCapacity(), c.capacity);
    // For sizes 1 and 0 fewer than three elements survive, and reading further would throw.
    for (unsigned int i = 0; i < 3 && i < c.size; ++i)
      EXPECT_EQ(TestFixture::X::at(a, i), TestFixture::X::value(i));
  }
}

TYPED_TEST(TypedArray, ElementsMadeBySetSizeAreZero)
{
  TypeParam a;
  this->fill(a, 100);
  a.setSize(70); // the buffer stays and still holds the thirty values after these
  EXPECT_EQ(a.getCapacity(), 128u);
  // Growing inside the same buffer uncovers slots 70 to 99 again, so setSize has to zero them
  // itself; no new allocation does it.
  a.setSize(100);
  EXPECT_EQ(a.getCapacity(), 128u);
  // 200 exceeds the capacity, so here the elements move to another buffer: the zeros made before
  // must survive the move and the new tail must be zero too.
  a.setSize(200);
  ASSERT_EQ(a.getSize(), 200u);
  EXPECT_EQ(TestFixture::X::at(a, 69), TestFixture::X::value(69));
  for (unsigned int i = 70; i < 200; ++i)
    ASSERT_EQ(TestFixture::X::at(a, i), typename TestFixture::X::T()) << i;
}

TYPED_TEST(TypedArray, RemovingTheOnlyElementResetsTheCapacity)
{
  TypeParam one;
  one.setSize(1);
  EXPECT_EQ(one.getCapacity(), 1u);
  EXPECT_TRUE(one.removeAt(0));
  EXPECT_EQ(one.getSize(), 0u);
  EXPECT_EQ(one.getCapacity(), 128u);

  TypeParam many;
  this->fill(many, 200);
  EXPECT_TRUE(many.removeAt(0));
  EXPECT_EQ(many.getSize(), 199u);
  // With elements left, removeAt keeps the capacity, although 200 adds had doubled it to 256.
  EXPECT_EQ(many.getCapacity(), 256u);
  EXPECT_EQ(TestFixture::X::at(many, 0), TestFixture::X::value(1));
}

TYPED_TEST(TypedArray, RemovingAMissingIndexAnswersFalse)
{
  TypeParam empty;
  EXPECT_FALSE(empty.removeAt(0));
  TypeParam a;
  this->fill(a, 3);
  EXPECT_FALSE(a.removeAt(3));
  EXPECT_EQ(a.getSize(), 3u);
  EXPECT_TRUE(a.removeAt(1));
  EXPECT_EQ(TestFixture::X::at(a, 1), TestFixture::X::value(2));
}

TYPED_TEST(TypedArray, IndexAtTheSizeThrowsIndexOutOfRange)
{
  TypeParam a;
  this->fill(a, 2);
  try {
    TestFixture::X::at(a, 2);
    FAIL() << "no exception";
  } catch (typename TypeParam::exception e) {
    // The numeric value is checked as well as the type, so renumbering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(e), 1);
  }
  TypeParam empty;
  EXPECT_THROW(TestFixture::X::at(empty, 0), typename TypeParam::exception);
}

TYPED_TEST(TypedArray, AssigningAnEmptyArrayResetsIt)
{
  TypeParam a;
  this->fill(a, 300);
  a = TypeParam();
  EXPECT_EQ(a.getSize(), 0u);
  EXPECT_EQ(a.getCapacity(), 128u);

  TypeParam b;
  this->fill(b, 300);
  b.clear();
  EXPECT_EQ(b.getSize(), 0u);
  EXPECT_EQ(b.getCapacity(), 128u);

  TypeParam c;
  this->fill(c, 4);
  TypeParam& alias = c;
  // An assignment that emptied the target before reading the source would lose all four elements
  // here.
  c = alias;
  EXPECT_EQ(c.getSize(), 4u);
  EXPECT_EQ(TestFixture::X::at(c, 3), TestFixture::X::value(3));
}

TYPED_TEST(TypedArray, AssignmentTakesTheSourcesElementsByTheSetSizeRule)
{
  TypeParam source;
  this->fill(source, 3);
  TypeParam target;
  this->fill(target, 100);
  target = source;
  EXPECT_EQ(target.getSize(), 3u);
  // Size 3 is below half of the target's 128, so the buffer shrinks to fit. The source's own
  // capacity of 128 is not taken over.
  EXPECT_EQ(target.getCapacity(), 3u);
  for (unsigned int i = 0; i < 3; ++i)
    EXPECT_EQ(TestFixture::X::at(target, i), TestFixture::X::value(i));
  EXPECT_NE(TestFixture::X::data(target), TestFixture::X::data(source));
}

TYPED_TEST(TypedArray, GrowthThatCantGetMemoryThrowsAndKeepsTheArray)
{
  // The statement runs in a child process, so the lowered limit never reaches the other tests.
  // Exit codes tell the outcomes apart: 2 the cap could not be set, 3 nothing was thrown, 4 the
  // wrong exception or a changed array, 0 success.
  EXPECT_EXIT(
    {
      TypeParam a;
      this->fill(a, 3);
      if (!capAddressSpace(16UL << 20))
        std::_Exit(2);
      int rc = 3;
      try {
        // That is 67108864 elements: 64 MiB of bytes or 512 MiB of 8-byte elements, both far
        // beyond the 16 MiB of headroom.
        a.setSize(64u << 20); // at least 64 MiB
      } catch (typename TypeParam::exception e) {
        rc = e == TypeParam::exception::outOfMemory && a.getSize() == 3 && a.getCapacity() == 128
                 && TestFixture::X::at(a, 2) == TestFixture::X::value(2)
               ? 0
               : 4;
      }
      std::_Exit(rc);
    },
    ::testing::ExitedWithCode(0), "");
}

// Byte, double and long arrays copy with the source's capacity; the object
// pointer array copies by assignment.
TEST(vqDoubleArray, CopyHasTheSourcesCapacityAndElements)
{
  vqDoubleArray a;
  for (int i = 0; i < 129; ++i)
    a.add(i * 0.5);
  vqDoubleArray copy(a);
  EXPECT_EQ(copy.getCapacity(), 256u);
  EXPECT_EQ(copy.getSize(), 129u);
  EXPECT_EQ(copy[128], 64.0);
  EXPECT_NE(copy.getptr(), a.getptr());
  copy[0] = 99;
  EXPECT_EQ(a[0], 0.0);

  vqByteArray bytes;
  bytes.setSize(63);
  EXPECT_EQ(vqByteArray(bytes).getCapacity(), 63u);
  vqLongArray longs;
  longs.add(-5);
  vqLongArray longCopy(longs);
  EXPECT_EQ(longCopy.getCapacity(), 128u);
  EXPECT_EQ(longCopy[0], -5);
}

TEST(vqLongArray, HoldsSixtyFourBitValues)
{
  static_assert(sizeof(long) == 8, "long is the 64-bit integer of the interface");
  vqLongArray a;
  // The low 32 bits of this value are all zero, so a truncated element would read back as 0.
  a.add(-(1L << 62));
  EXPECT_EQ(a[0], -(1L << 62));
}

TEST(vqArray, AddingAnElementOfItsOwnSurvivesGrowth)
{
  vqDoubleArray a;
  for (int i = 0; i < 128; ++i)
    a.add(i + 1.0);
  a.add(a[0]); // the 129th: the buffer moves while the value is read
  EXPECT_EQ(a[128], 1.0);
}

TEST(vqObjectPtrArray, CopyTakesItsCapacityByTheSetSizeRule)
{
  vqObjectPtrArray a;
  for (int i = 0; i < 3; ++i)
    a.add(objectAt(i));
  vqObjectPtrArray copy(a);
  EXPECT_EQ(copy.getSize(), 3u);
  EXPECT_EQ(copy.getCapacity(), 3u);
  copy.add(objectAt(3));
  // The copy was exactly full at 3, so one more element doubles it from 3 to 6, not from the
  // initial 128.
  EXPECT_EQ(copy.getCapacity(), 6u);
  EXPECT_EQ(copy[3], objectAt(3));
  EXPECT_EQ(a.getSize(), 3u);
}

TEST(vqObjectPtrArray, RemoveTakesTheFirstOccurrenceOnly)
{
  vqObject* x = objectAt(10);
  vqObject* y = objectAt(11);
  vqObjectPtrArray a;
  EXPECT_FALSE(a.remove(x));
  a.add(x);
  a.add(y);
  // A pointer to const is accepted by add and remove alike and matches the entry for the same
  // object.
  vqObject const* cx = x;
  a.add(cx);
  EXPECT_EQ(a.getSize(), 3u);
  EXPECT_TRUE(a.remove(x));
  ASSERT_EQ(a.getSize(), 2u);
  EXPECT_EQ(a[0], y);
  // The later x has moved down from index 2 to 1, behind y.
  EXPECT_EQ(a[1], x);
  EXPECT_FALSE(a.remove(objectAt(12)));
  EXPECT_EQ(a.getSize(), 2u);
  EXPECT_TRUE(a.remove(cx));
  EXPECT_TRUE(a.remove(y));
  // Unlike removeAt, remove keeps the capacity when the array empties.
  vqObjectPtrArray big;
  for (int i = 0; i < 129; ++i)
    big.add(objectAt(i));
  for (int i = 0; i < 129; ++i)
    EXPECT_TRUE(big.remove(objectAt(i)));
  EXPECT_EQ(big.getSize(), 0u);
  EXPECT_EQ(big.getCapacity(), 256u);
}

TEST(vqObjectPtrArray, ClearingAndDestroyingLeaveTheObjectsAlive)
{
  // Objects that count their destruction.
  struct Counted : vqObject
  {
    int* deaths;
    explicit Counted(int* d) : deaths(d) {}
    ~Counted() override { ++*deaths; }
  };
  int deaths = 0;
  // Both are declared after deaths and so destroyed before it, which their destructors need
  // because they write to it.
  Counted a(&deaths), b(&deaths);
  {
    vqObjectPtrArray arr;
    arr.add(&a);
    arr.add(&b);
    arr.clear();
    // Added again after clear, so that the array's destructor also has an entry to leave alone.
    arr.add(&a);
  }
  // Checked while a and b are still in scope, so a count above zero could only come from the
  // array.
  EXPECT_EQ(deaths, 0);
}
