// The program run headless on drawings and scripts, as a user would run it,
// with the saved drawings checked by an outside reader (python3-ezdxf).
#include "JxCheckedRun.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace {

class DrawingRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(program.valid()); }

  JxTest::RunResult run(const QStringList& args, int timeoutMs = 60000) { return program.run(args, timeoutMs); }

  // Runs Python with ezdxf; answers its standard output, or fails the test.
  QString python(const QString& code) { return JxTest::CheckedPython(program, code); }

  void writeScript(const QString& name, const QString& text) { program.writeFile(name, text); }

  // A summary of a drawing that two equal drawings share.
  QString summaryOf(const QString& file)
  {
    return python(QStringLiteral(
      "import ezdxf\n"
      "doc = ezdxf.readfile('%1')\n"
      "ents = sorted(e.dxftype() + ':' + e.dxf.layer for e in doc.modelspace())\n"
      "layers = sorted(l.dxf.name for l in doc.layers)\n"
      "blocks = sorted(b.name + ':' + str(len(b)) for b in doc.blocks if not b.name.startswith('*'))\n"
      "print(ents, layers, blocks)\n").arg(file));
  }

  void makeDrawing(const QString& file)
  {
    python(QStringLiteral(
      "import ezdxf\n"
      "doc = ezdxf.new('R2010')\n"
      "doc.layers.add('WALLS', color=7)\n"
      "doc.layers.add('NOTES', color=3)\n"
      "msp = doc.modelspace()\n"
      "msp.add_line((0, 0), (100, 0), dxfattribs={'layer': 'WALLS'})\n"
      "msp.add_circle((50, 50), 10)\n"
      "msp.add_arc((0, 0), 20, 0, 90)\n"
      "msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)], close=True, dxfattribs={'layer': 'WALLS'})\n"
      "msp.add_text('Plan', dxfattribs={'layer': 'NOTES', 'height': 2.5})\n"
      "blk = doc.blocks.new('MARK')\n"
      "blk.add_line((0, 0), (1, 1))\n"
      "blk.add_circle((0, 0), 0.5)\n"
      "msp.add_blockref('MARK', (5, 5))\n"
      "doc.saveas('%1')\n").arg(file));
  }

  // Runs the script on a drawing; its last command still waits for input
  // when the script ends. Headless no one can answer it: the command is
  // cancelled and the run ends by itself, normally, with the status of a
  // script that did not run to its end (3), the output showing the text.
  void endsWhenTheScriptEnds(const QString& script, const QString& shown)
  {
    makeDrawing(QStringLiteral("plan.dxf"));
    writeScript(QStringLiteral("end.scr"), script);
    const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("end.scr"), QStringLiteral("plan.dxf")}, 30000);
    EXPECT_EQ(r.exitCode, 3) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(shown)) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("The script did not run to its end: a line failed or a command was cancelled.")))
      << r.out.toStdString();
  }

  // Runs the program and sends the quit request once the output shows the
  // text the number of times given; the run must then end by itself.
  JxTest::RunResult runAndQuitWhen(const QStringList& args, const QString& shown, int times = 1, int timeoutMs = 60000)
  {
    JxTest::RunningProgram p = program.startApplication(args);
    // Standard error too: headless message boxes write there.
    p.waitForOutput(shown, timeoutMs, times);
    JxTest::RunResult r = p.stop(20000);
    if (r.timedOut)
      r.out += QStringLiteral("\n[the quit request did not end the run]");
    return r;
  }

  // The values of header variables of a saved drawing, as ezdxf reads them.
  QString headerOf(const QString& file, const QStringList& names)
  {
    QString code = QStringLiteral("import ezdxf\ndoc = ezdxf.readfile('%1')\n").arg(file);
    for (const QString& name : names)
      code += QStringLiteral("print('%1', doc.header.get('$%1'))\n").arg(name);
    return python(code);
  }

  JxTest::ProgramRun program;
};

TEST_F(DrawingRun, ScriptOpensSavesAndExitsAndTheDrawingSurvives)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  const QString before = summaryOf(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("run.scr"), QStringLiteral("_QSAVE\n_EXIT\n"));
  const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("run.scr"), QStringLiteral("plan.dxf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(QFile::exists(program.filePath(QStringLiteral("plan.bak"))));
  EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("plan.dxf.tmp"))));
  EXPECT_EQ(summaryOf(QStringLiteral("plan.dxf")), before);
  const QString audit = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('plan.dxf')\n"
    "a = doc.audit()\n"
    "print(len(a.errors), len(a.fixes))\n"));
  EXPECT_EQ(audit.trimmed(), QStringLiteral("0 0"));
}

TEST_F(DrawingRun, EntityKindsTheKitDoesNotModelAreWrittenBackUnchanged)
{
  python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "msp = doc.modelspace()\n"
    "mesh = msp.add_mesh()\n"
    "with mesh.edit_data() as m:\n"
    "    m.vertices = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)]\n"
    "    m.faces = [(0, 1, 2, 3)]\n"
    "msp.add_line((0, 0), (1, 1))\n"
    "doc.saveas('odd.dxf')\n"));
  const QString meshOf = QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('%1')\n"
    "m = doc.modelspace().query('MESH')[0]\n"
    "print([tuple(v) for v in m.vertices], [tuple(f) for f in m.faces])\n");
  const QString before = python(meshOf.arg(QStringLiteral("odd.dxf")));
  writeScript(QStringLiteral("save.scr"), QStringLiteral("_QSAVE\n_EXIT\n"));
  const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("save.scr"), QStringLiteral("odd.dxf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(python(meshOf.arg(QStringLiteral("odd.dxf"))), before);
}

TEST_F(DrawingRun, LinesTypedInAScriptAreInTheSavedDrawing)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("lines.scr"), QStringLiteral("_LINE\n1,2\n@5<0\n\n_QSAVE\n_EXIT\n"));
  const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("lines.scr"), QStringLiteral("plan.dxf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The command line shows the script's input from its first line on: the
  // drawing's start list and the script's loading are not echoed (only the
  // open's report of the Standard style's font "txt", found nowhere here).
  QString shown = r.out;
  if (shown.startsWith(QStringLiteral("File not found - txt\n")))
    shown.remove(0, int(qstrlen("File not found - txt\n")));
  EXPECT_TRUE(shown.startsWith(QStringLiteral("_LINE\n"))) << r.out.toStdString();
  const QString lines = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('plan.dxf')\n"
    "for e in doc.modelspace().query('LINE'):\n"
    "    print('%.3f,%.3f-%.3f,%.3f' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))\n"));
  EXPECT_TRUE(lines.contains(QStringLiteral("1.000,2.000-6.000,2.000"))) << lines.toStdString();
}

// A frozen layer is refused as the current layer with the message, and the
// current layer stays; a thawed one is taken.
TEST_F(DrawingRun, AFrozenLayerIsRefusedAsTheCurrentLayer)
{
  python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "doc.layers.add('FROZEN').freeze()\n"
    "doc.layers.add('OPEN')\n"
    "doc.saveas('layers.dxf')\n"));
  writeScript(QStringLiteral("layers.scr"),
              QStringLiteral("(setvar \"CLAYER\" \"FROZEN\")\n(princ (strcat \"[\" (getvar \"CLAYER\") \"]\"))\n"
                             "(setvar \"CLAYER\" \"OPEN\")\n(princ (strcat \"[\" (getvar \"CLAYER\") \"]\"))\n_EXIT\n"));
  const JxTest::RunResult r =
    run({QStringLiteral("-b"), QStringLiteral("layers.scr"), QStringLiteral("layers.dxf")}, 30000);
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(r.out.count(QStringLiteral("Cannot set CLAYER to that value.")), 1) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("[0]"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("[OPEN]"))) << r.out.toStdString();
}

// A command that a drawing's LISP defined goes with the drawing: the next
// drawing, which takes the freed number, does not know it. A closed
// drawing's command history is in the log file LOGFILENAME names.
TEST_F(DrawingRun, ADrawingsLispCommandsAndItsLogGoWithIt)
{
  program.useSanitizedProgram();
  makeDrawing(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("lisp.scr"),
              QStringLiteral("(defun c:MARKIT () (princ \"\\nMARK-RAN\") (princ))\nMARKIT\n"
                             "(princ (strcat \"\\n<\" (getvar \"LOGFILENAME\") \">\"))\n"
                             "_CLOSE\n_NEW\nMARKIT\n_EXIT\n"));
  const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("lisp.scr"), QStringLiteral("plan.dxf")}, 60000);
  // The unknown command ends the script: the run's status says so.
  ASSERT_TRUE(r.ended(3)) << r.describe();
  EXPECT_EQ(r.out.count(QRegularExpression(QStringLiteral("^MARK-RAN$"), QRegularExpression::MultilineOption)), 1)
    << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Unrecognized command MARKIT. Press F1 for help."))) << r.describe();
  const QRegularExpressionMatch shown =
    QRegularExpression(QStringLiteral("^<(/[^>]*)>"), QRegularExpression::MultilineOption).match(r.out);
  ASSERT_TRUE(shown.hasMatch()) << r.describe();
  const QString log = shown.captured(1);
  QFile file(log);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << log.toStdString() << "\n" << r.describe();
  // The last drawing closed wrote it last.
  const QByteArray kept = file.readAll();
  EXPECT_TRUE(kept.contains("Unrecognized command MARKIT")) << kept.toStdString();
}

TEST_F(DrawingRun, AnUnknownNameIsReportedOnTheCommandLine)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  // The failing line ends the script: the lines after it do not run, and
  // the headless run ends by itself with the status of a script that did
  // not run to its end.
  writeScript(QStringLiteral("bad.scr"), QStringLiteral("_NOSUCHCOMMAND\nCIRCLERAD\n7\n_EXIT\n"));
  const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("bad.scr"), QStringLiteral("plan.dxf")}, 30000);
  EXPECT_EQ(r.exitCode, 3) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Unrecognized command NOSUCHCOMMAND. Press F1 for help."))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("The script did not run to its end: a line failed or a command was cancelled.")))
    << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("CIRCLERAD"))) << r.out.toStdString();
}

TEST_F(DrawingRun, ASaveThatCannotWriteReportsItAndKeepsTheOldFile)
{
  // A drawing of some megabytes, and a run whose files may grow to one
  // megabyte at most (its own files are far smaller): the new drawing
  // cannot be written whole.
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "msp = doc.modelspace()\n"
                        "for i in range(20000):\n"
                        "    msp.add_line((0, i), (100, i))\n"
                        "doc.saveas('plan.dxf')\n"));
  QFile f(program.filePath(QStringLiteral("plan.dxf")));
  f.open(QIODevice::ReadOnly);
  const QByteArray original = f.readAll();
  f.close();
  ASSERT_GT(original.size(), 2 << 20);
  writeScript(QStringLiteral("save.scr"), QStringLiteral("_LINE\n0,0\n1,1\n\n_QSAVE\n"));
  // (The signal of a write past the limit is ignored: the write fails.)
  JxTest::RunningProgram p = program.start(
    QStringLiteral("/bin/sh"),
    {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f 2048; exec \"$0\" \"$@\""), program.application(),
     QStringLiteral("-nologo"), QStringLiteral("-b"), QStringLiteral("save.scr"), QStringLiteral("plan.dxf")});
  ASSERT_TRUE(p.started()) << p.describe();
  p.waitUntil([&] { return p.out().contains(QStringLiteral("Unable to save the drawing to")); }, 30000);
  // The drawing is changed and unsaved: the application keeps it open; end it.
  const QString out = p.kill().out;
  EXPECT_TRUE(out.contains(QStringLiteral("Unable to save the drawing to"))) << out.toStdString();
  // The message has a line of its own, after the echo of the command.
  EXPECT_TRUE(out.contains(QStringLiteral("_QSAVE\nUnable to save the drawing to"))) << out.toStdString();
  QFile after(program.filePath(QStringLiteral("plan.dxf")));
  after.open(QIODevice::ReadOnly);
  EXPECT_EQ(after.readAll(), original);
  EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("plan.bak"))));
}

// The program run as an ordinary user (the test user when this runs as
// root): over files that user owns, in a folder that user can reach even
// when the temporary folder is private to root.
class DrawingRunAsUser : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(program.valid());
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("drawings")));
  }
  void TearDown() override
  {
    // The read-only folder must be writable again for the clean-up.
    ::chmod(QFile::encodeName(path(QStringLiteral("drawings"))).constData(), 0755);
  }

  QString path(const QString& relative) const { return program.filePath(relative); }

  QString python(const QString& code) { return JxTest::CheckedPython(program, code); }

  QString linesOf(const QString& file)
  {
    return python(QStringLiteral(
      "import ezdxf\n"
      "doc = ezdxf.readfile(r'%1')\n"
      "for e in doc.modelspace().query('LINE'):\n"
      "    print('%.3f,%.3f-%.3f,%.3f' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))\n").arg(file));
  }

  void writeFile(const QString& relative, const QByteArray& bytes)
  {
    QFile f(path(relative));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  static QByteArray contentOf(const QString& file)
  {
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }

  // Runs the program headless in the working folder with the arguments;
  // when quitOnceShown is given, sends the quit request (SIGTERM) once the
  // output shows that text. Killed after the time-out.
  JxTest::RunResult run(const QStringList& args, int timeoutMs, const QString& quitOnceShown = QString(),
                        const std::function<void()>& beforeQuit = {})
  {
    JxTest::RunningProgram p = program.startApplication(args);
    if (!quitOnceShown.isEmpty() && p.waitUntil([&] { return p.out().contains(quitOnceShown); }, timeoutMs)) {
      p.ended(300);
      if (beforeQuit)
        beforeQuit();
      p.signal(SIGTERM);
    }
    return p.finish(timeoutMs);
  }

  // The recovery copy the output names, checked to lie in the user's
  // autosave folder (private to the user).
  QString recoveryCopyIn(const JxTest::RunResult& r)
  {
    const QRegularExpression said(QStringLiteral("kept in the recovery copy (.+)\\.\\n"));
    const QRegularExpressionMatch m = said.match(r.out);
    EXPECT_TRUE(m.hasMatch()) << r.out.toStdString() << r.err.toStdString();
    if (!m.hasMatch())
      return QString();
    const QString copy = m.captured(1);
    const QFileInfo folder(QFileInfo(copy).absolutePath());
    EXPECT_TRUE(folder.absoluteFilePath().startsWith(path(QStringLiteral("home/.cache/")))) << copy.toStdString();
    EXPECT_TRUE(folder.fileName().endsWith(QStringLiteral("_autosave"))) << copy.toStdString();
    EXPECT_EQ(int(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther)), 0)
      << "the autosave folder is not private";
    EXPECT_TRUE(QFileInfo::exists(copy)) << copy.toStdString();
    return copy;
  }

  JxTest::ProgramRun program{JxTest::RunAs::TestUser};
};

// A changed drawing in a folder its user cannot write, quit headless: the
// save the quit asks for fails, so the drawing goes to a recovery copy, the
// run ends with a failure status within seconds, the original unchanged.
struct QuitKind {
  const char* name;
  const char* script;
  const char* quitOnceShown;   // empty: the script quits itself
  int times;                   // the script is its text this many times over
};

class DrawingRunUnwritableFolder : public DrawingRunAsUser, public ::testing::WithParamInterface<QuitKind> {};

TEST_P(DrawingRunUnwritableFolder, AQuitKeepsARecoveryCopyAndEndsWithAFailureStatus)
{
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "doc.modelspace().add_circle((5, 5), 2)\n"
                        "doc.saveas(r'%1')\n").arg(path(QStringLiteral("drawings/x.dxf"))));
  const QByteArray original = contentOf(path(QStringLiteral("drawings/x.dxf")));
  writeFile(QStringLiteral("quit.scr"), QByteArray(GetParam().script).repeated(GetParam().times));
  JxTest::GiveToTestUser(program.path());
  ::chmod(QFile::encodeName(path(QStringLiteral("drawings"))).constData(), 0555);

  const JxTest::RunResult r = run({QStringLiteral("-b"), path(QStringLiteral("quit.scr")), path(QStringLiteral("drawings/x.dxf"))},
                    30000, QString::fromLatin1(GetParam().quitOnceShown));
  ASSERT_FALSE(r.timedOut) << "the run waited\n" << r.out.toStdString() << r.err.toStdString();
  EXPECT_NE(r.exitCode, 0) << r.out.toStdString();
  EXPECT_NE(r.exitCode, -1) << "the program crashed\n" << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Unable to save the drawing to"))) << r.out.toStdString();
  EXPECT_EQ(contentOf(path(QStringLiteral("drawings/x.dxf"))), original);
  const QString copy = recoveryCopyIn(r);
  ASSERT_FALSE(copy.isEmpty());
  EXPECT_TRUE(linesOf(copy).contains(QStringLiteral("0.000,0.000-1.000,1.000"))) << linesOf(copy).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
  Quits, DrawingRunUnwritableFolder,
  ::testing::Values(QuitKind{"ExitInTheScript", "_LINE\n0,0\n1,1\n\n_EXIT\n", "", 1},
                    QuitKind{"QuitRequest", "_LINE\n0,0\n1,1\n\n", "1,1\n", 1},
                    // 100,000 lines, most of them still to run when the quit comes: run
                    // through, they would take longer than the run may.
                    QuitKind{"QuitRequestWhileAScriptRuns", "_LINE\n0,0\n1,1\n\n", "1,1\n", 25000}),
  [](const ::testing::TestParamInfo<QuitKind>& info) { return std::string(info.param.name); });

// A new drawing has no file of its own and headless no one names one: the
// quit keeps it as a recovery copy too, whether the script quits or its end
// does (the name asked for then is asked of no one), also after an open
// that failed on a file that is no drawing.
struct NewDrawingQuit {
  const char* name;
  const char* script;   // %1: the working folder
};

class DrawingRunNewDrawingQuit : public DrawingRunAsUser, public ::testing::WithParamInterface<NewDrawingQuit> {};

TEST_P(DrawingRunNewDrawingQuit, KeepsARecoveryCopyAndEndsWithAFailureStatus)
{
  writeFile(QStringLiteral("bad.dxf"), "not a dxf\n");
  writeFile(QStringLiteral("quit.scr"), QString::fromLatin1(GetParam().script).arg(program.path()).toUtf8());
  JxTest::GiveToTestUser(program.path());
  const JxTest::RunResult r = run({QStringLiteral("-b"), path(QStringLiteral("quit.scr"))}, 30000);
  ASSERT_FALSE(r.timedOut) << "the run waited\n" << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString() << r.err.toStdString();
  const QString copy = recoveryCopyIn(r);
  ASSERT_FALSE(copy.isEmpty());
  EXPECT_TRUE(linesOf(copy).contains(QStringLiteral("2.000,3.000-4.000,5.000")));
}

INSTANTIATE_TEST_SUITE_P(
  Quits, DrawingRunNewDrawingQuit,
  ::testing::Values(NewDrawingQuit{"ExitInTheScript", "_LINE\n2,3\n4,5\n\n_EXIT\n"},
                    // The name is asked at the command line, not in a dialog.
                    NewDrawingQuit{"TheScriptsEnd", "_LINE\n2,3\n4,5\n\nFILEDIA\n0\n"},
                    NewDrawingQuit{"TheScriptsEndAfterAFailedOpen",
                                   "_LINE\n2,3\n4,5\n\nFILEDIA\n0\n_OPEN\n%1/bad.dxf\n"}),
  [](const ::testing::TestParamInfo<NewDrawingQuit>& info) { return std::string(info.param.name); });

// Another program writes the drawing while it is open: the quit's save
// does not replace that work, says why, and keeps this run's drawing as a
// recovery copy.
TEST_F(DrawingRunAsUser, ADrawingChangedOnDiskIsNotReplacedByTheQuitsSave)
{
  const QString drawing = path(QStringLiteral("drawings/plan.dxf"));
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "doc.saveas(r'%1')\n").arg(drawing));
  // The other program's edit comes while the script waits for it (its
  // marker file) after drawing a line; the script's end then quits.
  const QString marker = path(QStringLiteral("edited"));
  writeFile(QStringLiteral("edit.scr"),
            QStringLiteral("_LINE\n0,0\n1,1\n\n(setq n 0)\n"
                           "(while (and (not (findfile \"%1\")) (< (setq n (1+ n)) 5000000)) nil)\n")
              .arg(marker)
              .toUtf8());
  const auto edit = [&]() {
    python(QStringLiteral("import ezdxf\n"
                          "doc = ezdxf.readfile(r'%1')\n"
                          "doc.modelspace().add_circle((7, 7), 3)\n"
                          "doc.saveas(r'%1')\n"
                          "open(r'%2', 'w').close()\n").arg(drawing, marker));
  };
  const JxTest::RunResult r = run({QStringLiteral("-b"), path(QStringLiteral("edit.scr")), drawing}, 30000, QStringLiteral("1,1\n"), edit);
  ASSERT_FALSE(r.timedOut) << "the run waited\n" << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("has been changed on disk since the drawing was opened or last saved")))
    << r.out.toStdString();
  const QString kept = python(QStringLiteral("import ezdxf\n"
                                             "doc = ezdxf.readfile(r'%1')\n"
                                             "print(len(doc.modelspace().query('CIRCLE')), len(doc.modelspace().query('LINE')))\n")
                                .arg(drawing));
  EXPECT_EQ(kept.trimmed(), QStringLiteral("1 0")) << "the other program's edit was replaced";
  const QString copy = recoveryCopyIn(r);
  ASSERT_FALSE(copy.isEmpty());
  EXPECT_TRUE(linesOf(copy).contains(QStringLiteral("0.000,0.000-1.000,1.000")));
}

// A drawing opened through a symbolic link is saved into the file the link
// names; the link stays.
TEST_F(DrawingRun, ADrawingOpenedThroughALinkIsSavedIntoTheFileItNames)
{
  ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("store")));
  makeDrawing(QStringLiteral("store/sheet.dxf"));
  ASSERT_TRUE(QFile::link(program.filePath(QStringLiteral("store/sheet.dxf")), program.filePath(QStringLiteral("plan.dxf"))));
  writeScript(QStringLiteral("save.scr"), QStringLiteral("_LINE\n0,0\n1,1\n\n_QSAVE\n_EXIT\n"));
  const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("save.scr"), QStringLiteral("plan.dxf")}, 30000);
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  const QFileInfo link(program.filePath(QStringLiteral("plan.dxf")));
  EXPECT_TRUE(link.isSymLink());
  EXPECT_EQ(link.symLinkTarget(), program.filePath(QStringLiteral("store/sheet.dxf")));
  const QString lines = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('store/sheet.dxf')\n"
    "for e in doc.modelspace().query('LINE'):\n"
    "    print('%.3f,%.3f-%.3f,%.3f' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))\n"));
  EXPECT_TRUE(lines.contains(QStringLiteral("0.000,0.000-1.000,1.000"))) << lines.toStdString();
  EXPECT_TRUE(QFile::exists(program.filePath(QStringLiteral("store/sheet.bak"))));
  EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("plan.bak"))));
}

TEST_F(DrawingRun, AVariableNameTypedAsACommandShowsAndSetsItsValue)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("vars.scr"), QStringLiteral("CIRCLERAD\n5\nCIRCLERAD\n\nACADVER\n_EXIT\n"));
  const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("vars.scr"), QStringLiteral("plan.dxf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // A distance: asked with the drawing's length units as its default.
  EXPECT_TRUE(r.out.contains(QStringLiteral("Default: 0.0000\nEnter new value for CIRCLERAD"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Default: 5.0000\nEnter new value for CIRCLERAD"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(read only)"))) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("Unrecognized command")));
}

// Drawings of an old version (R12 made by ezdxf, a file without a HEADER
// section, which reads as R12) are saved in their own version again; one
// that has something its version cannot hold (an infinite line drawn since,
// what a file of a later version gave one whose $ACADVER no version has) is
// saved whole as R2000, and the command line says so. ezdxf reads what was
// saved, with the same entities.
TEST_F(DrawingRun, ADrawingOfAnOldVersionIsSavedInItOrWholeAsR2000)
{
  python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R12')\n"
    "doc.layers.add('WALLS', color=3)\n"
    "msp = doc.modelspace()\n"
    "msp.add_line((0, 0), (10, 5), dxfattribs={'layer': 'WALLS'})\n"
    "msp.add_circle((3, 3), 2)\n"
    "msp.add_text('Note', dxfattribs={'height': 2.5})\n"
    "doc.blocks.new('MARK').add_line((0, 0), (1, 1))\n"
    "msp.add_blockref('MARK', (4, 4))\n"
    "msp.add_polyline2d([(0, 0), (1, 0), (1, 1)])\n"
    "doc.saveas('r12.dxf')\n"
    "doc = ezdxf.new('R2010')\n"
    "doc.modelspace().add_circle((1, 2), 3)\n"
    "doc.saveas('known.dxf')\n"
    "text = open('known.dxf').read().replace('$ACADVER\\n  1\\nAC1024', '$ACADVER\\n  1\\nNOVERSION')\n"
    "open('unknown.dxf', 'w').write(text)\n"
    "open('noheader.dxf', 'w').write('  0\\nSECTION\\n  2\\nENTITIES\\n  0\\nLINE\\n  8\\n0\\n 10\\n0.0\\n 20\\n0.0\\n"
    " 30\\n0.0\\n 11\\n1.0\\n 21\\n1.0\\n 31\\n0.0\\n  0\\nENDSEC\\n  0\\nEOF\\n')\n"));
  ASSERT_TRUE(QFile(program.filePath(QStringLiteral("unknown.dxf"))).size() > 0);
  const QString read = QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('%1')\n"
    "print(doc.dxfversion, sorted(e.dxftype() + ':' + e.dxf.layer for e in doc.modelspace()),"
    " sorted(b.name for b in doc.blocks if not b.name.startswith('*')), len(doc.audit().errors))\n");
  struct Case {
    const char* file;
    const char* script;
    const char* saved;
    const char* summary;
    bool wholeAsR2000;
  };
  const Case cases[] = {
    {"r12.dxf", "_QSAVE\n_EXIT\n", "r12.dxf",
     "AC1009 ['CIRCLE:0', 'INSERT:0', 'LINE:WALLS', 'POLYLINE:0', 'TEXT:0'] ['MARK'] 0", false},
    {"r12.dxf", "_SAVEAS\nrenamed.dxf\n_EXIT\n", "renamed.dxf",
     "AC1009 ['CIRCLE:0', 'INSERT:0', 'LINE:WALLS', 'POLYLINE:0', 'TEXT:0'] ['MARK'] 0", false},
    {"r12.dxf",
     "(entmake (list (cons 0 \"XLINE\") (cons 100 \"AcDbEntity\") (cons 100 \"AcDbXline\") (list 10 0.0 0.0 0.0) "
     "(list 11 1.0 0.0 0.0)))\n_QSAVE\n_EXIT\n",
     "r12.dxf", "AC1015 ['CIRCLE:0', 'INSERT:0', 'LINE:WALLS', 'POLYLINE:0', 'TEXT:0', 'XLINE:0'] ['MARK'] 0", true},
    {"noheader.dxf", "_QSAVE\n_EXIT\n", "noheader.dxf", "AC1009 ['LINE:0'] [] 0", false},
    {"unknown.dxf", "_QSAVE\n_EXIT\n", "unknown.dxf", "AC1015 ['CIRCLE:0'] [] 0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " with " + c.script);
    const QString original = program.filePath(QString::fromLatin1(c.file));
    const QString copy = program.filePath(QStringLiteral("run-") + QString::fromLatin1(c.file));
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(original, copy));
    // _QSAVE writes the copy; _SAVEAS the file it names.
    const bool saveAs = QLatin1String(c.saved) != QLatin1String(c.file);
    const QString saved = saveAs ? program.filePath(QString::fromLatin1(c.saved)) : copy;
    if (saveAs)
      QFile::remove(saved);
    writeScript(QStringLiteral("old.scr"), QString::fromLatin1(c.script));
    const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("old.scr"), copy});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("Unable to save"))) << r.out.toStdString();
    EXPECT_EQ(r.out.contains(QDir::toNativeSeparators(saved) +
                             QStringLiteral(" was saved as AutoCAD 2000 DXF, which holds all the drawing has; its own "
                                            "version would have left some of it out.")),
              c.wholeAsR2000)
      << r.out.toStdString();
    EXPECT_EQ(python(read.arg(saved)).trimmed(), QString::fromLatin1(c.summary));
  }
}

// A saved file says when it was saved: its $TDUPDATE (local time) and
// $TDUUPDATE (universal time) lie between the moments before and after the
// run, whatever the drawing read had.
TEST_F(DrawingRun, ASaveWritesWhenTheDrawingWasSaved)
{
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "doc.modelspace().add_line((0, 0), (1, 1))\n"
                        "doc.header['$TDUPDATE'] = 2451545.0\n"
                        "doc.header['$TDUUPDATE'] = 2451545.0\n"
                        "doc.saveas('dated.dxf')\n"));
  // Now, local and universal, as ezdxf writes a date into a header.
  const QString now = QStringLiteral("from datetime import datetime\n"
                                     "from ezdxf.tools.juliandate import juliandate\n"
                                     "print('%.8f %.8f' % (juliandate(datetime.now()), juliandate(datetime.utcnow())))\n");
  const QStringList before = python(now).trimmed().split(QLatin1Char(' '));
  writeScript(QStringLiteral("save.scr"), QStringLiteral("_QSAVE\n_EXIT\n"));
  const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("save.scr"), QStringLiteral("dated.dxf")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  const QStringList after = python(now).trimmed().split(QLatin1Char(' '));
  const QStringList saved = python(QStringLiteral("import ezdxf\n"
                                                  "doc = ezdxf.readfile('dated.dxf')\n"
                                                  "print('%.8f %.8f' % (doc.header['$TDUPDATE'], doc.header['$TDUUPDATE']))\n"))
                              .trimmed()
                              .split(QLatin1Char(' '));
  ASSERT_EQ(before.size(), 2);
  ASSERT_EQ(after.size(), 2);
  ASSERT_EQ(saved.size(), 2);
  // The header keeps milliseconds; a second either side is rounding.
  const double slack = 1.0 / 86400.0;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "TDUPDATE" : "TDUUPDATE");
    EXPECT_GE(saved[i].toDouble(), before[i].toDouble() - slack) << saved[i].toStdString();
    EXPECT_LE(saved[i].toDouble(), after[i].toDouble() + slack) << saved[i].toStdString();
  }
}

} // namespace

// A script that goes on in a drawing it made and ends at a prompt there:
// the prompt is the script's as well, so it is cancelled rather than left
// waiting, and the run ends while the first drawing's script is still on
// the way.
TEST_F(DrawingRun, AScriptEndingAtAPromptInASecondDrawingEndsTheRun)
{
  endsWhenTheScriptEnds(QStringLiteral("_NEW\n_LINE\n"), QStringLiteral("\nLINE\n"));
}

// A script that ends while a transparent command prompts inside another
// one: both are cancelled, and the run ends.
TEST_F(DrawingRun, AScriptEndingInATransparentCommandEndsTheRun)
{
  endsWhenTheScriptEnds(QStringLiteral("_SETACTIVEDOCUMENT\n'SETVAR\nBTMARKDISPLAY\n"), QStringLiteral("BTMARKDISPLAY\n"));
}

// A transparent command inside a prompt of a script: the script goes on
// with the prompt that waited, and the line is drawn.
TEST_F(DrawingRun, AScriptGoesOnAfterATransparentCommand)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("t.scr"),
              QStringLiteral("_LINE\n'SETVAR\nCIRCLERAD\n5\n3,4\n7,9\n\n_QSAVE\n_EXIT\n"));
  const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("t.scr"), QStringLiteral("plan.dxf")}, 30000);
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  const QString lines = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('plan.dxf')\n"
    "for e in doc.modelspace().query('LINE'):\n"
    "    print('%.3f,%.3f-%.3f,%.3f' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))\n"));
  EXPECT_TRUE(lines.contains(QStringLiteral("3.000,4.000-7.000,9.000"))) << lines.toStdString() << r.out.toStdString();
  // Shown when the command asks, and once more when it resumes.
  EXPECT_EQ(r.out.count(QStringLiteral("Specify first point")), 2) << r.out.toStdString();
}

// A value a variable refuses is reported and changes nothing, whether the
// application or the drawing format sets the bounds; a value the variable
// takes (a truth value takes any number) is kept. The variable's name is the command history's own entry:
// an empty line after it asks for the variable again.
TEST_F(DrawingRun, TheVariableCommandReportsRefusalsAndRepeatsOnAnEmptyLine)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  const QStringList header{QStringLiteral("INSUNITS"), QStringLiteral("DIMDEC"), QStringLiteral("MEASUREMENT"),
                           QStringLiteral("PDMODE"), QStringLiteral("DIMTXT"), QStringLiteral("DIMASZ")};
  const QString before = headerOf(QStringLiteral("plan.dxf"), header);
  writeScript(QStringLiteral("vars.scr"),
              QStringLiteral("CMDECHO\n5\nFILEDIA\n2\nINSUNITS\n999\nDIMDEC\n32767\nMEASUREMENT\n-1\nPDMODE\n-1\n"
                             "DIMTXT\n-1\nDIMTXT\n0\nDIMASZ\n-2\nCMDECHO\nabc\n0\n\n\nCIRCLERAD\n3,4\n6,8\nCIRCLERAD\n\n_QSAVE\n_EXIT\n"));
  const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("vars.scr"), QStringLiteral("plan.dxf")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  for (const char* name : {"CMDECHO", "INSUNITS", "DIMDEC", "MEASUREMENT", "PDMODE", "DIMASZ"})
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nInvalid value for system variable %1\n").arg(QLatin1String(name))))
      << name << "\n" << r.out.toStdString();
  // A dimension text needs a height: neither a negative one nor none.
  EXPECT_EQ(r.out.count(QStringLiteral("\nInvalid value for system variable DIMTXT\n")), 2) << r.out.toStdString();
  // Any number is a truth value: FILEDIA takes 2 as true.
  EXPECT_FALSE(r.out.contains(QStringLiteral("Invalid value for system variable FILEDIA"))) << r.out.toStdString();
  // The integer prompt's own message, and its question again.
  EXPECT_TRUE(r.out.contains(QStringLiteral("» abc\nRequires an integer value.\n"))) << r.out.toStdString();
  // CMDECHO asked four times: 5, abc and 0 at three prompts, then again for
  // the empty line; never the script command.
  EXPECT_EQ(r.out.count(QStringLiteral("Enter new value for CMDECHO")), 4) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Default: 0\nEnter new value for CMDECHO"))) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("_LOADSCRIPT")));
  // A distance given by two points.
  EXPECT_TRUE(r.out.contains(QStringLiteral("Default: 5.0000\nEnter new value for CIRCLERAD"))) << r.out.toStdString();
  // The drawing holds no value its format cannot.
  EXPECT_EQ(headerOf(QStringLiteral("plan.dxf"), header), before);
}

// Every message starts a line of its own, after the echo of the command and
// after another message.
TEST_F(DrawingRun, MessagesStartLinesOfTheirOwn)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("lines.scr"),
              QStringLiteral("_NEW\n_SETACTIVEDOCUMENT\n1\n_OPEN\nnosuch.dxf\n_LOADSCRIPT\nnosuch.scr\n_EXIT\n"));
  const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("lines.scr"), QStringLiteral("plan.dxf")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("\n_SETACTIVEDOCUMENT\nDocument number or [NUmber]: 1\n"))) << r.out.toStdString();
  // The drawing being opened prints why it fails; the command then says so.
  EXPECT_TRUE(r.out.contains(QStringLiteral("\nUnable to open \"nosuch.dxf\": there is no such file.\nThe command failed.\n")))
    << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("\n_OPEN\nUnable to open nosuch.dxf.\n"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("\n_LOADSCRIPT\nCannot find script nosuch.scr\n"))) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("\n\n"))) << "no blank lines";
}

// Names from outside are shown as they are written, never read as markup.
TEST_F(DrawingRun, AFileNameThatLooksLikeMarkupIsShownAsWritten)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  const QString name = QStringLiteral("x<b>y<i>&amp;z");
  // The unknown name ends the script, and with it the run.
  writeScript(QStringLiteral("html.scr"), QStringLiteral("_OPEN\n%1.dxf\n_LOADSCRIPT\n%1.scr\n%1\n").arg(name));
  const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("html.scr"), QStringLiteral("plan.dxf")}, 30000);
  EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Unable to open %1.dxf.").arg(name))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Cannot find script %1.scr").arg(name))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Unrecognized command %1.").arg(name))) << r.out.toStdString();
}

// A script that is a named pipe, a folder or a device is refused with a
// clear message, without waiting for it. Named on the command line it is
// the headless run's only input: the run ends with the status of a file it
// could not use (2). Started by a script, the script goes on after it.
TEST_F(DrawingRun, AScriptThatIsNoRegularFileIsRefused)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(program.filePath(QStringLiteral("pipe.scr"))).constData(), 0600), 0);
  ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("folder.scr")));
  for (const QString& script : {QStringLiteral("pipe.scr"), QStringLiteral("folder.scr"), QStringLiteral("/dev/zero")}) {
    // Named on the command line (the start's message box)...
    const JxTest::RunResult direct = run({QStringLiteral("-b"), script, QStringLiteral("plan.dxf")}, 20000);
    EXPECT_EQ(direct.exitCode, 2) << direct.out.toStdString() << direct.err.toStdString();
    EXPECT_TRUE(direct.err.contains(
      QStringLiteral("%1 is not a script file: only a regular file can be run as a script.").arg(script)))
      << direct.err.toStdString();
    // ... and started by a script, which goes on after it.
    writeScript(QStringLiteral("outer.scr"), QStringLiteral("_LOADSCRIPT\n%1\n_EXIT\n").arg(script));
    const JxTest::RunResult nested = run({QStringLiteral("-b"), QStringLiteral("outer.scr"), QStringLiteral("plan.dxf")}, 30000);
    EXPECT_EQ(nested.exitCode, 0) << nested.out.toStdString() << nested.err.toStdString();
    EXPECT_TRUE(nested.out.contains(QStringLiteral("is not a script file"))) << nested.out.toStdString();
  }
}

// A script that starts itself on its last line repeats, pass after pass,
// without the stack growing, until the quit request ends it.
TEST_F(DrawingRun, AScriptThatStartsItselfRunsUntilTheQuitRequest)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("self.scr"), QStringLiteral("CIRCLERAD\n1\n_LOADSCRIPT\nself.scr\n"));
  // Thousands of passes: as many nested runs overflowed the stack.
  const JxTest::RunResult r = runAndQuitWhen({QStringLiteral("-b"), QStringLiteral("self.scr"), QStringLiteral("plan.dxf")},
                                  QStringLiteral("_LOADSCRIPT\n"), 3000, 300000);
  EXPECT_GE(r.out.count(QStringLiteral("_LOADSCRIPT\n")), 3000);
  EXPECT_EQ(r.exitCode, 0) << r.out.right(2000).toStdString() << r.err.toStdString();
}

// A quit request while a script runs ends the script before its next line,
// whatever the script is doing, and the quit goes on as it does without a
// script: the changed drawing is saved ("Save changes to ...?" answers Yes
// headless) and the run ends with status 0. Scripts that would run for
// most of a minute, or for ever: 40,000 lines, one command given 40,000
// points, a script that starts itself again, a last line that is a LISP
// loop, of commands or of nothing, which is cancelled as Escape cancels it,
// and such a loop with lines after it, none of which runs then. A first
// line that opens a LISP expression no line closes, and lines opening such
// expressions all through a script, keep the reader to one reading of the
// script: its lines run, and the quit ends them.
struct RunningScript {
  const char* name;
  const char* head;      // the script's first lines
  const char* body;      // then these, the number of times given
  int times;
  const char* progress;  // shown this many times, the script is under way
  int shown;
  int linesAtMost;       // the lines the saved drawing may hold (0: as many as the script gave)
};

class DrawingRunQuitWhileAScriptRuns : public DrawingRun, public ::testing::WithParamInterface<RunningScript> {};

TEST_P(DrawingRunQuitWhileAScriptRuns, TheQuitEndsTheScriptWithinASecondAndSavesTheDrawing)
{
  const RunningScript& script = GetParam();
  makeDrawing(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("loop.scr"),
              QString::fromLatin1(script.head) + QString::fromLatin1(script.body).repeated(script.times));
  JxTest::RunningProgram p =
    program.startApplication({QStringLiteral("-b"), QStringLiteral("loop.scr"), QStringLiteral("plan.dxf")});
  ASSERT_TRUE(p.waitForOutput(QString::fromLatin1(script.progress), 60000, script.shown)) << p.describe();
  // Whether the quit waited for the script is told by the lines saved: a
  // script that ran to its end, or lines of it after the quit.
  p.signal(SIGTERM);
  const bool asked = p.waitForOutput(QStringLiteral("Save changes to plan.dxf?"), 120000);
  const JxTest::RunResult r = p.finish(60000);
  ASSERT_TRUE(asked) << "the quit request was not acted on\n" << r.describe();
  ASSERT_TRUE(r.ended(0)) << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("The script did not run to its end"))) << r.out.right(2000).toStdString();
  EXPECT_TRUE(QFile::exists(program.filePath(QStringLiteral("plan.bak"))));
  const int lines = python(QStringLiteral("import ezdxf\n"
                                          "doc = ezdxf.readfile('plan.dxf')\n"
                                          "print(len(doc.modelspace().query('LINE')))\n"))
                      .trimmed()
                      .toInt();
  EXPECT_GE(lines, 2) << "the script's lines were not saved";
  if (script.times > 1)
    EXPECT_LT(lines, 1 + script.times) << "the script ran to its end";
  if (script.linesAtMost > 0)
    EXPECT_LE(lines, script.linesAtMost) << "lines of the script ran after the quit";
}

INSTANTIATE_TEST_SUITE_P(
  Scripts, DrawingRunQuitWhileAScriptRuns,
  ::testing::Values(
    RunningScript{"FortyThousandLines", "", "_LINE\n0,0\n1,1\n\n", 10000, "1,1\n", 50},
    RunningScript{"OneCommandGivenFortyThousandPoints", "_LINE\n", "0,0\n1,1\n", 20000, "1,1\n", 50},
    RunningScript{"AScriptThatStartsItself", "_LINE\n0,0\n1,1\n\n_LOADSCRIPT\nloop.scr\n", "", 0, "1,1\n", 50},
    RunningScript{"ALispLoopOfCommands", "(while T (command \"_LINE\" \"0,0\" \"1,1\" \"\"))\n", "", 0, "1,1\n", 50},
    RunningScript{"ALispLoopThatNeverEnds", "_LINE\n0,0\n1,1\n\n(while T nil)\n", "", 0, "(while T nil)\n", 1},
    RunningScript{"ALispLoopWithLinesAfterIt", "_LINE\n0,0\n1,1\n\n(while T nil)\n", "_LINE\n0,0\n1,1\n\n", 200,
                  "(while T nil)\n", 1, 2},
    RunningScript{"AFirstLineOpeningLispNoLineCloses", "(setq open (list 1 2\n", "_LINE\n0,0\n1,1\n\n", 50000,
                  "1,1\n", 50},
    RunningScript{"LinesOpeningLispAllThrough", "", "(list 1\n_LINE\n0,0\n1,1\n\n", 40000, "1,1\n", 50}),
  [](const ::testing::TestParamInfo<RunningScript>& info) { return std::string(info.param.name); });

// One output line of a million characters is shown cut, at once.
TEST_F(DrawingRun, AMillionCharacterLineIsShownCut)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("long.scr"),
              QStringLiteral("_LOADSCRIPT\n") + QString(1000000, QLatin1Char('X')) + QStringLiteral("\n_EXIT\n"));
  const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("long.scr"), QStringLiteral("plan.dxf")}, 120000);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_LT(r.out.size(), 100000) << "the line was cut";
  EXPECT_TRUE(r.out.contains(QStringLiteral("Cannot find script XXXX")));
  EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral("X \\[line cut: \\d+ more characters not shown\\]\n"))))
    << r.out.left(300).toStdString();
}


namespace {

// Headless, a script that ends while its last command still asks for input
// leaves no one to answer: the command is cancelled with a message instead
// of waiting for ever, and the drawing keeps what the script finished.
TEST_F(DrawingRun, AScriptEndingAtAPromptCancelsTheCommand)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("short.scr"), QStringLiteral("_LINE\n0,0\n10,0\n\n_LINE\n5,5\n"));
  const QString cancelled = QStringLiteral("the command is cancelled.");
  const JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("short.scr"), QStringLiteral("plan.dxf")}, 20000);
  ASSERT_TRUE(r.out.contains(QStringLiteral("The script ended while a command waited for input: ") + cancelled + '\n'))
    << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(cancelled + QStringLiteral("\n*Cancel*"))) << r.out.toStdString();
  // The run ends by itself, with the status of a script that did not run to
  // its end; the finished line was saved by its quit (headless: "Save
  // changes?" is Yes).
  EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('plan.dxf')\n"
                                  "print(sum(1 for e in doc.modelspace() if e.dxftype() == 'LINE'))\n"))
              .trimmed(),
            QStringLiteral("2"));
}

} // namespace
