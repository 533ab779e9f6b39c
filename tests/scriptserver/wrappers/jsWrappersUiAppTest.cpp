// The script classes of commands, the command line, the user interface,
// options, support files, printing, LISP, selection, command options, units
// and the drawing's data, end to end: the real program, headless with a
// drawing, and a Python client (standard library only) that checks every
// reply and saves the drawing under the home folder, which ezdxf then audits
// and reads back.
#include "jsAppRunKit.h"

namespace {

using namespace jsAppRun;

TEST(jsWrappersApp, AScriptDrivesCommandsOptionsPrintingAndTheDrawingsData)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString home = run.home();
  const AddinSetup addin(run);
  const QString start = home + QStringLiteral("/start.dxf");
  newDrawing(run, start);
  const QString saved = home + QStringLiteral("/saved.dxf");

  JxTest::RunOptions inHome;
  inHome.workingDir = home;
  JxTest::RunningProgram app = run.startApplication({start}, inHome);
  ASSERT_TRUE(app.started()) << app.describe();

  const PythonRun client = python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_ui_client.py"),
                                  addin.clientArguments() + QStringList{home, saved}, 240000);
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  if (client.exitCode == 77)
    GTEST_SKIP() << client.output.trimmed().toStdString() << "\nthe program said:\n" << log;
  ASSERT_EQ(client.exitCode, 0) << client.output.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;

  const PythonRun check = python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_ui_check_drawing.py"),
                                 {saved}, 60000);
  EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

// Menus, context menus and a toolbar a script adds to the headless program:
// the kind each item answers, entries below a sub-menu, and the toolbar's
// widget shown and hidden as asked (the client lists every step that
// answered otherwise).
TEST(jsWrappersApp, AScriptsSubMenusAnswerTheirKindAndItsToolbarShowsAndHides)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString home = run.home();
  const AddinSetup addin(run);
  const QString start = home + QStringLiteral("/start.dxf");
  newDrawing(run, start);

  JxTest::RunOptions inHome;
  inHome.workingDir = home;
  JxTest::RunningProgram app = run.startApplication({start}, inHome);
  ASSERT_TRUE(app.started()) << app.describe();

  const PythonRun client = python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_menus_client.py"),
                                  addin.clientArguments(), 120000);
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  if (client.exitCode == 77)
    GTEST_SKIP() << client.output.trimmed().toStdString() << "\nthe program said:\n" << log;
  EXPECT_EQ(client.exitCode, 0) << client.output.toStdString() << "\nthe program said:\n" << log;
}

} // namespace
