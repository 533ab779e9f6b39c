// The command line driven by a script on a real X server (under Xvfb,
// run_on_xvfb.sh): the real program with a drawing, and a Python client
// that prints a line into the command window, has a keyword prompt answered
// by keys typed with xdotool, and goes away while a string prompt waits or
// while a file prompt's dialog is open, after which the dialog is closed
// and the next client is answered. Without an X server or xdotool
// the test is skipped.
#include "jsAppRunKit.h"
#include <QStandardPaths>

namespace {

using namespace jsAppRun;

TEST(jsWrappersScreen, PromptsAreAnsweredOnTheKeyboardAndAGoneClientWaitsForNothing)
{
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_SKIP() << "no X server: nobody types (run_on_xvfb.sh runs this on one)";
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "xdotool not found (scripts/install-deps.sh installs it)";
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString home = run.home();
  const AddinSetup addin(run);
  const QString start = home + QStringLiteral("/start.dxf");
  newDrawing(run, start);

  JxTest::RunOptions onScreen;
  onScreen.workingDir = home;
  onScreen.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  JxTest::RunningProgram app = run.startApplication({start}, onScreen);
  ASSERT_TRUE(app.started()) << app.describe();

  const PythonRun client = python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_prompt_client.py"),
                                  addin.clientArguments() + QStringList{QString::number(app.pid())}, 240000);
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  if (client.exitCode == 77)
    GTEST_SKIP() << client.output.trimmed().toStdString() << "\nthe program said:\n" << log;
  ASSERT_EQ(client.exitCode, 0) << client.output.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;
}

} // namespace
