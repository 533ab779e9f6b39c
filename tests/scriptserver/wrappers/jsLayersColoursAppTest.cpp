// Layers and colour values through the script server of the real program,
// headless with a drawing: a Python client (standard library only) makes a
// layer or gives a colour by its components, and saves the drawing, which
// ezdxf then reads.
#include "jsAppRunKit.h"

namespace {

using namespace jsAppRun;

// Runs the client's case against the program and, when it passed, the ezdxf
// check on the drawing it saved.
void runCase(QString const& which, QString const& check)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString home = run.home();
  const AddinSetup addin(run);
  const QString drawing = home + QStringLiteral("/empty.dxf");
  newDrawing(run, drawing);
  if (::testing::Test::HasFatalFailure())
    return;

  JxTest::RunOptions inHome;
  inHome.workingDir = home;
  JxTest::RunningProgram app = run.startApplication({drawing}, inHome);
  ASSERT_TRUE(app.started()) << app.describe();

  const QString saved = home + QStringLiteral("/saved.dxf");
  const PythonRun client =
    python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_layers_colours_client.py"),
           addin.clientArguments() + QStringList{which, saved}, 240000);
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  if (client.exitCode == 77)
    GTEST_SKIP() << client.output.trimmed().toStdString() << "\nthe program said:\n" << log;
  ASSERT_EQ(client.exitCode, 0) << client.output.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;

  const PythonRun read =
    python(run, QStringLiteral("-c"),
           {QStringLiteral("import ezdxf, sys\ndoc = ezdxf.readfile(sys.argv[1])\n") + check, saved}, 60000);
  EXPECT_EQ(read.exitCode, 0) << read.output.toStdString();
}

// "CreateLayer" gives the new layer the drawing's Continuous line style:
// "get_LineStyle" answers it, and so does a viewport that overrides nothing;
// the layer a link to an area makes for itself has it too.
TEST(jsLayersColoursApp, ANewLayerDrawsContinuousLines)
{
  runCase(QStringLiteral("layer"),
          QStringLiteral("kinds = {l.dxf.name: l.dxf.linetype for l in doc.layers}\n"
                         "print(kinds)\n"
                         "sys.exit(0 if all(kinds.get(n) == 'Continuous' for n in ('WALLS', 'DOORS', 'URLLAYER')) else 1)\n"));
}

// A colour set by red, green and blue components that match no palette
// entry carries the nearest palette index, whatever index it had before,
// and is named by it when that index is a named one; the drawing keeps the
// components with that index.
TEST(jsLayersColoursApp, ATrueColourCarriesTheNearestIndexAndItsName)
{
  runCase(QStringLiteral("colour"),
          QStringLiteral("found = [(e.dxf.color, e.rgb) for e in doc.modelspace().query('CIRCLE')]\n"
                         "print(found)\n"
                         "sys.exit(0 if len(found) == 1 and found[0][1] == (10, 20, 30) and found[0][0] not in (5, 256) "
                         "else 1)\n"));
}

} // namespace
