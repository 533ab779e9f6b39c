// What a script's drawing holds once saved, end to end: the real program,
// headless with a drawing ezdxf wrote, its script server add-in started
// from the configuration folder, and one Python client (standard library
// only) that tilts the normals of a line, a circle and an arc and of every
// other kind with a normal, moves an embedded object, inserts
// dimensions and saves the drawing in several DXF versions, and sets a
// table up and reads it again from its file. Each case then reads what it
// is about with ezdxf.
#include "jsAppRunKit.h"
#include <QDir>
#include <memory>

namespace {

using namespace jsAppRun;

// The one run of the program and the client the cases share.
struct SavedDrawing
{
  JxTest::ProgramRun run;
  QString folder;
  PythonRun client;
  std::string log;
  QString output;   // the program's standard output
  bool ended = false;
};

class jsSavedDrawingApp : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    s_saved = std::make_unique<SavedDrawing>();
    SavedDrawing& s = *s_saved;
    if (!s.run.valid())
      return;
    const AddinSetup addin(s.run);
    s.folder = s.run.home();
    // Its dimension style puts the text above the dimension line, turned
    // with it, as metric drawings have it.
    const QString drawing = s.folder + QStringLiteral("/plan.dxf");
    const PythonRun made = python(s.run, QStringLiteral("-c"),
                                  {QStringLiteral("import ezdxf, sys\n"
                                                  "doc = ezdxf.new('R2010')\n"
                                                  "style = doc.dimstyles.get('Standard')\n"
                                                  "for name, value in (('dimtad', 1), ('dimgap', 0.625), ('dimtxt', 2.5),\n"
                                                  "                    ('dimtih', 0), ('dimtoh', 0)):\n"
                                                  "    style.dxf.set(name, value)\n"
                                                  "doc.blocks.new('MARK').add_line((0, 0), (1, 1))\n"
                                                  "doc.saveas(sys.argv[1])\n"
                                                  // an embedded object 7 wide and 12.5 high, its
                                                  // lower left corner at (40, 50), alone in a drawing
                                                  "from ezdxf.entities import OLE2Frame\n"
                                                  "from ezdxf.lldxf.tags import Tags\n"
                                                  "from ezdxf.lldxf.types import dxftag\n"
                                                  "other = ezdxf.new('R2010')\n"
                                                  "frame = OLE2Frame.new(dxfattribs={'layer': '0'}, doc=other)\n"
                                                  "data = bytes(range(256))\n"
                                                  "frame.acdb_ole2frame = Tags([dxftag(100, 'AcDbOle2Frame'), dxftag(70, 2),\n"
                                                  "    dxftag(3, 'Paint Picture'), dxftag(10, (40, 62.5, 0)), dxftag(11, (47, 50, 0)),\n"
                                                  "    dxftag(71, 2), dxftag(72, 0), dxftag(90, len(data))]\n"
                                                  "    + [dxftag(310, data[i:i + 127]) for i in range(0, len(data), 127)] + [dxftag(1, 'OLE')])\n"
                                                  "other.modelspace().add_entity(frame)\n"
                                                  "other.saveas(sys.argv[2])\n"
                                                  "open(sys.argv[3], 'w').write(frame.dxf.handle)\n"),
                                   drawing, s.folder + QStringLiteral("/frame.dxf"), s.folder + QStringLiteral("/frame.txt")},
                                  60000);
    if (made.exitCode != 0) {
      s.log = made.output.toStdString();
      return;
    }
    JxTest::RunOptions inHome;
    inHome.workingDir = s.folder;
    JxTest::RunningProgram app = s.run.startApplication({drawing}, inHome);
    if (!app.started()) {
      s.log = app.describe();
      return;
    }
    s.client = python(s.run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_saved_drawing_client.py"),
                      addin.clientArguments() + QStringList{s.folder}, 240000);
    // "ExitApplication" ends the program once its reply is out; any other end is ours
    const JxTest::RunResult ended = app.finish(s.client.exitCode == 0 ? 30000 : 1000);
    s.log = ended.describe();
    s.output = ended.out;
    s.ended = !ended.timedOut && ended.signal == 0;
  }
  static void TearDownTestSuite() { s_saved.reset(); }

  void SetUp() override
  {
    ASSERT_TRUE(s_saved && s_saved->run.valid());
    const SavedDrawing& s = *s_saved;
    if (s.client.exitCode == 77)
      GTEST_SKIP() << s.client.output.trimmed().toStdString() << "\nthe program said:\n" << s.log;
    ASSERT_EQ(s.client.exitCode, 0) << s.client.output.toStdString() << "\nthe program said:\n" << s.log;
    EXPECT_TRUE(s.ended) << s.log;
  }

  // The check of e2e_saved_drawing_check.py for one thing the drawings hold.
  static void check(const char* what)
  {
    const PythonRun c =
        python(s_saved->run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_saved_drawing_check.py"),
               {QString::fromLatin1(what), s_saved->folder}, 60000);
    EXPECT_EQ(c.exitCode, 0) << c.output.toStdString();
  }

  static std::unique_ptr<SavedDrawing> s_saved;
};

std::unique_ptr<SavedDrawing> jsSavedDrawingApp::s_saved;

// A line, a circle and an arc answer their normal as a new math vector,
// also right after it was set; the saved drawing holds the tilted normals.
TEST_F(jsSavedDrawingApp, CurvesHandOutTheirNormalsAndTheDrawingKeepsThem) { check("normals"); }

// Every kind with a normal given a vector of length 5 takes its direction:
// it answers the unit normal and the saved drawing holds a unit extrusion.
TEST_F(jsSavedDrawingApp, ANormalSetFromALongVectorIsItsDirection) { check("unit normals"); }

// An embedded object moved to a point has its lower left corner there, and
// that is the position it answers (the client's steps); the saved frame's
// corners agree.
TEST_F(jsSavedDrawingApp, AnEmbeddedObjectMovedReadsBackWhereItWasPut) { check("frame"); }

// Aligned, rotated and linear dimensions have their text in the middle of
// the dimension line by the style's rules, in the entity and in its block.
TEST_F(jsSavedDrawingApp, DimensionTextStandsOnTheDimensionLine) { check("dimensions"); }

// Saving as R12, R13 and R14 ASCII DXF writes those versions, which ezdxf
// reads and audits clean; binary DXF, which the kit does not write, fails.
TEST_F(jsSavedDrawingApp, OldDxfVersionsAreWrittenAsAskedAndWhatCannotBeWrittenFails) { check("versions"); }

// A table's settings by row type (borders, colours, text height,
// alignment), a cell's own type and its rows running up read back from the
// DXF file as they were set, each row type's own and a cell's own.
TEST_F(jsSavedDrawingApp, ATablesRowTypeSettingsReadBackFromTheFile) { check("table"); }

// A drawing saved as R12 with entities R12 has no kind for succeeds over
// the wire, holds the rest, and the command line names what was left out,
// kind by kind with its count.
TEST_F(jsSavedDrawingApp, AnR12SaveTellsWhatItLeftOut)
{
  check("older");
  const QString file = QDir::toNativeSeparators(s_saved->folder + QStringLiteral("/R12_older.dxf"));
  for (const char* kind : {"1 RAY", "2 XLINE", "1 LEADER", "1 HATCH"})
    EXPECT_TRUE(s_saved->output.contains(file + QStringLiteral(" was saved without its %1 entities: AutoCAD R12 DXF "
                                                                 "cannot hold them.").arg(QLatin1String(kind))))
      << kind << "\n" << s_saved->log;
  // The earlier R12 save held everything: no such line names it.
  EXPECT_FALSE(s_saved->output.contains(QStringLiteral("R12_ASCII_DXF.dxf was saved without"))) << s_saved->log;
}

} // namespace
