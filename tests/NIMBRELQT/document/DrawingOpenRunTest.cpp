// Bad and hostile drawings opened by the program as a user would open them,
// headless with a script and bounded in time: damaged files get the
// messages and the offer to recover, files that are no drawings are refused
// with a clear line, lock files that are not ours and a second instance on
// one drawing make it read-only, and the application keeps running.
#include "JxCheckedRun.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether some line of the output begins with the text.
bool hasLine(const QString& output, const QString& start)
{
  for (const QString& line : output.split(QLatin1Char('\n')))
    if (line.startsWith(start))
      return true;
  return false;
}

QByteArray sample()
{
  QFile f(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

class DrawingOpenRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(program.valid()); }

  // Each instance has a runtime folder of its own for its single-instance
  // socket, so that two runs at once stay two instances.
  JxTest::RunningProgram start(const QStringList& args, const QString& instance = QStringLiteral("run"))
  {
    program.useRuntimeFolder(instance);
    return program.startApplication(args);
  }

  JxTest::RunResult run(const QStringList& args, const QString& instance = QStringLiteral("run"), int timeoutMs = 30000)
  {
    return start(args, instance).finish(timeoutMs);
  }

  // Runs a script of these lines on the drawing, if one is given.
  JxTest::RunResult runScript(const QString& script, const QString& drawing = QString(),
                              const QString& instance = QStringLiteral("run"))
  {
    writeFile(QStringLiteral("run.scr"), script.toUtf8());
    QStringList args{QStringLiteral("-b"), QStringLiteral("run.scr")};
    if (!drawing.isEmpty())
      args << drawing;
    return run(args, instance);
  }

  QString writeFile(const QString& name, const QByteArray& content) { return program.writeFile(name, content); }
  QByteArray contentOf(const QString& name) const
  {
    QFile f(program.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Runs Python with ezdxf; answers its standard output.
  QString python(const QString& code) { return JxTest::CheckedPython(program, code); }

  JxTest::ProgramRun program;
};

// --- bad files

struct BadFile {
  const char* name;
  std::function<void(const QString& path)> make;
  QStringList lines;   // command-line lines, each on a line of its own (starts)
  QStringList boxes;   // message boxes, "[caption] text"
  bool recovered;
  QStringList lineOnTheCommandLine;   // instead of lines, when named at the start
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

void writeAt(const QString& path, const QByteArray& content)
{
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(content);
}

const QString kAskRecovery = QStringLiteral("[Open Drawing] Drawing file requires recovery.\nDo you want to proceed?");
const QString kNotRecovered = QStringLiteral("[Recover Drawing] Unable to recover drawing file");
const QString kNotValid = QStringLiteral("[Open Drawing] Drawing file is not valid");

std::vector<BadFile> badFiles()
{
  const QString error = QStringLiteral("Unable to open file. Error ");
  return {
    {"empty.dxf", [](const QString& p) { writeAt(p, QByteArray()); },
     {error + QStringLiteral("The file is empty")}, {kAskRecovery, kNotRecovered, kNotValid}, false, {}},
    {"garbled.dxf",
     [](const QString& p) {
       QByteArray text = sample();
       const int entities = text.indexOf("ENTITIES");
       writeAt(p, text.left(text.indexOf("\n 10\n", entities) + 5) + "not-a-number\n");
     },
     {error}, {kAskRecovery}, true, {}},
    {"truncated.dxf", [](const QString& p) { writeAt(p, sample().left(3000)); }, {error}, {kAskRecovery}, true, {}},
    {"binary.dxf", [](const QString& p) { writeAt(p, QByteArray("\x01\x02\x03\x04\xff\xfe binary", 14)); },
     {error}, {kAskRecovery, kNotRecovered, kNotValid}, false, {}},
    {"plan.dwg", [](const QString& p) { writeAt(p, QByteArray("AC1027") + QByteArray(200, '\0')); }, {},
     {QStringLiteral("] This version of drawing file is not supported."), QStringLiteral("[Open Drawing] Unable to open file")},
     false, {}},
    // The input/output object reads DWF; without its library no drawing
    // comes, and the open ends as any read without a drawing does.
    {"plan.dwf", [](const QString& p) { writeAt(p, QByteArray("(DWF V06.00)PK") + QByteArray(100, '\0')); }, {},
     {QStringLiteral("[Open Drawing] Unable to open file")}, false, {}},
    {"folder.dxf", [](const QString& p) { QDir().mkpath(p); },
     {QStringLiteral("Unable to open \"folder.dxf\": it is a folder, not a file.")}, {}, false,
     // The search takes a folder of the name; the open refuses it.
     {QStringLiteral("folder.dxf\": it is a folder, not a file.")}},
    {"pipe.dxf", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0644); },
     {QStringLiteral("Unable to open \"pipe.dxf\": it is a named pipe, not a file.")}, {}, false,
     {QStringLiteral("Cannot find drawing pipe.dxf.")}},
  };
}

class BadDrawingRun : public DrawingOpenRun, public ::testing::WithParamInterface<BadFile> {
protected:
  void SetUp() override
  {
    DrawingOpenRun::SetUp();
    GetParam().make(program.filePath(QString::fromLatin1(GetParam().name)));
  }
  QString name() const { return QString::fromLatin1(GetParam().name); }
  QString report() const { return QFileInfo(name()).completeBaseName() + QStringLiteral(".adt"); }

  // What the program said and did about the file; after it, the script went
  // on: a recovered drawing takes a line and is saved, else the variable
  // command answers in the drawing that was there.
  void expectTheOpen(const JxTest::RunResult& r, const QStringList& lines)
  {
    const BadFile& bad = GetParam();
    ASSERT_FALSE(r.timedOut) << "the run did not end\n" << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    for (const QString& line : lines)
      EXPECT_TRUE(hasLine(r.out, line)) << line.toStdString() << "\n--- output:\n" << r.out.toStdString();
    for (const QString& box : bad.boxes)
      EXPECT_TRUE(r.err.contains(box)) << box.toStdString() << "\n--- errors:\n" << r.err.toStdString();
    if (bad.recovered) {
      EXPECT_FALSE(r.err.contains(kNotValid)) << r.err.toStdString();
      EXPECT_TRUE(QFileInfo::exists(program.filePath(report())));
      EXPECT_TRUE(QString::fromUtf8(contentOf(report())).contains(QStringLiteral("DXF file"))) << contentOf(report()).toStdString();
      const QString lineIn = python(QStringLiteral(
        "import ezdxf\n"
        "doc = ezdxf.readfile('%1')\n"
        "print(any(abs(e.dxf.end.x - 3) < 1e-9 and abs(e.dxf.end.y - 4) < 1e-9 for e in doc.modelspace().query('LINE')))\n")
                                      .arg(name()));
      EXPECT_EQ(lineIn.trimmed(), QStringLiteral("True")) << r.out.toStdString();
    } else {
      EXPECT_TRUE(hasLine(r.out, QStringLiteral("ACADVER = "))) << "the application did not go on\n" << r.out.toStdString();
      // A recovery that was tried has its report, even when it read nothing.
      EXPECT_EQ(QFileInfo::exists(program.filePath(report())), bad.boxes.contains(kAskRecovery));
    }
  }
  QString afterTheOpen() const
  {
    return GetParam().recovered ? QStringLiteral("_LINE\n0,0\n3,4\n\n_QSAVE\n_EXIT\n") : QStringLiteral("ACADVER\n_EXIT\n");
  }
};

TEST_P(BadDrawingRun, OpenedWithTheOpenCommand)
{
  const JxTest::RunResult r = runScript(QStringLiteral("AUDITCTL\n1\n_OPEN\n%1\n").arg(name()) + afterTheOpen());
  expectTheOpen(r, GetParam().lines);
}

TEST_P(BadDrawingRun, NamedOnTheCommandLine)
{
  // The report file is asked for in the settings of an earlier run.
  const JxTest::RunResult setting = runScript(QStringLiteral("AUDITCTL\n1\n_EXIT\n"));
  ASSERT_EQ(setting.exitCode, 0) << setting.err.toStdString();
  const JxTest::RunResult r = runScript(afterTheOpen(), name());
  if (GetParam().recovered) {
    expectTheOpen(r, GetParam().lines);
    return;
  }
  // Headless, a drawing named on the command line that cannot be opened
  // ends the run with its message and the status of a file the run could
  // not use: the script does not run on a new drawing in its place.
  ASSERT_FALSE(r.timedOut) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(r.exitCode, 2) << r.out.toStdString() << r.err.toStdString();
  const QStringList said = GetParam().lineOnTheCommandLine.isEmpty() ? GetParam().boxes : GetParam().lineOnTheCommandLine;
  for (const QString& text : said)
    EXPECT_TRUE(r.err.contains(text) || r.out.contains(text))
      << text.toStdString() << "\n--- errors:\n" << r.err.toStdString() << "\n--- output:\n" << r.out.toStdString();
  EXPECT_FALSE(hasLine(r.out, QStringLiteral("ACADVER = "))) << r.out.toStdString();
  EXPECT_FALSE(QFileInfo::exists(program.filePath(QStringLiteral("Drawing1.dxf"))));
}

INSTANTIATE_TEST_SUITE_P(Files, BadDrawingRun, ::testing::ValuesIn(badFiles()), [](const auto& info) {
  QString n = QString::fromLatin1(info.param.name);
  n.replace(QLatin1Char('.'), QLatin1Char('_'));
  return n.toStdString();
});

// A damaged drawing recovered on opening: the report of the recovery goes
// to "<name>.adt" beside it with AUDITCTL 1 and nowhere with AUDITCTL 0,
// never to the command line, which shows the failed read's line; the
// recovered drawing takes a line and is saved.
TEST_F(DrawingOpenRun, TheReportOfARecoveryOnOpeningGoesToItsFileAlone)
{
  QStringList reported;
  for (const int auditctl : {1, 0}) {
    SCOPED_TRACE(auditctl);
    writeFile(QStringLiteral("truncated.dxf"), sample().left(3000));
    QFile::remove(program.filePath(QStringLiteral("truncated.adt")));
    const JxTest::RunResult r =
      runScript(QStringLiteral("AUDITCTL\n%1\n_OPEN\ntruncated.dxf\n_LINE\n0,0\n3,4\n\n_QSAVE\n_EXIT\n").arg(auditctl));
    ASSERT_FALSE(r.timedOut) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(hasLine(r.out, QStringLiteral("Unable to open file. Error "))) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(kAskRecovery)) << r.err.toStdString();
    const QString report = program.filePath(QStringLiteral("truncated.adt"));
    EXPECT_EQ(QFileInfo::exists(report), auditctl != 0);
    if (auditctl != 0) {
      for (const QString& line : QString::fromUtf8(contentOf(QStringLiteral("truncated.adt"))).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
          reported << line.trimmed();
      ASSERT_FALSE(reported.isEmpty()) << "the recovery reported nothing";
      EXPECT_TRUE(reported.join(QLatin1Char('\n')).contains(QStringLiteral("DXF file"))) << reported.join('\n').toStdString();
    }
    for (const QString& line : reported)
      EXPECT_FALSE(r.out.contains(line)) << "on the command line: " << line.toStdString() << "\n--- output:\n"
                                         << r.out.toStdString();
    const QString lineIn = python(QStringLiteral(
      "import ezdxf\n"
      "doc = ezdxf.readfile('truncated.dxf')\n"
      "print(any(abs(e.dxf.end.x - 3) < 1e-9 and abs(e.dxf.end.y - 4) < 1e-9 for e in doc.modelspace().query('LINE')))\n"));
    EXPECT_EQ(lineIn.trimmed(), QStringLiteral("True")) << r.out.toStdString();
  }
}

// With the Open and Save preference that forbids recovery, a damaged file
// that could be recovered gets its line and the box, nothing more.
TEST_F(DrawingOpenRun, ADamagedDrawingIsNotRecoveredWhenTheProfileForbidsIt)
{
  const JxTest::RunResult first = runScript(QStringLiteral("_EXIT\n"));
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  QDirIterator it(program.home() + QStringLiteral("/.config"), {QStringLiteral("profile.xml")}, QDir::Files,
                  QDirIterator::Subdirectories);
  ASSERT_TRUE(it.hasNext()) << "no profile after a first start";
  QFile profile(it.next());
  ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(profile.readAll());
  profile.close();
  const QString on = QStringLiteral("<setting name=\"tryrecovery\" type=\"int\" value=\"1\"/>");
  ASSERT_EQ(text.count(on), 1) << text.toStdString();
  text.replace(on, QStringLiteral("<setting name=\"tryrecovery\" type=\"int\" value=\"0\"/>"));
  ASSERT_TRUE(profile.open(QIODevice::WriteOnly | QIODevice::Truncate));
  profile.write(text.toUtf8());
  profile.close();

  // The same file is recovered while the preference allows it.
  writeFile(QStringLiteral("truncated.dxf"), sample().left(3000));
  const JxTest::RunResult r =
    runScript(QStringLiteral("AUDITCTL\n1\n_OPEN\ntruncated.dxf\nACADVER\n_EXIT\n"));
  ASSERT_FALSE(r.timedOut) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(hasLine(r.out, QStringLiteral("Unable to open file. Error "))) << r.out.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("[Open Drawing] Unable to open file"))) << r.err.toStdString();
  for (const QString& box : {kAskRecovery, kNotRecovered, kNotValid})
    EXPECT_FALSE(r.err.contains(box)) << box.toStdString() << "\n--- errors:\n" << r.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(program.filePath(QStringLiteral("truncated.adt")))) << "a recovery was tried";
  EXPECT_EQ(contentOf(QStringLiteral("truncated.dxf")), sample().left(3000));
  EXPECT_TRUE(hasLine(r.out, QStringLiteral("ACADVER = "))) << "the application did not go on\n" << r.out.toStdString();
}

// --- lock files

struct PlantedLock {
  const char* name;
  void (*plant)(const QString& lockFile, const QString& victim);
};

void PrintTo(const PlantedLock& c, std::ostream* os) { *os << c.name; }

const PlantedLock kPlantedLocks[] = {
  {"LinkToAnotherUsersFile", [](const QString& l, const QString& v) { QFile::link(v, l); }},
  {"HardLinkToAnotherUsersFile",
   [](const QString& l, const QString& v) { ::link(QFile::encodeName(v).constData(), QFile::encodeName(l).constData()); }},
  {"NamedPipe", [](const QString& l, const QString&) { ::mkfifo(QFile::encodeName(l).constData(), 0644); }},
};

class PlantedLockRun : public DrawingOpenRun, public ::testing::WithParamInterface<PlantedLock> {};

// Someone planted "plan.dxf.lck": opening plan.dxf neither writes through it
// nor waits on it; the drawing opens read-only and the user is told why.
TEST_P(PlantedLockRun, OpensReadOnlyAndLeavesItAsItWas)
{
  const QString drawing = writeFile(QStringLiteral("plan.dxf"), sample());
  const QString victim = writeFile(QStringLiteral("victim.txt"), "another user's work\n");
  const QString lockFile = drawing + QStringLiteral(".lck");
  GetParam().plant(lockFile, victim);
  struct stat before;
  ASSERT_EQ(::lstat(QFile::encodeName(lockFile).constData(), &before), 0);

  const JxTest::RunResult r = runScript(QStringLiteral("_EXIT\n"), QStringLiteral("plan.dxf"));
  ASSERT_FALSE(r.timedOut) << "the open waited\n" << r.out.toStdString();
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(hasLine(r.out, QStringLiteral("%1 is locked by %2, which is not a lock file of this program: it is opened read-only.")
                               .arg(drawing, lockFile)))
    << r.out.toStdString();
  EXPECT_EQ(contentOf(QStringLiteral("victim.txt")), QByteArray("another user's work\n"));
  EXPECT_EQ(contentOf(QStringLiteral("plan.dxf")), sample());
  struct stat after;
  ASSERT_EQ(::lstat(QFile::encodeName(lockFile).constData(), &after), 0) << "the lock file was removed";
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
}

INSTANTIATE_TEST_SUITE_P(Entries, PlantedLockRun, ::testing::ValuesIn(kPlantedLocks),
                         [](const auto& info) { return std::string(info.param.name); });

// --- two instances

// Waits (bounded) for the file to hold something: a lock file names its
// holder just after it appears.
bool waitForContent(JxTest::RunningProgram& first, const QString& file)
{
  return first.waitUntil([&] { return QFileInfo(file).size() > 0; }, 10000);
}

TEST_F(DrawingOpenRun, ASecondInstanceOpensADrawingInUseReadOnlyAndSaysSo)
{
  const QString drawing = writeFile(QStringLiteral("plan.dxf"), sample());
  const QString lockFile = drawing + QStringLiteral(".lck");
  // The first instance runs on the drawing, holding its lock.
  JxTest::RunningProgram first = start({QStringLiteral("plan.dxf")}, QStringLiteral("first"));
  ASSERT_TRUE(waitForContent(first, lockFile)) << first.describe();
  const QByteArray firstLock = contentOf(QStringLiteral("plan.dxf.lck"));
  EXPECT_EQ(firstLock, QByteArray::number(qint64(first.pid())) + '\n');

  const QString inUse = QStringLiteral("%1 is in use by another session (process %2): it is opened read-only.")
                          .arg(drawing)
                          .arg(first.pid());
  // Named at the start and opened with the open command.
  const JxTest::RunResult named = runScript(QStringLiteral("_EXIT\n"), QStringLiteral("plan.dxf"), QStringLiteral("second"));
  ASSERT_FALSE(named.timedOut);
  EXPECT_EQ(named.exitCode, 0) << named.err.toStdString();
  EXPECT_TRUE(hasLine(named.out, inUse)) << named.out.toStdString();
  const JxTest::RunResult opened = runScript(QStringLiteral("_OPEN\nplan.dxf\n_EXIT\n"), QString(), QStringLiteral("second"));
  ASSERT_FALSE(opened.timedOut);
  EXPECT_TRUE(hasLine(opened.out, inUse)) << opened.out.toStdString();
  // The second left the first one's lock alone.
  EXPECT_EQ(contentOf(QStringLiteral("plan.dxf.lck")), firstLock);

  const JxTest::RunResult firstRun = first.stop(20000);
  ASSERT_FALSE(firstRun.timedOut) << firstRun.describe();
  EXPECT_EQ(firstRun.exitCode, 0);
  EXPECT_FALSE(QFileInfo::exists(lockFile)) << "closing the drawing unlocks it";
}

// A lock left by an instance that was killed is taken over without a word.
TEST_F(DrawingOpenRun, ALockLeftByAnInstanceThatIsGoneIsTakenOver)
{
  const QString drawing = writeFile(QStringLiteral("plan.dxf"), sample());
  const QString lockFile = drawing + QStringLiteral(".lck");
  {
    JxTest::RunningProgram first = start({QStringLiteral("plan.dxf")}, QStringLiteral("first"));
    ASSERT_TRUE(waitForContent(first, lockFile));
    first.kill();
  }
  ASSERT_TRUE(QFileInfo::exists(lockFile)) << "the killed instance left its lock file";
  const JxTest::RunResult r = runScript(QStringLiteral("_EXIT\n"), QStringLiteral("plan.dxf"), QStringLiteral("second"));
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("read-only"))) << r.out.toStdString();
  EXPECT_FALSE(QFileInfo::exists(lockFile)) << "taken over, and given up at the end";
}

} // namespace
