// The program run headless on drawings and scripts, as a user would run it,
// with the saved drawings checked by an outside reader (python3-ezdxf).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/stat.h>

namespace {

struct Result {
  int exitCode = -1;
  QString out, err;
};

class DrawingRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  QProcessEnvironment environment() const
  {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("home/.cache")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A running instance takes drawings from later starts: each test has its own.
    const QString runtime = dir.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.remove(QStringLiteral("NimbrelArgs"));
    return env;
  }

  Result run(const QStringList& args, int timeoutMs = 60000)
  {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(TS_BIN_DIR "/tessarine"), QStringList{QStringLiteral("-nologo")} + args);
    p.waitForFinished(timeoutMs);
    if (p.state() == QProcess::Running) {
      p.kill();
      p.waitForFinished();
    }
    Result r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
  }

  // Runs Python with ezdxf; answers its standard output, or fails the test.
  QString python(const QString& code)
  {
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), code});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  void writeScript(const QString& name, const QString& text)
  {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
  }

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

  // Runs the script on a drawing and sends the quit request once the output
  // shows the text (a prompt then waits); the application must end normally.
  void quitWhenShown(const QString& script, const QString& shown)
  {
    makeDrawing(QStringLiteral("plan.dxf"));
    writeScript(QStringLiteral("quit.scr"), script);
    QProcess p;
    p.setProcessEnvironment(environment());
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(TS_BIN_DIR "/tessarine"),
            {QStringLiteral("-nologo"), QStringLiteral("-b"), QStringLiteral("quit.scr"), QStringLiteral("plan.dxf")});
    ASSERT_TRUE(p.waitForStarted(10000));
    // Completed lines only reach the output; the prompt itself waits unfinished.
    QString out;
    for (int i = 0; i < 400 && !out.contains(shown); ++i) {
      p.waitForReadyRead(50);
      out += QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    ASSERT_TRUE(out.contains(shown)) << out.toStdString();
    p.waitForReadyRead(300);
    ::kill(pid_t(p.processId()), SIGTERM);
    const bool ended = p.waitForFinished(20000);
    if (!ended) {
      p.kill();
      p.waitForFinished();
    }
    out += QString::fromLocal8Bit(p.readAllStandardOutput());
    const std::string err = p.readAllStandardError().toStdString();
    ASSERT_TRUE(ended) << "the quit request did not end the run\n" << out.toStdString() << err;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "the application crashed";
    EXPECT_EQ(p.exitCode(), 0) << err;
  }

  // Runs the program and sends the quit request once the output shows the
  // text the number of times given; the run must then end by itself.
  Result runAndQuitWhen(const QStringList& args, const QString& shown, int times = 1, int timeoutMs = 60000)
  {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(TS_BIN_DIR "/tessarine"), QStringList{QStringLiteral("-nologo")} + args);
    Result r;
    if (!p.waitForStarted(10000))
      return r;
    QElapsedTimer clock;
    clock.start();
    // Standard error too: headless message boxes write there.
    while ((r.out + r.err).count(shown) < times && p.state() == QProcess::Running && clock.elapsed() < timeoutMs) {
      p.waitForReadyRead(50);
      r.out += QString::fromLocal8Bit(p.readAllStandardOutput());
      r.err += QString::fromLocal8Bit(p.readAllStandardError());
    }
    if (p.state() == QProcess::Running)
      ::kill(pid_t(p.processId()), SIGTERM);
    if (!p.waitForFinished(20000)) {
      p.kill();
      p.waitForFinished();
      r.out += QStringLiteral("\n[the quit request did not end the run]");
      return r;
    }
    r.out += QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err += QString::fromLocal8Bit(p.readAllStandardError());
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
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

  QTemporaryDir dir;
};

TEST_F(DrawingRun, ScriptOpensSavesAndExitsAndTheDrawingSurvives)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  const QString before = summaryOf(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("run.scr"), QStringLiteral("_QSAVE\n_EXIT\n"));
  const Result r = run({QStringLiteral("-b"), QStringLiteral("run.scr"), QStringLiteral("plan.dxf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("plan.bak"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("plan.dxf.tmp"))));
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
  const Result r = run({QStringLiteral("-b"), QStringLiteral("save.scr"), QStringLiteral("odd.dxf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(python(meshOf.arg(QStringLiteral("odd.dxf"))), before);
}

TEST_F(DrawingRun, LinesTypedInAScriptAreInTheSavedDrawing)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("lines.scr"), QStringLiteral("_LINE\n1,2\n@5<0\n\n_QSAVE\n_EXIT\n"));
  const Result r = run({QStringLiteral("-b"), QStringLiteral("lines.scr"), QStringLiteral("plan.dxf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The command line shows the script's input from its first line on: the
  // drawing's start list and the script's loading are not echoed.
  EXPECT_TRUE(r.out.startsWith(QStringLiteral("_LINE\n"))) << r.out.toStdString();
  const QString lines = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('plan.dxf')\n"
    "for e in doc.modelspace().query('LINE'):\n"
    "    print('%.3f,%.3f-%.3f,%.3f' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))\n"));
  EXPECT_TRUE(lines.contains(QStringLiteral("1.000,2.000-6.000,2.000"))) << lines.toStdString();
}

TEST_F(DrawingRun, AnUnknownNameIsReportedOnTheCommandLine)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("bad.scr"), QStringLiteral("_NOSUCHCOMMAND\n"));
  // The failing line ends the script; a quit request then ends the run.
  QProcess p;
  p.setProcessEnvironment(environment());
  p.setWorkingDirectory(dir.path());
  p.start(QStringLiteral(TS_BIN_DIR "/tessarine"),
          {QStringLiteral("-nologo"), QStringLiteral("-b"), QStringLiteral("bad.scr"), QStringLiteral("plan.dxf")});
  ASSERT_TRUE(p.waitForStarted());
  QString out;
  for (int i = 0; i < 300 && !out.contains(QStringLiteral("Unrecognized command")); ++i) {
    p.waitForReadyRead(100);
    out += QString::fromLocal8Bit(p.readAllStandardOutput());
  }
  p.terminate();
  p.waitForFinished(20000);
  out += QString::fromLocal8Bit(p.readAllStandardOutput());
  EXPECT_TRUE(out.contains(QStringLiteral("Unrecognized command NOSUCHCOMMAND. Press F1 for help."))) << out.toStdString();
  EXPECT_EQ(p.exitCode(), 0);
}

TEST_F(DrawingRun, ASaveThatCannotWriteReportsItAndKeepsTheOldFile)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  QFile f(dir.filePath(QStringLiteral("plan.dxf")));
  f.open(QIODevice::ReadOnly);
  const QByteArray original = f.readAll();
  f.close();
  // The temporary file cannot be made: a folder stands in its place.
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("plan.dxf.tmp/blocker")));
  writeScript(QStringLiteral("save.scr"), QStringLiteral("_LINE\n0,0\n1,1\n\n_QSAVE\n"));
  QProcess p;
  p.setProcessEnvironment(environment());
  p.setWorkingDirectory(dir.path());
  p.start(QStringLiteral(TS_BIN_DIR "/tessarine"),
          {QStringLiteral("-nologo"), QStringLiteral("-b"), QStringLiteral("save.scr"), QStringLiteral("plan.dxf")});
  ASSERT_TRUE(p.waitForStarted());
  QString out;
  for (int i = 0; i < 300 && !out.contains(QStringLiteral("Unable to save the drawing to")); ++i) {
    p.waitForReadyRead(100);
    out += QString::fromLocal8Bit(p.readAllStandardOutput());
  }
  // The drawing is changed and unsaved: the application keeps it open; end it.
  p.kill();
  p.waitForFinished(20000);
  EXPECT_TRUE(out.contains(QStringLiteral("Unable to save the drawing to"))) << out.toStdString();
  // The message has a line of its own, after the echo of the command.
  EXPECT_TRUE(out.contains(QStringLiteral("_QSAVE\nUnable to save the drawing to"))) << out.toStdString();
  QFile after(dir.filePath(QStringLiteral("plan.dxf")));
  after.open(QIODevice::ReadOnly);
  EXPECT_EQ(after.readAll(), original);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("plan.bak"))));
}

TEST_F(DrawingRun, AVariableNameTypedAsACommandShowsAndSetsItsValue)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("vars.scr"), QStringLiteral("CIRCLERAD\n5\nCIRCLERAD\n\nACADVER\n_EXIT\n"));
  const Result r = run({QStringLiteral("-b"), QStringLiteral("vars.scr"), QStringLiteral("plan.dxf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // A distance: asked with the drawing's length units as its default.
  EXPECT_TRUE(r.out.contains(QStringLiteral("Default: 0.0000\nEnter new value for CIRCLERAD"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Default: 5.0000\nEnter new value for CIRCLERAD"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(read only)"))) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("Unrecognized command")));
}

} // namespace

// A quit request while a prompt waits in a drawing that the script of
// another drawing made: the quit closes both while the first one's script
// is still on the way, and the application ends normally.
TEST_F(DrawingRun, AQuitWhileAPromptWaitsInASecondDrawingEndsCleanly)
{
  quitWhenShown(QStringLiteral("_NEW\n_LINE\n"), QStringLiteral("\nLINE\n"));
}

// A quit request while a transparent command prompts inside another one:
// it cancels both, and the application ends.
TEST_F(DrawingRun, AQuitDuringATransparentCommandEndsCleanly)
{
  quitWhenShown(QStringLiteral("_SETACTIVEDOCUMENT\n'SETVAR\nBTMARKDISPLAY\n"), QStringLiteral("BTMARKDISPLAY\n"));
}

// A transparent command inside a prompt of a script: the script goes on
// with the prompt that waited, and the line is drawn.
TEST_F(DrawingRun, AScriptGoesOnAfterATransparentCommand)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("t.scr"),
              QStringLiteral("_LINE\n'SETVAR\nCIRCLERAD\n5\n3,4\n7,9\n\n_QSAVE\n_EXIT\n"));
  const Result r = run({QStringLiteral("-b"), QStringLiteral("t.scr"), QStringLiteral("plan.dxf")}, 30000);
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
// takes is kept. The variable's name is the command history's own entry:
// an empty line after it asks for the variable again.
TEST_F(DrawingRun, TheVariableCommandReportsRefusalsAndRepeatsOnAnEmptyLine)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  const QStringList header{QStringLiteral("INSUNITS"), QStringLiteral("DIMDEC"), QStringLiteral("MEASUREMENT"),
                           QStringLiteral("PDMODE")};
  const QString before = headerOf(QStringLiteral("plan.dxf"), header);
  writeScript(QStringLiteral("vars.scr"),
              QStringLiteral("CMDECHO\n5\nFILEDIA\n2\nINSUNITS\n999\nDIMDEC\n32767\nMEASUREMENT\n-1\nPDMODE\n-1\n"
                             "CMDECHO\nabc\n0\n\n\nCIRCLERAD\n3,4\n6,8\nCIRCLERAD\n\n_QSAVE\n_EXIT\n"));
  const Result r = run({QStringLiteral("-b"), QStringLiteral("vars.scr"), QStringLiteral("plan.dxf")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  for (const char* name : {"CMDECHO", "FILEDIA", "INSUNITS", "DIMDEC", "MEASUREMENT", "PDMODE"})
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nInvalid value for system variable %1\n").arg(QLatin1String(name))))
      << name << "\n" << r.out.toStdString();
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
  const Result r = run({QStringLiteral("-b"), QStringLiteral("lines.scr"), QStringLiteral("plan.dxf")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("\n_SETACTIVEDOCUMENT\nDocument number: 1\n"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("\nUnable to open nosuch.dxf.\n"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("\n_LOADSCRIPT\nCannot find script nosuch.scr\n"))) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("\n\n"))) << "no blank lines";
}

// Names from outside are shown as they are written, never read as markup.
TEST_F(DrawingRun, AFileNameThatLooksLikeMarkupIsShownAsWritten)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  const QString name = QStringLiteral("x<b>y<i>&amp;z");
  // The unknown name ends the script; the quit request then ends the run.
  writeScript(QStringLiteral("html.scr"), QStringLiteral("_OPEN\n%1.dxf\n_LOADSCRIPT\n%1.scr\n%1\n").arg(name));
  const Result r = runAndQuitWhen({QStringLiteral("-b"), QStringLiteral("html.scr"), QStringLiteral("plan.dxf")},
                                  QStringLiteral("Unrecognized command"));
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Unable to open %1.dxf.").arg(name))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Cannot find script %1.scr").arg(name))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Unrecognized command %1.").arg(name))) << r.out.toStdString();
}

// A script that is a named pipe, a folder or a device is refused with a
// clear message, without waiting for it; the run goes on, and a quit request
// ends it.
TEST_F(DrawingRun, AScriptThatIsNoRegularFileIsRefused)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.scr"))).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.scr")));
  for (const QString& script : {QStringLiteral("pipe.scr"), QStringLiteral("folder.scr"), QStringLiteral("/dev/zero")}) {
    // Named on the command line (the start's message box)...
    const Result direct = runAndQuitWhen({QStringLiteral("-b"), script, QStringLiteral("plan.dxf")},
                                         QStringLiteral("is not a script file"), 1, 20000);
    EXPECT_EQ(direct.exitCode, 0) << direct.out.toStdString() << direct.err.toStdString();
    EXPECT_TRUE(direct.err.contains(
      QStringLiteral("%1 is not a script file: only a regular file can be run as a script.").arg(script)))
      << direct.err.toStdString();
    // ... and started by a script, which goes on after it.
    writeScript(QStringLiteral("outer.scr"), QStringLiteral("_LOADSCRIPT\n%1\n_EXIT\n").arg(script));
    const Result nested = run({QStringLiteral("-b"), QStringLiteral("outer.scr"), QStringLiteral("plan.dxf")}, 30000);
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
  const Result r = runAndQuitWhen({QStringLiteral("-b"), QStringLiteral("self.scr"), QStringLiteral("plan.dxf")},
                                  QStringLiteral("_LOADSCRIPT\n"), 3000);
  EXPECT_GE(r.out.count(QStringLiteral("_LOADSCRIPT\n")), 3000);
  EXPECT_EQ(r.exitCode, 0) << r.out.right(2000).toStdString() << r.err.toStdString();
}

// One output line of a million characters is shown cut, at once.
TEST_F(DrawingRun, AMillionCharacterLineIsShownCut)
{
  makeDrawing(QStringLiteral("plan.dxf"));
  writeScript(QStringLiteral("long.scr"),
              QStringLiteral("_LOADSCRIPT\n") + QString(1000000, QLatin1Char('X')) + QStringLiteral("\n_EXIT\n"));
  QElapsedTimer clock;
  clock.start();
  const Result r = run({QStringLiteral("-b"), QStringLiteral("long.scr"), QStringLiteral("plan.dxf")}, 60000);
  EXPECT_LT(clock.elapsed(), 20000);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_LT(r.out.size(), 100000) << "the line was cut";
  EXPECT_TRUE(r.out.contains(QStringLiteral("Cannot find script XXXX")));
  EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral("X \\[line cut: \\d+ more characters not shown\\]\n"))))
    << r.out.left(300).toStdString();
}

