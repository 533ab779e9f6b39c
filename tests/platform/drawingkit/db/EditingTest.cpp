// Editing entities: transforms of every modelled kind, copies with their
// map of ids, and groups (named and anonymous) read, made and written.
#include "DbTestKit.h"
#include <OdDb2dPolyline.h>
#include <OdDb2dVertex.h>
#include <OdDb3dPolyline.h>
#include <OdDb3dPolylineVertex.h>
#include <OdDbArc.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbDictionary.h>
#include <OdDbEllipse.h>
#include <OdDbGroup.h>
#include <OdDbIdMapping.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbMText.h>
#include <OdDbObjectIterator.h>
#include <OdDbPoint.h>
#include <OdDbPolyline.h>
#include <OdDbViewport.h>
#include <OdDbRay.h>
#include <OdDbRegAppTableRecord.h>
#include <OdDbSymbolTable.h>
#include <OdResBuf.h>
#include <OdDbSpline.h>
#include <OdDbText.h>
#include <OdDbXline.h>
#include <OdError.h>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <map>

namespace {

using Kit = DbTestKit;
// Spelled out here, so these tests don't depend on M_PI, which standard C++ doesn't define.
const double kPi = 3.14159265358979323846;

// Sets just the fourth column, where this matrix type keeps the move; the rest stays the identity
// a new matrix starts as. Matrices act on column points, so in a * b the right one is applied
// first.
OdGeMatrix3d translation(double x, double y, double z)
{
  OdGeMatrix3d m;
  m.entry[0][3] = x;
  m.entry[1][3] = y;
  m.entry[2][3] = z;
  return m;
}

// Rotation by a about the axis (0 x, 1 y, 2 z) through a point.
OdGeMatrix3d rotation(double a, int axis, const OdGePoint3d& at = OdGePoint3d())
{
  OdGeMatrix3d r;
  // The two axes that turn, in cyclic order, so a positive angle follows the right hand for each
  // axis: for axis 2 they are x and y, and a quarter turn takes (1,0,0) to (0,1,0).
  const int i = (axis + 1) % 3, j = (axis + 2) % 3;
  r.entry[i][i] = std::cos(a);
  r.entry[i][j] = -std::sin(a);
  r.entry[j][i] = std::sin(a);
  r.entry[j][j] = std::cos(a);
  // Read from the right: the point is moved to the origin, the turn is made there, and the point
  // is moved back.
  return translation(at.x, at.y, at.z) * r * translation(-at.x, -at.y, -at.z);
}

// A negative factor mirrors: scaling(-1, 1, 1) turns x round and keeps lengths.
OdGeMatrix3d scaling(double sx, double sy, double sz)
{
  OdGeMatrix3d m;
  m.entry[0][0] = sx;
  m.entry[1][1] = sy;
  m.entry[2][2] = sz;
  return m;
}

// Opened for writing because most callers append to it.
OdDbBlockTableRecordPtr modelSpace(OdDbDatabase* db)
{
  return OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
}

struct CurveCase {
  const char* name;
  // Builds a new, equal curve at each call. The test needs two, one to transform and one to
  // compare with.
  std::function<OdDbCurvePtr()> make;
};

std::vector<CurveCase> curveCases()
{
  // The shapes avoid easy values: the tilted arc runs from 5.5 to 1.0 and so passes angle 0
  // outside the xy plane, the ellipse is cut to an arc, and the polylines bulge to both sides.
  return {
      {"line", [] { OdDbLinePtr l = OdDbLine::createObject(); l->setStartPoint({1, 2, 3}); l->setEndPoint({4, -1, 0}); return OdDbCurvePtr(l); }},
      {"circle", [] { OdDbCirclePtr c = OdDbCircle::createObject(); c->setCenter({2, 1, 0}); c->setRadius(1.5); return OdDbCurvePtr(c); }},
      {"arc", [] { OdDbArcPtr a = OdDbArc::createObject(); a->setCenter({1, 1, 0}); a->setRadius(2); a->setStartAngle(0.3); a->setEndAngle(2.5); return OdDbCurvePtr(a); }},
      {"tilted arc", [] { OdDbArcPtr a = OdDbArc::createObject(); a->setNormal({0, 0.6, 0.8}); a->setCenter({1, 1, 1}); a->setRadius(2); a->setStartAngle(5.5); a->setEndAngle(1.0); return OdDbCurvePtr(a); }},
      {"ellipse arc", [] { OdDbEllipsePtr e = OdDbEllipse::createObject(); e->set({1, 2, 0}, {0, 0, 1}, {3, 1, 0}, 0.5, 0.4, 4.0); return OdDbCurvePtr(e); }},
      {"spline", [] { OdDbSplinePtr s = OdDbSpline::createObject(); s->setFitData({{0, 0, 0}, {2, 3, 1}, {5, 1, 0}, {7, 4, 2}}, 3, 0, {}, {}); return OdDbCurvePtr(s); }},
      {"light polyline", [] {
         // The number after the point is the bulge of the segment that starts there: 0.5 bows one
         // way, -1.0 is a half circle the other way, and 0 is straight. The elevation lifts the
         // whole curve off the plane z = 0.
         OdDbPolylinePtr p = OdDbPolyline::createObject();
         p->addVertexAt(0, {0, 0}, 0.5);
         p->addVertexAt(1, {4, 0}, 0);
         p->addVertexAt(2, {4, 3}, -1.0);
         p->addVertexAt(3, {0, 3}, 0);
         p->setElevation(1.5);
         return OdDbCurvePtr(p);
       }},
      {"2d polyline", [] {
         // Closed, so the segment from the last vertex back to the first is tested too; where such
         // a curve starts after a mirror is left open below.
         OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
         const double v[][3] = {{0, 0, 0.4}, {3, 0, 0}, {3, 2, -0.7}, {0, 2, 0}};
         for (const auto& x : v) {
           OdDb2dVertexPtr vx = OdDb2dVertex::createObject();
           vx->setPosition({x[0], x[1], 0});
           vx->setBulge(x[2]);
           p->appendVertex(vx);
         }
         p->makeClosed();
         return OdDbCurvePtr(p);
       }},
      {"3d polyline", [] {
         OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
         for (const OdGePoint3d& x : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3), OdGePoint3d(4, 0, 1)}) {
           OdDb3dPolylineVertexPtr vx = OdDb3dPolylineVertex::createObject();
           vx->setPosition(x);
           p->appendVertex(vx);
         }
         return OdDbCurvePtr(p);
       }},
      {"ray", [] { OdDbRayPtr r = OdDbRay::createObject(); r->setBasePoint({1, 1, 1}); r->setUnitDir({0.6, 0.8, 0}); return OdDbCurvePtr(r); }},
      {"xline", [] { OdDbXlinePtr r = OdDbXline::createObject(); r->setBasePoint({1, 1, 1}); r->setUnitDir({0, 0.6, 0.8}); return OdDbCurvePtr(r); }},
  };
}

struct MatrixCase {
  const char* name;
  OdGeMatrix3d m;
  // How much longer the matrix makes a length. It is given by hand and not as a determinant: a
  // mirror has 1 here, not -1, and the scaling by 2.5 has 2.5, not its cube.
  double scale;
};

// Every point of the curve, moved by the matrix, lies on the moved curve,
// which is as much longer as the matrix scales; the ends go to the images
// of the ends.
TEST(Transforms, EveryCurveKindGoesWhereItsPointsGo)
{
  // These matrices scale evenly, because arcs, circles and bulged polylines refuse anything else.
  // The last one moves first, then mirrors y, then turns about the y axis.
  const std::vector<MatrixCase> matrices = {
      {"move", translation(10, -3, 2), 1},
      {"turn about z", rotation(kPi / 3, 2, {1, 1, 0}), 1},
      {"turn about x", rotation(kPi / 2, 0, {0, 2, 0}), 1},
      {"scale", scaling(2.5, 2.5, 2.5), 2.5},
      {"mirror", scaling(-1, 1, 1), 1},
      {"mirror turned", rotation(0.7, 1) * scaling(1, -1, 1) * translation(1, 2, 3), 1},
  };
  for (const CurveCase& cc : curveCases())
    for (const MatrixCase& mc : matrices) {
      SCOPED_TRACE(std::string(cc.name) + " by " + mc.name);
      // Two separate curves with the same geometry: transformBy() changes its object, so the
      // untouched one supplies the points to compare with.
      OdDbCurvePtr before = cc.make(), after = cc.make();
      ASSERT_EQ(after->transformBy(mc.m), eOk);
      double t0 = 0, t1 = 0;
      ASSERT_EQ(before->getStartParam(t0), eOk);
      ASSERT_EQ(before->getEndParam(t1), eOk);
      // A ray or xline reports a parameter beyond 1e100 for an end it doesn't have. Such an end is
      // replaced by -20 or 20, so sampling stays within finite points.
      const bool bounded = t1 < 1e100;
      const double lo = t0 > -1e100 ? t0 : -20, hi = bounded ? t1 : 20;
      // Seventeen samples, both ends included.
      for (int k = 0; k <= 16; ++k) {
        OdGePoint3d p, q;
        ASSERT_EQ(before->getPointAtParam(lo + (hi - lo) * k / 16, p), eOk);
        p = mc.m * p;
        // Asks for the nearest point instead of the point at the same parameter, because a
        // transformed curve may be parametrised differently, for instance run backwards after a
        // mirror.
        ASSERT_EQ(after->getClosestPointTo(p, q), eOk);
        // The tolerance grows with the distance from the origin, since rounding does too, and
        // doesn't fall below 1e-9 near it.
        EXPECT_LE(q.distanceTo(p), 1e-9 * std::max(1.0, p.distanceTo(OdGePoint3d()))) << "sample " << k;
      }
      // A curve without an end has neither a length nor end points to compare.
      if (!bounded)
        continue;
      // Where a closed curve starts is its plane's business.
      const bool closed = before->isClosed();
      double len0 = 0, len1 = 0;
      // The distance at the end parameter, counted from the start, is the length of the whole
      // curve.
      ASSERT_EQ(before->getDistAtParam(t1, len0), eOk);
      double u1 = 0;
      ASSERT_EQ(after->getEndParam(u1), eOk);
      ASSERT_EQ(after->getDistAtParam(u1, len1), eOk);
      // Catches what the samples can't: they prove that the moved points lie on the new curve, but
      // a curve that became too long, such as an arc turned into its full circle, would pass them.
      EXPECT_NEAR(len1, len0 * mc.scale, 1e-9 * len1);
      OdGePoint3d s0, e0, s1, e1;
      before->getPointAtParam(t0, s0);
      before->getPointAtParam(t1, e0);
      double u0 = 0;
      after->getStartParam(u0);
      after->getPointAtParam(u0, s1);
      after->getPointAtParam(u1, e1);
      s0 = mc.m * s0;
      e0 = mc.m * e0;
      // A mirror may turn the curve round.
      const bool same = s1.isEqualTo(s0, OdGeTol(1e-9)) && e1.isEqualTo(e0, OdGeTol(1e-9));
      // Without this second form a mirrored arc would fail: when its ends are swapped to keep it
      // running counterclockwise, its start is the image of the old end.
      const bool swapped = s1.isEqualTo(e0, OdGeTol(1e-9)) && e1.isEqualTo(s0, OdGeTol(1e-9));
      EXPECT_TRUE(same || swapped || closed);
    }
}

TEST(Transforms, HandComputedResults)
{
  // An arc from 30 to 90 degrees mirrored in the y axis runs from 90 to 150.
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setRadius(1);
  arc->setStartAngle(kPi / 6);
  arc->setEndAngle(kPi / 2);
  // The mirror takes an angle a to 180 - a: 30 becomes 150 and 90 stays. The arc has to keep
  // running counterclockwise about +z, so the old end becomes the start.
  ASSERT_EQ(arc->transformBy(scaling(-1, 1, 1)), eOk);
  EXPECT_NEAR(arc->startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(arc->endAngle(), 5 * kPi / 6, 1e-12);
  EXPECT_TRUE(arc->normal().isEqualTo(OdGeVector3d(0, 0, 1)));

  // A circle turned a quarter about x through the origin stands up.
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter({0, 2, 0});
  circle->setRadius(2);
  // The scaling comes first: the centre (0,2,0) goes to (0,3,0) and the radius to 3. The quarter
  // turn then takes y to z, so the centre ends at (0,0,3) and the normal +z becomes -y.
  ASSERT_EQ(circle->transformBy(rotation(kPi / 2, 0) * scaling(1.5, 1.5, 1.5)), eOk);
  EXPECT_TRUE(circle->normal().isEqualTo(OdGeVector3d(0, -1, 0), OdGeTol(1e-12)));
  EXPECT_NEAR(circle->radius(), 3, 1e-12);
  OdGePoint3d c;
  circle->getPointAtParam(0, c);  // somewhere on it: 3 from the new centre (0, 0, 3)
  EXPECT_NEAR(c.distanceTo(OdGePoint3d(0, 0, 3)), 3, 1e-12);

  // A block reference turned a quarter about the origin and mirrored.
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  ref->setPosition({1, 0, 0});
  ASSERT_EQ(ref->transformBy(rotation(kPi / 2, 2)), eOk);
  EXPECT_TRUE(ref->position().isEqualTo(OdGePoint3d(0, 1, 0), OdGeTol(1e-12)));
  EXPECT_NEAR(ref->rotation(), kPi / 2, 1e-12);
  // The position (0,1,0) is mirrored to (0,-1,0) and doubled to (0,-2,0).
  ASSERT_EQ(ref->transformBy(scaling(2, 2, 2) * scaling(1, -1, 1)), eOk);
  EXPECT_TRUE(ref->position().isEqualTo(OdGePoint3d(0, -2, 0), OdGeTol(1e-12)));
  // A mirrored reference can be stored in two equal ways, with x or with y negative and the
  // rotation half a turn apart. These lines settle on the negative x scale, which goes with a
  // rotation that is still 90 degrees.
  EXPECT_NEAR(ref->scaleFactors().sx, -2, 1e-12);
  EXPECT_NEAR(ref->scaleFactors().sy, 2, 1e-12);

  // Text turns and grows with its plane.
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition({1, 1, 0});
  text->setHeight(0.5);
  // (1,1,0) doubles to (2,2,0), which lies 2 * sqrt(2) from the origin at 45 degrees; another 45
  // degrees puts it on the y axis.
  ASSERT_EQ(text->transformBy(rotation(kPi / 4, 2) * scaling(2, 2, 2)), eOk);
  EXPECT_NEAR(text->rotation(), kPi / 4, 1e-12);
  EXPECT_NEAR(text->height(), 1, 1e-12);
  EXPECT_TRUE(text->position().isEqualTo(OdGePoint3d(0, 2 * std::sqrt(2.0), 0), OdGeTol(1e-12)));

  OdDbMTextPtr mtext = OdDbMText::createObject();
  mtext->setLocation({2, 0, 0});
  mtext->setTextHeight(1);
  mtext->setWidth(10);
  // (2,0,0) goes to (6,0,0) and then to (0,6,0). The width is a length, so it grows from 10 to 30
  // along with the rest.
  ASSERT_EQ(mtext->transformBy(rotation(kPi / 2, 2) * scaling(3, 3, 3)), eOk);
  EXPECT_TRUE(mtext->location().isEqualTo(OdGePoint3d(0, 6, 0), OdGeTol(1e-12)));
  EXPECT_TRUE(mtext->direction().isEqualTo(OdGeVector3d(0, 1, 0), OdGeTol(1e-12)));
  EXPECT_NEAR(mtext->width(), 30, 1e-12);

  OdDbPointPtr point = OdDbPoint::createObject();
  point->setPosition({1, 2, 3});
  ASSERT_EQ(point->transformBy(translation(1, 1, 1)), eOk);
  EXPECT_EQ(point->position(), OdGePoint3d(2, 3, 4));

  // A mirrored polyline's arcs turn the other way.
  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  pl->addVertexAt(0, {0, 0}, 0.5);
  pl->addVertexAt(1, {2, 0});
  ASSERT_EQ(pl->transformBy(scaling(1, -1, 1)), eOk);
  // The sign of a bulge says to which side the arc bows, and its size how far. The mirror changes
  // the side, so 0.5 becomes -0.5.
  EXPECT_DOUBLE_EQ(pl->getBulgeAt(0), -0.5);
}

TEST(Transforms, ScalingThatWouldDistortRoundThingsIsRefused)
{
  // Stretches x alone, which would make an ellipse of a circle, a shape these entities have no way
  // to store.
  const OdGeMatrix3d squash = scaling(2, 1, 1);
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(2);
  EXPECT_EQ(circle->transformBy(squash), eNotApplicable);
  // A refused transform must leave the entity as it was, not half changed.
  EXPECT_EQ(circle->radius(), 2);
  OdDbArcPtr arc = OdDbArc::createObject();
  EXPECT_EQ(arc->transformBy(squash), eNotApplicable);
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  EXPECT_EQ(ellipse->transformBy(squash), eNotApplicable);
  OdDbPolylinePtr bulged = OdDbPolyline::createObject();
  // A single bulge is enough for the refusal: this segment is a half circle, while the straight
  // polyline below takes the same matrix.
  bulged->addVertexAt(0, {0, 0}, 1);
  bulged->addVertexAt(1, {1, 0});
  EXPECT_EQ(bulged->transformBy(squash), eNotApplicable);
  // Straight segments stretch.
  OdDbPolylinePtr straight = OdDbPolyline::createObject();
  straight->addVertexAt(0, {1, 1});
  straight->addVertexAt(1, {2, 3});
  ASSERT_EQ(straight->transformBy(squash), eOk);
  OdGePoint3d p;
  straight->getPointAt(1, p);
  // (2,3) becomes (4,3): x doubled, y kept.
  EXPECT_EQ(p, OdGePoint3d(4, 3, 0));
  // Lines and splines take any matrix.
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint({1, 1, 1});
  ASSERT_EQ(line->transformBy(squash), eOk);
  EXPECT_EQ(line->endPoint(), OdGePoint3d(2, 1, 1));
}

// A viewport's frame moves and scales evenly with the view it shows kept;
// a turn or an uneven scaling is refused and changes nothing.
TEST(Transforms, ViewportFramesMoveAndScaleEvenly)
{
  OdDbViewportPtr view = OdDbViewport::createObject();
  view->setCenterPoint({5, 5, 0});
  view->setWidth(4);
  view->setHeight(2);
  // Noted before the transforms, to show later that scaling the frame doesn't zoom the view inside
  // it.
  const double shown = view->viewHeight();
  ASSERT_EQ(view->transformBy(OdGeMatrix3d::translation({1, 2, 0})), eOk);
  EXPECT_EQ(view->centerPoint(), OdGePoint3d(6, 7, 0));
  // Scaled about the origin, so the centre moves as well: (6,7) becomes (12,14) while the frame
  // grows from 4 by 2 to 8 by 4.
  ASSERT_EQ(view->transformBy(OdGeMatrix3d::scaling(2, {0, 0, 0})), eOk);
  EXPECT_EQ(view->centerPoint(), OdGePoint3d(12, 14, 0));
  EXPECT_EQ(view->width(), 8);
  EXPECT_EQ(view->height(), 4);
  EXPECT_EQ(view->viewHeight(), shown);
  EXPECT_EQ(view->transformBy(OdGeMatrix3d::rotation(1.0, {0, 0, 1}, {0, 0, 0})), eNotApplicable);
  EXPECT_EQ(view->transformBy(scaling(2, 1, 1)), eNotApplicable);
  // An even scaling by -1 has factors of equal size and still has to be refused, so comparing the
  // sizes of the factors isn't enough.
  EXPECT_EQ(view->transformBy(OdGeMatrix3d::scaling(-1, {0, 0, 0})), eNotApplicable);
  // After three refusals the frame is still the one the scaling by 2 left.
  EXPECT_EQ(view->centerPoint(), OdGePoint3d(12, 14, 0));
  EXPECT_EQ(view->width(), 8);
}

TEST(Transforms, DrawingEntitiesAndTheirVerticesMove)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbObjectId plId;
  {
    // The braces let go of the objects opened for writing before the same polyline is opened again
    // below.
    OdDbBlockTableRecordPtr ms = modelSpace(db);
    OdDb3dPolylinePtr pl = OdDb3dPolyline::createObject();
    pl->setDatabaseDefaults(db);
    // The polyline joins the drawing while still empty; its vertices are appended to it
    // afterwards.
    plId = ms->appendOdDbEntity(pl);
    for (const OdGePoint3d& x : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)}) {
      OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
      v->setPosition(x);
      pl->appendVertex(v);
    }
  }
  {
    OdDb3dPolylinePtr pl = OdDb3dPolyline::cast(plId.safeOpenObject(OdDb::kForWrite).get());
    // Only the polyline is opened and transformed here. Its vertices are objects of their own in
    // the drawing and have to be moved along with it.
    ASSERT_EQ(pl->transformBy(translation(0, 5, 0)), eOk);
  }
  OdDb3dPolylinePtr pl = OdDb3dPolyline::cast(plId.safeOpenObject().get());
  // Read back through the vertex iterator from a freshly opened polyline, so it is the vertices
  // held by the drawing that are compared.
  std::vector<OdGePoint3d> at;
  for (OdDbObjectIteratorPtr it = pl->vertexIterator(); !it->done(); it->step())
    at.push_back(OdDb3dPolylineVertex::cast(it->entity().get())->position());
  EXPECT_EQ(at, (std::vector<OdGePoint3d>{{0, 5, 0}, {1, 5, 0}}));
}

// A drawing with two lines in group G, a polyline and a block reference
// with an attribute.
struct CloneFixture {
  // Declared before the ids and set up first, because the constructor's body already works in this
  // drawing.
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbObjectId line1, line2, poly, ref, group;

  CloneFixture()
  {
    OdDbBlockTableRecordPtr ms = modelSpace(db);
    // Gives the entity the drawing's defaults before it is appended, and answers the id it gets in
    // model space.
    auto add = [&](OdDbEntity* e) {
      e->setDatabaseDefaults(db);
      return ms->appendOdDbEntity(e);
    };
    OdDbLinePtr l = OdDbLine::createObject();
    l->setEndPoint({1, 0, 0});
    line1 = add(l);
    l = OdDbLine::createObject();
    l->setStartPoint({0, 1, 0});
    l->setEndPoint({1, 1, 0});
    line2 = add(l);
    OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
    poly = add(p);
    for (double x : {0.0, 2.0, 3.0}) {
      OdDb2dVertexPtr v = OdDb2dVertex::createObject();
      // The vertices lie on y = x * x, at (0,0), (2,4) and (3,9), so a vertex lost, doubled or out
      // of order shows in the comparison.
      v->setPosition({x, x * x, 0});
      p->appendVertex(v);
    }
    // The block stays empty: the reference just needs a record to point at.
    OdDbBlockTableRecordPtr blk = OdDbBlockTableRecord::createObject();
    blk->setName(L"MARK");
    OdDbBlockTablePtr bt = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
    const OdDbObjectId blkId = bt->add(blk);
    OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
    r->setBlockTableRecord(blkId);
    ref = add(r);
    OdDbAttributePtr a = OdDbAttribute::createObject();
    a->setDatabaseDefaults(db);
    a->setTextString(L"value");
    // Appended after the reference is in model space, so the attribute becomes a part of a
    // reference the drawing already holds.
    r->appendAttribute(a);

    OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite).get());
    OdDbObjectId groupsId = nod->getAt(L"ACAD_GROUP");
    // A drawing may come without the dictionary of groups; it is then made here, so groups() can
    // rely on finding it.
    if (groupsId.isNull()) {
      OdDbDictionaryPtr d = OdDbDictionary::createObject();
      groupsId = nod->setAt(L"ACAD_GROUP", d);
    }
    OdDbDictionaryPtr groups = OdDbDictionary::cast(groupsId.safeOpenObject(OdDb::kForWrite).get());
    OdDbGroupPtr g = OdDbGroup::createObject();
    // The group gets its place and id before it takes members, because the lines refer back to it
    // by that id among their persistent reactors.
    group = groups->setAt(L"G", g);
    EXPECT_EQ(g->append(line1), eOk);
    EXPECT_EQ(g->append(line2), eOk);
  }

  // Reading is the default; a caller that adds a group has to ask for kForWrite.
  OdDbDictionaryPtr groups(OdDb::OpenMode mode = OdDb::kForRead)
  {
    OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().safeOpenObject().get());
    return OdDbDictionary::cast(nod->getAt(L"ACAD_GROUP").safeOpenObject(mode).get());
  }
  int modelSpaceCount()
  {
    int n = 0;
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
      ++n;
    return n;
  }
};

TEST(DeepClone, CopiesEntitiesWithTheirPartsAndMapsEveryId)
{
  Kit::TempDir dir;
  CloneFixture f;
  const int before = f.modelSpaceCount();
  OdDbIdMapping map;
  OdDbObjectIdArray ids;
  for (const OdDbObjectId& id : {f.line1, f.line2, f.poly, f.ref})
    ids.push_back(id);
  f.db->deepCloneObjects(ids, f.db->getModelSpaceId(), map);
  // The vertices and the attribute are owned by their polyline and reference, so they don't add to
  // the count of model space: four more, not eight.
  EXPECT_EQ(f.modelSpaceCount(), before + 4);
  // Four entities, three vertices and one attribute.
  ASSERT_EQ(map.size(), 8u);
  int primary = 0;
  for (const OdDbIdPair& pair : map.pairs()) {
    EXPECT_TRUE(pair.isCloned());
    EXPECT_NE(pair.key(), pair.value());
    // Counts the primary pairs, the objects asked for by id. The copies of vertices and of the
    // attribute come along as parts and are not primary, which leaves 4 of the 8.
    primary += pair.isPrimary();
    OdDbObjectPtr src = pair.key().safeOpenObject(), copy = pair.value().safeOpenObject();
    EXPECT_EQ(src->isA(), copy->isA());
  }
  EXPECT_EQ(primary, 4);

  // A pair made with just its key is the question; compute() fills in the value and answers false
  // when the id isn't in the map.
  OdDbIdPair pair(f.line2);
  ASSERT_TRUE(map.compute(pair));
  OdDbLinePtr copy = OdDbLine::cast(pair.value().safeOpenObject().get());
  EXPECT_EQ(copy->startPoint(), OdGePoint3d(0, 1, 0));
  // The copy belongs to no group; the group keeps its two lines.
  EXPECT_TRUE(copy->getPersistentReactors().empty());
  OdDbGroupPtr g = OdDbGroup::cast(f.group.safeOpenObject().get());
  EXPECT_EQ(g->allEntityIds(), (std::vector<OdDbObjectId>{f.line1, f.line2}));

  OdDbIdPair polyPair(f.poly);
  ASSERT_TRUE(map.compute(polyPair));
  OdDb2dPolylinePtr pcopy = OdDb2dPolyline::cast(polyPair.value().safeOpenObject().get());
  std::vector<OdGePoint3d> at;
  for (OdDbObjectIteratorPtr it = pcopy->vertexIterator(); !it->done(); it->step()) {
    // A vertex copied with its old owner would still have the right position, so the owner is
    // compared as well.
    EXPECT_EQ(it->entity()->ownerId(), polyPair.value());
    at.push_back(OdDb2dVertex::cast(it->entity().get())->position());
  }
  EXPECT_EQ(at, (std::vector<OdGePoint3d>{{0, 0, 0}, {2, 4, 0}, {3, 9, 0}}));

  // The drawing with its copies is sound for ezdxf.
  const auto file = dir.path("clones.dxf");
  f.db->writeFile(Kit::odPath(file), OdDb::kDxf, OdDb::vAC27);
  const Kit::Audit audit = Kit::audit(file);
  EXPECT_EQ(audit.errors, 0) << audit.text;
  // Stricter than asking for no errors: ezdxf must not have found anything it had to put right
  // either.
  EXPECT_EQ(audit.fixes, 0) << audit.text;
}

TEST(DeepClone, RefusesBeforeCopyingAnything)
{
  CloneFixture f;
  const int before = f.modelSpaceCount();
  OdDbDatabasePtr other = Kit::services().createDatabase();
  // Where a list holds a bad id, it comes after the valid line1, so a clone that tested ids one at
  // a time while copying would leave a copy behind and fail the count below.
  const struct {
    const char* name;
    std::vector<OdDbObjectId> ids;
    OdDbObjectId owner;
    OdResult code;
  } cases[] = {
      {"null id", {f.line1, OdDbObjectId()}, f.db->getModelSpaceId(), eNullObjectId},
      {"not an entity", {f.line1, f.group}, f.db->getModelSpaceId(), eNotThatKindOfClass},
      {"owner of another drawing", {f.line1}, other->getModelSpaceId(), eWrongDatabase},
      {"entity of another drawing", {f.line1, other->getModelSpaceId()}, f.db->getModelSpaceId(), eWrongDatabase},
      {"owner not a block", {f.line1}, f.group, eNotThatKindOfClass},
      {"no owner", {f.line1}, OdDbObjectId(), eNullObjectId},
  };
  // "entity of another drawing" passes a block record, which is no entity either, and still
  // expects eWrongDatabase: the drawing of an id is tested before its kind.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new map for each case, so an entry found afterwards can only come from this call.
    OdDbIdMapping map;
    OdDbObjectIdArray ids;
    for (const auto& id : c.ids)
      ids.push_back(id);
    try {
      f.db->deepCloneObjects(ids, c.owner, map);
      // Reached only when the call didn't throw; without it a missing refusal would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), c.code);
    }
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(f.modelSpaceCount(), before);
  }
}

TEST(Groups, AnonymousGroupsGetUniqueNamesAndSurviveDxf)
{
  Kit::TempDir dir;
  CloneFixture f;
  std::vector<OdString> names;
  for (int i = 0; i < 3; ++i) {
    OdDbDictionaryPtr groups = f.groups(OdDb::kForWrite);
    // The name is free until something is stored under it, so each round stores its group before
    // the next one asks.
    const OdString name = OdDbGroup::nextAnonymousName(groups);
    EXPECT_FALSE(groups->has(name));
    OdDbGroupPtr g = OdDbGroup::createObject();
    g->setAnonymous();
    g->setDescription(L"copies");
    groups->setAt(name, g);
    EXPECT_EQ(g->append(f.poly), eOk);
    // A group takes an entity once. The second append is refused, which is why the group read back
    // from the file below has one member and not two.
    EXPECT_EQ(g->append(f.poly), eDuplicateKey);
    // The group was never told its name: it answers the key it is stored under in the dictionary.
    EXPECT_EQ(g->name(), name);
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<OdString>{L"*A1", L"*A2", L"*A3"}));
  {
    // Removing a member takes the group off the entity's reactors.
    OdDbGroupPtr g = OdDbGroup::cast(f.group.safeOpenObject(OdDb::kForWrite).get());
    EXPECT_EQ(g->remove(f.line2), eOk);
    // Removing what is no longer a member is an error of its own and not silently accepted.
    EXPECT_EQ(g->remove(f.line2), eKeyNotFound);
    EXPECT_FALSE(OdDbObjectPtr(f.line2.safeOpenObject())->hasPersistentReactor(f.group));
    // The removal concerns one entity; the other member keeps its link to the group.
    EXPECT_TRUE(OdDbObjectPtr(f.line1.safeOpenObject())->hasPersistentReactor(f.group));
  }
  const auto file = dir.path("groups.dxf");
  OdDbDatabasePtr back = Kit::roundTrip(f.db, file);
  const Kit::Audit audit = Kit::audit(file);
  EXPECT_EQ(audit.errors, 0) << audit.text;
  OdDbDictionaryPtr nod = OdDbDictionary::cast(back->getNamedObjectsDictionaryId().safeOpenObject().get());
  OdDbDictionaryPtr groups = OdDbDictionary::cast(nod->getAt(L"ACAD_GROUP").safeOpenObject().get());
  OdDbGroupPtr a2 = OdDbGroup::cast(groups->getAt(L"*A2", OdDb::kForRead).get());
  ASSERT_TRUE(a2);
  EXPECT_TRUE(a2->isAnonymous());
  EXPECT_EQ(a2->description(), OdString(L"copies"));
  ASSERT_EQ(a2->numEntities(), 1u);
  // Compared by handle, since the ids belong to two different drawings and the handle is what the
  // file carries over.
  EXPECT_EQ(a2->allEntityIds()[0].getHandle(), f.poly.getHandle());
  OdDbGroupPtr g = OdDbGroup::cast(groups->getAt(L"G", OdDb::kForRead).get());
  ASSERT_TRUE(g);
  EXPECT_FALSE(g->isAnonymous());
  // G started with two lines and lost line2 above, so the removal has to have reached the file
  // too.
  EXPECT_EQ(g->numEntities(), 1u);
  // The next name follows from the groups that were read, *A1 to *A3, and not from a counter kept
  // in memory.
  EXPECT_EQ(OdDbGroup::nextAnonymousName(groups), OdString(L"*A4"));
}

} // namespace

namespace {

TEST(MTextFrame, CornersFollowTheAttachmentAndDirection)
{
  OdDbMTextPtr m = OdDbMText::createObject();
  m->setLocation({10, 5, 0});
  m->setWidth(4);
  m->setTextHeight(1);
  // The frame is 4 wide and 1 high, and the location stays at (10,5). With the middle centre
  // there, the top left is 2 to the left and 0.5 up, at (8,5.5); with the bottom right there, it
  // is 4 to the left and 1 up, at (6,6).
  const struct {
    OdDbMText::AttachmentPoint attach;
    OdGePoint3d topLeft;
  } cases[] = {
      {OdDbMText::kTopLeft, {10, 5, 0}},
      {OdDbMText::kMiddleCenter, {8, 5.5, 0}},
      {OdDbMText::kBottomRight, {6, 6, 0}},
  };
  for (const auto& c : cases) {
    m->setAttachment(c.attach);
    std::vector<OdGePoint3d> pts;
    m->getBoundingPoints(pts);
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_TRUE(pts[0].isEqualTo(c.topLeft)) << int(c.attach);
    // The points come as top left, top right, bottom left, bottom right, so the last is 4 across
    // and 1 down from the first.
    EXPECT_TRUE(pts[3].isEqualTo(c.topLeft + OdGeVector3d(4, -1, 0))) << int(c.attach);
  }
  // Turned a quarter: the frame runs up the y axis.
  m->setAttachment(OdDbMText::kTopLeft);
  m->setDirection({0, 1, 0});
  std::vector<OdGePoint3d> pts;
  m->getBoundingPoints(pts);
  // With the text running up y, "right" is +y and "down" is +x: the top right is (10, 5 + 4) and
  // the bottom left (10 + 1, 5).
  EXPECT_TRUE(pts[1].isEqualTo(OdGePoint3d(10, 9, 0)));
  EXPECT_TRUE(pts[2].isEqualTo(OdGePoint3d(11, 5, 0)));
}

} // namespace

namespace {

// The length starts at -1, a value no curve has, so a failed call can't be taken for a curve of
// length 0.
double lengthOf(const OdDbCurve* c)
{
  double end = 0, len = -1;
  EXPECT_EQ(c->getEndParam(end), eOk);
  EXPECT_EQ(c->getDistAtParam(end, len), eOk);
  return len;
}

TEST(Explode, PolylinesFallIntoLinesAndArcsAlongTheSameWay)
{
  // Each shape is a flat list of x, y and bulge, three numbers to a vertex. The last bulge is 0,
  // so the segment that closes the shape is straight.
  const std::vector<std::vector<double>> shapes = {
      {0, 0, 1, 2, 0, 0, 2, 2, 0},        // a half circle below, then lines
      {0, 0, -0.4, 3, 1, 0.7, 5, -2, 0},  // arcs both ways
  };
  for (const auto& sh : shapes)
    for (bool closed : {false, true}) {
      OdDbPolylinePtr pl = OdDbPolyline::createObject();
      for (size_t i = 0; i < sh.size(); i += 3)
        pl->addVertexAt(unsigned(i / 3), {sh[i], sh[i + 1]}, sh[i + 2]);
      pl->setClosed(closed);
      pl->setElevation(0.5);
      std::vector<OdDbEntityPtr> parts;
      ASSERT_EQ(pl->explode(parts), eOk);
      // Three vertices make two segments; closing the polyline adds the one from the last vertex
      // to the first.
      ASSERT_EQ(parts.size(), closed ? 3u : 2u);
      double total = 0;
      for (size_t k = 0; k < parts.size(); ++k) {
        OdDbCurvePtr c = OdDbCurve::cast(parts[k].get());
        ASSERT_TRUE(c);
        total += lengthOf(c);
        // Each piece joins the vertices of its segment (an arc may run
        // from either end) and bows as the segment does.
        OdGePoint3d a, b, s, e, mid, want;
        pl->getPointAt(unsigned(k), a);
        // The remainder wraps round for the closing segment: part 2 runs from vertex 2 to vertex
        // 0.
        pl->getPointAt(unsigned((k + 1) % pl->numVerts()), b);
        c->getStartPoint(s);
        c->getEndPoint(e);
        EXPECT_TRUE((s.isEqualTo(a, OdGeTol(1e-9)) && e.isEqualTo(b, OdGeTol(1e-9))) ||
                    (s.isEqualTo(b, OdGeTol(1e-9)) && e.isEqualTo(a, OdGeTol(1e-9))));
        // Whole parameters of a polyline are its vertices, so k + 0.5 is the middle of segment k.
        // An arc bowed to the wrong side has the right ends but misses this point.
        pl->getPointAtParam(k + 0.5, want);
        ASSERT_EQ(c->getClosestPointTo(want, mid), eOk);
        EXPECT_TRUE(mid.isEqualTo(want, OdGeTol(1e-9))) << k;
      }
      EXPECT_NEAR(total, lengthOf(pl), 1e-9);
    }
}

TEST(Explode, BlockReferencesGiveTheirBlocksEntitiesPlaced)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbObjectId blkId;
  {
    OdDbBlockTableRecordPtr blk = OdDbBlockTableRecord::createObject();
    blk->setName(L"B");
    blk->setOrigin({0, 0, 0});
    OdDbBlockTablePtr bt = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
    blkId = bt->add(blk);
    OdDbLinePtr l = OdDbLine::createObject();
    l->setDatabaseDefaults(db);
    l->setEndPoint({1, 0, 0});
    blk->appendOdDbEntity(l);
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setDatabaseDefaults(db);
    c->setCenter({1, 1, 0});
    c->setRadius(0.5);
    blk->appendOdDbEntity(c);
  }
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  ref->setBlockTableRecord(blkId);
  // The block's points are scaled by 2, turned a quarter and moved by (10,0,0): the line's end
  // (1,0) goes to (2,0), (0,2) and (10,2), the circle's centre (1,1) to (2,2), (-2,2) and (8,2).
  ref->setPosition({10, 0, 0});
  ref->setRotation(kPi / 2);
  ref->setScaleFactors(OdGeScale3d(2));
  std::vector<OdDbEntityPtr> parts;
  ASSERT_EQ(ref->explode(parts), eOk);
  // The parts come in the order of the block, the line first, which the casts below rely on.
  ASSERT_EQ(parts.size(), 2u);
  OdDbLinePtr line = OdDbLine::cast(parts[0].get());
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->startPoint().isEqualTo(OdGePoint3d(10, 0, 0), OdGeTol(1e-12)));
  EXPECT_TRUE(line->endPoint().isEqualTo(OdGePoint3d(10, 2, 0), OdGeTol(1e-12)));
  OdDbCirclePtr circle = OdDbCircle::cast(parts[1].get());
  ASSERT_TRUE(circle);
  EXPECT_TRUE(circle->center().isEqualTo(OdGePoint3d(8, 2, 0), OdGeTol(1e-12)));
  EXPECT_NEAR(circle->radius(), 1, 1e-12);

  // Into model space, with the ids; an array gives a set per cell.
  OdDbBlockTableRecordPtr ms = modelSpace(db);
  OdDbObjectIdArray ids;
  // Three cells side by side, 5 apart, with two entities each make the six ids. They come cell by
  // cell, so index 4 is the line of the third cell.
  ref->setArray(3, 1, 5, 0);
  ASSERT_EQ(ref->explodeToBlock(ms, &ids), eOk);
  ASSERT_EQ(ids.size(), 6u);
  OdDbLinePtr last = OdDbLine::cast(ids[4].safeOpenObject().get());
  ASSERT_TRUE(last);
  // The third cell lies 10 along the turned x axis, that is up y.
  EXPECT_TRUE(last->startPoint().isEqualTo(OdGePoint3d(10, 10, 0), OdGeTol(1e-12)));

  // A squashed circle is no circle: nothing is exploded, nothing added.
  ref->setArray(1, 1, 0, 0);
  // The line alone could be stretched, but it comes before the circle in the block, so an explode
  // that handed over its parts one by one would leave the line behind.
  ref->setScaleFactors(OdGeScale3d(2, 1, 1));
  parts.clear();
  EXPECT_EQ(ref->explode(parts), eNotApplicable);
  EXPECT_TRUE(parts.empty());
  OdDbObjectIdArray none;
  EXPECT_EQ(ref->explodeToBlock(ms, &none), eNotApplicable);
  EXPECT_TRUE(none.empty());
  int count = 0;
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    ++count;
  // The six entities come from the array above; the refused call added none.
  EXPECT_EQ(count, 6);
  // Kinds that do not explode say so.
  EXPECT_EQ(OdDbLine::createObject()->explode(parts), eNotApplicable);
}

} // namespace

namespace {

TEST(MTextBackground, ReadFromEzdxfAndWrittenForANewText)
{
  Kit::TempDir dir;
  const auto in = dir.path("dims.dxf");
  bool ok = false;
  const std::string made = Kit::dxftool("dims '" + in.string() + "' R2018", &ok);
  // The drawing is made by an outside tool, so its output is shown when it fails, before anything
  // tries to read the file.
  ASSERT_TRUE(ok) << made;
  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(in));
  OdDbMTextPtr framed;
  {
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
    // Keeps the last multiline text found in model space.
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
      if (OdDbMTextPtr m = OdDbMText::cast(it->entity().get()))
        framed = m;
  }
  ASSERT_TRUE(framed);
  EXPECT_TRUE(framed->backgroundFillOn());
  EXPECT_FALSE(framed->useBackgroundColorOn());
  EXPECT_EQ(framed->backgroundFillColorIndex(), 2);
  EXPECT_DOUBLE_EQ(framed->getBackgroundScaleFactor(), 1.5);
  // Lets go of the text before the drawing is changed and written.
  framed.release();

  OdDbMTextPtr note = OdDbMText::createObject();
  note->setDatabaseDefaults(db);
  note->setContents(L"new");
  // Values out of range are refused by throwing, here a scale of 6 and colour 0, and the valid
  // values set below are the ones expected in the file.
  EXPECT_THROW(note->setBackgroundScaleFactor(6), OdError);
  EXPECT_THROW(note->setBackgroundFillColor(0), OdError);
  note->setBackgroundFill(true);
  note->setBackgroundFillColor(3);
  note->setBackgroundScaleFactor(2);
  {
    OdDbBlockTableRecordPtr ms = modelSpace(db);
    ms->appendOdDbEntity(note);
  }
  // Taken after the text has joined the drawing, because it is the key for finding the text in the
  // written file, and before the pointer is released.
  const std::string handle = std::string(note->getDbHandle().ascii().toUtf8());
  note.release();
  const auto out = dir.path("out.dxf");
  db->writeFile(Kit::odPath(out), OdDb::kDxf, OdDb::vAC32);
  // Collects three codes of that one object: 90 for the kind of fill, 63 for its colour and 45 for
  // its scale. Comparing whole maps also fails when one of them is missing.
  std::map<int, double> codes;
  for (const auto& p : Kit::objectPairs(Kit::pairs(Kit::readText(out)), handle))
    if (p.code == 90 || p.code == 63 || p.code == 45)
      codes[p.code] = std::stod(p.value);
  EXPECT_EQ(codes, (std::map<int, double>{{45, 2.0}, {63, 3.0}, {90, 1.0}}));
  const Kit::Audit audit = Kit::audit(out);
  EXPECT_EQ(audit.errors, 0) << audit.text;
}

} // namespace

namespace {

// Two drawings for copies from one into the other: the source has layer
// L1 (colour 3) with a line on it and a second line whose extended data
// (application APP1) names the first by handle, and a reference of an
// anonymous block holding a circle; the target has its own L1 (colour 5)
// and its own "*U1" holding a line.
struct CrossFixture {
  // Two drawings that clash on purpose: both have a layer L1 and a block *U1, with different
  // contents, so a copy tied to the wrong record can be told by its colour or its entity.
  OdDbDatabasePtr source = Kit::services().createDatabase();
  OdDbDatabasePtr target = Kit::services().createDatabase();
  // The first three are ids of the source, the last two of the target; ids of one drawing mean
  // nothing in the other.
  OdDbObjectId onLayer, named, ref, targetLayer, targetAnonymous;

  static OdDbObjectId layer(OdDbDatabase* db, const wchar_t* name, OdInt16 colour)
  {
    OdDbSymbolTablePtr t = OdDbSymbolTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbLayerTableRecordPtr l = OdDbLayerTableRecord::createObject();
    l->setName(name);
    l->setColorIndex(colour);
    return t->add(l);
  }
  static OdDbObjectId block(OdDbDatabase* db, OdDbEntity* shown)
  {
    OdDbBlockTablePtr bt = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::createObject();
    b->setName(L"*U1");
    // Flag 1 marks the block as anonymous, so its name is no identity: another drawing's *U1 is a
    // different block.
    b->setBlockFlags(1);
    const OdDbObjectId id = bt->add(b);
    shown->setDatabaseDefaults(db);
    // The record is added to the table first, so the entity goes into a block that already belongs
    // to the drawing.
    b->appendOdDbEntity(shown);
    return id;
  }

  CrossFixture()
  {
    const OdDbObjectId l1 = layer(source, L"L1", 3);
    OdDbBlockTableRecordPtr ms = modelSpace(source);
    OdDbLinePtr a = OdDbLine::createObject();
    a->setDatabaseDefaults(source);
    a->setLayer(l1);
    a->setEndPoint({1, 0, 0});
    onLayer = ms->appendOdDbEntity(a);
    OdDbSymbolTablePtr apps = OdDbSymbolTable::cast(source->getRegAppTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
    // The name must be registered in the drawing before extended data can be stored under it; the
    // target doesn't get it here, so finding it there later is the work of the clone.
    app->setName(L"APP1");
    apps->add(app);
    OdDbLinePtr b = OdDbLine::createObject();
    b->setDatabaseDefaults(source);
    b->setEndPoint({0, 1, 0});
    named = ms->appendOdDbEntity(b);
    // The list of extended data starts with code 1001, the application's name. Code 1005 carries a
    // handle as text, the one kind of value here that must be rewritten for another drawing.
    OdResBufPtr xd = OdResBuf::newRb(1001, OdString(L"APP1"));
    xd->setNext(OdResBuf::newRb(1005, a->objectId().getHandle().ascii()));
    b->setXData(xd.get());
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setRadius(2);
    const OdDbObjectId anonymous = block(source, c);
    OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
    r->setDatabaseDefaults(source);
    r->setBlockTableRecord(anonymous);
    ref = ms->appendOdDbEntity(r);

    targetLayer = layer(target, L"L1", 5);
    OdDbLinePtr t = OdDbLine::createObject();
    targetAnonymous = block(target, t);
  }
  // The line on L1 comes before the line that names it, and the reference last; the block and the
  // layer are not listed, so the clone has to bring them along itself.
  OdDbObjectIdArray ids() const { return OdDbObjectIdArray{onLayer, named, ref}; }
  // Answers a null id for an object that wasn't copied.
  OdDbObjectId copyOf(const OdDbIdMapping& map, const OdDbObjectId& id) const
  {
    OdDbIdPair pair(id);
    return map.compute(pair) ? pair.value() : OdDbObjectId();
  }
};

} // namespace

// Copies into another drawing point at records there: a layer of the same
// name kept as it is or given the source's colour (its id kept either way),
// the anonymous block copied under a name of its own; the extended data
// names the copy by handle and its application is registered there.
TEST(WblockClone, CopiesIntoAnotherDrawingWithTheRecordsTheyUse)
{
  // The layer's colour tells the modes apart: kDrcIgnore keeps the target's 5, kDrcReplace takes
  // the source's 3.
  const struct {
    OdDb::DuplicateRecordCloning mode;
    OdInt16 colour;
  } cases[] = {{OdDb::kDrcIgnore, 5}, {OdDb::kDrcReplace, 3}};
  for (const auto& c : cases) {
    // A new pair of drawings for each mode, as the first copy changes the target.
    CrossFixture f;
    OdDbIdMapping map;
    f.source->wblockCloneObjects(f.ids(), f.target->getModelSpaceId(), map, c.mode);
    OdDbLinePtr line = OdDbLine::cast(f.copyOf(map, f.onLayer).safeOpenObject().get());
    EXPECT_EQ(line->database(), f.target.get());
    // The same id in both modes: replacing changes what the record holds, so entities already on
    // the layer keep pointing at it.
    EXPECT_EQ(line->layerId(), f.targetLayer) << c.mode;
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(f.targetLayer.safeOpenObject().get());
    EXPECT_EQ(layer->colorIndex(), c.colour) << c.mode;
    EXPECT_EQ(layer->getName(), OdString(L"L1"));

    OdDbObjectPtr named = f.copyOf(map, f.named).safeOpenObject();
    OdResBufPtr xd = named->xData(L"APP1");
    ASSERT_FALSE(xd.isNull()) << c.mode;
    ASSERT_FALSE(xd->next().isNull());
    // If both handles happened to be equal, a handle copied without being translated would pass
    // the next comparison too.
    ASSERT_NE(line->objectId().getHandle().ascii(), f.onLayer.getHandle().ascii()) << "handles told apart";
    EXPECT_EQ(OdDbHandle(xd->next()->getHandle()).ascii().toUtf8(), line->objectId().getHandle().ascii().toUtf8())
      << c.mode;
    OdDbSymbolTablePtr apps = OdDbSymbolTable::cast(f.target->getRegAppTableId().safeOpenObject().get());
    EXPECT_TRUE(apps->has(L"APP1"));

    OdDbBlockReferencePtr ref = OdDbBlockReference::cast(f.copyOf(map, f.ref).safeOpenObject().get());
    // Neither mode may join the two blocks named *U1, or the copied reference would show the
    // target's line in place of the circle.
    EXPECT_NE(ref->blockTableRecord(), f.targetAnonymous) << c.mode;
    OdDbBlockTableRecordPtr shown = OdDbBlockTableRecord::cast(ref->blockTableRecord().safeOpenObject().get());
    EXPECT_TRUE(shown->isAnonymous());
    OdDbObjectIteratorPtr it = shown->newIterator();
    ASSERT_FALSE(it->done());
    EXPECT_TRUE(it->entity()->isKindOf(OdDbCircle::desc())) << c.mode;
    // The target's own anonymous block still holds its line.
    OdDbBlockTableRecordPtr own = OdDbBlockTableRecord::cast(f.targetAnonymous.safeOpenObject().get());
    // Replacing records must spare this block as well: it still shows the line it was made with.
    EXPECT_TRUE(own->newIterator()->entity()->isKindOf(OdDbLine::desc()));
  }
}

// Refusals come before the first copy: the renaming modes, a deferred
// translation, an owner in the source drawing itself, an id of the target.
TEST(WblockClone, RefusalsCopyNothing)
{
  // One fixture and one map serve all the cases, which works because a refusal leaves both
  // unchanged; a call that did copy would fail the counts from there on.
  CrossFixture f;
  auto count = [&] {
    int n = 0;
    for (OdDbObjectIteratorPtr it = modelSpace(f.target)->newIterator(); !it->done(); it->step())
      ++n;
    return n;
  };
  OdDbIdMapping map;
  const struct {
    std::function<void()> call;
    OdResult error;
  } cases[] = {
    {[&] { f.source->wblockCloneObjects(f.ids(), f.target->getModelSpaceId(), map, OdDb::kDrcMangleName); },
     eNotImplementedYet},
    {[&] { f.source->wblockCloneObjects(f.ids(), f.target->getModelSpaceId(), map, OdDb::kDrcIgnore, true); },
     eNotImplementedYet},
    {[&] { f.source->wblockCloneObjects(f.ids(), f.source->getModelSpaceId(), map, OdDb::kDrcIgnore); },
     eWrongDatabase},
    {[&] {
       // The line is valid and comes first, so the id of the target is found only by testing the
       // whole list before copying.
       f.source->wblockCloneObjects(OdDbObjectIdArray{f.onLayer, f.targetLayer}, f.target->getModelSpaceId(), map,
                                    OdDb::kDrcIgnore);
     },
     eWrongDatabase},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), c.error);
    }
    // Nothing was ever put into the target's model space, so a single copy shows here.
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(map.size(), 0u);
  }
}
