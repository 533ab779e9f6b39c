// Editing through the model's sketch manager in a started application:
// moves, rotations, scalings, mirrors and alignments land on hand-computed
// points; copies of group members form a new anonymous group and leave the
// source group alone (read back by ezdxf from a saved file); entities on
// locked layers are passed over; copies and mirrors leave no transaction
// open; bad arguments change nothing.
#include "VqApiStartedApplication.h"
#include "VqMathStubs.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayerTable.h>
#include <OdDbDictionary.h>
#include <OdDbGroup.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdDbPolyline.h>
#include <OdDbViewport.h>
#include <vqDocument.h>
#include <vqLayer.h>
#include <vqLayerManager.h>
#include <vqLine.h>
#include <vqModel.h>
#include <vqObjectType.h>
#include <vqSketchManager.h>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

namespace {

using Env = VqApiStartedApplication;

// Goes through the running application and dereferences the result, so it may be called only once
// the environment has started.
CJxDocumentManagerImpl& documents() { return *Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

// Runs the code in the system's Python and gives back what it printed, without surrounding white
// space. A non-zero exit is recorded as a test failure together with the error output, but the
// caller still gets the text.
QString pythonSays(QString const& code)
{
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), code});
  p.waitForFinished(60000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

const double kPi = 3.141592653589793;

// Gives each test a new document of its own and the sketch manager of that document's model.
// Counts and ids read by a test therefore start from that document alone, while the application is
// shared between tests.
class SketchEdit : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A failed ASSERT here, or the skip below, keeps the test body from running, but TearDown
    // still runs. That is why TearDown checks app and host before using them.
    ASSERT_TRUE(Env::started);
    app = Env::Application();
    ASSERT_NE(app, nullptr);
    host = documents().NewDocument(CJxString(), 0, OdString(), CJxString());
    ASSERT_NE(host, nullptr);
    // Asks for the active document, so the new document has to be created first.
    ASSERT_TRUE(app->GetActiveDocument(&document));
    vqModel* model = nullptr;
    if (!document->GetModel(&model) || !model)
      GTEST_SKIP() << "the document gives no model yet";
    ASSERT_TRUE(model->GetSketchManager(&sketch));
    ASSERT_NE(sketch, nullptr);
  }
  void TearDown() override
  {
    // The mode belongs to the application and outlives the document. Tests that switch it on and
    // end that way would otherwise make the next test's lines temporary.
    if (app)
      app->put_TemporaryEntityMode(false);
    if (host)
      documents().CloseDocument(host);
  }
  CJxDatabase* db() const { return host->GetJxDatabase(); }
  // Lists the ids in the order of the space's iterator, leaving out erased entities. The tests
  // count on new entities coming last: they read the newest one with back() and copies by their
  // index after the sources.
  std::vector<OdDbObjectId> modelEntities()
  {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      ids.push_back(it->objectId());
    return ids;
  }
  // Inserts through the sketch manager, so the line joins the drawing unless temporary-entity mode
  // is on. A failed insert is recorded and leaves the result null.
  vqLine* line(double x1, double y1, double z1, double x2, double y2, double z2)
  {
    vqLine* l = nullptr;
    EXPECT_TRUE(sketch->InsertLine(x1, y1, z1, x2, y2, z2, &l));
    return l;
  }
  static OdGePoint3d first(vqLine* l)
  {
    // The start value is far from every expected point, so a getter that fails without writing
    // cannot pass for a correct answer.
    OdGePoint3d p(1e9, 1e9, 1e9);
    EXPECT_TRUE(l->GetFirstPoint(&p.x, &p.y, &p.z));
    return p;
  }
  static OdGePoint3d second(vqLine* l)
  {
    OdGePoint3d p(1e9, 1e9, 1e9);
    EXPECT_TRUE(l->GetSecondPoint(&p.x, &p.y, &p.z));
    return p;
  }
  // Creates the layer FIXED but hands it back unlocked, whatever the name suggests. The caller
  // first moves its entity onto the layer and only then locks it, because an entity on a locked
  // layer refuses changes.
  vqLayer* lockedLayer()
  {
    vqLayerManager* layers = nullptr;
    EXPECT_TRUE(document->GetLayerManager(&layers));
    vqLayer* layer = nullptr;
    vqCreateObjectResult_e result = vqCreateObjectResult_Error;
    EXPECT_TRUE(layers->CreateLayer(QStringLiteral("FIXED"), &layer, &result));
    return layer;
  }
  // The group dictionary's entries: name -> member ids.
  std::map<QString, std::vector<OdDbObjectId>> groups()
  {
    std::map<QString, std::vector<OdDbObjectId>> out;
    // The argument asks for the dictionary to be created if the drawing has none, so a drawing
    // without groups yields an empty map.
    OdDbDictionaryPtr dict = OdDbDictionary::cast(db()->getGroupDictionaryId(true).openObject().get());
    for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next()) {
      OdDbGroupPtr g = OdDbGroup::cast(it->objectId().openObject().get());
      // Entries that are not groups are left out instead of being read as empty groups.
      if (g.isNull())
        continue;
      OdDbObjectIdArray ids;
      g->allEntityIds(ids);
      // Members keep the order of the group's own list, so the comparisons below check order as
      // well as content.
      out[QString::fromStdWString(std::wstring(it->name().c_str()))] = std::vector<OdDbObjectId>(ids.begin(), ids.end());
    }
    return out;
  }

  // Plain pointers filled by SetUp. Of these only host is ended by the fixture, through the
  // document manager; the others are not deleted here.
  vqApplication* app = nullptr;
  CJxDocument* host = nullptr;
  vqDocument* document = nullptr;
  vqSketchManager* sketch = nullptr;
  QTemporaryDir dir;
};

// An absolute distance, fit for coordinates of the small sizes used here.
bool near(OdGePoint3d const& a, OdGePoint3d const& b) { return a.distanceTo(b) < 1e-9; }

// One operation on the line (0,0,0)-(2,0,0) and where its ends must go.
struct Case
{
  const char* name;
  // Hands back the sketch manager's own answer, which must be 1 for every row.
  std::function<int(vqSketchManager*, QList<vqObject*> const&)> run;
  OdGePoint3d start, end;
};

TEST_F(SketchEdit, TransformsLandOnHandComputedPoints)
{
  // The points pair up as source and target: o goes to d1, x2 to d2 and y1 to d3. From d1, d2 lies
  // 2 along y and d3 lies 2 along -x, so together they describe a plain quarter turn without a
  // reflection. dz lies 1 above d1 and serves the 3D alignment.
  HeldPoint o(0, 0, 0), x2(2, 0, 0), d1(5, 5, 0), d2(5, 7, 0), d3(3, 5, 0), z1(0, 0, 1), y1(0, 1, 0), dz(5, 5, 1);
  // Each row can be checked by hand from the base point. Rotating about (1,0): the start is (-1,0)
  // from it, turns to (0,-1) and lands on (1,-1). Scaling by 3 about (1,1): the end is (1,-1) from
  // it, becomes (3,-3) and lands on (4,-2). The mirror about x = 1 swaps the two ends, so it shows
  // only because start and end are compared separately.
  const std::vector<Case> cases = {
      {"move", [](vqSketchManager* s, QList<vqObject*> const& l) { return s->MoveEntities(1, 2, 3, l); },
       {1, 2, 3}, {3, 2, 3}},
      {"rotate a quarter about (1,0)",
       [](vqSketchManager* s, QList<vqObject*> const& l) { return s->RotateEntities(1, 0, kPi / 2, {}, l); },
       {1, -1, 0}, {1, 1, 0}},
      {"scale 3 about (1,1,0)",
       [](vqSketchManager* s, QList<vqObject*> const& l) { return s->ScaleEntities(1, 1, 0, 3, {}, l); },
       {-2, -2, 0}, {4, -2, 0}},
      {"mirror in place about x = 1",
       [](vqSketchManager* s, QList<vqObject*> const& l) { return s->MirrorEntities(1, 0, 0, 1, 5, 0, true, {}, l); },
       {2, 0, 0}, {0, 0, 0}},
      {"mirror in place about y = x",
       [](vqSketchManager* s, QList<vqObject*> const& l) { return s->MirrorEntities(0, 0, 0, 1, 1, 0, true, {}, l); },
       {0, 0, 0}, {0, 2, 0}},
      {"rotate 3D a half turn about the y axis",
       [&](vqSketchManager* s, QList<vqObject*> const& l) { return s->Rotate3DEntities(&o, &y1, kPi, l); },
       {0, 0, 0}, {-2, 0, 0}},
      {"align by one point",
       [&](vqSketchManager* s, QList<vqObject*> const& l) { return s->AlignEntities1Point(&o, &d1, l); },
       {5, 5, 0}, {7, 5, 0}},
      {"align by two points onto the y direction",
       [&](vqSketchManager* s, QList<vqObject*> const& l) { return s->AlignEntities2Point(&o, &d1, &x2, &d2, false, l); },
       {5, 5, 0}, {5, 7, 0}},
      {"align by two points, scaled twice",
       [&](vqSketchManager* s, QList<vqObject*> const& l) {
         // The source points are 2 apart and the targets (5,5) and (5,9) are 4 apart, so with
         // scaling asked for the line doubles and ends exactly on the second target. The row above
         // asks for none and keeps length 2.
         HeldPoint far(5, 9, 0);
         return s->AlignEntities2Point(&o, &d1, &x2, &far, true, l);
       },
       {5, 5, 0}, {5, 9, 0}},
      {"align by three points onto the y direction",
       [&](vqSketchManager* s, QList<vqObject*> const& l) {
         return s->AlignEntities3Point(&o, &d1, &x2, &d2, &y1, &d3, l);
       },
       {5, 5, 0}, {5, 7, 0}},
      {"align 3D: x onto y, y onto z",
       [&](vqSketchManager* s, QList<vqObject*> const& l) {
         // Here the source points are one unit along x and y, and the targets one unit along y and
         // z from d1. The line is 2 long, so its end lands 2 along y from (5,5,0), at (5,7,0),
         // beyond the point e2 itself.
         HeldPoint b2(1, 0, 0), e2(5, 6, 0);
         return s->Align3DEntities(&o, &b2, &y1, &d1, &e2, &dz, l);
       },
       {5, 5, 0}, {5, 7, 0}},
      {"align 3D onto the same points",
       [&](vqSketchManager* s, QList<vqObject*> const& l) { return s->Align3DEntities(&o, &x2, &y1, &o, &x2, &y1, l); },
       {0, 0, 0}, {2, 0, 0}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    vqLine* l = line(0, 0, 0, 2, 0, 0);
    ASSERT_NE(l, nullptr);
    // Counted after the insert and anew for each row, since the lines of earlier rows stay in the
    // model.
    const size_t before = modelEntities().size();
    EXPECT_EQ(c.run(sketch, {l}), 1);
    EXPECT_TRUE(near(first(l), c.start)) << first(l).x << " " << first(l).y << " " << first(l).z;
    EXPECT_TRUE(near(second(l), c.end)) << second(l).x << " " << second(l).y << " " << second(l).z;
    EXPECT_EQ(modelEntities().size(), before) << "transformed in place";
  }
}

// Each edit is one undo step: undoing it gives back the state before.
TEST_F(SketchEdit, EachEditIsOneUndoStep)
{
  vqLine* l = line(0, 0, 0, 2, 0, 0);
  const size_t before = modelEntities().size();
  ASSERT_EQ(sketch->MoveEntities(1, 0, 0, {l}), 1);
  // The copy is a second edit on top of the move, so the undo calls below must take them back in
  // reverse order.
  ASSERT_EQ(sketch->CopyEntities(0, 5, 0, {}, {l}), 1);
  ASSERT_EQ(modelEntities().size(), before + 1);
  db()->undo();
  EXPECT_EQ(modelEntities().size(), before) << "the copy went as one step";
  // The line still stands at its moved place, so the first undo took back the copy and nothing
  // more. It is read through the same wrapper, which must follow the drawing's state after an
  // undo.
  EXPECT_TRUE(near(first(l), OdGePoint3d(1, 0, 0)));
  db()->undo();
  EXPECT_TRUE(near(first(l), OdGePoint3d(0, 0, 0))) << "then the move";
}

// A 3D mirror makes a mirrored copy; deleting the source erases it.
TEST_F(SketchEdit, Mirror3DCopiesAndErasesTheSourceWhenAsked)
{
  // The three points span the plane x = z, so mirroring swaps x and z: the end (2,0,0) goes to
  // (0,0,2), while the start at the origin lies on the plane and stays.
  HeldPoint a(0, 0, 0), b(0, 1, 0), c(1, 0, 1);
  for (bool erase : {false, true}) {
    SCOPED_TRACE(erase ? "source erased" : "source kept");
    vqLine* l = line(0, 0, 0, 2, 0, 0);
    // On the second pass the model already holds the line and the copy of the first, so the count
    // is taken again.
    const size_t before = modelEntities().size();
    ASSERT_EQ(sketch->Mirror3DEntities(&a, &b, &c, erase, {l}), 1);
    std::vector<OdDbObjectId> all = modelEntities();
    // With the source erased, one entity goes and one comes, and the number stays the same. The
    // size alone would not tell this from doing nothing, so the copy's points and the erased flag
    // are checked too.
    ASSERT_EQ(all.size(), erase ? before : before + 1);
    OdDbLinePtr copy = OdDbLine::cast(all.back().openObject().get());
    ASSERT_FALSE(copy.isNull());
    EXPECT_TRUE(near(copy->startPoint(), OdGePoint3d(0, 0, 0)));
    EXPECT_TRUE(near(copy->endPoint(), OdGePoint3d(0, 0, 2)));
    copy.release();
    // Starts as the wrong answer, so a call that does not write the flag fails the comparison.
    bool erased = !erase;
    ASSERT_TRUE(l->get_Erased(&erased));
    EXPECT_EQ(erased, erase);
  }
}

// Arguments that cannot make a transform change nothing and answer 0.
TEST_F(SketchEdit, RefusedArgumentsChangeNothing)
{
  vqLine* l = line(0, 0, 0, 2, 0, 0);
  // All three lie on the x axis, which gives the plane and alignment calls below three distinct
  // points that still span no plane.
  HeldPoint a(0, 0, 0), b(1, 0, 0), c(2, 0, 0);
  const size_t before = modelEntities().size();
  const QList<vqObject*> list{l};
  // Both a zero and a negative factor are refused; a negative one is not taken as a mirror.
  EXPECT_EQ(sketch->ScaleEntities(0, 0, 0, 0, {}, list), 0);
  EXPECT_EQ(sketch->ScaleEntities(0, 0, 0, -1, {}, list), 0);
  // Two equal points give no line to mirror about.
  EXPECT_EQ(sketch->MirrorEntities(1, 1, 1, 1, 1, 1, false, {}, list), 0);
  EXPECT_EQ(sketch->Mirror3DEntities(&a, &a, &b, false, list), 0);
  EXPECT_EQ(sketch->Mirror3DEntities(&a, &b, &c, false, list), 0) << "three points on one line";
  EXPECT_EQ(sketch->Rotate3DEntities(&a, nullptr, 1, list), 0);
  EXPECT_EQ(sketch->AlignEntities1Point(&a, nullptr, list), 0);
  EXPECT_EQ(sketch->Align3DEntities(&a, &b, &c, &a, &b, &c, list), 0) << "collinear base points";
  EXPECT_EQ(sketch->MoveEntities(1, 0, 0, {}), 0) << "an empty list";
  EXPECT_EQ(sketch->CopyEntities(1, 0, 0, {}, {}), 0);
  // The valid line in the list is not moved either: here one bad item refuses the whole call,
  // while the align operations skip such items.
  EXPECT_EQ(sketch->MoveEntities(1, 0, 0, {l, nullptr}), 0) << "a null item fails the check";
  EXPECT_EQ(sketch->CopyEntities(1, 0, 0, {}, {l, &a}), 0) << "so does a non-entity";
  // One check after all the calls is enough, since a change made by any of them would still show
  // in the line's points or in the number of entities.
  EXPECT_TRUE(near(first(l), OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(near(second(l), OdGePoint3d(2, 0, 0)));
  EXPECT_EQ(modelEntities().size(), before);
  EXPECT_EQ(db()->numActiveTransactions(), 0);
}

// The align operations pass over null items, other objects and entities on
// locked layers, and align the rest.
TEST_F(SketchEdit, AlignPassesOverWhatItCannotMove)
{
  // Both lines start at the same place, so after the call only the lock can account for a
  // difference between them.
  vqLine* free = line(0, 0, 0, 2, 0, 0);
  vqLine* fixed = line(0, 0, 0, 2, 0, 0);
  vqLayer* layer = lockedLayer();
  // The layer is assigned before it is locked; the other way round the change would meet the lock.
  // The name must match the one lockedLayer() creates.
  ASSERT_TRUE(fixed->put_Layer(QStringLiteral("FIXED")));
  ASSERT_TRUE(layer->put_Locked(true));
  HeldPoint s(0, 0, 0), d(1, 1, 0);
  // Three of the four items are skipped: the null, the point object and the locked line. The
  // answer is still 1, and the skipped items ahead of the free line do not stop it from being
  // aligned.
  EXPECT_EQ(sketch->AlignEntities1Point(&s, &d, {nullptr, &s, fixed, free}), 1);
  EXPECT_TRUE(near(first(free), OdGePoint3d(1, 1, 0)));
  EXPECT_TRUE(near(first(fixed), OdGePoint3d(0, 0, 0)));
}

// Entities on locked layers refuse their own changes and are passed over by
// the edits, which still succeed.
TEST_F(SketchEdit, LockedLayersArePassedOver)
{
  vqLine* l = line(0, 0, 0, 3, 4, 0);
  vqLayer* layer = lockedLayer();
  ASSERT_TRUE(l->put_Layer(QStringLiteral("FIXED")));
  ASSERT_TRUE(layer->put_Locked(true));
  // A change made directly on the entity answers 0, while the edits below answer 1 for the same
  // line. A result of 1 from an edit therefore does not prove that something moved.
  EXPECT_EQ(l->SetFirstPoint(1, 1, 1), 0);
  const size_t before = modelEntities().size();
  EXPECT_EQ(sketch->MoveEntities(10, 0, 0, {l}), 1);
  EXPECT_EQ(sketch->RotateEntities(0, 0, 1, {}, {l}), 1);
  EXPECT_EQ(sketch->ScaleEntities(0, 0, 0, 2, {}, {l}), 1);
  // Copying leaves the source as it is, yet a locked source is skipped all the same, and so is a
  // mirror that keeps its source.
  EXPECT_EQ(sketch->CopyEntities(10, 0, 0, {}, {l}), 1);
  EXPECT_EQ(sketch->MirrorEntities(0, 0, 0, 1, 0, 0, false, {}, {l}), 1);
  EXPECT_TRUE(near(first(l), OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(near(second(l), OdGePoint3d(3, 4, 0)));
  EXPECT_EQ(modelEntities().size(), before) << "nothing copied";
  EXPECT_EQ(db()->numActiveTransactions(), 0);
}

// An entity whose layer record cannot be opened (erased under it) is no
// entity to trim or extend, nor an edge: the calls answer 0 and leave the
// line alone; the same edit on layer 0 runs.
TEST_F(SketchEdit, EntitiesWhoseLayerCannotBeOpenedAreNotEdited)
{
  vqLayerManager* layers = nullptr;
  ASSERT_TRUE(document->GetLayerManager(&layers));
  vqLayer* gone = nullptr;
  vqCreateObjectResult_e result = vqCreateObjectResult_Error;
  ASSERT_TRUE(layers->CreateLayer(QStringLiteral("GONE"), &gone, &result));
  // The edges cross the other lines at known places: edge at x = 5 and goneEdge at x = 6. A trim
  // that went ahead by mistake would shorten target to (5,0) or other to (6,3).
  vqLine* edge = line(5, -10, 0, 5, 10, 0);
  vqLine* target = line(0, 0, 0, 10, 0, 0);
  vqLine* goneEdge = line(6, -10, 0, 6, 10, 0);
  vqLine* other = line(0, 3, 0, 10, 3, 0);
  // The lines go onto the layer while it still exists; its record is erased under them afterwards.
  ASSERT_TRUE(target->put_Layer(QStringLiteral("GONE")));
  ASSERT_TRUE(goneEdge->put_Layer(QStringLiteral("GONE")));
  {
    // The block closes the layer table and the record before the edits run, so the edits meet an
    // erased layer and not one that is still open for writing.
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db()->getLayerTableId().openObject().get());
    OdDbObjectPtr record = table->getAt(OdString(L"GONE")).openObject(OdDb::kForWrite);
    ASSERT_FALSE(record.isNull());
    record->erase();
  }
  // The pick (8,0) lies beyond the edge, on the part a trim would remove, so the end checked below
  // would move if the call ran.
  EXPECT_EQ(sketch->TrimEntities({edge}, {target}, {8, 0, 0}), 0) << "a target on the erased layer";
  EXPECT_EQ(sketch->ExtendEntities({edge}, {target}, {0, 0, 0}), 0) << "an entity to extend on it";
  EXPECT_EQ(sketch->TrimEntities({goneEdge}, {other}, {8, 3, 0}), 0) << "an edge on it";
  // Checked before the last trim, because that one does succeed and shortens other.
  EXPECT_TRUE(near(second(target), OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(near(second(other), OdGePoint3d(10, 3, 0)));
  // The same pick and target as the refused call before it, with only the edge changed. This shows
  // that the refusal came from the edge's layer and not from the geometry.
  EXPECT_EQ(sketch->TrimEntities({edge}, {other}, {8, 3, 0}), 1) << "layer 0";
}

// A drawing written by another program may list a group's members without
// giving them the reactor back to the group: the dictionary's list is enough
// for their copies to group together.
TEST_F(SketchEdit, MembersListedOnlyByTheirGroupStillGroupTheirCopies)
{
  vqLine* a = line(0, 0, 0, 1, 0, 0);
  vqLine* b = line(0, 1, 0, 1, 1, 0);
  const std::vector<OdDbObjectId> sources = modelEntities();
  // The copies are found by position later, so the model must hold just the two sources here.
  ASSERT_EQ(sources.size(), 2u);
  {
    // The dictionary, the group and its members are closed at the end of this block, before the
    // sketch manager opens them itself.
    OdDbDictionaryPtr dict =
        OdDbDictionary::cast(db()->getGroupDictionaryId(true).openObject(OdDb::kForWrite).get());
    OdDbGroupPtr g = OdDbGroup::createObject();
    // The group joins the dictionary first: that gives it the object id which the reactor removal
    // below needs.
    dict->setAt(OdString(L"G"), g);
    for (OdDbObjectId const& id : sources) {
      ASSERT_EQ(g->append(id), eOk);
      OdDbEntityPtr member = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
      // Appending gives the member a reactor pointing to the group. Taking it away leaves the
      // group's own list as the only record of the membership.
      member->removePersistentReactor(g->objectId());
    }
  }
  ASSERT_EQ(sketch->CopyEntities(10, 0, 0, {}, {a, b}), 1);
  const std::vector<OdDbObjectId> all = modelEntities();
  // Sources stand at 0 and 1 and their copies at 2 and 3, as the new entities come last in the
  // space.
  ASSERT_EQ(all.size(), 4u);
  auto found = groups();
  ASSERT_EQ(found.size(), 2u);
  // The source group must hold neither of the copies. The size was compared first, because reading
  // a missing name from the map would add an empty entry.
  EXPECT_EQ(found[QStringLiteral("G")], sources);
  // The kit chooses the full name of an anonymous group, so only the prefix *A is looked for.
  auto anonymous = std::find_if(found.begin(), found.end(), [](auto const& e) { return e.first.startsWith("*A"); });
  ASSERT_NE(anonymous, found.end());
  EXPECT_EQ(anonymous->second, (std::vector<OdDbObjectId>{all[2], all[3]}));
}

// Copies of group members form one new anonymous group; the source group
// keeps its own members; mirrored copies are added beside their sources.
TEST_F(SketchEdit, CopiesOfGroupMembersFormANewAnonymousGroup)
{
  vqLine* a = line(0, 0, 0, 1, 0, 0);
  vqLine* b = line(0, 1, 0, 1, 1, 0);
  std::vector<OdDbObjectId> sources = modelEntities();
  ASSERT_EQ(sources.size(), 2u);
  {
    OdDbDictionaryPtr dict =
        OdDbDictionary::cast(db()->getGroupDictionaryId(true).openObject(OdDb::kForWrite).get());
    OdDbGroupPtr g = OdDbGroup::createObject();
    // The group enters the dictionary before members are added, so that it is already an object of
    // the drawing when they refer to it. The members keep their reactors in this test.
    dict->setAt(OdString(L"G"), g);
    ASSERT_EQ(g->append(sources[0]), eOk);
    ASSERT_EQ(g->append(sources[1]), eOk);
  }
  // Both members go in one call, and it is that call which ties their copies into one group; the
  // mirror below is a call of its own and makes another.
  ASSERT_EQ(sketch->CopyEntities(10, 0, 0, {}, {a, b}), 1);
  EXPECT_EQ(db()->numActiveTransactions(), 0);
  std::vector<OdDbObjectId> all = modelEntities();
  ASSERT_EQ(all.size(), 4u);
  OdDbLinePtr c0 = OdDbLine::cast(all[2].openObject().get()), c1 = OdDbLine::cast(all[3].openObject().get());
  ASSERT_FALSE(c0.isNull());
  ASSERT_FALSE(c1.isNull());
  EXPECT_TRUE(near(c0->startPoint(), OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(near(c1->endPoint(), OdGePoint3d(11, 1, 0)));
  EXPECT_TRUE(near(first(a), OdGePoint3d(0, 0, 0))) << "the source stays";
  // Lets go of the kit's entities before the groups are read and further edits open objects of the
  // same drawing.
  c0.release();
  c1.release();

  auto found = groups();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[QStringLiteral("G")], (std::vector<OdDbObjectId>{sources[0], sources[1]}));
  auto anonymous = std::find_if(found.begin(), found.end(), [](auto const& e) { return e.first.startsWith("*A"); });
  ASSERT_NE(anonymous, found.end());
  EXPECT_EQ(anonymous->second, (std::vector<OdDbObjectId>{all[2], all[3]}));

  // A mirrored copy of the group's members makes another anonymous group.
  ASSERT_EQ(sketch->MirrorEntities(0, 0, 0, 1, 0, 0, false, {}, {a}), 1);
  EXPECT_EQ(db()->numActiveTransactions(), 0);
  all = modelEntities();
  ASSERT_EQ(all.size(), 5u);
  OdDbLinePtr m = OdDbLine::cast(all[4].openObject().get());
  EXPECT_TRUE(near(m->endPoint(), OdGePoint3d(1, 0, 0)));
  m.release();
  // The named group, the group of the two copies and the group of the single mirrored one.
  EXPECT_EQ(groups().size(), 3u);

  // Saving and reading the file with another library shows that the groups are written out
  // properly, not just held in memory. The folder goes away with the fixture.
  const QString path = dir.filePath(QStringLiteral("copied.dxf"));
  vqDocumentSaveError_e error = vqDocumentSave_GenericError;
  ASSERT_TRUE(document->SaveAs(path, vqDocumentSaveAs_R2010_ASCII_DXF, &error));
  // The script prints each group's name with the sorted start points of its members, then the
  // number of errors the audit found. Anonymous names are cut to *A, as their numbers are not part
  // of the test. The copies start at (10,0) and (10,1), the mirrored line at (0,0), and the final
  // 0 means no audit errors.
  EXPECT_EQ(pythonSays(QStringLiteral("import ezdxf\nfrom ezdxf import recover\n"
                                      "doc, auditor = recover.readfile('%1')\n"
                                      "out = []\n"
                                      "for name, g in sorted(doc.groups):\n"
                                      "    pts = sorted(tuple(e.dxf.start)[:2] for e in g)\n"
                                      "    out.append((name[:2] if name.startswith('*A') else name, pts))\n"
                                      "print(sorted(out), len(auditor.errors))\n")
                           .arg(path)),
            QStringLiteral("[('*A', [(0.0, 0.0)]), ('*A', [(10.0, 0.0), (10.0, 1.0)]), "
                           "('G', [(0.0, 0.0), (0.0, 1.0)])] 0"));
}

// In temporary-entity mode a copy puts plain drawing entities into the
// space, and a mirror in place changes the temporary object only.
TEST_F(SketchEdit, TemporaryEntityModeWorksOnTheKitObjects)
{
  // Switched on before the insert, so the line exists only as a temporary object and is not part
  // of the count taken below.
  ASSERT_TRUE(app->put_TemporaryEntityMode(true));
  vqLine* l = nullptr;
  ASSERT_TRUE(sketch->InsertLine(0, 0, 0, 2, 0, 0, &l));
  ASSERT_NE(l, nullptr);
  const size_t before = modelEntities().size();
  EXPECT_EQ(sketch->MoveEntities(0, 1, 0, {l}), 1);
  EXPECT_TRUE(near(first(l), OdGePoint3d(0, 1, 0)));
  // Moving the temporary line must not bring it into the drawing as a side effect.
  EXPECT_EQ(modelEntities().size(), before);
  // The move and the copy add up: the start went to (0,1) first, so the copy begins at (5,1).
  // Unlike its source, the copy is an entity of the drawing and is found through the model space.
  EXPECT_EQ(sketch->CopyEntities(5, 0, 0, {}, {l}), 1);
  std::vector<OdDbObjectId> all = modelEntities();
  ASSERT_EQ(all.size(), before + 1);
  OdDbLinePtr copy = OdDbLine::cast(all.back().openObject().get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_TRUE(near(copy->startPoint(), OdGePoint3d(5, 1, 0)));
  copy.release();
  EXPECT_EQ(db()->numActiveTransactions(), 0);
  // A temporary entity that never joined the drawing stays the caller's.
  delete l;
}

// A temporary entity joins the space once; objects of the drawing and null
// are refused.
TEST_F(SketchEdit, ATemporaryEntityJoinsTheSpaceOnce)
{
  // Inserted before the mode is switched on, which makes it an entity of the drawing and so one
  // that must be refused below.
  vqLine* drawn = line(0, 0, 0, 1, 0, 0);
  ASSERT_TRUE(app->put_TemporaryEntityMode(true));
  vqLine* l = nullptr;
  ASSERT_TRUE(sketch->InsertLine(0, 0, 0, 2, 0, 0, &l));
  // Leaving the mode does not add the line by itself: the count taken next is still without it,
  // and the explicit call has to bring it in.
  ASSERT_TRUE(app->put_TemporaryEntityMode(false));
  const size_t before = modelEntities().size();
  EXPECT_EQ(sketch->AddTemporaryEntity(nullptr), 0);
  EXPECT_EQ(sketch->AddTemporaryEntity(drawn), 0);
  EXPECT_EQ(sketch->AddTemporaryEntity(l), 1);
  // The first call changed the standing of the object behind the same wrapper, so a second one is
  // refused as for any entity of the drawing. The count below confirms that it was added just
  // once.
  EXPECT_EQ(sketch->AddTemporaryEntity(l), 0) << "it is in the drawing now";
  std::vector<OdDbObjectId> all = modelEntities();
  ASSERT_EQ(all.size(), before + 1);
  OdDbLinePtr kit = OdDbLine::cast(all.back().openObject().get());
  ASSERT_FALSE(kit.isNull());
  EXPECT_TRUE(near(kit->endPoint(), OdGePoint3d(2, 0, 0)));
  kit.release();
  // The edit runs in normal mode on the wrapper the caller already had; it stays usable after the
  // entity has joined.
  EXPECT_EQ(sketch->MoveEntities(0, 1, 0, {l}), 1) << "and is edited as a drawing entity";
  EXPECT_TRUE(near(second(l), OdGePoint3d(2, 1, 0)));
}

} // namespace

// A viewport clipped by a boundary moves with the boundary, but is left
// alone by rotate, scale and mirror and is never copied; the boundary's copy
// keeps no tie to the source viewport.
TEST_F(SketchEdit, ClippedViewportsMoveButAreNeitherCopiedNorTurned)
{
  // Built directly with the kit, as the test needs a viewport tied to a boundary. The space is
  // opened for writing so that entities can be appended.
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject(OdDb::kForWrite).get());
  ASSERT_FALSE(space.isNull());
  OdDbPolylinePtr outline = OdDbPolyline::createObject();
  outline->setDatabaseDefaults(db());
  outline->addVertexAt(0, OdGePoint2d(0, 0));
  outline->addVertexAt(1, OdGePoint2d(10, 0));
  outline->addVertexAt(2, OdGePoint2d(10, 10));
  outline->addVertexAt(3, OdGePoint2d(0, 10));
  outline->setClosed(true);
  // The boundary is appended before the viewport. The list read back below keeps this order, and
  // the test relies on it to pick the viewport as item 1.
  const OdDbObjectId outlineId = space->appendOdDbEntity(outline.get());
  OdDbViewportPtr view = OdDbViewport::createObject();
  view->setDatabaseDefaults(db());
  view->setCenterPoint(OdGePoint3d(5, 5, 0));
  const OdDbObjectId viewId = space->appendOdDbEntity(view.get());
  // The tie runs both ways: the viewport names its boundary by id, and the boundary carries a
  // reactor to the viewport. Both ids exist only after the entities have been appended.
  view->setNonRectClipEntityId(outlineId);
  outline->addPersistentReactor(viewId);
  // All three are closed before the sketch manager reads and edits the same objects.
  view.release();
  outline.release();
  space.release();

  QList<long> types;
  QList<vqObject*> items;
  ASSERT_TRUE(sketch->GetEntities(nullptr, {}, &types, &items));
  ASSERT_EQ(items.size(), 2);
  ASSERT_EQ(types.at(1), long(vqViewportType));
  // Opens the viewport anew for each reading and closes it straight after, so it gives the current
  // centre and keeps nothing open during the next edit.
  auto centre = [&] {
    return OdDbViewport::cast(viewId.openObject().get())->centerPoint();
  };

  // Both objects are passed and the call succeeds although one of them is not copied.
  ASSERT_TRUE(sketch->CopyEntities(20, 0, 0, {}, items));
  const std::vector<OdDbObjectId> after = modelEntities();
  ASSERT_EQ(after.size(), 3u) << "only the boundary is copied";
  OdDbEntityPtr copy = OdDbEntity::cast(after.back().openObject().get());
  ASSERT_FALSE(OdDbPolyline::cast(copy.get()).isNull());
  // A reactor carried over to the copy would tie it to a viewport that it does not clip. The
  // source boundary must still have its own, so the copy may not take it away either.
  EXPECT_FALSE(copy->hasPersistentReactor(viewId));
  EXPECT_TRUE(OdDbEntity::cast(outlineId.openObject().get())->hasPersistentReactor(viewId));

  // The viewport goes in alone, so what happens to its centre does not come from an edit of the
  // boundary.
  const QList<vqObject*> viewOnly{items.at(1)};
  // None of these would leave the centre (5,5) in place if it were applied: the quarter turn and
  // the mirror about the y axis each lead to (-5,5), and the scaling by 3 to (15,15). They still
  // answer with success.
  EXPECT_TRUE(sketch->RotateEntities(0, 0, kPi / 2, {}, viewOnly));
  EXPECT_TRUE(sketch->ScaleEntities(0, 0, 0, 3, {}, viewOnly));
  EXPECT_TRUE(sketch->MirrorEntities(0, 0, 0, 0, 1, 0, true, {}, viewOnly));
  EXPECT_TRUE(centre().isEqualTo(OdGePoint3d(5, 5, 0))) << "rotate, scale and mirror pass it over";
  // Moving is the one edit here that takes effect: (5,5) shifted by (1,2) gives (6,7).
  ASSERT_TRUE(sketch->MoveEntities(1, 2, 0, viewOnly));
  EXPECT_TRUE(centre().isEqualTo(OdGePoint3d(6, 7, 0)));
}
