// The memory stream: writes at the end append, writes after a seek back
// replace what is there and append the rest; the position follows.
#include <OdError.h>
#include <OdMemoryStream.h>
#include <gtest/gtest.h>
#include <string>

namespace {

// Writes bytes into a memory stream, moves the position and checks content, position and length
// after it. The parameterized cases all start from "abcdef" and differ in where the second write
// begins and how long it is; the last test reads integers back in order and then runs into the
// end.
std::string text(OdMemoryStream& s) { return std::string(s.bytes().begin(), s.bytes().end()); }

struct WriteCase
{
  const char* name;
  OdInt64 seekTo; // from the start, before the second write
  const char* second;
  const char* expected;
};

class MemoryStreamWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(MemoryStreamWrites, ReplaceWhatIsThereAndAppendTheRest)
{
  const WriteCase c = GetParam();
  OdMemoryStreamPtr s = OdMemoryStream::createNew(4);
  s->putBytes("abcdef", 6);
  s->seek(c.seekTo, OdStreamBuf::kSeekFromStart);
  s->putBytes(c.second, OdUInt32(std::char_traits<char>::length(c.second)));
  EXPECT_EQ(text(*s), c.expected);
  // For "inside" the position is 1 + 2 = 3 while the length stays 6: replacing bytes does not cut
  // off the tail.
  EXPECT_EQ(s->tell(), OdUInt64(c.seekTo) + std::char_traits<char>::length(c.second));
  EXPECT_EQ(s->length(), OdUInt64(std::char_traits<char>::length(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
  Cases, MemoryStreamWrites,
  ::testing::Values(WriteCase{"at the end", 6, "gh", "abcdefgh"}, WriteCase{"inside", 1, "XY", "aXYdef"},
                    WriteCase{"over the end", 4, "XYZ", "abcdXYZ"}, WriteCase{"from the start past the end", 0,
                                                                        "0123456789", "0123456789"}),
  [](const ::testing::TestParamInfo<WriteCase>& info) {
    // gtest allows no spaces in test names, so "at the end" becomes "at_the_end".
    std::string n = info.param.name;
    for (char& ch : n)
      if (ch == ' ')
        ch = '_';
    return n;
  });

TEST(MemoryStream, ReadsBackWhatWasWrittenAndRefusesToSeekPastTheEnd)
{
  OdMemoryStreamPtr s = OdMemoryStream::createNew();
  for (int i = 0; i < 1000; ++i)
    s->putBytes(&i, sizeof i);
  s->seek(0, OdStreamBuf::kSeekFromStart);
  for (int i = 0; i < 1000; ++i) {
    int v = -1;
    s->getBytes(&v, sizeof v);
    ASSERT_EQ(v, i);
  }
  EXPECT_THROW(s->seek(1, OdStreamBuf::kSeekFromEnd), OdError);
  int v = 0;
  // The loop has read everything, so even one more integer is refused.
  EXPECT_THROW(s->getBytes(&v, sizeof v), OdError);
}

} // namespace
