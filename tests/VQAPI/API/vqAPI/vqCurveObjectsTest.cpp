// The line and circle objects over temporary kit entities (no drawing): their
// own points, radius and thickness, and the curve queries over the exact
// geometry: lengths, areas, parameter ranges with both ends included,
// closest points with and without extension, the three evaluations with
// their derivatives appended to what the lists held, and every null output
// refused before anything is written.
#include "VqApiQtApplication.h"
#include "VqMathStubs.h"
#include "vqCircleArc_o.h"
#include "vqCircle_o.h"
#include "vqLine_o.h"
#include <OdDbArc.h>
#include <OdDbCircle.h>
#include <OdDbLine.h>
#include <OdGeMatrix3d.h>
#include <OdKit.h>
#include <cmath>
#include <memory>

namespace {

// The kit, started for the entities these tests make.
class KitCurves : public ::testing::Test
{
protected:
  // GoogleTest calls this once before the first test of a suite, and each of the four suites
  // derived from this class inherits it. The kit is therefore started and stopped once per suite,
  // not once per test.
  static void SetUpTestSuite()
  {
    // The attach flag makes the smart pointer take over the reference the new object already holds
    // instead of adding a second one.
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  // Balances odInitialize after the last test of the suite. The curves are locals of the tests, so
  // they are gone before the kit shuts down; a curve kept in a static would outlive it.
  static void TearDownTestSuite() { odUninitialize(); }
};
// The empty subclasses only give each group of tests its own suite name; the kit handling is
// inherited unchanged.
class LineObject : public KitCurves {};
class CircleObject : public KitCurves {};
class CurveEvaluation : public KitCurves {};
class ArcObject : public KitCurves {};

const double kPi = 3.14159265358979323846;

// Reduces three components to one length, so a single EXPECT_NEAR against 0 bounds the error in x,
// y and z together.
double gap(OdGeVector3d const& a, OdGeVector3d const& b) { return (a - b).length(); }

// The line is created on its own and added to no database. The caller owns the returned wrapper,
// which is built from a null first argument and the smart pointer to the entity.
std::unique_ptr<vqLine_o> line(OdGePoint3d const& a, OdGePoint3d const& b)
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(a);
  l->setEndPoint(b);
  return std::make_unique<vqLine_o>(nullptr, l);
}

// A circle about the world point c; the kit keeps the centre in the
// coordinates of the circle's own plane, as drawing files do.
std::unique_ptr<vqCircle_o> circle(OdGePoint3d const& c, double r, OdGeVector3d const& normal = OdGeVector3d(0, 0, 1))
{
  OdDbCirclePtr k = OdDbCircle::createObject();
  // With the default normal the matrix is the identity and c passes unchanged. With a tilted
  // normal the conversion matters: without it the circle would not lie about c, and the radial
  // checks of the tilted circle test would fail.
  k->setCenter(OdGeMatrix3d::worldToPlane(normal) * c);
  k->setRadius(r);
  k->setNormal(normal);
  return std::make_unique<vqCircle_o>(nullptr, k);
}

TEST_F(LineObject, LengthAndDistanceOfTheThreeFourFiveLine)
{
  auto l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
  EXPECT_EQ(l->getVqType(), vqLineType);
  double length = -1;
  ASSERT_EQ(l->GetLength(&length), 1);
  EXPECT_DOUBLE_EQ(length, 5);
  double x = 0, y = 0, z = 0, param = 0;
  QList<double> first, second;
  // A line's parameter is the distance from its first point, so distance 5 on this line gives
  // parameter 5. It is also the exact end, which must still count as on the line.
  ASSERT_EQ(l->EvaluateAtDistance(5, &x, &y, &z, &param, &first, &second), 1);
  EXPECT_DOUBLE_EQ(x, 3);
  EXPECT_DOUBLE_EQ(y, 4);
  EXPECT_DOUBLE_EQ(z, 0);
  EXPECT_DOUBLE_EQ(param, 5);
  ASSERT_EQ(first.size(), 3);
  ASSERT_EQ(second.size(), 3);
  // The first derivative is the unit direction, (3, 4, 0) / 5 = (0.6, 0.8, 0), because the
  // parameter runs by length.
  EXPECT_NEAR(gap(OdGeVector3d(first[0], first[1], first[2]), OdGeVector3d(0.6, 0.8, 0)), 0, 1e-15);
  EXPECT_EQ(second, (QList<double>{0, 0, 0}));
  double start = -1, end = -1;
  ASSERT_EQ(l->GetEndParams(&start, &end), 1);
  EXPECT_EQ(start, 0);
  EXPECT_DOUBLE_EQ(end, 5);
  // Past its end a line has no point at that distance.
  EXPECT_EQ(l->EvaluateAtDistance(5.5, &x, &y, &z, &param, &first, &second), 0);
  // x held 3 from the successful call, so 0 here shows that a failed evaluation clears its plain
  // outputs, unlike the lists checked next.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(first.size(), 3) << "a failed evaluation leaves the lists alone";
}

TEST_F(LineObject, ClosestPointBeyondTheEndIsTheEndUnlessExtended)
{
  auto l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  double x = 0, y = 0, z = 0;
  // The foot of the perpendicular from (15, 3, 0) is (15, 0, 0), 5 beyond the end, so the answer
  // is held at (10, 0, 0). The call with true below treats the line as endless and returns the
  // foot itself.
  ASSERT_EQ(l->GetClosestPointOn(15, 3, 0, false, &x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(10, 0, 0)), 0);
  ASSERT_EQ(l->GetClosestPointOn(15, 3, 0, true, &x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(15, 0, 0)), 0);
  ASSERT_EQ(l->GetClosestPointOn(4, -2, 7, &x, &y, &z), 1) << "the form without the flag does not extend";
  EXPECT_EQ(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(4, 0, 0)), 0);
  // Starts at -1 so that the expected 0 can only come from the call.
  double area = -1;
  ASSERT_EQ(l->GetArea(&area), 1);
  EXPECT_EQ(area, 0);
}

TEST_F(LineObject, PointsAndThicknessChangeAsGiven)
{
  auto l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
  ASSERT_EQ(l->SetFirstPoint(1, 2, 3), 1);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(l->GetFirstPoint(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(1, 2, 3)), 0);
  ASSERT_EQ(l->GetSecondPoint(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(3, 4, 0)), 0) << "the second point is unchanged";
  ASSERT_EQ(l->SetSecondPoint(1, 2, 8), 1);
  double length = 0;
  ASSERT_EQ(l->GetLength(&length), 1);
  EXPECT_DOUBLE_EQ(length, 5) << "the queries see the changed line";
  // Thickness keeps its sign, while a radius put on a circle or an arc loses it.
  ASSERT_EQ(l->put_Thickness(-1), 1);
  double t = 0;
  ASSERT_EQ(l->get_Thickness(&t), 1);
  EXPECT_EQ(t, -1) << "a negative thickness stays negative";
}

// Angles are in radians, counted from the x axis about the centre. No normal is set here, so the
// centre needs no conversion as it does in circle().
std::unique_ptr<vqCircleArc_o> arc(OdGePoint3d const& c, double r, double start, double end)
{
  OdDbArcPtr k = OdDbArc::createObject();
  k->setCenter(c);
  k->setRadius(r);
  k->setStartAngle(start);
  k->setEndAngle(end);
  return std::make_unique<vqCircleArc_o>(nullptr, k);
}

// A quarter arc from 90 to 180 degrees: its span, its area between chord
// and arc, its ends as the closest points off its span; angles in radians
// unchanged, and equal angles a full turn.
TEST_F(ArcObject, QuarterArcSpanAreaAndClosestPoints)
{
  // Centre (1, 1), radius 2: the arc starts at (1, 3) and ends at (-1, 1). The closest-point
  // checks below rely on these two points.
  auto a = arc(OdGePoint3d(1, 1, 0), 2, kPi / 2, kPi);
  EXPECT_EQ(a->getVqType(), vqCircleArcType);
  double start = 0, end = 0, length = 0, area = 0;
  ASSERT_EQ(a->GetEndParams(&start, &end), 1);
  EXPECT_DOUBLE_EQ(start, kPi / 2);
  EXPECT_DOUBLE_EQ(end, kPi);
  ASSERT_EQ(a->GetLength(&length), 1);
  // Radius times sweep: 2 * (pi / 2) = pi.
  EXPECT_NEAR(length, kPi, 1e-12);
  ASSERT_EQ(a->GetArea(&area), 1);
  // The area of a circular segment, r * r / 2 * (sweep - sin(sweep)), here 2 * (pi / 2 - 1). It is
  // the sector less the triangle to the centre.
  EXPECT_NEAR(area, 2 * (kPi / 2 - 1), 1e-12);
  double x = 0, y = 0, z = 0;
  // Seen from the centre this point lies about 7 degrees below the x axis, outside the span. The
  // start (1, 3) is about 4.7 away and the end (-1, 1) about 6.0, so the start wins.
  ASSERT_EQ(a->GetClosestPointOn(5, 0.5, 0, false, &x, &y, &z), 1) << "off the span, below its start";
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(1, 3, 0)), 0, 1e-12);
  // Straight below the centre, at 270 degrees: the end is about 6.3 away and the start 8.
  ASSERT_EQ(a->GetClosestPointOn(1, -5, 0, &x, &y, &z), 1) << "off the span, nearer its end";
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(-1, 1, 0)), 0, 1e-12);
  ASSERT_EQ(a->GetClosestPointOn(5, 1, 0, true, &x, &y, &z), 1) << "extended: the whole circle";
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(3, 1, 0)), 0, 1e-12);
  double param = 0, dist = 0;
  QList<double> first, second;
  // Half of the length pi is pi / 2. Divided by the radius 2 that is pi / 4 past the start angle,
  // so the parameter is pi / 2 + pi / 4 = 0.75 * pi.
  ASSERT_EQ(a->EvaluateAtDistance(kPi / 2, &x, &y, &z, &param, &first, &second), 1);
  EXPECT_NEAR(param, 0.75 * kPi, 1e-12);
  EXPECT_EQ(a->EvaluateAtParameter(0.1, &x, &y, &z, &dist, &first, &second), 0) << "before the start angle";

  ASSERT_EQ(a->put_StartAngle(-kPi / 2), 1);
  double angle = 0;
  ASSERT_EQ(a->get_StartAngle(&angle), 1);
  EXPECT_EQ(angle, -kPi / 2) << "kept as given";
  // The end now equals the start set above. The sweep is read as 2 * pi rather than 0, giving the
  // length 2 * 2 * pi.
  ASSERT_EQ(a->put_EndAngle(-kPi / 2), 1);
  ASSERT_EQ(a->GetLength(&length), 1);
  EXPECT_NEAR(length, 4 * kPi, 1e-12) << "equal angles make a full turn";
  ASSERT_EQ(a->put_Radius(-0.5), 1);
  double r = 0;
  ASSERT_EQ(a->get_Radius(&r), 1);
  EXPECT_EQ(r, 0.5);
}

// Normals from math vectors, a zero one refused, and handed out as a new
// math vector on every call; a line's segment from a math line's two
// points.
TEST_F(LineObject, NormalsAndTheSegmentFromMathValues)
{
  auto l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
  auto c = circle(OdGePoint3d(0, 0, 0), 1);
  auto a = arc(OdGePoint3d(0, 0, 0), 1, 0, 1);
  // The tilted vector is deliberately not of unit length, so the checks below also show that a
  // normal is normalised when it is set.
  HeldVector zero(0, 0, 0), tilted(0, 2, 2);
  EXPECT_EQ(l->SetNormal(nullptr), 0);
  for (vqObject* o : {static_cast<vqObject*>(l.get()), static_cast<vqObject*>(c.get()), static_cast<vqObject*>(a.get())}) {
    SCOPED_TRACE(o->getVqType());
    // set and get find the concrete type by trying the casts in turn, and the last return takes
    // whatever is left to be an arc. A further type in the loop needs its own branch in both.
    auto set = [&](vqMathVector* v) {
      if (auto* x = dynamic_cast<vqLine_o*>(o))
        return x->SetNormal(v);
      if (auto* x = dynamic_cast<vqCircle_o*>(o))
        return x->SetNormal(v);
      return dynamic_cast<vqCircleArc_o*>(o)->SetNormal(v);
    };
    auto get = [&](vqMathVector** v) {
      if (auto* x = dynamic_cast<vqLine_o*>(o))
        return x->GetNormal(v);
      if (auto* x = dynamic_cast<vqCircle_o*>(o))
        return x->GetNormal(v);
      return dynamic_cast<vqCircleArc_o*>(o)->GetNormal(v);
    };
    auto normal = [&] {
      vqMathVector* v = nullptr;
      // No curve here has this normal, so the comparisons fail if no vector comes back.
      OdGeVector3d n(-1, -1, -1);
      EXPECT_EQ(get(&v), 1);
      // The caller owns the vector handed out; this frees it once its coordinates are copied.
      std::unique_ptr<vqObject> keep(v);
      if (v)
        v->GetCoordinates(&n.x, &n.y, &n.z);
      return n;
    };
    EXPECT_EQ(get(nullptr), 0);
    EXPECT_EQ(normal(), OdGeVector3d(0, 0, 1));
    EXPECT_EQ(set(&zero), 0);
    EXPECT_EQ(normal(), OdGeVector3d(0, 0, 1));
    EXPECT_EQ(set(&tilted), 1);
    EXPECT_LT((normal() - OdGeVector3d(0, 1, 1).normal()).length(), 1e-12) << "right after it was set, as its direction";
    vqMathVector* first = nullptr;
    vqMathVector* second = nullptr;
    ASSERT_EQ(get(&first), 1);
    ASSERT_EQ(get(&second), 1);
    // Both vectors are held at the same time. If the first were freed before the second call, its
    // address could be reused and the comparison would prove nothing.
    std::unique_ptr<vqObject> keepFirst(first), keepSecond(second);
    EXPECT_NE(first, second);
  }
  // The loop left the circle with the tilted normal. This reads it from the kit entity itself, not
  // through the wrapper's GetNormal.
  OdDbCirclePtr kit = OdDbCircle::cast(c->GetObjectPtr(false, false).get());
  EXPECT_LT((kit->normal() - OdGeVector3d(0, 1, 1).normal()).length(), 1e-12) << "the kit holds the unit normal";

  HeldLine segment(1, 1, 1, 2, 3, 4);
  EXPECT_EQ(l->put_MathLine(nullptr), 0);
  ASSERT_EQ(l->put_MathLine(&segment), 1);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(l->GetFirstPoint(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(1, 1, 1)), 0);
  ASSERT_EQ(l->GetSecondPoint(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(2, 3, 4)), 0);

  // The line's own math line: bounded, its two points, a new one each time,
  // and it makes another line the same segment.
  EXPECT_EQ(l->get_MathLine(nullptr), 0);
  vqMathLine* first = nullptr;
  vqMathLine* again = nullptr;
  ASSERT_EQ(l->get_MathLine(&first), 1);
  ASSERT_EQ(l->get_MathLine(&again), 1);
  std::unique_ptr<vqObject> keepFirst(first), keepAgain(again);
  EXPECT_NE(first, again);
  // Starts as the other type, so Bounded must have been written by GetType.
  vqMathLineType_e type = vqMathLineType_Infinite;
  ASSERT_EQ(first->GetType(&type), 1);
  EXPECT_EQ(type, vqMathLineType_Bounded);
  // Both points differ from the segment's, so both must be replaced for the checks to pass.
  auto other = line(OdGePoint3d(9, 9, 9), OdGePoint3d(8, 8, 8));
  ASSERT_EQ(other->put_MathLine(first), 1);
  ASSERT_EQ(other->GetFirstPoint(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(1, 1, 1)), 0);
  ASSERT_EQ(other->GetSecondPoint(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(2, 3, 4)), 0);
}

// Points on a curve, and on its extension only.
TEST_F(CurveEvaluation, PointsOnTheCurveNotOnItsExtension)
{
  auto l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  auto c = circle(OdGePoint3d(0, 0, 0), 2);
  auto a = arc(OdGePoint3d(0, 0, 0), 2, 0, kPi / 2);
  EXPECT_TRUE(l->IsPointOnCurve(4, 0, 0));
  EXPECT_TRUE(l->IsPointOnCurve(OdGePoint3d(10, 0, 0)));
  EXPECT_FALSE(l->IsPointOnCurve(12, 0, 0)) << "beyond the end";
  // A point 1e-6 off the line is already refused, so the tolerance of the test must stay tighter
  // than that.
  EXPECT_FALSE(l->IsPointOnCurve(4, 1e-6, 0));
  EXPECT_TRUE(c->IsPointOnCurve(0, -2, 0));
  EXPECT_FALSE(c->IsPointOnCurve(0, 0, 0));
  EXPECT_TRUE(a->IsPointOnCurve(0, 2, 0));
  EXPECT_FALSE(a->IsPointOnCurve(0, -2, 0)) << "on the circle, off the arc";
}

TEST_F(CircleObject, RadiusSignDroppedZeroRefusedThicknessKept)
{
  auto c = circle(OdGePoint3d(1, 2, 0), 3);
  EXPECT_EQ(c->getVqType(), vqCircleType);
  ASSERT_EQ(c->put_Radius(-2.5), 1);
  double r = 0;
  ASSERT_EQ(c->get_Radius(&r), 1);
  EXPECT_EQ(r, 2.5);
  EXPECT_EQ(c->put_Radius(0), 0) << "the kit refuses a zero radius";
  ASSERT_EQ(c->get_Radius(&r), 1);
  EXPECT_EQ(r, 2.5) << "a refused radius leaves the circle as it was";
  ASSERT_EQ(c->SetCenter(-1, 0, 4), 1);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(c->GetCenter(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(-1, 0, 4)), 0);
  ASSERT_EQ(c->put_Thickness(-1), 1);
  double t = 0;
  ASSERT_EQ(c->get_Thickness(&t), 1);
  EXPECT_EQ(t, -1);
}

TEST_F(CircleObject, LengthAreaAndTheFullTurnOfParameters)
{
  auto c = circle(OdGePoint3d(1, 2, 0), 3);
  double length = 0, area = 0, start = -1, end = -1;
  ASSERT_EQ(c->GetLength(&length), 1);
  EXPECT_NEAR(length, 6 * kPi, 1e-12);
  ASSERT_EQ(c->GetArea(&area), 1);
  EXPECT_NEAR(area, 9 * kPi, 1e-12);
  ASSERT_EQ(c->GetEndParams(&start, &end), 1);
  EXPECT_EQ(start, 0);
  // A circle's parameter is the angle in radians, so the range ends at 2 * pi whatever the radius,
  // while a line's range ends at its length.
  EXPECT_NEAR(end, 2 * kPi, 1e-15);
  double x = 0, y = 0, z = 0;
  // Dropped into the plane the point is (10, 2, 0), 9 from the centre along x. Moving it in to the
  // radius 3 gives (4, 2, 0).
  ASSERT_EQ(c->GetClosestPointOn(10, 2, 5, &x, &y, &z), 1) << "a point above the plane projects onto the rim";
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(4, 2, 0)), 0, 1e-12);
}

// Evaluations at both ends of the range and between them, and just beyond.
struct Evaluation
{
  const char* name;
  bool isCircle;
  // A distance from the start for the line, an angle in radians for the circle.
  double param;
  // When false, the call must return 0 with point and distance cleared, and the two derivative
  // fields of the row are not read.
  bool ok;
  OdGePoint3d point;
  double dist;
  OdGeVector3d first, second;
};

// The rows hold for the curves built in the test below: the line from the origin to (3, 4, 0) and
// the circle about (1, 2, 0) with radius 3. Change both together. For the circle the distance is 3
// times the angle, so a quarter turn gives 1.5 * pi. The rows 1e-9 outside a range demand a
// refusal even that close to its ends.
const Evaluation kEvaluations[] = {
  {"line start", false, 0, true, {0, 0, 0}, 0, {0.6, 0.8, 0}, {0, 0, 0}},
  {"line end", false, 5, true, {3, 4, 0}, 5, {0.6, 0.8, 0}, {0, 0, 0}},
  {"line middle", false, 2.5, true, {1.5, 2, 0}, 2.5, {0.6, 0.8, 0}, {0, 0, 0}},
  {"line before start", false, -1e-9, false, {0, 0, 0}, 0, {}, {}},
  {"line beyond end", false, 5 + 1e-9, false, {0, 0, 0}, 0, {}, {}},
  {"circle start", true, 0, true, {4, 2, 0}, 0, {0, 3, 0}, {-3, 0, 0}},
  {"circle quarter", true, kPi / 2, true, {1, 5, 0}, 1.5 * kPi, {-3, 0, 0}, {0, -3, 0}},
  {"circle end", true, 2 * kPi, true, {4, 2, 0}, 6 * kPi, {0, 3, 0}, {-3, 0, 0}},
  {"circle beyond end", true, 2 * kPi + 1e-9, false, {0, 0, 0}, 0, {}, {}},
};

TEST_F(CurveEvaluation, AtParameterWithinAndBeyondTheRange)
{
  for (const Evaluation& e : kEvaluations) {
    SCOPED_TRACE(e.name);
    auto l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
    auto c = circle(OdGePoint3d(1, 2, 0), 3);
    double x = 0, y = 0, z = 0, dist = 0;
    // Filled beforehand with distinct values, so that appending, replacing and leaving alone can
    // be told apart.
    QList<double> first{7, 8}, second{9, 10};
    const int status = e.isCircle ? c->EvaluateAtParameter(e.param, &x, &y, &z, &dist, &first, &second)
                                  : l->EvaluateAtParameter(e.param, &x, &y, &z, &dist, &first, &second);
    ASSERT_EQ(status, e.ok ? 1 : 0);
    EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(e.point), 0, 1e-12);
    EXPECT_NEAR(dist, e.dist, 1e-12);
    if (!e.ok) {
      EXPECT_EQ(first, (QList<double>{7, 8}));
      EXPECT_EQ(second, (QList<double>{9, 10}));
      continue;
    }
    ASSERT_EQ(first.size(), 5) << "the old values stay in front";
    ASSERT_EQ(second.size(), 5);
    EXPECT_EQ(first.mid(0, 2), (QList<double>{7, 8}));
    EXPECT_NEAR(gap(OdGeVector3d(first[2], first[3], first[4]), e.first), 0, 1e-12);
    EXPECT_NEAR(gap(OdGeVector3d(second[2], second[3], second[4]), e.second), 0, 1e-12);
  }
}

TEST_F(CurveEvaluation, AtPointGivesTheParameterOfPointsOnTheCurveOnly)
{
  auto c = circle(OdGePoint3d(1, 2, 0), 3);
  double param = -1, dist = -1;
  QList<double> first, second;
  // The point is 3 straight below the centre, at 270 degrees: parameter 1.5 * pi, distance 3 * 1.5
  // * pi = 4.5 * pi. The derivative (-3 sin t, 3 cos t, 0) is (3, 0, 0) there.
  ASSERT_EQ(c->EvaluateAtPoint(1, -1, 0, &param, &dist, &first, &second), 1);
  EXPECT_NEAR(param, 1.5 * kPi, 1e-12);
  EXPECT_NEAR(dist, 4.5 * kPi, 1e-12);
  EXPECT_NEAR(gap(OdGeVector3d(first[0], first[1], first[2]), OdGeVector3d(3, 0, 0)), 0, 1e-12);
  EXPECT_EQ(c->EvaluateAtPoint(1, 2, 0, &param, &dist, &first, &second), 0) << "the centre is not on the circle";
  // Cleared from the 1.5 * pi of the call before, while the list keeps its three values.
  EXPECT_EQ(param, 0);
  EXPECT_EQ(first.size(), 3);
  auto l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
  EXPECT_EQ(l->EvaluateAtPoint(6, 8, 0, &param, &dist, &first, &second), 0) << "on the extension, off the line";
}

// A circle whose plane is tilted: every point lies on the rim in the plane
// across the normal, and the derivatives are those of the points.
TEST_F(CurveEvaluation, TiltedCircleStaysInItsPlaneWithMatchingDerivatives)
{
  // The vector (1, -2, 2) has length 3, so the factor makes it a unit normal.
  const OdGeVector3d n = OdGeVector3d(1, -2, 2) * (1.0 / 3.0);
  const OdGePoint3d centre(5, -1, 2);
  auto c = circle(centre, 2, n);
  // The values stay below 2 * pi, about 6.283, so that t + h is still within the range.
  for (double t : {0.0, 0.3, 1.7, 3.1, 5.9}) {
    SCOPED_TRACE(t);
    double x = 0, y = 0, z = 0, dist = 0, xh = 0, yh = 0, zh = 0, dh = 0;
    QList<double> first, second, f2, s2;
    ASSERT_EQ(c->EvaluateAtParameter(t, &x, &y, &z, &dist, &first, &second), 1);
    const OdGeVector3d radial = OdGePoint3d(x, y, z) - centre;
    EXPECT_NEAR(radial.length(), 2, 1e-12);
    // The dot product with the normal is zero for a point in the circle's plane.
    EXPECT_NEAR(radial.x * n.x + radial.y * n.y + radial.z * n.z, 0, 1e-12);
    EXPECT_NEAR(dist, 2 * t, 1e-12);
    const double h = 1e-6;
    ASSERT_EQ(c->EvaluateAtParameter(t + h, &xh, &yh, &zh, &dh, &f2, &s2), 1);
    // A forward difference is off by about h / 2 times the second derivative, here 1e-6 for radius
    // 2, which is why the tolerance below is 1e-5 and not 1e-12.
    const OdGeVector3d numeric = (OdGePoint3d(xh, yh, zh) - OdGePoint3d(x, y, z)) * (1 / h);
    EXPECT_NEAR(gap(numeric, OdGeVector3d(first[0], first[1], first[2])), 0, 1e-5);
    // On a circle run through by angle, the second derivative points from the rim back to the
    // centre with the length of the radius.
    EXPECT_NEAR(gap(OdGeVector3d(second[0], second[1], second[2]), radial * -1.0), 0, 1e-12);
  }
}

TEST_F(CurveEvaluation, NullOutputsAreRefusedBeforeAnythingIsWritten)
{
  auto l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
  auto c = circle(OdGePoint3d(0, 0, 0), 1);
  // Passed for the non-null number outputs, so a write to one of them before the refusal would
  // change the 7. The nulls stand in different places, so checking only the first or last output
  // is not enough.
  double d = 7;
  QList<double> list;
  EXPECT_EQ(l->GetLength(nullptr), 0);
  EXPECT_EQ(c->GetArea(nullptr), 0);
  EXPECT_EQ(l->GetEndParams(&d, nullptr), 0);
  EXPECT_EQ(d, 7);
  EXPECT_EQ(l->GetClosestPointOn(0, 0, 0, false, &d, &d, nullptr), 0);
  EXPECT_EQ(l->EvaluateAtParameter(0, &d, &d, &d, &d, &list, nullptr), 0);
  EXPECT_EQ(c->EvaluateAtPoint(1, 0, 0, &d, &d, nullptr, &list), 0);
  EXPECT_EQ(c->EvaluateAtDistance(0, &d, nullptr, &d, &d, &list, &list), 0);
  EXPECT_EQ(d, 7);
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(l->GetFirstPoint(&d, &d, nullptr), 0);
  EXPECT_EQ(c->GetCenter(nullptr, &d, &d), 0);
  EXPECT_EQ(c->get_Radius(nullptr), 0);
  EXPECT_EQ(l->get_Thickness(nullptr), 0);
}

} // namespace
