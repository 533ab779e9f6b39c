// A goal judged as a benchmark states it: the one line it prints, whether
// it is met, and the failure a miss records (the program's status 1);
// the brief run's loosened bound; paired rounds' medians; and the goals set
// between Google Benchmark cases, judged from the cases' own times.
#include "JxBench.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Builds goals with known figures, has them judged, and compares the printed line, the answer and
// the program's status with what the numbers call for. The fixture's judge captures both output
// streams around a single judgement, and goal fills in a goal from a figure, a reference and a
// bound. Misses gather in state shared by the whole process, so that state is reset around every
// test and, in the table of rows, before every row. The later tests cover paired rounds and goals
// that wait for benchmark cases to run.
class BenchGoals : public ::testing::Test {
protected:
  void SetUp() override { reset(false); }
  void TearDown() override { reset(false); }
  static void reset(bool smoke)
  {
    JxBench::Shared().what.clear();
    JxBench::Shared().smoke = smoke;
    JxBench::Shared().buildUnjudged.clear();
  }
  // Judges g, answering whether it was met and keeping the line printed.
  bool judge(const JxBench::Goal& g)
  {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Both streams are captured around this one call and taken back before returning, since a
    // stream can't be captured twice at once.
    const bool met = JxBench::Judge(g);
    said = ::testing::internal::GetCapturedStderr();
    line = ::testing::internal::GetCapturedStdout();
    return met;
  }
  static JxBench::Goal goal(double figure, double reference, double bound,
                            JxBench::Sense sense = JxBench::Sense::AtMost)
  {
    JxBench::Goal g;
    g.what = "a case";
    g.figure = figure;
    // A reference of zero leaves the name empty as well, which makes a goal judged on its figure
    // alone.
    g.reference = reference > 0 ? "the bare loop" : "";
    g.referenceFigure = reference;
    g.bound = bound;
    g.sense = sense;
    return g;
  }
  // What the last judgement wrote to standard output and to standard error; each call of judge
  // replaces both.
  std::string line, said;
};

TEST_F(BenchGoals, PrintsOneLineAndFailsTheRunOnAMiss)
{
  struct Row {
    const char* what;
    JxBench::Goal g;
    bool smoke, met;
    const char* printed;
  };
  JxBench::Goal paired = goal(10, 5, 3);
  // 3.5 is beyond the bound of 3 while 10 / 5 = 2 would be within it, so the row shows which of
  // the two is judged.
  paired.ratio = 3.5;   // the pairs' median, not 10 / 5
  JxBench::Goal nothing = goal(10, 0, 3);
  // The reference has a name but a figure of 0, so no ratio can be formed. This must count as a
  // miss, not fall back to the figure alone.
  nothing.reference = "an empty reference";
  JxBench::Goal ownBrief = goal(1500, 1, 3);
  ownBrief.brief = 2000;   // a case whose brief size is mostly the program's start
  // A ratio of 2100 against a brief bound of 2000: 100 over, and still a miss.
  JxBench::Goal beyondOwnBrief = goal(2100, 1, 3);
  beyondOwnBrief.brief = 2000;   // no BriefSlackMs beside a bound of its own
  // Rows with a null text check only the verdict. In the brief rows 60 against 0.1 ms is a ratio
  // of 600, far beyond 30, and is met only by the 100 ms allowance; 1000 against 1 ms is outside
  // both.
  const Row rows[] = {
    {"within", goal(10, 5, 3), false, true,
     "a case: 10.0 ms; the bare loop 5.00 ms; ratio 2.00 (goal at most 3) met\n"},
    {"beyond", goal(20, 5, 3), false, false,
     "a case: 20.0 ms; the bare loop 5.00 ms; ratio 4.00 (goal at most 3) MISSED\n"},
    {"at least, met", goal(4, 10, 0.33, JxBench::Sense::AtLeast), false, true,
     "a case: 4.00 ms; the bare loop 10.0 ms; ratio 0.4 (goal at least 0.33) met\n"},
    {"at least, short", goal(3, 10, 0.33, JxBench::Sense::AtLeast), false, false, nullptr},
    {"on the figure alone", goal(15, 0, 20), false, true, "a case: 15.0 ms (goal at most 20) met\n"},
    {"the figure alone beyond", goal(25, 0, 20), false, false, nullptr},
    {"the pairs' ratio judged", paired, false, false, nullptr},
    {"a reference of nothing", nothing, false, false, nullptr},
    {"brief, ten times looser", goal(20, 5, 3), true, true,
     "a case: 20.0 ms; the bare loop 5.00 ms; ratio 4.00 (goal at most 3, brief run at most 30 or within 100 ms) "
     "met\n"},
    {"brief, microseconds interrupted once", goal(60, 0.1, 3), true, true, nullptr},
    {"brief, an order of magnitude off", goal(1000, 1, 3), true, false, nullptr},
    {"brief, at least", goal(0.5, 10, 0.4, JxBench::Sense::AtLeast), true, true, nullptr},
    {"brief, its own bound", ownBrief, true, true,
     "a case: 1500 ms; the bare loop 1.00 ms; ratio 1500 (goal at most 3, brief run at most 2000) met\n"},
    {"brief, beyond its own bound", beyondOwnBrief, true, false, nullptr},
    {"a full run ignores the brief bound", ownBrief, false, false, nullptr},
  };
  for (const Row& row : rows) {
    // Without this a miss in one row would still be recorded in the next, and Failed would answer
    // true for a goal that was met.
    reset(row.smoke);
    EXPECT_EQ(judge(row.g), row.met) << row.what << ": " << line;
    if (row.printed) {
      EXPECT_EQ(line, row.printed) << row.what;
    }
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << row.what;
    EXPECT_EQ(JxBench::Failed(), !row.met) << row.what;
    // A miss also writes to standard error; a met goal must leave it empty.
    EXPECT_EQ(said.empty(), row.met) << row.what << ": " << said;
    ::testing::internal::CaptureStderr();
    // Status writes its summary of misses to standard error, hence the capture around it.
    EXPECT_EQ(JxBench::Status(), row.met ? 0 : 1) << row.what;
    const std::string summary = ::testing::internal::GetCapturedStderr();
    if (!row.met) {
      EXPECT_NE(summary.find("a case: goal missed"), std::string::npos) << row.what << ": " << summary;
    }
  }
}

TEST_F(BenchGoals, AGoalNotJudgedPrintsItsLineAndFailsNothing)
{
  JxBench::Goal g = goal(20, 5, 3);
  g.unjudged = "below 1000000 entities";
  // The ratio 20 / 5 = 4 is still compared with 3 and the answer is false, but the line says
  // "missed" in small letters and nothing is recorded.
  EXPECT_FALSE(judge(g));
  EXPECT_EQ(line, "a case: 20.0 ms; the bare loop 5.00 ms; ratio 4.00 (goal at most 3, not judged: below 1000000 "
                  "entities) missed\n");
  EXPECT_TRUE(said.empty()) << said;
  EXPECT_FALSE(JxBench::Failed());
  EXPECT_EQ(JxBench::Status(), 0);

  // A build that judges no goal (the sanitised one) says so on every line;
  // a goal's own reason goes first.
  JxBench::Shared().buildUnjudged = "the sanitised build";
  EXPECT_FALSE(judge(goal(20, 5, 3)));
  EXPECT_EQ(line, "a case: 20.0 ms; the bare loop 5.00 ms; ratio 4.00 (goal at most 3, not judged: the sanitised "
                  "build) missed\n");
  // A reason for not judging doesn't turn a goal within its bound into a miss: 10 / 5 = 2 still
  // answers true.
  EXPECT_TRUE(judge(goal(10, 5, 3)));
  // g has a reason of its own while the build's is set too; its own must appear in the line.
  EXPECT_FALSE(judge(g));
  EXPECT_NE(line.find("not judged: below 1000000 entities"), std::string::npos) << line;
  EXPECT_TRUE(said.empty()) << said;
  EXPECT_EQ(JxBench::Status(), 0);
}

TEST_F(BenchGoals, PairedRoundsTakeTurnsAndAnswerMedians)
{
  std::string order;
  int round = 0;
  const double figures[] = {3, 9, 4, 5, 4}, references[] = {1, 1, 2, 1, 1};
  int f = 0, r = 0;
  // Each callback steps through its own list, so the figures stay paired by round whichever of the
  // two runs first.
  const JxBench::Paired p = JxBench::Interleave(
    5,
    [&] {
      order += 'f';
      ++round;
      return figures[f++];
    },
    [&] {
      order += 'r';
      return references[r++];
    });
  // The side that starts changes with every round, so neither has the first place throughout.
  EXPECT_EQ(order, "frrffrrffr");
  // Sorted, the figures are 3, 4, 4, 5, 9 and the references 1, 1, 1, 1, 2; the third of each is
  // the median.
  EXPECT_EQ(p.figure, 4);
  EXPECT_EQ(p.reference, 1);
  // The median is taken over the rounds' own ratios, sorted 2, 3, 4, 5, 9.
  EXPECT_EQ(p.ratio, 4);   // the ratios 3, 9, 2, 5, 4
  EXPECT_EQ(round, 5);
}

void Quick(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(state.iterations());
}
// Registered before main starts, with a fixed count of iterations so that the run stays short.
BENCHMARK(Quick)->Iterations(10);

TEST_F(BenchGoals, GoalsBetweenCasesAreJudgedOnceTheCasesRan)
{
  int judged = 0;
  // Only registered here; the function runs once the cases have been timed. A case set against
  // itself has a ratio of exactly 1, so the verdict doesn't depend on the machine's speed.
  const JxBench::AfterCases goals([&judged] {
    ++judged;
    JxBench::AtMostCases("quick against itself", "Quick", "itself", "Quick", 1);
    JxBench::AtMostCases("quick against a case not run", "Quick", "nothing", "NotRun", 1);
  });
  char arg0[] = "test_bench_goals";
  char filter[] = "--benchmark_filter=Quick";
  // The closing null isn't counted in argc, as in the arguments main receives.
  char* argv[] = {arg0, filter, nullptr};
  int argc = 2;
  ASSERT_TRUE(JxBench::Initialize(&argc, argv));
  ::testing::internal::CaptureStdout();
  const int status = JxBench::Run(benchmark::CreateDefaultDisplayReporter());
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(judged, 1);
  // A goal naming a case that didn't run is reported but doesn't fail the program.
  EXPECT_EQ(status, 0) << out;
  EXPECT_FALSE(std::isnan(JxBench::CaseMs("Quick")));
  EXPECT_NE(out.find("quick against itself: "), std::string::npos) << out;
  EXPECT_NE(out.find("ratio 1.00 (goal at most 1) met"), std::string::npos) << out;
  EXPECT_NE(out.find("quick against a case not run: not judged (NotRun not run)"), std::string::npos) << out;
  // The registered function refers to the local counter judged, so it must not stay in the list
  // after this test returns.
  JxBench::GoalsAfterCases().clear();
}

} // namespace
