// The argument checks of fillet and chamfer, on curve objects over
// temporary kit entities: the shape of the four lists, the kinds a chamfer
// pairs, pick points that must lie on their own entity and not on the
// other, and a polyline picked twice, whose picks must lie on straight
// segments of it, by their distance square to the segment.
#include "VqApiQtApplication.h"
#include "VqMathStubs.h"
#include "vqCircleArc_o.h"
#include "vqCircle_o.h"
#include "vqInfiniteLine_o.h"
#include "vqLine_o.h"
#include "vqPolyLine_o.h"
#include "vqRay_o.h"
#include "vqSketchManager_o.h"
#include <OdDbArc.h>
#include <OdDbCircle.h>
#include <OdDbLine.h>
#include <OdDbPolyline.h>
#include <OdDbRay.h>
#include <OdDbXline.h>
#include <OdKit.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using SM = vqSketchManager_o;

// One set of curve wrappers over kit entities that are added to no database. The positions are
// chosen together, and the pick points in the test tables are read off them: line and cross meet
// at (10,0), far runs parallel to line at y = 20, and ray and xline cross at (5,5). Moving one of
// them changes which picks lie on one curve, on both or on neither.
struct Objects {
  std::unique_ptr<vqLine_o> line, cross, far;
  std::unique_ptr<vqCircle_o> circle;
  std::unique_ptr<vqCircleArc_o> arc;
  std::unique_ptr<vqRay_o> ray;
  std::unique_ptr<vqInfiniteLine_o> xline;
  std::unique_ptr<vqPolyLine_o> corner, bent, two, slant;

  Objects()
  {
    line = makeLine(0, 0, 10, 0);
    cross = makeLine(10, 0, 10, 10);
    far = makeLine(0, 20, 10, 20);
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setCenter(OdGePoint3d(30, 0, 0));
    // Radius 5 about (30,0) puts (35,0) on the circle, which is the pick used for it below.
    c->setRadius(5);
    circle = std::make_unique<vqCircle_o>(nullptr, c);
    OdDbArcPtr a = OdDbArc::createObject();
    a->setCenter(OdGePoint3d(0, 40, 0));
    a->setRadius(5);
    // Angles are in radians, so this is the upper half circle about (0,40); its start point (5,40)
    // serves as the arc's pick.
    a->setStartAngle(0);
    a->setEndAngle(3.141592653589793);
    arc = std::make_unique<vqCircleArc_o>(nullptr, a);
    OdDbRayPtr r = OdDbRay::createObject();
    r->setBasePoint(OdGePoint3d(0, 5, 0));
    r->setUnitDir(OdGeVector3d(1, 0, 0));
    ray = std::make_unique<vqRay_o>(nullptr, r);
    OdDbXlinePtr x = OdDbXline::createObject();
    x->setBasePoint(OdGePoint3d(5, 0, 0));
    x->setUnitDir(OdGeVector3d(0, 1, 0));
    xline = std::make_unique<vqInfiniteLine_o>(nullptr, x);
    corner = makePolyline({{0, 0}, {10, 0}, {10, 10}}, {0, 0, 0});
    // A bulge is the tangent of a quarter of the segment's angle, so 1 is a half circle, and a
    // positive one runs counterclockwise. The segment from (10,0) to (10,10) therefore swings out
    // through (15,5), about the centre (10,5).
    bent = makePolyline({{0, 0}, {10, 0}, {10, 10}}, {0, 1, 0});
    // With a single segment, two picks can never fall on two different segments.
    two = makePolyline({{0, 0}, {10, 0}}, {0, 0});
    slant = makePolyline({{0, 0}, {1000, 1000}, {2000, 0}}, {0, 0, 0});
  }
  static std::unique_ptr<vqLine_o> makeLine(double x1, double y1, double x2, double y2)
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(x1, y1, 0));
    l->setEndPoint(OdGePoint3d(x2, y2, 0));
    return std::make_unique<vqLine_o>(nullptr, l);
  }
  // The two lists run in parallel: bulges needs at least as many values as there are points. Value
  // i shapes the segment that starts at vertex i, so the last one has no effect on these open
  // polylines.
  static std::unique_ptr<vqPolyLine_o> makePolyline(std::vector<OdGePoint2d> const& points,
                                                    std::vector<double> const& bulges)
  {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    for (unsigned i = 0; i < points.size(); ++i)
      p->addVertexAt(i, points[i], bulges[i]);
    return std::make_unique<vqPolyLine_o>(nullptr, p);
  }
};

class FilletChecks : public ::testing::Test {
protected:
  // The kit, started for the entities these tests make.
  static void SetUpTestSuite()
  {
    // Attaching hands the new object's first reference to the smart pointer without adding
    // another.
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }
  // Each test gets fresh curves, and they are dropped again in TearDown, so no kit entity is still
  // held when the suite shuts the kit down.
  void SetUp() override { o = std::make_unique<Objects>(); }
  void TearDown() override { o.reset(); }
  std::unique_ptr<Objects> o;
};

TEST_F(FilletChecks, TheListsMustHoldOnePointPerEntityAndNoEntityTwiceButAPolyline)
{
  struct Case {
    const char* name;
    // Points are flat runs of x, y, z, so a list for n entities holds 3n values.
    QList<double> p1;
    QList<vqObject*> e1;
    QList<double> p2;
    QList<vqObject*> e2;
    bool ok;
  };
  vqObject* l = o->line.get();
  vqObject* c = o->cross.get();
  vqObject* pl = o->corner.get();
  // The row with two pairs repeats an entity inside each list and still passes; the refused repeat
  // is the same line on both sides of a pair. The polyline is the exception, since its two sides
  // can be two segments of one object.
  const Case cases[] = {
    {"one pair", {5, 0, 0}, {l}, {10, 5, 0}, {c}, true},
    {"two pairs", {5, 0, 0, 5, 0, 0}, {l, l}, {10, 5, 0, 10, 5, 0}, {c, c}, true},
    {"no points", {}, {l}, {10, 5, 0}, {c}, false},
    {"a point of two values", {5, 0}, {l}, {10, 5, 0}, {c}, false},
    {"more points than entities", {5, 0, 0, 6, 0, 0}, {l}, {10, 5, 0, 10, 6, 0}, {c}, false},
    {"lists of different lengths", {5, 0, 0}, {l}, {10, 5, 0}, {c, c}, false},
    {"no entities", {5, 0, 0}, {}, {10, 5, 0}, {}, false},
    {"one line twice", {5, 0, 0}, {l}, {8, 0, 0}, {l}, false},
    {"one polyline twice", {5, 0, 0}, {pl}, {10, 5, 0}, {pl}, true},
  };
  for (Case const& k : cases)
    EXPECT_EQ(SM::CheckArraysForFillet(k.p1, k.e1, k.p2, k.e2), k.ok) << k.name;
}

TEST_F(FilletChecks, AChamferPairsStraightKindsAndAPolylineOnlyWithALineOrPolyline)
{
  struct Case {
    vqObject* a;
    vqObject* b;
    bool ok;
    const char* name;
  };
  // The polyline and line pair stands in both orders, so the answer must not depend on which is
  // picked first. A ray and an infinite line are each fine with other straight curves, yet each is
  // refused beside a polyline.
  const Case cases[] = {
    {o->line.get(), o->cross.get(), true, "two lines"},
    {o->line.get(), o->xline.get(), true, "a line and an infinite line"},
    {o->ray.get(), o->xline.get(), true, "a ray and an infinite line"},
    {o->corner.get(), o->line.get(), true, "a polyline and a line"},
    {o->line.get(), o->corner.get(), true, "a line and a polyline"},
    {o->corner.get(), o->bent.get(), true, "two polylines"},
    {o->corner.get(), o->ray.get(), false, "a polyline and a ray"},
    {o->xline.get(), o->corner.get(), false, "an infinite line and a polyline"},
    {o->line.get(), o->circle.get(), false, "a line and a circle"},
    {o->arc.get(), o->line.get(), false, "an arc and a line"},
  };
  for (Case const& k : cases)
    EXPECT_EQ(SM::CheckEntitiesForChamfer(k.a, k.b), k.ok) << k.name;
}

TEST_F(FilletChecks, EachPickLiesOnItsOwnEntityAndNotOnTheOther)
{
  struct Case {
    const char* name;
    vqObject* a;
    OdGePoint3d p1;
    vqObject* b;
    OdGePoint3d p2;
    bool fillet, chamfer;
  };
  // Most refusals come from one pick. The point (10,0) lies on both line and cross, so it fails
  // although it is on its own entity. In the last two rows the offsets in x and y combine to a
  // distance of 5e-11 and of 1e-9 from the segment; the first passes and the second does not, so
  // the accepted distance ends somewhere between them.
  const Case cases[] = {
    {"two lines", o->line.get(), {5, 0, 0}, o->cross.get(), {10, 5, 0}, true, true},
    {"the first pick where the lines meet", o->line.get(), {10, 0, 0}, o->cross.get(), {10, 5, 0}, false, false},
    {"a pick off its entity", o->line.get(), {5, 1, 0}, o->cross.get(), {10, 5, 0}, false, false},
    {"the two picks equal", o->line.get(), {5, 0, 0}, o->far.get(), {5, 0, 0}, false, false},
    {"a line and a circle", o->line.get(), {5, 0, 0}, o->circle.get(), {35, 0, 0}, true, false},
    {"a line and an arc", o->line.get(), {5, 0, 0}, o->arc.get(), {5, 40, 0}, true, false},
    {"a ray and an infinite line", o->ray.get(), {20, 5, 0}, o->xline.get(), {5, 30, 0}, true, true},
    {"one polyline on its two straight segments", o->corner.get(), {5, 0, 0}, o->corner.get(), {10, 5, 0}, true,
     true},
    {"one polyline, a pick on its arc segment", o->bent.get(), {5, 0, 0}, o->bent.get(), {15, 5, 0}, false, false},
    {"one polyline of two vertices", o->two.get(), {2, 0, 0}, o->two.get(), {8, 0, 0}, false, false},
    // 5e-11 square to a segment 1,414 long: on it by the distance, though
    // the unscaled cross product is 7e-8.
    {"a pick a hair off a long segment", o->slant.get(), {500 - 3.5355e-11, 500 + 3.5355e-11, 0}, o->slant.get(),
     {1500, 500, 0}, true, true},
    {"a pick 1e-9 off a long segment", o->slant.get(), {500 - 7.0711e-10, 500 + 7.0711e-10, 0}, o->slant.get(),
     {1500, 500, 0}, false, false},
  };
  for (Case const& k : cases) {
    const QList<double> p1{k.p1.x, k.p1.y, k.p1.z}, p2{k.p2.x, k.p2.y, k.p2.z};
    // Both checks get the same picks. Their answers part only for the circle and the arc, where a
    // fillet is possible but a chamfer is refused for the kind of curve.
    EXPECT_EQ(SM::CheckAllPointsForFillet(p1, {k.a}, p2, {k.b}, 0), k.fillet) << k.name;
    EXPECT_EQ(SM::CheckAllPointsForChamfer(p1, {k.a}, p2, {k.b}, 0), k.chamfer) << k.name;
  }
}

} // namespace
