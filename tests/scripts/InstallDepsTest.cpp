// A fresh machine has only what scripts/install-deps.sh installs: every
// Python module a test or benchmark imports must come from there.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

TEST(InstallDeps, EveryPythonModuleTheTestsImportIsInstalledByTheScript)
{
  JxTest::ProgramRun run;
  const JxTest::RunResult r = run.runProgram(QStringLiteral("/usr/bin/python3"),
    {QStringLiteral(TS_SOURCE_DIR "/tests/scripts/python_imports.py"), QStringLiteral(TS_SOURCE_DIR)});
  EXPECT_TRUE(r.ended()) << r.describe();
}
