// Polyline edits: segment kinds, vertices inserted in place, B-spline
// fitting and straightening of old-style polylines, and arcs through three
// points.
#include "DbTestKit.h"
#include <OdDb2dPolyline.h>
#include <OdDb2dVertex.h>
#include <OdDb3dPolyline.h>
#include <OdDb3dPolylineVertex.h>
#include <OdDbArc.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdDbPolyline.h>
#include <OdError.h>
#include <OdGeCircArc3d.h>
#include <gtest/gtest.h>
#include <cmath>

namespace {

using Kit = DbTestKit;
const double kPi = 3.14159265358979323846;

// Segment kinds are read from index 0 upward while the polyline grows: with no vertex index 0 is
// kEmpty, with one it is kPoint, and from two on the following vertex decides.
TEST(PolylineSegments, EachIndexSaysWhatStartsThere)
{
  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  EXPECT_EQ(pl->segType(0), OdDbPolyline::kEmpty);
  pl->addVertexAt(0, {0, 0});
  EXPECT_EQ(pl->segType(0), OdDbPolyline::kPoint);
  pl->addVertexAt(1, {2, 0}, 0.5);
  pl->addVertexAt(2, {2, 2});
  pl->addVertexAt(3, {2, 2});
  // The vertices are (0,0), (2,0) with bulge 0.5, (2,2) and (2,2) again. A bulge belongs to the
  // segment that starts at its vertex, so index 1 is the arc; index 2 joins two equal points.
  // Index 3 has no successor while the polyline is open, but closed it runs from (2,2) back to
  // (0,0), hence its two rows.
  const struct {
    unsigned index;
    bool closed;
    OdDbPolyline::SegType type;
  } cases[] = {
      {0, false, OdDbPolyline::kLine},      {1, false, OdDbPolyline::kArc},
      {2, false, OdDbPolyline::kCoincident}, {3, false, OdDbPolyline::kEmpty},
      {3, true, OdDbPolyline::kLine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    pl->setClosed(c.closed);
    EXPECT_EQ(pl->segType(c.index), c.type);
  }
  // Index 4 equals the number of vertices, so it is out of range even though the last case left
  // the polyline closed.
  EXPECT_THROW(pl->segType(4), OdError);
}

// A drawing with its model space held open for write as long as the struct lives. The order of the
// members matters: ms is opened from db, and is destroyed before it. A test that writes the
// drawing releases ms first.
struct Drawing {
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());

  // Makes a polyline of class P with one vertex of class V for each point, in the order given. The
  // polyline is put into the model space before its vertices are appended. When ids is passed,
  // ids[i] is the vertex made from pts[i], which lets a test name an insertion place.
  template <class P, class V> OdSmartPtr<P> polyline(const std::vector<OdGePoint3d>& pts, std::vector<OdDbObjectId>* ids = nullptr)
  {
    OdSmartPtr<P> pl = P::createObject();
    pl->setDatabaseDefaults(db);
    ms->appendOdDbEntity(pl);
    for (const OdGePoint3d& p : pts) {
      OdSmartPtr<V> v = V::createObject();
      v->setPosition(p);
      const OdDbObjectId id = pl->appendVertex(v);
      if (ids)
        ids->push_back(id);
    }
    return pl;
  }
};

// Lists position and flags of each vertex in iteration order, the fitted ones included. V has to
// be the class the polyline really holds, since the result of the cast is used without a null
// check.
template <class V, class P> std::vector<std::pair<OdGePoint3d, int>> vertices(const P* pl)
{
  std::vector<std::pair<OdGePoint3d, int>> out;
  for (OdDbObjectIteratorPtr it = pl->vertexIterator(); !it->done(); it->step()) {
    OdSmartPtr<V> v = V::cast(it->entity().get());
    out.emplace_back(v->position(), v->vertexFlags());
  }
  return out;
}

TEST(PolylineVertices, InsertGoesJustAfterTheVertexGiven)
{
  Drawing d;
  std::vector<OdDbObjectId> ids;
  OdDb2dPolylinePtr pl = d.polyline<OdDb2dPolyline, OdDb2dVertex>({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, &ids);
  OdDb2dVertexPtr x = OdDb2dVertex::createObject();
  x->setPosition({0.5, 1, 0});
  pl->insertVertexAt(ids[0], x);
  OdDb2dVertexPtr first = OdDb2dVertex::createObject();
  first->setPosition({-1, 0, 0});
  // A null id stands for the place before the first vertex, so this one becomes the new head.
  pl->insertVertexAt(OdDbObjectId(), first);
  std::vector<double> xs;
  for (const auto& v : vertices<OdDb2dVertex>(pl.get()))
    xs.push_back(v.first.x);
  // The x values all differ, so they alone prove the order: 0.5 follows 0, the vertex named by
  // ids[0], and -1 leads.
  EXPECT_EQ(xs, (std::vector<double>{-1, 0, 0.5, 1, 2}));
  // The curve runs through the vertices in their new order.
  OdGePoint3d p;
  ASSERT_EQ(pl->getPointAtParam(2, p), eOk);
  EXPECT_EQ(p, OdGePoint3d(0.5, 1, 0));

  std::vector<OdDbObjectId> ids3;
  OdDb3dPolylinePtr p3 = d.polyline<OdDb3dPolyline, OdDb3dPolylineVertex>({{0, 0, 0}, {1, 1, 1}}, &ids3);
  OdDb3dPolylineVertexPtr y = OdDb3dPolylineVertex::createObject();
  y->setPosition({5, 5, 5});
  // Inserting after the last vertex amounts to appending, so the new one is found at the back.
  p3->insertVertexAt(ids3[1], y);
  EXPECT_EQ(vertices<OdDb3dPolylineVertex>(p3.get()).back().first, OdGePoint3d(5, 5, 5));
  // A vertex of another polyline is no place to insert at.
  OdDb3dPolylineVertexPtr z = OdDb3dPolylineVertex::createObject();
  // ids[1] belongs to the 2D polyline made above.
  EXPECT_THROW(p3->insertVertexAt(ids[1], z), OdError);
}

TEST(PolylineFit, SplineFitPutsVerticesOnTheFramesCurveAndStraightenTakesThemAway)
{
  Kit::TempDir dir;
  Drawing d;
  const OdGePoint3d A(0, 0, 0), B(4, 6, 0), C(8, 0, 0);
  OdDb2dPolylinePtr pl = d.polyline<OdDb2dPolyline, OdDb2dVertex>({A, B, C});
  // The count is per frame segment: 2 segments times 4 give 8 pieces, so 9 fitted points. They
  // follow the 3 frame vertices in the list, which is why the checks below index from 3.
  pl->splineFit(OdDb::k2dCubicSplinePoly, 4);
  EXPECT_EQ(pl->polyType(), OdDb::k2dCubicSplinePoly);
  const auto vs = vertices<OdDb2dVertex>(pl.get());
  ASSERT_EQ(vs.size(), 3u + 9u);
  // Three frame points make a quadratic curve: (1-u)^2 A + 2u(1-u) B + u^2 C.
  for (int k = 0; k <= 8; ++k) {
    const double u = k / 8.0;
    // A is the origin, so its term drops out. For k = 4, u is 0.5 and the point is (2 + 2, 3) =
    // (4, 3), the same midpoint that is asked for by parameter further down.
    const OdGePoint3d want(2 * u * (1 - u) * 4 + u * u * 8, 2 * u * (1 - u) * 6, 0);
    EXPECT_TRUE(vs[3 + size_t(k)].first.isEqualTo(want, OdGeTol(1e-12))) << k;
    // Bit 8 marks a vertex made by the spline fit, bit 16 a vertex of the frame. The flags are
    // masked because only these bits matter here.
    EXPECT_EQ(vs[3 + size_t(k)].second & 8, 8);
  }
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(vs[size_t(k)].second & 16, 16);
  // The curve queries follow the fitted vertices, not the frame.
  double end = 0;
  ASSERT_EQ(pl->getEndParam(end), eOk);
  // Nine fitted vertices make 8 segments; were the frame followed, the end would be 2.
  EXPECT_EQ(end, 8);
  OdGePoint3d mid;
  ASSERT_EQ(pl->getPointAtParam(4, mid), eOk);
  EXPECT_TRUE(mid.isEqualTo(OdGePoint3d(4, 3, 0), OdGeTol(1e-12)));

  // Fitting again replaces the fit, with the drawing's SPLINESEGS (8).
  pl->splineFit(OdDb::k2dQuadSplinePoly);
  // 2 segments times 8 give 17 points. The total of 20 shows that the 9 points of the first fit
  // are gone and the frame was not fitted twice.
  EXPECT_EQ(vertices<OdDb2dVertex>(pl.get()).size(), 3u + 17u);

  // A cubic 3D frame of four points is one Bezier curve.
  const OdGePoint3d P[4] = {{0, 0, 0}, {1, 2, 3}, {3, 2, 1}, {4, 0, 0}};
  OdDb3dPolylinePtr p3 = d.polyline<OdDb3dPolyline, OdDb3dPolylineVertex>({P[0], P[1], P[2], P[3]});
  // Three frame segments times 2 give 6 pieces and 7 points, stored after the 4 frame vertices.
  p3->splineFit(OdDb::k3dCubicSplinePoly, 2);
  const auto v3 = vertices<OdDb3dPolylineVertex>(p3.get());
  ASSERT_EQ(v3.size(), 4u + 7u);
  // At u = 0.5 the cubic Bezier weights are 1/8, 3/8, 3/8 and 1/8, which gives (2, 1.5, 1.5). That
  // is the fourth fitted point, u = 3/6, at index 4 + 3.
  const OdGePoint3d bezierMid((P[0].x + 3 * P[1].x + 3 * P[2].x + P[3].x) / 8, (P[0].y + 3 * P[1].y + 3 * P[2].y + P[3].y) / 8,
                              (P[0].z + 3 * P[1].z + 3 * P[2].z + P[3].z) / 8);
  EXPECT_TRUE(v3[4 + 3].first.isEqualTo(bezierMid, OdGeTol(1e-12)));
  EXPECT_EQ(v3[4].first, P[0]);
  EXPECT_TRUE(v3.back().first.isEqualTo(P[3], OdGeTol(1e-12)));

  // Closed frames close their fit: as many fit points as frame segments
  // times the count, none repeated.
  OdDb3dPolylinePtr ring = d.polyline<OdDb3dPolyline, OdDb3dPolylineVertex>({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  ring->makeClosed();
  ring->splineFit(OdDb::k3dQuadSplinePoly, 3);
  EXPECT_EQ(vertices<OdDb3dPolylineVertex>(ring.get()).size(), 4u + 12u);

  const auto file = dir.path("fitted.dxf");
  // Everything still held open is let go before the drawing is written.
  d.ms.release();
  pl.release();
  p3.release();
  ring.release();
  // The audit reads the file that this round trip writes, so it has to come second.
  OdDbDatabasePtr back = Kit::roundTrip(d.db, file);
  const Kit::Audit audit = Kit::audit(file);
  EXPECT_EQ(audit.errors, 0) << audit.text;
  EXPECT_EQ(audit.fixes, 0) << audit.text;
}

// Straightening drops the fitted vertices and also clears the frame bit of those that stay, so the
// polyline is again a simple one whose curve runs through the original points.
TEST(PolylineFit, StraightenLeavesTheFrame)
{
  Drawing d;
  OdDb2dPolylinePtr pl = d.polyline<OdDb2dPolyline, OdDb2dVertex>({{0, 0, 0}, {4, 6, 0}, {8, 0, 0}});
  pl->splineFit(OdDb::k2dCubicSplinePoly, 4);
  pl->straighten();
  EXPECT_EQ(pl->polyType(), OdDb::k2dSimplePoly);
  const auto vs = vertices<OdDb2dVertex>(pl.get());
  ASSERT_EQ(vs.size(), 3u);
  EXPECT_EQ(vs[1].first, OdGePoint3d(4, 6, 0));
  EXPECT_EQ(vs[1].second, 0);
  double len = 0, end = 0;
  ASSERT_EQ(pl->getEndParam(end), eOk);
  ASSERT_EQ(pl->getDistAtParam(end, len), eOk);
  // Each of the two sides spans 4 by 6, so its length is sqrt(16 + 36).
  EXPECT_NEAR(len, 2 * std::sqrt(52.0), 1e-12);

  OdDb3dPolylinePtr p3 = d.polyline<OdDb3dPolyline, OdDb3dPolylineVertex>({{0, 0, 0}, {1, 1, 1}, {2, 0, 0}});
  p3->splineFit(OdDb::k3dQuadSplinePoly, 5);
  p3->straighten();
  EXPECT_EQ(vertices<OdDb3dPolylineVertex>(p3.get()).size(), 3u);
  EXPECT_EQ(p3->polyType(), OdDb::k3dSimplePoly);
  // The simple type names no curve to fit, so it is refused; straighten is the way back to it.
  EXPECT_THROW(p3->splineFit(OdDb::k3dSimplePoly, 5), OdError);
}

// Curve fitting: arcs through every vertex, turning without a corner
// anywhere, a curve-fit vertex between each two; straighten undoes it.
TEST(PolylineFit, CurveFitGoesThroughTheVerticesWithoutCorners)
{
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    Drawing d;
    const std::vector<OdGePoint3d> frame = {{0, 0, 0}, {3, 2, 0}, {6, 0, 0}, {8, 3, 0}};
    OdDb2dPolylinePtr pl = d.polyline<OdDb2dPolyline, OdDb2dVertex>(frame);
    if (closed)
      pl->makeClosed();
    pl->curveFit();
    EXPECT_EQ(pl->polyType(), OdDb::k2dFitCurvePoly);
    const auto vs = vertices<OdDb2dVertex>(pl.get());
    // One vertex is added per segment: 4 + 3 = 7 when open, 4 + 4 = 8 when closed. Unlike in a
    // spline fit they are interleaved, with frame vertices at even indices and added ones, marked
    // by bit 1, at odd ones.
    const size_t segs = closed ? 4 : 3;
    ASSERT_EQ(vs.size(), frame.size() + segs);
    for (size_t i = 0; i < frame.size(); ++i) {
      EXPECT_EQ(vs[2 * i].first, frame[i]);
      EXPECT_EQ(vs[2 * i].second & 1, 0);
    }
    for (size_t i = 0; i < segs; ++i)
      EXPECT_EQ(vs[2 * i + 1].second & 1, 1);
    double end = 0;
    ASSERT_EQ(pl->getEndParam(end), eOk);
    EXPECT_EQ(end, double(2 * segs));
    // Joints are the inner parameters, 1 to 5 when open. A closed polyline has one more at 8,
    // where the last arc meets the first.
    for (int k = 1; k < int(end) + (closed ? 1 : 0); ++k) {
      OdGeVector3d before, after;
      // Just below k the derivative is that of the arc arriving, at k that of the arc leaving. At
      // the seam the leaving arc starts at parameter 0. Both are scaled to unit length, as only
      // the direction has to agree.
      ASSERT_EQ(pl->getFirstDeriv(k - 1e-9, before), eOk);
      ASSERT_EQ(pl->getFirstDeriv(k == int(end) ? 0.0 : double(k), after), eOk);
      const OdGeVector3d a = before * (1 / before.length()), b = after * (1 / after.length());
      EXPECT_TRUE(a.isEqualTo(b, OdGeTol(1e-6))) << k;
    }
    pl->straighten();
    EXPECT_EQ(vertices<OdDb2dVertex>(pl.get()).size(), frame.size());
    EXPECT_EQ(pl->polyType(), OdDb::k2dSimplePoly);
    double len = 0;
    ASSERT_EQ(pl->getEndParam(end), eOk);
    ASSERT_EQ(pl->getDistAtParam(end, len), eOk);
    double straight = 0;
    // When closed, i also takes the value 3, and the modulo leads from the last point back to the
    // first.
    for (size_t i = 0; i + 1 < frame.size() + (closed ? 1 : 0); ++i)
      straight += frame[i].distanceTo(frame[(i + 1) % frame.size()]);
    EXPECT_NEAR(len, straight, 1e-12);
  }
}

TEST(ThreePointArcs, RunFromTheFirstThroughTheSecondToTheThird)
{
  struct Case {
    OdGePoint3d p1, p2, p3;
    OdGeVector3d normal;  // of the entity
    double start, end;    // about that normal
  };
  // Angles run counterclockwise about the given normal, so a clockwise arc swaps its ends: the
  // first row starts at p3 (270 degrees), passes p2 at 0 and ends at p1 (90). The end may thus be
  // smaller than the start. The third row has its centre at (2, 2), away from the origin.
  const Case cases[] = {
      // Clockwise in the plane: about +z from 270 to 90 degrees.
      {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}, 1.5 * kPi, 0.5 * kPi},
      {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 0, kPi},
      {{3, 2, 0}, {2, 3, 0}, {1, 2, 0}, {0, 0, 1}, 0, kPi},
  };
  for (const Case& c : cases) {
    OdGeCircArc3d arc;
    ASSERT_EQ(arc.set(c.p1, c.p2, c.p3), eOk);
    double s = 0, e = 0;
    ASSERT_TRUE(arc.anglesAbout(c.normal, s, e));
    EXPECT_NEAR(s, c.start, 1e-12);
    EXPECT_NEAR(e, c.end, 1e-12);
  }
  // In space: an arc entity made of the answer passes through the three.
  OdGeCircArc3d arc;
  const OdGePoint3d p1(1, 2, 3), p2(4, 0, 1), p3(2, -3, 5);
  ASSERT_EQ(arc.set(p1, p2, p3), eOk);
  // Seen from the opposite normal the same arc runs the other way, so its start is p3 instead of
  // p1.
  for (int side : {1, -1}) {
    double s = 0, e = 0;
    ASSERT_TRUE(arc.anglesAbout(arc.normal() * side, s, e));
    OdDbArcPtr a = OdDbArc::createObject();
    a->setNormal(arc.normal() * side);
    // The entity keeps its centre in the coordinates of its own plane, so the world centre is
    // converted with the same normal the entity was given.
    a->setCenter(OdGeMatrix3d::worldToPlane(arc.normal() * side) * arc.center());
    a->setRadius(arc.radius());
    a->setStartAngle(s);
    a->setEndAngle(e);
    OdGePoint3d q, ps, pe;
    ASSERT_EQ(a->getClosestPointTo(p2, q), eOk);
    EXPECT_TRUE(q.isEqualTo(p2, OdGeTol(1e-9)));
    a->getStartPoint(ps);
    a->getEndPoint(pe);
    EXPECT_TRUE(ps.isEqualTo(side > 0 ? p1 : p3, OdGeTol(1e-9)));
    EXPECT_TRUE(pe.isEqualTo(side > 0 ? p3 : p1, OdGeTol(1e-9)));
  }
  double s = 0, e = 0;
  const OdGeVector3d n = arc.normal();
  // This vector is perpendicular to the arc's normal, as n.x * n.y - n.y * n.x = 0; about such an
  // axis the arc has no angles.
  EXPECT_FALSE(arc.anglesAbout(OdGeVector3d(n.y, -n.x, 0), s, e));
  // Neither three points on one line nor a repeated point determine a circle.
  EXPECT_EQ(arc.set({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), eDegenerateGeometry);
  EXPECT_EQ(arc.set({0, 0, 0}, {0, 0, 0}, {2, 2, 2}), eDegenerateGeometry);
}

} // namespace
