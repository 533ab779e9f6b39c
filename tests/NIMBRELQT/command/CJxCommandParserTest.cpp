// Typed input through the command parser: command names, special inputs,
// prompts, transparent commands, nesting, repeat, LISP and the start-up.
#include "CommandFixture.h"
#include "CJxCommandParser.h"
#include "JxSendCommand.h"
#include "CJxApplication.h"
#include "CJxSystemServicesImpl.h"
#include <QCoreApplication>
#include <QKeySequence>
#include <algorithm>
#include <CJxAPI.h>
#include <CJxCommand.h>
#include <stdexcept>
#include <CJxExpressionParser.h>
#include <OdEdLispEngineReactor.h>
#include <OdEditor.h>
#include <OdError.h>

using namespace CommandTest;

namespace {

// Feeds typed lines and queued expressions to the command parser and checks which commands run,
// what comes back and what the document prints. Commands registered through the fixture count
// their runs or record the answers to their prompts. A command that prompts takes its answer from
// the rest of the same input, so one line can start a command, nest a second one and then answer
// the first. Stack reactors, the start-up hook and the host interface are process-wide, so a test
// that installs one takes it out again before it ends.
class CommandParser : public CommandFixture {};

TEST_F(CommandParser, UnknownNameWritesTheMessageWithTheHelpHint)
{
  const OdResBufPtr result = type(L"FROBNICATE\n");
  EXPECT_EQ(typeOf(result), 5000);
  const QString prefix = QStringLiteral("Unrecognized command FROBNICATE. Press ");
  const QString suffix = QStringLiteral(" for help.");
  const QStringList lines = doc().Lines();
  // Only the text around the key name is fixed, so the line is found by its two ends and the key
  // is cut out from between them.
  const auto line = std::find_if(lines.begin(), lines.end(),
                                 [&](const QString& l) { return l.startsWith(prefix) && l.endsWith(suffix); });
  ASSERT_NE(line, lines.end()) << text(doc().Output());
  // The hint names the key that opens the help: a binding of the platform's
  // help key, or F1 where the platform has none.
  const QString key = line->mid(prefix.size(), line->size() - prefix.size() - suffix.size());
  const QKeySequence shown(key, QKeySequence::NativeText);
  ASSERT_FALSE(shown.isEmpty()) << key.toStdString();
  // A platform may bind several keys to help; the hint has to name one of them.
  const QList<QKeySequence> bindings = QKeySequence::keyBindings(QKeySequence::HelpContents);
  if (bindings.isEmpty())
    EXPECT_EQ(key, QStringLiteral("F1"));
  else
    EXPECT_TRUE(bindings.contains(shown)) << key.toStdString();
  // 23 is the length of "Unrecognized command X." with its full stop; the help hint behind it is
  // not compared.
  EXPECT_EQ(CJxCommandParser::UnrecognizedCommandText(CJxString(L"X")).toQString().left(23),
            QStringLiteral("Unrecognized command X."));
  // The typed name is text, not markup.
  EXPECT_TRUE(CJxCommandParser::UnrecognizedCommandText(CJxString(L"a<b>&amp;")).toQString().startsWith(
    QStringLiteral("Unrecognized command a&lt;b&gt;&amp;amp;.")));
}

TEST_F(CommandParser, KnownNameRunsThroughTheKitCommandStack)
{
  int count = 0;
  countCommand(&count, L"_ECHO", L"ECHO");
  int started = 0;
  // Lives on the stack of the test, so addRef and release do nothing. It has to be removed from
  // the command stack before it goes out of scope.
  struct Reactor : OdEdCommandStackReactor {
    int* started;
    void addRef() override {}
    void release() override {}
    void commandWillStart(OdEdCommand*, OdEdCommandContext* context) override
    {
      // The reactor hears of commands in whatever context they start; only those of this document
      // are counted.
      if (context == static_cast<OdEdCommandContext*>(&Doc()))
        ++*started;
    }
  } reactor;
  reactor.started = &started;
  odedRegCmds()->addReactor(&reactor);
  // Five spellings of one command: a blank ends the name as a line feed does, case does not
  // matter, and the prefixes and the quote are taken off. Each has to pass through the reactor,
  // which is why started is 5 as well.
  for (const wchar_t* line : {L"ECHO\n", L"echo ", L"_ECHO\n", L"._ECHO\n", L"'ECHO\n"})
    EXPECT_EQ(typeOf(type(line)), 5000) << CJxString(line).utf8();
  odedRegCmds()->removeReactor(&reactor);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(started, 5);
  EXPECT_TRUE(doc().IsQuiescent());
}

struct SpecialCase {
  const wchar_t* line;
  int result;
};
class SpecialInput : public CommandFixture, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialInput, AtTheCommandPrompt)
{
  // Counts HELP because an empty line would run it here: these inputs must not be taken for an
  // empty one.
  int help = 0;
  countCommand(&help, L"_HELP", L"HELP");
  EXPECT_EQ(typeOf(type(GetParam().line)), GetParam().result);
  EXPECT_EQ(help, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpecialInput, ::testing::Values(
  SpecialCase{L"^C\n", -5002}, SpecialCase{L"^c ", -5002}, SpecialCase{L"\\\n", 5000}),
  [](const ::testing::TestParamInfo<SpecialCase>& i) { return std::string("Case") + std::to_string(i.index); });

TEST_F(CommandParser, EmptyLineRepeatsTheLastCommandElseHelp)
{
  int help = 0, echo = 0;
  countCommand(&help, L"_HELP", L"HELP");
  countCommand(&echo, L"_ECHO", L"ECHO");
  type(L"\n");
  EXPECT_EQ(help, 1);
  EXPECT_EQ(echo, 0);
  type(L"ECHO\n");
  type(L"\n");
  // A blank with nothing before it counts as an empty line too. With the typed ECHO and the line
  // feed it brings the count to 3.
  type(L" ");
  EXPECT_EQ(echo, 3);
  // An unknown name in between leaves the last command as it was.
  type(L"NOSUCH\n");
  type(L"\n");
  EXPECT_EQ(echo, 4);
  EXPECT_EQ(help, 1);
}

TEST_F(CommandParser, EmptyLineAtAWaitingPromptIsItsAnswer)
{
  std::vector<std::wstring> answers;
  int help = 0;
  countCommand(&help, L"_HELP", L"HELP");
  askCommand(&answers);
  // The first line feed ends the name ASK. The second is read by the prompt, so it neither repeats
  // a command nor runs HELP, and it reaches the command with its line feed.
  type(L"ASK\n\n");
  EXPECT_EQ(answers, std::vector<std::wstring>{L"\n"});
  EXPECT_EQ(help, 0);
}

// A command that sends itself again while it runs, one level deeper each time.
TEST_F(CommandParser, TheTwelfthNestedCommandIsRefused)
{
  std::vector<unsigned> depths;
  std::vector<int> results;
  AddCommand(L"_NEST", L"NEST", 0, [&](OdEdCommandContext* c) {
    TestDocument* d = DocumentOf(c);
    depths.push_back(d->GetCommandStackDepth());
    // The values after the options are pairs of type code and text, closed by 5000. Code 5005
    // carries a command name, which needs no line feed to end it.
    OdResBufPtr r = JxSendCommand(true, d, nullptr, 5005, L"_NEST", 5000);
    // Reached only after the nested call has returned, so the innermost result is stored first,
    // while depths is filled from the outside in.
    results.push_back(typeOf(r));
  });
  type(L"NEST\n");
  // Levels 1 to 11 run. The eleventh asks for a twelfth, which is refused before its body starts
  // and so adds no depth.
  ASSERT_EQ(depths.size(), 11u);
  for (unsigned i = 0; i < depths.size(); ++i)
    EXPECT_EQ(depths[i], i + 1);
  // The innermost call was refused, every other one ran its command.
  ASSERT_EQ(results.size(), 11u);
  EXPECT_EQ(results.front(), -5001);
  for (size_t i = 1; i < results.size(); ++i)
    EXPECT_EQ(results[i], 5000);
  EXPECT_TRUE(doc().Lines().contains(QStringLiteral("Exceeded maximum command stack depth '_NEST' was not executed.")))
    << text(doc().Output());
  EXPECT_TRUE(doc().IsQuiescent());
}

TEST_F(CommandParser, BeforeADrawingOnlyTheInitialisationRunsAndStartsTheDocument)
{
  int echo = 0, init = 0;
  std::vector<CJxDocument*> started;
  countCommand(&echo, L"_ECHO", L"ECHO");
  AddCommand(L"_DOCINIT", L"DOCINIT", OdInt32(0x80000000u), [&](OdEdCommandContext* c) {
    ++init;
    // From here on the document has a drawing, which is what lets the ECHO further down run.
    DocumentOf(c)->hasDatabase = true;
  });
  // The start-up callback captures nothing, so it reaches the local vector through this static
  // pointer. The initialiser runs only once per process, hence the separate assignment.
  static std::vector<CJxDocument*>* s_started = nullptr;
  s_started = &started;
  CJxCommandParser::DocumentStartup previous =
    CJxCommandParser::SetDocumentStartup([](CJxDocument* d) { s_started->push_back(d); });
  doc().hasDatabase = false;

  // Without a drawing the input is not run but handed back whole as a 5005 text, line feed
  // included.
  OdResBufPtr handedBack = type(L"ECHO\n");
  ASSERT_EQ(typeOf(handedBack), 5005);
  EXPECT_EQ(handedBack->getString(), OdString(L"ECHO\n"));
  // The initialisation command is matched with its case here, unlike the ECHO spellings above, so
  // the lower-case form is handed back too.
  EXPECT_EQ(typeOf(type(L"._docinit\n")), 5005);
  EXPECT_EQ(echo + init, 0);

  type(L"._DOCINIT\n");
  EXPECT_EQ(init, 1);
  EXPECT_EQ(started, std::vector<CJxDocument*>{&doc()});
  type(L"ECHO\n");
  EXPECT_EQ(echo, 1);
  // Still one: the start-up belongs to the initialisation, not to commands that follow it.
  EXPECT_EQ(started.size(), 1u);
  // Puts the earlier hook back; the test's own would go on writing to a vector that is gone.
  CJxCommandParser::SetDocumentStartup(previous);
}

// LINE with a keyword asks for a point; ZOOM may run inside it.
class Transparent : public CommandFixture {
protected:
  void SetUp() override
  {
    CommandFixture::SetUp();
    AddCommand(L"_LINE", L"LINE", 0, [this](OdEdCommandContext* c) {
      TestDocument* d = DocumentOf(c);
      // Gives the prompt flags and a keyword to lose: both have to survive a command nested in it.
      d->io.Initget(7, {CJxString(L"_Undo")}, {CJxString(L"Undo")});
      OdResBufPtr first = d->io.Prompt(CJxString(L"Specify first point: "));
      answers.push_back(first.isNull() ? L"" : first->getString().str());
      // Read after the prompt has returned, so after any nested ZOOM, and before LINE itself ends.
      flagsAfter = d->io.InitgetFlags();
      keywordsAfter = d->io.GetActiveLocalKeywords();
    });
    AddCommand(L"_ZOOM", L"ZOOM", 1, [this](OdEdCommandContext* c) {
      TestDocument* d = DocumentOf(c);
      ++zooms;
      depthInZoom = d->GetCommandStackDepth();
      transparentInZoom = d->IsTransparentCommandActive();
      namesInZoom = d->get_CMDNAMES();
      activeInZoom = d->get_CMDACTIVE();
      // Overwrites the flags, keywords and prompt text that LINE set. If they were not put back
      // after the nested command, flagsAfter would be 0 and not 7.
      d->io.Initget(0, {}, {});
      d->io.SetCurrentPrompt(CJxString(L"zoom's own prompt"));
    });
    countCommand(&notTransparent, L"_NOTRANS", L"NOTRANS");
  }
  std::vector<std::wstring> answers;
  // Differs from both 7 and a cleared 0, so a LINE that did not get this far is told apart.
  int flagsAfter = -1;
  std::vector<CJxString> keywordsAfter;
  int zooms = 0, notTransparent = 0;
  unsigned depthInZoom = 0;
  bool transparentInZoom = false;
  CJxString namesInZoom;
  int activeInZoom = 0;
};

TEST_F(Transparent, RunsNestedAndThePromptComesBack)
{
  // LINE starts and prompts. The prompt meets 'ZOOM, which runs as a second level and does not
  // count as an answer, and 0,0 then answers LINE.
  type(L"LINE 'ZOOM 0,0\n");
  EXPECT_EQ(zooms, 1);
  EXPECT_EQ(depthInZoom, 2u);
  EXPECT_TRUE(transparentInZoom);
  EXPECT_EQ(namesInZoom, CJxString(L"LINE'ZOOM"));
  EXPECT_EQ(activeInZoom, 3);
  EXPECT_EQ(answers, std::vector<std::wstring>{L"0,0\n"});
  // The prompt of LINE is shown again, not the one ZOOM left.
  // (A completed line keeps no trailing blanks.)
  EXPECT_TRUE(contains(doc().Output(), "Resuming LINE command.\nSpecify first point:")) << text(doc().Output());
  EXPECT_FALSE(contains(doc().Output(), "zoom's own prompt"));
  EXPECT_EQ(flagsAfter, 7);
  EXPECT_EQ(keywordsAfter, std::vector<CJxString>{CJxString(L"Undo")});
  EXPECT_TRUE(doc().Lines().contains(QStringLiteral("Resuming LINE command."))) << text(doc().Output());
}

TEST_F(Transparent, RefusedForACommandThatCannotRunInside)
{
  type(L"LINE 'NOTRANS 1,1\n");
  EXPECT_EQ(notTransparent, 0);
  EXPECT_TRUE(contains(doc().Output(), "*Command cannot be activated while another command is active*"))
    << text(doc().Output());
  // Only the refused name is used up. The prompt stays open and takes the next token.
  EXPECT_EQ(answers, std::vector<std::wstring>{L"1,1\n"});
}

TEST_F(Transparent, NotQuotedAtAPromptIsTheAnswer)
{
  // Without the quote the name of a command is plain text to a prompt.
  type(L"LINE ZOOM\n");
  EXPECT_EQ(zooms, 0);
  EXPECT_EQ(answers, std::vector<std::wstring>{L"ZOOM\n"});
}

TEST_F(CommandParser, CommandsThatCancelEachOtherAtAPrompt)
{
  std::vector<std::wstring> a, b;
  askCommand(&a, L"_MODEA", L"MODEA", 0x08000000);
  askCommand(&b, L"_MODEB", L"MODEB", 0x08000000);
  // The same command asked again is ignored; another one ends the running one and follows it.
  type(L"MODEA 'MODEA 'MODEB x\n");
  // MODEA is ended at its prompt before an answer arrives, so it records nothing. MODEB then
  // starts at the top level and its own prompt takes the x.
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(b, std::vector<std::wstring>{L"x\n"});
  EXPECT_TRUE(doc().IsQuiescent());
}

TEST_F(CommandParser, RepeatRunsTheCommandAgainUntilTheDepthLimit)
{
  int echo = 0, repeats = 0;
  countCommand(&repeats, L"_REPEAT", L"REPEAT");
  countCommand(&echo, L"_ECHO", L"ECHO");
  // REPEAT runs nothing again by itself: it switches the mode on, and the next name typed is the
  // one repeated.
  type(L"REPEAT\n");
  EXPECT_TRUE(doc().IsMultipleActive());
  EXPECT_TRUE(contains(doc().Output(), "<b>Specify command name&raquo;</b> ")) << text(doc().Output());
  type(L"ECHO\n");
  // Eleven is the depth limit of the nesting test above: the repetition stops there, but the mode
  // stays on and the stack is unwound.
  EXPECT_EQ(echo, 11);
  EXPECT_TRUE(doc().IsMultipleActive());
  EXPECT_TRUE(doc().IsQuiescent());
  // A name that no command bears ends it.
  type(L"NOSUCH\n");
  EXPECT_FALSE(doc().IsMultipleActive());
}

TEST_F(CommandParser, RepeatEndsWhenAPromptIsCancelled)
{
  std::vector<std::wstring> answers;
  int repeats = 0;
  countCommand(&repeats, L"_REPEAT", L"REPEAT");
  askCommand(&answers);
  type(L"REPEAT\n");
  // Answers for the prompts, in order. The third cancels the third run of ASK, and that ends the
  // repetition long before the depth limit would.
  doc().io.typist = {L"a\n", L"b\n", L"^C\n"};
  type(L"ASK\n");
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"a\n", L"b\n"}));
  // These are the results of handing over the typed lines, so the cancelling line counts as 5000
  // too.
  EXPECT_EQ(doc().io.typedResults, (std::vector<int>{5000, 5000, 5000}));
  EXPECT_FALSE(doc().IsMultipleActive());
}

TEST_F(CommandParser, EchoesTheTypedNameAndALineFeedAfterTheCommand)
{
  int n = 0;
  countCommand(&n, L"_ECHO", L"ECHO");
  // The two flags differ, but both keep the name from being echoed.
  countCommand(&n, L"_QUIET", L"QUIET", 0x10000000);
  countCommand(&n, L"_NONAME", L"NONAME", 0x00800000);
  type(L"ECHO\n");
  type(L"QUIET\n");
  type(L"NONAME\n");
  EXPECT_EQ(n, 3);
  const QStringList lines = doc().Lines();
  EXPECT_TRUE(lines.contains(QStringLiteral("ECHO")));
  EXPECT_FALSE(contains(doc().Output(), "QUIET"));
  EXPECT_FALSE(contains(doc().Output(), "NONAME"));
}

// A command that hides its name (or its name and the system's output)
// hides it for its own run only: a command after it in the same input, as a
// script's next line is, is echoed again.
TEST_F(CommandParser, AHiddenNameIsHiddenForItsOwnCommandOnly)
{
  int n = 0;
  countCommand(&n, L"_ECHO", L"ECHO");
  countCommand(&n, L"_QUIET", L"QUIET", 0x10000000);
  countCommand(&n, L"_NONAME", L"NONAME", 0x00800000);
  // The last input hides two names in a row, to show that one hidden command leaves nothing behind
  // that disturbs the next.
  for (const wchar_t* input : {L"NONAME\nECHO\n", L"QUIET\nECHO\n", L"NONAME\nQUIET\nECHO\n"}) {
    SCOPED_TRACE(QString::fromWCharArray(input).toStdString());
    // The output of the round before already holds an echoed ECHO, which would satisfy the check
    // below.
    doc().ClearOutput();
    n = 0;
    type(input);
    // The inputs hold two or three commands, so this is a lower bound that fits each of them.
    EXPECT_GE(n, 2);
    EXPECT_TRUE(doc().Lines().contains(QStringLiteral("ECHO"))) << text(doc().Output());
    EXPECT_FALSE(contains(doc().Output(), "NONAME")) << text(doc().Output());
    EXPECT_FALSE(contains(doc().Output(), "QUIET")) << text(doc().Output());
  }
}

TEST_F(CommandParser, CommandsOfAnotherDocumentsLISPAreNotRun)
{
  int mine = 0, theirs = 0;
  AddCommand(L"_MINE", L"MINE", 0, [&](OdEdCommandContext*) { ++mine; },
             CJxCommand::GetLISPGroupName(&doc()).c_str());
  // Registered in the LISP group of the other document. To this one the name is unknown, and the
  // usual message is written.
  AddCommand(L"_THEIRS", L"THEIRS", 0, [&](OdEdCommandContext*) { ++theirs; },
             CJxCommand::GetLISPGroupName(&other()).c_str());
  type(L"MINE\n");
  type(L"THEIRS\n");
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(theirs, 0);
  EXPECT_TRUE(contains(doc().Output(), "Unrecognized command THEIRS."));
}

TEST_F(CommandParser, ReactorsOfTheStackSupplyCommandsForUnknownNames)
{
  int ran = 0;
  struct Supplier : OdEdCommandStackReactor {
    OdEdCommandPtr command;
    void addRef() override {}
    void release() override {}
    // Asked for a name the stack does not know. A null pointer means this reactor has no command
    // for it.
    OdEdCommandPtr unknownCommand(const OdString& name, OdEdCommandContext*) override
    {
      return name.iCompare(L"SUPPLIED") == 0 ? command : OdEdCommandPtr();
    }
  } supplier;
  // Never added to the command stack, so the reactor is the only way to it. The smart pointer
  // keeps it alive while the test runs.
  supplier.command = OdEdCommandPtr(new TestCommand(L"_SUPPLIED", L"SUPPLIED", 0, [&](OdEdCommandContext*) { ++ran; }));
  odedRegCmds()->addReactor(&supplier);
  type(L"SUPPLIED\n");
  odedRegCmds()->removeReactor(&supplier);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(contains(doc().Output(), "Unrecognized"));
}

// One way for a command to end: what its body does and the type code the caller gets.
struct OutcomeCase {
  const char* name;
  std::function<void()> action;
  int result;
};
class CommandOutcome : public CommandFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(CommandOutcome, IsTheResultAndTheHostInterfaceHearsOfIt)
{
  struct Api : CJxAPI {
    std::vector<std::pair<int, std::wstring>> notes;
    // A null text is noted as an empty one, because a string cannot be built from a null pointer.
    int krti_notify(int code, const wchar_t* t) override { notes.emplace_back(code, t ? t : L""); return 5100; }
    int krti_notify_short(int code, int value) override { notes.emplace_back(code, std::to_wstring(value)); return 5100; }
  } api;
  SetJXAPI(&api);
  // Copied so that the command holds its own action and does not refer to the test parameter.
  std::function<void()> action = GetParam().action;
  AddCommand(L"_DO", L"DO", 0, [action](OdEdCommandContext* c) {
    // Sets the value the command should not leave behind: it has to be 0 afterwards, also when the
    // action throws.
    DocumentOf(c)->SetInitdia(1);
    action();
  });
  EXPECT_EQ(typeOf(type(L"DO\n")), GetParam().result);
  // The interface is a local object, so it is taken out before the assertion below, which may
  // leave the test early.
  SetJXAPI(nullptr);
  ASSERT_EQ(api.notes.size(), 2u);
  // Code 10 announces the command with its global name, and code 11 reports its result, also after
  // an exception.
  EXPECT_EQ(api.notes[0], std::make_pair(10, std::wstring(L"_DO")));
  EXPECT_EQ(api.notes[1], std::make_pair(11, std::to_wstring(GetParam().result)));
  EXPECT_EQ(doc().GetInitdia(), 0u);
  EXPECT_TRUE(doc().IsQuiescent());
  EXPECT_EQ(CJxExecutionContext::GetActiveJxExecutionContext()->GetExecutionMode(), CJxExecutionContext::kNone);
}

// A cancel gives -5002 and other exceptions give -5001, whether they come from the kit or the
// standard library. None of them leaves the parser.
INSTANTIATE_TEST_SUITE_P(Cases, CommandOutcome, ::testing::Values(
  OutcomeCase{"Ends", [] {}, 5000},
  OutcomeCase{"Cancelled", [] { throw OdEdCancel(); }, -5002},
  OutcomeCase{"KitError", [] { throw OdError(eInvalidInput); }, -5001},
  OutcomeCase{"OtherError", [] { throw std::runtime_error("broken"); }, -5001}),
  [](const ::testing::TestParamInfo<OutcomeCase>& i) { return std::string(i.param.name); });

TEST_F(CommandParser, CommandModeWhileACommandRuns)
{
  int mode = -1;
  AddCommand(L"_MODE", L"MODE", 0, [&](OdEdCommandContext*) {
    mode = CJxExecutionContext::GetActiveJxExecutionContext()->GetExecutionMode();
  });
  type(L"MODE\n");
  EXPECT_EQ(mode, CJxExecutionContext::kCommand);
}

TEST_F(CommandParser, WithoutADocumentOnlyCommandsMarkedForItRun)
{
  int free = 0, bound = 0;
  countCommand(&free, L"_NODOC", L"NODOC", 0x40000000);
  countCommand(&bound, L"_BOUND", L"BOUND");
  // Null document: there is no stack or prompt to use, and the flag of the command alone decides
  // whether it runs.
  JxSendCommand(true, nullptr, nullptr, 5005, L"_NODOC", 5000);
  JxSendCommand(true, nullptr, nullptr, 5005, L"_BOUND", 5000);
  EXPECT_EQ(free, 1);
  EXPECT_EQ(bound, 0);
}

TEST_F(CommandParser, RefusedAtTheTopDuringReferenceEditing)
{
  int n = 0;
  countCommand(&n, L"_NOREF", L"NOREF", 0x20000000);
  // The flag of NOREF matters only while this is set; the same line runs once it is cleared.
  doc().refedit = true;
  type(L"NOREF\n");
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(doc().Lines().contains(QStringLiteral("NOREF command not allowed during reference editing.")))
    << text(doc().Output());
  doc().refedit = false;
  type(L"NOREF\n");
  EXPECT_EQ(n, 1);
}

// Listens to LISP evaluations on the editor.
struct LispListener : OdEdLispEngineReactor {
  // Keeps the order of the calls, which the tests compare and not only their number.
  std::vector<std::string> events;
  void addRef() override {}
  void release() override {}
  void lispWillStart(OdEdCommandContext*, const OdString& e) override { events.push_back("start " + CJxString(e).utf8()); }
  void lispEnded(OdEdCommandContext*) override { events.push_back("ended"); }
  void lispCancelled(OdEdCommandContext*) override { events.push_back("cancelled"); }
};

TEST_F(CommandParser, LISPAtTheCommandPromptWantsNoResult)
{
  LispListener listener;
  odedEditor()->addReactor(&listener);
  doc().lisp = true;
  CJxSystemServices::CJxExpressionParserData options;
  // Asks for the value, yet at the command prompt nothing waits for one, so the evaluation is told
  // that none is wanted.
  options.m_bLISPResult = true;
  OdResBufPtr result = JxSendCommand(true, &doc(), &options, 1000, L"(princ 1)\n", 5000);
  odedEditor()->removeReactor(&listener);
  EXPECT_EQ(typeOf(result), 5000);
  ASSERT_EQ(doc().lispExpressions.size(), 1u);
  // The line feed that ended the expression is not part of what is evaluated.
  EXPECT_EQ(doc().lispExpressions[0], CJxString(L"(princ 1)"));
  EXPECT_FALSE(doc().lispWanted[0]);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"start (princ 1)", "ended"}));
}

TEST_F(CommandParser, LISPAtAPromptHandsItsValueWhenAsked)
{
  std::vector<std::wstring> answers;
  askCommand(&answers);
  doc().lisp = true;
  CJxSystemServices::CJxExpressionParserData options;
  options.m_bLISPResult = true;
  // ASK opens the prompt first, so the expression is met as its answer. Here the same option does
  // have the value handed over, and it arrives without a line feed.
  JxSendCommand(true, &doc(), &options, 1000, L"ASK (getvar \"x\")\n", 5000);
  EXPECT_EQ(answers, std::vector<std::wstring>{L"value"});
  ASSERT_EQ(doc().lispWanted.size(), 1u);
  EXPECT_TRUE(doc().lispWanted[0]);
}

TEST_F(CommandParser, CancelledLISPReachesTheCallerAsNone)
{
  LispListener listener;
  odedEditor()->addReactor(&listener);
  doc().lisp = true;
  // The evaluation itself reports the cancel as its result and throws nothing.
  doc().lispAnswer = [](const CJxString&, OdResBufPtr& result) { result = OdResBuf::newRb(-5002); };
  OdResBufPtr result = type(L"(command \"x\")\n");
  odedEditor()->removeReactor(&listener);
  // The cancel stops here: listeners hear of it, while the caller sees 5000 as after a normal end.
  EXPECT_EQ(typeOf(result), 5000);
  // A cancelled evaluation is also reported as ended, after the cancel.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"start (command \"x\")", "cancelled", "ended"}));
}

TEST_F(CommandParser, QuiescentStateEndsAndBeginsAroundEveryTopLevelToken)
{
  int n = 0;
  countCommand(&n, L"_ECHO", L"ECHO");
  // Two commands on one line: the document is quiescent again between them, so the counts go by
  // token and not by line.
  type(L"ECHO ECHO\n");
  EXPECT_EQ(doc().io.endQuiescent, 2);
  EXPECT_EQ(doc().io.beginQuiescent, 2);
  EXPECT_EQ(doc().quiescentBegins, 2);
}

TEST_F(CommandParser, TwoQueuedExpressionsRunOnOneEvent)
{
  int n = 0;
  countCommand(&n, L"_ECHO", L"ECHO");
  Hub().QueueExpr(5005, L"_ECHO", 5000);
  Hub().QueueExpr(5005, L"_ECHO", 5000);
  // The first runs on the event; the second when the document is quiescent again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::Type(1267));
  // Both expressions are done although the events were sent once: the end of the first brings on
  // the second, and the queue is left empty.
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(App()->HasPostedExpr());
}

TEST_F(CommandParser, ExpressionLeftWithTheContextRunsAfterTheCommand)
{
  int echo = 0;
  bool activeDuringRun = false;
  countCommand(&echo, L"_ECHO", L"ECHO");
  AddCommand(L"_LATER", L"LATER", 0, [&](OdEdCommandContext* c) {
    DocumentOf(c)->SetExpressionToExecute(CreateRbCommandChain(1000, L"ECHO\n", 5000));
    // Setting the expression only stores it; it must wait until LATER has ended.
    EXPECT_EQ(echo, 0);
  });
  AddCommand(L"_PROBE", L"PROBE", 0, [&](OdEdCommandContext* c) { activeDuringRun = DocumentOf(c)->IsScriptActive(); });
  type(L"LATER\n");
  EXPECT_EQ(echo, 1);
  // Taken out of the context when it runs, so it cannot run a second time.
  EXPECT_TRUE(doc().GetExpressionToExecute().isNull());
  AddCommand(L"_LATER2", L"LATER2", 0, [&](OdEdCommandContext* c) {
    DocumentOf(c)->SetExpressionToExecute(CreateRbCommandChain(1000, L"PROBE\n", 5000));
  });
  type(L"LATER2\n");
  // An expression left this way runs as a script would, and the state is dropped again when it is
  // done.
  EXPECT_TRUE(activeDuringRun);
  EXPECT_FALSE(doc().IsScriptActive());
}

} // namespace
