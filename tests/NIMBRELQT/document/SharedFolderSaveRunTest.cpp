// The program run headless saving a drawing again and again in a folder
// that another account may write (every account's, a team's that its group
// writes, and a sticky one as /tmp), while a second process, as that account (the test user when the
// test runs as root), watches the folder and swaps every new regular file
// for a link to a decoy file of the user's own: the save's temporary and
// backup files are redirected as they are made. The decoy keeps its bytes
// and its mode, every save succeeds, and the drawing is a regular file
// holding all that was drawn, read back with python3-ezdxf.
#include "JxPlantedLinks.h"
#include "JxProgramRun.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The other account's process: swaps each new regular file of the folder
// (but the names it is told to leave) for a link to the decoy, made beside
// it and renamed over it; on SIGTERM it says how often it tried and how
// often the swap took.
const char* const kRacer = R"(import os, signal, stat, sys
folder, decoy, keep = sys.argv[1], sys.argv[2], set(sys.argv[3:])
counts = {'tries': 0, 'swaps': 0}
def stop(*_):
    print('tries %d swaps %d' % (counts['tries'], counts['swaps']), flush=True)
    os._exit(0)
signal.signal(signal.SIGTERM, stop)
os.listdir(folder)
print('racing', flush=True)
n = 0
while True:
    try:
        names = os.listdir(folder)
    except OSError:
        continue
    for name in names:
        if name in keep or name.startswith('.racer'):
            continue
        path = os.path.join(folder, name)
        try:
            if not stat.S_ISREG(os.lstat(path).st_mode):
                continue
        except OSError:
            continue
        n += 1
        link = os.path.join(folder, '.racer%d' % n)
        counts['tries'] += 1
        try:
            os.symlink(decoy, link)
            os.rename(link, path)
            counts['swaps'] += 1
        except OSError:
            try:
                os.unlink(link)
            except OSError:
                pass
)";

struct SharedFolder {
  const char* name;
  mode_t mode;
  bool team;   // the folder's group is the other account's
};

void PrintTo(const SharedFolder& c, std::ostream* os) { *os << c.name; }

const SharedFolder kFolders[] = {
  {"EveryAccountWrites", 0777, false},
  {"TeamFolderItsGroupWrites", 02775, true},
  {"StickyAsTmp", 01777, false},
};

constexpr int kBaseLines = 3000;   // each save writes a few hundred kilobytes
constexpr int kSaves = 40;
const QByteArray kDecoy = "the user's own words, never to be written over\n";

class SharedFolderSaveRun : public ::testing::TestWithParam<SharedFolder> {};

TEST_P(SharedFolderSaveRun, ASecondAccountSwappingTheSavesFilesRedirectsNothing)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  // Where the other account reaches: the shared folder, and beside it the
  // user's private folder with the decoy.
  JxTest::TestUserTempDir place;
  ASSERT_TRUE(place.isValid());
  ASSERT_EQ(::chmod(QFile::encodeName(place.path()).constData(), 0755), 0);
  const QString decoy = JxTest::PrivateFile(place.filePath(QStringLiteral("mine")), QStringLiteral("decoy.txt"), kDecoy);
  ASSERT_FALSE(decoy.isEmpty());
  const QString shared = place.filePath(QStringLiteral("shared"));
  ASSERT_TRUE(QDir().mkpath(shared));
  // A team's folder: the other account is of its group.
  if (GetParam().team && ::geteuid() == 0)
    if (const struct passwd* pw = ::getpwnam("nobody"))
      ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), 0, pw->pw_gid), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), GetParam().mode), 0);
  const QString drawing = shared + QStringLiteral("/d.dxf");

  JxTest::RunResult made;
  run.python(QStringLiteral("import ezdxf, sys\n"
                            "doc = ezdxf.new('R2000')\n"
                            "msp = doc.modelspace()\n"
                            "for i in range(%1):\n"
                            "    msp.add_line((0, i), (100, i))\n"
                            "doc.saveas(sys.argv[1])\n")
               .arg(kBaseLines),
             {drawing}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();

  JxTest::ProgramRun other(JxTest::RunAs::TestUser);
  ASSERT_TRUE(other.valid());
  JxTest::RunningProgram racer = other.start(
    QStringLiteral("/usr/bin/python3"),
    {QStringLiteral("-c"), QString::fromLatin1(kRacer), shared, decoy, QStringLiteral("d.dxf"), QStringLiteral("d.dxf.lck")});
  ASSERT_TRUE(racer.started()) << racer.describe();
  ASSERT_TRUE(racer.waitForOutput(QStringLiteral("racing"))) << "the second process did not start:\n" << racer.describe();

  QString script;
  for (int i = 1; i <= kSaves; ++i)
    script += QStringLiteral("_LINE\n0,%1\n%1,%1\n\n_QSAVE\n").arg(-i);
  const JxTest::RunResult r = run.runScript(drawing, script + QStringLiteral("_EXIT\n"), 300000);
  const JxTest::RunResult raced = racer.stop();
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("Unable to save"))) << r.describe();
  RecordProperty("racer", raced.out.trimmed().toStdString());
  std::printf("[ racer ] %s\n", qPrintable(raced.out.trimmed()));
  // The other process saw the save's files as they were made.
  EXPECT_TRUE(raced.out.contains(QStringLiteral("tries ")) && !raced.out.contains(QStringLiteral("tries 0 ")))
    << raced.out.toStdString() << raced.err.toStdString();

  EXPECT_EQ(JxTest::Contents(decoy), kDecoy);
  EXPECT_EQ(JxTest::ModeOf(decoy), mode_t(0600));
  struct stat st;
  ASSERT_EQ(::lstat(QFile::encodeName(drawing).constData(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode)) << "the drawing's name holds no regular file";
  EXPECT_EQ(st.st_uid, ::geteuid());
  // Nothing the saves made is left beside the drawing: what else stands
  // there is the other process's links.
  for (const QFileInfo& entry : QDir(shared).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    if (entry.fileName() != QLatin1String("d.dxf") && entry.fileName() != QLatin1String("d.bak"))
      EXPECT_TRUE(entry.isSymLink()) << entry.fileName().toStdString() << " is left by the saves";

  JxTest::RunResult read;
  const QString lines = run.python(QStringLiteral("import ezdxf, sys\n"
                                                  "doc = ezdxf.readfile(sys.argv[1])\n"
                                                  "print(len(doc.modelspace().query('LINE')))\n"),
                                   {drawing}, &read);
  ASSERT_TRUE(read.ended()) << read.describe();
  EXPECT_EQ(lines.trimmed(), QString::number(kBaseLines + kSaves));
}

INSTANTIATE_TEST_SUITE_P(Folders, SharedFolderSaveRun, ::testing::ValuesIn(kFolders),
                         [](const ::testing::TestParamInfo<SharedFolder>& info) { return std::string(info.param.name); });

} // namespace
