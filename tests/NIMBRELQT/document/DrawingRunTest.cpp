// The program run headless on drawings and scripts, as a user would run it,
// with the saved drawings checked by an outside reader (python3-ezdxf).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>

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
  EXPECT_TRUE(r.out.contains(QStringLiteral("Enter new value for CIRCLERAD <0>"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Enter new value for CIRCLERAD <5>"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(read only)"))) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("Unrecognized command")));
}

// Drawings of versions the kit does not write (R12 made by ezdxf, a file
// without a HEADER section, one whose $ACADVER no version has) open and are
// saved as R2000, the oldest version written, and the command line says so;
// ezdxf reads what was saved, with the same entities.
TEST_F(DrawingRun, ADrawingOfAnOldOrUnknownVersionIsSavedAsTheOldestVersionWritten)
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
  ASSERT_TRUE(QFile(dir.filePath(QStringLiteral("unknown.dxf"))).size() > 0);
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
  };
  const Case cases[] = {
    {"r12.dxf", "_QSAVE\n_EXIT\n", "r12.dxf",
     "AC1015 ['CIRCLE:0', 'INSERT:0', 'LINE:WALLS', 'POLYLINE:0', 'TEXT:0'] ['MARK'] 0"},
    {"r12.dxf", "_SAVEAS\nrenamed.dxf\n_EXIT\n", "renamed.dxf",
     "AC1015 ['CIRCLE:0', 'INSERT:0', 'LINE:WALLS', 'POLYLINE:0', 'TEXT:0'] ['MARK'] 0"},
    {"noheader.dxf", "_QSAVE\n_EXIT\n", "noheader.dxf", "AC1015 ['LINE:0'] [] 0"},
    {"unknown.dxf", "_QSAVE\n_EXIT\n", "unknown.dxf", "AC1015 ['CIRCLE:0'] [] 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " with " + c.script);
    const QString original = dir.filePath(QString::fromLatin1(c.file));
    const QString copy = dir.filePath(QStringLiteral("run-") + QString::fromLatin1(c.file));
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(original, copy));
    // _QSAVE writes the copy; _SAVEAS the file it names.
    const bool saveAs = QLatin1String(c.saved) != QLatin1String(c.file);
    const QString saved = saveAs ? dir.filePath(QString::fromLatin1(c.saved)) : copy;
    if (saveAs)
      QFile::remove(saved);
    writeScript(QStringLiteral("old.scr"), QString::fromLatin1(c.script));
    const Result r = run({QStringLiteral("-b"), QStringLiteral("old.scr"), copy});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("Unable to save"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QDir::toNativeSeparators(saved) +
                               QStringLiteral(" was saved as AutoCAD 2000 DXF, the oldest version of DXF this program writes.")))
      << r.out.toStdString();
    EXPECT_EQ(python(read.arg(saved)).trimmed(), QString::fromLatin1(c.summary));
  }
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
