// The program run headless on a drawing that ezdxf writes, the APITEST
// probe reading a hatch's boundary loops in both forms, changing its
// pattern (a refused pattern leaves the old one), making it a gradient and
// taking a custom pattern from the support folders; and measuring a region
// made of a square. What the program saved is read back by ezdxf and
// audited.
#include "VqApiProbeRun.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class HatchRegionRun : public ::testing::Test {
protected:
  void SetUp() override { VqApiProbe::Install(run); }

  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  QString python(QString const& code)
  {
    JxTest::RunResult r;
    const QString out = run.python(code, {}, &r);
    EXPECT_TRUE(r.ended()) << r.describe();
    return out.trimmed();
  }

  // A hatch ANSI31 of two loops: the polyline (0,0) (10,0) (10,5) with the
  // bulges 0, 0.5, 0, and the edges of a line from (20,0) to (30,0) and a
  // counter-clockwise half circle about (25,0) of radius 5; a second hatch
  // of one edge loop with a clockwise elliptical arc, a spline and a
  // clockwise quarter circle. Prints both handles.
  QStringList hatches()
  {
    return python(QStringLiteral(
                    "import ezdxf\n"
                    "doc = ezdxf.new('R2010')\n"
                    "msp = doc.modelspace()\n"
                    "h = msp.add_hatch(color=1)\n"
                    "h.set_pattern_fill('ANSI31', scale=1)\n"
                    "h.paths.add_polyline_path([(0, 0, 0), (10, 0, 0.5), (10, 5, 0)], is_closed=True)\n"
                    "p = h.paths.add_edge_path()\n"
                    "p.add_line((20, 0), (30, 0))\n"
                    "p.add_arc((25, 0), 5, 0, 180, ccw=True)\n"
                    "g = msp.add_hatch(color=3)\n"
                    "q = g.paths.add_edge_path()\n"
                    "q.add_ellipse((50, 0), major_axis=(4, 0), ratio=0.25, start_angle=0, end_angle=180, ccw=False)\n"
                    "q.add_spline(control_points=[(46, 0), (48, -3), (52, -3), (54, 0)], "
                    "knot_values=[0, 0, 0, 0, 1, 1, 1, 1], degree=3)\n"
                    "q.add_arc((60, 0), 3, 0, 90, ccw=False)\n"
                    "doc.saveas('hatch.dxf')\n"
                    "print(h.dxf.handle, g.dxf.handle)\n"))
      .split(QLatin1Char(' '));
  }

  JxTest::ProgramRun run;
};

// The loops in both forms: a loop index past the last is refused, the
// polyline loop gives its bulges that are not 0 and is closed, the edge loop a
// line and a counter-clockwise arc; the same loop object for the same
// index, another for another. The arc edges' flag is the clockwise test,
// and the saved drawing keeps each edge's sense.
TEST_F(HatchRegionRun, BoundaryLoopsInBothForms)
{
  const QStringList h = hatches();
  ASSERT_EQ(h.size(), 2);
  const QStringList lines = probe(run.filePath(QStringLiteral("hatch.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$2.GetBoundaryLoopsCount 0\n"
                                                 "$2.GetHatchBoundaryLoop 2 null\n"
                                                 "$2.GetHatchBoundaryLoop -1 null\n"
                                                 "$3 = $2.GetHatchBoundaryLoop 0\n"
                                                 "$3.GetPolyLineBoundaryLoopData 0 0 [] []\n"
                                                 "$3.GetEdgesCount 0\n"
                                                 "$3.GetEdgeType 0 0\n"
                                                 "$4 = $2.GetHatchBoundaryLoop 1\n"
                                                 "$4.GetPolyLineBoundaryLoopData 0 0 [] []\n"
                                                 "$4.GetEdgesCount 0\n"
                                                 "$4.GetEdgeType 0 0\n"
                                                 "$4.GetEdgeType 1 0\n"
                                                 "$4.GetEdgeType 2 0\n"
                                                 "$4.GetArcEdgeData 0 0 0 0 0 0 0\n"
                                                 "$4.GetArcEdgeData 1 0 0 0 0 0 0\n"
                                                 "$4.GetLineEdgeData 0 0 0 0 0\n"
                                                 "$5 = $2.GetHatchBoundaryLoop 1\n"
                                                 "$5.IsSame $4\n"
                                                 "$3.IsSame $4\n"
                                                 "$6 = $1.GetObjectByHandle \"%2\"\n"
                                                 "$7 = $6.GetHatchBoundaryLoop 0\n"
                                                 "$7.get_IsPolyLine 0\n"
                                                 "$7.GetEllipseEdgeData 0 0 0 0 0 0 0 0 0\n"
                                                 "$7.GetSplineEdgeData 1 0 0 0 [] []\n"
                                                 "$7.GetSplineEdgeData 0 0 0 0 [] []\n"
                                                 "$7.GetArcEdgeData 2 0 0 0 0 0 0\n"
                                                 "$1.SaveAs \"%3\" 8\n")
                                    .arg(h[0], h[1], run.filePath(QStringLiteral("loops.dxf"))));
  const QStringList expected{
    QStringLiteral("GetActiveDocument 1 @2"),
    QStringLiteral("GetObjectByHandle 1 71 @71"),
    QStringLiteral("GetBoundaryLoopsCount 1 2"),
    QStringLiteral("GetHatchBoundaryLoop 0 null"),
    QStringLiteral("GetHatchBoundaryLoop 0 null"),
    QStringLiteral("GetHatchBoundaryLoop 1 @73"),
    QStringLiteral("GetPolyLineBoundaryLoopData 1 1 1 [0 0 10 0 10 5] [0.5]"),
    QStringLiteral("GetEdgesCount 1 0"),
    QStringLiteral("GetEdgeType 0 0"),
    QStringLiteral("GetHatchBoundaryLoop 1 @73"),
    QStringLiteral("GetPolyLineBoundaryLoopData 0 0 0 [] []"),
    QStringLiteral("GetEdgesCount 1 2"),
    QStringLiteral("GetEdgeType 1 1"),
    QStringLiteral("GetEdgeType 1 2"),
    QStringLiteral("GetEdgeType 0 0"),
    QStringLiteral("GetArcEdgeData 0 0 0 0 0 0 0"),
    // the flag is true for a clockwise edge: the half circle is counter-clockwise
    QStringLiteral("GetArcEdgeData 1 25 0 5 0 3.14159265359 0"),
    QStringLiteral("GetLineEdgeData 1 20 0 30 0"),
    QStringLiteral("GetHatchBoundaryLoop 1 @73"),
    QStringLiteral("IsSame 1"),
    QStringLiteral("IsSame 0"),
    QStringLiteral("GetObjectByHandle 1 71 @71"),
    QStringLiteral("GetHatchBoundaryLoop 1 @73"),
    QStringLiteral("get_IsPolyLine 1 0"),
    QStringLiteral("GetEllipseEdgeData 1 50 0 1 0 0.25 3.14159265359 6.28318530718 1"),
    QStringLiteral("GetSplineEdgeData 1 3 0 0 [0 0 0 0 1 1 1 1] [46 0 48 -3 52 -3 54 0]"),
    QStringLiteral("GetSplineEdgeData 0 0 0 0 [] []"),
    // ezdxf files a clockwise arc with its angles mirrored, as read
    QStringLiteral("GetArcEdgeData 1 60 0 3 4.71238898038 6.28318530718 1"),
    QStringLiteral("SaveAs 1 0"),
  };
  EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('loops.dxf')\n"
                                  "for h in ('%1', '%2'):\n"
                                  "    for p in doc.entitydb[h].paths:\n"
                                  "        for e in getattr(p, 'edges', []):\n"
                                  "            if e.type.name in ('ARC', 'ELLIPSE'):\n"
                                  "                print(e.type.name, e.ccw)\n")
                     .arg(h[0], h[1]))
              .toStdString(),
            "ARC True\nELLIPSE False\nARC False");
}

// The pattern: a scale of 0 and an unknown pattern are refused and leave
// ANSI31; a known one is taken, ISO names with the kit's prefix; the
// gradient of red and blue, centred at 0.5, is saved as a LINEAR gradient
// that other readers take; a pattern hatch gives no gradient data.
TEST_F(HatchRegionRun, PatternSolidAndGradientFills)
{
  const QStringList h = hatches();
  ASSERT_EQ(h.size(), 2);
  const QString saved = run.filePath(QStringLiteral("back.dxf"));
  const QStringList lines = probe(run.filePath(QStringLiteral("hatch.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$3 = $2.GetHatchPattern\n"
                                                 "$4 = $2.GetHatchPattern\n"
                                                 "$3.IsSame $4\n"
                                                 "$3.SetHatchOrSolidData \"ANSI37\" 0 0 1 1\n"
                                                 "$3.SetHatchOrSolidData \"NOSUCHPAT\" 0 2 1 1\n"
                                                 "$3.GetHatchOrSolidData \"\" 0 0 0 0\n"
                                                 "$3.GetGradientData null null 0 0\n"
                                                 "$3.GetFillType 0\n"
                                                 "$5 = $1.GetObjectByHandle \"%2\"\n"
                                                 "$6 = $5.GetHatchPattern\n"
                                                 "$6.SetHatchOrSolidData \"iso02w100\" 0.5 2 1 0\n"
                                                 "$6.GetHatchOrSolidData \"\" 0 0 0 0\n"
                                                 "$6.SetHatchOrSolidData \"ignored\" 0.25 9 0 3\n"
                                                 "$6.GetHatchOrSolidData \"\" 0 0 0 0\n"
                                                 "$6.SetHatchOrSolidData \"SOLID\" 0 1 1 1\n"
                                                 "$6.GetFillType 0\n"
                                                 "$7 = app.GetRGBColor 255 0 0\n"
                                                 "$8 = app.GetRGBColor 0 0 255\n"
                                                 "$3.SetGradientData $7 $8 1 0.5\n"
                                                 "$3.GetFillType 0\n"
                                                 "$3.GetGradientStyle 7\n"
                                                 "$3.GetHatchOrSolidData \"\" 0 0 0 0\n"
                                                 "$9 = $3.GetGradientData null null 0 0\n"
                                                 "$9.GetRGB 0 0 0\n"
                                                 "$1.SaveAs \"%3\" 8\n")
                                    .arg(h[0], h[1], saved));
  const QStringList expected{
    QStringLiteral("GetActiveDocument 1 @2"),
    QStringLiteral("GetObjectByHandle 1 71 @71"),
    QStringLiteral("GetHatchPattern 1 @72"),
    QStringLiteral("GetHatchPattern 1 @72"),
    QStringLiteral("IsSame 1"),
    QStringLiteral("SetHatchOrSolidData 0"),
    QStringLiteral("SetHatchOrSolidData 0"),
    QStringLiteral("GetHatchOrSolidData 1 \"ANSI31\" 0 1 1 1"),
    QStringLiteral("GetGradientData 0 null null 0 0"),
    QStringLiteral("GetFillType 1 1"),
    QStringLiteral("GetObjectByHandle 1 71 @71"),
    QStringLiteral("GetHatchPattern 1 @72"),
    QStringLiteral("SetHatchOrSolidData 1"),
    QStringLiteral("GetHatchOrSolidData 1 \"iso02w100\" 0.5 2 1 1"),
    QStringLiteral("SetHatchOrSolidData 1"),
    QStringLiteral("GetHatchOrSolidData 1 \"user\" 0.25 1 0 3"),
    QStringLiteral("SetHatchOrSolidData 1"),
    QStringLiteral("GetFillType 1 2"),
    QStringLiteral("GetRGBColor 1 @32"),
    QStringLiteral("GetRGBColor 1 @32"),
    QStringLiteral("SetGradientData 1"),
    QStringLiteral("GetFillType 1 3"),
    QStringLiteral("GetGradientStyle 1 0"),
    QStringLiteral("GetHatchOrSolidData 0 \"\" 0 0 0 0"),
    QStringLiteral("GetGradientData 1 @32 @32 1 0.5"),
    QStringLiteral("GetRGB 1 255 0 0"),
    QStringLiteral("SaveAs 1 0"),
  };
  EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
  // Saved as a gradient: a solid fill without pattern lines, and the
  // gradient's items, as the file holds them and as ezdxf takes them.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "lines = open('back.dxf').read().split('\\n')\n"
                                  "pairs = [(int(lines[i]), lines[i + 1].strip()) for i in range(0, len(lines) - 1, 2)]\n"
                                  "at = pairs.index((5, '%1'))\n"
                                  "end = next(i for i in range(at, len(pairs)) if pairs[i][0] == 0)\n"
                                  "codes = [c for c, v in pairs[at:end]]\n"
                                  "print(dict(pairs[at:end])[70], [c for c in (2, 52, 53, 78, 450, 451, 452, 453, 460,\n"
                                  "    461, 462, 463, 421, 470) if c in codes], codes.count(421))\n"
                                  "doc = ezdxf.readfile('back.dxf')\n"
                                  "h = doc.entitydb['%1']\n"
                                  "print(h.has_solid_fill, h.has_pattern_fill, h.has_gradient_data, h.pattern is None\n"
                                  "      or not h.pattern.lines)\n"
                                  "g = h.gradient\n"
                                  "print(g.name, g.color1, g.color2, round(g.rotation, 4), g.centered)\n"
                                  "a = doc.audit()\n"
                                  "print(len(a.errors), len(a.fixes))\n")
                     .arg(h[0]))
              .toStdString(),
            "1 [2, 450, 451, 452, 453, 460, 461, 462, 463, 421, 470] 2\n"
            "True False True True\n"
            "LINEAR (255, 0, 0) (0, 0, 255) 28.6479 0.0\n0 0");
  // A second start reads the gradient back.
  const QStringList again = probe(saved, QStringLiteral("$1 = app.GetActiveDocument\n"
                                                        "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                        "$3 = $2.GetHatchPattern\n"
                                                        "$3.GetFillType 0\n"
                                                        "$3.GetGradientStyle 7\n"
                                                        "$4 = $3.GetGradientData null null 0 0\n"
                                                        "$4.GetRGB 0 0 0\n")
                                           .arg(h[0]));
  EXPECT_EQ(again.mid(3).join(QLatin1Char('\n')).toStdString(),
            "GetFillType 1 3\nGetGradientStyle 1 0\nGetGradientData 1 @32 @32 1 0.5\nGetRGB 1 255 0 0");
}

// A custom pattern from the support folders: two folders holding MYPAT
// give it once; a file over 1 MiB and one that is no pattern file are
// passed over, and "acad" files are not custom. One outside the support
// folders, beside the drawing in the program's working folder, is the
// pattern manager's find as well.
TEST_F(HatchRegionRun, CustomPatternsFromTheSupportFolders)
{
  const QStringList h = hatches();
  ASSERT_EQ(h.size(), 2);
  const QString a = run.filePath(QStringLiteral("pat-a"));
  const QString b = run.filePath(QStringLiteral("pat-b"));
  QDir().mkpath(a);
  QDir().mkpath(b);
  run.writeFile(QStringLiteral("pat-a/MYPAT.pat"), QStringLiteral("*MYPAT, mine\n45, 0,0, 0,2\n"));
  run.writeFile(QStringLiteral("pat-b/MYPAT.pat"), QStringLiteral("*MYPAT, mine again\n0, 0,0, 0,1\n"));
  run.writeFile(QStringLiteral("pat-b/JUNK.pat"), QStringLiteral("this is no pattern\n"));
  run.writeFile(QStringLiteral("pat-b/BIG.pat"),
                QStringLiteral("*BIG, big\n") + QString(QStringLiteral(";comment line\n")).repeated(100000));
  run.writeFile(QStringLiteral("SIDE.pat"), QStringLiteral("*SIDE, beside\n30, 0,0, 0,3\n"));
  const QStringList lines = probe(run.filePath(QStringLiteral("hatch.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$3 = $2.GetHatchPattern\n"
                                                 "$4 = app.GetSystemFiles\n"
                                                 "$4.put_SupportPaths [\"%2\" \"%3\"]\n"
                                                 "$3.SetHatchOrSolidData \"MYPAT\" 0 1 2 1\n"
                                                 "$3.GetHatchOrSolidData \"\" 0 0 0 0\n"
                                                 "$3.SetHatchOrSolidData \"JUNK\" 0 1 2 1\n"
                                                 "$3.GetHatchOrSolidData \"\" 0 0 0 0\n"
                                                 "$3.SetHatchOrSolidData \"BIG\" 0 1 2 1\n"
                                                 "$3.SetHatchOrSolidData \"mypat\" 0 2 2 1\n"
                                                 "$3.SetHatchOrSolidData \"SIDE\" 0.5 3 2 1\n"
                                                 "$3.GetHatchOrSolidData \"\" 0 0 0 0\n")
                                    .arg(h[0], a, b));
  ASSERT_EQ(lines.size(), 13) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[5], QStringLiteral("SetHatchOrSolidData 1"));
  EXPECT_EQ(lines[6], QStringLiteral("GetHatchOrSolidData 1 \"MYPAT\" 0 1 2 1"));
  EXPECT_EQ(lines[7], QStringLiteral("SetHatchOrSolidData 0"));
  EXPECT_EQ(lines[8], QStringLiteral("GetHatchOrSolidData 1 \"MYPAT\" 0 1 2 1"));
  EXPECT_EQ(lines[9], QStringLiteral("SetHatchOrSolidData 0")) << "a file over 1 MiB is passed over";
  EXPECT_EQ(lines[10], QStringLiteral("SetHatchOrSolidData 1")) << "names match in any letters";
  EXPECT_EQ(lines[11], QStringLiteral("SetHatchOrSolidData 1")) << "found outside the support folders";
  EXPECT_EQ(lines[12], QStringLiteral("GetHatchOrSolidData 1 \"SIDE\" 0.5 3 2 1"));
}

// A square of side 2 made a region: area 4, perimeter 8, the plane and
// normal new objects each time.
TEST_F(HatchRegionRun, RegionOfASquareIsMeasured)
{
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "doc.saveas('empty.dxf')\n"));
  const QStringList lines =
    probe(run.filePath(QStringLiteral("empty.dxf")),
          QStringLiteral("$1 = app.GetActiveDocument\n"
                         "$2 = $1.GetModel\n"
                         "$3 = $2.GetSketchManager\n"
                         "$4 = $3.InsertLine 0 0 0 2 0 0\n"
                         "$5 = $3.InsertLine 2 0 0 2 2 0\n"
                         "$6 = $3.InsertLine 2 2 0 0 2 0\n"
                         "$7 = $3.InsertLine 0 2 0 0 0 0\n"
                         "$8 = $3.InsertRegion [$4 $5 $6 $7]\n"
                         "$8[0].GetArea 0\n"
                         "$8[0].GetPerimeter 0\n"
                         "$9 = $8[0].GetNormal\n"
                         "$9.GetCoordinates 0 0 0\n"
                         "$10 = $8[0].GetPlane\n"
                         "$11 = $10.GetNormal\n"
                         "$11.GetCoordinates 0 0 0\n"
                         "$8[0].put_Erased 1\n"
                         "$8[0].GetArea 0\n"));
  ASSERT_EQ(lines.size(), 17) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[7], QStringLiteral("InsertRegion 1 [@88]"));
  EXPECT_EQ(lines[8], QStringLiteral("GetArea 1 4"));
  EXPECT_EQ(lines[9], QStringLiteral("GetPerimeter 1 8"));
  EXPECT_EQ(lines[10], QStringLiteral("GetNormal 1 @78"));
  EXPECT_EQ(lines[11], QStringLiteral("GetCoordinates 1 0 0 1"));
  EXPECT_EQ(lines[12], QStringLiteral("GetPlane 1 @79"));
  EXPECT_EQ(lines[14], QStringLiteral("GetCoordinates 1 0 0 1"));
  EXPECT_EQ(lines[16], QStringLiteral("GetArea 1 4")) << "an erased region is measured still";
}

} // namespace
