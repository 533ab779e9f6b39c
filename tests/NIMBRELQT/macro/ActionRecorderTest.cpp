// The recorder's states and its command tree, with commands run through
// the kit's command stack as the command line runs them.
#include "ChainText.h"
#include "CJxActionRecorderImpl.h"
#include "MacroTestKit.h"
#include <OdEdCommand.h>
#include <OdError.h>
#include <functional>

namespace {

// Namespace-scope initialisation registers the environment before main starts the tests.
// GoogleTest takes ownership of it, so it has to come from new and must not be deleted here.
const auto* g_kit = ::testing::AddGlobalTestEnvironment(new MacroKitEnvironment);

// A command of the test: its names, group and flags, and what it does.
class TestCommand : public OdEdCommand {
public:
  TestCommand(const wchar_t* name, std::function<void()> body = {}, OdInt32 flags = kModal,
              const wchar_t* group = L"TEST")
    : m_name(name), m_group(group), m_flags(flags), m_body(std::move(body)) {}
  const OdString groupName() const override { return m_group; }
  // The global name is the local one behind an underscore, so a command run as LINE appears as
  // _LINE in the expected trees.
  const OdString globalName() const override { return OdString(L"_") + m_name; }
  const OdString localName() const override { return m_name; }
  OdInt32 flags() const override { return m_flags; }
  void execute(OdEdCommandContext*) override
  {
    // Commands given no body hold an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (m_body)
      m_body();
  }

private:
  OdString m_name, m_group;
  OdInt32 m_flags;
  std::function<void()> m_body;
};

void run(const wchar_t* name, std::function<void()> body = {}, OdInt32 flags = OdEdCommand::kModal,
         const wchar_t* group = L"TEST")
{
  // The attach flag takes over the reference the new object starts with. The smart pointer frees
  // the command at the end of the call, also when the body throws.
  OdSmartPtr<OdEdCommand> command(new OdRxObjectImpl<TestCommand>(name, std::move(body), flags, group),
                                  kOdRxObjAttach);
  // An exception from the body comes out of this call; the cancelled and failed cases rely on
  // that.
  odedRegCmds()->executeCommand(command.get(), nullptr);
}

// The tree of records as text: names, with nested records in brackets.
QString tree(const CJxActionList& records)
{
  QStringList items;
  for (const auto& r : records) {
    // A null pointer or a record of another kind fails this cast and shows as "?", so an
    // unexpected entry breaks the comparison instead of vanishing.
    auto* command = dynamic_cast<CJxUserCommandImpl*>(r.get());
    if (!command) {
      items << QStringLiteral("?");
      continue;
    }
    QString item = CJxString(command->GetGlobalName()->getString()).toQString();
    if (command->IsActionMacro())
      item += QLatin1Char('*');
    // Brackets appear for a non-empty list alone, and the recursion writes what is inside: PAN
    // that ran REDRAW becomes _PAN[_REDRAW].
    if (!command->GetNestedActions().empty())
      item += QLatin1Char('[') + tree(command->GetNestedActions()) + QLatin1Char(']');
    items << item;
  }
  return items.join(QLatin1Char(' '));
}

// Records in detail around the work and returns the tree as text. The work has to catch its own
// exceptions, because one that escaped would skip the stop.
QString recordWhile(CJxActionRecorderImpl& recorder, const std::function<void()>& work)
{
  recorder.StartRecording(true, CJxActionRecorder::kDefault);
  work();
  CJxActionList records;
  // If the stop added to the list instead of replacing it, this null entry would put a "?" at the
  // front of the tree.
  records.append(OdSmartPtr<CJxActionRecord>());   // cleared by the stop
  recorder.StopRecording(records);
  return tree(records);
}

struct Case {
  const char* what;
  std::function<void()> work;
  const char* expected;
};

TEST(ActionRecorder, CommandsNestAsTheyRan)
{
  const Case cases[] = {
    {"nothing run", [] {}, ""},
    {"two commands in order", [] { run(L"LINE"); run(L"CIRCLE"); }, "_LINE _CIRCLE"},
    {"a command inside a command, between the outer's own",
     [] {
       // The body runs while LINE is still the running command, which is what places ZOOM and PAN
       // inside it.
       run(L"LINE", [] {
         run(L"ZOOM");
         run(L"PAN", [] { run(L"REDRAW"); });
       });
     },
     "_LINE[_ZOOM _PAN[_REDRAW]]"},
    {"a cancelled command is recorded with what it holds",
     [] { EXPECT_THROW(run(L"MOVE", [] { run(L"ZOOM"); throw OdEdCancel(); }), OdEdCancel); }, "_MOVE[_ZOOM]"},
    {"a failed command is not",
     [] { EXPECT_THROW(run(L"COPY", [] { run(L"ZOOM"); throw OdError(eInvalidInput); }), OdError); run(L"LINE"); },
     "_LINE"},
    {"a command flagged not to be recorded drops what it holds",
     [] { run(L"STOPMACRO", [] { run(L"ZOOM"); }, CJxActionRecorderImpl::kNotRecorded); }, ""},
    {"a macro's command is marked by its group, case and all",
     [] {
       // Both names begin alike and both commands share their flags, so the star on the first can
       // come from its group alone.
       run(L"ActionMacro001", {}, OdEdCommand::kModal, CJxActionRecorderImpl::MacroGroupName());
       run(L"ActionMacro002", {}, OdEdCommand::kModal, L"Action Macros");
     },
     "_ActionMacro001* _ActionMacro002"},
  };
  // One recorder serves all rows in turn. Records or an active command left over from one row
  // would show up in the next.
  CJxActionRecorderImpl recorder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(recordWhile(recorder, c.work), QString::fromLatin1(c.expected));
    EXPECT_EQ(recorder.GetActiveUserCommand(), nullptr);
  }
}

TEST(ActionRecorder, StatesAndTheirFlags)
{
  CJxActionRecorderImpl recorder;
  EXPECT_FALSE(recorder.IsRecording());
  run(L"LINE");   // nothing hears it

  // Two different type numbers, 3 here and 4 at the second start, show which of the starts the
  // recorder's type comes from.
  recorder.StartRecording(false, CJxActionRecorder::_Type(3));
  EXPECT_TRUE(recorder.IsRecording());
  EXPECT_FALSE(recorder.IsDetailed());
  // Switched off by hand here, the capture must be on again after the second start.
  recorder.CapturePolylineCreation(false);
  // A start while recording takes its flag and type again; the commands
  // are still heard once.
  recorder.StartRecording(true, CJxActionRecorder::_Type(4));
  EXPECT_EQ(recorder.GetType(), CJxActionRecorder::_Type(4));
  EXPECT_TRUE(recorder.IsDetailed());
  EXPECT_TRUE(recorder.IsCapturingPolylineCreation());
  run(L"LINE");
  // A pause still counts as recording, but CIRCLE, run before the resume, is missing from the
  // final tree.
  recorder.Pause();
  EXPECT_TRUE(recorder.IsRecording());
  run(L"CIRCLE");
  recorder.Resume();
  run(L"ARC");

  // Playing and recording go side by side.
  recorder.StartPlaying();
  EXPECT_TRUE(recorder.IsPlaying() && recorder.IsRecording());
  recorder.AbortPlaying();   // nothing pending: only the flag
  EXPECT_FALSE(recorder.IsPlaying());

  CJxActionList records;
  recorder.StopRecording(records);
  EXPECT_EQ(tree(records), QStringLiteral("_LINE _ARC"));
  EXPECT_FALSE(recorder.IsDetailed());
  EXPECT_EQ(recorder.GetType(), CJxActionRecorder::kDefault);
  // The list still holds LINE and ARC from the first stop. A stop with no recording running must
  // empty it, not leave the old records in place.
  recorder.StopRecording(records);
  EXPECT_TRUE(records.empty());

  recorder.StartRecording(true, CJxActionRecorder::kDefault);
  EXPECT_TRUE(recorder.IsCapturingPolylineCreation());
  // Pauses are not counted: one resume ends both.
  recorder.Pause();
  recorder.Pause();
  recorder.Resume();
  run(L"LINE");   // heard once, though paused twice
  recorder.StopRecording(records);
  EXPECT_EQ(tree(records), QStringLiteral("_LINE"));
}

TEST(ActionRecorder, AStopFromInsideACommandLeavesNothingForTheNextRecording)
{
  CJxActionRecorderImpl recorder;
  CJxActionList records;
  recorder.StartRecording(true, CJxActionRecorder::kDefault);
  run(L"LINE");
  // The stop arrives while STOPMACRO is still running, so that command ends after the recording
  // has. Nothing of it may stay behind as an active command or a waiting record.
  run(L"STOPMACRO", [&] { recorder.StopRecording(records); }, CJxActionRecorderImpl::kNotRecorded);
  EXPECT_EQ(tree(records), QStringLiteral("_LINE"));
  EXPECT_EQ(recordWhile(recorder, [] { run(L"CIRCLE"); }), QStringLiteral("_CIRCLE"));
}

TEST(ActionRecorder, ARecorderDestroyedWhileRecordingHearsNoMore)
{
  {
    // No stop is called. The end of the block destroys the recorder in mid-recording, and its
    // destructor has to end the listening.
    CJxActionRecorderImpl recorder;
    recorder.StartRecording(true, CJxActionRecorder::kDefault);
    run(L"LINE", [] { run(L"ZOOM"); });
  }
  run(L"LINE");   // would reach a destroyed recorder
}

TEST(ActionRecorder, RecordsPlacedElsewhereGoToTheRunningCommand)
{
  CJxActionRecorderImpl recorder;
  const QString recorded = recordWhile(recorder, [&] {
    // No command is running here, so the record lands at the top level; the same call inside
    // LINE's body nests it there.
    recorder.AddAction(new CJxUserCommandImpl(L"_TOP", L"TOP", false));
    run(L"LINE", [&] { recorder.AddAction(new CJxUserCommandImpl(L"_INSIDE", L"INSIDE", false)); });
    // A null record is dropped; if it were kept, the tree would end in "?".
    recorder.AddAction(nullptr);
  });
  EXPECT_EQ(recorded, QStringLiteral("_TOP _LINE[_INSIDE]"));
}

TEST(ActionRecorder, SetVariableTokensNameTheVariable)
{
  // The rows fit one pass for each mark: apostrophes, then underscores, then full stops from the
  // front, and blanks, then line feeds from the end. A run of one mark goes whole, as in
  // ''__..OSMODE, but a mark met out of turn stays, as the underscore in '._CMDECHO does.
  const struct {
    const wchar_t* token;
    const wchar_t* name;
  } cases[] = {
    {L"'_.CMDECHO ", L"CMDECHO"},
    {L"'._CMDECHO", L"_CMDECHO"},   // the full stop comes before the underscore
    {L"CMDECHO \n", L"CMDECHO "},   // line feeds go after the blanks
    {L"''__..OSMODE", L"OSMODE"},
    {L"", L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CJxActionRecorderImpl::SetVariableName(c.token), CJxString(c.name)) << CJxString(c.token).utf8();
}

}  // namespace
