// The program run headless as a user runs it: a new drawing is a DXF file
// by name and by content, a save to DWG gets the drawing kit's reason, and
// a drawing that this user may not replace (its permissions, its folder, a
// lock that another session holds) says so when it opens and when a save is
// refused, while saving it under another name still works. The files are
// read back with python3-ezdxf.
#include "JxProgramRun.h"
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray sample()
{
  QFile f(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

bool hasLine(const QString& output, const QString& line)
{
  for (const QString& l : output.split(QLatin1Char('\n')))
    if (l.trimmed() == line)
      return true;
  return false;
}

// The number of circles in the drawing, read by ezdxf; -1 when it is no
// drawing ezdxf reads.
int circlesIn(const JxTest::ProgramRun& run, const QString& file)
{
  JxTest::RunResult r;
  const QString out = run.python(QStringLiteral("import ezdxf, sys\n"
                                                "doc = ezdxf.readfile(sys.argv[1])\n"
                                                "print(len(doc.modelspace().query('CIRCLE')))\n"),
                                 {file}, &r);
  bool ok = false;
  const int n = out.trimmed().toInt(&ok);
  return r.ended() && ok ? n : -1;
}

// --- a new drawing

struct NewDrawingSave {
  const char* name;
  const char* answer;   // the line that answers "Save drawing as" (empty: Enter)
  const char* written;  // the file the save writes; empty: none
  const char* said;     // a line the run prints ("%1": the working folder); empty: none
};

void PrintTo(const NewDrawingSave& c, std::ostream* os) { *os << c.name; }

const NewDrawingSave kNewDrawingSaves[] = {
  {"ATypedNameBecomesADxfFile", "n", "n.dxf", ""},
  {"EnterTakesTheNewDrawingsOwnName", "", "Drawing1.dxf", ""},
  {"ATypedDxfNameStaysAsItIs", "plan.dxf", "plan.dxf", ""},
  {"ADwgNameGetsTheKitsReason", "n.dwg", "",
   "Unable to save the drawing to %1/n.dwg: DWG drawings are not written by this drawing kit; save as DXF."},
};

class NewDrawingSaveRun : public ::testing::TestWithParam<NewDrawingSave> {};

// QSAVE of the drawing a start without a file makes: it asks for a name
// and writes DXF under it; what it cannot write it does not write, and says
// why. The drawing stays new then, and the next QSAVE asks again.
TEST_P(NewDrawingSaveRun, WritesDxfUnderTheName)
{
  const NewDrawingSave& c = GetParam();
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString again = *c.written ? QString() : QStringLiteral("_QSAVE\nagain\n");
  const JxTest::RunResult r = run.runScript(
    QString(), QStringLiteral("_CIRCLE\n0,0\n5\n_QSAVE\n%1\n%2_EXIT\n").arg(QLatin1String(c.answer), again));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QString written = run.filePath(QLatin1String(*c.written ? c.written : "again.dxf"));
  EXPECT_EQ(circlesIn(run, written), 1) << r.describe();
  if (*c.said)
    EXPECT_TRUE(hasLine(r.out, QString::fromLatin1(c.said).arg(run.path()))) << r.describe();
  else
    EXPECT_FALSE(r.out.contains(QStringLiteral("Unable to save"))) << r.describe();
  EXPECT_FALSE(QFileInfo::exists(run.filePath(QStringLiteral("n.dwg"))));
}

INSTANTIATE_TEST_SUITE_P(Answers, NewDrawingSaveRun, ::testing::ValuesIn(kNewDrawingSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// --- read-only drawings

// What the run prints about a read-only drawing at its path: why it opens
// read-only, and why the save was refused.
QString openedLine(const QString& path, const QString& reason)
{
  return QStringLiteral("%1 is opened read-only: %2.").arg(path, reason);
}
QString refusedLine(const QString& path, const QString& reason)
{
  return QStringLiteral("Unable to save the drawing to %1: %2.").arg(path, reason);
}

// The script on a read-only drawing: a change, a refused QSAVE, then the
// drawing saved under another name, where it may be saved again.
QString readOnlyScript(const QString& copy)
{
  return QStringLiteral("_CIRCLE\n0,0\n5\n_QSAVE\n_SAVEAS\n%1\n_CIRCLE\n1,1\n2\n_QSAVE\n_EXIT\n").arg(copy);
}

struct Protection {
  const char* name;
  mode_t fileMode;
  mode_t folderMode;
  const char* reason;  // "%1": the folder
};

void PrintTo(const Protection& c, std::ostream* os) { *os << c.name; }

const Protection kProtections[] = {
  {"TheFilesPermissions", 0444, 0755, "its permissions do not let you write it"},
  {"TheFoldersPermissions", 0644, 0555, "its folder %1 does not let you create files in it"},
};

class ProtectedDrawingRun : public ::testing::TestWithParam<Protection> {};

// The file's or the folder's permissions keep this user from replacing
// the drawing: it opens read-only and says why, QSAVE is refused with the
// same reason and leaves the file as it was, SAVEAS writes the copy. Root
// may write anyway, so as root the run is made as the test user (and a
// run as root itself shows the drawing opening writable, as the save then
// can replace it).
TEST_P(ProtectedDrawingRun, SaysWhyWhenItOpensAndWhenTheSaveIsRefused)
{
  const Protection& c = GetParam();
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const bool root = ::geteuid() == 0;
  // As root, the protected runs become the test user in a folder of theirs.
  JxTest::ProgramRun userRun(JxTest::RunAs::TestUser);
  ASSERT_TRUE(userRun.valid());
  if (root && !userRun.asTestUser())
    GTEST_SKIP() << "no test user to run as";
  if (root && !JxTest::OthersCanReach(QStringLiteral(TS_BIN_DIR)))
    GTEST_SKIP() << "the test user cannot reach the program in " TS_BIN_DIR;
  const QString base = userRun.path();
  const QString folder = base + QStringLiteral("/drawings");
  const QString copyFolder = base + QStringLiteral("/copies");
  ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(copyFolder));
  const QString drawing = folder + QStringLiteral("/plan.dxf");
  const QString copy = copyFolder + QStringLiteral("/copy.dxf");
  {
    QFile f(drawing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sample());
  }
  const QString script = base + QStringLiteral("/run.scr");
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(readOnlyScript(copy).toUtf8());
  }
  if (root)
    JxTest::GiveToTestUser(base);
  ASSERT_EQ(::chmod(QFile::encodeName(drawing).constData(), c.fileMode), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
  const QStringList args{QStringLiteral("-nologo"), drawing, QStringLiteral("-b"), script};
  const int before = circlesIn(run, drawing);
  ASSERT_GE(before, 0);

  const JxTest::RunResult protectedRun = userRun.runProgram(userRun.application(), args);
  const QString out = protectedRun.out;
  const QString err = protectedRun.err;
  const int exitCode = protectedRun.ended() ? 0 : protectedRun.exitCode;
  QString reason = QString::fromLatin1(c.reason);
  if (reason.contains(QLatin1String("%1")))
    reason = reason.arg(folder);
  const std::string what = ("--- stdout:\n" + out + "\n--- stderr:\n" + err).toStdString();
  EXPECT_EQ(exitCode, 0) << what;
  EXPECT_TRUE(hasLine(out, openedLine(drawing, reason))) << what;
  EXPECT_TRUE(hasLine(out, refusedLine(drawing, reason))) << what;
  EXPECT_EQ(circlesIn(run, drawing), before) << "the refused save left the file as it was";
  EXPECT_EQ(circlesIn(run, copy), before + 2) << "the copy is saved, and its own file once more" << what;

  // Root may replace the file: the same drawing opens writable for root, and
  // the save writes it.
  if (root) {
    const JxTest::RunResult r = run.runProgram(
      run.application(), {QStringLiteral("-nologo"), drawing, QStringLiteral("-b"),
                          run.writeFile(QStringLiteral("root.scr"), QStringLiteral("_CIRCLE\n0,0\n5\n_QSAVE\n_EXIT\n"))});
    EXPECT_TRUE(r.ended()) << r.describe();
    EXPECT_FALSE(r.out.contains(QStringLiteral("read-only"))) << r.describe();
    EXPECT_EQ(circlesIn(run, drawing), before + 1) << r.describe();
  }
  ::chmod(QFile::encodeName(folder).constData(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Protections, ProtectedDrawingRun, ::testing::ValuesIn(kProtections),
                         [](const auto& info) { return std::string(info.param.name); });

// A drawing whose lock another session holds: the second session says so
// as it opens it, refuses QSAVE naming that session's process (also after
// a save under another name failed), and saves the drawing under another
// name; the first session's file stays as it was.
TEST(LockedDrawingRun, SaysWhichSessionHoldsItWhenTheSaveIsRefused)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString drawing = run.writeFile(QStringLiteral("plan.dxf"), sample());
  const QString lockFile = drawing + QStringLiteral(".lck");
  // An instance of its own: not handed over to the second start.
  JxTest::RunOptions own;
  own.env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run.useRuntimeFolder(QStringLiteral("first-run")));
  run.useRuntimeFolder(QStringLiteral("run"));
  JxTest::RunningProgram first = run.startApplication({drawing}, own);
  ASSERT_TRUE(first.started()) << first.describe();
  ASSERT_TRUE(first.waitUntil([&] { return QFileInfo(lockFile).size() > 0; }, 10000))
    << "the first session never locked the drawing";
  const qint64 holder = first.pid();
  const int before = circlesIn(run, drawing);

  // A save under another name that fails first: the drawing stays
  // read-only, and the QSAVE after it is refused all the same.
  const QString missing = run.filePath(QStringLiteral("missing"));
  const JxTest::RunResult r = run.runScript(
    drawing, QStringLiteral("_SAVEAS\n%1/x\n").arg(missing) + readOnlyScript(QStringLiteral("copy")));
  first.stop(20000);
  ASSERT_TRUE(r.ended()) << r.describe();
  const QString reason = QStringLiteral("it is in use by another session (process %1)").arg(holder);
  EXPECT_TRUE(hasLine(r.out, QStringLiteral("%1 is in use by another session (process %2): it is opened read-only.")
                               .arg(drawing)
                               .arg(holder)))
    << r.describe();
  EXPECT_TRUE(hasLine(r.out, refusedLine(missing + QStringLiteral("/x.dxf"),
                                         QStringLiteral("its folder %1 does not exist").arg(missing))))
    << r.describe();
  EXPECT_TRUE(hasLine(r.out, refusedLine(drawing, reason))) << r.describe();
  EXPECT_EQ(circlesIn(run, drawing), before);
  EXPECT_EQ(circlesIn(run, run.filePath(QStringLiteral("copy.dxf"))), before + 2) << r.describe();
}

// --- the plot-style policy of new drawings

// The drawing's $PSTYLEMODE as ezdxf reads it; -1 when it cannot be read.
int plotStyleModeOf(const JxTest::ProgramRun& run, const QString& file)
{
  JxTest::RunResult r;
  const QString out = run.python(QStringLiteral("import ezdxf, sys\n"
                                                "doc = ezdxf.readfile(sys.argv[1])\n"
                                                "print(int(doc.header.get('$PSTYLEMODE', -1)))\n"),
                                 {file}, &r);
  bool ok = false;
  const int n = out.trimmed().toInt(&ok);
  return r.ended() && ok ? n : -1;
}

// PSTYLEPOLICY decides the plot styles of every new drawing: 0, as a new
// profile has it, gives named plot styles; 1 (kept in the profile for the
// next start) gives colour-dependent ones. A drawing already open keeps
// what it has.
TEST(NewDrawingPlotStyleRun, FollowsThePlotStylePolicy)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  JxTest::RunResult r = run.runScript(
    QString(), QStringLiteral("_CIRCLE\n0,0\n5\n_QSAVE\nnamed\nPSTYLEPOLICY\n1\n_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(plotStyleModeOf(run, run.filePath(QStringLiteral("named.dxf"))), 0) << r.describe();

  r = run.runScript(QString(), QStringLiteral("_CIRCLE\n0,0\n5\n_QSAVE\nbycolour\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(plotStyleModeOf(run, run.filePath(QStringLiteral("bycolour.dxf"))), 1) << r.describe();
  EXPECT_EQ(plotStyleModeOf(run, run.filePath(QStringLiteral("named.dxf"))), 0);
}

} // namespace
