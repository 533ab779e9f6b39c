// A saved drawing says how far its model space reaches: the program opens a
// drawing ezdxf made, draws in it or not, saves it (_QSAVE), and ezdxf reads
// $EXTMIN and $EXTMAX back. For lines, circles, arcs, polylines and block
// references they equal ezdxf's own extents of the entities within 1e-9 of
// the drawing's size. Texts have no font metrics in the program (ezdxf
// measures them with a font of its own): a text's extents are the points
// it is placed by, which the saved box holds. An empty drawing keeps the
// empty box (1e20 to -1e20).
#include "JxProgramRun.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The drawing made before the run: ezdxf's doc and msp at hand.
const char kMake[] =
  "import ezdxf, sys\n"
  "doc = ezdxf.new('R2013')\n"
  "msp = doc.modelspace()\n"
  "mark = doc.blocks.new('MARK', base_point=(5, 0))\n"
  "mark.add_line((5, 0), (45, 0))\n"
  "mark.add_circle((25, 20), 10)\n"
  "exec(sys.argv[1])\n"
  "doc.saveas('drawing.dxf')\n";

// The saved header against ezdxf's extents of every entity but texts.
const char kCompare[] =
  "import sys, ezdxf\n"
  "from ezdxf import bbox\n"
  "doc = ezdxf.readfile('drawing.dxf')\n"
  "lo, hi = doc.header['$EXTMIN'], doc.header['$EXTMAX']\n"
  "msp = doc.modelspace()\n"
  "box = bbox.extents([e for e in msp if e.dxftype() not in ('TEXT', 'MTEXT')])\n"
  "size = max(1.0, max(abs(v) for v in list(box.extmin) + list(box.extmax)))\n"
  "bad = ['%s %s: saved %r, ezdxf %r' % (which, 'xyz'[i], s, e)\n"
  "       for which, saved, theirs in (('min', lo, box.extmin), ('max', hi, box.extmax))\n"
  "       for i, (s, e) in enumerate(zip(saved, theirs)) if abs(s - e) > 1e-9 * size]\n"
  "for t in msp.query('TEXT'):\n"
  "    p = t.dxf.insert\n"
  "    if not all(lo[i] <= p[i] <= hi[i] for i in range(3)):\n"
  "        bad.append('text at %r outside %r %r' % (tuple(p), tuple(lo), tuple(hi)))\n"
  "print('\\n'.join(bad) if bad else 'agree')\n";

struct ExtentsCase {
  const char* name;
  const char* entities;  // Python adding entities to msp
  const char* script;    // drawn by the program before the save
};

void PrintTo(const ExtentsCase& c, std::ostream* os) { *os << c.name; }

const ExtentsCase kCases[] = {
  {"Lines", "msp.add_line((-12.5, 3), (100, 50, 4)); msp.add_line((20, -7), (30, 60))", ""},
  {"Circles", "msp.add_circle((200, 100), 30); msp.add_circle((-5, -5), 0.25)", ""},
  // ezdxf measures arcs on cubic curves from the start angle on in quarters:
  // a quarter point within such a curve lies off by some 1e-5 there, so the
  // arcs reach their extremes at their ends or at a quarter from the start.
  {"Arcs", "msp.add_arc((50, 150), 40, 0, 180); msp.add_arc((300, -50), 25, 10, 80); "
           "msp.add_arc((0, 0), 10, 200, 250)", ""},
  {"LightPolylineWithBulges",
   "msp.add_lwpolyline([(400, 0, 0, 0, 0.5), (500, 0, 0, 0, 0), (500, 80, 0, 0, -1), (500, 120)], format='xyseb')", ""},
  // Closed, with a half circle closing it, at an elevation.
  {"LightPolylineClosedAtAnElevation",
   "msp.add_lwpolyline([(0, 0, 0, 0, 0), (40, 0, 0, 0, 0), (40, 30, 0, 0, 0), (0, 30, 0, 0, 1)], format='xyseb', "
   "close=True, dxfattribs={'elevation': 12})", ""},
  {"Polylines2dAnd3d", "msp.add_polyline2d([(600, 0), (650, 90), (700, 10)]); "
                       "msp.add_polyline3d([(0, 0, 0), (10, -20, 5), (-3, 4, -8)])", ""},
  {"BlockReferenceTurnedAndScaled",
   "msp.add_blockref('MARK', (800, 100), dxfattribs={'rotation': 30, 'xscale': 1.5, 'yscale': 1.5, 'zscale': 1.5})", ""},
  {"BlockReferenceOfAnArcTurned",
   "b = doc.blocks.new('BOW'); b.add_arc((10, 0), 5, 0, 90); "
   "msp.add_blockref('BOW', (100, 100), dxfattribs={'rotation': 90, 'xscale': 2, 'yscale': 2, 'zscale': 2})", ""},
  {"BlockReferenceMirrored", "msp.add_blockref('MARK', (0, 0), dxfattribs={'xscale': -2, 'yscale': 1})", ""},
  {"DrawnByTheProgram", "msp.add_line((0, 0), (10, 10))",
   "_CIRCLE\n900,-40\n15\n_LINE\n-30,20\n-30,200\n\n"},
  {"WithATextInside", "msp.add_line((0, 0), (100, 50)); msp.add_text('Plan', dxfattribs={'height': 5}).set_placement((20, 20))",
   ""},
};

class SavedExtents : public ::testing::TestWithParam<ExtentsCase> {
protected:
  JxTest::ProgramRun run;
};

TEST_P(SavedExtents, AreEzdxfsExtentsOfTheModelSpace)
{
  ASSERT_TRUE(run.valid());
  JxTest::RunResult made;
  run.python(QString::fromLatin1(kMake), {QString::fromLatin1(GetParam().entities)}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("drawing.dxf")),
                                            QString::fromLatin1(GetParam().script) + QStringLiteral("_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  JxTest::RunResult read;
  const QString verdict = run.python(QString::fromLatin1(kCompare), {}, &read);
  EXPECT_EQ(verdict.trimmed().toStdString(), "agree") << read.describe() << "\n--- the program's run:\n" << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Kinds, SavedExtents, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Saved with a circle, then the save's step and the circle undone and saved
// again: the second file has the empty box again, not the first one's.
TEST(SavedExtentsOfNothing, AnEmptiedDrawingIsSavedWithTheEmptyBox)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  JxTest::RunResult made;
  run.python(QString::fromLatin1(kMake), {QString()}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const QString header = QStringLiteral("import ezdxf\n"
                                        "doc = ezdxf.readfile('%1')\n"
                                        "print(len(doc.modelspace()), doc.header['$EXTMIN'], doc.header['$EXTMAX'])\n");
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("drawing.dxf")),
                                            QStringLiteral("_CIRCLE\n0,0\n5\n_SAVEAS\nwith.dxf\nU\nU\n"
                                                           "_SAVEAS\nwithout.dxf\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  JxTest::RunResult read;
  EXPECT_EQ(run.python(header.arg(QStringLiteral("with.dxf")), {}, &read).trimmed().toStdString(),
            "1 (-5.0, -5.0, 0.0) (5.0, 5.0, 0.0)")
    << read.describe() << "\n--- the program's run:\n" << r.describe();
  EXPECT_EQ(run.python(header.arg(QStringLiteral("without.dxf")), {}, &read).trimmed().toStdString(),
            "0 (1e+20, 1e+20, 1e+20) (-1e+20, -1e+20, -1e+20)")
    << read.describe() << "\n--- the program's run:\n" << r.describe();
}

} // namespace
