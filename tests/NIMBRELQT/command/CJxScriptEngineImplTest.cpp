// Script files: reading them, and running them line by line through the
// command parser.
#include "CommandFixture.h"
#include "JxSendCommand.h"
#include "JxCommandVariables.h"
#include "CJxSystemServicesImpl.h"
#include "CJxCommandWindow.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <OdError.h>
#include <OdSysVarDictionary.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextStream>
#include <sys/stat.h>
#include <cstdint>

using namespace CommandTest;

namespace {

// Writes small script files and checks both how they are read and how they run. Reading turns a
// file into a chain of result buffers, which itemsOf flattens into pairs of type and text for
// comparison. The engine's LoadScript puts such a chain into the document as its pending
// expression, and the command parser then takes commands and answers from it. The running tests
// reach it through a SCRIPT command they register first, then type with a path. Since the pending
// expression belongs to the document, tests that set it directly without running it clear it
// before they end.
std::vector<std::pair<int, std::wstring>> itemsOf(const OdResBufPtr& chain)
{
  std::vector<std::pair<int, std::wstring>> items;
  for (OdResBufPtr p = chain; !p.isNull(); p = p->next())
    items.emplace_back(p->restype(), p->getString().str());
  return items;
}

class Script : public CommandFixture {
protected:
  // Opening with WriteOnly truncates, so writing a name a second time replaces the file, which the
  // restart test relies on. The bytes go out without text translation, so line ends and encodings
  // stay as the test gave them. The QFile closes on return, so the content is complete before a
  // caller loads the path.
  QString write(const QString& name, const QByteArray& bytes)
  {
    const QString path = m_dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // A script command that asks for the file on the command line.
  void addScriptCommand(OdInt32 flags = 0)
  {
    // The flags default to 0. The test that starts a script in the middle of ASK passes 1 and
    // types the name with an apostrophe.
    AddCommand(L"_SCRIPT", L"SCRIPT", flags, [](OdEdCommandContext* c) {
      TestDocument* d = DocumentOf(c);
      OdResBufPtr path = d->io.Prompt(CJxString(L"Script file: "));
      // Only an answer of type 5005 is read as a path. A null answer or any other type ends the
      // command as a cancel, before the engine is touched.
      if (path.isNull() || path->restype() != 5005)
        throw OdEdCancel();
      // An answer can still carry the text that ended it, as "first\n" does in a test below, so
      // the path is trimmed before it is opened.
      d->engine->LoadScript(CJxString(path->getString()).trimmed());
    });
  }
  QTemporaryDir m_dir;
};

// The name becomes the suffix of the generated test's name, so it must be unique in the table and
// made of letters, digits or underscores.
struct ReadCase {
  const char* name;
  QByteArray bytes;
  std::vector<std::pair<int, std::wstring>> items;
};
class ReadTable : public Script, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTable, LinesBecomeTextItems)
{
  // The chain starts with an item of its own so that a successful load must replace it. This
  // matters for the files without lines, where the expected result is an empty chain rather than
  // the old item.
  OdResBufPtr chain = OdResBuf::newRb(5005, OdString(L"untouched"));
  ASSERT_TRUE(LoadScript(CJxString(write(QStringLiteral("s.scr"), GetParam().bytes)), chain));
  EXPECT_EQ(itemsOf(chain), GetParam().items);
}

// Each kept line becomes a 1000 item ending in "\n", and one empty 5000 item closes the chain:
// "A\r\nB" would give "A\n", "B\n" and the 5000. An empty line is kept as "\n", since it stands
// for Enter. When no line is kept there is no 5000 either, and the chain is null.
INSTANTIATE_TEST_SUITE_P(Cases, ReadTable, ::testing::Values(
  ReadCase{"ThreeLinesAndAnEmptyOne", QByteArray("LINE\n0,0\n1,1\n\n"),
           {{1000, L"LINE\n"}, {1000, L"0,0\n"}, {1000, L"1,1\n"}, {1000, L"\n"}, {5000, L""}}},
  ReadCase{"CommentsInTheFirstColumnOnly", QByteArray("; note\nZOOM\n  ; typed\n"),
           {{1000, L"ZOOM\n"}, {1000, L"  ; typed\n"}, {5000, L""}}},
  ReadCase{"WindowsLineEnds", QByteArray("A\r\nB\r\n"), {{1000, L"A\n"}, {1000, L"B\n"}, {5000, L""}}},
  ReadCase{"LastLineWithoutLineEnd", QByteArray("A\nB"), {{1000, L"A\n"}, {1000, L"B\n"}, {5000, L""}}},
  ReadCase{"OnlyComments", QByteArray(";a\n;b\n"), {}},
  ReadCase{"Empty", QByteArray(), {}},
  ReadCase{"Utf8", QByteArray("TEXT \xC3\xA9t\xC3\xA9\n"), {{1000, L"TEXT \u00e9t\u00e9\n"}, {5000, L""}}}),
  [](const ::testing::TestParamInfo<ReadCase>& i) { return std::string(i.param.name); });

// Only a regular file is read as a script: a named pipe without a writer
// would block the reading for ever, a device read without end.
TEST_F(Script, NothingButARegularFileIsRead)
{
  const QString fifo = m_dir.filePath(QStringLiteral("pipe.scr"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // Reading /dev/null would end at once and look like an empty file, which loads successfully
  // elsewhere in these tests. It is refused for its kind, not for its content.
  for (const QString& path : {fifo, m_dir.path(), QStringLiteral("/dev/zero"), QStringLiteral("/dev/null")}) {
    OdResBufPtr chain = OdResBuf::newRb(5005, OdString(L"untouched"));
    EXPECT_FALSE(LoadScript(CJxString(path), chain)) << path.toStdString();
    EXPECT_EQ(itemsOf(chain), (std::vector<std::pair<int, std::wstring>>{{5005, L"untouched"}}));
  }
  // Through a link to a regular file it is read.
  const QString file = write(QStringLiteral("real.scr"), QByteArray("ZOOM\n"));
  const QString link = m_dir.filePath(QStringLiteral("link.scr"));
  ASSERT_TRUE(QFile::link(file, link));
  OdResBufPtr chain;
  EXPECT_TRUE(LoadScript(CJxString(link), chain));
  EXPECT_EQ(itemsOf(chain), (std::vector<std::pair<int, std::wstring>>{{1000, L"ZOOM\n"}, {5000, L""}}));
}

TEST_F(Script, Utf16WithByteOrderMarkIsReadAsUtf16)
{
  QByteArray bytes;
  {
    // The stream buffers its output, so it lives in a scope of its own: its destructor flushes the
    // text into bytes before they are written to the file. Codec and byte order mark are set
    // before the first output because the mark goes in front of it.
    QTextStream out(&bytes);
    out.setCodec(QTextCodec::codecForName("UTF-16LE"));
    out.setGenerateByteOrderMark(true);
    out << QString::fromWCharArray(L"TEXT \u0416\n");
  }
  OdResBufPtr chain;
  ASSERT_TRUE(LoadScript(CJxString(write(QStringLiteral("u.scr"), bytes)), chain));
  EXPECT_EQ(itemsOf(chain), (std::vector<std::pair<int, std::wstring>>{{1000, L"TEXT \u0416\n"}, {5000, L""}}));
}

TEST_F(Script, MissingFileLeavesEverythingAsItWas)
{
  OdResBufPtr chain = OdResBuf::newRb(5005, OdString(L"kept"));
  EXPECT_FALSE(LoadScript(CJxString(m_dir.filePath(QStringLiteral("none.scr"))), chain));
  EXPECT_EQ(itemsOf(chain).size(), 1u);
  doc().SetExpressionToExecute(chain);
  EXPECT_FALSE(doc().engine->LoadScript(CJxString(m_dir.filePath(QStringLiteral("none.scr")))));
  // Compares the chain itself, not just its text: a failed load must leave the very same pending
  // expression in place.
  EXPECT_EQ(doc().GetExpressionToExecute(), chain);
  doc().SetExpressionToExecute(OdResBufPtr());
}

TEST_F(Script, AFileWithoutLinesClearsThePendingInput)
{
  doc().SetExpressionToExecute(OdResBuf::newRb(1000, OdString(L"X\n")));
  // Loading succeeds although nothing is left to run, and the null chain replaces the pending
  // "X\n". A missing file, in contrast, returns false and keeps it.
  EXPECT_TRUE(doc().engine->LoadScript(CJxString(write(QStringLiteral("c.scr"), QByteArray(";only\n")))));
  EXPECT_TRUE(doc().GetExpressionToExecute().isNull());
}

TEST_F(Script, RestartReadsTheFileAgainAndPauseChangesNothing)
{
  // With no script loaded yet, a restart has nothing to read and must leave the pending expression
  // null.
  doc().engine->Restart();
  EXPECT_TRUE(doc().GetExpressionToExecute().isNull());
  const QString path = write(QStringLiteral("r.scr"), QByteArray("ONE\n"));
  ASSERT_TRUE(doc().engine->LoadScript(CJxString(path)));
  EXPECT_EQ(itemsOf(doc().GetExpressionToExecute()).front().second, std::wstring(L"ONE\n"));
  // The file changes under the same name, so getting "TWO\n" shows that Restart goes back to the
  // path and does not reuse the lines it read before.
  write(QStringLiteral("r.scr"), QByteArray("TWO\n"));
  doc().engine->Restart();
  EXPECT_EQ(itemsOf(doc().GetExpressionToExecute()).front().second, std::wstring(L"TWO\n"));
  doc().engine->SetActive(true);
  doc().engine->PauseScript();
  doc().engine->ResumeScript();
  EXPECT_TRUE(doc().engine->IsActive());
  doc().engine->SetActive(false);
  doc().SetExpressionToExecute(OdResBufPtr());
}

TEST_F(Script, RunsLineByLineAndItsCommandsTakeTheFollowingLines)
{
  std::vector<std::wstring> answers;
  int echo = 0;
  bool scriptSeen = false;
  addScriptCommand();
  askCommand(&answers);
  AddCommand(L"_ECHO", L"ECHO", 0, [&](OdEdCommandContext* c) {
    ++echo;
    scriptSeen = DocumentOf(c)->IsScriptActive();
  });
  // ECHO runs, the first ASK takes "first\n", the comment line is dropped while reading, the
  // second ASK takes the empty line as "\n", and the last ECHO makes the count 2.
  const QString path = write(QStringLiteral("run.scr"), QByteArray("ECHO\nASK\nfirst\n; skipped\nASK\n\nECHO\n"));
  type((L"SCRIPT " + path.toStdWString() + L"\n").c_str());
  EXPECT_EQ(echo, 2);
  EXPECT_TRUE(scriptSeen);
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"first\n", L"\n"}));
  EXPECT_FALSE(doc().IsScriptActive());
  EXPECT_TRUE(doc().GetExpressionToExecute().isNull());
  // Nothing of the script went into the histories.
  EXPECT_EQ(doc().GetCommandNames().Size(), 1u);
}

struct StopCase {
  const char* name;
  const char* badLine;
};
class ScriptStops : public Script, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ScriptStops, AtAFailingLine)
{
  int echo = 0;
  addScriptCommand();
  countCommand(&echo, L"_ECHO", L"ECHO");
  AddCommand(L"_FAIL", L"FAIL", 0, [](OdEdCommandContext*) { throw OdError(eInvalidInput); });
  AddCommand(L"_ESC", L"ESC", 0, [](OdEdCommandContext*) { throw OdEdCancel(); });
  // The bad line stands after the first ECHO, so a count of 1 means the script got that far and
  // dropped both lines behind it. An unknown name, an error and a cancel must all end it alike.
  const QString path = write(QStringLiteral("stop.scr"),
                             QByteArray("ECHO\n") + GetParam().badLine + QByteArray("\nECHO\nECHO\n"));
  type((L"SCRIPT " + path.toStdWString() + L"\n").c_str());
  EXPECT_EQ(echo, 1);
  EXPECT_FALSE(doc().IsScriptActive());
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptStops, ::testing::Values(
  StopCase{"UnknownName", "NOSUCH"}, StopCase{"Error", "FAIL"}, StopCase{"Cancel", "ESC"}),
  [](const ::testing::TestParamInfo<StopCase>& i) { return std::string(i.param.name); });

TEST_F(Script, GoesOnInTheDrawingItActivates)
{
  std::vector<CJxDocument*> ranIn;
  addScriptCommand();
  AddCommand(L"_ECHO", L"ECHO", 0, [&](OdEdCommandContext* c) { ranIn.push_back(DocumentOf(c)); });
  AddCommand(L"_SWITCH", L"SWITCH", 0, [](OdEdCommandContext*) { Activate(OtherDoc()); });
  const QString path = write(QStringLiteral("switch.scr"), QByteArray("ECHO\nSWITCH\nECHO\nECHO\n"));
  type((L"SCRIPT " + path.toStdWString() + L"\n").c_str());
  // The first ECHO runs in the starting drawing. The two lines behind SWITCH are taken by the
  // drawing it made active, so the remaining input moves along with the activation.
  EXPECT_EQ(ranIn, (std::vector<CJxDocument*>{&doc(), &other(), &other()}));
  Activate(doc());
}

TEST_F(Script, StartedWhileAPromptWaitsFeedsThatPrompt)
{
  std::vector<std::wstring> answers;
  addScriptCommand(1);
  askCommand(&answers);
  const QString path = write(QStringLiteral("answer.scr"), QByteArray("from the text\n"));
  type((L"ASK 'SCRIPT " + path.toStdWString() + L"\n").c_str());
  // A blank ends this answer, so ASK gets "from " and the rest of the line stays pending. With ASK
  // finished, "the" is read as a command name.
  EXPECT_EQ(answers, std::vector<std::wstring>{L"from "});
  // The rest of the script line ran as a command afterwards.
  EXPECT_TRUE(contains(doc().Output(), "Unrecognized command the.")) << text(doc().Output());
  EXPECT_EQ(doc().io.unanswered, 0) << text(doc().Output());
}

// A script that starts itself on its last line runs again after itself, in
// the same run: pass after pass at one stack depth, until a user break
// (Escape) ends it.
TEST_F(Script, AScriptThatStartsItselfRepeatsWithoutNestingUntilABreak)
{
  addScriptCommand();
  int passes = 0;
  // The address of a local variable in the command stands for the stack depth. If passes nested,
  // it would move from one to the next.
  std::vector<std::uintptr_t> depths;
  AddCommand(L"_PASS", L"PASS", 0, [&](OdEdCommandContext*) {
    char here = 0;
    depths.push_back(reinterpret_cast<std::uintptr_t>(&here));
    if (++passes == 3000)
      Hub().SetUserBreak(true);
  });
  const QString path = m_dir.filePath(QStringLiteral("self.scr"));
  write(QStringLiteral("self.scr"), QByteArray("PASS\nSCRIPT ") + path.toUtf8() + "\n");
  type((L"SCRIPT " + path.toStdWString() + L"\n").c_str());
  EXPECT_EQ(passes, 3000);
  ASSERT_GE(depths.size(), 3u);
  // The first pass was started from the typed line, not by the script itself, so the comparison
  // begins with the second. The size check above keeps that index valid.
  EXPECT_EQ(depths[1], depths.back()) << "each pass runs at the same stack depth";
  EXPECT_FALSE(doc().IsScriptActive());
  EXPECT_TRUE(contains(doc().Output(), "*Cancel*")) << text(doc().Output());
}

// Escape in the command line ends such a script too: the running script
// sees the key between its runs.
TEST_F(Script, EscapeEndsAScriptThatStartsItself)
{
  CJxCommandWindow* window = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (!window)
      window = top->findChild<CJxCommandWindow*>();
  ASSERT_NE(window, nullptr);
  // The window shows no drawing of its own here; it takes keys all the same.
  window->setEnabled(true);
  addScriptCommand();
  int passes = 0;
  AddCommand(L"_PASS", L"PASS", 0, [&](OdEdCommandContext*) {
    // The key is posted, not sent, so it waits in the event queue until the running script lets
    // events through.
    if (++passes == 200)
      QCoreApplication::postEvent(window->GetCommandLine(),
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // Should the key be lost, the test still ends.
    if (passes == 2000)
      Hub().SetUserBreak(true);
  });
  const QString path = m_dir.filePath(QStringLiteral("self.scr"));
  write(QStringLiteral("self.scr"), QByteArray("PASS\nSCRIPT ") + path.toUtf8() + "\n");
  type((L"SCRIPT " + path.toStdWString() + L"\n").c_str());
  EXPECT_GE(passes, 200);
  // The key is queued during pass 200, so a little slack is left for the pass at which it is
  // noticed. If it were lost, the fallback break at 2000 would end the run but this check would
  // fail.
  EXPECT_LE(passes, 202) << "it ended at the next start";
  EXPECT_FALSE(doc().IsScriptActive());
}

// A script started inside a script runs first; the rest of the outer one
// follows. Started over and over before the end, it stops at a bound.
TEST_F(Script, AScriptStartedInsideAScriptRunsBeforeTheRestOfIt)
{
  addScriptCommand();
  std::vector<std::wstring> ran;
  AddCommand(L"_INNER", L"INNER", 0, [&](OdEdCommandContext*) { ran.push_back(L"inner"); });
  AddCommand(L"_OUTER", L"OUTER", 0, [&](OdEdCommandContext*) { ran.push_back(L"outer"); });
  const QString inner = write(QStringLiteral("inner.scr"), QByteArray("INNER\n"));
  const QString outer = write(QStringLiteral("outer.scr"), QByteArray("OUTER\nSCRIPT ") + inner.toUtf8() + "\nOUTER\n");
  type((L"SCRIPT " + outer.toStdWString() + L"\n").c_str());
  EXPECT_EQ(ran, (std::vector<std::wstring>{L"outer", L"inner", L"outer"}));

  int after = 0;
  countCommand(&after, L"_AFTER", L"AFTER");
  const QString path = m_dir.filePath(QStringLiteral("again.scr"));
  // Here a line follows the self start, so each start leaves another AFTER pending and the levels
  // pile up, unlike a script that starts itself on its last line. At the bound the whole run is
  // dropped, so none of the pending AFTER lines run.
  write(QStringLiteral("again.scr"), QByteArray("SCRIPT ") + path.toUtf8() + "\nAFTER\n");
  type((L"SCRIPT " + path.toStdWString() + L"\n").c_str());
  EXPECT_TRUE(contains(doc().Output(), "nest more than 100 deep")) << text(doc().Output());
  EXPECT_EQ(after, 0) << "the script ended";
  EXPECT_FALSE(doc().IsScriptActive());
}

// FILEDIA belongs to the host services, which this program does not start:
// the kit's dictionary gets an entry of the test's own under the name.
OdInt16 g_fileDia = 1;
OdResBufPtr getFileDia(const OdDbDatabase*) { return OdResBuf::newRb(5003, int(g_fileDia)); }
void setFileDia(OdDbDatabase*, const OdResBuf* value) { g_fileDia = value->getInt16(); }

TEST_F(Script, FileDialogSettingComesBackAfterTheScript)
{
  OdSysVarDictionary* variables = odSysVarDictionary();
  ASSERT_NE(variables, nullptr);
  // Keeps the entry that may already exist under this name, so it can be put back at the end. If
  // there was none, the test's entry is removed.
  OdRxObjectPtr former = variables->getAt(OdString(L"FILEDIA"));
  variables->add(OdString(L"FILEDIA"), 5003, &getFileDia, &setFileDia);
  ASSERT_TRUE(JxCommandVariables::SetInt(L"FILEDIA", 1));
  {
    // The engine is created while FILEDIA is 1, then the value drops to 0 as a script might leave
    // it. Once the recent parser is reset and the engine is gone, it must be 1 again.
    CJxScriptEngineImpl engine(&doc());
    JxCommandVariables::SetInt(L"FILEDIA", 0);
    engine.ResetRecentParser();
  }
  EXPECT_EQ(JxCommandVariables::GetInt(L"FILEDIA", -1), 1);
  // Looks at the variable behind the test's own entry, to show that the value was restored through
  // its setter.
  EXPECT_EQ(g_fileDia, 1);
  if (former.isNull())
    variables->remove(OdString(L"FILEDIA"));
  else
    variables->putAt(OdString(L"FILEDIA"), former.get());
}

} // namespace
