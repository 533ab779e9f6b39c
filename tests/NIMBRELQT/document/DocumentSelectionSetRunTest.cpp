// A selection set an add-in asks the active document for, run headless: the
// document makes one for its drawing, marked for nested picks as asked, and
// the entities of its model space go into it.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

const char kApp[] = TS_BIN_DIR "/JxDocumentTestApp.so";

TEST(DocumentSelectionSetRun, TheDocumentMakesASetForNestedPicksOrNotAsAsked)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  JxTest::RunResult made;
  run.python(QStringLiteral("import ezdxf, sys\n"
                            "doc = ezdxf.new('R2013'); msp = doc.modelspace()\n"
                            "msp.add_line((0, 0), (1, 1)); msp.add_circle((2, 2), 1)\n"
                            "doc.saveas(sys.argv[1])\n"),
             {run.filePath(QStringLiteral("plan.dxf"))}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const struct {
    int nested;
    const char* shown;
  } cases[] = {{1, "set: nested 1 members 2"}, {0, "set: nested 0 members 2"}};
  QString script = QStringLiteral("(xload \"%1\")\n").arg(QLatin1String(kApp));
  for (const auto& c : cases)
    script += QStringLiteral("(princ (strcat \"\\nset: \" (docsset %1)))\n").arg(c.nested);
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("plan.dxf")), script + QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  for (const auto& c : cases)
    EXPECT_TRUE(r.out.contains(QLatin1String(c.shown))) << c.shown << "\n" << r.describe();
}

} // namespace
