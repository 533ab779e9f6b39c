// The application's database extension inside a started application: the
// kit asks it for the extents of every entity (each kind's rule and the
// cache kept for unchanged objects), purge and hard-reference counts see
// the ids the drawing blocks, object notifications empty the cache, an
// undone group is one block, blocks and external references that lead
// back to themselves are found (no walk runs for ever), the thumbnail of a
// drawing that is not open is drawn on its background, and the
// extensions are installed and removed in their order.
#include "CJxApplication.h"
#include "CJxDatabaseImpl.h"
#include "CJxDbExtensionImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxHVExtensionImpl.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSystemServicesImpl.h"
#include "DocumentTestSupport.h"
#include "JxProgramRun.h"
#include <CJxDisplayDevice.h>
#include <CJxDocument.h>
#include <CJxGsNode.h>
#include <CJxLayoutManagerReactor.h>
#include <CJxObjectManager.h>
#include <CJxRasterImage.h>
#include <JxCurvesHelper.h>
#include <OdDb2dPolyline.h>
#include <OdDb2dVertex.h>
#include <OdDb3dPolyline.h>
#include <OdDb3dPolylineVertex.h>
#include <OdDbArc.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbDatabaseReactor.h>
#include <OdDbEllipse.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbPoint.h>
#include <OdDbPlotSettingsValidator.h>
#include <OdDbPolyline.h>
#include <OdDbRay.h>
#include <OdDbSpline.h>
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <OdDbXline.h>
#include <OdDbXrefGraph.h>
#include <OdMemoryStream.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>

// The class declares these as static members, so one source file of the test program has to define
// them. The fixtures below reach the services through app, which stays null until something sets
// it.
CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedApplication);

const double kPi = 3.14159265358979323846;

// Gives each test a new drawing of its own, while the extension, the object manager behind its
// cache and the measure counter live as long as the application. For that reason the tests compare
// counts taken before and after a step and do not expect absolute numbers.
class DbExtension : public ::testing::Test {
protected:
  static CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
  static CJxHostAppServicesImpl& host() { return *services().GetHostAppServicesImpl(); }
  // Reads the static pointer at each call instead of keeping it, because the installation test
  // further down removes the extension and installs it again.
  static CJxDbExtensionImpl& ext() { return *CJxHVExtensionImpl::s_pDbExtension; }

  void SetUp() override
  {
    // A fatal failure here keeps the test body from running, so the bodies can call ext() without
    // a null check of their own.
    ASSERT_NE(CJxHVExtensionImpl::s_pDbExtension, nullptr);
    db = host().createDatabase(true);
    ASSERT_FALSE(db.isNull());
  }
  // The returned pointer holds model space open for writing until it is dropped. Use it as a
  // temporary, as add does, or a later open of the same record will collide with it.
  OdDbBlockTableRecordPtr space() const
  {
    return OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  }
  // The caller's smart pointer still has the entity open after this returns. Tests that need an
  // unmodified, closed object release that pointer and fetch the entity again with read.
  OdDbObjectId add(OdDbEntity* entity) const
  {
    entity->setDatabaseDefaults(db);
    return space()->appendOdDbEntity(entity);
  }
  // Opens for reading and casts, so an id that belongs to another class gives a null pointer and
  // not a wrongly typed one.
  template <class T> OdSmartPtr<T> read(const OdDbObjectId& id) const
  {
    return OdSmartPtr<T>(T::cast(id.openObject().get()));
  }
  // Compares the six coordinates one by one, so a failure names the side of the box that is off.
  // The tolerance is absolute, in drawing units.
  static void expectBox(const OdGeExtents3d& e, const OdGePoint3d& lo, const OdGePoint3d& hi, double tol = 1e-9)
  {
    EXPECT_NEAR(e.minPoint().x, lo.x, tol);
    EXPECT_NEAR(e.minPoint().y, lo.y, tol);
    EXPECT_NEAR(e.minPoint().z, lo.z, tol);
    EXPECT_NEAR(e.maxPoint().x, hi.x, tol);
    EXPECT_NEAR(e.maxPoint().y, hi.y, tol);
    EXPECT_NEAR(e.maxPoint().z, hi.z, tol);
  }
  // The empty box has its minimum at 1e20 and its maximum at -1e20, the reversed state in which
  // adding a first point would set both corners to that point.
  static bool isEmptyBox(const OdGeExtents3d& e)
  {
    return e.minPoint() == OdGePoint3d(1e20, 1e20, 1e20) && e.maxPoint() == OdGePoint3d(-1e20, -1e20, -1e20);
  }
  // Each pair is a vertex and the bulge of the segment that starts there. A bulge is the tangent
  // of a quarter of the arc's angle, positive when the arc runs counterclockwise: 0 is a straight
  // line and 1 or -1 a half circle.
  OdDbObjectId polylineOf(const std::vector<std::pair<OdGePoint2d, double>>& vertices, bool closed = false) const
  {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    for (unsigned i = 0; i < vertices.size(); ++i)
      p->addVertexAt(i, vertices[i].first, vertices[i].second);
    p->setClosed(closed);
    return add(p);
  }

  // Holds the drawing for the length of the test. One test releases it early to see what the cache
  // does when a drawing goes.
  OdDbDatabasePtr db;
};

// --- extents of each kind

struct KindCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  // Takes the fixture as an argument because the drawing to add to exists only once a test has
  // been set up.
  std::function<OdDbObjectId(DbExtension&)> make;
  // The expected answer of the extension when asked for the precise box. The corners that follow
  // are compared when this is eOk; otherwise the answer must be the empty box.
  OdResult result;
  OdGePoint3d lo, hi;
  // What the kit's own question answers, when not the same.
  OdResult kitResult = eOk;
  // When set, the kit's question is held to kitResult and its box is not compared, since an
  // unbounded line gives the kit no box at all.
  bool kitDiffers = false;
};

// The case functions stand outside the class and cannot call the protected helpers of the fixture,
// so this class offers them again as public methods.
class ExtentsOfEachKind : public DbExtension, public ::testing::WithParamInterface<KindCase> {
public:
  OdDbObjectId Add(OdDbEntity* e) { return add(e); }
  OdDbObjectId Polyline(const std::vector<std::pair<OdGePoint2d, double>>& v, bool closed = false)
  {
    return polylineOf(v, closed);
  }
  OdDbDatabase* Db() { return db.get(); }
};

// The cast down to ExtentsOfEachKind holds because these functions are called from the
// parameterised test, which passes itself. A call with a plain DbExtension would be undefined
// behaviour.
OdDbObjectId thickLine(DbExtension& t, double thickness)
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(OdGePoint3d(0, 0, 0));
  l->setEndPoint(OdGePoint3d(10, 0, 0));
  // The thickness is laid out along the normal, so with the normal on z a thickness of 2 lifts the
  // box from z = 0 to z = 2.
  l->setNormal(OdGeVector3d(0, 0, 1));
  l->setThickness(thickness);
  return static_cast<ExtentsOfEachKind&>(t).Add(l);
}

// The table is built before main runs, but its functions create database objects only when a test
// calls them, by which time the application has started. The values after each function are the
// result, the low corner and the high corner, with the kit's differing answer at the end where
// there is one.
const KindCase kKinds[] = {
  {"LineWithThickness", [](DbExtension& t) { return thickLine(t, 2); }, eOk, {0, 0, 0}, {10, 0, 2}},
  {"LineWithThicknessWithinTolerance", [](DbExtension& t) { return thickLine(t, 1e-14); }, eOk, {0, 0, 0}, {10, 0, 0}},
  {"XlineMeasuredPrecisely",
   [](DbExtension& t) {
     OdDbXlinePtr x = OdDbXline::createObject();
     x->setBasePoint(OdGePoint3d(1, 2, 3));
     // The precise box of an unbounded line runs from its base point to one unit along its
     // direction: (1,2,3) plus (0,1,0) gives (1,3,3).
     x->setUnitDir(OdGeVector3d(0, 1, 0));
     return static_cast<ExtentsOfEachKind&>(t).Add(x);
   },
   eOk, {1, 2, 3}, {1, 3, 3}, eInvalidExtents, true},
  {"ArcOfATinyRadiusIsItsCentre",
   [](DbExtension& t) {
     OdDbArcPtr a = OdDbArc::createObject();
     a->setCenter(OdGePoint3d(4, 5, 6));
     // A radius this small makes the arc count as a point. The thickness of 3 set below is left
     // out as well: the box ends at z = 6, not at 9.
     a->setRadius(1e-11);
     a->setStartAngle(0);
     a->setEndAngle(1);
     a->setThickness(3);
     return static_cast<ExtentsOfEachKind&>(t).Add(a);
   },
   eOk, {4, 5, 6}, {4, 5, 6}},
  {"ArcOverTheTopWithThickness",
   [](DbExtension& t) {
     OdDbArcPtr a = OdDbArc::createObject();
     a->setCenter(OdGePoint3d(0, 0, 0));
     a->setRadius(2);
     // From 45 to 135 degrees both ends lie at y = 2 * sin 45 = 1.414, but the arc passes 90
     // degrees between them, where y is 2. A box made of the end points alone would miss that top.
     a->setStartAngle(kPi / 4);
     a->setEndAngle(3 * kPi / 4);
     a->setThickness(1);
     return static_cast<ExtentsOfEachKind&>(t).Add(a);
   },
   eOk, {-std::sqrt(2.0), std::sqrt(2.0), 0}, {std::sqrt(2.0), 2, 1}},
  {"CircleTurnedOutOfThePlane",
   [](DbExtension& t) {
     OdDbCirclePtr c = OdDbCircle::createObject();
     c->setCenter(OdGePoint3d(1, 1, 1));
     c->setRadius(2);
     // With the normal on x the circle stands in the plane x = 1. The box has no width there and
     // spans 1 - 2 = -1 to 1 + 2 = 3 in both y and z.
     c->setNormal(OdGeVector3d(1, 0, 0));
     return static_cast<ExtentsOfEachKind&>(t).Add(c);
   },
   eOk, {1, -1, -1}, {1, 3, 3}},
  {"EllipseArcOfTheUpperHalf",
   [](DbExtension& t) {
     OdDbEllipsePtr e = OdDbEllipse::createObject();
     // The long half axis is 4 and the ratio 0.5 makes the short one 2. Half a turn from 0 to pi
     // covers the upper side, so y runs from 0 to 2; the whole ellipse would go down to -2.
     e->set(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(4, 0, 0), 0.5, 0, kPi);
     return static_cast<ExtentsOfEachKind&>(t).Add(e);
   },
   eOk, {-4, 0, 0}, {4, 2, 0}},
  {"PolylineWithABulgeReachesTheArcsTop",
   [](DbExtension& t) {
     // A half circle of radius 1 over (0,0)-(2,0), then a line to (2,-3).
     return static_cast<ExtentsOfEachKind&>(t).Polyline(
         {{OdGePoint2d(0, 0), -1}, {OdGePoint2d(2, 0), 0}, {OdGePoint2d(2, -3), 0}});
   },
   eOk, {0, -3, 0}, {2, 1, 0}},
  {"PolylineOfOneVertexHasNoSegments",
   [](DbExtension& t) { return static_cast<ExtentsOfEachKind&>(t).Polyline({{OdGePoint2d(5, 5), 0}}); },
   eInvalidExtents, {1e20, 1e20, 1e20}, {-1e20, -1e20, -1e20}},
  {"ThreeDPolyline",
   [](DbExtension& t) {
     OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
     const OdDbObjectId id = static_cast<ExtentsOfEachKind&>(t).Add(p);
     // No single vertex supplies a whole corner: the low one takes x and z from the third vertex
     // and y from the first, the high one x and z from the second and y from the third.
     for (const OdGePoint3d& at : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3), OdGePoint3d(-1, 5, -2)}) {
       OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
       v->setPosition(at);
       p->appendVertex(v);
     }
     return id;
   },
   eOk, {-1, 0, -2}, {1, 5, 3}},
  {"TwoDPolylineWithABulge",
   [](DbExtension& t) {
     OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
     const OdDbObjectId id = static_cast<ExtentsOfEachKind&>(t).Add(p);
     OdDb2dVertexPtr a = OdDb2dVertex::createObject();
     a->setPosition(OdGePoint3d(0, 0, 0));
     // A bulge of 1 is a counterclockwise half circle. Going from (0,0) to (2,0) it runs below the
     // chord, so a radius of 1 takes the box down to y = -1. The polyline above has -1 and curves
     // upwards instead.
     a->setBulge(1);
     p->appendVertex(a);
     OdDb2dVertexPtr b = OdDb2dVertex::createObject();
     b->setPosition(OdGePoint3d(2, 0, 0));
     p->appendVertex(b);
     return id;
   },
   eOk, {0, -1, 0}, {2, 0, 0}},
  {"SplineReachesItsCurveNotItsControlPoints",
   [](DbExtension& t) {
     // A quadratic Bezier from (0,0) over the control point (1,2) to (2,0)
     // peaks at y = 1.
     OdDbSplinePtr s = OdDbSpline::createObject();
     // Halfway along the curve the control points weigh 1/4, 1/2 and 1/4, so y is 1/2 * 2 = 1. The
     // threefold knots at both ends make the curve start and finish on the outer control points; a
     // spline that is not rational passes no weights.
     s->setNurbsData(2, false, false, false, {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(2, 0, 0)},
                     {0, 0, 0, 1, 1, 1}, {});
     return static_cast<ExtentsOfEachKind&>(t).Add(s);
   },
   eOk, {0, 0, 0}, {2, 1, 0}},
  {"RationalSplineOfAQuarterCircle",
   [](DbExtension& t) {
     OdDbSplinePtr s = OdDbSpline::createObject();
     // The middle weight of sqrt(0.5) turns the quadratic curve into an exact arc of the unit
     // circle: halfway along it stands at (0.7071, 0.7071). Its ends (1,0) and (0,1) set the box.
     s->setNurbsData(2, true, false, false, {OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)},
                     {0, 0, 0, 1, 1, 1}, {1, std::sqrt(0.5), 1});
     return static_cast<ExtentsOfEachKind&>(t).Add(s);
   },
   eOk, {0, 0, 0}, {1, 1, 0}},
  {"PointOfNoKindInTheTableIsDrawn",
   [](DbExtension& t) {
     OdDbPointPtr p = OdDbPoint::createObject();
     // Both corners of the box are the point itself. A box of no size is still a valid answer and
     // differs from the empty, reversed one.
     p->setPosition(OdGePoint3d(7, 8, 9));
     return static_cast<ExtentsOfEachKind&>(t).Add(p);
   },
   eOk, {7, 8, 9}, {7, 8, 9}},
};

// The kit's own question (getGeomExtents of the entity) reaches the hook of
// its kind, and the hook of any entity answers the same.
TEST_P(ExtentsOfEachKind, AnswersByItsKind)
{
  const KindCase& c = GetParam();
  const OdDbObjectId id = c.make(*this);
  // The pointers used inside make are gone by now, so this opens the stored entity afresh for
  // reading, without changes pending on it.
  OdDbEntityPtr entity = read<OdDbEntity>(id);
  ASSERT_FALSE(entity.isNull());
  OdGeExtents3d viaKit, viaAny;
  // Goes in through the entity's own method, so it also checks that the kit calls the installed
  // extension; the next question goes to the extension directly.
  EXPECT_EQ(entity->getGeomExtents(viaKit), c.kitDiffers ? c.kitResult : c.result);
  EXPECT_EQ(ext().getGeomExtents(entity.get(), viaAny, true, false), c.result);
  const double tol = 1e-9;
  if (c.result == eOk) {
    expectBox(viaAny, c.lo, c.hi, tol);
    if (!c.kitDiffers)
      expectBox(viaKit, c.lo, c.hi, tol);
  } else {
    // The caller must not be left with an old or half-built box when the entity cannot be
    // measured.
    EXPECT_TRUE(isEmptyBox(viaAny));
  }
}

// Turns the table into one test per row, named after the row, so a failing kind is seen at once
// and can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Kinds, ExtentsOfEachKind, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(DbExtension, UnboundedLinesHaveNoLooseBox)
{
  // Neither line is added to the drawing: the extension is asked about entities that live in
  // memory only.
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint(OdGePoint3d(1, 2, 3));
  // The vector has length 2, yet the precise box below ends at x = 2, one unit from the base
  // point. The direction is therefore stored with its length brought to 1.
  ray->setUnitDir(OdGeVector3d(2, 0, 0));
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setBasePoint(OdGePoint3d(1, 2, 3));
  OdGeExtents3d e;
  EXPECT_EQ(ext().getGeomExtents(xline.get(), e, false), eInvalidExtents);
  EXPECT_TRUE(isEmptyBox(e));
  EXPECT_EQ(ext().getGeomExtents(ray.get(), e, false), eInvalidExtents);
  // The same box variable serves the whole test, so after an eInvalidExtents answer it has to be
  // empty again.
  EXPECT_TRUE(isEmptyBox(e));
  EXPECT_EQ(ext().getGeomExtents(ray.get(), e, true), eOk);
  expectBox(e, OdGePoint3d(1, 2, 3), OdGePoint3d(2, 2, 3));
  // The kit's own extents of a drawing leave unbounded lines out.
  EXPECT_EQ(ray->getGeomExtents(e), eInvalidExtents);
}

TEST_F(DbExtension, ALooseSplineBoxHoldsItsControlPoints)
{
  OdDbSplinePtr s = OdDbSpline::createObject();
  s->setNurbsData(2, false, false, false, {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(2, 0, 0)},
                  {0, 0, 0, 1, 1, 1}, {});
  OdGeExtents3d e;
  EXPECT_EQ(ext().getGeomExtents(s.get(), e, false, false), eOk);
  // The box goes up to y = 2, the height of the middle control point, although the curve itself
  // peaks at 1. A loose box may be larger than the curve; it spares the search for the curve's
  // extremes.
  expectBox(e, OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 0));
}

// --- the cache

TEST_F(DbExtension, ACircleAskedTwiceIsMeasuredOnceAndAgainAfterItChanged)
{
  OdDbCirclePtr made = OdDbCircle::createObject();
  made->setCenter(OdGePoint3d(3, 4, 0));
  made->setRadius(1);
  const OdDbObjectId id = add(made);
  // Closing the new circle and reading it again matters: an object with changes still pending is
  // measured at each question, as the ellipse test below shows, and would never be answered from
  // the cache.
  made.release();
  OdDbCirclePtr c = read<OdDbCircle>(id);

  OdGeExtents3d e;
  // The counter runs on through the whole program, so only its growth since this point tells what
  // this test caused.
  const unsigned long before = JxCurvesHelper::MeasureCount();
  ASSERT_EQ(ext().getGeomExtents(c.get(), e, true), eOk);
  ASSERT_EQ(ext().getGeomExtents(c.get(), e, true), eOk);
  EXPECT_EQ(JxCurvesHelper::MeasureCount() - before, 1u) << "the second answer comes from the cache";
  expectBox(e, OdGePoint3d(2, 3, 0), OdGePoint3d(4, 5, 0));

  // Calls the notification by hand. The circle is unchanged, so a second measurement can only come
  // from the cache entry having been emptied.
  ext().OnObjectModified(db.get(), c.get());
  ASSERT_EQ(ext().getGeomExtents(c.get(), e, true), eOk);
  EXPECT_EQ(JxCurvesHelper::MeasureCount() - before, 2u) << "a modified object is measured again";

  // The kit tells the hook of a change itself: the new radius is measured.
  c.release();
  {
    // The read pointer had to be released before this, because an object that is open for reading
    // cannot be opened for writing through another pointer. The braces close the circle again,
    // which completes the change before the next question.
    OdDbCirclePtr w = OdDbCircle::cast(id.safeOpenObject(OdDb::kForWrite).get());
    w->setRadius(2);
  }
  c = read<OdDbCircle>(id);
  ASSERT_EQ(ext().getGeomExtents(c.get(), e, true), eOk);
  // Centre (3,4) with the new radius 2 gives 1 to 5 in x and 2 to 6 in y. The old entry would
  // still say 2 to 4 and 3 to 5.
  expectBox(e, OdGePoint3d(1, 2, 0), OdGePoint3d(5, 6, 0));
  EXPECT_EQ(JxCurvesHelper::MeasureCount() - before, 3u);
}

TEST_F(DbExtension, AModifiedEllipseIsMeasuredEveryTimeAndNothingStored)
{
  OdDbEllipsePtr made = OdDbEllipse::createObject();
  made->set(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(2, 0, 0), 0.5);
  const OdDbObjectId id = add(made);
  made.release();
  // The ellipse stays open for writing to the end of the test, so its change remains pending
  // during all three questions.
  OdDbEllipsePtr e = OdDbEllipse::cast(id.safeOpenObject(OdDb::kForWrite).get());
  e->setCenter(OdGePoint3d(1, 0, 0));
  // The whole test rests on this state: if setCenter had not marked the object as modified, the
  // cache could rightly answer and the count below would be wrong.
  ASSERT_TRUE(e->isModified());

  const size_t entries = CJxObjectManager::GetObjectManager()->Size();
  const unsigned long before = JxCurvesHelper::MeasureCount();
  OdGeExtents3d box;
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(ext().getGeomExtents(e.get(), box, true, true), eOk);
  EXPECT_EQ(JxCurvesHelper::MeasureCount() - before, 3u);
  // Not even an empty entry may be made, since a box stored now could be outdated by the next
  // change made through the same open pointer.
  EXPECT_EQ(CJxObjectManager::GetObjectManager()->FindObj(e.get()), nullptr);
  EXPECT_EQ(CJxObjectManager::GetObjectManager()->Size(), entries);
  // The centre has moved to x = 1; half axes of 2 and 1 give -1 to 3 in x and -1 to 1 in y.
  expectBox(box, OdGePoint3d(-1, -1, 0), OdGePoint3d(3, 1, 0));
}

TEST_F(DbExtension, AnAnswerThatCannotBeMeasuredLeavesNoEntry)
{
  // A single vertex makes no segment, so there is nothing to measure. A stored entry would hold an
  // empty box that later questions might take for an answer.
  const OdDbObjectId id = polylineOf({{OdGePoint2d(5, 5), 0}});
  OdDbPolylinePtr p = read<OdDbPolyline>(id);
  const size_t entries = CJxObjectManager::GetObjectManager()->Size();
  OdGeExtents3d e;
  EXPECT_EQ(ext().getGeomExtents(p.get(), e, true), eInvalidExtents);
  EXPECT_EQ(CJxObjectManager::GetObjectManager()->Size(), entries);

  // A tiny arc answers its centre without any entry either.
  OdDbArcPtr a = OdDbArc::createObject();
  // The centre is left at its default, as only the result and the number of entries matter here.
  a->setRadius(1e-11);
  const OdDbObjectId arcId = add(a);
  a.release();
  a = read<OdDbArc>(arcId);
  EXPECT_EQ(ext().getGeomExtents(a.get(), e, true, true), eOk);
  EXPECT_EQ(CJxObjectManager::GetObjectManager()->Size(), entries);
}

TEST_F(DbExtension, AnObjectAboutToGoLeavesItsNodeAndItsEntry)
{
  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setRadius(1);
  const OdDbObjectId id = add(c);
  c.release();
  c = read<OdDbCircle>(id);
  OdGeExtents3d e;
  ASSERT_EQ(ext().getGeomExtents(c.get(), e, true), eOk);
  // The entry is looked up before the notification and read again after it. The notification
  // empties the entry but leaves it in the manager, so this pointer can still be used at that
  // point.
  CJxObjectManagerEntry* entry = CJxObjectManager::GetObjectManager()->FindObj(c.get());
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->m_state & CJxObjectManagerEntry::kHoldsData);
  // Creating the node ties it to the circle: the entity points to the node and the node to the
  // entity.
  CJxGsNode node(c.get());
  ASSERT_EQ(c->gsNode(), &node);
  // Called by hand, so the circle is not really destroyed and both ends of the link can still be
  // examined afterwards.
  ext().OnObjectAboutToDestroy(db.get(), c.get());
  EXPECT_EQ(c->gsNode(), nullptr);
  // Both directions must be cut. A node that kept its pointer would go on referring to an entity
  // that no longer exists.
  EXPECT_EQ(node.Drawable(), nullptr);
  EXPECT_FALSE(entry->m_state & CJxObjectManagerEntry::kHoldsData);

  // A drawing that goes takes its entries with it.
  const size_t entries = CJxObjectManager::GetObjectManager()->Size();
  ASSERT_GT(entries, 0u);
  // The circle is closed before the drawing is let go. Releasing db then drops the test's
  // reference to the drawing, and the entries of its objects have to leave the manager.
  c.release();
  db.release();
  EXPECT_LT(CJxObjectManager::GetObjectManager()->Size(), entries);
}

// The kit's pass over a whole drawing before it is written measures every
// entity without the cache: the extents written are the entities' own, and
// no entry is left for each entity the pass met; what was cached before is
// still answered.
TEST_F(DbExtension, SavingADrawingMeasuresItsEntitiesWithoutFillingTheCache)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(3, 4, 0));
  circle->setRadius(1);
  const OdDbObjectId circleId = add(circle);
  circle.release();
  OdDbArcPtr arc = OdDbArc::createObject();
  // The upper half circle round (-10,0) with radius 2 covers x from -12 to -8 and y from 0 to 2.
  arc->setCenter(OdGePoint3d(-10, 0, 0));
  arc->setRadius(2);
  arc->setStartAngle(0);
  arc->setEndAngle(M_PI);
  add(arc);
  arc.release();
  polylineOf({{OdGePoint2d(0, -7), 0}, {OdGePoint2d(5, -7), 0}});

  // The circle was asked before: its entry stays and answers.
  OdGeExtents3d e;
  ASSERT_EQ(ext().getGeomExtents(read<OdDbCircle>(circleId).get(), e, true), eOk);
  // Taken after the circle has been asked, so its entry is part of the number and the save must
  // neither add to it nor take from it.
  const size_t entries = CJxObjectManager::GetObjectManager()->Size();
  const unsigned long before = JxCurvesHelper::MeasureCount();

  // Writing to memory runs the same pass over the drawing as writing a file, without leaving one
  // on disk.
  OdSmartPtr<OdMemoryStream> out = OdMemoryStream::createNew();
  db->writeFile(out.get(), OdDb::kDxf, OdDb::vAC27);
  EXPECT_GT(out->length(), 0u);
  EXPECT_EQ(CJxObjectManager::GetObjectManager()->Size(), entries);
  EXPECT_GE(JxCurvesHelper::MeasureCount() - before, 3u) << "every entity is measured in the pass";
  // Each entity supplies at least one side: the arc x = -12, the polyline y = -7 and x = 5, and
  // the circle y = 4 + 1 = 5. An entity skipped by the pass would shrink the box.
  expectBox(OdGeExtents3d(db->getEXTMIN(), db->getEXTMAX()), OdGePoint3d(-12, -7, 0), OdGePoint3d(5, 5, 0));

  const unsigned long after = JxCurvesHelper::MeasureCount();
  ASSERT_EQ(ext().getGeomExtents(read<OdDbCircle>(circleId).get(), e, true), eOk);
  EXPECT_EQ(JxCurvesHelper::MeasureCount(), after) << "the circle's entry still answers";
  expectBox(e, OdGePoint3d(2, 3, 0), OdGePoint3d(4, 5, 0));
}

// --- the graphics node

TEST_F(DbExtension, ABlockReferenceAnswersFromItsGraphicsNode)
{
  // The table is opened for writing to take the new block. Table and block are released before the
  // reference is measured, because the walk through the block has to open what they hold.
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"B");
  const OdDbObjectId blockId = table->add(block);
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(OdGePoint3d(0, 0, 0));
  l->setEndPoint(OdGePoint3d(1, 1, 0));
  block->appendOdDbEntity(l);
  block.release();
  table.release();
  OdDbBlockReferencePtr made = OdDbBlockReference::createObject();
  made->setBlockTableRecord(blockId);
  made->setPosition(OdGePoint3d(10, 0, 0));
  const OdDbObjectId id = add(made);
  made.release();
  OdDbBlockReferencePtr ref = read<OdDbBlockReference>(id);

  // The node attaches itself to the reference. The steps below put it into four states in turn,
  // null, invalid, valid and without extents, and ask the same reference each time.
  CJxGsNode node(ref.get());
  OdGeExtents3d e;
  node.SetNullExtents();
  // A node marked as having null extents settles the answer: the reference is reported as having
  // nothing to show, although its block holds a line.
  EXPECT_EQ(ext().getGeomExtents(ref.get(), e, false, true), eNullExtents);
  node.SetExtents(OdGeExtents3d());
  EXPECT_EQ(ext().getGeomExtents(ref.get(), e, true, true), eOk) << "invalid node extents: the kit measures";
  // The block's line from (0,0) to (1,1), moved by the insertion point (10,0), gives (10,0) to
  // (11,1).
  expectBox(e, OdGePoint3d(10, 0, 0), OdGePoint3d(11, 1, 0));
  // With the same invalid node extents a loose question is not passed on to be measured; it fails
  // instead.
  EXPECT_EQ(ext().getGeomExtents(ref.get(), e, false, true), eInvalidExtents);
  // This box deliberately differs from the drawn one. Getting it back proves that valid node
  // extents are used as they are, even for a precise question.
  node.SetExtents(OdGeExtents3d(OdGePoint3d(-5, -5, 0), OdGePoint3d(5, 5, 0)));
  EXPECT_EQ(ext().getGeomExtents(ref.get(), e, true, true), eOk);
  expectBox(e, OdGePoint3d(-5, -5, 0), OdGePoint3d(5, 5, 0));
  node.SetNoExtents();
  EXPECT_EQ(ext().getGeomExtents(ref.get(), e, false, true), eOk) << "no node extents: the drawn ones";
  expectBox(e, OdGePoint3d(10, 0, 0), OdGePoint3d(11, 1, 0));
  EXPECT_EQ(ext().GetSimplifiedExtents(ref.get(), e), eNotApplicable);
}

// The kit measures a block's entities as it walks them, unopened: an
// entity of no kind of its own (a point) is measured all the same.
TEST_F(DbExtension, ABlocksUnopenedEntitiesAreMeasured)
{
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"P");
  const OdDbObjectId blockId = table->add(block);
  OdDbPointPtr p = OdDbPoint::createObject();
  p->setPosition(OdGePoint3d(1, 2, 0));
  block->appendOdDbEntity(p);
  p.release();
  block.release();
  table.release();
  OdDbBlockReferencePtr made = OdDbBlockReference::createObject();
  made->setBlockTableRecord(blockId);
  made->setPosition(OdGePoint3d(10, 0, 0));
  const OdDbObjectId id = add(made);
  made.release();
  OdGeExtents3d e;
  ASSERT_EQ(read<OdDbBlockReference>(id)->getGeomExtents(e), eOk);
  // The point (1,2) in the block, moved by (10,0), lands on (11,2), and both corners fall on it.
  expectBox(e, OdGePoint3d(11, 2, 0), OdGePoint3d(11, 2, 0));
}

// --- purge


// A drawing that is not open is drawn for its picture: grey with no alpha
// where nothing is. The thumbnail asked at that size
// is the picture on the model background (red in the colour word's lowest
// byte), neither thickened nor scaled, in indexed colours.
TEST_F(DbExtension, AThumbnailOfADrawingNotOpenIsItsPictureOnTheModelBackground)
{
  CJxPreferencesDisplayImpl* display =
    services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetPreferences()->Display();
  // The background is a setting of the application that all tests share, so the old value is kept
  // and put back at the end.
  const unsigned before = display->GetGraphicsWinModelBackgrndColor();
  // Read with red in the lowest byte, this is red 0x10, green 0x20 and blue 0x30. An image pixel
  // has red in the highest of its three colour bytes, so the same colour is looked for below as
  // 0x102030.
  display->SetGraphicsWinModelBackgrndColor(0x302010);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(100, 100, 0));
  add(line.get());

  OdGiRasterImagePtr raw = ext().GetThumbnailImage2(db, 64, 48);
  const CJxRasterImage* picture = CJxRasterImage::Cast(raw.get());
  ASSERT_NE(picture, nullptr);
  const QImage p = picture->GetImage();
  EXPECT_EQ(p.size(), QSize(64, 48));
  // Row 0 is the top of an image, so this is the bottom left corner. The mask removes the alpha
  // byte, which is checked on its own at the end.
  EXPECT_EQ(p.pixel(0, 47) & 0xFFFFFF, 0xCDCDCDu);

  OdGiRasterImagePtr thumb = ext().GetThumbnailImage(db, 64, 48);
  const CJxRasterImage* image = CJxRasterImage::Cast(thumb.get());
  ASSERT_NE(image, nullptr);
  const QImage t = image->GetImage();
  EXPECT_EQ(t.size(), QSize(64, 48));
  EXPECT_EQ(t.format(), QImage::Format_Indexed8);
  int background = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x)
      background += (t.pixel(x, y) & 0xFFFFFF) == 0x102030u;
  // More than half of the 64 * 48 = 3072 pixels, that is over 1536, must show the background. One
  // thin line cannot cover enough to break this.
  EXPECT_GT(background, t.width() * t.height() / 2) << "the model background where nothing is drawn";
  EXPECT_EQ(QImage(p).pixel(0, 0) >> 24, 0u) << "the picture's empty parts have no alpha";
  display->SetGraphicsWinModelBackgrndColor(before);
}

// The drawing of an open document: its picture is what its window shows,
// captured at the window's size (not a null picture); its thumbnail asked
// at that size is the picture as it is, and asked at width 201 is the
// picture with thickened lines scaled to 200 pixels wide, height in
// proportion. A line across the middle of the view shows in both.
TEST_F(DbExtension, AnOpenDrawingsThumbnailIsItsCapturedPictureAtTheSizeAsked)
{
  CJxDocumentManagerImpl* documents = services().GetJxDocumentManagerImpl();
  CJxDocument* document = documents->NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(document, nullptr);
  OdDbDatabase* open = document->GetJxDatabase();
  ASSERT_NE(open, nullptr);
  CJxDisplayDevice* device = document->GetJxDisplayDevice();
  ASSERT_NE(device, nullptr);
  // A line through the middle of the view the drawing opened with.
  OdDbViewportTablePtr table = OdDbViewportTable::cast(open->getViewportTableId().openObject().get());
  OdDbViewportTableRecordPtr active =
    OdDbViewportTableRecord::cast(table->getActiveViewportId().openObject().get());
  ASSERT_FALSE(active.isNull());
  const OdGePoint2d middle = active->centerPoint();
  // The line reaches ten view heights to each side of the centre, far past the edges of any usual
  // window, so it crosses the middle column whatever the window's proportions.
  const double across = active->height() * 10;
  active.release();
  table.release();
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(middle.x - across, middle.y, 0));
    line->setEndPoint(OdGePoint3d(middle.x + across, middle.y, 0));
    OdDbBlockTableRecordPtr model =
      OdDbBlockTableRecord::cast(open->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    model->appendOdDbEntity(line);
  }
  // The expected sizes are taken from the device, because the window's size depends on the
  // platform the test runs on.
  const QSize window(device->GetWidth(), device->GetHeight());
  // The window has to be wider than the 201 asked for below; otherwise the request would not
  // shrink the picture and the scaling would go untested.
  ASSERT_GT(window.width(), 201);

  // Rows of the column in the middle whose pixel differs from the corner's.
  auto lineRows = [](const QImage& image) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
      rows += (image.pixel(image.width() / 2, y) & 0xFFFFFF) != (image.pixel(0, 0) & 0xFFFFFF);
    return rows;
  };

  // For an open document the size passed here does not shape the result: the capture keeps the
  // size of the window, and the scaling is left to GetThumbnailImage.
  OdGiRasterImagePtr raw = ext().GetThumbnailImage2(open, 201, 150);
  const CJxRasterImage* captured = CJxRasterImage::Cast(raw.get());
  ASSERT_NE(captured, nullptr);
  const QImage picture = captured->GetImage();
  ASSERT_FALSE(picture.isNull()) << "the capture gave no picture";
  EXPECT_EQ(picture.size(), window) << "the window's picture, at the window's size";
  EXPECT_GE(lineRows(picture), 1) << "the line shows";

  OdGiRasterImagePtr same = ext().GetThumbnailImage(open, window.width(), window.height());
  const CJxRasterImage* asIs = CJxRasterImage::Cast(same.get());
  ASSERT_NE(asIs, nullptr);
  EXPECT_EQ(asIs->GetImage().size(), window);
  EXPECT_EQ(asIs->GetImage().format(), QImage::Format_Indexed8);
  // An equal number of rows in both pictures shows that the line was neither widened nor scaled.
  EXPECT_EQ(lineRows(asIs->GetImage()), lineRows(picture)) << "at the picture's own size nothing is thickened";

  OdGiRasterImagePtr thumb = ext().GetThumbnailImage(open, 201, 150);
  const CJxRasterImage* scaled = CJxRasterImage::Cast(thumb.get());
  ASSERT_NE(scaled, nullptr);
  const QImage t = scaled->GetImage();
  EXPECT_EQ(t.width(), 200) << "201 rounded down to a multiple of 4";
  // Adding half the divisor before dividing rounds to the nearest pixel. For a window of 1000 by
  // 590 this is (118000 + 500) / 1000 = 118.
  EXPECT_EQ(t.height(), (window.height() * 200 + window.width() / 2) / window.width());
  EXPECT_EQ(t.format(), QImage::Format_Indexed8);
  EXPECT_GE(lineRows(t), 1) << "the thickened line survives the scaling";
  // The document belongs to the manager that all tests share, so it is closed here. Neither it nor
  // its drawing may be used after this line.
  documents->CloseDocument(document);
}

// Adds two unused layers to the drawing and blocks the purge of one, so that a difference between
// them can come only from the block.
class BlockedPurge : public DbExtension {
protected:
  void SetUp() override
  {
    // The base has to run first: it creates the drawing whose layer table is opened next.
    DbExtension::SetUp();
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
    for (const wchar_t* name : {L"Kept", L"Free"}) {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(name);
      (name[0] == L'K' ? kept : free) = layers->add(layer);
    }
    // BlockPurge is a method of the application's own database class, so the drawing made by the
    // host must really be one of these; a null result here would mean that it is not.
    wrapper = dynamic_cast<CJxDatabaseImpl*>(db.get());
    ASSERT_NE(wrapper, nullptr);
    wrapper->BlockPurge(kept, true);
  }
  CJxDatabaseImpl* wrapper = nullptr;
  OdDbObjectId kept, free;
};

TEST_F(BlockedPurge, EveryOccurrenceOfABlockedIdIsTakenOut)
{
  // The blocked id stands at both ends of the list, so removing only the first match, or skipping
  // an element after a removal, would leave one behind.
  OdDbObjectIdArray ids{kept, free, kept};
  // The return value is false here and also below, where nothing is removed. The effect has to be
  // read from the array, not from the result.
  EXPECT_FALSE(ext().purge(db.get(), ids));
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], free);

  // A named-objects dictionary entry is kept; one that is no candidate
  // changes nothing.
  OdDbObjectIdArray none{free};
  EXPECT_FALSE(ext().purge(db.get(), none));
  EXPECT_EQ(none.size(), 1u);

  // The kit's own purge asks the extension: unblocked, the layer goes.
  OdDbObjectIdArray candidates{kept, free};
  // The kit leaves in the array those ids that can be purged. The blocked layer drops out, and one
  // of the two remains.
  db->purge(candidates);
  EXPECT_EQ(candidates.size(), 1u);
  wrapper->BlockPurge(kept, false);
  // The first call shortened the array, so both ids have to be put in again before the second.
  candidates = {kept, free};
  db->purge(candidates);
  EXPECT_EQ(candidates.size(), 2u);
}

TEST_F(BlockedPurge, BlockedIdsCountAsHardReferences)
{
  // The counts run parallel to the ids. The blocked layer stands second on purpose, so a count
  // written to the wrong place would show.
  const OdDbObjectIdArray ids{free, kept};
  unsigned int counts[2] = {0, 0};
  EXPECT_FALSE(ext().countHardReferences(db.get(), ids, counts));
  EXPECT_EQ(counts[0], 0u);
  EXPECT_EQ(counts[1], 1u);
  OdUInt32 viaKit[2] = {0, 0};
  // The kit's own count has to include what the extension adds, although no object in the drawing
  // refers to the layer.
  db->countHardReferences(ids, viaKit);
  EXPECT_EQ(viaKit[0], 0u);
  EXPECT_EQ(viaKit[1], 1u);
  // A null array of counts is accepted and gives the same result as before.
  EXPECT_FALSE(ext().countHardReferences(db.get(), ids, nullptr));
}

// --- undo groups

class CountingExtension : public CJxDbExtensionImpl {
public:
  int begins = 0, ends = 0;
  bool undoingInside = false;
  void OnUndoGroupBegin(OdDbDatabase* db) override { ++begins; }
  void OnUndoGroupEnd(OdDbDatabase* db) override
  {
    ++ends;
    // The state is read before the base class handles the end of the group. At this moment the
    // undo is still running, so the test expects true here and false once undo has returned.
    undoingInside = IsUndoingBlock(db);
    CJxDbExtensionImpl::OnUndoGroupEnd(db);
  }
};

TEST_F(DbExtension, AGroupOfStepsIsUndoneAsOneBlock)
{
  CountingExtension counting;
  SetJxDbExtension(&counting);
  // Puts the application's extension back when the test leaves, also after a failed assertion.
  // Being declared after counting, it is destroyed first, so the kit never keeps a pointer to an
  // object that is gone.
  struct Restore {
    ~Restore() { SetJxDbExtension(CJxHVExtensionImpl::s_pDbExtension); }
  } restore;

  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setRadius(1);
  const OdDbObjectId id = add(c);
  c.release();
  // The radius starts at 1. The two steps made while recording is blocked, 2 and then 3, form one
  // group, and the step to 4 comes after it as an ordinary one.
  db->startUndoRecord();
  db->blockUndoRecording(true);
  for (double r : {2.0, 3.0}) {
    // Starts a separate step for each radius inside the group. Without it there would be just one
    // step, and nothing to show that several are undone together.
    db->startUndoRecord();
    OdDbCirclePtr w = OdDbCircle::cast(id.safeOpenObject(OdDb::kForWrite).get());
    w->setRadius(r);
  }
  db->blockUndoRecording(false);
  db->startUndoRecord();
  {
    OdDbCirclePtr w = OdDbCircle::cast(id.safeOpenObject(OdDb::kForWrite).get());
    w->setRadius(4);
  }
  EXPECT_FALSE(counting.IsUndoingBlock(db.get()));
  db->undo();
  EXPECT_EQ(counting.ends, 0) << "a plain step is no group";
  // The first undo takes back the ordinary step alone, from 4 to 3.
  EXPECT_DOUBLE_EQ(read<OdDbCircle>(id)->radius(), 3);
  db->undo();
  EXPECT_EQ(counting.begins, 1);
  EXPECT_EQ(counting.ends, 1);
  EXPECT_TRUE(counting.undoingInside);
  EXPECT_FALSE(counting.IsUndoingBlock(db.get()));
  // The second undo goes from 3 straight to 1; stopping at 2 would mean that the steps of the
  // group were undone singly.
  EXPECT_DOUBLE_EQ(read<OdDbCircle>(id)->radius(), 1) << "both steps of the group went back together";
  db->redo();
  EXPECT_EQ(counting.ends, 2) << "its redo is a group as well";
  EXPECT_DOUBLE_EQ(read<OdDbCircle>(id)->radius(), 3);
}

// --- layout switches

class HeardLayouts : public CJxLayoutManagerReactor {
public:
  std::vector<std::string> heard;
  void layoutToBeActivated(const OdString& name, const OdDbObjectId&) override { note("on ", name); }
  void layoutToBeDeactivated(const OdString& name, const OdDbObjectId&) override { note("off ", name); }
  void layoutActivated(const OdString& name, const OdDbObjectId&) override { note("now ", name); }

private:
  void note(const char* what, const OdString& name) { heard.push_back(what + CJxString(name).toQString().toStdString()); }
};

// The kit tells the application's layout reactors of a switch through the
// extension; a reactor of no application class hears only what the kit
// tells every one itself.
TEST_F(DbExtension, LayoutSwitchesReachTheApplicationsReactors)
{
  HeardLayouts mine;
  // Derives from the kit's reactor class directly and not from the application's, which is what
  // decides whether the extension passes a switch on to it.
  struct Plain : OdDbLayoutManagerReactor {
    int toBe = 0, activated = 0;
    void layoutToBeActivated(const OdString&, const OdDbObjectId&) override { ++toBe; }
    void layoutActivated(const OdString&, const OdDbObjectId&) override { ++activated; }
  } plain;
  odDbAddLayoutManagerReactor(&mine);
  odDbAddLayoutManagerReactor(&plain);
  db->setCurrentLayout(L"Layout1");
  // Asking for the layout that is already current must cause no calls, so the expected list holds
  // Layout1 being switched on only once.
  db->setCurrentLayout(L"Layout1");
  db->setCurrentLayout(L"Model");
  // Both reactors are local objects registered by address, so they have to be taken off before the
  // test returns.
  odDbRemoveLayoutManagerReactor(&mine);
  odDbRemoveLayoutManagerReactor(&plain);
  // A new drawing starts on Model. For each switch the old layout is told first, then the new one
  // is announced, and last it is reported as active.
  const std::vector<std::string> expected{"off Model", "on Layout1", "now Layout1", "off Layout1", "on Model", "now Model"};
  EXPECT_EQ(mine.heard, expected);
  EXPECT_EQ(plain.toBe, 0);
  // Two of the three calls really change the layout. The announcement before a switch does not
  // reach this reactor, hence the zero above.
  EXPECT_EQ(plain.activated, 2);
}

// --- blocks that place themselves

class SelfReferences : public DbExtension {
protected:
  // Adds an empty block and returns its id. The table and the record are closed on return, so
  // place can open the block for writing.
  OdDbObjectId block(const wchar_t* name)
  {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::createObject();
    b->setName(name);
    return table->add(b);
  }
  // Puts a reference to one block into another. The placed block is named by its id and not opened
  // here, so both arguments may be the same block, as the self-placing case needs.
  void place(const OdDbObjectId& into, const OdDbObjectId& what)
  {
    OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(into.safeOpenObject(OdDb::kForWrite).get());
    OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
    r->setDatabaseDefaults(db);
    r->setBlockTableRecord(what);
    b->appendOdDbEntity(r);
  }
};

TEST_F(SelfReferences, BlocksThatLeadBackToThemselvesAreFound)
{
  const OdDbObjectId self = block(L"Self"), outer = block(L"Outer"), inner = block(L"Inner"), a = block(L"A"),
                     b = block(L"B"), plain = block(L"Plain");
  // The graph has three shapes: a block that places itself, two that place each other, and Inner,
  // which is placed by both Outer and Plain but leads nowhere further.
  place(self, self);
  place(outer, inner);
  place(a, b);
  place(b, a);
  place(plain, inner);

  // The answer is true when the block's references lead back to a block on the way, or when the
  // given name is that of the block or of one it places. Plain asked with Outer is false: it
  // places Inner, and neither of the two is called Outer.
  struct Case {
    OdDbObjectId block;
    const wchar_t* name;
    bool expected;
  } cases[] = {
    {self, L"nothing", true},     // places itself
    {outer, L"OUTER", true},      // its own name, in any case
    {outer, L"inner", true},      // a block it places is so named
    {plain, L"Outer", false},
    {a, L"nothing", true},        // A places B, which places A: it ends, and is a cycle
    {inner, L"Inner", true},
    {db->getLayerTableId(), L"Inner", false},   // no block at all
  };
  for (const Case& c : cases)
    EXPECT_EQ(ext().BlockHasSelfReferences(c.block, c.name), c.expected) << CJxString(c.name).toQString().toStdString();
}

// --- external references

class ExternalReferences : public ::testing::Test {
protected:
  static CJxHostAppServicesImpl& host() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetHostAppServicesImpl(); }
  void SetUp() override
  {
    ASSERT_TRUE(dir.isValid());
    // a -> b -> a; c -> d (no cycle); h -> i -> ilink, a link to i.
    JxTest::RunResult r;
    // The script gets the folder as its first argument. The target of the link is given without a
    // path, so it is looked up in the folder of the link and meets i.dxf there.
    run.python(QStringLiteral("import sys, os, ezdxf\n"
                              "d = sys.argv[1]\n"
                              "def make(name, refs):\n"
                              "    doc = ezdxf.new('R2010')\n"
                              "    msp = doc.modelspace()\n"
                              "    msp.add_line((0, 0), (1, 1))\n"
                              "    for block, target in refs:\n"
                              "        doc.add_xref_def(target, block)\n"
                              "        msp.add_blockref(block, (0, 0))\n"
                              "    doc.saveas(os.path.join(d, name))\n"
                              "make('a.dxf', [('B', 'b.dxf')])\n"
                              "make('b.dxf', [('A', 'a.dxf')])\n"
                              "make('c.dxf', [('D', 'd.dxf')])\n"
                              "make('d.dxf', [])\n"
                              "make('h.dxf', [('I', 'i.dxf')])\n"
                              "make('i.dxf', [('IL', 'ilink.dxf')])\n"
                              "os.symlink('i.dxf', os.path.join(d, 'ilink.dxf'))\n"),
               {dir.path()}, &r);
    // If the script cannot run, for instance because ezdxf is not installed, the tests stop here
    // with its output and do not fail later on drawings that are not there.
    ASSERT_TRUE(r.ended()) << r.describe();
  }
  OdDbDatabasePtr open(const char* name)
  {
    return host().readFile(OdString(dir.filePath(QString::fromLatin1(name)).toStdWString().c_str()));
  }
  // Looks up the block that stands for an external reference by its name. Names of nested
  // references are searched in the drawing that holds them, so the caller passes that drawing and
  // not the outermost one.
  static OdDbBlockTableRecordPtr xref(OdDbDatabase* db, const wchar_t* name)
  {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
    return OdDbBlockTableRecord::cast(table->getAt(name).openObject().get());
  }

  QTemporaryDir dir;
  JxTest::ProgramRun run;
};

TEST_F(ExternalReferences, DrawingsThatReferToEachOtherAreLoadedOnceEachWay)
{
  OdDbDatabasePtr a = open("a.dxf");
  ASSERT_FALSE(a.isNull());
  OdDbBlockTableRecordPtr b = xref(a, L"B");
  ASSERT_FALSE(b.isNull());
  ASSERT_EQ(b->xrefStatus(), OdDbBlockTableRecord::kXrfResolved);
  OdDbDatabase* bDb = b->xrefDatabase();
  ASSERT_NE(bDb, nullptr);
  // b's reference to a loads a once more; that copy's reference to b, a
  // file it is nested in, stops there.
  OdDbBlockTableRecordPtr aAgain = xref(bDb, L"A");
  ASSERT_EQ(aAgain->xrefStatus(), OdDbBlockTableRecord::kXrfResolved);
  OdDbBlockTableRecordPtr bAgain = xref(aAgain->xrefDatabase(), L"B");
  // The chain so far is a, b, a and then b. Stopping at this point is what keeps the loading
  // finite.
  EXPECT_EQ(bAgain->xrefStatus(), OdDbBlockTableRecord::kXrfUnresolved);
  EXPECT_EQ(bAgain->xrefDatabase(), nullptr);

  OdDbXrefGraph graph;
  OdDbXrefGraph::getFrom(a, graph);
  // The four nodes are the opened drawing, b, the second copy of a, and the reference to b that
  // was not followed.
  EXPECT_EQ(graph.numNodes(), 4);
  EXPECT_TRUE(CJxHVExtensionImpl::s_pDbExtension->XrefHasCircularReference(a, b.get()));
}

TEST_F(ExternalReferences, CyclesAreFoundAndOnlyThem)
{
  struct Case {
    const char* drawing;
    const wchar_t* block;
    bool cycle;
  } cases[] = {{"c.dxf", L"D", false},
               {"h.dxf", L"I", true},   // two names of one file are one file
               {"b.dxf", L"A", true}};
  for (const Case& c : cases) {
    OdDbDatabasePtr db = open(c.drawing);
    ASSERT_FALSE(db.isNull()) << c.drawing;
    OdDbBlockTableRecordPtr block = xref(db, c.block);
    ASSERT_FALSE(block.isNull()) << c.drawing;
    EXPECT_EQ(block->xrefStatus(), OdDbBlockTableRecord::kXrfResolved) << c.drawing;
    EXPECT_EQ(CJxHVExtensionImpl::s_pDbExtension->XrefHasCircularReference(db, block.get()), c.cycle) << c.drawing;
  }
}

TEST_F(ExternalReferences, AReferenceFoundNowhereStaysUnloaded)
{
  // The drawing c still names d.dxf, which is deleted before c is read, so the reference exists
  // but has no file behind it.
  QFile::remove(dir.filePath(QStringLiteral("d.dxf")));
  OdDbDatabasePtr c = open("c.dxf");
  ASSERT_FALSE(c.isNull());
  OdDbBlockTableRecordPtr d = xref(c, L"D");
  EXPECT_EQ(d->xrefStatus(), OdDbBlockTableRecord::kXrfFileNotFound);
  // There is no loaded drawing behind this reference, and the question still has to end with a
  // plain no.
  EXPECT_FALSE(CJxHVExtensionImpl::s_pDbExtension->XrefHasCircularReference(c, d.get()));
}

// --- installation

TEST(ExtensionInstallation, TheKitsStartInstallsItAndItsStopRemovesIt)
{
  ASSERT_NE(CJxHVExtensionImpl::s_pDbExtension, nullptr) << "installed by the kit's start";
  EXPECT_EQ(GetJxDbExtension(), CJxHVExtensionImpl::s_pDbExtension);
  EXPECT_NE(StartedApplication::app->GetJxSystemServicesImpl()->GetObjectManager(), nullptr);

  // Runs the same step as the kit's stop. All four extension pointers have to be null afterwards,
  // as must the one registered with the kit, or later calls would reach deleted objects.
  CJxHVExtensionImpl::OnDWGDirectUninitialized();
  EXPECT_EQ(GetJxDbExtension(), nullptr);
  EXPECT_EQ(CJxHVExtensionImpl::s_pDbExtension, nullptr);
  EXPECT_EQ(CJxHVExtensionImpl::s_pGeExtension, nullptr);
  EXPECT_EQ(CJxHVExtensionImpl::s_pDbRootExtension, nullptr);
  EXPECT_EQ(CJxHVExtensionImpl::s_pRootExtension, nullptr);
  // Without it the kit measures on its own.
  OdDbLinePtr l = OdDbLine::createObject();
  l->setEndPoint(OdGePoint3d(2, 0, 0));
  OdGeExtents3d e;
  EXPECT_EQ(l->getGeomExtents(e), eOk);
  EXPECT_EQ(e.maxPoint().x, 2);

  // Installs everything again for the tests that run after this one, whose set-up requires the
  // extension to be there.
  CJxHVExtensionImpl::OnDWGDirectInitialized();
  ASSERT_NE(CJxHVExtensionImpl::s_pDbExtension, nullptr);
  EXPECT_EQ(GetJxDbExtension(), CJxHVExtensionImpl::s_pDbExtension);
}

TEST(ExtensionFlags, TheWrapperAndTheKitKeepTheirValues)
{
  // A separate object that is not registered with the kit, so the values set here do not touch the
  // application's extension.
  CJxDbExtensionImpl e;
  EXPECT_FALSE(e.SuppressWriteFileEvents());
  // The method returns a reference to the stored flag, so the assignment changes the object
  // itself; the file name below is set in the same way.
  e.SuppressWriteFileEvents() = true;
  EXPECT_TRUE(e.SuppressWriteFileEvents());
  e.ActualWriteFileName() = L"/x/y.dxf";
  EXPECT_EQ(e.ActualWriteFileName(), OdString(L"/x/y.dxf"));
  e.OnOle2FrameCreate();
  e.OnOle2FrameCreate();
  EXPECT_EQ(e.Ole2FrameCount(), 2);
  // Starts the count again at zero, so frames counted for one task are not added to those of the
  // next.
  e.InitOle2FrameCount();
  EXPECT_EQ(e.Ole2FrameCount(), 0);
  EXPECT_TRUE(e.IsPDFUnderlayEnabled());
  EXPECT_FALSE(e.IsConstraintsEnabled());
  // A null validator is refused with the same result as one of the kit's plain class, so the
  // validator is checked before it is used.
  EXPECT_EQ(e.setMargins(nullptr, nullptr, 1, 1, 1, 1), eNotImplementedYet);
  OdDbPlotSettingsValidator plain;
  EXPECT_EQ(e.setMargins(&plain, nullptr, 1, 1, 1, 1), eNotImplementedYet) << "not the extended validator";
  // The path has to come back already resolved: it ends in the Fonts folder and contains no step
  // up to a parent folder.
  const QString fonts = CJxString(e.GetPDFFontsPath()).toQString();
  EXPECT_TRUE(fonts.endsWith(QStringLiteral("/Fonts"))) << fonts.toStdString();
  EXPECT_FALSE(fonts.contains(QStringLiteral(".."))) << fonts.toStdString();
}

} // namespace
