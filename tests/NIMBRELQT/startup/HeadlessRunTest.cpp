// Headless runs as a user, a script or an add-in makes them: every one ends
// by itself within seconds, with its documented status, and what it saved
// reads back in an outside reader. The runs use the program built with
// AddressSanitizer where there is one, so a read through a freed document
// fails the run instead of passing unseen.
#include "JxProgramRun.h"
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/stat.h>
#include <optional>
#include <unistd.h>

namespace {

const char* const kNotToItsEnd = "The script did not run to its end: a line failed or a command was cancelled.";

class HeadlessRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    run.useSanitizedProgram();
  }
  // A drawing of a few entities that ezdxf wrote.
  QString makeDrawing(const QString& name)
  {
    const QString path = run.filePath(name);
    JxTest::RunResult r;
    run.python(QStringLiteral("import sys, ezdxf\n"
                              "doc = ezdxf.new('R2010')\n"
                              "msp = doc.modelspace()\n"
                              "msp.add_line((0, 0), (10, 0))\n"
                              "msp.add_circle((5, 5), 2)\n"
                              "doc.saveas(sys.argv[1])\n"),
               {path}, &r);
    EXPECT_TRUE(r.ended()) << r.describe();
    return path;
  }
  // The entity types of a drawing as ezdxf reads it (audited), sorted.
  QString entitiesOf(const QString& path)
  {
    JxTest::RunResult r;
    const QString out = run.python(QStringLiteral("import sys, ezdxf\n"
                                                  "doc = ezdxf.readfile(sys.argv[1])\n"
                                                  "assert not doc.audit().has_errors\n"
                                                  "print(' '.join(sorted(e.dxftype() for e in doc.modelspace())))\n"),
                                   {path}, &r);
    EXPECT_TRUE(r.ended()) << r.describe();
    return out.trimmed();
  }

  JxTest::ProgramRun run;
};

struct Sequence {
  const char* name;
  const char* script;  // %1 is the sample drawing's path
  bool onADrawing;     // the drawing is named on the command line
  int status;
  const char* says;    // a line of the output, or empty
  const char* entities;  // what the drawing holds afterwards, or empty
};

void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

// Drawings made and closed by the commands the script runs; lines that
// fail; a script that ends without "_EXIT".
const Sequence kSequences[] = {
  {"NewNewExit", "_NEW\n_NEW\n_EXIT\n", false, 0, "", ""},
  {"OpenNewExit", "_OPEN\n%1\n_NEW\n_EXIT\n", false, 0, "", "CIRCLE LINE"},
  {"CloseGoesOnInTheDrawingLeft", "_NEW\n_CLOSE\n(+ 1 2)\n_EXIT\n", true, 0, "3", "CIRCLE LINE"},
  {"AnUnknownCommandStopsTheScript", "FOOBAR\n_LINE\n0,0\n3,3\n\n_EXIT\n", true, 3,
   "Unrecognized command FOOBAR. Press F1 for help.", "CIRCLE LINE"},
  {"ACancelledCommandStopsTheScript", "_CIRCLE\n1,1\n^C\n_LINE\n0,0\n3,3\n\n_EXIT\n", true, 3, kNotToItsEnd,
   "CIRCLE LINE"},
  {"TheEndOfTheScriptEndsTheRun", "_LINE\n0,0\n3,3\n\n", true, 0, "", "CIRCLE LINE LINE"},
  {"TheEndAtAPromptCancelsAndEndsTheRun", "_LINE\n0,0\n3,3\n\n_CIRCLE\n", true, 3, kNotToItsEnd, "CIRCLE LINE LINE"},
  // What the shipped menus and the sheet tabs run says its part without a
  // display and goes on: the preview shows nothing, the page layout
  // manager is none, the help names its file.
  {"ThePreviewWithoutADisplaySaysSoAndTheRunGoesOn", "_PREVIEW\n_EXIT\n", true, 0,
   "The print preview is not shown without a display.", "CIRCLE LINE"},
  {"ThePageLayoutManagerSaysThereIsNone", "_PAGELAYOUT\n_EXIT\n", true, 0,
   "There is no page layout manager here: a sheet prints with the settings its drawing keeps. Print Preview shows "
   "the sheet as it prints.",
   "CIRCLE LINE"},
};

class HeadlessSequence : public HeadlessRun, public ::testing::WithParamInterface<Sequence> {};

TEST_P(HeadlessSequence, EndsByItselfWithItsStatus)
{
  const Sequence& s = GetParam();
  const QString drawing = makeDrawing(QStringLiteral("plan.dxf"));
  const QByteArray before = [&] {
    QFile f(drawing);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  // The run's own time-out tells a run that does not end by itself.
  const JxTest::RunResult r =
    run.runScript(s.onADrawing ? drawing : QString(), QString::fromLatin1(s.script).arg(drawing), 120000);
  ASSERT_TRUE(r.ended(s.status)) << r.describe();
  if (*s.says)
    EXPECT_TRUE(r.out.split(QLatin1Char('\n')).contains(QString::fromLatin1(s.says))) << r.describe();
  if (*s.entities)
    EXPECT_EQ(entitiesOf(drawing), QString::fromLatin1(s.entities));
  if (!*s.entities || QString::fromLatin1(s.entities) == QStringLiteral("CIRCLE LINE")) {
    QFile f(drawing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before) << "a drawing the script did not change was written";
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, HeadlessSequence, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

// An untitled drawing's "_QSAVE" asks for a name: the script's next line is
// the answer, as typed input is.
TEST_F(HeadlessRun, QsaveOfAnUntitledDrawingTakesTheNextLineAsTheName)
{
  const JxTest::RunResult r = run.runScript(QString(), QStringLiteral("_NEW\n_CIRCLE\n0,0\n4\n_QSAVE\nnamed\n_EXIT\n"), 30000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(entitiesOf(run.filePath(QStringLiteral("named.dxf"))), QStringLiteral("CIRCLE"));
}

// A file named on the command line that the run cannot use ends a headless
// run at once with its message and status 2: nothing runs in its place, and
// nothing is written.
struct Unusable {
  const char* name;
  const char* drawing;  // a name in the working folder, made by the test
  const char* contents; // null: no such file
  bool script;          // the script is missing instead of the drawing
  const char* says;     // on standard error
};

void PrintTo(const Unusable& u, std::ostream* os) { *os << u.name; }

const Unusable kUnusable[] = {
  {"MissingDrawing", "nosuch.dxf", nullptr, false, "Cannot find drawing nosuch.dxf."},
  {"NoDrawingAtAll", "garbage.dxf", "this is no drawing\n", false, "The file is no drawing of a known format"},
  {"MissingScript", "", nullptr, true, "Cannot find script"},
};

class HeadlessUnusableFile : public HeadlessRun, public ::testing::WithParamInterface<Unusable> {};

TEST_P(HeadlessUnusableFile, EndsTheRunWithStatusTwo)
{
  const Unusable& u = GetParam();
  QStringList args;
  if (*u.drawing) {
    if (u.contents)
      run.writeFile(QString::fromLatin1(u.drawing), QByteArray(u.contents));
    args << QString::fromLatin1(u.drawing);
  }
  const QString script = u.script ? run.filePath(QStringLiteral("nosuch.scr"))
                                  : run.writeFile(QStringLiteral("run.scr"), QStringLiteral("_QSAVE\n_EXIT\n"));
  const JxTest::RunResult r = run.run(args << QStringLiteral("-b") << script, 120000);
  ASSERT_TRUE(r.ended(2)) << r.describe();
  EXPECT_TRUE((r.out + r.err).contains(QString::fromLatin1(u.says))) << r.describe();
  const QStringList written = QDir(run.path()).entryList({QStringLiteral("*.dxf"), QStringLiteral("*.bak")}, QDir::Files);
  EXPECT_EQ(written, u.contents ? QStringList{QString::fromLatin1(u.drawing)} : QStringList()) << written.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, HeadlessUnusableFile, ::testing::ValuesIn(kUnusable),
                         [](const ::testing::TestParamInfo<Unusable>& info) { return std::string(info.param.name); });

// The version needs no display: no platform plugin is loaded for it.
TEST_F(HeadlessRun, TheVersionPrintsWithoutADisplay)
{
  run.env().remove(QStringLiteral("QT_QPA_PLATFORM"));
  run.env().remove(QStringLiteral("DISPLAY"));
  run.env().remove(QStringLiteral("WAYLAND_DISPLAY"));
  const JxTest::RunResult r = run.runProgram(QStringLiteral("tessarine"), {QStringLiteral("--version")}, 30000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.startsWith(QStringLiteral("Version Information:\nProduct version: "))) << r.describe();
}

// '_ABOUT shows the About box (headless: its caption and text on standard
// error), which names the program and the version --version prints, also
// transparently inside a command: LINE goes on and draws its line.
TEST_F(HeadlessRun, AboutNamesTheVersionTheVersionSwitchPrints)
{
  const JxTest::RunResult version = run.runProgram(run.application(), {QStringLiteral("--version")}, 30000);
  ASSERT_TRUE(version.ended()) << version.describe();
  const QString lines = version.out.section(QLatin1Char('\n'), 1).trimmed();
  ASSERT_TRUE(lines.startsWith(QLatin1String("Product version: "))) << version.describe();
  const QString drawing = makeDrawing(QStringLiteral("plan.dxf"));
  const JxTest::RunResult r =
    run.runScript(drawing, QStringLiteral("'_ABOUT\n_LINE\n0,0\n'_ABOUT\n3,3\n\n_QSAVE\n_EXIT\n"), 30000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(r.err.count(QStringLiteral("[About Tessarine] Tessarine\n") + lines + QLatin1Char('\n')), 2) << r.describe();
  EXPECT_EQ(entitiesOf(drawing), QStringLiteral("CIRCLE LINE LINE"));
}

// --- add-ins that close or open drawings while a command or a script runs

// An add-in command closes the drawing it runs in; the script goes on in
// the drawing left.
TEST_F(HeadlessRun, AnAddinCommandClosingItsOwnDrawing)
{
  const QString drawing = makeDrawing(QStringLiteral("plan.dxf"));
  const QString other = makeDrawing(QStringLiteral("other.dxf"));
  run.listAddin(QStringLiteral("addin.xml"), QStringLiteral(TS_PROBE_ADDIN), true);
  run.env().insert(QStringLiteral("TESS_APITEST"),
                   run.writeFile(QStringLiteral("calls.txt"), QStringLiteral("app.CloseDocument \"%1\" 0\n").arg(other)));
  const JxTest::RunResult r =
    run.runScript(drawing, QStringLiteral("_OPEN\n%1\nAPITEST\n_CIRCLE\n0,0\n2\n_QSAVE\n_EXIT\n").arg(other), 30000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("APITEST CloseDocument 1"))) << r.describe();
  EXPECT_EQ(entitiesOf(drawing), QStringLiteral("CIRCLE CIRCLE LINE"));
  EXPECT_EQ(entitiesOf(other), QStringLiteral("CIRCLE LINE"));
}

// A start-up add-in opens a drawing, whose start runs the script, which
// ends the run while the add-in is still being loaded.
TEST_F(HeadlessRun, AStartupAddinOpeningADrawingWhileTheScriptExits)
{
  const QString drawing = makeDrawing(QStringLiteral("plan.dxf"));
  run.listAddin(QStringLiteral("addin.xml"), QStringLiteral(TS_SAMPLE_ADDIN), true);
  run.env().insert(QStringLiteral("VQ_SAMPLE_ADDIN_DRAWING"), drawing);
  run.env().insert(QStringLiteral("VQ_SAMPLE_ADDIN_SAVE_AS"), run.filePath(QStringLiteral("copy.dxf")));
  const JxTest::RunResult r = run.runScript(QString(), QStringLiteral("_EXIT\n"), 30000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(entitiesOf(drawing), QStringLiteral("CIRCLE LINE"));
}

// A quit request (SIGTERM) at any moment of the start, from the moment the
// program takes it as one, ends the run as a later one does: status 0, no
// other signal, also while a start-up add-in is being loaded.
struct EarlyQuit {
  int afterMs;
  bool addin;
};

class HeadlessEarlyQuit : public HeadlessRun, public ::testing::WithParamInterface<EarlyQuit> {};

TEST_P(HeadlessEarlyQuit, EndsTheRunCleanly)
{
  if (GetParam().addin)
    run.listAddin(QStringLiteral("addin.xml"), QStringLiteral(TS_SAMPLE_ADDIN), true);
  JxTest::RunningProgram program = run.startApplication({});
  ASSERT_TRUE(program.waitForHandler(SIGTERM, 30000)) << program.describe();
  QThread::msleep(GetParam().afterMs);
  program.signal(SIGTERM);
  const JxTest::RunResult r = program.finish(30000);
  EXPECT_TRUE(r.ended()) << "SIGTERM " << GetParam().afterMs << " ms into the start: " << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Moments, HeadlessEarlyQuit,
                         ::testing::Values(EarlyQuit{0, false}, EarlyQuit{50, true}, EarlyQuit{150, false},
                                           EarlyQuit{300, true}, EarlyQuit{500, false}),
                         [](const ::testing::TestParamInfo<EarlyQuit>& info) {
                           return std::to_string(info.param.afterMs) + (info.param.addin ? "msWithAddin" : "ms");
                         });

// --- hand-over of drawings to the running instance

// Starts the instance and waits until it listens for hand-overs.
class HandOver : public HeadlessRun {
protected:
  void SetUp() override
  {
    HeadlessRun::SetUp();
    first.emplace(run.startApplication({}));
    socket = run.filePath(QStringLiteral("run/tessarine-%1/CAD_Application.sock").arg(::getuid()));
    ASSERT_TRUE(first->waitUntil([this] { return QFile::exists(socket); }, 20000)) << first->describe();
  }
  void TearDown() override
  {
    if (first)
      first->stop(20000);
  }
  // Whether the instance opened the drawing (an open drawing is locked).
  bool opened(const QString& drawing)
  {
    return first->waitUntil([&] { return QFile::exists(drawing + QStringLiteral(".lck")); }, 10000);
  }
  // Sends a message as a second start does.
  void send(const QString& message)
  {
    QLocalSocket s;
    s.connectToServer(socket);
    ASSERT_TRUE(s.waitForConnected(5000));
    const QByteArray bytes = message.toUtf8();
    QByteArray frame(4, '\0');
    frame[0] = char(bytes.size() >> 24);
    frame[1] = char(bytes.size() >> 16);
    frame[2] = char(bytes.size() >> 8);
    frame[3] = char(bytes.size());
    s.write(frame + bytes);
    ASSERT_TRUE(s.waitForBytesWritten(5000));
    s.disconnectFromServer();
  }

  std::optional<JxTest::RunningProgram> first;
  QString socket;
};

// A second start in another folder names the drawing relative to its own
// folder: the instance gets it by its absolute name and opens it.
TEST_F(HandOver, ARelativeNameFromAnotherFolderIsOpened)
{
  QDir().mkpath(run.filePath(QStringLiteral("elsewhere")));
  const QString drawing = makeDrawing(QStringLiteral("elsewhere/a.dxf"));
  const JxTest::RunResult second = run.run({QStringLiteral("a.dxf")}, 30000, run.filePath(QStringLiteral("elsewhere")));
  ASSERT_TRUE(second.ended()) << second.describe();
  EXPECT_TRUE(opened(drawing)) << first->describe();
}

// Names holding a double quote between blanks, or a letter beyond ASCII,
// reach the instance as they are: each second start hands its drawing
// over and ends at once, and the instance opens both.
TEST_F(HandOver, NamesWithQuotesBlanksAndAccentsArriveUnchanged)
{
  const QFileInfo folder(QFileInfo(socket).absolutePath());
  EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions()) << "the socket's folder is the user's alone";
  QStringList drawings;
  for (const QString& name : {QStringLiteral("q\" \"r.dxf"), QStringLiteral("plan \u00e9.dxf")}) {
    const QString drawing = makeDrawing(name);
    drawings << drawing;
    const JxTest::RunResult second = run.run({name}, 60000);
    EXPECT_TRUE(second.ended()) << "the second start did not end by itself\n" << second.describe();
    EXPECT_FALSE(second.out.contains(QStringLiteral("._DOCINIT"))) << "the second start opened the drawing itself";
  }
  for (const QString& drawing : drawings)
    EXPECT_TRUE(opened(drawing)) << drawing.toStdString() << first->describe();
  const JxTest::RunResult ended = first->stop(20000);
  EXPECT_TRUE(ended.ended()) << ended.describe();
  EXPECT_FALSE(ended.err.contains(QStringLiteral("Cannot find drawing"))) << ended.describe();
  EXPECT_FALSE(ended.out.contains(QStringLiteral("Cannot find drawing"))) << ended.describe();
}

// A second start with a drawing and a script, from a folder of its own that
// names both relative to it, is a run of its own while the instance runs:
// it is not handed over, its script runs there, says its lines and saves,
// and it ends with the script's status; the instance never opens the
// drawing. A message that names a script (sent by hand, since no second
// start sends one) by a relative name or as a named pipe opens its drawing
// but runs nothing, and the instance says why.
TEST_F(HandOver, AStartWithAScriptRunsItselfAndAScriptSentIsCheckedThere)
{
  QDir().mkpath(run.filePath(QStringLiteral("elsewhere")));
  const QString drawing = makeDrawing(QStringLiteral("elsewhere/a.dxf"));
  run.writeFile(QStringLiteral("elsewhere/fix.scr"),
                QStringLiteral("_LINE\n2,2\n5,6\n\n_QSAVE\n(princ \"\\nFIX-RAN\")\n"));
  const JxTest::RunResult second = run.run({QStringLiteral("a.dxf"), QStringLiteral("-b"), QStringLiteral("fix.scr")},
                                           60000, run.filePath(QStringLiteral("elsewhere")));
  ASSERT_TRUE(second.ended()) << second.describe();
  EXPECT_EQ(second.exitCode, 0) << second.describe();
  EXPECT_TRUE(second.out.contains(QStringLiteral("FIX-RAN"))) << "the script did not run in the second start\n"
                                                               << second.describe();
  EXPECT_EQ(run.python(QStringLiteral("import sys, ezdxf\n"
                                      "doc = ezdxf.readfile(sys.argv[1])\n"
                                      "print(sorted('%g,%g-%g,%g' % (l.dxf.start.x, l.dxf.start.y, l.dxf.end.x, "
                                      "l.dxf.end.y) for l in doc.modelspace().query('LINE')))\n"),
                       {drawing})
              .trimmed(),
            QStringLiteral("['0,0-10,0', '2,2-5,6']"));
  EXPECT_FALSE(QFile::exists(drawing + QStringLiteral(".lck"))) << "the instance opened the drawing too";

  const QString relative = makeDrawing(QStringLiteral("b.dxf"));
  const QString piped = makeDrawing(QStringLiteral("c.dxf"));
  const QString pipe = run.filePath(QStringLiteral("pipe.scr"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  send(QStringLiteral("\"tessarine\" \"%1\" \"-b\" \"elsewhere/fix.scr\" ").arg(relative));
  send(QStringLiteral("\"tessarine\" \"%1\" \"-b\" \"%2\" ").arg(piped, pipe));
  EXPECT_TRUE(opened(relative));
  EXPECT_TRUE(opened(piped));
  const JxTest::RunResult ended = first->stop(20000);
  EXPECT_TRUE(ended.ended()) << ended.describe();
  EXPECT_TRUE(ended.out.contains(
    QStringLiteral("The script elsewhere/fix.scr that came with %1 is not run: it is not named by its full path.")
      .arg(relative)))
    << ended.describe();
  EXPECT_TRUE(ended.out.contains(
    QStringLiteral("The script %1 that came with %2 is not run. Unable to open \"%1\": it is a named pipe, not a file.")
      .arg(pipe, piped)))
    << ended.describe();
  EXPECT_EQ(entitiesOf(relative), QStringLiteral("CIRCLE LINE"));
  EXPECT_EQ(entitiesOf(piped), QStringLiteral("CIRCLE LINE"));
}

// A hidden instance has no window to open a drawing in: it refuses the
// hand-over, and the second start says so on its standard error and opens
// the drawing as an instance of its own instead of ending with the drawing
// lost.
TEST_F(HeadlessRun, AHiddenInstanceRefusesAHandOverAndTheSecondStartOpensTheDrawing)
{
  JxTest::RunningProgram first = run.startApplication({QStringLiteral("-h")});
  const QString socket = run.filePath(QStringLiteral("run/tessarine-%1/CAD_Application.sock").arg(::getuid()));
  ASSERT_TRUE(first.waitUntil([&] { return QFile::exists(socket); }, 20000)) << first.describe();
  const QString drawing = makeDrawing(QStringLiteral("b.dxf"));
  JxTest::RunningProgram second = run.startApplication({drawing});
  const bool opened = second.waitUntil([&] { return QFile::exists(drawing + QStringLiteral(".lck")); }, 30000);
  const JxTest::RunResult secondEnded = second.stop(20000);
  const JxTest::RunResult firstEnded = first.stop(20000);
  EXPECT_TRUE(opened) << "nobody opened the drawing\n" << secondEnded.describe();
  EXPECT_TRUE(secondEnded.err.contains(
    QStringLiteral("The running instance cannot open drawings (it was started hidden). This start opens its drawing as "
                   "an instance of its own.")))
    << secondEnded.describe();
  EXPECT_TRUE(firstEnded.ended()) << firstEnded.describe();
}

// A name the instance cannot find is reported; the instance goes on and
// takes the next hand-over, and quits normally.
TEST_F(HandOver, ANameThatCannotBeFoundIsReportedAndTheInstanceGoesOn)
{
  const QString drawing = makeDrawing(QStringLiteral("b.dxf"));
  send(QStringLiteral("\"tessarine\" \"nowhere/missing.dxf\" "));
  send(QStringLiteral("\"tessarine\" \"%1\" ").arg(drawing));
  EXPECT_TRUE(opened(drawing));
  const JxTest::RunResult ended = first->stop(20000);
  ASSERT_FALSE(ended.timedOut) << ended.describe();
  EXPECT_EQ(ended.signal, 0);
  EXPECT_EQ(ended.exitCode, 0);
  EXPECT_TRUE(ended.err.contains(QStringLiteral("missing.dxf")));
}

// Each start writes the platform's graphics description to glinfo.txt in
// the temporary folder, for support: a file that says it already stays as
// it is (not rewritten), one that says something else is written anew.
TEST(GraphicsDescriptionRun, IsWrittenOnlyWhenItChanged)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString path = run.filePath(QStringLiteral("tmp/glinfo.txt"));
  auto contents = [&path]() {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
  };
  JxTest::RunResult r = run.runScript(QString(), QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QByteArray first = contents();
  EXPECT_TRUE(first.startsWith("platform: offscreen\n")) << first.toStdString();

  // The same description: the file keeps its (old) time.
  const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
  }
  r = run.runScript(QString(), QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(contents(), first);
  EXPECT_EQ(QFileInfo(path).lastModified().toUTC(), old);

  // Another one (of the same length too): written anew.
  QByteArray stale = first;
  stale[0] = 'P';
  for (const QByteArray& before : {QByteArray("stale\n"), stale}) {
    run.writeFile(QStringLiteral("tmp/glinfo.txt"), before);
    r = run.runScript(QString(), QStringLiteral("_EXIT\n"));
    ASSERT_TRUE(r.ended()) << r.describe();
    EXPECT_EQ(contents(), first) << before.toStdString();
  }
}

} // namespace
