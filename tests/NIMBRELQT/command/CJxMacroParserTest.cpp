// The macro parser over the command engine's test documents: when collected
// text is submitted, what the control sequences answer a waiting prompt,
// ^P's echo switch lasting only as long as the macro, and a macro sent
// while a command waits cancelling it.
#include "CommandFixture.h"
#include "CJxMacroParser.h"
#include "JxSendCommand.h"
#include <QTimer>

using namespace CommandTest;

namespace {

class MacroParser : public CommandFixture {
protected:
  void TearDown() override
  {
    doc().GetExecutionString().clear();
    CommandFixture::TearDown();
  }
  OdResBufPtr macro(const wchar_t* text) { return JxSendCommand(false, &doc(), nullptr, 1000, text, 5000); }
};

// Text sent to the macro parser is submitted by a blank, a semicolon or ^M;
// a last word without one waits in the execution string. A whole macro of
// the user interface (JxSendMacro) has its last word entered.
TEST_F(MacroParser, CollectedTextIsSubmittedByABlankASemicolonControlMOrTheEnd)
{
  int count = 0;
  countCommand(&count, L"_COUNT", L"COUNT");
  struct Case {
    const wchar_t* macro;
    bool whole;  // sent as a menu item's macro
    int runs;
    const wchar_t* left;  // the execution string afterwards
  };
  const Case cases[] = {
    {L"COUNT ", false, 1, L""},
    {L"COUNT;", false, 1, L""},
    {L"COUNT^M", false, 1, L""},
    {L"COU^HUNT;", false, 1, L""},
    // An empty line after a command repeats it.
    {L"COUNT;;", false, 2, L""},
    // Without its blank the last word waits.
    {L"COUNT", false, 0, L"COUNT"},
    {L"^C^CCOUNT", false, 0, L"COUNT"},
    // A menu item's last word ends with its text.
    {L"COUNT", true, 1, L""},
    {L"^C^CCOUNT", true, 1, L""},
    {L"COUNT ", true, 1, L""},
    // Control sequences at the end add no Enter (which would repeat COUNT).
    {L"COUNT;^P", false, 1, L""},
    {L"COUNT;^P", true, 1, L""},
    {L"^C^C", true, 0, L""},
    // A "$M" text that reaches the parser unevaluated is ignored.
    {L"COUNT $M=abc", false, 1, L""},
  };
  for (const Case& c : cases) {
    count = 0;
    doc().GetExecutionString().clear();
    if (c.whole)
      JxSendMacro(&doc(), nullptr, CJxString(c.macro));
    else
      macro(c.macro);
    ProcessEvents();
    EXPECT_EQ(count, c.runs) << CJxString(c.macro).toQString().toStdString();
    EXPECT_EQ(doc().GetExecutionString().str(), std::wstring(c.left)) << CJxString(c.macro).toQString().toStdString();
  }
}

TEST_F(MacroParser, ControlSequencesAnswerTheWaitingPrompt)
{
  std::vector<std::wstring> answers;
  askCommand(&answers);
  struct Case {
    const wchar_t* macro;
    std::wstring answer;
  };
  const Case cases[] = {
    {L"ASK;abc;", L"abc\n"},
    {L"ASK;abc ", L"abc "},
    {L"ASK;^I", L"\t"},
    {L"ASK;ab^H;", L"a\n"},
    {L"ASK;^Q^Zx;", L"x\n"},
  };
  for (const Case& c : cases) {
    answers.clear();
    macro(c.macro);
    ProcessEvents();
    EXPECT_EQ(answers, std::vector<std::wstring>{c.answer}) << CJxString(c.macro).toQString().toStdString();
  }
  // A backslash pauses: the answer is typed by the user.
  answers.clear();
  doc().io.typist = {L"typed\n"};
  macro(L"ASK;\\");
  ProcessEvents();
  EXPECT_EQ(answers, std::vector<std::wstring>{L"typed\n"});
}

TEST_F(MacroParser, AMacroSentWhileACommandWaitsCancelsItAndRuns)
{
  std::vector<std::wstring> answers;
  askCommand(&answers);
  int count = 0;
  countCommand(&count, L"_COUNT", L"COUNT");
  QTimer::singleShot(0, [this]() { macro(L"^C^CCOUNT "); });
  type(L"ASK\n");
  ProcessEvents();
  EXPECT_TRUE(answers.empty()) << "the question was cancelled";
  EXPECT_EQ(count, 1);
}

TEST(MacroMenuText, SplitsIntoSectionsAndValues)
{
  struct Case {
    const wchar_t* text;
    std::vector<std::pair<int, std::wstring>> assignments;
  };
  const Case cases[] = {
    {L"$P0=*", {{0, L"*"}}},
    {L"$P1=POP1", {{0, L"POP1"}}},
    {L"0==  POP2", {{0, L""}}},
    {L"3=A 12=B", {{3, L"A"}, {12, L"B"}}},
    {L"$P0=ALIAS $P0=*", {{0, L"ALIAS"}, {0, L"*"}}},
    {L"no section", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, std::wstring>> got;
    for (const CJxMacroParser::MenuAssignment& a : CJxMacroParser::SplitMenuText(CJxString(c.text)))
      got.emplace_back(a.section, a.value.str());
    EXPECT_EQ(got, c.assignments) << CJxString(c.text).toQString().toStdString();
  }
}

} // namespace
