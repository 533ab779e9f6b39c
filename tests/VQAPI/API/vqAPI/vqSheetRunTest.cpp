// Sheets through the APITEST probe in real headless runs on drawings ezdxf
// writes: creating, renaming (by the typed sheet command), copying and
// removing sheets, and viewports inserted in the ten standard arrangements.
// What the program saved is read back, and audited, by ezdxf.
#include "VqApiProbeRun.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

void PrintTo(QString const& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

class SheetRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    VqApiProbe::Install(run);
    if (HasFatalFailure())
      return;
    // The drawing of every case: a line on WALLS, an empty layer, a circle,
    // and sheet S1 with its overall viewport and one at (100, 100),
    // 100 x 80, showing (25, 25) at a height of 50; the view V1 of model
    // space with its target at (10, 20, 0), 8 x 4.
    python(QStringLiteral("import ezdxf\n"
                          "doc = ezdxf.new('R2010')\n"
                          "doc.layers.add('WALLS')\n"
                          "doc.layers.add('UNUSED')\n"
                          "msp = doc.modelspace()\n"
                          "msp.add_line((0, 0, 0), (10, 0, 0), dxfattribs={'layer': 'WALLS'})\n"
                          "msp.add_circle((5, 5), 2)\n"
                          "doc.layouts.rename('Layout1', 'S1')\n"
                          "s1 = doc.layouts.get('S1')\n"
                          "s1.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units='mm')\n"
                          "s1.add_viewport(center=(100, 100), size=(100, 80), view_center_point=(25, 25),\n"
                          "                view_height=50)\n"
                          "doc.views.new('V1', dxfattribs={'target': (10, 20, 0), 'width': 8, 'height': 4})\n"
                          "doc.saveas('sheets.dxf')\n"));
  }

  // Runs the calls through the probe; its lines without their mark.
  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // Per sheet of the saved drawing, in tab order: its name, then each
  // viewport but the sheet's own overall one (its first) as centre and
  // size.
  QStringList savedSheets(QString const& file)
  {
    return python(QStringLiteral("import ezdxf\n"
                                 "doc = ezdxf.readfile('%1')\n"
                                 "auditor = doc.audit()\n"
                                 "print('errors', len(auditor.errors))\n"
                                 "for name in doc.layouts.names_in_taborder():\n"
                                 "    if name == 'Model':\n"
                                 "        print(name); continue\n"
                                 "    ports = sorted((round(v.dxf.center.x, 6), round(v.dxf.center.y, 6),\n"
                                 "                    round(v.dxf.width, 6), round(v.dxf.height, 6))\n"
                                 "                   for v in list(doc.layouts.get(name).viewports())[1:])\n"
                                 "    print(name, ports)\n")
                    .arg(file));
  }

  JxTest::ProgramRun run;
};

// A new sheet renamed by the typed sheet command, a copy of S1 with its
// viewports, and the refusals (a name in use, a name against the layout
// rules, the model's sheet, an unknown source or sheet): none of them
// changes the drawing. Two side-by-side viewports inserted on the renamed
// sheet while the model is current leave the model current; a mode outside
// the ten arrangements makes nothing. A second start reads the sheets back.
TEST_F(SheetRun, SheetsAreMadeRenamedCopiedAndGetViewports)
{
  const QString out = run.filePath(QStringLiteral("out.dxf"));
  const QStringList lines = probe(run.filePath(QStringLiteral("sheets.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.CreateSheet \"S2\"\n"
                                                 "$2.put_Name \"S3\"\n"
                                                 "$2.get_Name\n"
                                                 "$2.put_Name \"S1\"\n"
                                                 "$2.put_Name \"a:b\"\n"
                                                 "$3 = $1.CopySheet \"S1 copy\" \"S1\"\n"
                                                 "$1.CopySheet \"S3\" \"S1\"\n"
                                                 "$1.CopySheet \"X\" \"nope\"\n"
                                                 "$1.HasSheet \"S3\"\n"
                                                 "$1.HasSheet \"S2\"\n"
                                                 "$1.RemoveSheet \"nope\"\n"
                                                 "$4 = $1.GetSheet \"Model\"\n"
                                                 "$4.put_Name \"M2\"\n"
                                                 "$5 = app.GetMathUtility\n"
                                                 "$6 = $5.CreatePoint 10 10 0\n"
                                                 "$7 = $5.CreatePoint 210 110 0\n"
                                                 "$8 = $2.InsertRectangularViewport 2 0 $6 $7\n"
                                                 "$2.InsertRectangularViewport 12 0 $6 $7\n"
                                                 "$9 = $1.GetModel\n"
                                                 "$9.IsActive\n"
                                                 "$2.IsActive\n"
                                                 "$2.GetViewports\n"
                                                 "$1.GetSheets2\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(out));
  ASSERT_EQ(lines.size(), 25) << lines.join(QLatin1Char('\n')).toStdString();
  const QStringList expected{
    QStringLiteral("GetActiveDocument 1 @2"),
    QStringLiteral("CreateSheet 1 @4"),
    QStringLiteral("put_Name 1"),
    QStringLiteral("get_Name 1 \"S3\""),
    QStringLiteral("put_Name 0"),
    QStringLiteral("put_Name 0"),
    QStringLiteral("CopySheet 1 @4"),
    QStringLiteral("CopySheet 0 null"),
    QStringLiteral("CopySheet 0 null"),
    QStringLiteral("HasSheet 1 1"),
    QStringLiteral("HasSheet 1 0"),
    QStringLiteral("RemoveSheet 0"),
    QStringLiteral("GetSheet 1 @4"),
    QStringLiteral("put_Name 0"),
    QStringLiteral("GetMathUtility 1 @0"),
  };
  for (int i = 0; i < expected.size(); ++i)
    if (i != 14)
      EXPECT_EQ(lines[i], expected[i]) << i;
  EXPECT_TRUE(lines[17].startsWith(QStringLiteral("InsertRectangularViewport 1 @"))) << lines[17].toStdString();
  EXPECT_EQ(lines[18], QStringLiteral("InsertRectangularViewport 0 null"));
  EXPECT_EQ(lines[20], QStringLiteral("IsActive 1 1"));
  EXPECT_EQ(lines[21], QStringLiteral("IsActive 1 0"));
  EXPECT_TRUE(lines[22].startsWith(QStringLiteral("GetViewports 1 [@"))) << lines[22].toStdString();
  // The sheet's own overall viewport and the two new ones.
  EXPECT_EQ(lines[22].count(QLatin1Char('@')), 3) << lines[22].toStdString();
  EXPECT_EQ(lines[23], QStringLiteral("GetSheets2 1 [@4 @4 @4]"));
  EXPECT_EQ(lines[24], QStringLiteral("SaveAs 1 0"));

  const QStringList saved = savedSheets(out);
  ASSERT_EQ(saved.size(), 5) << saved.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(saved[0], QStringLiteral("errors 0"));
  EXPECT_EQ(saved[1], QStringLiteral("Model"));
  EXPECT_EQ(saved[2], QStringLiteral("S1 [(100.0, 100.0, 100.0, 80.0)]"));
  EXPECT_EQ(saved[3], QStringLiteral("S3 [(60.0, 60.0, 100.0, 100.0), (160.0, 60.0, 100.0, 100.0)]"));
  // The copy has the source's viewports, the view of each too.
  EXPECT_EQ(saved[4], QStringLiteral("S1 copy ") + saved[2].mid(3));
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "for v in doc.layouts.get('S1 copy').viewports():\n"
                                  "    if abs(v.dxf.width - 100) < 1e-9:\n"
                                  "        print(round(v.dxf.view_center_point.x, 6), round(v.dxf.view_center_point.y, 6),\n"
                                  "              round(v.dxf.view_height, 6))\n")
              .arg(out)),
            QStringList{QStringLiteral("25.0 25.0 50.0")});

  // A second start finds the sheets by their names.
  const QStringList again = probe(out, QStringLiteral("$1 = app.GetActiveDocument\n"
                                                      "$1.HasSheet \"S1 copy\"\n"
                                                      "$2 = $1.GetSheet \"S3\"\n"
                                                      "$2.GetViewports\n"));
  ASSERT_EQ(again.size(), 4) << again.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(again[1], QStringLiteral("HasSheet 1 1"));
  EXPECT_EQ(again[2], QStringLiteral("GetSheet 1 @4"));
  EXPECT_EQ(again[3].count(QLatin1Char('@')), 3) << again[3].toStdString();
}

// A current sheet that has no active viewport yet answers none, and
// succeeds; the model's sheet has no viewports to answer.
TEST_F(SheetRun, ACurrentSheetWithoutAnActiveViewportAnswersNone)
{
  const QStringList lines = probe(run.filePath(QStringLiteral("sheets.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.CreateSheet \"S2\"\n"
                                                 "$2.Activate\n"
                                                 "$2.IsActive\n"
                                                 "$2.GetActiveViewport\n"
                                                 "$3 = $1.GetSheet \"Model\"\n"
                                                 "$3.GetActiveViewport\n"));
  ASSERT_EQ(lines.size(), 7) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[3], QStringLiteral("IsActive 1 1"));
  EXPECT_EQ(lines[4], QStringLiteral("GetActiveViewport 1 null"));
  EXPECT_EQ(lines[6], QStringLiteral("GetActiveViewport 0 null"));
}

// The ten standard arrangements over the corners (0, 0) and (120, 60),
// each on a sheet of its own: the parts as centres and sizes.
TEST_F(SheetRun, TheTenArrangementsDivideTheAreaIntoEqualParts)
{
  struct Case {
    int mode;
    const char* ports;
  };
  const Case cases[] = {
    {0, "[(60.0, 30.0, 120.0, 60.0)]"},
    {1, "[(60.0, 15.0, 120.0, 30.0), (60.0, 45.0, 120.0, 30.0)]"},
    {2, "[(30.0, 30.0, 60.0, 60.0), (90.0, 30.0, 60.0, 60.0)]"},
    {3, "[(30.0, 15.0, 60.0, 30.0), (60.0, 45.0, 120.0, 30.0), (90.0, 15.0, 60.0, 30.0)]"},
    {4, "[(30.0, 45.0, 60.0, 30.0), (60.0, 15.0, 120.0, 30.0), (90.0, 45.0, 60.0, 30.0)]"},
    {5, "[(60.0, 10.0, 120.0, 20.0), (60.0, 30.0, 120.0, 20.0), (60.0, 50.0, 120.0, 20.0)]"},
    {6, "[(30.0, 30.0, 60.0, 60.0), (90.0, 15.0, 60.0, 30.0), (90.0, 45.0, 60.0, 30.0)]"},
    {7, "[(30.0, 15.0, 60.0, 30.0), (30.0, 45.0, 60.0, 30.0), (90.0, 30.0, 60.0, 60.0)]"},
    {8, "[(20.0, 30.0, 40.0, 60.0), (60.0, 30.0, 40.0, 60.0), (100.0, 30.0, 40.0, 60.0)]"},
    {9, "[(30.0, 15.0, 60.0, 30.0), (30.0, 45.0, 60.0, 30.0), (90.0, 15.0, 60.0, 30.0), (90.0, 45.0, 60.0, 30.0)]"},
  };
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n"
                                 "$2 = app.GetMathUtility\n"
                                 "$3 = $2.CreatePoint 0 0 0\n"
                                 "$4 = $2.CreatePoint 120 60 0\n");
  for (Case const& c : cases)
    calls += QStringLiteral("$5 = $1.CreateSheet \"A%1\"\n"
                            "$5.InsertRectangularViewport %1 0 $3 $4\n")
               .arg(c.mode);
  const QString out = run.filePath(QStringLiteral("tiled.dxf"));
  calls += QStringLiteral("$1.SaveAs \"%1\" 8\n").arg(out);
  const QStringList lines = probe(run.filePath(QStringLiteral("sheets.dxf")), calls);
  ASSERT_EQ(lines.size(), 4 + 2 * 10 + 1) << lines.join(QLatin1Char('\n')).toStdString();
  for (int i = 0; i < 10; ++i)
    EXPECT_TRUE(lines[5 + 2 * i].startsWith(QStringLiteral("InsertRectangularViewport 1 @")))
      << i << ": " << lines[5 + 2 * i].toStdString();
  const QStringList saved = savedSheets(out);
  for (Case const& c : cases) {
    const QString name = QStringLiteral("A%1 ").arg(c.mode);
    auto found = std::find_if(saved.begin(), saved.end(), [&](QString const& l) { return l.startsWith(name); });
    ASSERT_NE(found, saved.end()) << c.mode;
    EXPECT_EQ(found->mid(name.size()).toStdString(), std::string(c.ports)) << "mode " << c.mode;
  }
}

// A layer coloured, made transparent and frozen in one viewport of S1: the
// other viewport shows the layer as it is; values outside their range, an
// unknown line style and the current layer are refused. ezdxf reads the
// overrides and the frozen layer of the saved drawing; removing the colour
// overrides of every viewport takes them out again.
TEST_F(SheetRun, ALayerLooksDifferentInOneViewportOnly)
{
  const QString first = run.filePath(QStringLiteral("coloured.dxf"));
  const QString second = run.filePath(QStringLiteral("removed.dxf"));
  const QStringList lines = probe(run.filePath(QStringLiteral("sheets.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetSheet \"S1\"\n"
                                                 "$3 = $2.GetViewports\n"
                                                 "$4 = $1.GetLayerManager\n"
                                                 "$5 = $4.GetLayer \"WALLS\"\n"
                                                 "$6 = app.GetColorByIndex 1\n"
                                                 "$5.SetColorInViewport $6 $3[1]\n"
                                                 "$7 = $5.GetColorInViewport $3[1]\n"
                                                 "$7.GetColorIndex\n"
                                                 "$8 = $5.GetColorInViewport $3[0]\n"
                                                 "$8.GetColorIndex\n"
                                                 "$5.SetTranparencyInViewport 91 $3[1]\n"
                                                 "$5.SetTranparencyInViewport 90 $3[1]\n"
                                                 "$5.GetTranparencyInViewport $3[1]\n"
                                                 "$5.SetLineStyleInViewport \"NOPE\" $3[1]\n"
                                                 "$9 = $4.GetLayer \"0\"\n"
                                                 "$9.SetFrozenInViewport 1 $3[1]\n"
                                                 "$5.SetFrozenInViewport 1 $3[1]\n"
                                                 "$5.GetFrozenInViewport $3[1]\n"
                                                 "$5.GetFrozenInViewport $3[0]\n"
                                                 "$1.SaveAs \"%1\" 8\n"
                                                 "$5.RemoveColorOverrides\n"
                                                 "$5.GetColorInViewport $3[1]\n"
                                                 "$1.SaveAs \"%2\" 8\n")
                                    .arg(first, second));
  ASSERT_EQ(lines.size(), 24) << lines.join(QLatin1Char('\n')).toStdString();
  const struct {
    int line;
    const char* text;
  } expected[] = {
    {2, "GetViewports 1 [@93 @93]"},
    {6, "SetColorInViewport 1"},
    {7, "GetColorInViewport 1 1 @32"},
    {8, "GetColorIndex 1 1"},
    {9, "GetColorInViewport 1 0 @32"},
    {10, "GetColorIndex 1 7"},
    {11, "SetTranparencyInViewport 0"},
    {12, "SetTranparencyInViewport 1"},
    {13, "GetTranparencyInViewport 1 1 90"},
    {14, "SetLineStyleInViewport 0"},
    {16, "SetFrozenInViewport 0"},
    {17, "SetFrozenInViewport 1"},
    {18, "GetFrozenInViewport 1 1"},
    {19, "GetFrozenInViewport 1 0"},
    {20, "SaveAs 1 0"},
    {21, "RemoveColorOverrides 1"},
    {22, "GetColorInViewport 1 0 @32"},
    {23, "SaveAs 1 0"},
  };
  for (auto const& e : expected)
    EXPECT_EQ(lines[e.line], QString::fromLatin1(e.text)) << e.line;
  const QString read = QStringLiteral("import ezdxf\n"
                                      "doc = ezdxf.readfile('%1')\n"
                                      "print('errors', len(doc.audit().errors))\n"
                                      "ports = list(doc.layouts.get('S1').viewports())\n"
                                      "overrides = doc.layers.get('WALLS').get_vp_overrides()\n"
                                      "for v in ports:\n"
                                      "    print(round(v.dxf.height), overrides.get_color(v.dxf.handle),\n"
                                      "          round(overrides.get_transparency(v.dxf.handle), 2), list(v.frozen_layers))\n");
  EXPECT_EQ(python(read.arg(first)), (QStringList{QStringLiteral("errors 0"), QStringLiteral("231 7 0.0 []"),
                                                  QStringLiteral("80 1 0.9 ['WALLS']")}));
  EXPECT_EQ(python(read.arg(second)), (QStringList{QStringLiteral("errors 0"), QStringLiteral("231 7 0.0 []"),
                                                   QStringLiteral("80 7 0.9 ['WALLS']")}));
}

// Model space divided into two tiles side by side, the first active; the
// activity passed on; then the whole display divided into quarters and two
// of them joined again. A mode outside the twelve tilings, a tile joined
// with itself and two tiles sharing one corner change nothing. ezdxf reads
// the current configuration's records, the active one first.
TEST_F(SheetRun, ModelSpaceIsTiledAndTilesAreJoined)
{
  const QString halves = run.filePath(QStringLiteral("halves.dxf"));
  const QString joined = run.filePath(QStringLiteral("joined.dxf"));
  const QStringList lines = probe(run.filePath(QStringLiteral("sheets.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetModel\n"
                                                 "$3 = $2.InsertViewTiles 2 0\n"
                                                 "$2.InsertViewTiles 12 0\n"
                                                 "$3[0].get_Active\n"
                                                 "$3[1].get_Active\n"
                                                 "$3[0].put_Active 0\n"
                                                 "$3[1].get_Active\n"
                                                 "$3[1].put_CSIconIsOn 0\n"
                                                 "$3[1].get_CSIconIsOn\n"
                                                 "$1.SaveAs \"%1\" 8\n"
                                                 "$4 = $2.InsertViewTiles 9 1\n"
                                                 "$4[0].Join $4[0]\n"
                                                 "$4[0].Join $4[3]\n"
                                                 "$4[0].Join $4[1]\n"
                                                 "$2.GetViewTiles\n"
                                                 "$1.SaveAs \"%2\" 8\n")
                                    .arg(halves, joined));
  const QStringList expected{
    QStringLiteral("GetActiveDocument 1 @2"),   QStringLiteral("GetModel 1 @3"),
    QStringLiteral("InsertViewTiles 1 [@121 @121]"), QStringLiteral("InsertViewTiles 0 []"),
    QStringLiteral("get_Active 1 1"),           QStringLiteral("get_Active 1 0"),
    QStringLiteral("put_Active 1"),             QStringLiteral("get_Active 1 1"),
    QStringLiteral("put_CSIconIsOn 1"),         QStringLiteral("get_CSIconIsOn 1 0"),
    QStringLiteral("SaveAs 1 0"),               QStringLiteral("InsertViewTiles 1 [@121 @121 @121 @121]"),
    QStringLiteral("Join 0"),                   QStringLiteral("Join 0"),
    QStringLiteral("Join 1"),                   QStringLiteral("GetViewTiles 1 [@121 @121 @121]"),
    QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(lines, expected);
  const QString read = QStringLiteral("import ezdxf\n"
                                      "doc = ezdxf.readfile('%1')\n"
                                      "print('errors', len(doc.audit().errors))\n"
                                      "for v in doc.viewports.get_config('*Active'):\n"
                                      "    print(tuple(round(c, 6) for c in (v.dxf.lower_left.x, v.dxf.lower_left.y)),\n"
                                      "          tuple(round(c, 6) for c in (v.dxf.upper_right.x, v.dxf.upper_right.y)))\n");
  // The right half was made active.
  EXPECT_EQ(python(read.arg(halves)),
            (QStringList{QStringLiteral("errors 0"), QStringLiteral("(0.5, 0.0) (1.0, 1.0)"),
                         QStringLiteral("(0.0, 0.0) (0.5, 1.0)")}));
  // The quarters of the whole display, the upper two joined into one (the
  // upper-left, active, kept).
  EXPECT_EQ(python(read.arg(joined)),
            (QStringList{QStringLiteral("errors 0"), QStringLiteral("(0.0, 0.5) (1.0, 1.0)"),
                         QStringLiteral("(0.0, 0.0) (0.5, 0.5)"), QStringLiteral("(0.5, 0.0) (1.0, 0.5)")}));
}

// Each new tile keeps the old view's scale: its view width and height are
// the old ones times the tile's share of the area, in the drawing saved as
// ezdxf reads it (tiles in the order of their lower-left corners).
TEST_F(SheetRun, NewTilesKeepTheOldViewsScaleInTheSavedDrawing)
{
  struct Case {
    int mode;
    const char* shares; // width and height factors, by lower-left corner
  };
  const Case cases[] = {
    {2, "(0.5, 1.0) (0.5, 1.0)"}, // two side by side
    {1, "(1.0, 0.5) (1.0, 0.5)"}, // one above the other
    {10, "(0.25, 0.3333) (0.25, 0.3333) (0.25, 0.3333) (0.75, 1.0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const QStringList lines = probe(run.filePath(QStringLiteral("sheets.dxf")),
                                    QStringLiteral("$1 = app.GetActiveDocument\n"
                                                   "$1.SaveAs \"%1\" 8\n"
                                                   "$2 = $1.GetModel\n"
                                                   "$2.InsertViewTiles %3 0\n"
                                                   "$1.SaveAs \"%2\" 8\n")
                                      .arg(run.filePath(QStringLiteral("before.dxf")),
                                           run.filePath(QStringLiteral("tiled.dxf")))
                                      .arg(c.mode));
    ASSERT_EQ(lines.size(), 5) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines[4], QStringLiteral("SaveAs 1 0"));
    EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                    "def views(name):\n"
                                    "    ports = ezdxf.readfile(name).viewports.get_config('*Active')\n"
                                    "    return sorted(((round(v.dxf.lower_left.x, 6), round(v.dxf.lower_left.y, 6)),\n"
                                    "                   v.dxf.height * v.dxf.aspect_ratio, v.dxf.height) for v in ports)\n"
                                    "(_, w, h), = views('before.dxf')\n"
                                    "print(' '.join('(%s, %s)' % (round(tw / w, 4), round(th / h, 4))\n"
                                    "               for _, tw, th in views('tiled.dxf')))\n")),
              QStringList{QString::fromLatin1(c.shares)});
  }
}

// Three tiles of the current configuration and one record of a saved one,
// in this order: passing the activity on goes to the next record in table
// order, from the last back to the first, whichever tile was active; a
// record of the saved configuration made active (passed on to, or by its
// name) is the active one. The table keeps its order throughout.
TEST_F(SheetRun, TheActivityOfTilesFollowsTheTablesOrder)
{
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "doc.viewports.delete_config('*Active')\n"
                        "for name, x0, x1 in (('*Active', 0, 0.3), ('*Active', 0.3, 0.6), ('*Active', 0.6, 1),\n"
                        "                     ('SAVED', 0, 1)):\n"
                        "    v = doc.viewports.add(name)\n"
                        "    v.dxf.lower_left = (x0, 0)\n"
                        "    v.dxf.upper_right = (x1, 1)\n"
                        "    v.dxf.height = 10\n"
                        "    v.dxf.aspect_ratio = 1\n"
                        "doc.saveas('tiles.dxf')\n"));
  // After each step, which of the four records is active.
  const QString state = QStringLiteral("$3[0].get_Active\n$3[1].get_Active\n$3[2].get_Active\n$3[3].get_Active\n");
  const QStringList steps{QStringLiteral("$3[0].put_Active 0\n"), QStringLiteral("$3[2].put_Active 0\n"),
                          QStringLiteral("$3[3].put_Active 0\n"), QStringLiteral("$3[1].put_Active 0\n"),
                          QStringLiteral("$3[0].ActivateView \"SAVED\"\n"), QStringLiteral("$3[2].put_Active 1\n")};
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n$2 = $1.GetModel\n$3 = $2.GetViewTiles\n");
  for (QString const& step : steps)
    calls += step + state;
  calls += QStringLiteral("$4 = $2.GetViewTiles\n$3[0].IsSame $4[0]\n$3[3].IsSame $4[3]\n");
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  calls += QStringLiteral("$1.SaveAs \"%1\" 8\n").arg(saved);
  QStringList lines = probe(run.filePath(QStringLiteral("tiles.dxf")), calls);
  ASSERT_EQ(lines.size(), 3 + 5 * int(steps.size()) + 4) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines.takeLast(), QStringLiteral("SaveAs 1 0"));
  const char* const active[] = {"0100", "0001", "1000", "0010", "0001", "0010"};
  for (int i = 0; i < int(steps.size()); ++i) {
    QString got;
    for (int k = 0; k < 4; ++k)
      got += lines[3 + 5 * i + 1 + k].endsWith(QLatin1String(" 1")) ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(got, QLatin1String(active[i])) << steps[i].toStdString();
  }
  EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("IsSame 1"));
  EXPECT_EQ(lines[lines.size() - 1], QStringLiteral("IsSame 1"));
  // Saved, every record is kept; the active tile (the third) is the first
  // of the tiles a reader meets, the others in their order (ezdxf lists
  // the records by name, each name's in the file's order).
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "print('errors', len(doc.audit().errors))\n"
                                  "print(' '.join('%s:%s' % (v.dxf.name, round(v.dxf.lower_left.x, 6))\n"
                                  "               for v in doc.viewports))\n")
                     .arg(saved)),
            (QStringList{QStringLiteral("errors 0"),
                         QStringLiteral("*Active:0.6 *Active:0.0 *Active:0.3 SAVED:0.0")}));
}

// The model view V1 by its name and its one general object: its window
// around the target, renamed once; its new name, a name against the
// record-name rules and the sheet-view look-up of a model view are
// refused. ezdxf reads the new name.
TEST_F(SheetRun, NamedViewsAreFoundAndRenamed)
{
  const QString out = run.filePath(QStringLiteral("views.dxf"));
  const QStringList lines = probe(run.filePath(QStringLiteral("sheets.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetViewManager\n"
                                                 "$3 = $2.GetModelNamedView \"V1\"\n"
                                                 "$2.GetSheetNamedView \"V1\"\n"
                                                 "$4 = $3.GetNamedView\n"
                                                 "$5 = $4.GetWindow\n"
                                                 "$5.GetPosition\n"
                                                 "$4.Rename \"V2\"\n"
                                                 "$4.Rename \"V2\"\n"
                                                 "$4.Rename \"a|b\"\n"
                                                 "$4.GetName\n"
                                                 "$6 = $3.GetNamedView\n"
                                                 "$6.IsSame $4\n"
                                                 "$1.SaveAs \"%1\" 8\n"
                                                 "$10 = app.GetMathUtility\n"
                                                 "$7 = $10.CreatePoint 10 20 0\n"
                                                 "$8 = $10.CreatePoint 30 10 0\n"
                                                 "$4.SetWindow $7 $8\n"
                                                 "$9 = $4.GetWindow\n"
                                                 "$9.GetPosition\n"
                                                 "$4.put_Class \"Plans\"\n"
                                                 "$4.get_Class\n")
                                    .arg(out));
  ASSERT_EQ(lines.size(), 22) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[2], QStringLiteral("GetModelNamedView 1 @84"));
  EXPECT_EQ(lines[3], QStringLiteral("GetSheetNamedView 0 null"));
  EXPECT_EQ(lines[4], QStringLiteral("GetNamedView 1 @83"));
  EXPECT_EQ(lines[6], QStringLiteral("GetPosition 1 6 18 0"));
  EXPECT_EQ(lines[7], QStringLiteral("Rename 1 1"));
  EXPECT_EQ(lines[8], QStringLiteral("Rename 0 2"));
  EXPECT_EQ(lines[9], QStringLiteral("Rename 0 3"));
  EXPECT_EQ(lines[10], QStringLiteral("GetName 1 \"V2\""));
  EXPECT_EQ(lines[12], QStringLiteral("IsSame 1"));
  EXPECT_EQ(lines[13], QStringLiteral("SaveAs 1 0"));
  // The window of the two corners, lower-left first, in the active view.
  EXPECT_EQ(lines[17], QStringLiteral("SetWindow 1"));
  EXPECT_EQ(lines[19], QStringLiteral("GetPosition 1 10 10 0"));
  EXPECT_EQ(lines[20], QStringLiteral("put_Class 1"));
  EXPECT_EQ(lines[21], QStringLiteral("get_Class 1 \"Plans\""));
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "print([v.dxf.name for v in doc.views])\n")
                     .arg(out)),
            QStringList{QStringLiteral("['V2']")});
}

// A viewport clipped by a polygon: a closed polyline of the points on the
// sheet, and the viewport over its bounds cut by it (its clip boundary and
// status bit 65536), as ezdxf reads them. Fewer than three points, or
// points in one line, make nothing.
TEST_F(SheetRun, APolygonalViewportIsClippedByItsPolyline)
{
  const QString out = run.filePath(QStringLiteral("clipped.dxf"));
  const QStringList lines = probe(run.filePath(QStringLiteral("sheets.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetSheet \"S1\"\n"
                                                 "$3 = $2.InsertPolygonalViewport [10 10 0 110 10 0 60 90 0]\n"
                                                 "$2.InsertPolygonalViewport [10 10 0 110 10 0]\n"
                                                 "$2.InsertPolygonalViewport [0 0 0 10 10 0 20 20 0]\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(out));
  ASSERT_EQ(lines.size(), 6) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("InsertPolygonalViewport 1 @"))) << lines[2].toStdString();
  EXPECT_EQ(lines[3], QStringLiteral("InsertPolygonalViewport 0 null"));
  EXPECT_EQ(lines[4], QStringLiteral("InsertPolygonalViewport 0 null"));
  EXPECT_EQ(lines[5], QStringLiteral("SaveAs 1 0"));
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "print('errors', len(doc.audit().errors))\n"
                                  "s1 = doc.layouts.get('S1')\n"
                                  "ports = list(s1.viewports())\n"
                                  "print(len(ports), len(s1.query('LWPOLYLINE')))\n"
                                  "clipped = [p for p in ports if p.dxf.hasattr('clipping_boundary_handle')]\n"
                                  "v = clipped[0] if len(clipped) == 1 else ports[-1]\n"
                                  "clip = doc.entitydb.get(v.dxf.get('clipping_boundary_handle', '0'))\n"
                                  "print(bool(v.dxf.flags & 65536), clip.dxftype() if clip else None,\n"
                                  "      clip.closed if clip else None, [tuple(p) for p in clip.vertices()] if clip else None)\n"
                                  "print(round(v.dxf.center.x, 6), round(v.dxf.center.y, 6), round(v.dxf.width, 6),\n"
                                  "      round(v.dxf.height, 6))\n")
                   .arg(out)),
            QStringList({QStringLiteral("errors 0"), QStringLiteral("3 1"),
                         QStringLiteral("True LWPOLYLINE True [(10.0, 10.0), (110.0, 10.0), (60.0, 90.0)]"),
                         QStringLiteral("60.0 50.0 100.0 80.0")}));
}

// A viewport clipped by an entity of the sheet: a circle and a closed
// polyline clip the viewport over their bounds; an open polyline, or an
// entity of the model, makes nothing and leaves the sheet current.
TEST_F(SheetRun, AViewportIsClippedByAClosedEntityOfTheSheet)
{
  const QStringList handles = python(QStringLiteral("import ezdxf\n"
                                                    "doc = ezdxf.readfile('sheets.dxf')\n"
                                                    "s1 = doc.layouts.get('S1')\n"
                                                    "c = s1.add_circle((200, 50), 20)\n"
                                                    "p = s1.add_lwpolyline([(10, 150), (60, 150), (60, 190)], close=True)\n"
                                                    "o = s1.add_lwpolyline([(100, 150), (150, 150), (150, 190)])\n"
                                                    "m = doc.modelspace().add_circle((0, 0), 3)\n"
                                                    "doc.saveas('clips.dxf')\n"
                                                    "print(c.dxf.handle, p.dxf.handle, o.dxf.handle, m.dxf.handle)\n"));
  ASSERT_EQ(handles.size(), 1);
  const QStringList h = handles[0].split(QLatin1Char(' '));
  ASSERT_EQ(h.size(), 4);
  const QString out = run.filePath(QStringLiteral("clipped.dxf"));
  const QStringList lines = probe(run.filePath(QStringLiteral("clips.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetSheet \"S1\"\n"
                                                 "$3 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$4 = $1.GetObjectByHandle \"%2\"\n"
                                                 "$5 = $1.GetObjectByHandle \"%3\"\n"
                                                 "$6 = $1.GetObjectByHandle \"%4\"\n"
                                                 "$2.InsertViewportByEntity $3\n"
                                                 "$2.InsertViewportByEntity $4\n"
                                                 "$2.InsertViewportByEntity $5\n"
                                                 "$2.IsActive\n"
                                                 "$7 = $1.GetModel\n"
                                                 "$7.Activate\n"
                                                 "$2.InsertViewportByEntity $6\n"
                                                 "$2.IsActive\n"
                                                 "$1.SaveAs \"%5\" 8\n")
                                    .arg(h[0], h[1], h[2], h[3], out));
  ASSERT_EQ(lines.size(), 15) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lines[6].startsWith(QStringLiteral("InsertViewportByEntity 1 @"))) << lines[6].toStdString();
  EXPECT_TRUE(lines[7].startsWith(QStringLiteral("InsertViewportByEntity 1 @"))) << lines[7].toStdString();
  // A refused entity, by the command or by the sheet, leaves the sheet
  // current: only a viewport made brings the earlier space back.
  EXPECT_EQ(lines[8], QStringLiteral("InsertViewportByEntity 0 null"));
  EXPECT_EQ(lines[9], QStringLiteral("IsActive 1 1"));
  EXPECT_EQ(lines[12], QStringLiteral("InsertViewportByEntity 0 null"));
  EXPECT_EQ(lines[13], QStringLiteral("IsActive 1 1"));
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "print('errors', len(doc.audit().errors))\n"
                                  "for v in doc.layouts.get('S1').viewports():\n"
                                  "    if not v.dxf.hasattr('clipping_boundary_handle'):\n"
                                  "        continue\n"
                                  "    clip = doc.entitydb.get(v.dxf.clipping_boundary_handle)\n"
                                  "    print(clip.dxftype(), bool(v.dxf.flags & 65536), round(v.dxf.center.x, 6),\n"
                                  "          round(v.dxf.center.y, 6), round(v.dxf.width, 6), round(v.dxf.height, 6))\n")
                   .arg(out)),
            QStringList({QStringLiteral("errors 0"), QStringLiteral("CIRCLE True 200.0 50.0 40.0 40.0"),
                         QStringLiteral("LWPOLYLINE True 35.0 170.0 50.0 40.0")}));
}

} // namespace

// A sheet made from a sheet of a template drawing ezdxf writes: the
// template's lines, a text in a style of its own and a block reference on
// a layer and line type of its own (the block showing a nested block) come
// over with the records they use, the drawing's own WALLS taking the
// template's colour and line type; the new sheet has the template's paper
// and margins and an overall viewport of its frame on layer 0. The template
// is left as it was. A missing file, a file that is no drawing and a name
// in use make nothing; a sheet the template lacks answers false and leaves
// the new layout in the drawing, empty; the template's model serves as a
// sheet, its entities coming over; one undo takes the new sheet back.
TEST_F(SheetRun, ASheetIsMadeFromATemplatesSheetWithTheRecordsItUses)
{
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "doc.linetypes.add('DASHX', [0.75, 0.5, -0.25], description='Dash x')\n"
                        "doc.layers.add('WALLS', color=3, linetype='DASHX')\n"
                        "doc.layers.add('SYMBOLS', color=5)\n"
                        "doc.styles.add('TSTYLE', font='DejaVuSans.ttf')\n"
                        "dot = doc.blocks.new('DOT')\n"
                        "dot.add_circle((0, 0), 0.5, dxfattribs={'layer': 'SYMBOLS'})\n"
                        "mark = doc.blocks.new('MARK')\n"
                        "mark.add_line((-1, 0), (1, 0))\n"
                        "mark.add_blockref('DOT', (0, 1))\n"
                        "doc.layouts.rename('Layout1', 'T1')\n"
                        "t1 = doc.layouts.get('T1')\n"
                        "t1.page_setup(size=(420, 297), margins=(8, 7, 6, 5), units='mm')\n"
                        "t1.add_line((10, 10), (100, 10), dxfattribs={'layer': 'WALLS'})\n"
                        "t1.add_line((10, 20), (100, 20))\n"
                        "t1.add_text('TITLE', dxfattribs={'style': 'TSTYLE', 'height': 5, 'insert': (20, 30)})\n"
                        "t1.add_blockref('MARK', (50, 50), dxfattribs={'layer': 'SYMBOLS', 'linetype': 'DASHX'})\n"
                        "doc.modelspace().add_circle((5, 5), 2, dxfattribs={'layer': 'WALLS'})\n"
                        "doc.saveas('template.dxf')\n"));
  const QString templ = run.filePath(QStringLiteral("template.dxf"));
  QFile templateFile(templ);
  ASSERT_TRUE(templateFile.open(QIODevice::ReadOnly));
  const QByteArray templateBytes = templateFile.readAll();
  templateFile.close();
  run.writeFile(QStringLiteral("nodrawing.dxf"), QStringLiteral("no drawing\n"));

  const QString out = run.filePath(QStringLiteral("out.dxf"));
  const QStringList lines =
    probe(run.filePath(QStringLiteral("sheets.dxf")),
          QStringLiteral("$1 = app.GetActiveDocument\n"
                         "$2 = $1.CreateSheetByTemplate \"T2\" \"%1\" \"T1\"\n"
                         "$2.get_Name\n"
                         "$1.CreateSheetByTemplate \"T3\" \"%2\" \"T1\"\n"
                         "$1.CreateSheetByTemplate \"T4\" \"%3\" \"T1\"\n"
                         "$1.CreateSheetByTemplate \"T5\" \"%1\" \"NOPE\"\n"
                         "$1.CreateSheetByTemplate \"T6\" \"%1\" \"Model\"\n"
                         "$1.CreateSheetByTemplate \"S1\" \"%1\" \"T1\"\n"
                         "$1.HasSheet \"T5\"\n"
                         "$1.GetSheets2\n"
                         "$1.SaveAs \"%4\" 8\n")
            .arg(templ, run.filePath(QStringLiteral("missing.dxf")), run.filePath(QStringLiteral("nodrawing.dxf")),
                 out));
  const QStringList expected{
    QStringLiteral("GetActiveDocument 1 @2"),      QStringLiteral("CreateSheetByTemplate 1 @4"),
    QStringLiteral("get_Name 1 \"T2\""),           QStringLiteral("CreateSheetByTemplate 0 null"),
    QStringLiteral("CreateSheetByTemplate 0 null"), QStringLiteral("CreateSheetByTemplate 0 null"),
    QStringLiteral("CreateSheetByTemplate 1 @4"),  QStringLiteral("CreateSheetByTemplate 0 null"),
    QStringLiteral("HasSheet 1 1"),                QStringLiteral("GetSheets2 1 [@4 @4 @4 @4]"),
    QStringLiteral("SaveAs 1 0"),
  };
  EXPECT_EQ(lines, expected) << lines.join(QLatin1Char('\n')).toStdString();

  const QStringList saved =
    python(QStringLiteral("import ezdxf\n"
                          "doc = ezdxf.readfile('%1')\n"
                          "print('errors', len(doc.audit().errors))\n"
                          "print(doc.layouts.names_in_taborder())\n"
                          "t2 = doc.layouts.get('T2')\n"
                          "ports = list(t2.viewports())\n"
                          "v = ports[0]\n"
                          "print(len(ports), v.dxf.layer, round(v.dxf.center.x, 6), round(v.dxf.center.y, 6),\n"
                          "      round(v.dxf.width, 6), round(v.dxf.height, 6), round(v.dxf.view_height, 6))\n"
                          "p = t2.dxf_layout.dxf\n"
                          "print(p.paper_width, p.paper_height, p.left_margin, p.bottom_margin, p.right_margin,\n"
                          "      p.top_margin)\n"
                          "print(sorted((e.dxftype(), e.dxf.layer, e.dxf.get('linetype', 'BYLAYER')) for e in t2\n"
                          "             if e.dxftype() != 'VIEWPORT'))\n"
                          "text = t2.query('TEXT')[0]\n"
                          "print(text.dxf.text, text.dxf.style, doc.styles.get('TSTYLE').dxf.font)\n"
                          "ref = t2.query('INSERT')[0]\n"
                          "print(ref.dxf.name, [(e.dxftype(), e.dxf.name if e.dxftype() == 'INSERT' else '')\n"
                          "      for e in doc.blocks.get('MARK')],\n"
                          "      [(e.dxftype(), e.dxf.layer) for e in doc.blocks.get('DOT')])\n"
                          "walls = doc.layers.get('WALLS')\n"
                          "print(walls.color, walls.dxf.linetype, len([l for l in doc.layers if l.dxf.name == 'WALLS']),\n"
                          "      doc.layers.get('SYMBOLS').color, doc.linetypes.get('DASHX').dxf.description)\n"
                          "print([e.dxf.layer for e in doc.modelspace().query('LINE')])\n"
                          "print([e.dxftype() for e in doc.layouts.get('T5')],\n"
                          "      [(e.dxftype(), e.dxf.layer) for e in doc.layouts.get('T6')])\n")
             .arg(out));
  const QStringList savedExpected{
    QStringLiteral("errors 0"),
    QStringLiteral("['Model', 'S1', 'T2', 'T5', 'T6']"),
    QStringLiteral("1 0 204.0 141.5 462.0 326.7 326.7"),
    QStringLiteral("420.0 297.0 5.0 6.0 7.0 8.0"),
    QStringLiteral("[('INSERT', 'SYMBOLS', 'DASHX'), ('LINE', '0', 'BYLAYER'), ('LINE', 'WALLS', 'BYLAYER'), "
                   "('TEXT', '0', 'BYLAYER')]"),
    QStringLiteral("TITLE TSTYLE DejaVuSans.ttf"),
    QStringLiteral("MARK [('LINE', ''), ('INSERT', 'DOT')] [('CIRCLE', 'SYMBOLS')]"),
    QStringLiteral("3 DASHX 1 5 Dash x"),
    QStringLiteral("['WALLS']"),
    // The sheet the template lacks leaves the new layout's own paper alone;
    // the template's model brings its entities onto the new sheet.
    QStringLiteral("['VIEWPORT'] [('VIEWPORT', '0'), ('CIRCLE', 'WALLS')]"),
  };
  EXPECT_EQ(saved, savedExpected) << saved.join(QLatin1Char('\n')).toStdString();

  // The template was read, never written.
  ASSERT_TRUE(templateFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(templateFile.readAll(), templateBytes);
  templateFile.close();

  // A second start finds the sheet with its viewport.
  const QStringList again = probe(out, QStringLiteral("$1 = app.GetActiveDocument\n"
                                                      "$2 = $1.GetSheet \"T2\"\n"
                                                      "$2.GetViewports\n"));
  ASSERT_EQ(again.size(), 3) << again.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(again[1], QStringLiteral("GetSheet 1 @4"));
  EXPECT_EQ(again[2].count(QLatin1Char('@')), 1) << again[2].toStdString();

  // One undo takes the sheet, the records and WALLS's new colour back.
  const QString state = QStringLiteral("import ezdxf\n"
                                       "doc = ezdxf.readfile('sheets.dxf')\n"
                                       "print('errors', len(doc.audit().errors))\n"
                                       "print(doc.layouts.names_in_taborder(), doc.layers.get('WALLS').color,\n"
                                       "      'MARK' in doc.blocks, 'TSTYLE' in doc.styles)\n");
  const QStringList before = python(state);
  ASSERT_EQ(before.size(), 2);
  EXPECT_EQ(before[1], QStringLiteral("['Model', 'S1'] 7 False False"));
  run.env().insert(QStringLiteral("TESS_APITEST"),
                   run.writeFile(QStringLiteral("calls.txt"),
                                 QStringLiteral("$1 = app.GetActiveDocument\n"
                                                "$2 = $1.CreateSheetByTemplate \"T2\" \"%1\" \"T1\"\n")
                                   .arg(templ)));
  const JxTest::RunResult r =
    run.runScript(run.filePath(QStringLiteral("sheets.dxf")), QStringLiteral("APITEST\n_U\n_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("APITEST CreateSheetByTemplate 1 @4"))) << r.describe();
  EXPECT_EQ(python(state), before);
}
