// The stack of tokens of a document and what it answers about them.
#include "CommandFixture.h"
#include "JxSendCommand.h"
#include <CJxCommand.h>

using namespace CommandTest;

namespace {

// Checks the stack of tokens behind a document's running commands. Some tests push and pop tokens
// by hand and read back depth, names, transparency and the CMDACTIVE bits; others type a command
// and let it look at its context while it runs. Commands are registered before the tokens that
// name them, because a token finds its command by name. Tokens pushed by hand are popped again
// before the test ends.
class CommandContext : public CommandFixture {
protected:
  CJxCommandToken token(const wchar_t* text) { return CJxCommandToken(CJxString(text), nullptr); }
};

TEST_F(CommandContext, EmptyStack)
{
  EXPECT_TRUE(doc().IsQuiescent());
  EXPECT_FALSE(doc().IsCommandActive());
  EXPECT_TRUE(doc().GetActiveCommandName().empty());
  EXPECT_EQ(doc().GetActiveCommandToken(), nullptr);
  EXPECT_EQ(doc().GetCommandToken(0), nullptr);
  EXPECT_TRUE(doc().get_CMDNAMES().empty());
  EXPECT_EQ(doc().get_CMDACTIVE(), 0);
  // Popping an empty stack does nothing: the unsigned depth must stay 0 and not wrap around.
  doc().PopToken();
  EXPECT_EQ(doc().GetCommandStackDepth(), 0u);
  EXPECT_EQ(doc().GetTopGroupName(), CJxCommand::GetBuiltInGroupName());
}

struct StackCase {
  const char* name;
  std::vector<const wchar_t*> tokens;
  unsigned depth;
  // Expected CMDNAMES. The quote of a nested token separates the names, as in LINE'ZOOM. A name
  // from the LISP group is left out but its quote stays, which gives LINE' for LINE with 'LSPCMD.
  const wchar_t* names;
  // False for a single quoted token: 'ZOOM on an otherwise empty stack has no command to run
  // inside.
  bool transparent;
  bool lisp;
  bool setvar;
  // Expected CMDACTIVE, a sum of bits: 1 for a command and 2 more for a transparent one, so LINE
  // with 'ZOOM gives 3. A command of the LISP group alone gives 0.
  int active;
};
class StackTable : public CommandContext, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackTable, Answers)
{
  AddCommand(L"_LINE", L"LINE", 0, nullptr);
  AddCommand(L"_ZOOM", L"ZOOM", 1, nullptr);
  AddCommand(L"_SETVAR", L"SETVAR", 1, nullptr);
  AddCommand(L"_LSPCMD", L"LSPCMD", 0, nullptr, CJxCommand::GetLISPGroupName(&Doc()).c_str());
  const StackCase& c = GetParam();
  for (const wchar_t* t : c.tokens)
    doc().PushToken(token(t));
  EXPECT_EQ(doc().GetCommandStackDepth(), c.depth);
  EXPECT_EQ(doc().get_CMDNAMES(), CJxString(c.names));
  EXPECT_EQ(doc().IsTransparentCommandActive(), c.transparent);
  EXPECT_EQ(doc().IsLISPActive(), c.lisp);
  EXPECT_EQ(doc().IsSetVarActive(), c.setvar);
  EXPECT_EQ(doc().get_CMDACTIVE(), c.active);
  // Index 0 is the bottom of the stack, so the depth itself is one past the top and yields null.
  EXPECT_EQ(doc().GetCommandToken(c.depth), nullptr);
  ASSERT_NE(doc().GetCommandToken(0), nullptr);
  EXPECT_EQ(doc().GetCommandToken(0)->GetToken(), CJxString(c.tokens.front()));
  EXPECT_EQ(doc().GetActiveCommandToken()->GetToken(), CJxString(c.tokens.back()));
  while (!doc().IsQuiescent())
    doc().PopToken();
}

INSTANTIATE_TEST_SUITE_P(Cases, StackTable, ::testing::Values(
  StackCase{"OneQuoted", {L"'ZOOM"}, 1, L"'ZOOM", false, false, false, 1},
  StackCase{"CommandAndTransparent", {L"LINE", L"'ZOOM"}, 2, L"LINE'ZOOM", true, false, false, 3},
  StackCase{"LISPCallingACommand", {L"(command \"LINE\")", L"LINE"}, 2, L"LINE", false, true, false, 1},
  StackCase{"LISPDefinedQuoted", {L"LINE", L"'LSPCMD"}, 2, L"LINE'", true, false, false, 3},
  StackCase{"LISPDefinedAlone", {L"LSPCMD"}, 1, L"", false, false, false, 0},
  StackCase{"SetVariable", {L"LINE", L"'SETVAR"}, 2, L"LINE'SETVAR", true, false, true, 3}),
  [](const ::testing::TestParamInfo<StackCase>& i) { return std::string(i.param.name); });

TEST_F(CommandContext, ActiveCommandNameIsTheLocalNameOfTheTop)
{
  AddCommand(L"_LINE", L"LIGNE", 0, nullptr);
  doc().PushToken(token(L"_LINE"));
  EXPECT_EQ(doc().GetActiveCommandName(), CJxString(L"LIGNE"));
  // No command bears this name, so the text of the token is the answer.
  doc().PushToken(token(L"NOSUCH"));
  EXPECT_EQ(doc().GetActiveCommandName(), CJxString(L"NOSUCH"));
  doc().PopToken();
  doc().PopToken();
}

TEST_F(CommandContext, ScriptAndLISPRunningACommandShowInCMDACTIVE)
{
  // Starts at -1, which no sum of bits gives, so a probe that did not run fails the check.
  int active = -1;
  AddCommand(L"_PROBE", L"PROBE", 0, [&](OdEdCommandContext* c) { active = DocumentOf(c)->get_CMDACTIVE(); });
  doc().engine->SetActive(true);
  type(L"PROBE\n");
  doc().engine->SetActive(false);
  EXPECT_EQ(active, 1 + 4);

  // A LISP expression whose evaluation runs a command.
  doc().lisp = true;
  doc().lispAnswer = [](const CJxString&, OdResBufPtr&) {
    JxSendCommand(true, &Doc(), nullptr, 5005, L"_PROBE", 5000);
  };
  type(L"(command \"PROBE\")\n");
  // The 32 comes from the running evaluation: in the table above, a LISP token that was merely
  // pushed adds nothing. The 4 is gone because the script engine is inactive again.
  EXPECT_EQ(active, 1 + 32);
}

TEST_F(CommandContext, TokensKeepTheirCommandAfterItIsRemovedFromTheStack)
{
  // Kept as a raw pointer to compare addresses once the command has left the command stack.
  TestCommand* command = AddCommand(L"_GONE", L"GONE", 0, nullptr);
  doc().PushToken(token(L"GONE"));
  RemoveCommands();
  ASSERT_NE(doc().GetActiveCommandToken()->GetCommand(), nullptr);
  EXPECT_EQ(doc().GetActiveCommandToken()->GetCommand(), static_cast<OdEdCommand*>(command));
  EXPECT_EQ(doc().get_CMDNAMES(), CJxString(L"GONE"));
  doc().PopToken();
}

// The built-in and global prefixes in either order name one command.
TEST_F(CommandContext, BuiltInAndGlobalPrefixesComeInEitherOrder)
{
  TestCommand* command = AddCommand(L"_SHEETWORK", L"SHEETWORK", 0, nullptr);
  for (const wchar_t* text : {L"SHEETWORK", L"_SHEETWORK", L".SHEETWORK", L"._SHEETWORK", L"_.SHEETWORK", L"'_.SHEETWORK"}) {
    SCOPED_TRACE(CJxString(text).toQString().toStdString());
    EXPECT_EQ(token(text).GetCommand(), static_cast<OdEdCommand*>(command));
  }
  // Something is left in front of SHEETWORK once the prefixes are taken off, and no command has
  // that longer name.
  EXPECT_EQ(token(L"_._X_SHEETWORK").GetCommand(), nullptr);
  RemoveCommands();
}

TEST_F(CommandContext, IsTheContextTheKitCommandsReceive)
{
  OdEdCommandContext* seen = nullptr;
  AddCommand(L"_SEE", L"SEE", 0, [&](OdEdCommandContext* c) { seen = c; });
  type(L"SEE\n");
  EXPECT_EQ(seen, static_cast<OdEdCommandContext*>(&doc()));
  EXPECT_EQ(CJxCommandContextImpl::FromDocument(&doc()), static_cast<CJxCommandContextImpl*>(&doc()));
  // The qualified name calls this class's own version, whatever the document overrides.
  EXPECT_EQ(doc().CJxCommandContextImpl::GetJxDocument(), static_cast<CJxDocument*>(&doc()));
}

} // namespace
