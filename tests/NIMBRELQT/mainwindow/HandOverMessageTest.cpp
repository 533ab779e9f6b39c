// The text a second start hands over: plain names give the quoted pieces
// as they always were, any name comes back unchanged from the reader, and
// the reader splits as the environment's start-up arguments are split.
#include "JxHandOverMessage.h"
#include <gtest/gtest.h>

namespace {

struct RoundTrip {
  const char* name;
  QStringList arguments;
  const char* message;  // the text on the wire, exactly
};
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class HandOverRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(HandOverRoundTrip, TheReaderGetsTheArgumentsBack)
{
  const RoundTrip& c = GetParam();
  const QString message = JxHandOverMessage::Compose(c.arguments);
  EXPECT_EQ(message.toUtf8(), QByteArray(c.message));
  EXPECT_EQ(JxHandOverMessage::Split(message), c.arguments);
  // The file-open request's form has no trailing blank; it reads the same.
  EXPECT_EQ(JxHandOverMessage::Split(JxHandOverMessage::Compose(c.arguments, false)), c.arguments);
}

INSTANTIATE_TEST_SUITE_P(Names, HandOverRoundTrip, ::testing::Values(
  RoundTrip{"PlainNames", {"/opt/bin/tessarine", "/home/u/plan.dxf"},
            "\"/opt/bin/tessarine\" \"/home/u/plan.dxf\" "},
  RoundTrip{"ASwitchWithItsValue", {"/opt/bin/tessarine", "-p", "Work", "/d/a.dxf"},
            "\"/opt/bin/tessarine\" \"-p\" \"Work\" \"/d/a.dxf\" "},
  RoundTrip{"BlanksAndLettersBeyondAscii", {"/opt/bin/tessarine", "/d/plan é  2.dxf"},
            "\"/opt/bin/tessarine\" \"/d/plan é  2.dxf\" "},
  RoundTrip{"QuoteBlankQuoteInAName", {"/opt/bin/tessarine", "/d/q\" \"r.dxf"},
            "\"/opt/bin/tessarine\" \"/d/q\\\" \\\"r.dxf\" "},
  RoundTrip{"BackslashesInAName", {"/opt/bin/tessarine", "/d/a\\b\\\\.dxf", "x\\"},
            "\"/opt/bin/tessarine\" \"/d/a\\\\b\\\\\\\\.dxf\" \"x\\\\\" "},
  RoundTrip{"AnEmptyArgument", {"/opt/bin/tessarine", "", "/d/a.dxf"},
            "\"/opt/bin/tessarine\" \"\" \"/d/a.dxf\" "}));

struct SplitCase {
  const char* text;
  QStringList pieces;
};

class HandOverSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(HandOverSplit, FollowsTheArgumentRules)
{
  EXPECT_EQ(JxHandOverMessage::Split(QString::fromUtf8(GetParam().text)), GetParam().pieces);
}

// Texts no sender of ours writes, read by the same rules: blanks outside
// quotes separate, a closing quote ends a piece, a backslash takes the
// next character as it is, an open quote takes the rest.
INSTANTIATE_TEST_SUITE_P(Texts, HandOverSplit, ::testing::Values(
  SplitCase{"", {}},
  SplitCase{"a  b", {"a", "b"}},
  SplitCase{"a\"b c\"d", {"ab c", "d"}},
  SplitCase{"\"\" x", {"", "x"}},
  SplitCase{"a\\ b", {"a b"}},
  SplitCase{"a\\\"b", {"a\"b"}},
  SplitCase{"a\\b", {"ab"}},
  SplitCase{"\"open to the end ", {"open to the end "}}));

} // namespace
