// The program run headless with a -b script that types commands by the
// names users type: ZOOM, its alias Z, DELETE, its alias E and QSAVE run
// their commands (the saved drawing, read by ezdxf, shows the view and what
// was erased), REGEN runs by its typed and its global names, and an empty
// line after a pick at the command prompt repeats the last command, not
// the pick.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

class TypedNamesRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    drawing = run.filePath(QStringLiteral("names.dxf"));
    JxTest::RunResult r;
    run.python(QStringLiteral("import sys, ezdxf\n"
                              "doc = ezdxf.new('R2010')\n"
                              "msp = doc.modelspace()\n"
                              "msp.add_line((0, 0), (10, 0))\n"
                              "msp.add_line((0, 5), (10, 5))\n"
                              "msp.add_line((0, 9), (10, 9))\n"
                              "doc.saveas(sys.argv[1])\n"),
               {drawing}, &r);
    ASSERT_TRUE(r.ended()) << r.describe();
  }
  // The lines of the saved drawing, sorted, and the centre of its view.
  QString saved()
  {
    JxTest::RunResult r;
    const QString out =
      run.python(QStringLiteral("import sys, ezdxf\n"
                                "doc = ezdxf.readfile(sys.argv[1])\n"
                                "lines = sorted('%g,%g-%g,%g' % (l.dxf.start.x, l.dxf.start.y, l.dxf.end.x, l.dxf.end.y)\n"
                                "               for l in doc.modelspace().query('LINE'))\n"
                                "c = doc.viewports.get('*Active')[0].dxf.center\n"
                                "print(' '.join(lines), 'view %g,%g' % (c[0], c[1]))\n"),
                 {drawing}, &r);
    EXPECT_TRUE(r.ended()) << r.describe();
    return out.trimmed();
  }

  JxTest::ProgramRun run;
  QString drawing;
};

TEST_F(TypedNamesRun, LocalNamesAndAliasesRunTheirCommands)
{
  // A name that no command bore would end the script at once.
  const JxTest::RunResult r = run.runScript(drawing, QStringLiteral("ZOOM\nW\n-1,-1\n11,6\n"
                                                                    "._MAINSELECT\n5,0\nDELETE\n"
                                                                    "._MAINSELECT\n5,5\nE\n"
                                                                    "Z\nW\n100,100\n110,110\n"
                                                                    "QSAVE\n"),
                                            30000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("Unknown command"))) << r.describe();
  EXPECT_EQ(saved().toStdString(), "0,9-10,9 view 105,105") << r.describe();
}

// A command answers to the name typed as to its global name, with the
// built-in mark or without: every form runs to the script's end (a name no
// command bore would stop it), and both LINEs are saved.
TEST_F(TypedNamesRun, TypedAndGlobalNamesRunTheSameCommand)
{
  const char* const scripts[] = {"REGEN\n",  "regen\n", "_REGEN\n", "._REGEN\n", "_.REGEN\n", "QSAVE\n",
                                 "_QSAVE\n", "LINE\n0,20\n10,20\n\n", "_LINE\n0,30\n10,30\n\n"};
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    const JxTest::RunResult r = run.runScript(drawing, QString::fromLatin1(script) + QStringLiteral("QSAVE\n"), 30000);
    ASSERT_TRUE(r.ended()) << r.describe();
    EXPECT_FALSE(r.out.contains(QStringLiteral("Unrecognized command"))) << r.describe();
  }
  EXPECT_TRUE(saved().startsWith(QStringLiteral("0,0-10,0 0,20-10,20 0,30-10,30 0,5-10,5 0,9-10,9 ")))
    << saved().toStdString();
}

TEST_F(TypedNamesRun, AnEmptyLineAfterAPickRepeatsTheLastCommand)
{
  // The pick on empty space opens a window; its corner selects nothing.
  const JxTest::RunResult r = run.runScript(drawing, QStringLiteral("LINE\n0,20\n10,20\n\n"
                                                                    "._MAINSELECT\n50,50\n60,60\n"
                                                                    "\n0,30\n10,30\n\n"
                                                                    "QSAVE\n"),
                                            30000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(saved().startsWith(QStringLiteral("0,0-10,0 0,20-10,20 0,30-10,30 0,5-10,5 0,9-10,9 ")))
    << saved().toStdString() << "\n" << r.describe();
}

} // namespace
