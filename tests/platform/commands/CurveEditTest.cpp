// The geometry of FILLET, CHAMFER, TRIM, EXTEND and STRETCH on lines, arcs,
// circles and polylines of no drawing: each case is an edit and where the
// entities' ends must land, or a refusal that leaves them as they were.
#include "CJxCurveEdit.h"
#include <OdDbArc.h>
#include <OdDbCircle.h>
#include <OdDbHostAppServices.h>
#include <OdDbLine.h>
#include <OdDbPolyline.h>
#include <OdKit.h>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>

using namespace JxCurveEdit;

namespace {

// Brings the kit up once before the first test and down after the last. The entities below are
// made with createObject(), which relies on the kit being initialized, although none of them joins
// a database.
class KitEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    // kOdRxObjAttach makes the smart pointer take over the reference the new object is born with;
    // adding another would leave the object one release short of being freed.
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  void TearDown() override { odUninitialize(); }
};
// The initializer runs at static initialization, before the tests start, which is when an
// environment has to be registered. GoogleTest owns the object and deletes it, so nothing here
// may.
const auto* g_kit = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

const double kPi = 3.141592653589793;

OdDbLinePtr line(double x1, double y1, double x2, double y2)
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(OdGePoint3d(x1, y1, 0));
  l->setEndPoint(OdGePoint3d(x2, y2, 0));
  return l;
}

// Angles are in radians and the arc runs counterclockwise from a1 to a2, so 0 to kPi is the upper
// half of the circle.
OdDbArcPtr arc(double cx, double cy, double r, double a1, double a2)
{
  OdDbArcPtr a = OdDbArc::createObject();
  a->setCenter(OdGePoint3d(cx, cy, 0));
  a->setRadius(r);
  a->setStartAngle(a1);
  a->setEndAngle(a2);
  return a;
}

// Vertices get no bulge, so the segments are straight. A closed polyline gets its last segment
// from the flag; the first point must not be repeated at the end.
OdDbPolylinePtr polyline(std::vector<OdGePoint2d> const& points, bool closed = false)
{
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  for (unsigned i = 0; i < points.size(); ++i)
    p->addVertexAt(i, points[i]);
  p->setClosed(closed);
  return p;
}

// Compares x and y only; z is left unchecked.
void expectPoint(OdGePoint3d const& p, double x, double y)
{
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

// The ends are compared in order, so a line whose start and end were swapped fails. The ASSERT
// leaves only this helper: the calling test goes on after a failure. The raw pointer stays valid
// because the caller holds the entity.
void expectLine(OdDbEntity const* e, double x1, double y1, double x2, double y2)
{
  OdDbLine const* l = OdDbLine::cast(e).get();
  ASSERT_NE(l, nullptr);
  expectPoint(l->startPoint(), x1, y1);
  expectPoint(l->endPoint(), x2, y2);
}

OdGePoint3d arcPoint(OdDbArc const* a, double angle)
{
  return OdGePoint3d(a->center().x + a->radius() * std::cos(angle), a->center().y + a->radius() * std::sin(angle), 0);
}

} // namespace

// Two lines meeting at a corner, the radius and the picks; the lines'
// new ends and the arc between them (none for radius 0).
TEST(CurveEditFillet, TwoLinesAreCutBackToTheTangentPointsOfTheArc)
{
  struct Case {
    const char* name;
    // Each line is x1, y1, x2, y2, start first; wantA and wantB use the same layout.
    double a[4], b[4];
    OdGePoint3d p1, p2;
    double radius;
    double wantA[4], wantB[4];
    bool arc;
    double cx, cy;
  };
  // In the L corner the arc's centre lies 2 from both lines, at (8, 2), so the lines end below and
  // beside it at (8, 0) and (10, 2). In the crossing case the picks at x = 15 and y = 5 keep the
  // right and upper halves, so it is the first line's start that moves, from 0 to 11.
  const Case cases[] = {
    {"an L corner", {0, 0, 10, 0}, {10, 0, 10, 10}, {5, 0, 0}, {10, 5, 0}, 2, {0, 0, 8, 0}, {10, 2, 10, 10}, true, 8, 2},
    {"lines that stop short are extended", {0, 0, 6, 0}, {10, 3, 10, 10}, {2, 0, 0}, {10, 8, 0}, 1, {0, 0, 9, 0},
     {10, 1, 10, 10}, true, 9, 1},
    {"radius 0 makes the corner", {0, 0, 6, 0}, {10, 3, 10, 10}, {2, 0, 0}, {10, 8, 0}, 0, {0, 0, 10, 0},
     {10, 0, 10, 10}, false, 0, 0},
    {"crossing lines keep the picked sides", {0, 0, 20, 0}, {10, -10, 10, 10}, {15, 0, 0}, {10, 5, 0}, 1,
     {11, 0, 20, 0}, {10, 1, 10, 10}, true, 11, 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbLinePtr a = line(c.a[0], c.a[1], c.a[2], c.a[3]), b = line(c.b[0], c.b[1], c.b[2], c.b[3]);
    // Fillet edits both lines in place and hands back just the new arc in o.created.
    const Outcome o = Fillet(a.get(), c.p1, b.get(), c.p2, c.radius);
    ASSERT_TRUE(o.done) << o.message;
    expectLine(a.get(), c.wantA[0], c.wantA[1], c.wantA[2], c.wantA[3]);
    expectLine(b.get(), c.wantB[0], c.wantB[1], c.wantB[2], c.wantB[3]);
    ASSERT_EQ(o.created.size(), c.arc ? 1u : 0u);
    if (c.arc) {
      OdDbArc const* f = OdDbArc::cast(o.created[0].get()).get();
      ASSERT_NE(f, nullptr);
      expectPoint(f->center(), c.cx, c.cy);
      EXPECT_NEAR(f->radius(), c.radius, 1e-9);
      // A quarter turn: the short way between the tangent points.
      EXPECT_NEAR(std::fmod(f->endAngle() - f->startAngle() + 2 * kPi, 2 * kPi), kPi / 2, 1e-9);
    }
  }
}

// What a fillet or chamfer cannot do changes nothing.
TEST(CurveEditFillet, RefusalsLeaveTheEntitiesAsTheyWere)
{
  struct Case {
    const char* name;
    // Holding the call as a function lets fillets and chamfers, with their different parameters,
    // share one table and one set of checks.
    std::function<Outcome(OdDbEntity*, OdDbEntity*)> edit;
    double a[4], b[4];
  };
  // The parallel lines have no corner. At the square corner a radius of 50 would put the tangent
  // points 50 along lines only 10 long, and the chamfer would need 20 of the same 10.
  const Case cases[] = {
    {"parallel lines", [](OdDbEntity* a, OdDbEntity* b) { return Fillet(a, {5, 0, 0}, b, {5, 5, 0}, 1); },
     {0, 0, 10, 0}, {0, 5, 10, 5}},
    {"a radius too large for the lines",
     [](OdDbEntity* a, OdDbEntity* b) { return Fillet(a, {5, 0, 0}, b, {10, 5, 0}, 50); }, {0, 0, 10, 0},
     {10, 0, 10, 10}},
    {"chamfer distances longer than the lines",
     [](OdDbEntity* a, OdDbEntity* b) { return Chamfer(a, {5, 0, 0}, b, {10, 5, 0}, 20, 1); }, {0, 0, 10, 0},
     {10, 0, 10, 10}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbLinePtr a = line(c.a[0], c.a[1], c.a[2], c.a[3]), b = line(c.b[0], c.b[1], c.b[2], c.b[3]);
    const Outcome o = c.edit(a.get(), b.get());
    // These are EXPECTs so that the line checks still run after a failure and show whether a
    // refused edit had already moved an end.
    EXPECT_FALSE(o.done);
    EXPECT_FALSE(o.message.empty());
    EXPECT_TRUE(o.created.empty());
    expectLine(a.get(), c.a[0], c.a[1], c.a[2], c.a[3]);
    expectLine(b.get(), c.b[0], c.b[1], c.b[2], c.b[3]);
  }
}

TEST(CurveEditFillet, ALineAndAnArcMeetTangentially)
{
  // The line y = 0 and an arc about (10, 5) of radius 3 from its bottom
  // (-90 degrees) round to its top: the fillet's centre lies 2 above the
  // line and 5 from the arc's centre.
  OdDbLinePtr l = line(0, 0, 20, 0);
  // The arc spans 1.2 radians either side of its bottom, about 3.51 to 5.91. The tangent point is
  // at about 3.79, inside that span, so the arc is shortened rather than extended.
  OdDbArcPtr a = arc(10, 5, 3, 3 * kPi / 2 - 1.2, 3 * kPi / 2 + 1.2);
  const Outcome o = Fillet(l.get(), {2, 0, 0}, a.get(), arcPoint(a.get(), 3 * kPi / 2), 2);
  ASSERT_TRUE(o.done) << o.message;
  ASSERT_EQ(o.created.size(), 1u);
  OdDbArc const* f = OdDbArc::cast(o.created[0].get()).get();
  // The circles touch from outside, so the centres are 3 + 2 = 5 apart, with a height difference
  // of 5 - 2 = 3. That leaves 4 sideways: x = 6 or x = 14. The line's pick at x = 2 calls for the
  // left one.
  const double cx = 10 - std::sqrt(25.0 - 9.0);
  expectPoint(f->center(), cx, 2);
  // The line ends under the fillet's centre; the arc, picked past the
  // tangent point, now starts there.
  expectLine(l.get(), 0, 0, cx, 0);
  // The arc's start should be (7.6, 3.2), which is 1.6 and 1.2 from the centre (6, 2), so exactly
  // the fillet's radius away.
  const OdGePoint3d start = arcPoint(a.get(), a->startAngle());
  EXPECT_NEAR(start.distanceTo(f->center()), 2, 1e-9);
}

TEST(CurveEditChamfer, TwoLinesGetTheCutBetweenTheDistances)
{
  OdDbLinePtr a = line(0, 0, 10, 0), b = line(10, 0, 10, 10);
  // The distances follow the order of the entities: 2 back from the corner on the first line, 3 on
  // the second. Unequal values would expose a swap.
  const Outcome o = Chamfer(a.get(), {5, 0, 0}, b.get(), {10, 5, 0}, 2, 3);
  ASSERT_TRUE(o.done) << o.message;
  expectLine(a.get(), 0, 0, 8, 0);
  expectLine(b.get(), 10, 3, 10, 10);
  ASSERT_EQ(o.created.size(), 1u);
  expectLine(o.created[0].get(), 8, 0, 10, 3);
}

TEST(CurveEditPolyline, EveryStraightCornerIsRoundedOrCut)
{
  // An open polyline with two corners and a closed square with four.
  struct Case {
    const char* name;
    bool closed, round;
    int corners;
    unsigned vertices;
  };
  // Each corner's vertex gives way to two. The open polyline keeps its two ends, 2 + 2 * 2 = 6;
  // the closed one has no ends, 4 * 2 = 8.
  const Case cases[] = {{"open, filleted", false, true, 2, 6},
                        {"closed, filleted", true, true, 4, 8},
                        {"closed, chamfered", true, false, 4, 8}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbPolylinePtr p = c.closed ? polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true)
                                 : polyline({{0, 0}, {10, 0}, {10, 10}, {20, 10}});
    int count = 0;
    const Outcome o = c.round ? FilletPolyline(p.get(), 1, count) : ChamferPolyline(p.get(), 1, 1, count);
    ASSERT_TRUE(o.done) << o.message;
    EXPECT_EQ(count, c.corners);
    EXPECT_EQ(p->numVerts(), c.vertices);
    // The corner at (10, 0) begins at (9, 0), after the two vertices of the
    // first corner when that one is rounded too; a rounded corner is a
    // quarter arc: bulge tan(pi / 8).
    const unsigned at = c.closed ? 2 : 1;
    OdGePoint3d v;
    p->getPointAt(at, v);
    expectPoint(v, 9, 0);
    // The bulge is positive because the path turns left here, from +x to +y, making the arc
    // counterclockwise; its value is about 0.414. A chamfer's segment is straight, so 0.
    EXPECT_NEAR(p->getBulgeAt(at), c.round ? std::tan(kPi / 8) : 0, 1e-9);
  }
  // Two segments of one polyline picked: only their corner.
  OdDbPolylinePtr p = polyline({{0, 0}, {10, 0}, {10, 10}});
  // The same entity is passed twice, and the picks alone tell the two segments apart.
  const Outcome o = Fillet(p.get(), {5, 0, 0}, p.get(), {10, 5, 0}, 2);
  ASSERT_TRUE(o.done) << o.message;
  ASSERT_EQ(p->numVerts(), 4u);
  OdGePoint3d t1, t2;
  p->getPointAt(1, t1);
  p->getPointAt(2, t2);
  expectPoint(t1, 8, 0);
  expectPoint(t2, 10, 2);
}

// Trim: the target, the cutting edges and the pick; the target's ends
// afterwards and the piece made besides (a target cut on both sides of the
// pick).
TEST(CurveEditTrim, ThePickedPieceBetweenTheCutsGoes)
{
  OdDbLinePtr edge = line(25, -5, 25, 5), edge2 = line(22, -5, 22, 5), far = line(100, -5, 100, 5);
  {
    SCOPED_TRACE("one edge, the pick beyond it");
    OdDbLinePtr t = line(20, 0, 30, 0);
    const Outcome o = Trim(t.get(), {28, 0, 0}, {edge.get()});
    ASSERT_TRUE(o.done) << o.message;
    expectLine(t.get(), 20, 0, 25, 0);
    EXPECT_TRUE(o.created.empty());
  }
  {
    SCOPED_TRACE("the pick between two edges cuts the line in two");
    OdDbLinePtr t = line(20, 0, 30, 0);
    // The edges are given with x = 25 before x = 22, so the result must depend on their place
    // along the line, not on the list. The target keeps the part at its start and the new line
    // takes the rest.
    const Outcome o = Trim(t.get(), {23, 0, 0}, {edge.get(), edge2.get()});
    ASSERT_TRUE(o.done) << o.message;
    expectLine(t.get(), 20, 0, 22, 0);
    ASSERT_EQ(o.created.size(), 1u);
    expectLine(o.created[0].get(), 25, 0, 30, 0);
  }
  {
    SCOPED_TRACE("an edge that does not reach the line cuts nothing");
    OdDbLinePtr t = line(20, 0, 30, 0);
    // The edge would meet the line's extension at x = 100, but the line ends at 30; only crossings
    // on the target itself count.
    const Outcome o = Trim(t.get(), {28, 0, 0}, {far.get()});
    EXPECT_FALSE(o.done);
    expectLine(t.get(), 20, 0, 30, 0);
  }
  {
    SCOPED_TRACE("an arc keeps the part away from the pick");
    OdDbArcPtr a = arc(0, 0, 10, 0, kPi);
    // This line also crosses the full circle at the bottom, which is not on the arc; only the
    // crossing at kPi / 2 may cut.
    OdDbLinePtr vertical = line(0, -20, 0, 20);
    const Outcome o = Trim(a.get(), {10 * std::cos(0.3), 10 * std::sin(0.3), 0}, {vertical.get()});
    ASSERT_TRUE(o.done) << o.message;
    EXPECT_NEAR(a->startAngle(), kPi / 2, 1e-9);
    EXPECT_NEAR(a->endAngle(), kPi, 1e-9);
  }
  {
    SCOPED_TRACE("an open polyline is cut inside a segment");
    OdDbPolylinePtr p = polyline({{0, 0}, {10, 0}, {10, 10}});
    OdDbLinePtr across = line(5, 5, 15, 5);
    // The pick is on the last segment, so everything from (10, 5) to the open end goes. The count
    // stays 3 because the last vertex is replaced by the cut point.
    const Outcome o = Trim(p.get(), {10, 8, 0}, {across.get()});
    ASSERT_TRUE(o.done) << o.message;
    ASSERT_EQ(p->numVerts(), 3u);
    OdGePoint3d end;
    p->getPointAt(2, end);
    expectPoint(end, 10, 5);
  }
}

TEST(CurveEditExtend, TheNearEndReachesTheNearestBoundary)
{
  OdDbLinePtr b1 = line(30, -5, 30, 5), b2 = line(40, -5, 40, 5), behind = line(-10, -5, -10, 5);
  {
    SCOPED_TRACE("a line to the nearer of two boundaries");
    OdDbLinePtr t = line(0, 0, 20, 0);
    // The farther boundary is listed first, so reaching 30 shows that distance decides. The one at
    // x = -10 lies behind the end being extended.
    const Outcome o = Extend(t.get(), {18, 0, 0}, {b2.get(), b1.get(), behind.get()});
    ASSERT_TRUE(o.done) << o.message;
    expectLine(t.get(), 0, 0, 30, 0);
  }
  {
    SCOPED_TRACE("the start end, picked near the start");
    OdDbLinePtr t = line(0, 0, 20, 0);
    const Outcome o = Extend(t.get(), {2, 0, 0}, {b1.get(), behind.get()});
    ASSERT_TRUE(o.done) << o.message;
    expectLine(t.get(), -10, 0, 20, 0);
  }
  {
    SCOPED_TRACE("no boundary ahead changes nothing");
    OdDbLinePtr t = line(0, 0, 20, 0);
    // This boundary runs parallel to the target, 1 above it, so the extension passes beneath
    // without meeting it.
    OdDbLinePtr above = line(25, 1, 35, 1);
    const Outcome o = Extend(t.get(), {18, 0, 0}, {above.get()});
    EXPECT_FALSE(o.done);
    expectLine(t.get(), 0, 0, 20, 0);
  }
  {
    SCOPED_TRACE("an arc round its circle");
    OdDbArcPtr a = arc(0, 0, 10, 0, kPi / 4);
    OdDbLinePtr vertical = line(0, 0, 0, 20);
    // The pick at 0.7 radians is near the end at kPi / 4, about 0.785, so the end moves on
    // counterclockwise and the start stays at 0.
    const Outcome o = Extend(a.get(), {10 * std::cos(0.7), 10 * std::sin(0.7), 0}, {vertical.get()});
    ASSERT_TRUE(o.done) << o.message;
    EXPECT_NEAR(a->endAngle(), kPi / 2, 1e-9);
  }
}

TEST(CurveEditStretch, PointsInsideThePolygonMoveAndTheRestStay)
{
  // The corners are listed in order round the box, which holds (10, 0) but neither (0, 0) nor (10,
  // 10).
  const std::vector<Vec2> box = {{8, -1}, {8, 1}, {12, 1}, {12, -1}};
  const OdGeVector3d d(5, 0, 0);
  OdDbLinePtr l = line(0, 0, 10, 0);
  EXPECT_TRUE(Stretch(l.get(), box, d));
  expectLine(l.get(), 0, 0, 15, 0);
  OdDbLinePtr outside = line(0, 5, 10, 5);
  // The result says whether anything moved: this line at y = 5 has no end in the box.
  EXPECT_FALSE(Stretch(outside.get(), box, d));
  expectLine(outside.get(), 0, 5, 10, 5);
  OdDbPolylinePtr p = polyline({{0, 0}, {10, 0}, {10, 10}});
  // Only the middle vertex is inside, so it moves alone and the segments on both sides change to
  // follow it.
  EXPECT_TRUE(Stretch(p.get(), box, d));
  OdGePoint3d v;
  p->getPointAt(1, v);
  expectPoint(v, 15, 0);
  p->getPointAt(2, v);
  expectPoint(v, 10, 10);
  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setCenter(OdGePoint3d(10, 0, 0));
  // With radius 30 the circle itself passes well outside the box, so it is the centre being inside
  // that moves it.
  c->setRadius(30);
  EXPECT_TRUE(Stretch(c.get(), box, d));
  expectPoint(c->center(), 15, 0);
}
