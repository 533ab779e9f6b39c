// The script wrappers end to end: the real program, headless with a drawing,
// its script server add-in started from the configuration folder, and a
// Python client (standard library only) drawing, reading back and saving
// over loopback; the saved drawing is then read with ezdxf. The client says
// SKIP (exit code 77) while a step's object isn't given by the application
// yet; the test is then skipped with the client's reason.
#include "jsAppRunKit.h"

namespace {

using namespace jsAppRun;

TEST(jsWrappersApp, AScriptDrawsReadsBackAndSavesADrawing)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString home = run.home();
  const AddinSetup addin(run);

  const QString drawing = home + QStringLiteral("/empty.dxf");
  newDrawing(run, drawing);

  JxTest::RunOptions inHome;
  inHome.workingDir = home;
  JxTest::RunningProgram app = run.startApplication({drawing}, inHome);
  ASSERT_TRUE(app.started()) << app.describe();

  const PythonRun client = python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_client.py"),
                            addin.clientArguments(), 240000);
  // "ExitApplication" ends the program once its reply is out; any other end is ours
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  if (client.exitCode == 77)
    GTEST_SKIP() << client.output.trimmed().toStdString() << "\nthe program said:\n" << log;
  ASSERT_EQ(client.exitCode, 0) << client.output.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;

  const PythonRun check = python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_check_drawing.py"),
                           {drawing}, 60000);
  EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

// The curves, views and data: the program started on an empty drawing, the
// client opens one ezdxf wrote (two lines, a circle, the reference OTHER to
// other.dxf beside it), works through its steps, exports under the home
// folder and saves as DXF; the saved drawing is audited and read by ezdxf.
TEST(jsWrappersApp, AScriptEditsCurvesViewsAndDataExportsAndSaves)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString folder = run.filePath(QStringLiteral("addinConfigs"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ::chmod(QFile::encodeName(folder).constData(), 0700);
  const QString home = run.home();

  const int auth = freePort();
  int request = freePort();
  while (request == auth)
    request = freePort();
  writeFile(folder + QStringLiteral("/jserver.xml"),
            QStringLiteral("<addinmanager><vellmark version=\"\"><addin name=\"vqJServerAddin\" help=\"\" startup=\"1\">"
                           "<cpp pathname=\"%1\" uuid=\"\"/></addin></vellmark></addinmanager>\n")
                .arg(QStringLiteral(TS_BIN_DIR "/libvqJServerAddin.so")));
  writeFile(folder + QStringLiteral("/vqJServerAddin.xml"),
            QStringLiteral("<addinmanager><vellmark><webservice><vqJServerAddin port=\"%1\"/><vqJServerAuth port=\"%2\"/>"
                           "</webservice></vellmark></addinmanager>\n")
                .arg(request)
                .arg(auth));

  const QString empty = home + QStringLiteral("/empty.dxf");
  const QString drawing = home + QStringLiteral("/main.dxf");
  const QString saved = home + QStringLiteral("/saved.dxf");
  const PythonRun made = python(run, QStringLiteral("-c"),
                                {QStringLiteral("import ezdxf, sys, os\n"
                                                "ezdxf.new().saveas(sys.argv[1])\n"
                                                "other = ezdxf.new('R2010')\n"
                                                "other.modelspace().add_line((0, 0), (1, 1))\n"
                                                "other.saveas(os.path.join(os.path.dirname(sys.argv[2]), 'other.dxf'))\n"
                                                "doc = ezdxf.new('R2010')\n"
                                                "msp = doc.modelspace()\n"
                                                "msp.add_line((0, 0), (10, 0))\n"
                                                "msp.add_line((0, 5), (10, 5))\n"
                                                "msp.add_circle((20, 0), 3)\n"
                                                "doc.add_xref_def('other.dxf', 'OTHER')\n"
                                                "msp.add_blockref('OTHER', (40, 0))\n"
                                                "doc.saveas(sys.argv[2])\n"),
                                 empty, drawing},
                                60000);
  ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();

  run.env().insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), folder);
  run.env().insert(QStringLiteral("TESSARINE_NO_HTTP_SERVICE"), QStringLiteral("1"));
  JxTest::RunOptions inHome;
  inHome.workingDir = home;
  JxTest::RunningProgram app = run.startApplication({empty}, inHome);
  ASSERT_TRUE(app.started()) << app.describe();

  const PythonRun client =
      python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_views_curves_client.py"),
             {QString::number(auth), QString::number(request), JxSharedText::Default(), drawing, saved, home}, 240000);
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 || client.exitCode == 77 ? 30000 : 1000);
  const std::string log = ended.describe();
  ASSERT_TRUE(client.exitCode == 0 || client.exitCode == 77) << client.output.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;

  const PythonRun check = python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_views_curves_check.py"),
                                 {saved}, 60000);
  EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
  if (client.exitCode == 77)
    GTEST_SKIP() << client.output.trimmed().toStdString();
}

} // namespace
