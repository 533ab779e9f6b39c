// vqString and its private part, linked as an add-in links them: only
// libvqLibrary and its Qt-free headers.
#include <vqString.h>

#include "vqLibraryTestSupport.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

// Exercises the string class through its public operations and, by way of getImpl, through the
// private part that holds the buffer. Sizes here count cells, the terminator included, so "abc"
// has size 4 and the empty string 1. Copies and assignments are followed by a write into one
// side's buffer, which shows whether the other side has its own. The last cases make memory run
// out and require the former text to be still there.
std::wstring text(vqString const& s)
{
  return std::wstring(static_cast<wchar_t*>(s));
}

// A string whose four cells are a, b, 0, d and the terminator.
vqString withInnerZero()
{
  vqString s;
  static const wchar_t cells[] = {L'a', L'b', 0, L'd', 0};
  // The cells must exist before initStr fills them. It copies by count and doesn't stop at the
  // zero, which is how the d gets in.
  s.getImpl()->setSize(5);
  s.getImpl()->initStr(cells, 5);
  return s;
}

} // namespace

TEST(vqString, DefaultIsTheEmptyStringOfOneCell)
{
  vqString s;
  EXPECT_EQ(s.getSize(), 1u);
  const wchar_t* p = s;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 0);
}

TEST(vqString, NullTextIsTheEmptyString)
{
  // The cast gives the null a type, so the constructor taking text is the one chosen.
  vqString s(static_cast<wchar_t const*>(nullptr));
  EXPECT_EQ(s.getSize(), 1u);
  EXPECT_EQ(text(s), L"");

  vqString t(L"abc");
  t = static_cast<wchar_t const*>(nullptr);
  EXPECT_EQ(t.getSize(), 1u);
  EXPECT_EQ(text(t), L"");

  vqString_pimpl p(nullptr);
  EXPECT_EQ(p.getSize(), 1u);
  EXPECT_EQ(static_cast<wchar_t*>(p)[0], 0);
}

TEST(vqString, CopyHoldsABufferOfItsOwn)
{
  vqString a(L"abc");
  EXPECT_EQ(a.getSize(), 4u);
  vqString b(a);
  EXPECT_EQ(b.getSize(), 4u);
  EXPECT_NE(static_cast<wchar_t*>(a), static_cast<wchar_t*>(b));
  static_cast<wchar_t*>(b)[0] = L'x';
  EXPECT_EQ(text(a), L"abc");
  EXPECT_EQ(text(b), L"xbc");

  vqString c;
  c = a;
  // The write goes to the source this time, after the assignment: c must not follow it.
  static_cast<wchar_t*>(a)[1] = L'y';
  EXPECT_EQ(text(c), L"abc");
  EXPECT_NE(a.getImpl(), c.getImpl());
}

TEST(vqString, AssigningItselfOrItsOwnTextChangesNothing)
{
  vqString s(L"abc");
  vqString& alias = s;
  s = alias;
  EXPECT_EQ(text(s), L"abc");
  EXPECT_EQ(s.getSize(), 4u);

  // Source and target are the same buffer here, so releasing it before reading the text would lose
  // the text.
  s = static_cast<wchar_t*>(s);
  EXPECT_EQ(text(s), L"abc");
  EXPECT_EQ(s.getSize(), 4u);

  // A pointer into its own buffer: the text is taken before the buffer goes.
  s = static_cast<wchar_t*>(s) + 1;
  EXPECT_EQ(text(s), L"bc");
  EXPECT_EQ(s.getSize(), 3u);
}

TEST(vqString, CompareCountsCaseAndCompareNoCaseDoesNot)
{
  vqString lower(L"abc"), upper(L"ABC");
  // Small letters have higher code values than capitals (a is 97, A is 65), hence the positive
  // answer.
  EXPECT_GT(lower.Compare(upper), 0);
  EXPECT_LT(upper.Compare(lower), 0);
  EXPECT_EQ(lower.CompareNoCase(upper), 0);
  EXPECT_EQ(text(lower), L"abc");
  EXPECT_EQ(text(upper), L"ABC");
  EXPECT_FALSE(lower == upper);
}

TEST(vqString, RelationalOperatorsFollowTheComparison)
{
  struct Case
  {
    const wchar_t* a;
    const wchar_t* b;
    bool eq, ne, lt, le, gt, ge;
  };
  const Case cases[] = {
    {L"ab", L"abc", false, true, true, true, false, false},
    {L"abc", L"ab", false, true, false, false, true, true},
    {L"", L"", true, false, false, true, false, true},
    {L"abc", L"abc", true, false, false, true, false, true},
    {L"", L"a", false, true, true, true, false, false},
    {L"b", L"abc", false, true, false, false, true, true},
    // Code values, not a collation: every capital orders before every small letter.
    {L"Z", L"a", false, true, true, true, false, false},
  };
  for (const Case& c : cases) {
    // The message names the pair, as the checks below are the same lines for every row.
    SCOPED_TRACE(::testing::Message() << '"' << c.a << "\" / \"" << c.b << '"');
    vqString a(c.a), b(c.b);
    EXPECT_EQ(a == b, c.eq);
    EXPECT_EQ(a != b, c.ne);
    EXPECT_EQ(a < b, c.lt);
    EXPECT_EQ(a <= b, c.le);
    EXPECT_EQ(a > b, c.gt);
    EXPECT_EQ(a >= b, c.ge);
  }
}

TEST(vqString, InnerZeroIsCopiedWholeButEndsComparisonAndUpperCasing)
{
  vqString s = withInnerZero();
  EXPECT_EQ(s.getSize(), 5u);
  vqString copy(s);
  EXPECT_EQ(copy.getSize(), 5u);
  EXPECT_EQ(static_cast<wchar_t*>(copy)[3], L'd');
  // Equal although the sizes are 5 and 3: the comparison ends at the zero in cell 2.
  EXPECT_EQ(s, vqString(L"ab"));
  EXPECT_EQ(s.CompareNoCase(vqString(L"AB")), 0);

  // Upper casing ends at the inner zero too, but the result has all five cells, so the d behind it
  // arrives unchanged.
  vqString_pimpl upper = s.getImpl()->ToUpper();
  EXPECT_EQ(upper.getSize(), 5u);
  const wchar_t* u = upper;
  EXPECT_EQ(u[0], L'A');
  EXPECT_EQ(u[1], L'B');
  EXPECT_EQ(u[2], 0);
  EXPECT_EQ(u[3], L'd');
  EXPECT_EQ(u[4], 0);
}

TEST(vqString, PrivatePartSizesCopiesAndClears)
{
  vqString_pimpl p(L"text");
  EXPECT_EQ(p.getSize(), 5u);

  // Sized to the length plus 1, then given as many cells.
  p.setSize(4);
  p.initStr(L"abc", 4);
  EXPECT_EQ(std::wstring(static_cast<wchar_t*>(p)), L"abc");
  // Fewer cells than the count: the last one copied becomes the terminator.
  p.initStr(L"xyz", 2);
  // With a count of 2, x and y are copied and the y is then overwritten by the terminator.
  EXPECT_EQ(static_cast<wchar_t*>(p)[0], L'x');
  EXPECT_EQ(static_cast<wchar_t*>(p)[1], 0);

  vqString_pimpl q(p);
  // The text is now just "x", yet the size is 4: it tells the cells of the buffer, not the length
  // of the text.
  EXPECT_EQ(q.getSize(), 4u);
  EXPECT_NE(static_cast<wchar_t*>(q), static_cast<wchar_t*>(p));

  p.clear();
  // A cleared private part has no buffer at all, unlike the empty string, which has one cell. It
  // can still be assigned to afterwards.
  EXPECT_EQ(p.getSize(), 0u);
  EXPECT_EQ(static_cast<wchar_t*>(p), nullptr);
  p = q;
  EXPECT_EQ(p.getSize(), 4u);
  p = L"hello";
  EXPECT_EQ(p.getSize(), 6u);
  EXPECT_EQ(std::wstring(static_cast<wchar_t*>(p)), L"hello");

  vqString_pimpl upper = p.ToUpper();
  EXPECT_EQ(std::wstring(static_cast<wchar_t*>(upper)), L"HELLO");
  EXPECT_EQ(std::wstring(static_cast<wchar_t*>(p)), L"hello");
}

TEST(vqString, BufferThatCantBeObtainedThrowsAndKeepsTheText)
{
  vqString s(L"kept");
  try {
    // Converted to unsigned long, -1 is the largest value there is, a count of cells no allocation
    // can satisfy.
    s.getImpl()->setSize(static_cast<unsigned long>(-1));
    FAIL() << "no exception";
  } catch (vqString_pimpl::exception e) {
    EXPECT_EQ(e, vqString_pimpl::outOfMemory);
    EXPECT_EQ(static_cast<int>(e), 0);
  }
  EXPECT_EQ(text(s), L"kept");
  EXPECT_EQ(s.getSize(), 5u);
}

TEST(vqString, AssignmentThatFailsForMemoryKeepsTheFormerText)
{
  // Runs in a child process, so the cap on memory doesn't reach the other tests. The exit status
  // tells the outcome: 0 as wanted, 2 the cap could not be set, 3 nothing was thrown, 4 the wrong
  // exception or a changed target.
  EXPECT_EXIT(
    {
      vqString big;
      big.getImpl()->setSize(16UL << 20); // 64 MiB of cells
      big.getImpl()->initStr(L"", 1);
      vqString target(L"former");
      if (!capAddressSpace(16UL << 20))
        std::_Exit(2);
      int rc = 3;
      try {
        // Copying big needs another 64 MiB of cells, which must be refused under the cap.
        target = big;
      } catch (vqString_pimpl::exception e) {
        // Size 7 is the six letters of "former" and the terminator.
        rc = e == vqString_pimpl::outOfMemory && text(target) == L"former" && target.getSize() == 7 ? 0 : 4;
      }
      std::_Exit(rc);
    },
    ::testing::ExitedWithCode(0), "");
}
