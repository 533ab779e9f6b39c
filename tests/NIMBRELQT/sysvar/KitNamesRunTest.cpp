// Every variable name the drawing kit is expected to define answers a value
// through getvar in the real program, headless.
#include "JxProgramRun.h"
#include <JxSysVarKitNames.h>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(KitNamesRun, EveryExpectedKitVariableAnswersAValue)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  QString script = QStringLiteral("(setq jx-missing \"\")\n");
  int count = 0;
  for (const wchar_t* name : NJxSysVarData::kKitNames) {
    script += QStringLiteral("(if (null (getvar \"%1\")) (setq jx-missing (strcat jx-missing \" \" \"%1\")))\n")
                .arg(QString::fromWCharArray(name));
    ++count;
  }
  script += QStringLiteral("(princ (strcat \"\\nMISSING:[\" jx-missing \"]\\n\"))\n_EXIT\n");
  ASSERT_EQ(count, 307);
  const JxTest::RunResult r = run.runScript(QString(), script);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("MISSING:[]"))) << r.describe();
}

} // namespace
