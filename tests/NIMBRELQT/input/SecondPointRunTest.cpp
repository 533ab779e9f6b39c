// A LISP expression typed at the second-point prompt of a distance, an
// angle or an orientation, in a headless run: once it has run, the prompt
// shown again is the second point's, not the caller's first, and the
// point typed next answers it.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

struct SecondPointCase {
  const char* name;
  const char* call;    // the prompt, its first prompt "First: "
  const char* answer;  // what it gives for the points (0,0) and (3,4)
  const char* second;  // the second point's prompt, as written
};

void PrintTo(const SecondPointCase& c, std::ostream* os) { *os << c.name; }

class SecondPointRun : public ::testing::TestWithParam<SecondPointCase> {
protected:
  JxTest::ProgramRun run;
};

TEST_P(SecondPointRun, ALispExpressionThereShowsTheSecondPromptAgain)
{
  const SecondPointCase& c = GetParam();
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("empty.dxf"));
  JxTest::RunResult made;
  run.python(QStringLiteral("import sys, ezdxf\nezdxf.new('R2010').saveas(sys.argv[1])\n"), {drawing}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const QString script = QStringLiteral("(princ (strcat \"\\nGOT \" (rtos %1 2 4)))\n0,0\n(princ \"[MID]\")\n3,4\n_EXIT\n")
                           .arg(QString::fromLatin1(c.call));
  const JxTest::RunResult r = run.runScript(drawing, script, 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("GOT ") + QString::fromLatin1(c.answer))) << r.describe();
  // What is shown after the expression's own output, up to the answer.
  const int mid = r.out.indexOf(QStringLiteral("[MID]"));
  ASSERT_GE(mid, 0) << r.describe();
  const QString after = r.out.mid(mid + 5, r.out.indexOf(QStringLiteral("GOT "), mid) - mid - 5);
  EXPECT_TRUE(after.contains(QString::fromLatin1(c.second))) << after.toStdString() << "\n" << r.describe();
  EXPECT_FALSE(after.contains(QStringLiteral("First:"))) << after.toStdString() << "\n" << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Prompts, SecondPointRun, ::testing::Values(
  SecondPointCase{"Distance", "(getdist \"First: \")", "5.0000", "Specify second point: "},
  SecondPointCase{"Angle", "(getangle \"First: \")", "0.9273", "Specify second point"},
  SecondPointCase{"Orientation", "(getorient \"First: \")", "0.9273", "Specify second point"}),
  [](const ::testing::TestParamInfo<SecondPointCase>& info) { return std::string(info.param.name); });

} // namespace
