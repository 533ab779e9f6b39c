// The prompt objects' own rules, without a user: keyword forms, the split
// of the API's prompt flags and the mapping of the host's result codes.
#include <vqKeyword.h>
#include <vqPromptForAngle.h>
#include <vqPromptForBool.h>
#include <vqPromptForBoolOrKeyword.h>
#include <vqPromptForDistance.h>
#include <vqPromptForKeyword.h>
#include <vqPromptForValueOrKeyword.h>
#include <gtest/gtest.h>

namespace {

TEST(Keywords, FormsOfTheHostAndOfTheUser)
{
  EXPECT_EQ(vqKeyword::FromUser(QString()), QStringLiteral("_"));
  EXPECT_EQ(vqKeyword::FromUser(QStringLiteral("Yes"), QStringLiteral("Ja")).global, QStringLiteral("_Yes"));
  EXPECT_EQ(vqKeyword::FromUser(QStringLiteral("Yes"), QStringLiteral("Ja")).local, QStringLiteral("Ja"));
  EXPECT_EQ(vqKeyword::ToUser(QStringLiteral("__x")), QStringLiteral("_x")) << "one underscore only";
  EXPECT_EQ(vqKeyword::ToUser(QStringLiteral("x_")), QStringLiteral("x_"));
  const QList<vqKeyword> list{{QStringLiteral("_A"), QStringLiteral("first")},
                              {QStringLiteral("_A"), QStringLiteral("second")}};
  EXPECT_EQ(vqKeyword::FindByGlobal(list, QStringLiteral("_A")).local, QStringLiteral("first"));
  const vqKeyword none = vqKeyword::FindByGlobal(list, QStringLiteral("_a"));
  EXPECT_TRUE(none.global.isEmpty() && none.local.isEmpty()) << "exact comparison";
}

struct FlagCase {
  int promptInit;
  int initget;
  bool useDefault;
  bool useExplanation;
};

class PromptFlags : public ::testing::TestWithParam<FlagCase>
{
};

TEST_P(PromptFlags, SplitIntoHostFlagsAndSwitches)
{
  vqPromptForKeyword prompt;
  prompt.SetKrtFlags(GetParam().promptInit);
  EXPECT_EQ(prompt.m_initgetFlags, GetParam().initget);
  EXPECT_EQ(prompt.m_useDefault, GetParam().useDefault);
  EXPECT_EQ(prompt.m_useExplanation, GetParam().useExplanation);
}

INSTANTIATE_TEST_SUITE_P(Table, PromptFlags,
                         ::testing::Values(FlagCase{0, 0, true, false}, FlagCase{1024 + 1, 1, false, false},
                                           FlagCase{2048, 2048, true, true}, FlagCase{128 + 2, 130, true, false}));

TEST(PromptFlags, DistancesAreNeverNegative)
{
  vqPromptForValueOrKeyword<vqPromptForDistance> prompt{QList<vqKeyword>()};
  prompt.SetKrtFlags(0);
  EXPECT_EQ(prompt.m_initgetFlags, 4);
}

struct CodeCase {
  int code;
  int value;   // result type of a value prompt
  int keyword; // of a keyword prompt
};

class HostCodes : public ::testing::TestWithParam<CodeCase>
{
};

TEST_P(HostCodes, GiveTheResultType)
{
  vqPromptForAngle value;
  value.SetJxReturnCode(GetParam().code);
  EXPECT_EQ(value.resultType(), GetParam().value);
  EXPECT_EQ(value.hostCode(), GetParam().code);
  vqPromptForKeyword keyword;
  keyword.m_resultKeyword = QStringLiteral("_Yes");
  keyword.SetJxReturnCode(GetParam().code);
  EXPECT_EQ(keyword.resultType(), GetParam().keyword);
  EXPECT_EQ(keyword.m_resultKeyword.isEmpty(), GetParam().code != 5100) << "kept only for a chosen keyword";
}

INSTANTIATE_TEST_SUITE_P(Table, HostCodes,
                         ::testing::Values(CodeCase{5100, vqPromptResultType_Value, vqPromptResultType_Keyword},
                                           CodeCase{-5005, vqPromptResultType_Keyword, vqPromptResultType_Keyword},
                                           CodeCase{-5002, vqPromptResultType_Cancel, vqPromptResultType_Cancel},
                                           CodeCase{5000, vqPromptResultType_None, vqPromptResultType_None},
                                           CodeCase{-5001, vqPromptResultType_Failed, vqPromptResultType_Failed},
                                           CodeCase{42, vqPromptResultType_Failed, vqPromptResultType_Failed}));

TEST(AnglePrompts, ADefaultBeyondAFullTurnIsRefused)
{
  for (double d : {7.0, -7.0}) {
    vqPromptForAngle prompt(d);
    EXPECT_FALSE(prompt.ValidateParams()) << d;
    EXPECT_EQ(prompt.resultType(), vqPromptResultType_Failed);
  }
  vqPromptForAngle fullTurn(6.283185307179586);
  EXPECT_TRUE(fullTurn.ValidateParams());
}

TEST(BoolPrompts, TheAnswerIsTheTrueWordInAnyCase)
{
  const vqKeyword yes = vqKeyword::FromUser(QStringLiteral("Yes"), QStringLiteral("Yes"));
  const vqKeyword no = vqKeyword::FromUser(QStringLiteral("No"), QStringLiteral("No"));
  vqPromptForBool byDefault(yes, no, true);
  EXPECT_EQ(byDefault.m_defaultKeyword, QStringLiteral("_Yes"));
  byDefault.m_resultKeyword = QStringLiteral("_YES"); // a default taken with Enter
  byDefault.SetJxReturnCode(5100);
  EXPECT_TRUE(byDefault.m_answer);
  vqPromptForBool typed(yes, no, true);
  typed.m_resultKeyword = QStringLiteral("_no");
  typed.SetJxReturnCode(5100);
  EXPECT_FALSE(typed.m_answer);
  EXPECT_EQ(typed.resultType(), vqPromptResultType_Keyword);
}

TEST(BoolPrompts, AmongKeywordsTheTwoWordsAreValuesTheRestKeywords)
{
  const QList<vqKeyword> words{vqKeyword::FromUser(QStringLiteral("On"), QStringLiteral("An")),
                               vqKeyword::FromUser(QStringLiteral("Off"), QStringLiteral("Aus")),
                               vqKeyword::FromUser(QStringLiteral("Later"), QStringLiteral("Später"))};
  vqPromptForBoolOrKeyword on(QStringLiteral("On"), QStringLiteral("Off"), words, true);
  EXPECT_EQ(on.m_defaultKeyword, QStringLiteral("_On"));
  on.m_resultKeyword = QStringLiteral("_On");
  on.SetJxReturnCode(5100);
  EXPECT_EQ(on.resultType(), vqPromptResultType_Value);
  EXPECT_TRUE(on.m_answer);
  EXPECT_TRUE(on.m_resultKeyword.isEmpty());
  vqPromptForBoolOrKeyword later(QStringLiteral("On"), QStringLiteral("Off"), words, false);
  later.m_resultKeyword = QStringLiteral("_Later");
  later.SetJxReturnCode(5100);
  EXPECT_EQ(later.resultType(), vqPromptResultType_Keyword);
  EXPECT_FALSE(later.m_answer);
  // A true word that is no keyword: no default is offered.
  vqPromptForBoolOrKeyword missing(QStringLiteral("Yes"), QStringLiteral("Off"), words, true);
  EXPECT_EQ(missing.m_defaultKeyword, QStringLiteral("_"));
}

} // namespace
