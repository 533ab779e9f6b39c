// The sketch manager's patterns, command-driven edits and moves and copies
// of meshes in the program run headless on a drawing ezdxf writes (R2010,
// millimetres, FILLETRAD 2),
// through the APITEST probe: the answers of each call, and the saved
// drawing as ezdxf reads and audits it. Refused calls change nothing.
#include "VqApiProbeRun.h"
#include <gtest/gtest.h>

namespace {

// Judges the sketch manager by two results of a program run: the answer lines of its calls and the
// drawing it saves. A test has drawing() write edit.dxf and return the handles, lets opening()
// bind them to the names $10 upwards, appends its own calls and hands the script to probe(). The
// script must save to out.dxf, because the reading back, in saved() or in a test's own Python,
// opens that name. The files pass through the folder of run, the state the helpers share, so the
// order is drawing, probe, then reading back.
class SketchEditRun : public ::testing::Test {
protected:
  // googletest builds a new fixture object, and with it a new run, for each test, so the probe has
  // to be installed again before a helper uses the run.
  void SetUp() override { VqApiProbe::Install(run); }

  // Gives one line per call, in the order of the script. The tests rely on this when they skip the
  // opening's answers by counting them.
  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  // Returns the lines the code printed. The scripts use bare names such as edit.dxf while the
  // tests reach the same file through run.filePath, so Python has to work in the run's folder.
  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // A drawing of the entities named: the handles, blank-separated, in the
  // order given.
  QStringList drawing(QString const& entities)
  {
    // The text is pasted into a Python list literal, so its items end with commas; it may also
    // close the bracket, run statements on made and open a new list, as the mesh test does. The
    // position of an entity in made decides its $ name later. The header values fix the geometry
    // expected below: FILLETRAD 2 the radius of the arcs, CHAMFERA 1 and CHAMFERB 3 the two cuts.
    // Layer FIXED is locked for entities that must stay untouched.
    const QStringList h = python(QStringLiteral("import ezdxf\n"
                                                "doc = ezdxf.new('R2010')\n"
                                                "doc.header['$INSUNITS'] = 4\n"
                                                "doc.header['$DIMASSOC'] = 2\n"
                                                "doc.header['$FILLETRAD'] = 2.0\n"
                                                "doc.header['$CHAMFERA'] = 1.0\n"
                                                "doc.header['$CHAMFERB'] = 3.0\n"
                                                "doc.layers.add('FIXED').lock()\n"
                                                "msp = doc.modelspace()\n"
                                                "made = [\n%1]\n"
                                                "doc.saveas('edit.dxf')\n"
                                                "print(' '.join(e.dxf.handle for e in made))\n")
                                   .arg(entities));
    // Without output the list is empty and h[0] is not read; the caller's ASSERT_EQ on the number
    // of handles then ends the test.
    return h.isEmpty() ? QStringList() : h[0].split(QLatin1Char(' '));
  }

  // What ezdxf reads of the saved drawing: its audit, then one line per
  // entity, sorted.
  QStringList saved()
  {
    // "audit 0 0" means that the audit in Python found no errors and that the ezdxf command line
    // ended with exit code 0. Adding 0.0 after rounding turns -0.0 into 0.0, which would otherwise
    // print as "-0". Angles are taken modulo 360, so an arc ending at 360 reads 0. Sorting makes
    // the result independent of the order of entities in the file. Kinds other than line, circle
    // and arc appear by type name alone.
    return python(QStringLiteral(
      "import ezdxf, subprocess, sys\n"
      "doc = ezdxf.readfile('out.dxf')\n"
      "auditor = doc.audit()\n"
      "cli = subprocess.run([sys.executable, '-m', 'ezdxf', 'audit', 'out.dxf'], capture_output=True, text=True)\n"
      "print('audit', len(auditor.errors), cli.returncode)\n"
      "r = lambda v: '(%g,%g)' % (round(v[0], 9) + 0.0, round(v[1], 9) + 0.0)\n"
      "out = []\n"
      "for e in doc.modelspace():\n"
      "    t = e.dxftype()\n"
      "    if t == 'LINE': out.append('LINE %s %s' % (r(e.dxf.start), r(e.dxf.end)))\n"
      "    elif t == 'CIRCLE': out.append('CIRCLE %s %g' % (r(e.dxf.center), e.dxf.radius))\n"
      "    elif t == 'ARC': out.append('ARC %s %g %g %g' % (r(e.dxf.center), e.dxf.radius, round(e.dxf.start_angle, 6) % 360, round(e.dxf.end_angle, 6) % 360))\n"
      "    else: out.append(t)\n"
      "print('\\n'.join(sorted(out)))\n"));
  }

  JxTest::ProgramRun run;
};

// Starts every script of this file: $1 is the document, $2 the model, $3 the sketch manager, and
// the entities follow from $10, so h[0] is $10 and h[6] is $16. It makes 3 + h.size() calls, the
// number of answers the tests skip before comparing.
QString opening(QStringList const& h)
{
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n$2 = $1.GetModel\n$3 = $2.GetSketchManager\n");
  // arg() fills the marks with a percent sign, first the name's number, then the handle; the plain
  // $1 is the probe's name for the document and stays as it is.
  for (int i = 0; i < h.size(); ++i)
    calls += QStringLiteral("$%1 = $1.GetObjectByHandle \"%2\"\n").arg(10 + i).arg(h[i]);
  return calls;
}

// The rows of the issue: a rectangular pattern of a circle, a polar one
// about (190, 0), a fillet of an L corner at FILLETRAD and a trim by one
// edge; the refusals before them leave the drawing alone.
TEST_F(SketchEditRun, PatternsFilletAndTrimLandWhereTheyBelong)
{
  // By position: $10 is the circle for the rectangular pattern, $11 the one for the polar pattern,
  // $12 and $13 the L corner at (10, 0), $14 the line to trim, $15 its cutting edge at x = 25 and
  // $16 the circle on the locked layer.
  const QStringList h = drawing(QStringLiteral("msp.add_circle((100, 100), 5),\n"
                                               "msp.add_circle((200, 0), 1),\n"
                                               "msp.add_line((0, 0), (10, 0)),\n"
                                               "msp.add_line((10, 0), (10, 10)),\n"
                                               "msp.add_line((20, 0), (30, 0)),\n"
                                               "msp.add_line((25, -5), (25, 5)),\n"
                                               "msp.add_circle((300, 300), 1, dxfattribs={'layer': 'FIXED'}),\n"));
  // Fatal on purpose: with a handle too few, the $ names in the calls would point at other
  // entities or at none.
  ASSERT_EQ(h.size(), 7);
  // The refused calls use the same entities as the accepted ones after them, so a refusal that
  // changed something would show in the saved geometry. Pick points come as three numbers per
  // entity: (5, 0) lies on $12 and (10, 5) on $13, while (10, 0) is the corner both lines share.
  // The trim picks $14 at (28, 0), right of the edge, and that is the side which goes.
  const QString calls = opening(h) +
                        QStringLiteral("$3.PatternLinear 0 3 10 20 0 [] [$10]\n"
                                       "$3.PatternLinear 1000 1000 1 1 0 [] [$10]\n"
                                       "$3.PatternCircular 3 0 0 1 200 0 190 0 1 [] [$11]\n"
                                       "$3.PatternCircular 2 0 0 4 200 0 190 0 1 [] [$11]\n"
                                       "$3.PatternLinear 2 2 10 10 0 [] [$16]\n"
                                       "$3.PatternLinear 2 3 10 20 0 [] [$10]\n"
                                       "$3.PatternCircular 3 0 0 4 200 0 190 0 1 [] [$11]\n"
                                       "$3.FilletEntities [5 0 0] [$12] [8 0 0] [$12]\n"
                                       "$3.FilletEntities [10 0 0] [$12] [10 5 0] [$13]\n"
                                       "$3.FilletEntities [5 0 0] [$12] [10 5 0 1 1 1] [$13]\n"
                                       "$3.ChamferEntities [105 100 0] [$10] [10 5 0] [$13]\n"
                                       "$3.FilletEntities [5 0 0] [$12] [10 5 0] [$13]\n"
                                       "$3.TrimEntities [$15] [$14] [28 0 0]\n"
                                       "$1.SaveAs \"%1\" 8\n")
                          .arg(run.filePath(QStringLiteral("out.dxf")));
  const QStringList lines = probe(run.filePath(QStringLiteral("edit.dxf")), calls);
  // The locked circle answers 1 just as a pattern that was made does, so this list can't tell the
  // two apart; the single circle at (300, 300) in the saved drawing does.
  const QStringList expected{
    QStringLiteral("PatternLinear 0"),   // no rows
    QStringLiteral("PatternLinear 0"),   // a million copies
    QStringLiteral("PatternCircular 0"), // one element
    QStringLiteral("PatternCircular 0"), // no angle between
    QStringLiteral("PatternLinear 1"),   // the locked circle: nothing copied, still true
    QStringLiteral("PatternLinear 1"),   QStringLiteral("PatternCircular 1"),
    QStringLiteral("FilletEntities 0"),  // one line twice
    QStringLiteral("FilletEntities 0"),  // a pick on both lines
    QStringLiteral("FilletEntities 0"),  // two points for one entity
    QStringLiteral("ChamferEntities 0"), // a circle
    QStringLiteral("FilletEntities 1"),  QStringLiteral("TrimEntities 1"),
    QStringLiteral("SaveAs 1 0")};
  // Tells a run that broke off during the opening from one whose later answers are wrong.
  ASSERT_GE(lines.size(), 3 + h.size());
  // Comparing the whole rest of the list also catches a missing or an extra answer.
  EXPECT_EQ(lines.mid(3 + h.size()), expected);
  // Two rows 10 apart and three columns 20 apart give six circles from (100, 100) to (140, 110).
  // Four elements about (190, 0) take the circle at (200, 0) on by quarter turns to (190, 10),
  // (180, 0) and (190, -10). Radius 2 at the corner (10, 0) cuts the legs at (8, 0) and (10, 2),
  // with the centre at (8, 2). The entries stand in the text order saved() sorts by, so "-10"
  // precedes "10".
  const QStringList want{QStringLiteral("audit 0 0"),
                         QStringLiteral("ARC (8,2) 2 270 0"),
                         QStringLiteral("CIRCLE (100,100) 5"),
                         QStringLiteral("CIRCLE (100,110) 5"),
                         QStringLiteral("CIRCLE (120,100) 5"),
                         QStringLiteral("CIRCLE (120,110) 5"),
                         QStringLiteral("CIRCLE (140,100) 5"),
                         QStringLiteral("CIRCLE (140,110) 5"),
                         QStringLiteral("CIRCLE (180,0) 1"),
                         QStringLiteral("CIRCLE (190,-10) 1"),
                         QStringLiteral("CIRCLE (190,10) 1"),
                         QStringLiteral("CIRCLE (200,0) 1"),
                         QStringLiteral("CIRCLE (300,300) 1"),
                         QStringLiteral("LINE (0,0) (8,0)"),
                         QStringLiteral("LINE (10,2) (10,10)"),
                         QStringLiteral("LINE (20,0) (25,0)"),
                         QStringLiteral("LINE (25,-5) (25,5)")};
  EXPECT_EQ(saved(), want);
}

// Chamfer at CHAMFERA/B, a second fillet pair through "_M" with one pair on
// a locked layer, extend to a boundary, stretch by a crossing box and a
// polyline's corners filleted whole.
TEST_F(SketchEditRun, ChamferExtendStretchAndPolylineFilletRunTheirCommands)
{
  // By position: $10 and $11 are the corner to chamfer, $12 and $13 a corner whose second leg is
  // locked, $14 the line to extend, $15 its boundary at x = 30, $16 the line to stretch, $17 the
  // polyline, $18 and $19 the corner that can be filleted.
  const QStringList h = drawing(QStringLiteral("msp.add_line((0, 0), (10, 0)),\n"
                                               "msp.add_line((10, 0), (10, 10)),\n"
                                               "msp.add_line((50, 0), (60, 0)),\n"
                                               "msp.add_line((60, 0), (60, 10), dxfattribs={'layer': 'FIXED'}),\n"
                                               "msp.add_line((0, 50), (10, 50)),\n"
                                               "msp.add_line((30, 45), (30, 55)),\n"
                                               "msp.add_line((0, 100), (10, 100)),\n"
                                               "msp.add_lwpolyline([(0, 200), (10, 200), (10, 210)]),\n"
                                               "msp.add_line((0, 150), (10, 150)),\n"
                                               "msp.add_line((10, 150), (10, 160)),\n"));
  ASSERT_EQ(h.size(), 10);
  // The two lists of the fillet are paired by index, $12 with $13 and $18 with $19, each with its
  // own three numbers of pick point. The extend picks $14 at x = 9, near its right end, so that
  // end runs on to x = 30. The stretch box from (8, 99) to (12, 101) holds just the end (10, 100)
  // of $16, which moves up by 5 while (0, 100) stays.
  const QString calls = opening(h) +
                        QStringLiteral("$3.ChamferEntities [5 0 0] [$10] [10 5 0] [$11]\n"
                                       "$3.FilletEntities [55 0 0 5 150 0] [$12 $18] [60 5 0 10 155 0] [$13 $19]\n"
                                       "$3.ExtendEntities [$15] [$14] [9 50 0]\n"
                                       "$3.StretchEntities 0 5 0 [$16] [8 99 0] [12 101 0]\n"
                                       "$3.StretchEntities 0 5 0 [$16] [500 500 0] [501 501 0]\n"
                                       "$3.FilletPolyLine $17\n"
                                       "$1.SaveAs \"%1\" 8\n")
                          .arg(run.filePath(QStringLiteral("out.dxf")));
  const QStringList lines = probe(run.filePath(QStringLiteral("edit.dxf")), calls);
  ASSERT_GE(lines.size(), 3 + h.size());
  const QStringList got = lines.mid(3 + h.size());
  // The fillet answers 1 although one of its two pairs is locked, so what became of each pair is
  // checked on the saved lines.
  const QStringList expected{QStringLiteral("ChamferEntities 1"), QStringLiteral("FilletEntities 1"),
                             QStringLiteral("ExtendEntities 1"),  QStringLiteral("StretchEntities 1"),
                             QStringLiteral("StretchEntities 0"), // nothing in the box
                             QStringLiteral("FilletPolyLine 1"),  QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(got, expected);
  const QStringList s = saved();
  ASSERT_FALSE(s.isEmpty());
  EXPECT_EQ(s[0], QStringLiteral("audit 0 0"));
  // The chamfer takes 1 off the first line picked, to (9, 0), and 3 off the second, to (10, 3),
  // and joins these points.
  for (const char* want : {"LINE (0,0) (9,0)", "LINE (10,3) (10,10)", "LINE (9,0) (10,3)", // chamfer 1 and 3
                           "LINE (50,0) (60,0)", "LINE (60,0) (60,10)",                     // the locked pair
                           "LINE (0,50) (30,50)",                                           // extended
                           "LINE (0,100) (10,105)",                                         // stretched
                           "LWPOLYLINE"})
    EXPECT_TRUE(s.contains(QString::fromLatin1(want))) << want << "\n" << s.join(QLatin1Char('\n')).toStdString();
  // The pair off the locked layer was filleted through "_M".
  EXPECT_TRUE(s.contains(QStringLiteral("ARC (8,152) 2 270 0"))) << s.join(QLatin1Char('\n')).toStdString();
  // The leg ends at 10 - 2 = 8, where the arc about (8, 152) touches it.
  EXPECT_TRUE(s.contains(QStringLiteral("LINE (0,150) (8,150)")));
}

// A polygon mesh and a poly-face mesh of the drawing moved and copied: the
// move carries their points along, and the copies hold copies of the
// points and faces, as ezdxf reads them back.
TEST_F(SketchEditRun, MeshesMoveAndCopyWithTheirPoints)
{
  // The bracket in the text closes the list, so that the meshes can be filled through made[0] and
  // made[1]; the last line opens an empty list for the template's own bracket to close. Index i
  // goes to row i // 2 and column i % 2, so point 3, (1, 1, 1), is the mesh's last.
  const QStringList h = drawing(QStringLiteral("msp.add_polymesh(size=(2, 2)),\n"
                                               "msp.add_polyface(),\n"
                                               "]\n"
                                               "for i, p in enumerate([(0, 0, 0), (1, 0, 0), (0, 1, 0), (1, 1, 1)]):\n"
                                               "    made[0].set_mesh_vertex((i // 2, i % 2), p)\n"
                                               "made[1].append_face([(0, 0, 0), (2, 0, 0), (2, 2, 0)])\n"
                                               "made += [\n"));
  ASSERT_EQ(h.size(), 2);
  // The vertex is asked for between the two calls: number 3, counted from 0, has gone from (1, 1,
  // 1) to (11, 1, 1). The copy is made after the move and so starts from the moved points.
  const QString calls = opening(h) + QStringLiteral("$3.MoveEntities 10 0 0 [$10 $11]\n"
                                                    "$10.GetVertexCoordinate 3\n"
                                                    "$3.CopyEntities 0 20 0 [] [$10 $11]\n"
                                                    "$1.SaveAs \"%1\" 8\n")
                                       .arg(run.filePath(QStringLiteral("out.dxf")));
  const QStringList lines = probe(run.filePath(QStringLiteral("edit.dxf")), calls);
  ASSERT_GE(lines.size(), 3 + h.size());
  EXPECT_EQ(lines.mid(3 + h.size()),
            (QStringList{QStringLiteral("MoveEntities 1"), QStringLiteral("GetVertexCoordinate 1 11 1 1 1"),
                         QStringLiteral("CopyEntities 1"), QStringLiteral("SaveAs 1 0")}));
  // A poly-face mesh keeps its faces as records among its vertices, so points and face records are
  // separated here and the records counted at the end of the line. Sorting by mode and then handle
  // puts a moved mesh before its copy.
  const QStringList meshes = python(
    QStringLiteral("import ezdxf\n"
                   "doc = ezdxf.readfile('out.dxf')\n"
                   "r = lambda v: '(%g,%g,%g)' % tuple(round(c, 9) + 0.0 for c in v)\n"
                   "for p in sorted(doc.modelspace().query('POLYLINE'), key=lambda p: (p.get_mode(), p.dxf.handle)):\n"
                   "    print(p.get_mode(), ' '.join(r(v.dxf.location) for v in p.vertices if not v.is_face_record),\n"
                   "          len([v for v in p.vertices if v.is_face_record]))\n"));
  // The copies lie 20 higher in y than the moved meshes, and the originals are still at their
  // moved place: (1, 1, 1) gives (11, 1, 1) and then (11, 21, 1). The poly-face copy has a face
  // record of its own.
  EXPECT_EQ(meshes, (QStringList{QStringLiteral("AcDbPolyFaceMesh (10,0,0) (12,0,0) (12,2,0) 1"),
                                 QStringLiteral("AcDbPolyFaceMesh (10,20,0) (12,20,0) (12,22,0) 1"),
                                 QStringLiteral("AcDbPolygonMesh (10,0,0) (11,0,0) (10,1,0) (11,1,1) 0"),
                                 QStringLiteral("AcDbPolygonMesh (10,20,0) (11,20,0) (10,21,0) (11,21,1) 0")}))
    << meshes.join(QLatin1Char('\n')).toStdString();
}

} // namespace
