// The rows of texts, attributes, block references, leaders, tables, faces,
// meshes, hatches and images end to end: the real program, headless with a
// drawing ezdxf wrote, its script server add-in started from the
// configuration folder, and a Python client (standard library only) that
// edits one entity of each kind, fills a table and writes its CSV file, and
// saves; the saved drawing must then pass "ezdxf audit" and hold the edits.
#include "jsAppRunKit.h"

namespace {

using namespace jsAppRun;

TEST(jsWrappersEntitiesApp, AScriptEditsEveryKindOfEntityAndTheSavedDrawingAuditsClean)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString home = run.home();
  const AddinSetup addin(run);

  const QString script = QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_entities_drawing.py");
  const QString drawing = home + QStringLiteral("/entities.dxf");
  const PythonRun made =
      python(run, script, {QStringLiteral("make"), drawing, home + QStringLiteral("/picture.png")}, 60000);
  ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();

  JxTest::RunOptions inHome;
  inHome.workingDir = home;
  JxTest::RunningProgram app = run.startApplication({drawing}, inHome);
  ASSERT_TRUE(app.started()) << app.describe();

  const PythonRun client =
      python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_entities_client.py"),
             addin.clientArguments() + QStringList{home}, 240000);
  // "ExitApplication" ends the program once its reply is out; any other end is ours
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  if (client.exitCode == 77)
    GTEST_SKIP() << client.output.trimmed().toStdString() << "\nthe program said:\n" << log;
  ASSERT_EQ(client.exitCode, 0) << client.output.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;

  const PythonRun check = python(run, script, {QStringLiteral("check"), drawing, home}, 60000);
  EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

} // namespace
