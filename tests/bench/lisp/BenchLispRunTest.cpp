// bench_lisp run once, briefly, as a child: its cases pass, and a case that
// fails is reported and ends the program with a non-zero status.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

struct Case {
  const char* what;
  QStringList args;
  int status;
  bool errorReported;
};

JxTest::RunResult runBench(const QStringList& args)
{
  JxTest::ProgramRun run;
  return run.runProgram(QStringLiteral("bench_lisp"), QStringList{QStringLiteral("--benchmark_min_time=0.01")} + args,
                        180000);
}

TEST(BenchLisp, PassesAndFailsWithItsCases)
{
  const Case cases[] = {
    {"every case", {}, 0, false},
    {"the LISP loop", {QStringLiteral("--benchmark_filter=AsALispLoop")}, 0, false},
    {"a loop that fails", {QStringLiteral("--benchmark_filter=AsALispLoop"), QStringLiteral("--loop=(car 1)")}, 1,
     true},
    {"a loop that cancels", {QStringLiteral("--benchmark_filter=AsALispLoop"), QStringLiteral("--loop=(exit)")}, 1,
     true},
    {"an unknown argument", {QStringLiteral("--no-such-flag")}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const JxTest::RunResult r = runBench(c.args);
    EXPECT_TRUE(r.ended(c.status)) << r.describe();
    EXPECT_EQ(r.out.contains(QStringLiteral("ERROR OCCURRED")), c.errorReported) << r.describe();
  }
}

} // namespace
