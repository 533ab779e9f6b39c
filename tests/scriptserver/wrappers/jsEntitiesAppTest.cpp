// The script server in the real program with the drawing of every kind of
// entity open (written by ezdxf): a Python client (standard library only)
// gets all 22 entities from the model's GetEntities over loopback, each a
// reference of its own class. The client says SKIP (exit code 77) while the
// application gives no document yet; the test is then skipped with its
// reason.
#include "jsAppRunKit.h"
#include <QFileInfo>

namespace {

using namespace jsAppRun;

TEST(jsEntitiesApp, AClientGetsEveryEntityAsAReferenceOfItsOwnClass)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString home = run.home();
  const AddinSetup addin(run);

  const JxTest::RunResult made = run.runProgram(
    QStringLiteral("/usr/bin/python3"),
    {QStringLiteral(TS_SOURCE_DIR "/tests/VQAPI/API/vqInterface/entities_drawing.py"), home}, 120000, home);
  const QString drawing = home + QStringLiteral("/entities.dxf");
  ASSERT_TRUE(QFileInfo::exists(drawing)) << made.describe();

  JxTest::RunOptions inHome;
  inHome.workingDir = home;
  JxTest::RunningProgram app = run.startApplication({drawing}, inHome);
  ASSERT_TRUE(app.started()) << app.describe();

  const JxTest::RunResult client = run.runProgram(
    QStringLiteral("/usr/bin/python3"),
    QStringList{QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/entities_client.py")} + addin.clientArguments(),
    240000);
  const QString said = (client.timedOut ? QStringLiteral("(no end)\n") : QString()) + client.out + client.err;
  // "ExitApplication" ends the program once its reply is out; any other end is ours.
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  if (client.exitCode == 77)
    GTEST_SKIP() << said.trimmed().toStdString() << "\nthe program said:\n" << log;
  ASSERT_EQ(client.exitCode, 0) << said.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;
}

} // namespace
