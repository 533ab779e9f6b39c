#pragma once
// The outside reader's runs a test relies on: a run of Python that does not
// end normally fails the test, with what the run said.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace JxTest {

// Runs Python like ProgramRun::python; answers its standard output.
inline QString CheckedPython(const ProgramRun& run, const QString& code, const QStringList& args = {})
{
  RunResult r;
  const QString out = run.python(code, args, &r);
  EXPECT_TRUE(r.ended()) << "python: " << r.describe();
  return out;
}

} // namespace JxTest
