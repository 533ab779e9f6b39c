// Editing time headless: a drawing written by ezdxf with TDINDWG 0.5 and
// TDUSRTIMER 0.25 days is edited for a while and saved; ezdxf reads the
// saved totals back. The time in the drawing grows by the time of the run
// (the program's start and end around the editing excepted); the user
// timer too, unless the script switched it off first. With two drawings
// each counts only the time it was the active one, and the one left in the
// background is saved at the quit with its own time, never a zero.
#include "JxProgramRun.h"
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

const double kDay = 86400.0;

// A drawing with one line and the header's clocks as the table gives them.
const char kMake[] =
  "import ezdxf, sys\n"
  "doc = ezdxf.new('R2013')\n"
  "doc.modelspace().add_line((0, 0), (1, 1))\n"
  "doc.header['$TDINDWG'] = 0.5\n"
  "doc.header['$TDUSRTIMER'] = 0.25\n"
  "doc.header['$USRTIMER'] = 1\n"
  "doc.saveas(sys.argv[1])\n";
// The saved totals in seconds past the input's: "indwg user".
const char kRead[] =
  "import ezdxf, sys\n"
  "h = ezdxf.readfile(sys.argv[1]).header\n"
  "print('%.3f %.3f' % ((h['$TDINDWG'] - 0.5) * 86400.0, (h['$TDUSRTIMER'] - 0.25) * 86400.0))\n";

// Keeps the drawing busy for the seconds given (a LISP loop on the clock).
QString busyFor(double seconds)
{
  return QStringLiteral("(setq jx-end (+ (getvar \"DATE\") (/ %1 %2)))\n"
                        "(while (< (getvar \"DATE\") jx-end) (setq jx-n 1))\n")
    .arg(seconds, 0, 'f', 3)
    .arg(kDay, 0, 'f', 1);
}

struct Grown {
  double inDrawing = -1, user = -1;
};

Grown readGrowth(const JxTest::ProgramRun& run, const QString& file)
{
  JxTest::RunResult r;
  const QStringList parts = run.python(QString::fromLatin1(kRead), {file}, &r).trimmed().split(QLatin1Char(' '));
  Grown g;
  if (parts.size() == 2) {
    g.inDrawing = parts[0].toDouble();
    g.user = parts[1].toDouble();
  }
  return g;
}

struct TimerCase {
  const char* name;
  const char* first;   // typed before the drawing is kept busy
  bool userRuns;       // the user timer counts the run
};
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

const TimerCase kCases[] = {
  {"UserTimerOn", "", true},
  {"UserTimerSwitchedOff", "(setvar \"USRTIMER\" 0)\n", false},
};

class EditingTimeRun : public ::testing::TestWithParam<TimerCase> {
protected:
  JxTest::ProgramRun run;
};

TEST_P(EditingTimeRun, SavedTotalsGrowByTheRunsTime)
{
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("drawing.dxf"));
  JxTest::RunResult made;
  run.python(QString::fromLatin1(kMake), {drawing}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();

  QElapsedTimer clock;
  clock.start();
  const JxTest::RunResult r = run.runScript(
    drawing, QString::fromLatin1(GetParam().first) + busyFor(1.5) + QStringLiteral("_QSAVE\n_EXIT\n"));
  const double t = clock.elapsed() / 1000.0;
  ASSERT_TRUE(r.ended()) << r.describe();

  const Grown g = readGrowth(run, drawing);
  // At most the run's time, at least the time the drawing was kept busy:
  // all of the run but the program's start and end (under a second on a
  // machine at rest, more when many programs run at once).
  EXPECT_LE(g.inDrawing, t + 0.01) << r.describe();
  EXPECT_GE(g.inDrawing, 1.5 - 0.05) << "run of " << t << " s\n" << r.describe();
  if (GetParam().userRuns) {
    EXPECT_LE(g.user, t + 0.01);
    EXPECT_GE(g.user, 1.5 - 0.05) << "run of " << t << " s";
    EXPECT_NEAR(g.user, g.inDrawing, 0.05);
  } else {
    // Only the moment between the open and the switch, none of the run's
    // busy time, which the drawing's own total holds beside it.
    EXPECT_GE(g.user, 0.0);
    EXPECT_LE(g.user, g.inDrawing - (1.5 - 0.05)) << "run of " << t << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, EditingTimeRun, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The drawing opened first is busy, then the second one; both are changed
// and the quit saves both, the first from the background.
TEST(EditingTimeTwoDrawings, EachCountsItsOwnTimeAndTheBackgroundOneIsSavedTrue)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString first = run.filePath(QStringLiteral("first.dxf"));
  const QString second = run.filePath(QStringLiteral("second.dxf"));
  for (const QString& file : {first, second}) {
    JxTest::RunResult made;
    run.python(QString::fromLatin1(kMake), {file}, &made);
    ASSERT_TRUE(made.ended()) << made.describe();
  }
  QElapsedTimer clock;
  clock.start();
  const JxTest::RunResult r = run.runScript(first, QStringLiteral("_LINE\n0,0\n5,5\n\n") + busyFor(2.0) +
                                                     QStringLiteral("_OPEN\n%1\n_LINE\n0,0\n3,3\n\n").arg(second) +
                                                     busyFor(1.0) + QStringLiteral("_QUIT\n"));
  const double t = clock.elapsed() / 1000.0;
  ASSERT_TRUE(r.ended()) << r.describe();

  const Grown a = readGrowth(run, first), b = readGrowth(run, second);
  // The first was active for its busy time and no longer than the run.
  EXPECT_GE(a.inDrawing, 2.0 - 0.05) << r.describe();
  EXPECT_LE(a.inDrawing, t);
  EXPECT_GE(a.user, 2.0 - 0.05);
  // The second only since it was opened.
  EXPECT_GE(b.inDrawing, 1.0 - 0.05);
  EXPECT_LE(b.inDrawing, t - 2.0 + 0.05);
  // Neither counted the other's time.
  EXPECT_LE(a.inDrawing + b.inDrawing, t + 0.05) << "run of " << t << " s";
}

} // namespace
