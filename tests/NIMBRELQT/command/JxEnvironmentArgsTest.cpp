#include "JxEnvironmentArgs.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
struct Case { const char* text; std::vector<std::string> expected; };

class EnvironmentArgsTest : public ::testing::TestWithParam<Case> {};

TEST_P(EnvironmentArgsTest, SplitsLikeACommandLine)
{
  const Case& c = GetParam();
  int argc = 0;
  char** argv = nullptr;
  JxEnvironmentArgs::getArgumentsByEnv(c.text, "/opt/app/tessarine", argc, argv);
  ASSERT_EQ(argc, int(c.expected.size()) + 1);
  EXPECT_STREQ(argv[0], "/opt/app/tessarine");
  for (size_t i = 0; i < c.expected.size(); ++i)
    EXPECT_EQ(argv[i + 1], c.expected[i]) << "argument " << i + 1;
  EXPECT_EQ(argv[argc], nullptr);
  JxEnvironmentArgs::freeArguments(argc, argv);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnvironmentArgsTest, ::testing::Values(
  // The end of the text ends the last argument, even an empty one.
  Case{"", {""}},
  Case{"   ", {""}},
  Case{"a b ", {"a", "b", ""}},
  Case{"plan.dxf", {"plan.dxf"}},
  Case{"a b c", {"a", "b", "c"}},
  Case{"-p Work  plan.dxf", {"-p", "Work", "plan.dxf"}},
  Case{"\"/my drawings/plan a.dxf\" -nologo", {"/my drawings/plan a.dxf", "-nologo"}},
  // A closing quote ends its argument, empty or not.
  Case{"-b \"\" x", {"-b", "", "x"}},
  Case{"x \"\"", {"x", "", ""}},
  Case{"a\"b c\"d", {"ab c", "d"}},
  Case{"a \"b  c d", {"a", "b  c d"}},
  // A backslash escapes a blank, a quote or itself and is dropped before
  // any other character.
  Case{"-b s.scr a\\ b.dxf", {"-b", "s.scr", "a b.dxf"}},
  Case{"a\\\\b", {"a\\b"}},
  Case{"a\\\"b", {"a\"b"}},
  Case{"a\\b", {"ab"}},
  Case{"\"a\\ b\\\"c\"", {"a b\"c", ""}},
  Case{"a\\\\ b", {"a\\", "b"}},
  // Only blanks separate.
  Case{"\ttab\tkept\n", {"\ttab\tkept\n"}}));
} // namespace
