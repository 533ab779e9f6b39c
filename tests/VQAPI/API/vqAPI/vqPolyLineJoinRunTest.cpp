// Splitting, fitting and joining polylines in the program run headless on
// a drawing ezdxf writes, through the APITEST probe: a split shares the cut
// vertex, Fit then Decurve gives the vertices back under the same handle,
// and a line, an arc and a polyline joined at the ends make one polyline as
// long as the three together (by ezdxf); refused joins change nothing.
#include "VqApiProbeRun.h"
#include <gtest/gtest.h>

namespace {

// Each test goes the same way: Python writes a drawing and prints its handles, the program opens
// it and runs the probe's calls on those handles, and Python reads the saved copy. The handles are
// what ties the three steps together.
class PolyLineJoinRun : public ::testing::Test {
protected:
  // The probe has to be set up on run before a test starts the program, since the script calls its
  // APITEST command.
  void SetUp() override { VqApiProbe::Install(run); }

  // Runs the code for this run and gives what it prints, one entry per line. The scripts use bare
  // file names while the tests open the same files through run.filePath, so both must mean the
  // same folder.
  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  JxTest::ProgramRun run;
};

TEST_F(PolyLineJoinRun, SplitFitDecurveAndJoinsKeepTheirHandlesAndLengths)
{
  // The arc about (100,5) with radius 5 goes from (95,5) to (100,0), where base starts; line
  // starts at the end of base, and other at the end of line. The last print is the length expected
  // of the joined polyline: 10 + 7.854 + 10 + 20, about 47.854.
  const QStringList made = python(QStringLiteral(
    "import ezdxf, math\n"
    "doc = ezdxf.new('R2010')\n"
    "msp = doc.modelspace()\n"
    "five = msp.add_lwpolyline([(0, 0), (10, 0), (20, 5), (30, 0), (40, 0)])\n"
    "fit = msp.add_lwpolyline([(0, 50), (10, 60), (20, 50), (30, 60)])\n"
    "base = msp.add_lwpolyline([(100, 0), (110, 0)])\n"
    "line = msp.add_line((110, 0), (120, 0))\n"
    "arc = msp.add_arc((100, 5), 5, 180, 270)\n"
    "other = msp.add_lwpolyline([(120, 0), (120, 10), (130, 10)])\n"
    "far = msp.add_line((500, 500), (510, 510))\n"
    "doc.saveas('poly.dxf')\n"
    "print(' '.join(e.dxf.handle for e in (five, fit, base, line, arc, other, far)))\n"
    "print(10 + 5 * math.pi / 2 + 10 + 20)\n"));
  ASSERT_EQ(made.size(), 2);
  const QStringList h = made[0].split(QLatin1Char(' '));
  ASSERT_EQ(h.size(), 7);
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n");
  // The seven handles become $10 to $16 in the order in which they were printed: $10 is five, $11
  // fit, $12 base, $13 line, $14 arc, $15 other and $16 far.
  for (int i = 0; i < h.size(); ++i)
    calls += QStringLiteral("$%1 = $1.GetObjectByHandle \"%2\"\n").arg(10 + i).arg(h[i]);
  // Vertices 0 and 4 are the ends of the five-point polyline, so a split there is refused; vertex
  // 2 is (20,5). Decurve fails before Fit, as there is no curve to take back. The refused joins,
  // with the far line and with itself, come before the good ones, so that damage done by them
  // would show in the final length and points. SaveAs comes last, to store the result of all the
  // calls.
  calls += QStringLiteral("$10.Split 0\n"
                          "$10.Split 4\n"
                          "$20 = $10.Split 2\n"
                          "$11.Decurve\n"
                          "$11.Fit\n"
                          "$11.get_Type\n"
                          "$11.Decurve\n"
                          "$11.get_Type\n"
                          "$12.JoinLine $16\n"
                          "$12.JoinPolyLine $12\n"
                          "$12.JoinLine $13\n"
                          "$12.JoinCircleArc $14\n"
                          "$12.JoinPolyLine $15\n"
                          "$12.GetLength\n"
                          "$1.SaveAs \"%1\" 8\n")
             .arg(run.filePath(QStringLiteral("out.dxf")));
  run.env().insert(QStringLiteral("TESS_APITEST"), run.writeFile(QStringLiteral("calls.txt"), calls));
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("poly.dxf")), QStringLiteral("APITEST\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  QStringList lines;
  for (QString const& line : r.out.split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("APITEST ")))
      lines << line.mid(8).trimmed();
  // One answer for the document, one for each handle and 15 for the calls after them. The exact
  // number also keeps the loop below within the prefixes.
  ASSERT_EQ(lines.size(), 1 + h.size() + 15) << lines.join(QLatin1Char('\n')).toStdString();
  const QStringList got = lines.mid(1 + h.size());
  // Only the start of each answer is compared, because some go on with values not fixed here, such
  // as the length.
  const char* const prefixes[] = {"Split 0",      "Split 0",         "Split 1 @27 1",  "Decurve 0",
                                  "Fit 1 1",      "get_Type 1 2",    "Decurve 1 1",    "get_Type 1 1",
                                  "JoinLine 0 0", "JoinPolyLine 0 0", "JoinLine 1 1",  "JoinCircleArc 1 1",
                                  "JoinPolyLine 1 1", "GetLength 1", "SaveAs 1 0"};
  for (int i = 0; i < got.size(); ++i)
    EXPECT_TRUE(got[i].startsWith(QString::fromLatin1(prefixes[i]))) << i << ": " << got[i].toStdString();
  const double sum = made[1].toDouble();
  // Entry 13 is the GetLength answer; its third word is the number.
  EXPECT_NEAR(got[13].split(QLatin1Char(' ')).value(2).toDouble(), sum, 1e-9);

  // The length is worked out again from the saved points: a straight segment by its ends, a bulged
  // one as radius times angle. The remainder by a full turn keeps the angle positive when the arc
  // passes angle zero. Adding 0.0 turns a negative zero into a plain one, so that no "-0" is
  // printed.
  const QStringList saved = python(QStringLiteral(
    "import ezdxf, math, subprocess, sys\n"
    "from ezdxf.math import bulge_to_arc\n"
    "doc = ezdxf.readfile('out.dxf')\n"
    "cli = subprocess.run([sys.executable, '-m', 'ezdxf', 'audit', 'out.dxf'], capture_output=True, text=True)\n"
    "print('audit', len(doc.audit().errors), cli.returncode)\n"
    "def length(e):\n"
    "    pts = list(e.get_points('xyb'))\n"
    "    total = 0\n"
    "    for (x1, y1, b), (x2, y2, _) in zip(pts, pts[1:]):\n"
    "        if abs(b) < 1e-12:\n"
    "            total += math.hypot(x2 - x1, y2 - y1)\n"
    "        else:\n"
    "            c, a1, a2, r = bulge_to_arc((x1, y1), (x2, y2), b)\n"
    "            total += r * ((a2 - a1) % (2 * math.pi))\n"
    "    return total\n"
    "g = lambda v: '%g' % (round(v, 9) + 0.0)\n"
    "for e in doc.modelspace():\n"
    "    if e.dxftype() == 'LWPOLYLINE':\n"
    "        print(e.dxf.handle, ' '.join('(%s,%s)' % (g(x), g(y)) for x, y in e.get_points('xy')), '%.9f' % length(e))\n"
    "    else:\n"
    "        print(e.dxf.handle, e.dxftype())\n"));
  ASSERT_FALSE(saved.isEmpty());
  // Both ways of auditing have to agree: no errors found by the library call, and exit code 0 from
  // the command.
  EXPECT_EQ(saved[0], QStringLiteral("audit 0 0"));
  // Gives the rest of the line for a handle, or an empty text if the saved drawing has no such
  // entity. The space after the handle keeps a short handle from matching a longer one that begins
  // with it.
  auto entry = [&](QString const& handle) {
    for (QString const& line : saved)
      if (line.startsWith(handle + QLatin1Char(' ')))
        return line.mid(handle.size() + 1);
    return QString();
  };
  EXPECT_TRUE(entry(h[0]).startsWith(QStringLiteral("(0,0) (10,0) (20,5) "))) << entry(h[0]).toStdString();
  // The new piece has a handle that the test does not know, so it is looked up by its points. It
  // begins with the cut vertex (20,5), which the first piece holds too.
  EXPECT_TRUE(saved.filter(QStringLiteral(" (20,5) (30,0) (40,0) ")).size() == 1) << saved.join('\n').toStdString();
  EXPECT_TRUE(entry(h[1]).startsWith(QStringLiteral("(0,50) (10,60) (20,50) (30,60) "))) << entry(h[1]).toStdString();
  const QString joined = entry(h[2]);
  // The arc was joined at the start of base, so its free end (95,5) comes first, though the line
  // had been joined before it.
  EXPECT_TRUE(joined.startsWith(QStringLiteral("(95,5) (100,0) (110,0) (120,0) (120,10) (130,10) ")))
    << joined.toStdString();
  // The last word of the line is the length, printed with nine decimals; that rounding is off by
  // at most 5e-10 and so fits the tolerance.
  EXPECT_NEAR(joined.section(QLatin1Char(' '), -1).toDouble(), sum, 1e-9);
  // The joined line, arc and polyline are gone; the line that did not
  // touch stays.
  EXPECT_TRUE(entry(h[3]).isEmpty());
  EXPECT_TRUE(entry(h[4]).isEmpty());
  EXPECT_TRUE(entry(h[5]).isEmpty());
  EXPECT_EQ(entry(h[6]), QStringLiteral("LINE"));
}

// A split piece lies where its source lies: at its elevation, with its
// thickness and normal, lightweight and old-style alike. A join keeps the
// width of this polyline's own segments, and a join whose ends don't meet
// changes no width. Two temporary polylines join like drawing ones; a
// temporary one is still refused itself. The saved drawing read by ezdxf.
TEST_F(PolyLineJoinRun, SplitPiecesKeepTheirPlaneAndJoinsKeepWidths)
{
  // Each pair has its purpose: light and old are split, wide and onto meet at (105,0), and apart
  // and far have a gap of 95 between their nearest ends. The normal of light and old points down,
  // so a piece that fell back to the default normal would be noticed.
  const QStringList made = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "msp = doc.modelspace()\n"
    "light = msp.add_lwpolyline([(0, 0), (10, 0), (20, 0), (30, 0)],\n"
    "                           dxfattribs={'elevation': 7, 'thickness': 2, 'extrusion': (0, 0, -1)})\n"
    "old = msp.add_polyline2d([(0, 50), (10, 50), (20, 50), (30, 50)],\n"
    "                         dxfattribs={'elevation': (0, 0, 5), 'thickness': 3, 'extrusion': (0, 0, -1)})\n"
    "wide = msp.add_lwpolyline([(100, 0), (105, 0)], dxfattribs={'const_width': 3})\n"
    "onto = msp.add_lwpolyline([(105, 0), (105, 5), (100, 5)])\n"
    "apart = msp.add_lwpolyline([(200, 0), (205, 0)], dxfattribs={'const_width': 2})\n"
    "far = msp.add_lwpolyline([(300, 0), (305, 0)])\n"
    "doc.saveas('plane.dxf')\n"
    "print(' '.join(e.dxf.handle for e in (light, old, wide, onto, apart, far)))\n"));
  ASSERT_EQ(made.size(), 1);
  const QStringList h = made[0].split(QLatin1Char(' '));
  ASSERT_EQ(h.size(), 6);
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n"
                                 "$2 = $1.GetModel\n"
                                 "$3 = $2.GetSketchManager\n");
  for (int i = 0; i < h.size(); ++i)
    calls += QStringLiteral("$%1 = $1.GetObjectByHandle \"%2\"\n").arg(10 + i).arg(h[i]);
  // The temporary mode belongs to the application and holds for later calls, so it is switched off
  // again before the save. The two inserted polylines share the point (10,900), so 2 + 2 vertices
  // make 3 after the join.
  calls += QStringLiteral("$20 = $10.Split 2\n"
                          "$20.get_Elevation\n"
                          "$20.get_Thickness\n"
                          "$21 = $11.Split 2\n"
                          "$21.get_Elevation\n"
                          "$12.JoinPolyLine $13\n"
                          "$12.GetSegmentStartWidth 0\n"
                          "$14.JoinPolyLine $15\n"
                          "$14.get_GlobalWidth\n"
                          "app.put_TemporaryEntityMode 1\n"
                          "$4 = $3.InsertPolyline2D [0 900 10 900] 0\n"
                          "$5 = $3.InsertPolyline2D [10 900 20 900] 0\n"
                          "$4.JoinPolyLine $5\n"
                          "$4.GetVerticesCount\n"
                          "$4.JoinPolyLine $4\n"
                          "app.put_TemporaryEntityMode 0\n"
                          "$1.SaveAs \"%1\" 8\n")
             .arg(run.filePath(QStringLiteral("out.dxf")));
  run.env().insert(QStringLiteral("TESS_APITEST"), run.writeFile(QStringLiteral("calls.txt"), calls));
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("plane.dxf")), QStringLiteral("APITEST\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  QStringList lines;
  for (QString const& line : r.out.split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("APITEST ")))
      lines << line.mid(8).trimmed();
  // The document, the model and the sketch manager give three answers, then each handle one; the
  // answers compared start after those nine.
  const int first = 3 + h.size();
  ASSERT_EQ(lines.size(), first + 17) << lines.join(QLatin1Char('\n')).toStdString();
  const QStringList expected{QStringLiteral("Split 1 @27 1"),        QStringLiteral("get_Elevation 1 7"),
                             QStringLiteral("get_Thickness 1 2"),    QStringLiteral("Split 1 @27 1"),
                             QStringLiteral("get_Elevation 1 5"),    QStringLiteral("JoinPolyLine 1 1"),
                             QStringLiteral("GetSegmentStartWidth 1 3 1"), QStringLiteral("JoinPolyLine 0 0"),
                             QStringLiteral("get_GlobalWidth 1 2"),  QStringLiteral("put_TemporaryEntityMode 1"),
                             QStringLiteral("InsertPolyline2D 1 @27"), QStringLiteral("InsertPolyline2D 1 @27"),
                             QStringLiteral("JoinPolyLine 1 1"),     QStringLiteral("GetVerticesCount 1 3"),
                             QStringLiteral("JoinPolyLine 0 0"),     QStringLiteral("put_TemporaryEntityMode 1"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(lines.mid(first).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

  // Each polyline as the file holds it: handle, elevation, thickness,
  // normal, constant width, the points with their start and end widths.
  const QStringList saved = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('out.dxf')\n"
    "g = lambda v: '%g' % (round(v, 9) + 0.0)\n"
    "for e in doc.modelspace():\n"
    "    n = ','.join(g(c) for c in e.dxf.extrusion)\n"
    "    if e.dxftype() == 'LWPOLYLINE':\n"
    "        pts = ' '.join('(%s,%s %s/%s)' % (g(x), g(y), g(s), g(t)) for x, y, s, t in e.get_points('xyse'))\n"
    "        print(e.dxf.handle, g(e.dxf.elevation), g(e.dxf.thickness), n, g(e.dxf.const_width), pts)\n"
    "    elif e.dxftype() == 'POLYLINE':\n"
    "        pts = ' '.join('(%s,%s)' % (g(v.dxf.location.x), g(v.dxf.location.y)) for v in e.vertices)\n"
    "        print(e.dxf.handle, g(e.dxf.elevation.z), g(e.dxf.thickness), n, pts)\n"));
  // An empty text stands for a handle that the saved drawing does not hold.
  auto entry = [&](QString const& handle) {
    for (QString const& line : saved)
      if (line.startsWith(handle + QLatin1Char(' ')))
        return line.mid(handle.size() + 1);
    return QString();
  };
  const QString all = saved.join(QLatin1Char('\n'));
  EXPECT_EQ(entry(h[0]).toStdString(), "7 2 0,0,-1 0 (0,0 0/0) (10,0 0/0) (20,0 0/0)") << all.toStdString();
  // The new piece is found by its values, as its handle is not known. The elevation 7, thickness 2
  // and normal must be those of the source.
  EXPECT_EQ(saved.filter(QStringLiteral(" 7 2 0,0,-1 0 (20,0 0/0) (30,0 0/0)")).size(), 1) << all.toStdString();
  EXPECT_EQ(entry(h[1]).toStdString(), "5 3 0,0,-1 (0,50) (10,50) (20,50)") << all.toStdString();
  EXPECT_EQ(saved.filter(QStringLiteral(" 5 3 0,0,-1 (20,50) (30,50)")).size(), 1) << all.toStdString();
  // The constant width of 3 cannot stay, since it would widen the added segments too. It becomes
  // 0, and the width moves to the first point as 3/3, while the points that came from onto have
  // 0/0.
  EXPECT_EQ(entry(h[2]).toStdString(), "0 0 0,0,1 0 (100,0 3/3) (105,0 0/0) (105,5 0/0) (100,5 0/0)") << all.toStdString();
  EXPECT_TRUE(entry(h[3]).isEmpty()) << all.toStdString();
  // After the refused join the constant width is still 2 and no point has a width of its own; far,
  // below, is still there with its two points.
  EXPECT_EQ(entry(h[4]).toStdString(), "0 0 0,0,1 2 (200,0 0/0) (205,0 0/0)") << all.toStdString();
  EXPECT_EQ(entry(h[5]).toStdString(), "0 0 0,0,1 0 (300,0 0/0) (305,0 0/0)") << all.toStdString();
}

} // namespace
