// The polyline object over a temporary lightweight polyline (no drawing): it
// answers as one in a drawing does, its curve queries come from the kit's
// polyline (vertex index parameters, arcs of bulged segments, the area of a
// closed outline), and null outputs are refused before anything is written.
#include "VqApiQtApplication.h"
#include "vqPolyLine_o.h"
#include <OdDbPolyline.h>
#include <OdKit.h>
#include <cmath>
#include <memory>

namespace {

const double kPi = 3.14159265358979323846;

// The kit is initialised once for the suite and shut down after its last test, so the tests can
// create database objects without any setup of their own.
class TemporaryPolyline : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    // kOdRxObjAttach lets the smart pointer take over the new object's first reference instead of
    // adding one, so nothing has to release it by hand.
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }

  // A polyline of no drawing through the x, y pairs.
  static std::unique_ptr<vqPolyLine_o> make(std::vector<OdGePoint2d> const& points, bool closed)
  {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    for (unsigned i = 0; i < points.size(); ++i)
      p->addVertexAt(i, points[i]);
    p->setClosed(closed);
    return std::make_unique<vqPolyLine_o>(nullptr, p);
  }
};

TEST_F(TemporaryPolyline, ASquareWithOneHalfCircleSide)
{
  // The corners run anticlockwise, so a positive arc angle on side 0 bulges down, away from the
  // square.
  auto p = make({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true);
  EXPECT_EQ(p->getVqType(), vqPolyLineType);
  double area = 0, length = 0, start = -1, end = -1;
  ASSERT_EQ(p->GetArea(&area), 1);
  EXPECT_NEAR(area, 4, 1e-12);
  ASSERT_EQ(p->GetEndParams(&start, &end), 1);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 4) << "a closed polyline's parameters run back to its first vertex";

  // The first side bulges outwards into a half circle.
  bool ok = false;
  ASSERT_EQ(p->SetSegmentAngle(0, kPi, &ok), 1);
  // The side of 2 becomes the diameter of a circle of radius 1: the half disc adds pi / 2 to the
  // area of 4, and the length is three sides of 2 plus an arc of pi.
  ASSERT_EQ(p->GetArea(&area), 1);
  EXPECT_NEAR(area, 4 + kPi / 2, 1e-9);
  ASSERT_EQ(p->GetLength(&length), 1);
  EXPECT_NEAR(length, 6 + kPi, 1e-9);
  double x = 0, y = 0, z = 0, d = 0;
  // The 7 shows whether a call clears the list: it and the three components of one vector make the
  // size of 4 below.
  QList<double> first{7}, second{7};
  ASSERT_EQ(p->EvaluateAtParameter(0.5, &x, &y, &z, &d, &first, &second), 1);
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(1, -1, 0)), 0, 1e-9) << "the middle of the arc";
  EXPECT_NEAR(d, kPi / 2, 1e-9);
  EXPECT_EQ(first.size(), 4) << "appended to what the list held";
  EXPECT_EQ(first[0], 7);
  double t = 0;
  // (2, 1) is half way up the second side, hence 1.5; its distance is the arc of pi plus 1, which
  // the next call turns back into the point.
  ASSERT_EQ(p->EvaluateAtPoint(2, 1, 0, &t, &d, &first, &second), 1);
  EXPECT_NEAR(t, 1.5, 1e-9);
  ASSERT_EQ(p->EvaluateAtDistance(kPi + 1, &x, &y, &z, &t, &first, &second), 1);
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(2, 1, 0)), 0, 1e-9);
  EXPECT_TRUE(p->IsPointOnCurve(0, 1, 0));
  EXPECT_FALSE(p->IsPointOnCurve(1, 1, 0));
  ASSERT_EQ(p->GetClosestPointOn(1, 1.5, 0, &x, &y, &z), 1);
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(1, 2, 0)), 0, 1e-12);
  // 4.5 lies past the end parameter 4; x held 1 from the closest point before, so the 0 shows that
  // the failed call wrote it.
  EXPECT_EQ(p->EvaluateAtParameter(4.5, &x, &y, &z, &d, &first, &second), 0);
  EXPECT_EQ(x, 0) << "zeroed, and left so";
}

TEST_F(TemporaryPolyline, EditsAnswerAsInADrawing)
{
  auto p = make({{0, 0}, {10, 0}, {10, 5}}, false);
  bool ok = false;
  ASSERT_EQ(p->AddVertexAfter(0, 5, 0, &ok), 1);
  // Four vertices become three: the (5, 0) just added is the one between 0 and 2.
  ASSERT_EQ(p->Straighten(0, 2), 1);
  long n = 0;
  ASSERT_EQ(p->GetVerticesCount(&n), 1);
  EXPECT_EQ(n, 3);
  // Starts as the other kind, so Linear can come from the call alone.
  vqPolyLineSegmentType_e kind = vqPolyLineSegmentType_Arc;
  ASSERT_EQ(p->GetSegmentType(0, &kind), 1);
  EXPECT_EQ(kind, vqPolyLineSegmentType_Linear);
  ASSERT_EQ(p->GetSegmentType(2, &kind), 1);
  EXPECT_EQ(kind, vqPolyLineSegmentType_Empty) << "the last vertex of an open polyline begins no segment";
}

TEST_F(TemporaryPolyline, NullOutputsAreRefused)
{
  auto p = make({{0, 0}, {1, 0}}, false);
  double v = 0;
  // Starts true, so the check below can tell that the refusal set it to false.
  bool ok = true;
  QList<double> a, b;
  EXPECT_EQ(p->GetLength(nullptr), 0);
  EXPECT_EQ(p->GetArea(nullptr), 0);
  EXPECT_EQ(p->GetEndParams(&v, nullptr), 0);
  EXPECT_EQ(p->GetClosestPointOn(0, 0, 0, &v, &v, nullptr), 0);
  EXPECT_EQ(p->EvaluateAtParameter(0, &v, &v, &v, &v, &a, nullptr), 0);
  EXPECT_EQ(p->EvaluateAtPoint(0, 0, 0, &v, &v, nullptr, &b), 0);
  EXPECT_EQ(p->EvaluateAtDistance(0, &v, &v, &v, nullptr, &a, &b), 0);
  EXPECT_EQ(p->GetVertexCoordinate(0, &v, nullptr, &ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(p->GetVertexCoordinate(0, &v, &v, nullptr), 0);
  EXPECT_EQ(p->GetSegmentAngle(0, nullptr, &ok), 0);
  EXPECT_EQ(p->AddVertexAfter(0, 1, 1, nullptr), 0);
  EXPECT_EQ(p->GetVerticesCount(nullptr), 0);
  EXPECT_EQ(p->get_GlobalWidth(nullptr), 0);
  EXPECT_EQ(p->GetNormal(nullptr), 0);
}

} // namespace
