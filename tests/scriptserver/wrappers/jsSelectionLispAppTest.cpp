// Requests that could leave the script server waiting for a user, and the
// values LISP hands back, over the wire: the real program, headless with a
// drawing, its script server add-in, and a Python client
// (e2e_selection_lisp_client.py). A selection given no coordinates replies
// false at once; each kind of LISP value comes back as its parameter type;
// a client that goes while its LISP selection waits leaves the program
// answering, and the program then ends when asked.
#include "jsAppRunKit.h"

namespace {

using namespace jsAppRun;

TEST(jsSelectionLispApp, NothingWaitsForAUserAndLispValuesKeepTheirKinds)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString home = run.home();
  const AddinSetup addin(run);
  const QString drawing = home + QStringLiteral("/empty.dxf");
  newDrawing(run, drawing);
  if (HasFatalFailure())
    return;
  JxTest::RunOptions inHome;
  inHome.workingDir = home;
  JxTest::RunningProgram app = run.startApplication({drawing}, inHome);
  ASSERT_TRUE(app.started()) << app.describe();
  const PythonRun client =
    python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_selection_lisp_client.py"),
           addin.clientArguments(), 300000);
  // "ExitApplication" ends the program once its reply is out; a program
  // left inside a selection would not end even when asked.
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  ASSERT_EQ(client.exitCode, 0) << client.output.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;
}

} // namespace
