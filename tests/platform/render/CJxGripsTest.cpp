// The grips of entities and what moving one does; the per-view wheel
// accumulator; the view refusing a zoom it cannot show; and the counts a
// selection step reports.
#include "RenderTestKit.h"
#include <CJxGrips.h>
#include <CJxMouseWheelAccumulator.h>
#include <CJxSelectionSetImpl.h>
#include <CJxViewImpl.h>
#include <OdDbArc.h>
#include <OdDbCircle.h>
#include <OdDbLine.h>
#include <OdDbPolyline.h>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {
// Tests the grip functions, the wheel accumulator, the view's zoom and the selection set directly,
// with no display device. JxGripPointsOf lists an entity's grips and JxMoveGrip takes an index
// into that list, so the order of the points binds the two together. The grip tests use entities
// that belong to no drawing; only the selection test fills one. The accumulator is reached through
// static calls, with a view's address as the key.
const double kPi = 3.14159265358979323846;

::testing::AssertionResult near(const OdGePoint3d& a, const OdGePoint3d& b)
{
  if (a.distanceTo(b) < 1e-9)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << "," << a.z << ") is not (" << b.x << ","
                                       << b.y << "," << b.z << ")";
}

// The line is in no drawing; a caller that wants it in one has to append it.
OdDbLinePtr line(const OdGePoint3d& a, const OdGePoint3d& b)
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(a);
  l->setEndPoint(b);
  return l;
}

TEST(Grips, EachKindShowsItsPoints)
{
  OdDbLinePtr l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 4, 0));
  std::vector<OdGePoint3d> g = JxGripPointsOf(*l);
  // The order is start, middle, end, so index 1 is the middle: (5,2) for a line from (0,0) to
  // (10,4).
  ASSERT_EQ(g.size(), 3u);
  EXPECT_TRUE(near(g[1], OdGePoint3d(5, 2, 0)));

  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setCenter(OdGePoint3d(1, 1, 0));
  c->setRadius(2);
  g = JxGripPointsOf(*c);
  // The centre comes first, then the four quadrants.
  ASSERT_EQ(g.size(), 5u);
  EXPECT_TRUE(near(g[0], OdGePoint3d(1, 1, 0)));
  EXPECT_TRUE(near(g[2], OdGePoint3d(1, 3, 0)));  // the quadrant at 90 degrees

  OdDbArcPtr a = OdDbArc::createObject();
  a->setCenter(OdGePoint3d(0, 0, 0));
  a->setRadius(1);
  a->setStartAngle(0);
  a->setEndAngle(kPi);
  g = JxGripPointsOf(*a);
  // The order is centre, start, middle of the arc, end; the tests of moving rely on these indices.
  ASSERT_EQ(g.size(), 4u);
  EXPECT_TRUE(near(g[2], OdGePoint3d(0, 1, 0)));  // the middle of the upper half

  OdDbPolylinePtr p = OdDbPolyline::createObject();
  p->addVertexAt(0, OdGePoint2d(0, 0));
  p->addVertexAt(1, OdGePoint2d(4, 0));
  p->addVertexAt(2, OdGePoint2d(4, 3));
  // An open polyline shows one grip per vertex and none for the middles of its segments.
  EXPECT_EQ(JxGripPointsOf(*p).size(), 3u);
}

TEST(Grips, MovingAGripChangesTheEntity)
{
  // A line's end stretches; its middle moves it whole.
  OdDbLinePtr l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  ASSERT_TRUE(JxMoveGrip(*l, 2, OdGePoint3d(20, 5, 0)));
  EXPECT_TRUE(near(l->endPoint(), OdGePoint3d(20, 5, 0)));
  EXPECT_TRUE(near(l->startPoint(), OdGePoint3d(0, 0, 0)));
  // The line now runs from (0,0) to (20,5), so its middle is (10,2.5). Moving that to (11,3.5)
  // shifts the whole line by (1,1).
  ASSERT_TRUE(JxMoveGrip(*l, 1, OdGePoint3d(11, 3.5, 0)));
  EXPECT_TRUE(near(l->startPoint(), OdGePoint3d(1, 1, 0)));

  // A circle's quadrant sets the radius, its centre moves it.
  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setRadius(2);
  // Only the distance from the centre counts: the new point (0,5) is 5 away, so that is the radius
  // whatever its direction.
  ASSERT_TRUE(JxMoveGrip(*c, 1, OdGePoint3d(0, 5, 0)));
  EXPECT_DOUBLE_EQ(c->radius(), 5);
  EXPECT_FALSE(JxMoveGrip(*c, 1, OdGePoint3d(0, 0, 0)));  // a radius of 0 is refused
  EXPECT_DOUBLE_EQ(c->radius(), 5);

  // An arc's end makes the arc through the three points; points on one
  // line make none, and the arc stays.
  OdDbArcPtr a = OdDbArc::createObject();
  a->setRadius(1);
  a->setStartAngle(0);
  a->setEndAngle(kPi);
  // The start (1,0), the middle (0,1) and the new end (0,-1) lie on the same unit circle, so the
  // centre stays and the half circle becomes three quarters of one.
  ASSERT_TRUE(JxMoveGrip(*a, 3, OdGePoint3d(0, -1, 0)));
  EXPECT_TRUE(near(a->center(), OdGePoint3d(0, 0, 0)));
  const std::vector<OdGePoint3d> g = JxGripPointsOf(*a);
  EXPECT_TRUE(near(g[1], OdGePoint3d(1, 0, 0)));
  EXPECT_TRUE(near(g[3], OdGePoint3d(0, -1, 0)));
  // (1,0), (0.5,-0.5) and (0,-1) lie on one straight line, through which no circle goes.
  EXPECT_FALSE(JxMoveGrip(*a, 2, OdGePoint3d(0.5, -0.5, 0)));
  EXPECT_TRUE(near(JxGripPointsOf(*a)[3], OdGePoint3d(0, -1, 0)));

  // No such grip, or a point that is not finite: nothing changes.
  EXPECT_FALSE(JxMoveGrip(*l, 3, OdGePoint3d(0, 0, 0)));
  EXPECT_FALSE(JxMoveGrip(*l, 0, OdGePoint3d(std::nan(""), 0, 0)));
  EXPECT_TRUE(near(l->startPoint(), OdGePoint3d(1, 1, 0)));
}

TEST(WheelAccumulator, KeepsWhatIsLeftPerView)
{
  // The values do not matter; only the two addresses serve as keys.
  int viewA = 0, viewB = 0;
  // The store outlives a single test, and a stack address may have been a key before, so both
  // start cleared.
  CJxMouseWheelAccumulator::forget(&viewA);
  CJxMouseWheelAccumulator::forget(&viewB);
  // Returns the stored rest plus the new delta but does not store the sum. That is why the caller
  // sets 60 itself, and the next 60 then gives 120.
  EXPECT_EQ(CJxMouseWheelAccumulator::getAccumulatedDelta(60, &viewA), 60);
  CJxMouseWheelAccumulator::setAccumulatedDelta(60, &viewA);
  // The other view keeps its own.
  EXPECT_EQ(CJxMouseWheelAccumulator::getAccumulatedDelta(-30, &viewB), -30);
  EXPECT_EQ(CJxMouseWheelAccumulator::getAccumulatedDelta(60, &viewA), 120);
  CJxMouseWheelAccumulator::forget(&viewA);
  EXPECT_EQ(CJxMouseWheelAccumulator::getAccumulatedDelta(0, &viewA), 0);
}

TEST(ViewZoom, RefusesAScaleItCannotShow)
{
  CJxViewImpl view;
  view.SetWindowSize(200, 100);
  view.SetCenterAndHeight(OdGePoint2d(0, 0), 10);
  const double inf = std::numeric_limits<double>::infinity();
  // The last two factors are finite and positive, but would give heights of about 1e-299 and
  // 1e301, so testing for finite and above zero is not enough.
  for (double factor : {0.0, -2.0, std::nan(""), inf, -inf, 1e300, 1e-300}) {
    EXPECT_FALSE(view.Zoom(QPointF(100, 50), factor)) << factor;
    EXPECT_DOUBLE_EQ(view.GetViewHeight(), 10) << factor;
  }
  EXPECT_TRUE(view.Zoom(QPointF(100, 50), 1.25));
  // A factor above 1 magnifies, so the height is divided by it: 10 / 1.25 = 8.
  EXPECT_DOUBLE_EQ(view.GetViewHeight(), 8);
}

TEST(SelectionResults, CountFoundDuplicatesAndRemoved)
{
  OdDbDatabasePtr db = RenderTest::NewDrawing();
  // The temporary smart pointer lives to the end of the statement, so the raw pointer stays valid
  // during the append.
  RenderTest::Append(db.get(), line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)).get());
  RenderTest::Append(db.get(), line(OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0)).get());
  CJxSelectionSetImpl set(db.get());
  EXPECT_TRUE(set.GetResultsText().isEmpty());
  set.SelectByCrossingWindow(OdGePoint3d(4, -1, 0), OdGePoint3d(6, 1, 0));
  EXPECT_EQ(set.GetResultsText().toQString(), QStringLiteral("1 found"));
  // The window encloses both lines. The first was already selected, so it counts as found and also
  // as a duplicate.
  set.SelectByWindow(OdGePoint3d(-1, -1, 0), OdGePoint3d(11, 6, 0));
  EXPECT_EQ(set.GetResultsText().toQString(), QStringLiteral("2 found (1 duplicate)"));
  set.SetRemoveMode(true);
  // In remove mode the same kind of selection takes entities out; this box crosses both lines and
  // so empties the set.
  set.SelectByCrossingWindow(OdGePoint3d(4, -1, 0), OdGePoint3d(6, 6, 0));
  EXPECT_EQ(set.GetResultsText().toQString(), QStringLiteral("2 found, 2 removed"));
  EXPECT_TRUE(set.IsEmpty());
}

} // namespace
