// Runs of the program with drawings written by ezdxf: the extents a saved
// drawing carries are those of its entities as the database extension
// measures them, and drawings whose external references lead back to each
// other open with one error line and end.
#include "JxProgramRun.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

class KitExtensionRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    run.useSanitizedProgram();
  }
  void python(const QString& code)
  {
    JxTest::RunResult r;
    run.python(code, {run.path()}, &r);
    ASSERT_TRUE(r.ended()) << r.describe();
  }
  JxTest::ProgramRun run;
};

// Lines, an arc, a polyline with a bulge, a spline whose curve stays below
// its control points and a turned, scaled insert of a block: $EXTMIN and
// $EXTMAX of the saved file are the box ezdxf finds around them, and the
// spline counts by its curve's top (12), not its control points' (14).
TEST_F(KitExtensionRun, ASavedDrawingCarriesTheExtentsOfItsEntities)
{
  python(QStringLiteral(
      "import sys, os, ezdxf\n"
      "doc = ezdxf.new('R2010')\n"
      "msp = doc.modelspace()\n"
      "msp.add_line((0, 0), (10, 5))\n"
      "msp.add_line((-2, 1), (3, 4))\n"
      "msp.add_arc((5, 5), 3, 200, 340)\n"
      "msp.add_lwpolyline([(0, -1, 0, 0, -1), (4, -1, 0, 0, 0), (4, -6)], format='xyseb')\n"
      "msp.add_open_spline([(6, 10), (7, 14), (8, 10)], degree=2)\n"
      "blk = doc.blocks.new('BLK')\n"
      "blk.add_circle((0, 0), 1)\n"
      "blk.add_line((0, 0), (1, 0))\n"
      "msp.add_blockref('BLK', (20, 0), dxfattribs={'xscale': 2, 'yscale': 2, 'rotation': 45})\n"
      "doc.saveas(os.path.join(sys.argv[1], 'd.dxf'))\n"));
  const JxTest::RunResult r = run.runScript(QStringLiteral("d.dxf"), QStringLiteral("_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();

  JxTest::RunResult check;
  const QString out = run.python(
      QStringLiteral("import sys, os, ezdxf\n"
                     "from ezdxf import bbox\n"
                     "doc = ezdxf.readfile(os.path.join(sys.argv[1], 'd.dxf'))\n"
                     "lo, hi = doc.header['$EXTMIN'], doc.header['$EXTMAX']\n"
                     "box = bbox.extents(doc.modelspace(), fast=False)\n"
                     "values = (lo[0], lo[1], hi[0], hi[1], box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y)\n"
                     "print(' '.join('%.9f' % v for v in values))\n"),
      {run.path()}, &check);
  ASSERT_TRUE(check.ended()) << check.describe();
  const QStringList v = out.trimmed().split(QLatin1Char(' '));
  ASSERT_EQ(v.size(), 8) << out.toStdString();
  const char* names[] = {"min x", "min y", "max x", "max y"};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(v[i].toDouble(), v[i + 4].toDouble(), 1e-2) << names[i] << "\n" << out.toStdString();
  EXPECT_NEAR(v[3].toDouble(), 12.0, 1e-6) << "the spline's top";
  EXPECT_NEAR(v[1].toDouble(), -6.0, 1e-9) << "the polyline's end";
  EXPECT_NEAR(v[2].toDouble(), 22.0, 1e-9) << "the circle of the insert, radius 2 about (20,0)";
}

// a.dxf refers to b.dxf, which refers to a.dxf again: the open reports the
// cycle once and the run ends.
TEST_F(KitExtensionRun, DrawingsReferringToEachOtherOpenWithOneErrorLine)
{
  python(QStringLiteral("import sys, os, ezdxf\n"
                        "def make(name, block, target):\n"
                        "    doc = ezdxf.new('R2010')\n"
                        "    doc.add_xref_def(target, block)\n"
                        "    doc.modelspace().add_blockref(block, (0, 0))\n"
                        "    doc.modelspace().add_line((0, 0), (1, 1))\n"
                        "    doc.saveas(os.path.join(sys.argv[1], name))\n"
                        "make('a.dxf', 'B', 'b.dxf')\n"
                        "make('b.dxf', 'A', 'a.dxf')\n"));
  const JxTest::RunResult r = run.runScript(QStringLiteral("a.dxf"), QStringLiteral("_EXIT\n"), 30000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("Error: Xref \"B\" contains circular reference")), 1) << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("circular reference")), 1) << r.describe();
}

} // namespace
