// The enumerations end to end over the script server: the real program,
// headless with a drawing and its script server add-in, and a Python client
// (standard library only) that sends every line weight and named colour
// through a line and back, asks GetObjectType, and opens a second drawing
// with the interface's own spellings while misspelt names get the argument
// error naming their argument. The client says SKIP (exit code 77) while a
// step's object isn't given by the application yet.
#include "jsAppRunKit.h"

namespace {

using namespace jsAppRun;

TEST(jsEnumsApp, NamesTravelExactlyBothWays)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString home = run.home();
  const AddinSetup addin(run);

  const QString drawing = home + QStringLiteral("/first.dxf");
  const QString second = home + QStringLiteral("/second.dxf");
  const JxTest::RunResult made = run.runProgram(
    QStringLiteral("/usr/bin/python3"),
    {QStringLiteral("-c"), QStringLiteral("import ezdxf, sys\nfor p in sys.argv[1:]: ezdxf.new().saveas(p)"), drawing,
     second},
    60000);
  ASSERT_EQ(made.exitCode, 0) << made.describe();

  JxTest::RunOptions inHome;
  inHome.workingDir = home;
  JxTest::RunningProgram app = run.startApplication({drawing}, inHome);
  ASSERT_TRUE(app.started()) << app.describe();

  const JxTest::RunResult client =
    run.runProgram(QStringLiteral("/usr/bin/python3"),
                   QStringList{QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_enums.py")} +
                     addin.clientArguments() +
                     QStringList{QStringLiteral(TS_SOURCE_DIR "/VQAPI/API/catalogue/enumerators.tsv"), second},
                   240000);
  const QString said = client.out + client.err;
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  if (client.exitCode == 77)
    GTEST_SKIP() << said.trimmed().toStdString() << "\nthe program said:\n" << log;
  ASSERT_FALSE(client.timedOut) << said.toStdString() << "\nthe program said:\n" << log;
  ASSERT_EQ(client.exitCode, 0) << said.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(said.contains(QStringLiteral("OK\n"))) << said.toStdString();
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;
}

} // namespace
