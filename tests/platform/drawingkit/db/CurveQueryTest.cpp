// The curve queries of every kind of curve against the values ezdxf's
// construction tools and numeric integration give for the same drawing
// (curvetool.py), the refusals of unbounded and degenerate curves, and
// splines drawn through points.
#include "DbTestKit.h"
#include <OdDb2dPolyline.h>
#include <OdDb2dVertex.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCurve.h>
#include <OdDbLine.h>
#include <OdDbPolyline.h>
#include <OdDbRay.h>
#include <OdDbSpline.h>
#include <OdDbXline.h>
#include <OdError.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace {

using Kit = DbTestKit;

// Runs the script through the shell and returns what it printed. Standard error is merged in by
// the 2>&1, so a Python traceback ends up in the text that the tests show on failure. ok must not
// be null: it is written on both paths, and is true only when the script exits with status zero.
std::string runCurveTool(const std::string& args, bool* ok)
{
  const std::string command = std::string("/usr/bin/python3 '") + TS_SOURCE_DIR +
                              "/tests/platform/drawingkit/db/curvetool.py' " + args + " 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    *ok = false;
    return out;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
    out.append(buf, n);
  *ok = pclose(pipe) == 0;
  return out;
}

// One line of the reference text: a word naming the check and its numbers, whose layout depends on
// that word. A sample holds the parameter at 0, the point at 1 to 3, the first derivative at 4 to
// 6, the second at 7 to 9 and the distance at 10. A closest or extended fact holds the query point
// at 0 to 2 and the answer at 3 to 5.
struct Fact {
  std::string what;
  std::vector<double> v;
};

OdGePoint3d pt(const std::vector<double>& v, size_t at) { return OdGePoint3d(v[at], v[at + 1], v[at + 2]); }
OdGeVector3d vec(const std::vector<double>& v, size_t at) { return OdGeVector3d(v[at], v[at + 1], v[at + 2]); }

// The floor of 1 makes a tolerance relative for long vectors and absolute for short ones: with
// 1e-9, an expected length of 500 allows 5e-7, while an expected zero vector still allows 1e-9.
double scaleOf(const OdGeVector3d& v) { return std::max(1.0, v.length()); }

#define EXPECT_NEAR_REL(actual, expected, tol) EXPECT_NEAR(actual, expected, (tol) * std::max(1.0, std::fabs(expected)))
#define EXPECT_VEC_NEAR(actual, expected, tol) \
  EXPECT_LE(((actual) - (expected)).length(), (tol) * scaleOf((expected))) << "got (" << (actual).x << ", " << (actual).y << ", " << (actual).z << ")"
// Points are compared as vectors from the origin, so the allowed error grows with the distance of
// the expected point from the origin.
#define EXPECT_PT_NEAR(actual, expected, tol) EXPECT_VEC_NEAR((actual) - OdGePoint3d(), (expected) - OdGePoint3d(), tol)

// Holds one drawing and its reference values for the whole suite, so the script runs once. The
// tests only read this shared state, which keeps them independent of their order.
class CurveQueryTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    s_dir = std::make_unique<Kit::TempDir>();
    const auto dxf = s_dir->path("curves.dxf"), ref = s_dir->path("curves.txt");
    bool ok = false;
    s_toolOutput = runCurveTool("make '" + dxf.string() + "' '" + ref.string() + "'", &ok);
    // Leaves s_db null when the script fails; the tests that need the drawing assert on it first
    // and print s_toolOutput as the reason.
    if (!ok)
      return;
    std::ifstream in(ref);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream is(line);
      std::string handle;
      Fact f;
      is >> handle >> f.what;
      double x;
      while (is >> x)
        f.v.push_back(x);
      // Lines with the same handle collect under one key in file order, so one curve can have many
      // samples.
      s_facts[handle].push_back(f);
    }
    s_db = Kit::services().readFile(Kit::odPath(dxf));
  }
  static void TearDownTestSuite()
  {
    // The database has to go here and not with the static members, which are destroyed after main,
    // when the test environment has already shut the kit down.
    s_db.release();
    s_facts.clear();
    s_dir.reset();
  }

  // Opens the object for reading. The result is null when the object is not a curve, so callers
  // check it before use.
  static OdDbCurvePtr curve(const std::string& handle)
  {
    const OdDbObjectId id = s_db->getOdDbObjectId(OdDbHandle(handle.c_str()));
    return OdDbCurve::cast(id.safeOpenObject().get());
  }

  static std::unique_ptr<Kit::TempDir> s_dir;
  static std::string s_toolOutput;
  static std::map<std::string, std::vector<Fact>> s_facts;
  static OdDbDatabasePtr s_db;
};

std::unique_ptr<Kit::TempDir> CurveQueryTest::s_dir;
std::string CurveQueryTest::s_toolOutput;
std::map<std::string, std::vector<Fact>> CurveQueryTest::s_facts;
OdDbDatabasePtr CurveQueryTest::s_db;

TEST_F(CurveQueryTest, EveryKindAnswersAsComputedInPython)
{
  ASSERT_TRUE(s_db) << s_toolOutput;
  // Guards against an empty or shortened reference file, with which the loop below would pass
  // without checking much.
  ASSERT_EQ(s_facts.size(), 14u);
  std::map<std::string, int> kinds;
  for (const auto& [handle, facts] : s_facts) {
    const OdDbCurvePtr c = curve(handle);
    ASSERT_TRUE(c) << handle;
    const std::string kind = OdString(c->isA()->name()).toUtf8();
    ++kinds[kind];
    SCOPED_TRACE(handle + " " + kind);
    // Splines are allowed a hundred times the error of the other kinds; every check below except
    // the range scales from this value.
    const double tol = kind == "OdDbSpline" ? 1e-7 : 1e-9;
    double t0 = 0, t1 = 0;
    ASSERT_EQ(c->getStartParam(t0), eOk);
    ASSERT_EQ(c->getEndParam(t1), eOk);
    for (const Fact& f : facts) {
      const auto& v = f.v;
      if (f.what == "range") {
        EXPECT_NEAR_REL(t0, v[0], 1e-12);
        EXPECT_NEAR_REL(t1, v[1], 1e-12);
        EXPECT_EQ(c->isClosed(), v[3] != 0);
      } else if (f.what == "sample") {
        SCOPED_TRACE("at " + std::to_string(v[0]));
        OdGePoint3d p;
        OdGeVector3d d1, d2;
        double dist = -1, t = -1;
        ASSERT_EQ(c->getPointAtParam(v[0], p), eOk);
        EXPECT_PT_NEAR(p, pt(v, 1), tol);
        ASSERT_EQ(c->getFirstDeriv(v[0], d1), eOk);
        EXPECT_VEC_NEAR(d1, vec(v, 4), tol);
        ASSERT_EQ(c->getSecondDeriv(v[0], d2), eOk);
        EXPECT_VEC_NEAR(d2, vec(v, 7), tol);
        ASSERT_EQ(c->getDistAtParam(v[0], dist), eOk);
        EXPECT_NEAR_REL(dist, v[10], tol);
        // Back from the point and from the distance to the parameter (a
        // closed curve's start and end are one point).
        ASSERT_EQ(c->getParamAtPoint(pt(v, 1), t), eOk);
        // At the seam either end parameter is a right answer for the point, so only samples away
        // from it are compared. Going back to a parameter is allowed ten times the error of the
        // forward queries.
        if (!(c->isClosed() && (v[0] == t0 || v[0] == t1))) {
          EXPECT_NEAR_REL(t, v[0], tol * 10);
        }
        // Distance has no such ambiguity, since zero and the full length differ, so the seam
        // samples are checked here too.
        ASSERT_EQ(c->getParamAtDist(v[10], t), eOk);
        EXPECT_NEAR_REL(t, v[0], tol * 10);
      } else if (f.what == "length") {
        double len = -1;
        ASSERT_EQ(c->getDistAtParam(t1, len), eOk);
        EXPECT_NEAR_REL(len, v[0], tol);
      } else if (f.what == "area") {
        double area = -1;
        ASSERT_EQ(c->getArea(area), eOk);
        EXPECT_NEAR_REL(area, v[0], tol);
      } else if (f.what == "atdist") {
        double t = -1;
        ASSERT_EQ(c->getParamAtDist(v[0], t), eOk);
        EXPECT_NEAR_REL(t, v[1], tol * 10);
      } else if (f.what == "closest" || f.what == "extended") {
        SCOPED_TRACE(f.what + " to (" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) + ")");
        OdGePoint3d p;
        // The last argument is true for an extended fact, which lets the nearest point lie beyond
        // the curve's own ends.
        ASSERT_EQ(c->getClosestPointTo(pt(v, 0), p, f.what == "extended"), eOk);
        EXPECT_PT_NEAR(p, pt(v, 3), tol);
      }
    }
  }
  // Every kind the kit models as a curve is there.
  for (const char* k : {"OdDbLine", "OdDbCircle", "OdDbArc", "OdDbEllipse", "OdDbSpline", "OdDbPolyline",
                        "OdDb2dPolyline", "OdDb3dPolyline", "OdDbRay", "OdDbXline"})
    EXPECT_GT(kinds[k], 0) << k;
}

TEST_F(CurveQueryTest, RangeEndsPassAndBeyondThemIsRefused)
{
  ASSERT_TRUE(s_db) << s_toolOutput;
  for (const auto& entry : s_facts) {
    const OdDbCurvePtr c = curve(entry.first);
    double t0 = 0, t1 = 0;
    ASSERT_EQ(c->getStartParam(t0), eOk);
    ASSERT_EQ(c->getEndParam(t1), eOk);
    OdGePoint3d p;
    OdGeVector3d d;
    double dist = 0, t = 0;
    SCOPED_TRACE(entry.first);
    // Rays and infinite lines end at 1e100, where adding 0.5 gives the same double again, so there
    // is no parameter just past the end to try.
    if (t1 < 1e100) {
      EXPECT_EQ(c->getPointAtParam(t1, p), eOk);
      // The step scales with the parameter: an end at 2000 is passed by 0.002, an end at 1 by
      // 1e-6. Closed curves are held to the same rule, so a parameter past the end is refused and
      // not wrapped round.
      EXPECT_EQ(c->getPointAtParam(t1 + 1e-6 * std::max(1.0, std::fabs(t1)), p), eInvalidInput);
      EXPECT_EQ(c->getFirstDeriv(t1 + 0.5, d), eInvalidInput);
      EXPECT_EQ(c->getDistAtParam(t1 + 0.5, dist), eInvalidInput);
      ASSERT_EQ(c->getDistAtParam(t1, dist), eOk);
      // For a length of 100 this asks for about 100.000101. The added 1e-6 keeps the request past
      // the end even when the length is tiny.
      EXPECT_EQ(c->getParamAtDist(dist * (1 + 1e-6) + 1e-6, t), eInvalidInput);
    }
    // A ray skips the block above but runs this one, as it has a real start; an infinite line
    // skips both.
    if (t0 > -1e100) {
      EXPECT_EQ(c->getPointAtParam(t0, p), eOk);
      EXPECT_EQ(c->getPointAtParam(t0 - 1e-6 * std::max(1.0, std::fabs(t0)), p), eInvalidInput);
      EXPECT_EQ(c->getParamAtDist(-1e-3, t), eInvalidInput);
    }
    // NaN needs its own check because every ordered comparison with it is false, so a test for
    // being below the start or above the end would let it through.
    EXPECT_EQ(c->getPointAtParam(std::nan(""), p), eInvalidInput);
  }
}

TEST_F(CurveQueryTest, UnboundedCurvesRefuseLengthAndArea)
{
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint(OdGePoint3d(1, 2, 3));
  ray->setUnitDir(OdGeVector3d(0, 1, 0));
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setBasePoint(OdGePoint3d(1, 2, 3));
  xline->setUnitDir(OdGeVector3d(1, 0, 0));
  for (OdDbCurve* c : {static_cast<OdDbCurve*>(ray.get()), static_cast<OdDbCurve*>(xline.get())}) {
    double end = 0, len = 0, area = 0, t = 0;
    ASSERT_EQ(c->getEndParam(end), eOk);
    EXPECT_EQ(end, 1e100);
    // Asking for the distance at the far end is asking for the whole length, which is answered as
    // not applicable and not as 1e100.
    EXPECT_EQ(c->getDistAtParam(end, len), eNotApplicable);
    EXPECT_EQ(c->getArea(area), eNotApplicable);
    // Finite stretches measure as lengths from the base point.
    ASSERT_EQ(c->getDistAtParam(7.5, len), eOk);
    EXPECT_DOUBLE_EQ(len, 7.5);
    ASSERT_EQ(c->getParamAtDist(2, t), eOk);
    EXPECT_DOUBLE_EQ(t, 2);
  }
  double t = 0;
  // Nothing lies before a ray's base point, while an infinite line runs both ways and takes a
  // negative distance as a position behind its base.
  EXPECT_EQ(ray->getParamAtDist(-2, t), eInvalidInput);
  ASSERT_EQ(xline->getParamAtDist(-2, t), eOk);
  EXPECT_DOUBLE_EQ(t, -2);
  // A direction of no length gives no curve.
  OdDbRayPtr flat = OdDbRay::createObject();
  // The setter accepts the zero vector; the error only appears when the curve is queried.
  flat->setUnitDir(OdGeVector3d());
  double p = 0;
  EXPECT_EQ(flat->getStartParam(p), eDegenerateGeometry);
}

TEST_F(CurveQueryTest, PointsOffTheCurveHaveNoParameter)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  double t = -1;
  EXPECT_EQ(line->getParamAtPoint(OdGePoint3d(3, 1e-3, 0), t), eInvalidInput);
  // A refused query leaves the output argument as it was.
  EXPECT_EQ(t, -1);
  // This point is on the line's extension but past its end at x = 10, so it counts as off the
  // curve.
  EXPECT_EQ(line->getParamAtPoint(OdGePoint3d(12, 0, 0), t), eInvalidInput);
  ASSERT_EQ(line->getParamAtPoint(OdGePoint3d(3, 0, 0), t), eOk);
  // A line's parameter is the distance from its start point, which is also why its first
  // derivative below has length 1.
  EXPECT_DOUBLE_EQ(t, 3);
  OdGeVector3d d;
  ASSERT_EQ(line->getFirstDeriv(OdGePoint3d(4, 0, 0), d), eOk);
  EXPECT_TRUE(d.isEqualTo(OdGeVector3d(1, 0, 0)));
}

TEST_F(CurveQueryTest, CurvesWithoutGeometryAnswerTheirError)
{
  OdDbSplinePtr empty = OdDbSpline::createObject();
  double t = 0;
  EXPECT_EQ(empty->getEndParam(t), eDegenerateGeometry);
  OdDbPolylinePtr one = OdDbPolyline::createObject();
  // A single vertex makes no segment, so there is nothing to be closest to.
  one->addVertexAt(0, OdGePoint2d(1, 1));
  OdGePoint3d p;
  EXPECT_EQ(one->getClosestPointTo(OdGePoint3d(), p), eDegenerateGeometry);
  // Knots that run backwards make no curve.
  OdDbSplinePtr bad = OdDbSpline::createObject();
  // Degree 1 with two control points needs 2 + 1 + 1 = 4 knots, so the count is right and the step
  // from 1 back to 0.5 is the only reason for the refusal.
  bad->setNurbsData(1, false, false, false, {{0, 0, 0}, {1, 0, 0}}, {0, 0, 1, 0.5}, {});
  EXPECT_EQ(bad->getStartParam(t), eDegenerateGeometry);
}

TEST_F(CurveQueryTest, OldStylePolylineOutsideADrawingMeasuresItsVertices)
{
  // Vertices wait in the polyline until it goes into a drawing; a spline
  // frame's control vertices are not on the curve.
  OdDb2dPolylinePtr pl = OdDb2dPolyline::createObject();
  // Each row is x, y and the vertex flags. The row flagged 16 repeats the position of its
  // neighbour, so counting it would leave the length at 4 + 3 = 7 but raise the end parameter from
  // 2 to 3.
  const double xs[][3] = {{0, 0, 0}, {4, 0, 16}, {4, 0, 0}, {4, 3, 0}};
  for (const auto& x : xs) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(OdGePoint3d(x[0], x[1], 0));
    v->setVertexFlags(OdInt16(x[2]));
    pl->appendVertex(v);
  }
  double end = 0, len = 0;
  ASSERT_EQ(pl->getEndParam(end), eOk);
  EXPECT_EQ(end, 2);
  ASSERT_EQ(pl->getDistAtParam(end, len), eOk);
  EXPECT_DOUBLE_EQ(len, 7);
}

// Splines drawn through points: the control points and knots the kit
// gives them, saved and evaluated by ezdxf, pass through the points.
TEST_F(CurveQueryTest, SplineThroughPointsPassesThemInEzdxf)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = Kit::services().createDatabase(true, OdDb::kEnglish);
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  struct Case {
    std::vector<OdGePoint3d> fit;
    OdGeVector3d startTangent, endTangent;
  };
  const std::vector<Case> cases = {
      {{{0, 0, 0}, {3, 4, 0}, {7, 1, 0}, {10, 5, 0}}, {}, {}},
      {{{0, 0, 0}, {3, 4, 0}, {7, 1, 0}, {10, 5, 0}}, {1, 0, 0}, {0, -1, 0}},
      {{{0, 0, 0}, {1, 2, 3}, {2, 0, 1}, {5, 5, 5}, {6, -1, 2}, {9, 0, 0}, {12, 3, 1}}, {0, 0, 1}, {}},
      {{{1, 1, 0}, {5, 2, 0}}, {}, {}},
      {{{1, 1, 0}, {5, 2, 0}, {8, -3, 0}}, {0, 1, 0}, {1, 1, 0}},
      // Closed: it ends where it starts.
      {{{0, 0, 0}, {4, 0, 0}, {5, 3, 0}, {1, 4, 0}, {0, 0, 0}}, {}, {}},
  };
  for (const Case& c : cases) {
    OdDbSplinePtr s = OdDbSpline::createObject();
    s->setDatabaseDefaults(db);
    s->setFitData(c.fit, 3, 0.0, c.startTangent, c.endTangent);
    // A cubic through n points has n + 2 control points here, with or without given tangents: two
    // points give 4, and the closed run of five gives 7.
    EXPECT_EQ(s->numControlPoints(), int(c.fit.size()) + 2);
    // The curve runs along the given tangents at its ends.
    double t0 = 0, t1 = 0;
    OdGeVector3d d;
    ASSERT_EQ(s->getStartParam(t0), eOk);
    ASSERT_EQ(s->getEndParam(t1), eOk);
    for (const auto& [t, tangent] : {std::make_pair(t0, c.startTangent), std::make_pair(t1, c.endTangent)}) {
      // A zero vector means that no tangent was asked for at that end.
      if (tangent.length() == 0)
        continue;
      ASSERT_EQ(s->getFirstDeriv(t, d), eOk);
      // Both vectors are brought to unit length because only the direction is prescribed. The
      // sense counts too: an end tangent of (0, -1, 0) must not come out pointing up.
      EXPECT_TRUE((d * (1 / d.length())).isEqualTo(tangent * (1 / tangent.length()), OdGeTol(1e-12)));
    }
    // Every fit point is on the curve.
    for (const OdGePoint3d& f : c.fit) {
      double t = 0;
      OdGePoint3d p;
      ASSERT_EQ(s->getParamAtPoint(f, t), eOk);
      ASSERT_EQ(s->getPointAtParam(t, p), eOk);
      EXPECT_LE(p.distanceTo(f), 1e-9);
    }
    // A closed run turns through its seam without a corner.
    if (c.fit.front() == c.fit.back() && c.startTangent.length() == 0) {
      EXPECT_TRUE(s->isClosed());
      OdGeVector3d a, b;
      ASSERT_EQ(s->getFirstDeriv(t0, a), eOk);
      ASSERT_EQ(s->getFirstDeriv(t1, b), eOk);
      // The full derivatives are compared, so speed as well as direction must agree across the
      // seam.
      EXPECT_TRUE(a.isEqualTo(b, OdGeTol(1e-12)));
    }
    ms->appendOdDbEntity(s);
  }
  // Ends the write access to model space before the drawing is saved.
  ms.release();
  const auto file = dir.path("fit.dxf");
  db->writeFile(Kit::odPath(file), OdDb::kDxf, OdDb::vAC27);
  bool ok = false;
  const std::string out = runCurveTool("splinecheck '" + file.string() + "'", &ok);
  ASSERT_TRUE(ok) << out;
  std::istringstream is(out);
  std::string handle;
  double worst = 0;
  int fit = 0, ctrl = 0, seen = 0;
  // Each line gives a handle, the largest miss, and the numbers of fit and control points. Reading
  // stops at the first text that does not parse, which the count after the loop turns into a
  // failure.
  while (is >> handle >> worst >> fit >> ctrl) {
    SCOPED_TRACE(handle);
    ++seen;
    EXPECT_GE(worst, 0.0);
    EXPECT_LE(worst, 1e-9);
    EXPECT_EQ(ctrl, fit + 2);
  }
  EXPECT_EQ(seen, int(cases.size())) << out;
  // Other degrees are not drawn through points.
  OdDbSplinePtr quad = OdDbSpline::createObject();
  // The refusal comes before anything is stored, so the spline still has no control points.
  EXPECT_THROW(quad->setFitData(cases[0].fit, 2, 0, {}, {}), OdError);
  EXPECT_EQ(quad->numControlPoints(), 0);
}

} // namespace
