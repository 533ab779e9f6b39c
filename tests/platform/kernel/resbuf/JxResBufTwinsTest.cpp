// The wide and narrow host items through one template: a chain of strings,
// binary chunks, entity and selection-set names and plain values copied in
// its own width and converted to the other, both ways; every string and
// block the copy's own; the first items only when a count is given; and an
// allocation that fails at any point leaves nothing allocated.
#include "JxCountingHost.h"
#include <JxResBufTwins.h>
#include <QTextCodec>
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// One item of the sample chain, in wide text.
struct Sample {
  // A group code or a type code, stored in restype as it stands. The host's table turns it into a
  // type, and that type decides which field below counts: 62 normalises to a short, so integer is
  // used.
  int code;
  const wchar_t* text;   // strings: the text (null: no string)
  std::string bytes;     // binary chunks
  // Copied as raw bytes into rlname, so this array must be at least as large as that member.
  std::int64_t name[2];
  double real[3];
  int integer;
};

// The order matters: the tests find text at index 0 and the binary chunk at index 9. Of the 11
// items, two carry text and one carries bytes, so a full chain costs 11 + 2 + 1 = 14 allocations.
// Strings and chunks also appear without content, to cover null pointers.
const std::vector<Sample> kSample = {
  {0, L"LINE", {}, {}, {}, 0},
  {kRtString, nullptr, {}, {}, {}, 0},
  {kRtString2, L"\u00e9t\u00e9", {}, {}, {}, 0},
  {-1, nullptr, {}, {0, 0x1234}, {}, 0},
  {kRtPickSet, nullptr, {}, {7, 9}, {}, 0},
  {10, nullptr, {}, {}, {1, 2, 3}, 0},
  {kRtReal, nullptr, {}, {}, {2.5}, 0},
  {62, nullptr, {}, {}, {}, 7},
  {kRtLong, nullptr, {}, {}, {}, 70000},
  {310, nullptr, std::string("a\0b\0", 4), {}, {}, 0},
  {1004, nullptr, {}, {}, {}, 0},
};

// Narrow text is Latin-1 here, so that conversions can be checked exactly.
std::string narrowOf(const wchar_t* text)
{
  std::string s;
  for (; *text; ++text)
    s += char(*text);
  return s;
}

std::wstring wideOf(const char* text)
{
  // The cast to unsigned char keeps bytes above 127 positive. With a signed char, 0xE9 would be
  // widened to a negative number instead of U+00E9.
  std::wstring s;
  for (; *text; ++text)
    s += wchar_t(static_cast<unsigned char>(*text));
  return s;
}
// Lets the templates call wideOf on a string of either width.
std::wstring wideOf(const wchar_t* text) { return text; }

template <class Buf> Buf* makeSample(JxCountingHost& host)
{
  JxResBufChain<Buf> chain(&host);
  for (const Sample& s : kSample) {
    Buf* item = chain.add(s.code);
    auto& v = item->resval;
    switch (host.krt_norm_dxfcode(s.code)) {
    case kRtString:
    case kRtString2:
      // Without text rstring stays null, as the host hands out zeroed items. That is a different
      // case from an empty string, and describe tells the two apart.
      if (s.text) {
        // The branch not taken is not instantiated, so each width is only given text of its own
        // character type.
        if constexpr (std::is_same<Buf, krt_resbufW>::value)
          v.rstring = JxResBufText<Buf>(host, s.text);
        else
          v.rstring = JxResBufText<Buf>(host, narrowOf(s.text).c_str());
      }
      break;
    case kRtEntName:
    case kRtPickSet:
      std::memcpy(v.rlname, s.name, sizeof(v.rlname));
      break;
    case kRtPoint3d:
    case kRtReal:
      // Serves reals as well as points, because rreal lies over the first coordinate: the 2.5 in
      // real[0] is later read as rreal.
      std::memcpy(v.rpoint, s.real, sizeof(v.rpoint));
      break;
    case kRtShort:
      v.rint = short(s.integer);
      break;
    case kRtLong:
      v.rlong = s.integer;
      break;
    case kRtBinary:
      if (!s.bytes.empty()) {
        // One byte more than the data, for a closing zero. The sample holds zeros of its own, so
        // only clen tells its length: 4 bytes of data take a block of 5.
        char* bytes = static_cast<char*>(host.krt_malloc(unsigned(s.bytes.size() + 1)));
        std::memcpy(bytes, s.bytes.data(), s.bytes.size());
        bytes[s.bytes.size()] = 0;
        v.rbinary.clen = short(s.bytes.size());
        v.rbinary.buf = bytes;
      }
      break;
    }
  }
  return chain.release();
}

// Each item as text in wide characters, whatever the width.
template <class Buf> std::vector<std::wstring> describe(JxCountingHost& host, const Buf* chain)
{
  std::vector<std::wstring> out;
  for (const Buf* p = chain; p; p = p->rbnext) {
    std::wstring d = std::to_wstring(p->restype) + L" ";
    const auto& v = p->resval;
    // Chooses the union member by the normalised type, as makeSample does. Reading another member
    // would interpret the wrong bytes.
    switch (host.krt_norm_dxfcode(p->restype)) {
    case kRtString:
    case kRtString2:
      d += v.rstring ? L"s:" + wideOf(v.rstring) : L"no string";
      break;
    case kRtEntName:
    case kRtPickSet:
      d += L"n:" + std::to_wstring(v.rlname[0]) + L"," + std::to_wstring(v.rlname[1]);
      break;
    case kRtPoint3d:
      d += L"p:" + std::to_wstring(v.rpoint[0]) + L"," + std::to_wstring(v.rpoint[1]) + L"," +
           std::to_wstring(v.rpoint[2]);
      break;
    case kRtReal:
      d += L"r:" + std::to_wstring(v.rreal);
      break;
    case kRtShort:
      d += L"i:" + std::to_wstring(v.rint);
      break;
    case kRtLong:
      d += L"l:" + std::to_wstring(v.rlong);
      break;
    case kRtBinary: {
      const char* bytes = v.rbinary.buf;
      d += L"b" + std::to_wstring(v.rbinary.clen) + L":";
      // Bytes are written as numbers so that embedded zeros show: the sample gives 97.0.98.0. and
      // a null buffer gives nothing.
      for (int i = 0; bytes && i < v.rbinary.clen; ++i)
        d += std::to_wstring(int(bytes[i])) + L".";
      if (bytes)
        d += bytes[v.rbinary.clen] == 0 ? L"z" : L"!";
      break;
    }
    }
    out.push_back(d);
  }
  return out;
}

// Joins source and target width into one type, because a typed test takes a single type parameter.
// Equal widths make carry copy, different ones make it convert.
template <class From, class To> struct Twins {
  using Source = From;
  using Target = To;
};
using Directions = ::testing::Types<Twins<krt_resbufW, krt_resbufW>, Twins<krt_resbufA, krt_resbufA>,
                                    Twins<krt_resbufW, krt_resbufA>, Twins<krt_resbufA, krt_resbufW>>;

template <class T> class ResBufTwinsTest : public ::testing::Test {
protected:
  using From = typename T::Source;
  using To = typename T::Target;

  void SetUp() override
  {
    // The locale codec is shared by the whole process, so it is saved here and put back in
    // TearDown. Otherwise later tests would run with Latin-1.
    m_codec = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    source = makeSample<From>(host);
    // The level host.live must return to after a failed copy, 14 for this sample.
    sourceBlocks = host.live;
  }
  void TearDown() override
  {
    // A test that has released the source itself sets it to null first, so that it is not freed
    // twice here. Copies are the test's own to release before this point, or the count below is
    // not 0.
    JxResBufForm<From>::release(host, source);
    EXPECT_EQ(0, host.live) << "every block made was freed";
    QTextCodec::setCodecForLocale(m_codec);
  }
  // The chain copied or converted the way the system does it: copies
  // through the template, conversions through the kernel's ConvertTo.
  To* carry(int count)
  {
    if constexpr (std::is_same<From, To>::value) {
      // Starts as a pointer that is neither null nor valid, so a failing copy has to store null
      // itself. If it left the pointer alone, the check below would expect success and the caller
      // would get a bad pointer.
      To* out = reinterpret_cast<To*>(1);
      const int rc = JxResBufCopyChain(host, source, count, &out);
      EXPECT_EQ(out ? kRtNormal : kRtNoMemory, rc);
      return out;
    } else if constexpr (std::is_same<To, krt_resbufW>::value) {
      return host.ConvertToW(source, count);
    } else {
      return host.ConvertToA(source, count);
    }
  }

  JxCountingHost host;
  From* source = nullptr;
  long sourceBlocks = 0;

private:
  QTextCodec* m_codec = nullptr;
};
TYPED_TEST_SUITE(ResBufTwinsTest, Directions);

TYPED_TEST(ResBufTwinsTest, EveryItemCrossesWithItsCodeAndValue)
{
  using To = typename TestFixture::To;
  To* copy = this->carry(0);
  ASSERT_NE(nullptr, copy);
  const std::vector<std::wstring> expected = {
    L"0 s:LINE", L"5005 no string", L"5023 s:\u00e9t\u00e9", L"-1 n:0,4660", L"5007 n:7,9",
    L"10 p:1.000000,2.000000,3.000000", L"5001 r:2.500000", L"62 i:7", L"5010 l:70000",
    L"310 b4:97.0.98.0.z", L"1004 b0:"};
  // The source is checked first, so that a mismatch in the copy cannot come from a badly built
  // sample.
  EXPECT_EQ(expected, describe(this->host, this->source));
  EXPECT_EQ(expected, describe(this->host, copy));

  // The copy owns its strings and blocks: the source's go, the copy's stay.
  const To* text = copy;
  // Nine steps from the head lead to the item with code 310, the one that has bytes.
  const To* bytes = copy;
  for (int i = 0; i < 9; ++i)
    bytes = bytes->rbnext;
  // The narrow form is packed: its pointers are read by value, never bound to.
  const void* copied = text->resval.rstring;
  const void* original = this->source->resval.rstring;
  EXPECT_NE(nullptr, copied);
  EXPECT_NE(original, copied);
  // The source goes before the copy is read. A string or block shared between the two would be
  // freed here, then freed again with the copy, and the live count would be wrong.
  JxResBufForm<typename TestFixture::From>::release(this->host, this->source);
  this->source = nullptr;
  EXPECT_EQ(4, long(wideOf(text->resval.rstring).size()));
  const char* block = bytes->resval.rbinary.buf;
  EXPECT_EQ(std::string("a\0b\0", 4), std::string(block, 4));
  EXPECT_EQ(3 + 11, this->host.live) << "the copy's 11 items, 2 strings and 1 block";
  JxResBufForm<To>::release(this->host, copy);
}

TYPED_TEST(ResBufTwinsTest, ACountCarriesTheFirstItemsOnly)
{
  using To = typename TestFixture::To;
  To* first = this->carry(1);
  EXPECT_EQ((std::vector<int>{0}), jxCodesOf(first));
  To* three = this->carry(3);
  EXPECT_EQ((std::vector<int>{0, kRtString, kRtString2}), jxCodesOf(three));
  // The source is left whole by the shorter copies, so it can be carried again from its first
  // item.
  To* all = this->carry(-1);
  EXPECT_EQ(kSample.size(), jxCodesOf(all).size()) << "a count below 1 carries the whole chain";
  JxResBufForm<To>::release(this->host, first);
  JxResBufForm<To>::release(this->host, three);
  JxResBufForm<To>::release(this->host, all);
}

TYPED_TEST(ResBufTwinsTest, AFailureAtAnyPointLeavesNothingAllocated)
{
  using To = typename TestFixture::To;
  // Restarts the counter, which otherwise would still include the 14 allocations that built the
  // source in SetUp.
  this->host.Arm(0);
  To* whole = this->carry(0);
  const long needed = this->host.allocations;
  ASSERT_EQ(11 + 3, needed) << "items, strings and blocks of the copy";
  JxResBufForm<To>::release(this->host, whole);
  // Fails each allocation of a full copy in turn: n = 1 refuses the very first, n = 14 the last,
  // when all the others are already alive and have to be undone.
  for (long n = 1; n <= needed; ++n) {
    this->host.Arm(n);
    EXPECT_EQ(nullptr, this->carry(0)) << "allocation " << n << " failed";
    EXPECT_EQ(this->sourceBlocks, this->host.live) << "allocation " << n << " failed";
  }
  this->host.Arm(0);
}

TEST(ResBufTwinsItemTest, TheItemFormsConvertOneValueAndRefuseNull)
{
  JxCountingHost host;
  QTextCodec* codec = QTextCodec::codecForLocale();
  QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
  krt_resbufW* wide = host.krt_newrbW(1);
  wide->resval.rstring = JxResBufText<krt_resbufW>(host, L"\u00c5s");
  // The host is no item, so code that walked on from this one would read nonsense. The same trap
  // is set in the narrow item below.
  wide->rbnext = reinterpret_cast<krt_resbufW*>(&host);   // not followed

  // This item lives on the stack and only its string comes from the host. The string is therefore
  // freed by itself at the end, never through the chain function, which would free the item too.
  krt_resbufA narrow{};
  narrow.rbnext = reinterpret_cast<krt_resbufA*>(&host);
  EXPECT_EQ(kRtNormal, host.ConvertToA(wide, &narrow));
  EXPECT_EQ(nullptr, narrow.rbnext) << "the item alone, unlinked";
  EXPECT_EQ(1, narrow.restype);
  EXPECT_EQ(std::string("\xc5s"), std::string(narrow.resval.rstring));

  krt_resbufW back{};
  EXPECT_EQ(kRtNormal, host.ConvertToW(&narrow, &back));
  EXPECT_EQ(std::wstring(L"\u00c5s"), std::wstring(back.resval.rstring));

  EXPECT_EQ(kRtError, host.ConvertToW(nullptr, &back));
  EXPECT_EQ(kRtError, host.ConvertToA(wide, nullptr));
  host.krt_strfreeA(narrow.resval.rstring);
  host.krt_strfreeW(back.resval.rstring);
  // The false link must be cut first, because releasing a chain follows rbnext to its end.
  wide->rbnext = nullptr;
  host.krt_relrbW(wide);
  EXPECT_EQ(0, host.live);
  QTextCodec::setCodecForLocale(codec);
}

TEST(ResBufTwinsItemTest, ARoundTripThroughTheOtherWidthGivesTheChainAgain)
{
  JxCountingHost host;
  QTextCodec* codec = QTextCodec::codecForLocale();
  QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
  krt_resbufA* narrow = makeSample<krt_resbufA>(host);
  krt_resbufW* wide = host.ConvertToW(narrow, 0);
  krt_resbufA* again = host.ConvertToA(wide, 0);
  EXPECT_EQ(describe(host, narrow), describe(host, again));
  host.krt_relrbA(narrow);
  host.krt_relrbW(wide);
  host.krt_relrbA(again);
  EXPECT_EQ(0, host.live);
  // Null is also what a failed conversion returns, so the result alone does not tell an empty
  // chain from a lack of memory.
  EXPECT_EQ(nullptr, host.ConvertToW(static_cast<const krt_resbufA*>(nullptr), 0)) << "an empty chain";
  QTextCodec::setCodecForLocale(codec);
}

} // namespace
