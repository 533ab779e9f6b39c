// The 2D and 3D polyline objects over polylines in a drawing of a started
// application: vertices and segments by index (the vertices the user placed,
// never the ones fitting generated), segment angles as bulges, widths with
// the constant width spread, vertices added, removed and straightened by
// every vertex record, a fitted polyline fitted again after a moved vertex,
// the 3D cut into two pieces in the source's space as one undo step, and
// every change refused on a locked layer.
#include "VqApiStartedApplication.h"
#include "VqMathStubs.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <OdDb2dPolyline.h>
#include <OdDb3dPolyline.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdDbPolyline.h>
#include <vqDocument.h>
#include <vqLayer.h>
#include <vqLayerManager.h>
#include <vqMathVector.h>
#include <vqModel.h>
#include <vqPolyLine.h>
#include <vqPolyLine3D.h>
#include <vqSketchManager.h>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using Env = VqApiStartedApplication;

// Segment angles are in radians, and the bulge stored for one is tan(angle / 4). kPi is thus a
// half circle with bulge tan(pi / 4) = 1, which is what getBulgeAt is checked against.
const double kPi = 3.14159265358979323846;

// Reaches through the started application with no null checks, so it may be called only after
// Env::started has been asserted, as SetUp does.
CJxDocumentManagerImpl& documents() { return *Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

// Gives each test its own new drawing, seen from two sides: API objects come from document and
// sketch, kit objects from db(). A test changes a polyline on one side and checks it on the other,
// linking the two by handle.
class Polylines : public ::testing::Test
{
protected:
  // The order matters: the new document is created first, and only then is the active one asked
  // for. The handle lookups work only if host and document stand for the same drawing.
  void SetUp() override
  {
    ASSERT_TRUE(Env::started);
    app = Env::Application();
    ASSERT_NE(app, nullptr);
    host = documents().NewDocument(CJxString(), 0, OdString(), CJxString());
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(app->GetActiveDocument(&document));
    vqModel* model = nullptr;
    // Skipping here keeps the test body from running, so no test meets a null sketch. TearDown
    // still runs and closes the document that was just created.
    if (!document->GetModel(&model) || !model)
      GTEST_SKIP() << "the document gives no model yet";
    ASSERT_TRUE(model->GetSketchManager(&sketch));
  }
  void TearDown() override
  {
    // TearDown also runs after a failed SetUp, when host can still be null.
    if (host)
      documents().CloseDocument(host);
  }
  CJxDatabase* db() const { return host->GetJxDatabase(); }

  // Takes x, y pairs, so {0, 0, 10, 0, 10, 5} makes three vertices. EXPECT is used because ASSERT
  // needs a function returning void; after a failed insertion the test goes on with whatever
  // pointer came back.
  vqPolyLine* flat(QList<double> const& xy, bool closed = false)
  {
    vqPolyLine* p = nullptr;
    EXPECT_TRUE(sketch->InsertPolyline2D(xy, closed, &p));
    return p;
  }
  // Takes x, y, z triples, so twelve numbers make four vertices.
  vqPolyLine3D* spatial(QList<double> const& xyz, bool closed = false)
  {
    vqPolyLine3D* p = nullptr;
    EXPECT_TRUE(sketch->InsertPolyline3D(xyz, closed, &p));
    return p;
  }
  // The kit object of an API object, by its handle.
  OdDbObjectId idOf(vqPolyLine* p)
  {
    QString handle;
    EXPECT_TRUE(p->get_Handle(&handle));
    // A handle's text is hexadecimal digits, so the conversion to Latin-1 loses nothing.
    return db()->getOdDbObjectId(OdDbHandle(handle.toLatin1().constData()));
  }
  OdDbObjectId idOf(vqPolyLine3D* p)
  {
    QString handle;
    EXPECT_TRUE(p->get_Handle(&handle));
    return db()->getOdDbObjectId(OdDbHandle(handle.toLatin1().constData()));
  }
  // The API object of a kit object in the drawing.
  template <class T>
  T* apiOf(OdDbObjectId const& id, vqObjectType_e expected)
  {
    // Both outputs start at values no caller expects, so a lookup that writes nothing fails the
    // type comparison.
    vqObjectType_e type = vqObjectUndefinedType;
    vqObject* found = nullptr;
    EXPECT_TRUE(document->GetObjectByHandle(QString::fromStdWString(id.getHandle().ascii().c_str()), &type, &found));
    EXPECT_EQ(type, expected);
    // The cast checks nothing itself. T and expected must name the same kind of object, and a
    // mismatch is reported only by the EXPECT above.
    return static_cast<T*>(found);
  }
  // An old-style polyline through the points in model space.
  OdDbObjectId oldStyle(std::vector<OdGePoint3d> const& points)
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
    p->setDatabaseDefaults(db(), true);
    // The polyline enters model space before its vertices are appended, so they go into an object
    // that already belongs to the drawing, and its id is known for the return.
    const OdDbObjectId id = space->appendOdDbEntity(p.get());
    for (OdGePoint3d const& at : points) {
      OdDb2dVertexPtr v = OdDb2dVertex::createObject();
      v->setPosition(at);
      p->appendVertex(v.get());
    }
    return id;
  }
  // The vertex records of an old-style or 3D polyline: positions and types.
  template <class Poly, class Vertex>
  std::vector<std::pair<OdGePoint3d, int>> records(OdDbObjectId const& id)
  {
    // Walks the records as stored, fit vertices included, while GetVerticesCount on the API side
    // counts the placed ones only. Comparing the two shows what a fit added. Vertex types are
    // returned as int so that the 2D and 3D enumerations share one result type.
    std::vector<std::pair<OdGePoint3d, int>> out;
    OdSmartPtr<Poly> p = Poly::cast(id.openObject().get());
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step()) {
      OdSmartPtr<Vertex> v = Vertex::cast(it->entity().get());
      out.emplace_back(v->position(), int(v->vertexType()));
    }
    return out;
  }
  std::vector<std::pair<OdGePoint3d, int>> flatRecords(OdDbObjectId const& id)
  {
    return records<OdDb2dPolyline, OdDb2dVertex>(id);
  }
  std::vector<std::pair<OdGePoint3d, int>> spaceRecords(OdDbObjectId const& id)
  {
    return records<OdDb3dPolyline, OdDb3dPolylineVertex>(id);
  }
  // Reads the vertices back through the API, so a fitted polyline gives its frame without the
  // curve's points. If the count fails, n stays 0 and the result is empty.
  std::vector<OdGePoint3d> corners(vqPolyLine3D* p)
  {
    std::vector<OdGePoint3d> out;
    long n = 0;
    EXPECT_TRUE(p->GetVerticesCount(&n));
    for (long i = 0; i < n; ++i) {
      OdGePoint3d at;
      bool ok = false;
      EXPECT_TRUE(p->GetVertexCoordinate(i, &at.x, &at.y, &at.z, &ok));
      out.push_back(at);
    }
    return out;
  }
  // Creates the layer FIXED but does not lock it. The test locks it later, once its polylines lie
  // on it, because moving them there is itself a change.
  vqLayer* lockedLayer()
  {
    vqLayerManager* layers = nullptr;
    EXPECT_TRUE(document->GetLayerManager(&layers));
    vqLayer* layer = nullptr;
    vqCreateObjectResult_e result = vqCreateObjectResult_Error;
    EXPECT_TRUE(layers->CreateLayer(QStringLiteral("FIXED"), &layer, &result));
    return layer;
  }

  vqApplication* app = nullptr;
  // Owned by the fixture from NewDocument to CloseDocument. It is also the source of db(), so kit
  // objects can be reached only while it is open.
  CJxDocument* host = nullptr;
  vqDocument* document = nullptr;
  vqSketchManager* sketch = nullptr;
};

// Compares by distance with a tight tolerance, so rounding in the last digits does not fail a
// test.
bool same(OdGePoint3d const& a, OdGePoint3d const& b) { return a.distanceTo(b) < 1e-12; }

// ---- lightweight polylines

TEST_F(Polylines, VerticesByIndexOfAnOpenPolyline)
{
  vqPolyLine* p = flat({0, 0, 10, 0, 10, 5});
  EXPECT_EQ(p->getVqType(), vqPolyLineType);
  long n = 0;
  ASSERT_TRUE(p->GetVerticesCount(&n));
  EXPECT_EQ(n, 3);
  double x = -1, y = -1;
  bool ok = false;
  // Index 2 is the third pair of the list, (10, 5).
  ASSERT_TRUE(p->GetVertexCoordinate(2, &x, &y, &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 5);
  // 3 is the vertex count, the first index past the end. The outputs are set to 99 and ok to true
  // before the call, so the checks can tell a cleared flag and untouched coordinates from
  // leftovers.
  for (long index : {3L, -1L}) {
    x = y = 99;
    ok = true;
    EXPECT_FALSE(p->GetVertexCoordinate(index, &x, &y, &ok)) << index;
    EXPECT_FALSE(ok);
    EXPECT_EQ(x, 99) << "untouched";
    EXPECT_FALSE(p->SetVertexCoordinate(index, 1, 1, &ok)) << index;
  }
  ASSERT_TRUE(p->SetVertexCoordinate(1, 10, 1, &ok));
  EXPECT_TRUE(ok);
  double length = 0;
  ASSERT_TRUE(p->GetLength(&length));
  // With vertex 1 at (10, 1) the first segment is hypot(10, 1) long, and the second runs from y =
  // 1 to y = 5, which gives the 4.
  EXPECT_NEAR(length, std::hypot(10, 1) + 4, 1e-12) << "the queries see the moved vertex";
  double sx = 0, sy = 0, sz = 0, d = 0;
  QList<double> first, second;
  // The whole part of a parameter picks the segment and the fraction the place on it. 1.5 is
  // halfway from (10, 1) to (10, 5), which is (10, 3). Three vertices on an open polyline end at
  // parameter 2, so 2.5 is refused.
  ASSERT_TRUE(p->EvaluateAtParameter(1.5, &sx, &sy, &sz, &d, &first, &second));
  EXPECT_TRUE(same(OdGePoint3d(sx, sy, sz), OdGePoint3d(10, 3, 0)));
  EXPECT_EQ(first.size(), 3);
  EXPECT_FALSE(p->EvaluateAtParameter(2.5, &sx, &sy, &sz, &d, &first, &second)) << "past its last vertex";
}

// A half circle on the first segment, then a vertex after
// the first, which keeps the bulge of its segment.
TEST_F(Polylines, SegmentAngleAndAVertexAfterTheFirst)
{
  vqPolyLine* p = flat({0, 0, 10, 0, 10, 5});
  bool ok = false;
  ASSERT_TRUE(p->SetSegmentAngle(0, kPi, &ok));
  EXPECT_TRUE(ok);
  double angle = 0;
  ASSERT_TRUE(p->GetSegmentAngle(0, &angle, &ok));
  EXPECT_DOUBLE_EQ(angle, kPi);
  {
    // The kit pointer lives only in this block, so the object is no longer held open when the API
    // calls below change it.
    OdDbPolylinePtr kit = OdDbPolyline::cast(idOf(p).openObject().get());
    EXPECT_DOUBLE_EQ(kit->getBulgeAt(0), 1);
  }
  vqPolyLineSegmentType_e kind = vqPolyLineSegmentType_Linear;
  ASSERT_TRUE(p->GetSegmentType(0, &kind));
  EXPECT_EQ(kind, vqPolyLineSegmentType_Arc);
  double length = 0;
  ASSERT_TRUE(p->GetLength(&length));
  // The half circle stands on a chord of 10, so its radius is 5 and its length 5 * pi. The
  // straight second segment adds 5.
  EXPECT_NEAR(length, 5 * kPi + 5, 1e-9);

  // A bulge belongs to the vertex that starts its segment. Vertex 0 keeps its bulge of 1, now
  // towards (5, 0), and the new vertex 1 starts with bulge 0, so the segment from it to (10, 0) is
  // straight.
  ASSERT_TRUE(p->AddVertexAfter(0, 5, 0, &ok));
  EXPECT_TRUE(ok);
  long n = 0;
  ASSERT_TRUE(p->GetVerticesCount(&n));
  EXPECT_EQ(n, 4);
  double x = 0, y = 0;
  ASSERT_TRUE(p->GetVertexCoordinate(1, &x, &y, &ok));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 0);
  ASSERT_TRUE(p->GetSegmentAngle(0, &angle, &ok));
  EXPECT_DOUBLE_EQ(angle, kPi) << "the segment now ending at the new vertex keeps its bulge";
  ASSERT_TRUE(p->GetSegmentAngle(1, &angle, &ok));
  EXPECT_EQ(angle, 0);
  // With four vertices, index 3 is the last and the new vertex is appended. That makes five, so
  // index 5 is then the first one refused.
  ASSERT_TRUE(p->AddVertexAfter(3, 20, 5, &ok)) << "after the last";
  EXPECT_FALSE(p->AddVertexAfter(5, 1, 1, &ok));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(p->AddVertexAfter(-1, 1, 1, &ok));
  ASSERT_TRUE(p->GetVerticesCount(&n));
  EXPECT_EQ(n, 5);
}

// A bulge exists for every angle short of a full turn either way.
TEST_F(Polylines, SegmentAnglesShortOfAFullTurn)
{
  vqPolyLine* p = flat({0, 0, 10, 0});
  const double full = 2 * kPi;
  // At a full turn angle / 4 reaches pi / 2, where the tangent has no finite value, so 2 * pi is
  // out on both sides. Just short of it the bulge is huge but finite: 2 * pi - 1e-6 gives about
  // 4e6. 7 lies above 2 * pi, about 6.283, and is refused rather than wrapped round.
  const struct {
    double angle;
    bool taken;
  } cases[] = {{kPi, true},        {-kPi, true},  {full - 1e-6, true}, {-(full - 1e-6), true},
               {full, false},      {-full, false}, {7, false},         {std::numeric_limits<double>::quiet_NaN(), false},
               {1e300, false}};
  for (auto const& c : cases) {
    // Starts as the opposite of the expected answer, so a call that leaves ok alone fails the
    // check.
    bool ok = !c.taken;
    EXPECT_EQ(p->SetSegmentAngle(0, c.angle, &ok), c.taken ? 1 : 0) << c.angle;
    EXPECT_EQ(ok, c.taken) << c.angle;
    if (c.taken) {
      double angle = 0;
      ASSERT_TRUE(p->GetSegmentAngle(0, &angle, &ok));
      EXPECT_NEAR(angle, c.angle, 1e-9);
    }
  }
  bool ok = true;
  EXPECT_FALSE(p->SetSegmentAngle(2, 1, &ok)) << "no such segment";
  // The index and angle are valid here; the missing ok pointer alone makes the call fail.
  EXPECT_FALSE(p->SetSegmentAngle(0, 1, nullptr));
}

TEST_F(Polylines, AStartWidthSpreadsTheConstantWidthFirst)
{
  vqPolyLine* a = flat({0, 0, 10, 0, 10, 5, 0, 5});
  ASSERT_TRUE(a->put_GlobalWidth(0.5));
  bool ok = false;
  // The constant width is first written to the vertices as start and end width and then dropped,
  // so get_GlobalWidth gives 0. After that vertex 1 gets its start width. The starts become 0.5,
  // 2, 0.5, 0.5 and the ends stay 0.5.
  ASSERT_TRUE(a->SetSegmentStartWidth(1, 2, &ok));
  double w = 0;
  ASSERT_TRUE(a->get_GlobalWidth(&w));
  EXPECT_EQ(w, 0);
  for (long i = 0; i < 4; ++i) {
    double s = 0, e = 0;
    ASSERT_TRUE(a->GetSegmentStartWidth(i, &s, &ok));
    ASSERT_TRUE(a->GetSegmentEndWidth(i, &e, &ok));
    EXPECT_EQ(s, i == 1 ? 2 : 0.5) << i;
    EXPECT_EQ(e, 0.5) << i;
  }
  vqPolyLine* b = flat({0, 0, 10, 0, 10, 5, 0, 5});
  ASSERT_TRUE(b->put_GlobalWidth(0.5));
  // The end width is stored at vertex 1 and can be read back as 2, while the constant width stays
  // set at 0.5 beside it.
  ASSERT_TRUE(b->SetSegmentEndWidth(1, 2, &ok));
  ASSERT_TRUE(b->get_GlobalWidth(&w));
  EXPECT_EQ(w, 0.5) << "an end width spreads nothing";
  ASSERT_TRUE(b->GetSegmentEndWidth(1, &w, &ok));
  EXPECT_EQ(w, 2);
  EXPECT_FALSE(b->SetSegmentStartWidth(4, 1, &ok));
  EXPECT_FALSE(b->GetSegmentEndWidth(-1, &w, &ok));
}

TEST_F(Polylines, StraightenAndRemoveOnALightweightPolyline)
{
  vqPolyLine* p = flat({0, 0, 1, 0, 2, 1, 3, 0, 4, 0});
  // Straightening removes the vertices strictly between the two indices. Neighbours and equal
  // indices have none between them, and the call then returns false instead of succeeding with
  // nothing done.
  EXPECT_FALSE(p->Straighten(1, 2)) << "neighbours";
  EXPECT_FALSE(p->Straighten(2, 2));
  EXPECT_FALSE(p->Straighten(1, 5)) << "no vertex 5";
  EXPECT_FALSE(p->Straighten(-1, 3));
  // The two indices may come in either order. Only vertex 2 at (2, 1) lies between 1 and 3, so (3,
  // 0) moves down to index 2.
  ASSERT_TRUE(p->Straighten(3, 1));
  long n = 0;
  ASSERT_TRUE(p->GetVerticesCount(&n));
  EXPECT_EQ(n, 4) << "only vertex 2 went";
  double x = 0, y = 0;
  bool ok = false;
  ASSERT_TRUE(p->GetVertexCoordinate(2, &x, &y, &ok));
  EXPECT_EQ(x, 3);
  // Four vertices are left, so 4 is one past the last index. Removing vertex 0 next makes (1, 0)
  // the first.
  EXPECT_FALSE(p->RemoveVertex(4));
  ASSERT_TRUE(p->RemoveVertex(0));
  ASSERT_TRUE(p->GetVertexCoordinate(0, &x, &y, &ok));
  EXPECT_EQ(x, 1);
}

TEST_F(Polylines, WholePolylineProperties)
{
  vqPolyLine* p = flat({0, 0, 10, 0, 10, 5});
  bool on = true;
  ASSERT_TRUE(p->get_Closed(&on));
  EXPECT_FALSE(on);
  ASSERT_TRUE(p->put_Closed(true));
  ASSERT_TRUE(p->get_Closed(&on));
  EXPECT_TRUE(on);
  double length = 0;
  ASSERT_TRUE(p->GetLength(&length));
  EXPECT_NEAR(length, 15 + std::hypot(10, 5), 1e-12) << "the closing segment counts";
  ASSERT_TRUE(p->put_LineStyleGeneration(true));
  ASSERT_TRUE(p->get_LineStyleGeneration(&on));
  EXPECT_TRUE(on);
  ASSERT_TRUE(p->put_Elevation(2.5));
  // A negative thickness is accepted and read back with its sign.
  ASSERT_TRUE(p->put_Thickness(-1));
  double v = 0;
  ASSERT_TRUE(p->get_Elevation(&v));
  EXPECT_EQ(v, 2.5);
  ASSERT_TRUE(p->get_Thickness(&v));
  EXPECT_EQ(v, -1);
  // Starts at Spline so that the Simple read back must have been written by the call.
  vqPolyLine2DType_e type = vqPolyLine2DType_Spline;
  ASSERT_TRUE(p->get_Type(&type));
  EXPECT_EQ(type, vqPolyLine2DType_Simple);

  // A zero vector has no direction and is refused as a normal. The tilted one need not have unit
  // length, and the check below compares directions only.
  HeldVector zero(0, 0, 0), tilted(0, 1, 1);
  EXPECT_FALSE(p->SetNormal(&zero));
  EXPECT_FALSE(p->SetNormal(nullptr));
  ASSERT_TRUE(p->SetNormal(&tilted));
  vqMathVector* a = nullptr;
  vqMathVector* b = nullptr;
  ASSERT_TRUE(p->GetNormal(&a));
  ASSERT_TRUE(p->GetNormal(&b));
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b) << "a new vector on every call";
  double x = 0, y = 0, z = 0;
  ASSERT_TRUE(a->GetCoordinates(&x, &y, &z));
  EXPECT_NEAR(OdGeVector3d(x, y, z).angleTo(OdGeVector3d(0, 1, 1)), 0, 1e-12);
  // GetNormal hands its vector over to the caller, so both must be deleted here.
  delete a;
  delete b;

  // What splitting, joining and fitting refuse on a lightweight polyline:
  // a split at the first vertex, a decurve, and a join with itself, which
  // leaves it in the drawing.
  bool done = true;
  // Starts at the polyline itself, so the null check proves that a refused split clears the
  // output.
  vqPolyLine* cut = p;
  EXPECT_FALSE(p->Split(0, &cut, &done));
  EXPECT_EQ(cut, nullptr);
  EXPECT_FALSE(done);
  done = true;
  EXPECT_FALSE(p->Decurve(&done));
  EXPECT_FALSE(done);
  EXPECT_FALSE(p->JoinPolyLine(p, &done));
  // A join that took the polyline as the piece to absorb would erase it, so the erased flag is
  // read after the refusal, starting from true.
  bool erased = true;
  ASSERT_TRUE(p->get_Erased(&erased));
  EXPECT_FALSE(erased);
}

TEST_F(Polylines, APolylineOnALockedLayerRefusesEveryChange)
{
  vqLayer* layer = lockedLayer();
  vqPolyLine* p = flat({0, 0, 10, 0, 10, 5});
  vqPolyLine3D* q = spatial({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
  ASSERT_TRUE(p->put_Layer(QStringLiteral("FIXED")));
  ASSERT_TRUE(q->put_Layer(QStringLiteral("FIXED")));
  // Locked only after both polylines were moved to the layer, as put_Layer would otherwise be a
  // change to refuse too.
  ASSERT_TRUE(layer->put_Locked(true));
  bool ok = true;
  EXPECT_FALSE(p->SetVertexCoordinate(0, 1, 1, &ok));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(p->SetSegmentAngle(0, 1, &ok));
  EXPECT_FALSE(p->SetSegmentStartWidth(0, 1, &ok));
  EXPECT_FALSE(p->AddVertexAfter(0, 5, 0, &ok));
  EXPECT_FALSE(p->RemoveVertex(0));
  EXPECT_FALSE(p->put_Closed(true));
  EXPECT_FALSE(p->put_GlobalWidth(1));
  EXPECT_FALSE(q->SetVertexCoordinate(0, 1, 1, 1, &ok));
  EXPECT_FALSE(q->AddVertexAfter(0, 1, 1, 1, &ok));
  EXPECT_FALSE(q->RemoveVertex(0));
  // These arguments would work on an unlocked layer: vertex 1 lies between 0 and 2, and the split
  // below names an inner vertex of four. The refusal therefore comes from the lock and not from
  // the indices.
  EXPECT_FALSE(q->Straighten(0, 2));
  EXPECT_FALSE(q->put_Closed(true));
  EXPECT_FALSE(q->put_FitSmooth(vqPolyLine3DFitSmooth_Cubic));
  EXPECT_FALSE(q->Spline(&ok));
  vqPolyLine3D* cut = nullptr;
  EXPECT_FALSE(q->Split(1, &cut, &ok));
  EXPECT_EQ(cut, nullptr);
  long n = 0;
  ASSERT_TRUE(p->GetVerticesCount(&n)) << "the getters still answer";
  EXPECT_EQ(n, 3);
  ASSERT_TRUE(q->GetVerticesCount(&n));
  EXPECT_EQ(n, 4);
  double x = 0, y = 0;
  ASSERT_TRUE(p->GetVertexCoordinate(0, &x, &y, &ok));
  EXPECT_EQ(x, 0);
  ASSERT_TRUE(layer->put_Locked(false));
  // The same call that failed at the start now succeeds, so the lock was what refused it.
  EXPECT_TRUE(p->SetVertexCoordinate(0, 1, 1, &ok));
}

// ---- old-style polylines

// A curve-fitted polyline keeps fit vertices between the three placed ones:
// the getters and setters index the placed vertices, while adding, removing
// and straightening count every vertex record, fit vertices included, and
// leave the fit as they leave it; a moved vertex fits the polyline again.
TEST_F(Polylines, AFittedPolylineIsIndexedByItsPlacedVertices)
{
  const OdDbObjectId id = oldStyle({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0)});
  {
    OdDb2dPolylinePtr kit = OdDb2dPolyline::cast(id.openObject(OdDb::kForWrite).get());
    // The fit puts one extra vertex into each of the two segments, so the records run placed, fit,
    // placed, fit, placed.
    kit->curveFit();
  }
  ASSERT_EQ((flatRecords(id).size()), 5u) << "two fit vertices";
  vqPolyLine* p = apiOf<vqPolyLine>(id, vqPolyLineType);
  ASSERT_NE(p, nullptr);
  long n = 0;
  ASSERT_TRUE(p->GetVerticesCount(&n));
  EXPECT_EQ(n, 3);
  double x = 0, y = 0;
  bool ok = false;
  ASSERT_TRUE(p->GetVertexCoordinate(1, &x, &y, &ok));
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 0);
  EXPECT_FALSE(p->GetVertexCoordinate(3, &x, &y, &ok));
  vqPolyLine2DType_e type = vqPolyLine2DType_Simple;
  ASSERT_TRUE(p->get_Type(&type));
  EXPECT_EQ(type, vqPolyLine2DType_Fit);
  vqPolyLineSegmentType_e kind = vqPolyLineSegmentType_Arc;
  // A fitted polyline gives no segment type. The call fails and still overwrites kind with Empty,
  // which is why kind starts at Arc.
  EXPECT_FALSE(p->GetSegmentType(0, &kind));
  EXPECT_EQ(kind, vqPolyLineSegmentType_Empty);

  // A vertex after record 1, the fit vertex after the first placed one.
  ASSERT_TRUE(p->AddVertexAfter(1, 20, 0, &ok));
  // The records are now (0, 0), fit, (20, 0), (10, 0), fit, (10, 10). For the getters, which pass
  // over the fit vertices, (20, 0) is vertex 1, although it is record 2.
  auto after = flatRecords(id);
  ASSERT_EQ(after.size(), 6u) << "the new vertex, no fit vertex added";
  EXPECT_TRUE(same(after[2].first, OdGePoint3d(20, 0, 0)));
  const int types[] = {OdDb::k2dVertex, OdDb::k2dCurveFitVertex, OdDb::k2dVertex,
                       OdDb::k2dVertex, OdDb::k2dCurveFitVertex, OdDb::k2dVertex};
  for (size_t i = 0; i < after.size(); ++i)
    EXPECT_EQ(after[i].second, types[i]) << i;
  ASSERT_TRUE(p->GetVertexCoordinate(1, &x, &y, &ok));
  EXPECT_EQ(x, 20);

  // Record 1 goes: the fit vertex, not the placed vertex 1.
  ASSERT_TRUE(p->RemoveVertex(1));
  // The count still includes (20, 0), as the erased record was a fit vertex. The records left are
  // (0, 0), (20, 0), (10, 0), fit, (10, 10).
  ASSERT_TRUE(p->GetVerticesCount(&n));
  EXPECT_EQ(n, 4);
  ASSERT_TRUE(p->GetVertexCoordinate(1, &x, &y, &ok));
  EXPECT_EQ(x, 20);
  EXPECT_EQ((flatRecords(id).size()), 5u);
  // Straightening from record 0 to 2 erases record 1, the vertex at (20, 0).
  ASSERT_TRUE(p->Straighten(0, 2));
  ASSERT_TRUE(p->GetVerticesCount(&n));
  EXPECT_EQ(n, 3);
  after = flatRecords(id);
  ASSERT_EQ(after.size(), 4u);
  EXPECT_TRUE(same(after[1].first, OdGePoint3d(10, 0, 0)));
  EXPECT_EQ(after[2].second, int(OdDb::k2dCurveFitVertex)) << "the fit is left as it was";

  // A moved vertex drags the fit vertices with it.
  const OdGePoint3d fitBefore = after[2].first;
  // The index counts placed vertices, so this moves (10, 0). Fitting again brings back a fit
  // vertex in both segments, five records in all, and the second one has moved from record 2 to
  // record 3.
  ASSERT_TRUE(p->SetVertexCoordinate(1, 20, 5, &ok));
  after = flatRecords(id);
  ASSERT_EQ(after.size(), 5u) << "fitted again over the three";
  EXPECT_GT(after[3].first.distanceTo(fitBefore), 0.1);
}

TEST_F(Polylines, OldStyleWidthsTypesAndUndo)
{
  const OdDbObjectId id =
    oldStyle({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 1, 0), OdGePoint3d(3, 0, 0)});
  vqPolyLine* p = apiOf<vqPolyLine>(id, vqPolyLineType);
  bool ok = false;
  // An old-style polyline spreads nothing on a start width. The global width read below is simply
  // the start width of vertex 0, so it gives 1 although vertex 1 has 2.
  ASSERT_TRUE(p->SetSegmentStartWidth(0, 1, &ok));
  ASSERT_TRUE(p->SetSegmentStartWidth(1, 2, &ok));
  double w = 0;
  ASSERT_TRUE(p->get_GlobalWidth(&w));
  EXPECT_EQ(w, 1) << "the first vertex's start width";
  // Writing the global width replaces the start and end widths of all four vertices, including the
  // 1 and 2 set above.
  ASSERT_TRUE(p->put_GlobalWidth(3));
  for (long i = 0; i < 4; ++i) {
    double s = 0, e = 0;
    ASSERT_TRUE(p->GetSegmentStartWidth(i, &s, &ok));
    ASSERT_TRUE(p->GetSegmentEndWidth(i, &e, &ok));
    EXPECT_EQ(s, 3);
    EXPECT_EQ(e, 3);
  }
  // A negative angle bends the segment the other way. The stored bulge is tan(-pi / 8), about
  // -0.414, and reading it back restores the angle with its sign.
  ASSERT_TRUE(p->SetSegmentAngle(1, -kPi / 2, &ok));
  double angle = 0;
  ASSERT_TRUE(p->GetSegmentAngle(1, &angle, &ok));
  EXPECT_DOUBLE_EQ(angle, -kPi / 2);
  ASSERT_TRUE(p->put_Closed(true));
  bool closed = false;
  ASSERT_TRUE(p->get_Closed(&closed));
  EXPECT_TRUE(closed);

  // An old-style polyline without a curve also reports Fit; Simple is what the lightweight one
  // gives. Both spline kinds share one API value.
  const struct {
    OdDb::Poly2dType kit;
    vqPolyLine2DType_e api;
  } types[] = {{OdDb::k2dSimplePoly, vqPolyLine2DType_Fit},
               {OdDb::k2dFitCurvePoly, vqPolyLine2DType_Fit},
               {OdDb::k2dQuadSplinePoly, vqPolyLine2DType_Spline},
               {OdDb::k2dCubicSplinePoly, vqPolyLine2DType_Spline}};
  for (auto const& t : types) {
    OdDb2dPolylinePtr kit = OdDb2dPolyline::cast(id.openObject(OdDb::kForWrite).get());
    kit->setPolyType(t.kit);
    // Releasing the pointer ends the write access, so get_Type reads the type just set.
    kit.release();
    vqPolyLine2DType_e type = vqPolyLine2DType_Simple;
    ASSERT_TRUE(p->get_Type(&type));
    EXPECT_EQ(type, t.api) << int(t.kit);
  }
  {
    OdDb2dPolylinePtr kit = OdDb2dPolyline::cast(id.openObject(OdDb::kForWrite).get());
    kit->setPolyType(OdDb::k2dSimplePoly);
  }
  // Straightening takes two vertices in one step.
  db()->startUndoRecord();
  // The indices come in reverse order, and vertices 1 and 2 are erased. The undo record started
  // above marks the state that a single undo must return to.
  ASSERT_TRUE(p->Straighten(3, 0));
  long n = 0;
  ASSERT_TRUE(p->GetVerticesCount(&n));
  EXPECT_EQ(n, 2);
  db()->undo();
  ASSERT_TRUE(p->GetVerticesCount(&n));
  EXPECT_EQ(n, 4) << "one undo brings both back";
}

// ---- 3D polylines

TEST_F(Polylines, SpatialVerticesByIndex)
{
  vqPolyLine3D* p = spatial({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
  EXPECT_EQ(p->getVqType(), vqPolyLine3DType);
  long n = 0;
  ASSERT_TRUE(p->GetVerticesCount(&n));
  EXPECT_EQ(n, 4);
  OdGePoint3d at(9, 9, 9);
  bool ok = false;
  ASSERT_TRUE(p->GetVertexCoordinate(2, &at.x, &at.y, &at.z, &ok));
  EXPECT_TRUE(ok);
  EXPECT_TRUE(same(at, OdGePoint3d(1, 1, 0)));
  for (long index : {4L, -1L}) {
    at.set(9, 9, 9);
    EXPECT_FALSE(p->GetVertexCoordinate(index, &at.x, &at.y, &at.z, &ok));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(same(at, OdGePoint3d(9, 9, 9)));
  }
  ASSERT_TRUE(p->AddVertexAfter(0, 0.5, 0, 0, &ok));
  // Here a negative index is taken as 0, while the lightweight polyline refuses it. The point
  // (0.25, 0, 0) lands at index 1 and pushes (0.5, 0, 0) to index 2. With six vertices, index 6 is
  // then refused.
  ASSERT_TRUE(p->AddVertexAfter(-3, 0.25, 0, 0, &ok)) << "a negative index is the first";
  EXPECT_FALSE(p->AddVertexAfter(6, 0, 0, 0, &ok));
  EXPECT_EQ(corners(p), (std::vector<OdGePoint3d>{OdGePoint3d(0, 0, 0), OdGePoint3d(0.25, 0, 0),
                                                   OdGePoint3d(0.5, 0, 0), OdGePoint3d(1, 0, 0),
                                                   OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)}));
  // Only the last corner rises to z = 7. Two segments of length 1 remain, and the last spans 1 in
  // x and 7 in z, hence hypot(1, 7).
  ASSERT_TRUE(p->SetVertexCoordinate(5, 0, 1, 7, &ok));
  double length = 0;
  ASSERT_TRUE(p->GetLength(&length));
  EXPECT_NEAR(length, 2 + std::hypot(1, 7), 1e-12);
  // Removing the last of six leaves indices 0 to 4, so the same call fails the second time.
  ASSERT_TRUE(p->RemoveVertex(5));
  EXPECT_FALSE(p->RemoveVertex(5));
  // Erases vertex 2 at (0.5, 0, 0), the only one between 1 and 3, and leaves four.
  ASSERT_TRUE(p->Straighten(3, 1));
  EXPECT_FALSE(p->Straighten(1, 2));
  EXPECT_FALSE(p->Straighten(2, 2));
  EXPECT_FALSE(p->Straighten(0, 4)) << "no vertex 4";
  EXPECT_EQ(corners(p), (std::vector<OdGePoint3d>{OdGePoint3d(0, 0, 0), OdGePoint3d(0.25, 0, 0),
                                                   OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0)}));
  bool closed = false;
  ASSERT_TRUE(p->put_Closed(true));
  ASSERT_TRUE(p->get_Closed(&closed));
  EXPECT_TRUE(closed);
}

// A spline-fitted polyline counts its frame; its edits fit it again.
TEST_F(Polylines, SpatialFitIsKeptThroughEdits)
{
  vqPolyLine3D* p = spatial({0, 0, 0, 4, 0, 0, 4, 4, 0, 0, 4, 4});
  ASSERT_TRUE(p->put_FitSmooth(vqPolyLine3DFitSmooth_Cubic));
  vqPolyLine3DFitSmooth_e fit = vqPolyLine3DFitSmooth_None;
  ASSERT_TRUE(p->get_FitSmooth(&fit));
  EXPECT_EQ(fit, vqPolyLine3DFitSmooth_Cubic);
  // 3 is not a fit this setter accepts; the call fails and the cubic fit stays.
  EXPECT_FALSE(p->put_FitSmooth(vqPolyLine3DFitSmooth_e(3)));
  long n = 0;
  ASSERT_TRUE(p->GetVerticesCount(&n));
  EXPECT_EQ(n, 4) << "the frame only";
  const OdDbObjectId id = idOf(p);
  auto fitted = spaceRecords(id);
  const size_t all = fitted.size();
  EXPECT_GT(all, 4u);
  // The frame is stored first and the curve's points after it, so the last record is the end of
  // the curve.
  const OdGePoint3d lastFit = fitted.back().first;

  bool ok = false;
  // The last frame vertex moves from (0, 4, 4) to (0, 8, 8), about 5.7 away. The curve ends at
  // that vertex, so its end must move well over 1.
  ASSERT_TRUE(p->SetVertexCoordinate(3, 0, 8, 8, &ok));
  auto moved = spaceRecords(id);
  EXPECT_GT(moved.back().first.distanceTo(lastFit), 1) << "the curve follows the frame";
  // Adding to a 3D polyline fits it again, unlike adding to a fitted 2D one. Five frame vertices
  // give a longer curve, so there are more records than before.
  ASSERT_TRUE(p->AddVertexAfter(0, 2, -1, 0, &ok));
  ASSERT_TRUE(p->GetVerticesCount(&n));
  EXPECT_EQ(n, 5);
  ASSERT_TRUE(p->get_FitSmooth(&fit));
  EXPECT_EQ(fit, vqPolyLine3DFitSmooth_Cubic);
  EXPECT_GT((spaceRecords(id).size()), all) << "fitted over five";
  // Record 1 is a frame vertex (the frame comes first); the fit stays as
  // it was.
  const size_t overFive = spaceRecords(id).size();
  // Removing works on records and does not fit again: just the frame vertex (2, -1, 0) goes, and
  // the curve's points stay. The number of records drops by exactly one.
  ASSERT_TRUE(p->RemoveVertex(1));
  EXPECT_EQ((spaceRecords(id).size()), overFive - 1);
  ASSERT_TRUE(p->GetVerticesCount(&n));
  EXPECT_EQ(n, 4);

  ASSERT_TRUE(p->Decurve(&ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ((spaceRecords(id).size()), 4u);
  // No undo record was started by the test, so Decurve must have opened its own step. One undo
  // brings back the curve's points and leaves the earlier edits in place.
  db()->undo();
  EXPECT_EQ((spaceRecords(id).size()), overFive - 1) << "decurving is one step";
  ASSERT_TRUE(p->put_FitSmooth(vqPolyLine3DFitSmooth_None));
  ASSERT_TRUE(p->get_FitSmooth(&fit));
  EXPECT_EQ(fit, vqPolyLine3DFitSmooth_None);
  // Fitting from None gives the cubic kind.
  ASSERT_TRUE(p->Spline(&ok));
  ASSERT_TRUE(p->get_FitSmooth(&fit));
  EXPECT_EQ(fit, vqPolyLine3DFitSmooth_Cubic);

  // Both pieces of a fitted polyline are fitted over their own frames: the
  // curve of the shortened one ends at its new last vertex.
  vqPolyLine3D* cut = nullptr;
  // The frame is (0, 0, 0), (4, 0, 0), (4, 4, 0), (0, 8, 8). Cutting at index 2 leaves the first
  // three in p and gives the last two to cut, with (4, 4, 0) in both.
  ASSERT_TRUE(p->Split(2, &cut, &ok));
  ASSERT_TRUE(cut->get_FitSmooth(&fit));
  EXPECT_EQ(fit, vqPolyLine3DFitSmooth_Cubic);
  ASSERT_TRUE(p->GetVerticesCount(&n));
  EXPECT_EQ(n, 3);
  OdGePoint3d end;
  ASSERT_TRUE(p->GetVertexCoordinate(2, &end.x, &end.y, &end.z, &ok));
  auto shortened = spaceRecords(id);
  EXPECT_GT(shortened.size(), 3u);
  EXPECT_EQ(shortened.back().second, int(OdDb::k3dFitVertex));
  EXPECT_LT(shortened.back().first.distanceTo(end), 1e-9);
  // The cut piece has only two frame vertices, so more than three records means that it carries
  // curve points of its own.
  EXPECT_GT((spaceRecords(idOf(cut)).size()), 3u);
}

// A..E cut at C gives A, B, C and C, D, E.
TEST_F(Polylines, SplitCutsAtAnInnerVertexAsOneStep)
{
  const std::vector<OdGePoint3d> abcde{OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 1, 0),
                                       OdGePoint3d(3, 0, 1), OdGePoint3d(4, 0, 0)};
  QList<double> xyz;
  for (OdGePoint3d const& p : abcde)
    xyz << p.x << p.y << p.z;
  vqPolyLine3D* p = spatial(xyz);
  // A value other than the default, so finding it on the cut piece shows that it was copied from
  // the source.
  ASSERT_TRUE(p->put_LineScale(2.5));
  vqPolyLine3D* cut = nullptr;
  bool ok = true;
  // A split at an end, 0 or 4, would leave a piece with a single vertex, and -1 and 5 name no
  // vertex. The accepted indices for five vertices are 1 to 3.
  for (long refused : {0L, -1L, 4L, 5L}) {
    EXPECT_FALSE(p->Split(refused, &cut, &ok)) << refused;
    EXPECT_FALSE(ok);
    EXPECT_EQ(cut, nullptr);
  }
  EXPECT_FALSE(p->Split(2, nullptr, &ok));
  EXPECT_EQ(corners(p), abcde) << "nothing changed";

  db()->startUndoRecord();
  ASSERT_TRUE(p->Split(2, &cut, &ok));
  EXPECT_TRUE(ok);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->getVqType(), vqPolyLine3DType);
  // Both ranges include C, at index 2: the first covers indices 0 to 2, the second 2 to 4. The two
  // pieces therefore still meet.
  EXPECT_EQ(corners(p), (std::vector<OdGePoint3d>(abcde.begin(), abcde.begin() + 3)));
  EXPECT_EQ(corners(cut), (std::vector<OdGePoint3d>(abcde.begin() + 2, abcde.end())));
  double scale = 0;
  ASSERT_TRUE(cut->get_LineScale(&scale));
  EXPECT_EQ(scale, 2.5) << "the source's properties";
  {
    OdDbEntityPtr kit = OdDbEntity::cast(idOf(cut).openObject().get());
    EXPECT_EQ(kit->ownerId(), db()->getModelSpaceId());
  }
  // The id is taken before the undo, because the handle is read through the API object, whose
  // drawing object is then gone.
  const OdDbObjectId cutId = idOf(cut);
  db()->undo();
  EXPECT_EQ(corners(p), abcde) << "one step undoes the cut";
  OdDbObjectPtr gone;
  // Opening without erased objects may fail or give a null pointer after the undo; either one
  // means that the piece is no longer in the drawing.
  EXPECT_TRUE(cutId.openObject(gone, OdDb::kForRead, false) != eOk || gone.isNull());
}

// The part cut off a closed polyline runs back to the start and lies where
// the source lies, here in a sheet's block, not in the model.
TEST_F(Polylines, SplitOfAClosedPolylineInAnotherSpace)
{
  OdDbObjectId id;
  {
    // Paper space differs from the space used by the other tests, so a split that put its piece
    // into model space regardless would be found by the owner check at the end.
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(db()->getPaperSpaceId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(paper.isNull());
    OdDb3dPolylinePtr kit = OdDb3dPolyline::createObject();
    kit->setDatabaseDefaults(db(), true);
    // Closed before the vertices come, so the five of them make five segments, the last running
    // from (0, 0.5, 0) back to (0, 0, 0).
    kit->makeClosed();
    id = paper->appendOdDbEntity(kit.get());
    for (OdGePoint3d const& at : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                                  OdGePoint3d(0, 1, 0), OdGePoint3d(0, 0.5, 0)}) {
      OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
      v->setPosition(at);
      kit->appendVertex(v.get());
    }
  }
  vqPolyLine3D* p = apiOf<vqPolyLine3D>(id, vqPolyLine3DType);
  ASSERT_NE(p, nullptr);
  vqPolyLine3D* cut = nullptr;
  bool ok = false;
  ASSERT_TRUE(p->Split(2, &cut, &ok));
  ASSERT_NE(cut, nullptr);
  // The piece runs from vertex 2 to the last and then repeats vertex 0. Without that extra vertex
  // the former closing segment would be lost, as neither piece stays closed.
  EXPECT_EQ(corners(cut), (std::vector<OdGePoint3d>{OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0),
                                                       OdGePoint3d(0, 0.5, 0), OdGePoint3d(0, 0, 0)}));
  bool closed = true;
  ASSERT_TRUE(p->get_Closed(&closed));
  EXPECT_FALSE(closed) << "the source is opened";
  ASSERT_TRUE(cut->get_Closed(&closed));
  EXPECT_FALSE(closed);
  OdDbEntityPtr kit = OdDbEntity::cast(idOf(cut).openObject().get());
  EXPECT_EQ(kit->ownerId(), db()->getPaperSpaceId());
}

} // namespace
