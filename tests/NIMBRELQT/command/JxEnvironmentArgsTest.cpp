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
  Case{"", {}},
  Case{"   ", {}},
  Case{"plan.dxf", {"plan.dxf"}},
  Case{"-p Work  plan.dxf", {"-p", "Work", "plan.dxf"}},
  Case{"\"/my drawings/plan a.dxf\" -nologo", {"/my drawings/plan a.dxf", "-nologo"}},
  Case{"-b \"\" x", {"-b", "", "x"}},
  Case{"a\"b c\"d", {"ab cd"}},
  Case{"\ttab\tseparated\n", {"tab", "separated"}}));
} // namespace
