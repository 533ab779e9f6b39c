// Typed point modifiers in a headless run: a script draws a line whose
// first point a modifier gives, the drawing is saved, and python3-ezdxf
// reads back what was drawn.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

struct RunCase {
  const char* name;
  const char* firstPoint;  // the script's lines at the line's first point
  const char* endPoint;
  const char* line;        // the new line as ezdxf reads it, or empty
  const char* says;        // in the output
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

const RunCase kCases[] = {
  {"Mid", "_MTP\n0,0\n10,10\n", "20,0", "5,5,0 20,0,0", ""},
  {"FromABasePoint", "_FROM\n0,0\n@3,4\n", "10,0", "3,4,0 10,0,0", ""},
  {"FilterX", ".X\n7,8\n1,2\n", "10,0", "7,2,0 10,0,0", "(need YZ) "},
  {"EndBesideALine", "_END\n9.9,0.1\n", "20,5", "10,0,0 20,5,0", ""},
  {"EndWhereNoLineIs", "_END\n40,40\n3,3\n", "4,4", "3,3,0 4,4,0", "No End point found for specified point."},
};

class PointModifierRun : public ::testing::TestWithParam<RunCase> {
protected:
  JxTest::ProgramRun run;
};

TEST_P(PointModifierRun, DrawsTheLineItsPointsPromise)
{
  const RunCase& c = GetParam();
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("line.dxf"));
  JxTest::RunResult made;
  // One line, the view at its extents.
  run.python(QStringLiteral("import sys, ezdxf\n"
                            "doc = ezdxf.new('R2010')\n"
                            "doc.modelspace().add_line((0, 0), (10, 0))\n"
                            "doc.set_modelspace_vport(height=12, center=(5, 0))\n"
                            "doc.saveas(sys.argv[1])\n"),
             {drawing}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const QString script = QStringLiteral("_LINE\n%1%2\n\n_QSAVE\n").arg(QString::fromLatin1(c.firstPoint),
                                                                       QString::fromLatin1(c.endPoint));
  const JxTest::RunResult r = run.runScript(drawing, script, 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  if (*c.says) {
    EXPECT_TRUE(r.out.contains(QString::fromLatin1(c.says))) << r.describe();
  }
  JxTest::RunResult read;
  const QString lines = run.python(QStringLiteral("import sys, ezdxf\n"
                                                  "doc = ezdxf.readfile(sys.argv[1])\n"
                                                  "def p(v): return ','.join('%g' % round(c, 9) for c in v)\n"
                                                  "for e in doc.modelspace().query('LINE'):\n"
                                                  "    print(p(e.dxf.start), p(e.dxf.end))\n"),
                                   {drawing}, &read);
  ASSERT_TRUE(read.ended()) << read.describe();
  const QStringList found = lines.trimmed().split(QLatin1Char('\n'));
  ASSERT_EQ(found.size(), 2) << lines.toStdString() << r.describe();
  EXPECT_EQ(found[0], QStringLiteral("0,0,0 10,0,0"));
  EXPECT_EQ(found[1], QString::fromLatin1(c.line)) << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Scripts, PointModifierRun, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The drawing's LASTPOINT is where relative input starts and what every
// point given lands in: a base point of FROm, the points of a line, and a
// value set by (setvar) for the next @ to start from.
TEST(PointModifierLastPoint, RelativeInputGoesFromTheDrawingsLastPoint)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("last.dxf"));
  JxTest::RunResult made;
  run.python(QStringLiteral("import sys, ezdxf\nezdxf.new('R2010').saveas(sys.argv[1])\n"), {drawing}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const QString script = QStringLiteral(
    // The offset prompt of FROm: LASTPOINT is the base point already.
    "_LINE\n_FROM\n10,10\n(progn (princ (strcat \"\\nAT OFFSET \" (vl-princ-to-string (getvar \"LASTPOINT\")))) "
    "(princ))\n@5,0\n@0,5\n\n"
    "(princ (strcat \"\\nAFTER LINE \" (vl-princ-to-string (getvar \"LASTPOINT\"))))\n"
    "(setvar \"LASTPOINT\" '(5 5 0))\n"
    "_LINE\n@1,0\n@1,0\n\n_QSAVE\n");
  const JxTest::RunResult r = run.runScript(drawing, script, 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("AT OFFSET (10.0 10.0 0.0)"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("AFTER LINE (15.0 15.0 0.0)"))) << r.describe();
  JxTest::RunResult read;
  const QString lines = run.python(QStringLiteral("import sys, ezdxf\n"
                                                  "doc = ezdxf.readfile(sys.argv[1])\n"
                                                  "def p(v): return ','.join('%g' % round(c, 9) for c in v)\n"
                                                  "for e in doc.modelspace().query('LINE'):\n"
                                                  "    print(p(e.dxf.start), p(e.dxf.end))\n"),
                                   {drawing}, &read);
  ASSERT_TRUE(read.ended()) << read.describe();
  EXPECT_EQ(lines.trimmed().split(QLatin1Char('\n')),
            QStringList({QStringLiteral("15,10,0 15,15,0"), QStringLiteral("6,5,0 7,5,0")}))
    << lines.toStdString() << r.describe();
}

} // namespace

namespace {

// FROm sets LASTPOINT as (setvar) does: the editor tells the change, which
// an add-in watching the variable writes on the command line, before the
// offset is asked; the point given is the offset from the base point.
TEST(PointModifierLastPoint, FromSetsLastPointAsTheVariableIsSet)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("from.dxf"));
  JxTest::RunResult made;
  run.python(QStringLiteral("import sys, ezdxf\nezdxf.new('R2010').saveas(sys.argv[1])\n"), {drawing}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const QString script = QStringLiteral("(xload \"%1\")\n(watchvar \"LASTPOINT\")\n"
                                        "(princ (list \"GOT\" (getpoint)))\n_FROM\n20,30\n@1,1\n_EXIT\n")
                           .arg(QStringLiteral(TS_BIN_DIR "/JxInputTestApp.so"));
  const JxTest::RunResult r = run.runScript(drawing, script, 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  const int changed = r.out.indexOf(QStringLiteral("[changed LASTPOINT 20 30 0]"));
  EXPECT_GE(changed, 0) << r.describe();
  EXPECT_GT(r.out.indexOf(QStringLiteral("(Offset)"), changed), changed) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(GOT (21.0 31.0 0.0))"))) << r.describe();
}

} // namespace

namespace {

// Two 3D lines that do not meet in space but cross in the top view, at
// (5,95): picks typed in the view's plane (z 0) land where the view shows
// the lines, not on them in space, and the snaps take the lines there.
struct SkewCase {
  const char* name;
  const char* answers;  // the modifier and its picks at (getpoint)
  const char* point;    // what (getpoint) answered
};

void PrintTo(const SkewCase& c, std::ostream* os) { *os << c.name; }

class SkewLinesRun : public ::testing::TestWithParam<SkewCase> {
protected:
  JxTest::ProgramRun run;
};

TEST_P(SkewLinesRun, SnapsWhereTheViewShowsTheLines)
{
  const SkewCase& c = GetParam();
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("skew.dxf"));
  JxTest::RunResult made;
  run.python(QStringLiteral("import sys, ezdxf\n"
                            "doc = ezdxf.new('R2010')\n"
                            "msp = doc.modelspace()\n"
                            "msp.add_line((0, 90, 0), (10, 100, 5))\n"
                            "msp.add_line((0, 100, -5), (10, 90, 3))\n"
                            "doc.set_modelspace_vport(height=30, center=(5, 95))\n"
                            "doc.saveas(sys.argv[1])\n"),
             {drawing}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const QString script = QStringLiteral("(setq p (getpoint \"P: \"))\n%1(princ (list \"GOT\" p))\n_EXIT\n")
                           .arg(QString::fromLatin1(c.answers));
  const JxTest::RunResult r = run.runScript(drawing, script, 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QString::fromLatin1(c.point))) << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Picks, SkewLinesRun, ::testing::Values(
  // The crossing of the lines' projections, in the plane through the origin.
  SkewCase{"ApparentIntersectionOfPicksInTheViewsPlane", "_APP\n2,92,0\n2,98,0\n", "(GOT (5.0 95.0 0.0))"},
  SkewCase{"ApparentIntersectionOfPicksOnTheLines", "_APP\n2,92,1\n2,98,-3.4\n", "(GOT (5.0 95.0 0.0))"},
  // The point of the line under the pick as the view shows it.
  SkewCase{"NearestUnderThePick", "_NEA\n2,98,0\n", "(GOT (2.0 98.0 -3.4))"}),
  [](const ::testing::TestParamInfo<SkewCase>& info) { return std::string(info.param.name); });

} // namespace
