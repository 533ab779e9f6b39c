// Headless runs whose script closes the last drawing: what follows goes on
// without a drawing as far as it needs none (making, opening, leaving), and
// in the drawing such a line opens; the first line that needs a drawing
// ends the script with its reason and the status of a script that did not
// run to its end. The drawings written are read back with python3-ezdxf.
#include "JxProgramRun.h"
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

QByteArray sample()
{
  QFile f(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

struct AfterTheLast {
  const char* name;
  const char* script;   // "%1": the working folder
  int exitCode;
  const char* said;     // a line of the output; empty: none looked for
  const char* written;  // a drawing that holds a circle of radius 5 afterwards; empty: none
};

void PrintTo(const AfterTheLast& c, std::ostream* os) { *os << c.name; }

const AfterTheLast kAfterTheLast[] = {
  {"ANewDrawingTakesTheRest", "_CLOSE\n_NEW\n_CIRCLE\n0,0\n5\n_QSAVE\nn\n_EXIT\n", 0, "", "n.dxf"},
  {"AnOpenedDrawingTakesTheRest", "_CLOSE\n_OPEN\n%1/other.dxf\n_CIRCLE\n0,0\n5\n_QSAVE\n_EXIT\n", 0, "",
   "other.dxf"},
  {"QuitEndsTheRun", "_CLOSE\n_QUIT\n", 0, "", ""},
  {"ALineThatNeedsADrawingEndsTheScript", "_CLOSE\n_CIRCLE\n0,0\n5\n_NEW\n", 3,
   "_CIRCLE needs an open drawing: the script ends here.", ""},
};

class AfterTheLastDrawing : public ::testing::TestWithParam<AfterTheLast> {};

TEST_P(AfterTheLastDrawing, TheScriptGoesOnWithoutOne)
{
  const AfterTheLast& c = GetParam();
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString plan = run.writeFile(QStringLiteral("plan.dxf"), sample());
  run.writeFile(QStringLiteral("other.dxf"), sample());
  const JxTest::RunResult r = run.runScript(plan, QString::fromLatin1(c.script).arg(run.path()));
  ASSERT_TRUE(r.ended(c.exitCode)) << r.describe();
  if (*c.said)
    EXPECT_TRUE(r.out.split(QLatin1Char('\n')).contains(QLatin1String(c.said))) << r.describe();
  if (*c.written) {
    JxTest::RunResult read;
    const QString radii = run.python(QStringLiteral("import ezdxf, sys\n"
                                                    "doc = ezdxf.readfile(sys.argv[1])\n"
                                                    "print(sorted(c.dxf.radius for c in doc.modelspace().query('CIRCLE')))\n"),
                                     {run.filePath(QLatin1String(c.written))}, &read);
    EXPECT_TRUE(radii.contains(QStringLiteral("5.0"))) << read.describe() << r.describe();
  }
  // Nothing of the script ran in a drawing it did not reach.
  EXPECT_FALSE(QFileInfo::exists(run.filePath(QStringLiteral("Drawing1.dxf"))));
}

INSTANTIATE_TEST_SUITE_P(Scripts, AfterTheLastDrawing, ::testing::ValuesIn(kAfterTheLast),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Every file under the folder by its path, with its inode and size.
QMap<QString, QPair<qulonglong, qint64>> filesUnder(const QString& folder)
{
  QMap<QString, QPair<qulonglong, qint64>> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
      files.insert(path, qMakePair(qulonglong(st.st_ino), qint64(st.st_size)));
  }
  return files;
}

} // namespace

// A user's start and exit writes none of the files of the starts before
// again (profiles, the interface, the proxy settings) when nothing in them
// changed; a change still reaches its file.
TEST(LaterStart, LeavesTheUsersFilesAsTheLastLeftThemUntilSomethingChanges)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  // The first start shows the window maximized and keeps its place, the
  // second starts at that place and keeps the place it then has; from
  // there on nothing changes by itself.
  for (int i = 0; i < 2; ++i) {
    const JxTest::RunResult first = run.runScript(QString(), QStringLiteral("_EXIT\n"));
    ASSERT_TRUE(first.ended()) << first.describe();
  }
  const QString config = run.home() + QStringLiteral("/.config");
  const auto before = filesUnder(config);
  ASSERT_FALSE(before.isEmpty());
  const int profiles = int(std::count_if(before.keyBegin(), before.keyEnd(),
                                         [](const QString& p) { return p.endsWith(QLatin1String("profile.xml")); }));
  ASSERT_GE(profiles, 1);

  const JxTest::RunResult second = run.runScript(QString(), QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(second.ended()) << second.describe();
  const auto again = filesUnder(config);
  QStringList differ;
  for (auto it = again.cbegin(); it != again.cend(); ++it)
    if (before.value(it.key()) != it.value())
      differ << it.key();
  EXPECT_EQ(again.keys(), before.keys());
  EXPECT_TRUE(differ.isEmpty()) << "written again: " << differ.join(QLatin1Char(' ')).toStdString();

  // A drawing opened goes into the recent files: that file is written.
  const QString plan = run.writeFile(QStringLiteral("plan.dxf"), sample());
  const JxTest::RunResult opened = run.runScript(plan, QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(opened.ended()) << opened.describe();
  const auto after = filesUnder(config);
  QStringList rewritten;
  for (auto it = after.cbegin(); it != after.cend(); ++it)
    if (before.value(it.key()) != it.value())
      rewritten << it.key();
  ASSERT_FALSE(rewritten.isEmpty());
  bool listed = false;
  for (const QString& path : rewritten) {
    QFile f(path);
    listed = listed || (f.open(QIODevice::ReadOnly) && f.readAll().contains("plan.dxf"));
  }
  EXPECT_TRUE(listed) << rewritten.join(QLatin1Char(' ')).toStdString();
}
