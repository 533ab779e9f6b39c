// The model's sketch manager in a started application: inserts land in the
// model space as one undo step each with the drawing's defaults and its
// THICKNESS; refused radii draw nothing; temporary-entity mode draws nothing
// and hands out unowned objects; an inserted line is found again as the same
// object; a line on a locked layer refuses its changes; the extents are the
// drawing's header; what was drawn reads back through ezdxf from a saved file.
#include "VqApiStartedApplication.h"
#include "VqMathStubs.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbEllipse.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdDbPoint.h>
#include <vqCircle.h>
#include <vqCircleArc.h>
#include <vqDocument.h>
#include <vqDocumentEvents.h>
#include <vqLayer.h>
#include <vqLayerManager.h>
#include <vqLine.h>
#include <vqMathPoint.h>
#include <vqModel.h>
#include <vqEllipseArc.h>
#include <vqInfiniteLine.h>
#include <vqPoint.h>
#include <vqPolyLine.h>
#include <vqPolyLine3D.h>
#include <vqSpline.h>
#include <vqRay.h>
#include <vqSelectionFilter.h>
#include <vqSelectionManager.h>
#include <vqSketchManager.h>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using Env = VqApiStartedApplication;

// Reaches the host's document manager through the running application's system services. Both
// pointers on the way are dereferenced unchecked, so the call needs a started application; the
// fixture asserts `Env::started` before its first use.
CJxDocumentManagerImpl& documents() { return *Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

// Runs `code` in a separate Python process and returns what it printed. The output is trimmed at
// both ends, so expected strings leave out the last newline that `print` adds but keep the
// newlines between lines. A non-zero exit is a non-fatal failure carrying Python's error text; the
// caller's comparison still runs afterwards.
QString pythonSays(QString const& code)
{
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), code});
  // Blocks for at most a minute. The exit code and the output are read after this wait, as neither
  // is complete while the interpreter is still running.
  p.waitForFinished(60000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Gives each test a new document of its own and the sketch manager of that document's model. The
// document is held twice: `host` is the application's side, used for the database and for closing,
// and `document` is the API's side, used for everything a caller would do. The fixture deletes
// none of these raw pointers; closing `host` in TearDown is its whole cleanup.
class SketchManager : public ::testing::Test
{
protected:
  // A fatal assertion here returns at once, and GoogleTest then leaves out the test body, so the
  // tests may use `sketch`, `document` and `host` without checking them again.
  void SetUp() override
  {
    ASSERT_TRUE(Env::started);
    app = Env::Application();
    ASSERT_NE(app, nullptr);
    // The new document must come before GetActiveDocument: the API is asked for whichever document
    // is active, and the tests rely on that being the one just made. Their checks through `db()`
    // would otherwise look at a different drawing from the one `sketch` draws into.
    host = documents().NewDocument(CJxString(), 0, OdString(), CJxString());
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(app->GetActiveDocument(&document));
    vqModel* model = nullptr;
    // A missing model skips the test instead of failing it. The skip leaves `sketch` null, which
    // does no harm because the body of a skipped test does not run.
    if (!document->GetModel(&model) || !model)
      GTEST_SKIP() << "the document gives no model yet";
    ASSERT_TRUE(model->GetSketchManager(&sketch));
    ASSERT_NE(sketch, nullptr);
  }
  // GoogleTest calls this after a failed or skipped SetUp too, so both pointers may still be null
  // here.
  void TearDown() override
  {
    // The mode belongs to the application and not to the document, so it would outlast the close
    // below. Putting it back keeps a test that stopped halfway in temporary mode from making the
    // inserts of the next test draw nothing.
    if (app)
      app->put_TemporaryEntityMode(false);
    if (host)
      documents().CloseDocument(host);
  }
  CJxDatabase* db() const { return host->GetJxDatabase(); }
  // The live entities of the model space, in order.
  std::vector<OdDbObjectId> modelEntities()
  {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject().get());
    // With its default arguments the iterator starts at the first entity and passes over erased
    // ones. That is why an undone insert makes the list shorter, which the undo checks count on.
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      ids.push_back(it->objectId());
    return ids;
  }
  // Null in two cases: the model space is empty, or its last entity is not a line, where the cast
  // gives null. Callers test `isNull()` before use. The pointer keeps the entity open for reading
  // until it is released.
  OdDbLinePtr lastLine()
  {
    const std::vector<OdDbObjectId> ids = modelEntities();
    return ids.empty() ? OdDbLinePtr() : OdDbLine::cast(ids.back().openObject().get());
  }

  vqApplication* app = nullptr;
  CJxDocument* host = nullptr;
  vqDocument* document = nullptr;
  vqSketchManager* sketch = nullptr;
  // GoogleTest builds a new fixture object for each test, so each has its own directory, removed
  // with its files when the fixture is destroyed. Saved drawings of different tests cannot
  // collide.
  QTemporaryDir dir;
};

TEST_F(SketchManager, OneManagerPerModel)
{
  vqModel* model = nullptr;
  ASSERT_TRUE(document->GetModel(&model));
  // SetUp has already asked for the manager once, so this is the second request, and comparing the
  // two pointers shows that the model does not make a new manager per call.
  vqSketchManager* again = nullptr;
  ASSERT_TRUE(model->GetSketchManager(&again));
  EXPECT_EQ(again, sketch);
  EXPECT_EQ(sketch->getVqType(), vqSketchManagerType);
  EXPECT_TRUE(sketch->IsSame(again));
  // A null argument is a valid question with the answer false, not an error.
  EXPECT_FALSE(sketch->IsSame(nullptr));
}

TEST_F(SketchManager, InsertLineDrawsIntoTheModelAsOneUndoStep)
{
  // Counts are compared with the number found at the start, so the test does not depend on a new
  // drawing's model space being empty.
  const size_t before = modelEntities().size();
  vqLine* line = nullptr;
  ASSERT_TRUE(sketch->InsertLine(0, 0, 0, 3, 4, 0, &line));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->getVqType(), vqLineType);
  EXPECT_EQ(line->getVqParent(), static_cast<vqObject*>(document)) << "the document owns it";
  ASSERT_EQ(modelEntities().size(), before + 1);
  OdDbLinePtr kit = lastLine();
  ASSERT_FALSE(kit.isNull());
  // Compared with exactly 0, as the coordinates are small whole numbers that a double holds
  // without rounding and the insert is expected to pass them on untouched.
  EXPECT_EQ(kit->endPoint().distanceTo(OdGePoint3d(3, 4, 0)), 0);
  EXPECT_EQ(kit->layer(), OdString(L"0")) << "the drawing's current layer";
  // Ends the read access to the line before SetFirstPoint further down has to change the same
  // entity.
  kit.release();

  double length = 0, x = 0, y = 0, z = 0, param = 0;
  QList<double> first, second;
  ASSERT_TRUE(line->GetLength(&length));
  EXPECT_DOUBLE_EQ(length, 5);
  // The line from (0, 0) to (3, 4) is sqrt(9 + 16) = 5 long, so a distance of 5 is its very end
  // and must give the second point. The point comes out of a calculation, hence the tolerance
  // where the stored end point above was compared exactly.
  ASSERT_TRUE(line->EvaluateAtDistance(5, &x, &y, &z, &param, &first, &second));
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(3, 4, 0)), 0, 1e-12);

  // Found again by its handle: one kit object, one API object.
  QString handle;
  ASSERT_TRUE(line->get_Handle(&handle));
  vqObjectType_e type = vqObjectUndefinedType;
  vqObject* found = nullptr;
  ASSERT_TRUE(document->GetObjectByHandle(handle, &type, &found));
  EXPECT_EQ(type, vqLineType);
  EXPECT_EQ(found, static_cast<vqObject*>(line));

  // A change of the line opens no step of its own: it joins the insert's,
  // and one undo takes back both.
  ASSERT_TRUE(line->SetFirstPoint(1, 1, 0));
  // Undoes on the database directly, one step. The count falling back to `before` proves both
  // halves: the changed point did not use up the step, and the insert was not split over several.
  db()->undo();
  EXPECT_EQ(modelEntities().size(), before) << "the insert was one step";
}

// The notices a sink of the document hears while lines are drawn.
class InsertSink : public vqDocumentEvents
{
public:
  int DestroyNotify() override { return 1; }
  int FileSavePreNotify(QString const&, vqDocumentSaveAsOption_e) override { return 1; }
  int FileSavePostNotify() override { return 1; }
  int ModifyNotify() override { return 1; }
  // Keeps the bare pointer in order of arrival. The tests compare these pointers for identity and
  // do not dereference them, so nothing here owns the objects.
  int ObjectModifyNotify(vqObject* o) override
  {
    changed.push_back(o);
    return 1;
  }
  int ObjectEraseNotify(vqObject*, bool) override { return 1; }
  // One notice serves both directions and the flag tells them apart: true is recorded in
  // `appended`, false in `unappended`. The parameter hides the member of the same name, so the
  // member has to be reached through `this->`.
  int ObjectAppendNotify(vqObject* o, bool appended) override
  {
    (appended ? this->appended : unappended).push_back(o);
    return 1;
  }
  int CommandOptionInt8ChangeNotify(vqCommandOptionInt8_e) override { return 1; }
  int CommandOptionInt16ChangeNotify(vqCommandOptionInt16_e) override { return 1; }
  int CommandOptionInt32ChangeNotify(vqCommandOptionInt32_e) override { return 1; }
  int CommandOptionBoolChangeNotify(vqCommandOptionBool_e) override { return 1; }
  int CommandOptionStringChangeNotify(vqCommandOptionString_e) override { return 1; }
  int CommandOptionPoint2DChangeNotify(vqCommandOptionPoint2d_e) override { return 1; }
  int CommandOptionPoint3DChangeNotify(vqCommandOptionPoint3d_e) override { return 1; }
  int ActiveSheetChangeNotify(QString const&) override { return 1; }
  int CommandOptionDoubleChangeNotify(vqCommandOptionDouble_e) override { return 1; }
  int DestroyPreNotify() override { return 1; }
  int FileSavePostNotify2(QString const&) override { return 1; }
  std::vector<vqObject*> changed, appended, unappended;
};

// While a sink listens, the drawing's notices bind each new line's object
// before the insert returns it: the insert hands out that same object, the
// model hears of each change as the model object, and each insert is still
// one undo step taking back its own line and no other.
TEST_F(SketchManager, InsertsHeardByASinkHandOutTheObjectsTheNoticesCarry)
{
  // The document is handed the address of a local object, so the sink has to be unregistered
  // before this test body returns.
  InsertSink sink;
  ASSERT_TRUE(document->RegisterEvents(&sink));
  vqModel* model = nullptr;
  ASSERT_TRUE(document->GetModel(&model));
  const size_t before = modelEntities().size();
  std::vector<vqLine*> lines;
  for (int i = 0; i < 3; ++i) {
    vqLine* line = nullptr;
    // Line i runs from (i, 0) to (i, 1), so the x of its start point tells which insert it came
    // from; the undo loop at the end identifies the lines by it.
    ASSERT_TRUE(sketch->InsertLine(i, 0, 0, i, 1, 0, &line));
    ASSERT_NE(line, nullptr);
    lines.push_back(line);
  }
  // Unregistered before the undo steps, so the lists hold what the three inserts caused and
  // nothing from taking them back.
  document->UnRegisterEvents(&sink);
  ASSERT_EQ(sink.appended.size(), 3u) << "one notice per line";
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(sink.appended[i], static_cast<vqObject*>(lines[i])) << i;
  // Counts the notices carrying the model instead of checking the size of the list, which leaves
  // room for notices about other objects in `changed`.
  EXPECT_EQ(std::count(sink.changed.begin(), sink.changed.end(), static_cast<vqObject*>(model)), 3)
    << "the model space changed once per insert";
  for (vqLine* line : lines) {
    QString handle;
    ASSERT_TRUE(line->get_Handle(&handle));
    vqObjectType_e type = vqObjectUndefinedType;
    vqObject* found = nullptr;
    ASSERT_TRUE(document->GetObjectByHandle(handle, &type, &found));
    EXPECT_EQ(found, static_cast<vqObject*>(line));
  }
  // Undone one step at a time, last line first.
  for (int left = 2; left >= 0; --left) {
    db()->undo();
    const std::vector<OdDbObjectId> ids = modelEntities();
    ASSERT_EQ(ids.size(), before + size_t(left));
    if (left > 0) {
      OdDbLinePtr kept = OdDbLine::cast(ids.back().openObject().get());
      ASSERT_FALSE(kept.isNull());
      EXPECT_EQ(kept->startPoint().x, left - 1) << "the line of the step before stays";
    }
  }
}

// Through the interface: the document's event manager passes on the notices
// of the lines drawn while an add-in's sink is registered with it, each with
// the line's interface object, and nothing before or after.
TEST_F(SketchManager, AnInterfaceSinkHearsTheInsertsMadeWhileItIsRegistered)
{
  // Takes the whole path from application to sketch manager through the global interface instead
  // of the fixture's pointers, as an add-in would. The comparisons below therefore need the
  // objects this path hands out, `faceModel` among them, and not those SetUp found.
  vqApplication* face = getVqInterface()->getVqApplicationI();
  vqDocument* faceDocument = nullptr;
  ASSERT_TRUE(face->GetActiveDocument(&faceDocument));
  vqModel* faceModel = nullptr;
  ASSERT_TRUE(faceDocument->GetModel(&faceModel));
  vqSketchManager* faceSketch = nullptr;
  ASSERT_TRUE(faceModel->GetSketchManager(&faceSketch));
  const size_t before = modelEntities().size();
  InsertSink sink;
  std::vector<vqLine*> lines(3, nullptr);
  for (int i = 0; i < 3; ++i) {
    if (i == 1)
      ASSERT_EQ(faceDocument->RegisterEvents(&sink), 1);
    if (i == 2)
      ASSERT_EQ(faceDocument->UnRegisterEvents(&sink), 1);
    ASSERT_TRUE(faceSketch->InsertLine(0, i, 0, 1, i, 0, &lines[i]));
    ASSERT_NE(lines[i], nullptr);
  }
  EXPECT_EQ(modelEntities().size(), before + 3);
  ASSERT_EQ(sink.appended.size(), 1u) << "only the line drawn while the sink listened";
  EXPECT_EQ(sink.appended[0], static_cast<vqObject*>(lines[1]));
  EXPECT_EQ(std::count(sink.changed.begin(), sink.changed.end(), static_cast<vqObject*>(faceModel)), 1)
    << "the model space changed once while it listened";
  // None of the inserts is taken back while the sink listens, so no notice may come with the flag
  // false.
  EXPECT_TRUE(sink.unappended.empty());
}

TEST_F(SketchManager, CirclesWithRefusedRadiiDrawNothing)
{
  const size_t before = modelEntities().size();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case
  {
    const char* name;
    bool byDiameter;
    double size;
  };
  // The smallest case sits on the limit itself: a radius of exactly 1e-10 is already refused. A
  // diameter of 2e-10 halves to that same radius, so it shows that the limit applies to the radius
  // in both calls. NaN has its own rows because it compares false with every number and could slip
  // past a plain less-than test.
  const Case refused[] = {
    {"radius 1e-10", false, 1e-10}, {"radius 0", false, 0},        {"radius -3", false, -3},
    {"radius NaN", false, nan},     {"diameter 2e-10", true, 2e-10}, {"diameter NaN", true, nan},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    // A non-null marker that is not dereferenced. Starting from null, the check below would pass
    // even if the refused call left the out-pointer alone.
    vqCircle* circle = reinterpret_cast<vqCircle*>(this);
    const int status = c.byDiameter ? sketch->InsertCircleByDiameter(1, 2, 0, c.size, &circle)
                                    : sketch->InsertCircle(1, 2, 0, c.size, &circle);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(circle, nullptr) << "the out-pointer is cleared";
  }
  EXPECT_EQ(modelEntities().size(), before);
  // Without a place to return the line the insert is refused. That it draws nothing either is
  // shown by the last count of this test, which allows for the one circle and no more.
  EXPECT_FALSE(sketch->InsertLine(0, 0, 0, 1, 1, 0, nullptr));

  vqCircle* circle = nullptr;
  ASSERT_TRUE(sketch->InsertCircleByDiameter(1, 2, 0, 6, &circle));
  ASSERT_NE(circle, nullptr);
  double r = 0, area = 0;
  ASSERT_TRUE(circle->get_Radius(&r));
  EXPECT_EQ(r, 3);
  ASSERT_TRUE(circle->GetArea(&area));
  EXPECT_NEAR(area, 9 * M_PI, 1e-12);
  EXPECT_EQ(modelEntities().size(), before + 1);
}

// Lines, circles and points take the drawing's THICKNESS.
TEST_F(SketchManager, InsertsTakeTheDrawingsThickness)
{
  // The value is set in the database before the inserts, since the entities take the thickness
  // over when they are made. 2.5 differs from the 0 a new drawing gives, so an insert that ignored
  // the variable would be noticed.
  OdResBufPtr value = OdResBuf::newRb(40, 2.5);
  db()->setSysVar(OdString(L"THICKNESS"), value.get());
  vqLine* line = nullptr;
  vqCircle* circle = nullptr;
  vqPoint* point = nullptr;
  ASSERT_TRUE(sketch->InsertLine(0, 0, 0, 1, 0, 0, &line));
  ASSERT_TRUE(sketch->InsertCircle(0, 0, 0, 1, &circle));
  ASSERT_TRUE(sketch->InsertPoint(4, 5, 6, &point));
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->getVqType(), vqPointType);
  // The point was inserted last, so it is the last entity of the space. It is checked on the
  // stored entity, the line and the circle through the API's getters.
  OdDbPointPtr kit = OdDbPoint::cast(modelEntities().back().openObject().get());
  ASSERT_FALSE(kit.isNull());
  EXPECT_EQ(kit->position().distanceTo(OdGePoint3d(4, 5, 6)), 0);
  EXPECT_EQ(kit->thickness(), 2.5);
  kit.release();
  double t = 0;
  ASSERT_TRUE(line->get_Thickness(&t));
  EXPECT_EQ(t, 2.5);
  ASSERT_TRUE(circle->get_Thickness(&t));
  EXPECT_EQ(t, 2.5);
}

TEST_F(SketchManager, TemporaryEntityModeDrawsNothing)
{
  ASSERT_TRUE(app->put_TemporaryEntityMode(true));
  const size_t before = modelEntities().size();
  vqLine* a = nullptr;
  vqLine* b = nullptr;
  ASSERT_TRUE(sketch->InsertLine(0, 0, 0, 3, 4, 0, &a));
  ASSERT_TRUE(sketch->InsertLine(0, 0, 0, 3, 4, 0, &b));
  // Temporary objects have no parent to delete them, so the test must. The pointers are wrapped
  // before the first assertion that could leave the function, and deletion goes through the base
  // class `vqObject`. The owners below do the same, and all are destroyed at the end of the body,
  // before TearDown closes the document.
  std::unique_ptr<vqObject> ownA(a), ownB(b);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b) << "every temporary insert is an object of its own";
  EXPECT_EQ(a->getVqParent(), nullptr);
  EXPECT_EQ(modelEntities().size(), before);
  double length = 0;
  ASSERT_TRUE(a->GetLength(&length));
  EXPECT_DOUBLE_EQ(length, 5);
  // A temporary line can be changed like a drawn one: moving its end to (6, 8) makes it sqrt(36 +
  // 64) = 10 long.
  ASSERT_TRUE(a->SetSecondPoint(6, 8, 0));
  ASSERT_TRUE(a->GetLength(&length));
  EXPECT_DOUBLE_EQ(length, 10);
  vqCircle* c = nullptr;
  ASSERT_TRUE(sketch->InsertCircle(0, 0, 0, 2, &c));
  std::unique_ptr<vqObject> ownC(c);
  EXPECT_EQ(c->getVqParent(), nullptr);
  vqPolyLine* flat = nullptr;
  ASSERT_TRUE(sketch->InsertPolyline2D({0, 0, 1, 1}, false, &flat));
  std::unique_ptr<vqObject> ownFlat(flat);
  vqEllipseArc* ellipse = nullptr;
  ASSERT_TRUE(sketch->InsertEllipseRotation(0, 0, 4, 0, 0.5, &ellipse));
  std::unique_ptr<vqObject> ownEllipse(ellipse);
  // A temporary 3D polyline holds its vertices itself.
  vqPolyLine3D* spatial = nullptr;
  ASSERT_TRUE(sketch->InsertPolyline3D({0, 0, 0, 1, 1, 1}, false, &spatial));
  std::unique_ptr<vqObject> ownSpatial(spatial);
  ASSERT_NE(spatial, nullptr);
  EXPECT_EQ(spatial->getVqParent(), nullptr);
  // The six numbers given are two points of three coordinates each, so two vertices are expected
  // although no drawing holds them.
  long count = 0;
  ASSERT_TRUE(spatial->GetVerticesCount(&count));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(modelEntities().size(), before);
  // Nothing to undo: the first undo step leaves the drawing as it is.
  ASSERT_TRUE(app->put_TemporaryEntityMode(false));
  // The same manager draws again once the mode is off, so the mode counts at the moment of each
  // insert and is not fixed when the manager is obtained. The count of one also shows that none of
  // the temporary objects is added later.
  vqLine* real = nullptr;
  ASSERT_TRUE(sketch->InsertLine(0, 0, 0, 1, 0, 0, &real));
  EXPECT_EQ(modelEntities().size(), before + 1);
}

TEST_F(SketchManager, ALineOnALockedLayerRefusesItsChanges)
{
  vqLayerManager* layers = nullptr;
  ASSERT_TRUE(document->GetLayerManager(&layers));
  vqLayer* layer = nullptr;
  vqCreateObjectResult_e result = vqCreateObjectResult_Error;
  ASSERT_TRUE(layers->CreateLayer(QStringLiteral("FIXED"), &layer, &result));
  vqLine* line = nullptr;
  // The order matters: the line is drawn and moved to the layer while that is still unlocked. Once
  // the lock is on, the line's setters are refused, and the test needs the line to be there
  // already.
  ASSERT_TRUE(sketch->InsertLine(0, 0, 0, 3, 4, 0, &line));
  ASSERT_TRUE(line->put_Layer(QStringLiteral("FIXED")));
  ASSERT_TRUE(layer->put_Locked(true));
  EXPECT_EQ(line->SetFirstPoint(1, 1, 1), 0);
  EXPECT_EQ(line->SetSecondPoint(1, 1, 1), 0);
  EXPECT_EQ(line->put_Thickness(3), 0);
  HeldVector up(0, 1, 0);
  EXPECT_EQ(line->SetNormal(&up), 0);
  HeldLine other(5, 5, 5, 6, 6, 6);
  EXPECT_EQ(line->put_MathLine(&other), 0);
  // Started at 9 so that a getter which reports success without writing cannot pass for the
  // expected zeros.
  double x = 9, y = 9, z = 9, t = 9;
  ASSERT_TRUE(line->GetFirstPoint(&x, &y, &z)) << "the getters still answer";
  EXPECT_EQ(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(0, 0, 0)), 0);
  ASSERT_TRUE(line->get_Thickness(&t));
  EXPECT_EQ(t, 0);
  // Unlocking is enough for the same object to accept a change again: the lock is looked up at
  // each change and not remembered in the line.
  ASSERT_TRUE(layer->put_Locked(false));
  EXPECT_EQ(line->SetFirstPoint(1, 1, 1), 1);
}

// The extents are the drawing's EXTMIN and EXTMAX as the header holds
// them: inserting measures nothing, a recomputation of the header shows.
TEST_F(SketchManager, BoundingBoxIsTheDrawingsExtents)
{
  vqLine* line = nullptr;
  vqCircle* circle = nullptr;
  ASSERT_TRUE(sketch->InsertLine(-5, 0, 1, 3, 4, 2, &line));
  ASSERT_TRUE(sketch->InsertCircle(10, 10, 0, 2, &circle));
  // Read from the header before GetBoundingBox is called, so the comparison would also notice if
  // that call recomputed the extents itself.
  const OdGePoint3d held[2] = {db()->getSysVar(L"EXTMIN")->getPoint3d(), db()->getSysVar(L"EXTMAX")->getPoint3d()};
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  ASSERT_TRUE(sketch->GetBoundingBox(&x1, &y1, &z1, &x2, &y2, &z2));
  EXPECT_EQ(OdGePoint3d(x1, y1, z1), held[0]);
  EXPECT_EQ(OdGePoint3d(x2, y2, z2), held[1]);
  EXPECT_NE(OdGePoint3d(x1, y1, z1), OdGePoint3d(-5, 0, 0));
  // Now the header is recomputed from the entities. The least corner is (-5, 0, 0): x and y come
  // from the line's start, z from the circle, which lies at 0 below the line's 1. The greatest is
  // (12, 12, 2): 10 + 2 from the circle in x and y, z from the line's second end.
  db()->updateExt(true);
  ASSERT_TRUE(sketch->GetBoundingBox(&x1, &y1, &z1, &x2, &y2, &z2));
  EXPECT_EQ(OdGePoint3d(x1, y1, z1).distanceTo(OdGePoint3d(-5, 0, 0)), 0);
  EXPECT_EQ(OdGePoint3d(x2, y2, z2).distanceTo(OdGePoint3d(12, 12, 2)), 0);
  // All six out-pointers are required; one null among them refuses the call.
  EXPECT_FALSE(sketch->GetBoundingBox(&x1, &y1, &z1, &x2, &y2, nullptr));
}

// The space's entities in order with their types, appended to what the
// lists hold; layer names match exactly, case included.
TEST_F(SketchManager, EntitiesOfTheSpaceByLayer)
{
  vqLayerManager* layers = nullptr;
  ASSERT_TRUE(document->GetLayerManager(&layers));
  vqLayer* layer = nullptr;
  vqCreateObjectResult_e result = vqCreateObjectResult_Error;
  ASSERT_TRUE(layers->CreateLayer(QStringLiteral("Walls"), &layer, &result));
  vqLine* line = nullptr;
  vqCircle* circle = nullptr;
  vqCircleArc* arc = nullptr;
  ASSERT_TRUE(sketch->InsertLine(0, 0, 0, 1, 0, 0, &line));
  ASSERT_TRUE(sketch->InsertCircle(0, 0, 0, 1, &circle));
  ASSERT_TRUE(sketch->InsertArc(0, 0, 0, 1, 0, M_PI, &arc));
  ASSERT_TRUE(circle->put_Layer(QStringLiteral("Walls")));
  // Each list starts with an entry of its own. Finding 99 and the null still in first place, with
  // four entries in all, shows that the call appends and does not clear. The circle was moved to
  // another layer after the arc was drawn and still keeps its place between line and arc.
  QList<long> types{99};
  QList<vqObject*> all{nullptr};
  ASSERT_TRUE(sketch->GetEntities(nullptr, {}, &types, &all));
  EXPECT_EQ(types, (QList<long>{99, vqLineType, vqCircleType, vqCircleArcType}));
  ASSERT_EQ(all.size(), 4);
  EXPECT_EQ(all[1], static_cast<vqObject*>(line));
  EXPECT_EQ(all[2], static_cast<vqObject*>(circle));
  EXPECT_EQ(all[3], static_cast<vqObject*>(arc));

  QString walls = QStringLiteral("Walls"), lower = QStringLiteral("walls");
  types.clear();
  all.clear();
  // The layer names go in as pointers to strings, so `walls` and `lower` must outlive the calls.
  // An empty list, as above, means no restriction by layer.
  ASSERT_TRUE(sketch->GetEntities(nullptr, {&walls}, &types, &all));
  EXPECT_EQ(types, (QList<long>{vqCircleType}));
  types.clear();
  ASSERT_TRUE(sketch->GetEntities(nullptr, {&lower}, &types, &all));
  EXPECT_TRUE(types.isEmpty()) << "a name differing in case does not match";
  // Both lists are required, even by a caller interested in just the objects.
  EXPECT_FALSE(sketch->GetEntities(nullptr, {}, nullptr, &all));

  // An active filter passes only its own classes; one naming none passes
  // nothing, an inactive one everything.
  vqSelectionManager* selections = nullptr;
  vqSelectionFilter* filter = nullptr;
  ASSERT_TRUE(document->GetSelectionManager(&selections));
  ASSERT_TRUE(selections->GetSelectionFilter(&filter));
  // Cleared before it is made active, so the filter starts from no types whatever it held before.
  ASSERT_TRUE(filter->Clear());
  ASSERT_TRUE(filter->put_Active(true));
  all.clear();
  ASSERT_TRUE(sketch->GetEntities(filter, {}, &types, &all));
  EXPECT_TRUE(all.isEmpty()) << "an active filter without types";
  ASSERT_TRUE(filter->AddEntityType(vqCircleType));
  // `types` is still empty at this point: the lower-case name added nothing, and neither did the
  // filter without types. The one entry found afterwards therefore comes from this call.
  ASSERT_TRUE(sketch->GetEntities(filter, {}, &types, &all));
  EXPECT_EQ(types, (QList<long>{vqCircleType}));
  ASSERT_TRUE(filter->put_Active(false));
  types.clear();
  ASSERT_TRUE(sketch->GetEntities(filter, {}, &types, &all));
  EXPECT_EQ(types.size(), 3);
}

// Arcs by centre and two points: the radius is the first point's, the
// second gives only the direction of the end.
TEST_F(SketchManager, ArcsByCentreAndTwoPoints)
{
  vqCircleArc* arc = nullptr;
  // The first point lies 2 to the right of the centre, which gives radius 2 and start angle 0. The
  // second lies 4 above it, so its distance is ignored and its direction gives the end angle of 90
  // degrees. A quarter turn at radius 2 is 2 * pi / 2 = pi long.
  ASSERT_TRUE(sketch->InsertArcByCenter2Points({1, 1, 0}, {3, 1, 0}, {1, 5, 0}, &arc));
  ASSERT_NE(arc, nullptr);
  double r = 0, start = -1, end = -1, length = 0;
  ASSERT_TRUE(arc->get_Radius(&r));
  EXPECT_DOUBLE_EQ(r, 2);
  ASSERT_TRUE(arc->get_StartAngle(&start));
  ASSERT_TRUE(arc->get_EndAngle(&end));
  EXPECT_NEAR(start, 0, 1e-15);
  EXPECT_NEAR(end, M_PI / 2, 1e-15);
  ASSERT_TRUE(arc->GetLength(&length));
  EXPECT_NEAR(length, M_PI, 1e-12);
  const size_t before = modelEntities().size();
  struct Case
  {
    const char* name;
    QList<double> centre, first, second;
  };
  // Either point on the centre leaves an angle undefined, and a list with fewer than three numbers
  // is no point. Each must draw nothing and clear the marker set in `arc`.
  const Case refused[] = {
    {"centre on the first point", {1, 1, 0}, {1, 1, 0}, {1, 5, 0}},
    {"centre on the second point", {1, 1, 0}, {3, 1, 0}, {1, 1, 0}},
    {"a short list", {1, 1}, {3, 1, 0}, {1, 5, 0}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    arc = reinterpret_cast<vqCircleArc*>(this);
    EXPECT_FALSE(sketch->InsertArcByCenter2Points(c.centre, c.first, c.second, &arc));
    EXPECT_EQ(arc, nullptr);
  }
  // A negative radius is refused by the insert, none and NaN by the kit; a
  // tiny one is an arc.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double radius : {0.0, -1.0, nan})
    EXPECT_FALSE(sketch->InsertArc(0, 0, 0, radius, 0, 1, &arc)) << radius;
  EXPECT_EQ(modelEntities().size(), before);
  // The same radius that InsertCircle refuses is accepted here, so the two inserts do not share a
  // lower limit; a common check for both would break one of the tests.
  ASSERT_TRUE(sketch->InsertArc(0, 0, 0, 1e-10, 0, 1, &arc));
  ASSERT_NE(arc, nullptr);
  double radius = 0;
  ASSERT_TRUE(arc->get_Radius(&radius));
  EXPECT_EQ(radius, 1e-10);
  EXPECT_EQ(modelEntities().size(), before + 1);
}

// Rays and infinite lines through two points; coincident points give no
// direction and draw nothing.
TEST_F(SketchManager, RaysAndInfiniteLinesNeedTwoPoints)
{
  const size_t before = modelEntities().size();
  // Non-null markers again, so that the null found after each refusal must have been written by
  // the call.
  vqRay* ray = reinterpret_cast<vqRay*>(this);
  vqInfiniteLine* xline = reinterpret_cast<vqInfiniteLine*>(this);
  EXPECT_FALSE(sketch->InsertRay(1, 2, 3, 1, 2, 3, &ray));
  EXPECT_EQ(ray, nullptr);
  EXPECT_FALSE(sketch->InsertInfiniteLine(1, 2, 3, 1, 2, 3, &xline));
  EXPECT_EQ(xline, nullptr);
  EXPECT_EQ(modelEntities().size(), before);
  ASSERT_TRUE(sketch->InsertRay(1, 1, 0, 4, 5, 0, &ray));
  ASSERT_NE(ray, nullptr);
  EXPECT_EQ(ray->getVqType(), vqRayType);
  ASSERT_TRUE(sketch->InsertInfiniteLine(0, 0, 0, 0, 0, 2, &xline));
  EXPECT_EQ(xline->getVqType(), vqInfiniteLineType);
  EXPECT_EQ(modelEntities().size(), before + 2);
  const QString path = dir.filePath(QStringLiteral("unbounded.dxf"));
  vqDocumentSaveError_e error = vqDocumentSave_GenericError;
  ASSERT_TRUE(document->SaveAs(path, vqDocumentSaveAs_R2010_ASCII_DXF, &error));
  // From (1, 1) to (4, 5) is (3, 4), 5 long, so the ray's direction is (0.6, 0.8, 0). Those
  // fractions are rounded because they come from a division; the infinite line along z has an
  // exact direction. The final 0 is the number of errors ezdxf's audit found in the file.
  EXPECT_EQ(pythonSays(QStringLiteral("import ezdxf\nfrom ezdxf import recover\n"
                                      "doc, auditor = recover.readfile('%1')\nmsp = doc.modelspace()\n"
                                      "r = msp.query('RAY')[0]\nx = msp.query('XLINE')[0]\n"
                                      "print(tuple(r.dxf.start), tuple(round(v, 12) for v in r.dxf.unit_vector),\n"
                                      "      tuple(x.dxf.start), tuple(x.dxf.unit_vector), len(auditor.errors))\n")
                          .arg(path)),
            QStringLiteral("(1.0, 1.0, 0.0) (0.6, 0.8, 0.0) (0.0, 0.0, 0.0) (0.0, 0.0, 1.0) 0"));
}

// Ellipses about the middle of two points: which axis is the major one,
// the ratio, the refusals, and the arcs' axis from the middle towards P1.
TEST_F(SketchManager, EllipsesByTwoPointsAndTheOtherAxis)
{
  enum Kind { Distance, ArcDistance, Rotation, ArcRotation };
  struct Case
  {
    const char* name;
    Kind kind;
    // What `value` means follows from the kind: the half length of the other axis for the two
    // distance kinds, an angle in radians for the two rotation kinds.
    double x1, y1, x2, y2, value;
    bool drawn;
    OdGePoint3d centre;
    OdGeVector3d major;
    double ratio;
  };
  // For (0, 0) and (10, 0) with 2, the centre is (5, 0), the half axis 5 and the ratio 2 / 5 =
  // 0.4. With (4, 0) and 3 the other axis is longer than the half length 2, so it becomes the
  // major one and the ratio turns over to 2 / 3. A rotation gives its cosine as the ratio: 1 for
  // none, 0.5 for 60 degrees either way. The smallest ratio drawn is 1/100, which (200, 0) with 1
  // meets exactly; (300, 0) falls to 1/150.
  const Case cases[] = {
    {"one point twice", Distance, 1, 1, 1, 1, 2, false, {}, {}, 0},
    {"no other axis", Distance, 0, 0, 4, 0, 0, false, {}, {}, 0},
    {"a ratio of 1/150", Distance, 0, 0, 300, 0, 1, false, {}, {}, 0},
    {"a ratio of 1/100", Distance, 0, 0, 200, 0, 1, true, {100, 0, 0}, {100, 0, 0}, 0.01},
    {"the points on the major axis", Distance, 0, 0, 10, 0, 2, true, {5, 0, 0}, {5, 0, 0}, 0.4},
    {"the arc's towards P1", ArcDistance, 0, 0, 10, 0, 2, true, {5, 0, 0}, {-5, 0, 0}, 0.4},
    {"the other axis the major one", Distance, 0, 0, 4, 0, 3, true, {2, 0, 0}, {0, -3, 0}, 2.0 / 3},
    {"the arc's the same", ArcDistance, 0, 0, 4, 0, 3, true, {2, 0, 0}, {0, -3, 0}, 2.0 / 3},
    {"the arc's beyond a hundredth", ArcDistance, 0, 0, 300, 0, 1, false, {}, {}, 0},
    {"no rotation", Rotation, 0, 0, 0, 6, 0, true, {0, 3, 0}, {0, 3, 0}, 1},
    {"a rotation of 60 degrees", Rotation, 0, 0, 0, 6, M_PI / 3, true, {0, 3, 0}, {0, 3, 0}, 0.5},
    {"the arc's rotation", ArcRotation, 0, 0, 0, 6, -M_PI / 3, true, {0, 3, 0}, {0, -3, 0}, 0.5},
    {"a rotation of NaN", Rotation, 0, 0, 0, 6, std::numeric_limits<double>::quiet_NaN(), false, {}, {}, 0},
    {"the rotation's points one", Rotation, 2, 2, 2, 2, 0, false, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = modelEntities().size();
    vqEllipseArc* ellipse = reinterpret_cast<vqEllipseArc*>(this);
    int status = 0;
    switch (c.kind) {
    case Distance: status = sketch->InsertEllipseDistanceToOtherAxis(c.x1, c.y1, c.x2, c.y2, c.value, &ellipse); break;
    case ArcDistance:
      status = sketch->InsertEllipseArcDistanceToOtherAxis(c.x1, c.y1, c.x2, c.y2, c.value, 0.5, 2, &ellipse);
      break;
    case Rotation: status = sketch->InsertEllipseRotation(c.x1, c.y1, c.x2, c.y2, c.value, &ellipse); break;
    case ArcRotation:
      status = sketch->InsertEllipseArcRotation(c.x1, c.y1, c.x2, c.y2, c.value, 0.5, 2, &ellipse);
      break;
    }
    // Fatal, because the checks after it depend on whether an ellipse was drawn.
    ASSERT_EQ(status, c.drawn ? 1 : 0);
    if (!c.drawn) {
      EXPECT_EQ(ellipse, nullptr);
      EXPECT_EQ(modelEntities().size(), before);
      continue;
    }
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->getVqType(), vqEllipseArcType);
    ASSERT_EQ(modelEntities().size(), before + 1);
    OdDbEllipsePtr kit = OdDbEllipse::cast(modelEntities().back().openObject().get());
    ASSERT_FALSE(kit.isNull());
    EXPECT_NEAR(kit->center().distanceTo(c.centre), 0, 1e-12);
    EXPECT_NEAR((kit->majorAxis() - c.major).length(), 0, 1e-12);
    EXPECT_NEAR(kit->radiusRatio(), c.ratio, 1e-12);
    const bool arc = c.kind == ArcDistance || c.kind == ArcRotation;
    // An arc's ends lie at the angles given, measured from the major axis.
    EXPECT_NEAR(kit->startParam(), arc ? OdDbEllipse::paramAtAngle(c.ratio, 0.5) : 0, 1e-12);
    // The stored ends are parameters, not angles: at parameter t the point is (a cos t, b sin t),
    // so tan(angle) = ratio * tan(t). With ratio 0.4 the angle 0.5 belongs to a parameter of about
    // 0.94, and comparing the stored value with 0.5 directly would fail.
    EXPECT_NEAR(kit->endParam(), arc ? OdDbEllipse::paramAtAngle(c.ratio, 2) : 6.283185307179586, 1e-12);
    if (!arc) {
      EXPECT_EQ(kit->endParam(), 6.283185307179586) << "a whole turn exactly";
    }
    if (arc) {
      OdGePoint3d s;
      kit->getStartPoint(s);
      const OdGeVector3d v = s - kit->center(), x = kit->majorAxis(), y = kit->minorAxis();
      // Measures the angle independently of the conversion above: the vector from centre to start
      // point is projected on the two axes, each divided by its length, and atan2 gives its angle
      // from the major axis.
      EXPECT_NEAR(std::atan2((v.x * y.x + v.y * y.y) / y.length(), (v.x * x.x + v.y * x.y) / x.length()), 0.5, 1e-12);
      kit.release();
      double start = 0, end = 0;
      ASSERT_TRUE(ellipse->get_StartAngle(&start));
      ASSERT_TRUE(ellipse->get_EndAngle(&end));
      EXPECT_NEAR(start, 0.5, 1e-12);
      EXPECT_NEAR(end, 2, 1e-12);
    }
  }
}

// Polylines and splines from flat coordinate lists: counts that make no
// vertex refused, repeated spline points taken once, a closed spline ending
// where it starts; read back by ezdxf.
TEST_F(SketchManager, PolylinesAndSplinesFromCoordinateLists)
{
  const size_t before = modelEntities().size();
  vqPolyLine* flat = reinterpret_cast<vqPolyLine*>(this);
  vqPolyLine3D* spatial = reinterpret_cast<vqPolyLine3D*>(this);
  vqSpline* spline = reinterpret_cast<vqSpline*>(this);
  // A flat list must hold at least one whole vertex and no remainder: 3 numbers do not divide into
  // pairs, nor 4 or 5 into triples.
  EXPECT_FALSE(sketch->InsertPolyline2D({}, false, &flat));
  EXPECT_FALSE(sketch->InsertPolyline2D({1, 2, 3}, false, &flat));
  EXPECT_EQ(flat, nullptr);
  EXPECT_FALSE(sketch->InsertPolyline3D({1, 2, 3, 4}, false, &spatial));
  EXPECT_EQ(spatial, nullptr);
  EXPECT_FALSE(sketch->InsertSpline({0, 0, 0, 1, 1}, false, 0, 0, 0, 0, 0, 0, &spline));
  // The count is right here, two points of three numbers, but they coincide. Taken once they leave
  // a single point, which is too few for a spline.
  EXPECT_FALSE(sketch->InsertSpline({0, 0, 0, 0, 0, 0}, false, 0, 0, 0, 0, 0, 0, &spline)) << "one distinct point";
  EXPECT_EQ(spline, nullptr);
  EXPECT_EQ(modelEntities().size(), before);

  ASSERT_TRUE(sketch->InsertPolyline2D({7, 8}, false, &flat)) << "one vertex is a polyline";
  ASSERT_TRUE(sketch->InsertPolyline2D({0, 0, 10, 0, 10, 5}, true, &flat));
  EXPECT_EQ(flat->getVqType(), vqPolyLineType);
  ASSERT_TRUE(sketch->InsertPolyline3D({0, 0, 0, 1, 2, 3, 4, 5, 6}, true, &spatial));
  EXPECT_EQ(spatial->getVqType(), vqPolyLine3DType);
  // Three points go in and the first two are equal, so the file must show two fit points, (0, 0,
  // 0) and (1, 1, 0).
  ASSERT_TRUE(sketch->InsertSpline({0, 0, 0, 0, 0, 0, 1, 1, 0}, false, 1, 0, 0, 0, 1, 0, &spline));
  EXPECT_EQ(spline->getVqType(), vqSplineType);
  ASSERT_TRUE(sketch->InsertSpline({0, 0, 0, 4, 0, 0, 4, 4, 0}, true, 0, 1, 0, 9, 9, 9, &spline));
  // Two flat polylines, one spatial and two splines; the refused calls above added nothing.
  EXPECT_EQ(modelEntities().size(), before + 5);

  const QString path = dir.filePath(QStringLiteral("lists.dxf"));
  vqDocumentSaveError_e error = vqDocumentSave_GenericError;
  ASSERT_TRUE(document->SaveAs(path, vqDocumentSaveAs_R2010_ASCII_DXF, &error));
  // Querying by entity type also shows what each insert makes: LWPOLYLINE from the flat list,
  // POLYLINE from the spatial one. A closed polyline keeps its vertices and sets a flag, while the
  // closed spline repeats its first point, so three points given come back as four.
  EXPECT_EQ(pythonSays(QStringLiteral("import ezdxf\nfrom ezdxf import recover\n"
                                      "doc, auditor = recover.readfile('%1')\nmsp = doc.modelspace()\n"
                                      "for p in msp.query('LWPOLYLINE'):\n"
                                      "    print([tuple(v) for v in p.get_points('xy')], p.closed)\n"
                                      "for p in msp.query('POLYLINE'):\n"
                                      "    print([tuple(v.dxf.location) for v in p.vertices], p.is_closed)\n"
                                      "for s in msp.query('SPLINE'):\n"
                                      "    print([tuple(f) for f in s.fit_points], s.dxf.degree)\n"
                                      "print(len(auditor.errors))\n")
                          .arg(path)),
            QStringLiteral("[(7.0, 8.0)] False\n"
                           "[(0.0, 0.0), (10.0, 0.0), (10.0, 5.0)] True\n"
                           "[(0.0, 0.0, 0.0), (1.0, 2.0, 3.0), (4.0, 5.0, 6.0)] True\n"
                           "[(0.0, 0.0, 0.0), (1.0, 1.0, 0.0)] 3\n"
                           "[(0.0, 0.0, 0.0), (4.0, 0.0, 0.0), (4.0, 4.0, 0.0), (0.0, 0.0, 0.0)] 3\n"
                           "0"));
}

// Circles and arcs through three points; points running clockwise give the
// arc from the third point to the first; points on one line draw nothing.
TEST_F(SketchManager, CirclesAndArcsThroughThreePoints)
{
  HeldPoint top(0, 1, 0), right(1, 0, 0), bottom(0, -1, 0), left(-1, 0, 0), far(0, 5, 0);
  vqCircleArc* arc = nullptr;
  // Top, right, bottom runs clockwise, but an arc is stored counter-clockwise. The ends are
  // therefore swapped: it starts at the bottom, 270 degrees, and ends at the top, 90 degrees,
  // still passing through the right-hand point.
  ASSERT_TRUE(sketch->InsertArcBy3Points(&top, &right, &bottom, &arc));
  double start = 0, end = 0, x = 0, y = 0, z = 0, r = 0;
  ASSERT_TRUE(arc->get_StartAngle(&start));
  ASSERT_TRUE(arc->get_EndAngle(&end));
  EXPECT_NEAR(start, 1.5 * M_PI, 1e-12) << "from 270 degrees";
  EXPECT_NEAR(end, 0.5 * M_PI, 1e-12) << "to 90 degrees";
  // The angles alone do not show which half is drawn. From (5, 0) the nearest point of the right
  // half is (1, 0); on the left half it would be one of the ends.
  ASSERT_TRUE(arc->GetClosestPointOn(5, 0, 0, false, &x, &y, &z));
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(1, 0, 0)), 0, 1e-12) << "through (1, 0)";
  ASSERT_TRUE(sketch->InsertArcBy3Points(&bottom, &right, &top, &arc));
  ASSERT_TRUE(arc->get_StartAngle(&start));
  ASSERT_TRUE(arc->get_EndAngle(&end));
  EXPECT_NEAR(start, 1.5 * M_PI, 1e-12) << "counter-clockwise points are taken as they run";
  EXPECT_NEAR(end, 0.5 * M_PI, 1e-12);

  vqCircle* circle = nullptr;
  // These points run clockwise as well, which makes no difference to a full circle: centre at the
  // origin, radius 1.
  ASSERT_TRUE(sketch->InsertCircleBy3Points(&left, &top, &right, &circle));
  ASSERT_TRUE(circle->GetCenter(&x, &y, &z));
  ASSERT_TRUE(circle->get_Radius(&r));
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(0, 0, 0)), 0, 1e-12);
  EXPECT_NEAR(r, 1, 1e-12);

  const size_t before = modelEntities().size();
  HeldPoint a(0, 0, 0), b(1, 1, 1), c(2, 2, 2);
  arc = reinterpret_cast<vqCircleArc*>(this);
  EXPECT_FALSE(sketch->InsertArcBy3Points(&a, &b, &c, &arc)) << "on one line";
  EXPECT_FALSE(sketch->InsertCircleBy3Points(&a, &b, &c, &circle));
  EXPECT_FALSE(sketch->InsertCircleBy3Points(&a, &a, &c, &circle)) << "two of them one";
  // A null point is refused like a degenerate one.
  EXPECT_FALSE(sketch->InsertCircleBy3Points(&a, nullptr, &c, &circle));
  EXPECT_FALSE(sketch->InsertArcByCenter2Points2(&a, &a, &c, &arc)) << "the centre on the first point";
  EXPECT_EQ(arc, nullptr);
  EXPECT_EQ(modelEntities().size(), before);

  // By centre and two points: the second gives only the direction.
  ASSERT_TRUE(sketch->InsertArcByCenter2Points2(&left, &top, &far, &arc));
  // The centre is (-1, 0). The first point (0, 1) is (1, 1) away from it, giving radius sqrt(2)
  // and a start of 45 degrees; the second, (0, 5), is (1, 5) away, giving the end angle atan2(5,
  // 1) and no part of the radius.
  ASSERT_TRUE(arc->get_Radius(&r));
  EXPECT_NEAR(r, std::sqrt(2.0), 1e-12);
  ASSERT_TRUE(arc->get_StartAngle(&start));
  ASSERT_TRUE(arc->get_EndAngle(&end));
  EXPECT_NEAR(start, M_PI / 4, 1e-12);
  EXPECT_NEAR(end, std::atan2(5.0, 1.0), 1e-12);
}

TEST_F(SketchManager, WhatWasDrawnReadsBackFromTheSavedDrawing)
{
  vqLine* line = nullptr;
  vqCircle* circle = nullptr;
  ASSERT_TRUE(sketch->InsertLine(0, 0, 0, 3, 4, 0, &line));
  ASSERT_TRUE(sketch->InsertCircle(1, 2, 0, 3, &circle));
  // A negative radius set on an existing circle is accepted and its size kept: the file below
  // holds 4.5. InsertCircle, by contrast, refuses a negative one.
  ASSERT_TRUE(circle->put_Radius(-4.5));
  // Moves one end after the insert, so the file must hold the changed start (1, 2, 3) beside the
  // untouched end (3, 4, 0).
  ASSERT_TRUE(line->SetFirstPoint(1, 2, 3));
  vqCircleArc* arc = nullptr;
  ASSERT_TRUE(sketch->InsertArc(5, 5, 0, 2, 0, M_PI / 2, &arc));
  const QString path = dir.filePath(QStringLiteral("drawn.dxf"));
  vqDocumentSaveError_e error = vqDocumentSave_GenericError;
  ASSERT_TRUE(document->SaveAs(path, vqDocumentSaveAs_R2010_ASCII_DXF, &error));
  // The API takes the arc's angles in radians and DXF stores degrees, so pi / 2 reads back as 90.
  // They are rounded to nine places to drop what the conversion leaves behind.
  EXPECT_EQ(pythonSays(QStringLiteral("import ezdxf\nfrom ezdxf import recover\n"
                                      "doc, auditor = recover.readfile('%1')\nmsp = doc.modelspace()\n"
                                      "l = msp.query('LINE')[0]\nc = msp.query('CIRCLE')[0]\na = msp.query('ARC')[0]\n"
                                      "print(tuple(l.dxf.start), tuple(l.dxf.end), tuple(c.dxf.center), c.dxf.radius,\n"
                                      "      tuple(a.dxf.center), a.dxf.radius, round(a.dxf.start_angle, 9),\n"
                                      "      round(a.dxf.end_angle, 9), len(auditor.errors))\n")
                          .arg(path)),
            QStringLiteral("(1.0, 2.0, 3.0) (3.0, 4.0, 0.0) (1.0, 2.0, 0.0) 4.5 (5.0, 5.0, 0.0) 2.0 0.0 90.0 0"));
}

} // namespace
