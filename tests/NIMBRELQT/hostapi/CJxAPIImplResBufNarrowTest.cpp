// Narrow items of the host interface beside the wide ones: a narrow copy
// owns its strings, bytes and names as a wide one does, and a binary chunk
// takes its length as the 16-bit count the item keeps in either width, so
// that a length beyond it never writes outside the block (the sanitizer
// twin of this program watches that). The kit is started by the other
// file of this program.
#include "CKRTWrapper.h"
#include "JxResBufItems.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

class ResBufNarrowTest : public ::testing::Test {
protected:
  CKRTWrapper api;
};

TEST_F(ResBufNarrowTest, ANarrowCopyOwnsItsStringsBytesAndNames)
{
  const krt_name name = {0, 0x4242};
  krt_resbufA* chain = api.krt_buildlistA(kRtString, "text", kRtBinary, 3, "abc", -1, name, 62, 5, 0);
  ASSERT_NE(nullptr, chain);
  krt_resbufA* copy = nullptr;
  ASSERT_EQ(kRtNormal, api.krt_copyresbufA(chain, &copy));
  api.krt_relrbA(chain);   // the copy must not lean on it

  std::vector<int> codes;
  for (const krt_resbufA* p = copy; p; p = p->rbnext)
    codes.push_back(p->restype);
  ASSERT_EQ((std::vector<int>{kRtString, kRtBinary, -1, 62}), codes);
  EXPECT_EQ(std::string("text"), std::string(copy->resval.rstring));
  const krt_resbufA* bytes = copy->rbnext;
  EXPECT_EQ(3, bytes->resval.rbinary.clen);
  EXPECT_EQ(0, std::memcmp(bytes->resval.rbinary.buf, "abc", 4)) << "the bytes and a zero byte behind them";
  // The interface's result buffers are packed: the name's parts are read
  // by value, never bound to a reference.
  const long second = bytes->rbnext->resval.rlname[1];
  EXPECT_EQ(0x4242, second);
  EXPECT_EQ(5, bytes->rbnext->rbnext->resval.rint);
  api.krt_relrbA(copy);

  krt_resbufA* none = reinterpret_cast<krt_resbufA*>(1);
  EXPECT_EQ(kRtError, api.krt_copyresbufA(nullptr, &none));
  EXPECT_EQ(nullptr, none);
}

TEST_F(ResBufNarrowTest, AChunkLengthIsTheItemsSixteenBitCountInBothWidths)
{
  // (length given, length kept): beyond 32767 the count is negative and
  // the chunk holds nothing.
  const std::pair<int, short> cases[] = {{3, 3}, {0, 0}, {-5, 0}, {40000, 0}};
  const char bytes[4] = {'x', 'y', 'z', 0};
  for (const auto& c : cases) {
    resbuf_iA* narrow = nullptr;
    ASSERT_EQ(0, api.krti_resbuf_addA(&narrow, kRtBinary, bytes, c.first)) << c.first;
    EXPECT_EQ(c.second, narrow->item.resval.rbinary.clen) << c.first;
    EXPECT_EQ(0, narrow->item.resval.rbinary.buf[c.second]) << c.first;
    api.krti_resbuf_freeA(narrow);

    resbuf_iW* wide = nullptr;
    ASSERT_EQ(0, api.krti_resbuf_addW(&wide, kRtBinary, bytes, c.first)) << c.first;
    EXPECT_EQ(c.second, wide->item.resval.rbinary.clen) << c.first;
    api.krti_resbuf_freeW(wide);

    krt_resbufA* listA = api.krt_buildlistA(kRtBinary, c.first, bytes, 0);
    ASSERT_NE(nullptr, listA) << c.first;
    EXPECT_EQ(c.second, listA->resval.rbinary.clen) << c.first;
    api.krt_relrbA(listA);
    krt_resbufW* listW = api.krt_buildlistW(kRtBinary, c.first, bytes, 0);
    ASSERT_NE(nullptr, listW) << c.first;
    EXPECT_EQ(c.second, listW->resval.rbinary.clen) << c.first;
    api.krt_relrbW(listW);
  }
}

} // namespace
