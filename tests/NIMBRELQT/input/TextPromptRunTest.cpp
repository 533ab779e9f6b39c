// Prompts of a headless run's LISP answered by the script's lines: a text a
// prompt refused is no answer, so the empty line that follows it answers as
// an empty line does (nil, with no default), whatever was refused before.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

TEST(TextPromptRun, AnEmptyAnswerAfterARefusedTextIsNoAnswer)
{
  struct Case {
    const char* request;  // the LISP that asks
    const char* refused;  // a line it refuses
    const char* message;  // what it says then
  };
  const Case cases[] = {
    {"(getkword \"X: \")", "al", "Invalid option keyword."},
    {"(progn (initget \"Yes No\") (getkword \"Yes or no: \"))", "maybe", "Invalid option keyword."},
    {"(progn (initget 6) (getreal \"Real: \"))", "-1.5", "Value must be positive and nonzero."},
    {"(progn (initget 6) (getint \"Integer: \"))", "0", "Value must be positive and nonzero."},
    {"(getint \"Integer: \")", "abc", "Requires an integer value."},
    {"(getdist \"Distance: \")", "abc", nullptr},
  };
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  QString script;
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    script += QStringLiteral("(setq r (list %1))\n%2\n\n"
                             "(princ (strcat \"\\nANSWER%3=\" (vl-prin1-to-string (car r)) \"\\n\"))\n")
                .arg(QLatin1String(cases[i].request), QLatin1String(cases[i].refused))
                .arg(i);
  const JxTest::RunResult r = run.runScript(QString(), script + QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QStringList lines = r.out.split(QLatin1Char('\n'));
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    SCOPED_TRACE(cases[i].request);
    EXPECT_TRUE(lines.contains(QStringLiteral("ANSWER%1=nil").arg(i))) << r.describe();
    if (cases[i].message)
      EXPECT_TRUE(r.out.contains(QLatin1String(cases[i].message))) << r.describe();
  }
}

} // namespace
