// The main tracker's pieces that need no window: the zoom factor of wheel
// notches, the data and drawing of a drag of geometry with the life of its
// file, and the selection prompts' use of the pick-first set and of groups.
#include "CJxMainTracker.h"
#include "InputTestSupport.h"
#include <CJxDraggingPreview.h>
#include <CJxInputContextReactor.h>
#include <CJxMainSelectionSet.h>
#include <CJxSelectionSetImpl.h>
#include <JxActiveDrags.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdError.h>
#include <OdGeScale3d.h>
#include <OdDbDictionary.h>
#include <OdDbDictionaryIterator.h>
#include <OdDbGroup.h>
#include <OdDbHostAppServices.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <QDataStream>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

OdDbObjectId lineOf(OdDbDatabase* db, const OdGePoint3d& a, const OdGePoint3d& b)
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setDatabaseDefaults(db);
  l->setStartPoint(a);
  l->setEndPoint(b);
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  return ms->appendOdDbEntity(l.get());
}

struct WheelCase {
  int delta, zoomFactor;
  double factor;
  int left;
};

TEST(MainTrackerWheel, ZoomsInWholeNotches)
{
  const WheelCase cases[] = {
    {120, 60, 1.25, 0},      // one notch forward: in by 1 / (1 - 0.2)
    {-120, 60, 0.8, 0},      // one notch back: out by 0.8
    {60, 60, 1.0, 60},       // half a notch waits for the next
    {240, 60, 1.5625, 0},    // two notches at once
    {-180, 60, 0.8, -60},    // a notch and a half back
    {120, 30, 1 / 0.9, 0},   // ZOOMFACTOR sets the step
  };
  for (const WheelCase& c : cases) {
    int accumulated = c.delta;
    EXPECT_NEAR(CJxMainTracker::WheelZoomFactor(accumulated, c.zoomFactor), c.factor, 1e-12) << c.delta;
    EXPECT_EQ(accumulated, c.left) << c.delta;
  }
}

class MainTrackerDrag : public ::testing::Test, public PromptFixture {};

TEST_F(MainTrackerDrag, TheDragDataCarriesATokenHandlesAndTheBasePoint)
{
  const OdDbObjectId a = lineOf(db(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId b = lineOf(db(), OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0));
  OdArray<OdDbObjectId> ids;
  ids.append(a);
  ids.append(b);
  std::unique_ptr<QMimeData> data(
    CJxMainTracker::MakeDragData(QStringLiteral("0123abcd"), QStringLiteral("/tmp/x.dxf"), ids, OdGePoint3d(1, 2, 3)));
  EXPECT_EQ(data->text(), QStringLiteral("._DROPGEOMETRY"));
  ASSERT_EQ(data->urls().size(), 1);
  EXPECT_EQ(data->urls().first().toLocalFile(), QStringLiteral("/tmp/x.dxf"));
  EXPECT_EQ(data->data(JxActiveDragMimeFormat()), QByteArray("0123abcd"));
  // No address of the drawing travels, only handles that outlive the process.
  EXPECT_FALSE(data->hasFormat(QStringLiteral("DATABASE")));
  {
    QDataStream in(data->data(QStringLiteral("ENTITIES")));
    qint32 n = 0;
    QVariant first, second;
    in >> n >> first >> second;
    EXPECT_EQ(n, 2);
    EXPECT_EQ(first.toULongLong(), quint64(OdUInt64(a.getHandle())));
    EXPECT_EQ(second.toULongLong(), quint64(OdUInt64(b.getHandle())));
    EXPECT_TRUE(in.atEnd());
  }
  {
    QDataStream in(data->data(QStringLiteral("BASE_POINT")));
    qint32 n = 0;
    double x = 0, y = 0, z = 0;
    in >> n >> x >> y >> z;
    EXPECT_EQ(n, 3);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(z, 3);
    EXPECT_TRUE(in.atEnd());
  }
  QString token, file;
  QStringList handles;
  OdGePoint3d base;
  ASSERT_TRUE(CJxMainTracker::ReadDragData(*data, token, file, handles, base));
  EXPECT_EQ(token, QStringLiteral("0123abcd"));
  EXPECT_EQ(handles.size(), 2);
  EXPECT_EQ(handles.first(), QString::fromStdWString(a.getHandle().ascii().c_str()));
  EXPECT_EQ(base, OdGePoint3d(1, 2, 3));

  // A forged count is refused before anything is read as an entity.
  QByteArray forged;
  {
    QDataStream out(&forged, QIODevice::WriteOnly);
    out << qint32(1 << 30);
  }
  data->setData(QStringLiteral("ENTITIES"), forged);
  EXPECT_FALSE(CJxMainTracker::ReadDragData(*data, token, file, handles, base));
}

TEST_F(MainTrackerDrag, TheDrawingOfADragHoldsTheSelectionAboutItsBaseAndOutlivesTheDrag)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  OdArray<OdDbObjectId> ids;
  ids.append(lineOf(db(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
  lineOf(db(), OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0));  // not dragged
  QString message;
  const QString file = CJxMainTracker::WriteDragDrawing(db(), ids, OdGePoint3d(4, 0, 0), dir.path() + QLatin1Char('/'), message);
  ASSERT_FALSE(file.isEmpty()) << message.toStdString();
  EXPECT_TRUE(file.endsWith(QStringLiteral(".dxf")));
  OdDbDatabasePtr read = InputTest::Host()->readFile(OdString(file.toStdWString().c_str()));
  EXPECT_EQ(read->getINSBASE(), OdGePoint3d(4, 0, 0));
  int n = 0;
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(read->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
    OdDbLinePtr l = OdDbLine::cast(it->objectId().openObject().get());
    ASSERT_FALSE(l.isNull());
    EXPECT_EQ(l->endPoint(), OdGePoint3d(10, 0, 0));
    ++n;
  }
  EXPECT_EQ(n, 1);

  // The drag owns the file: it stays after the drag ends, for a drop
  // side that reads it late, and goes at the end of the process.
  const QString token = JxBeginActiveDrag(file);
  JxSetActiveDragSource(token, db(), {}, true);
  EXPECT_TRUE(QFile::exists(file));
  JxEndActiveDrag(token);
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_FALSE(JxFindActiveDragSource(token, nullptr, nullptr));
  // A folder where no file can be made gives no name and a message.
  EXPECT_TRUE(CJxMainTracker::WriteDragDrawing(db(), ids, OdGePoint3d(), QStringLiteral("/nonexistent/folder/"), message)
                .isEmpty());
  EXPECT_EQ(message, QStringLiteral("Unable to create temporary file."));
}

namespace {
OdDbGroupPtr groupOf(OdDbDatabase* db, const OdString& name, const OdArray<OdDbObjectId>& members, bool anonymous)
{
  OdDbDictionaryPtr groups = OdDbDictionary::cast(db->getGroupDictionaryId(true).openObject(OdDb::kForWrite).get());
  OdDbGroupPtr group = OdDbGroup::createObject();
  if (anonymous)
    group->setAnonymous();
  groups->setAt(anonymous ? OdDbGroup::nextAnonymousName(groups.get()) : name, group.get());
  for (const OdDbObjectId& id : members)
    group->append(id);
  return group;
}
} // namespace

// The groups of dragged entities go with them into the drawing of the
// drag, holding only the dragged copies; the drawing's own groups stay.
TEST_F(MainTrackerDrag, TheDrawingOfADragKeepsTheGroupsOfTheDraggedEntities)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const OdDbObjectId door = lineOf(db(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId frame = lineOf(db(), OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0));
  const OdDbObjectId loose = lineOf(db(), OdGePoint3d(0, 9, 0), OdGePoint3d(10, 9, 0));
  OdArray<OdDbObjectId> both;
  both.append(door);
  both.append(frame);
  groupOf(db(), L"DOORS", both, false)->setDescription(L"front doors");
  OdArray<OdDbObjectId> one;
  one.append(door);
  groupOf(db(), L"", one, true);
  OdArray<OdDbObjectId> dragged;
  dragged.append(door);
  dragged.append(loose);
  QString message;
  const QString file = CJxMainTracker::WriteDragDrawing(db(), dragged, OdGePoint3d(), dir.path() + QLatin1Char('/'), message);
  ASSERT_FALSE(file.isEmpty()) << message.toStdString();

  OdDbDatabasePtr read = InputTest::Host()->readFile(OdString(file.toStdWString().c_str()));
  OdDbDictionaryPtr groups = OdDbDictionary::cast(read->getGroupDictionaryId(false).openObject().get());
  ASSERT_FALSE(groups.isNull()) << "the drawing of the drag has no groups";
  int named = 0, anonymous = 0;
  for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next()) {
    OdDbGroupPtr group = OdDbGroup::cast(it->getObject().get());
    ASSERT_FALSE(group.isNull());
    OdDbObjectIdArray members;
    group->allEntityIds(members);
    ASSERT_EQ(members.size(), 1u) << "only the dragged door belongs to " << it->name().c_str();
    OdDbLinePtr line = OdDbLine::cast(members[0].openObject().get());
    ASSERT_FALSE(line.isNull());
    EXPECT_EQ(line->startPoint(), OdGePoint3d(0, 0, 0));
    if (group->isAnonymous()) {
      ++anonymous;
    } else {
      ++named;
      EXPECT_EQ(it->name(), OdString(L"DOORS"));
      EXPECT_EQ(group->description(), OdString(L"front doors"));
    }
  }
  EXPECT_EQ(named, 1);
  EXPECT_EQ(anonymous, 1);
  // The drawing's own group still holds both of its lines.
  OdDbDictionaryPtr own = OdDbDictionary::cast(db()->getGroupDictionaryId(false).openObject().get());
  OdDbGroupPtr doors = OdDbGroup::cast(own->getAt(L"DOORS", OdDb::kForRead).get());
  EXPECT_EQ(doors->numEntities(), 2u);

  // Over a view the drag's drawing is read once, however often it is drawn.
  CJxMainTracker tracker;
  OdDbDatabase* drawing = tracker.DragFileDrawing(file, InputTest::Host());
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(tracker.DragFileDrawing(file, InputTest::Host()), drawing);
  EXPECT_EQ(tracker.DragFileDrawing(dir.filePath(QStringLiteral("gone.dxf")), InputTest::Host()), nullptr);
}

// The preview of dragged geometry: copies of the entities outside the
// drawing, each placed by its own transform from where the entity lay once
// the preview is brought up to date; the entities stay where they are.
TEST_F(MainTrackerDrag, ADraggingPreviewPlacesCopiesAndLeavesTheEntities)
{
  const bool registered = CJxDraggingPreview::desc() != nullptr;
  if (registered)
    CJxDraggingPreview::rxUninit();
  OdArray<OdDbObjectId> ids;
  ids.append(lineOf(db(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(CJxDraggingPreview::Create(ids).isNull()) << "an unregistered class makes no preview";
  CJxDraggingPreview::rxInit();

  const OdDbObjectId second = lineOf(db(), OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0));
  ids.append(second);
  ids.append(second);                      // once only
  ids.append(db()->getLayerTableId());     // no entity
  ids.append(OdDbObjectId());
  CJxDraggingPreviewPtr preview = CJxDraggingPreview::Create(ids);
  ASSERT_FALSE(preview.isNull());
  ASSERT_EQ(preview->GetNumEntities(), 2);
  EXPECT_EQ(preview->GetEntity(2), nullptr);
  EXPECT_FALSE(preview->TransformBy(db()->getLayerTableId(), OdGeMatrix3d::kIdentity));
  auto start = [&](int i) { return OdDbLine::cast(preview->GetEntity(i))->startPoint(); };
  EXPECT_EQ(start(0), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(preview->GetEntity(0)->database(), nullptr) << "the copies are in no drawing";

  // Each transform places from where the entity lay, not from the last
  // place; it takes effect with the update.
  ASSERT_TRUE(preview->TransformBy(ids[0], OdGeMatrix3d::translation(OdGeVector3d(3, 4, 0))));
  EXPECT_EQ(start(0), OdGePoint3d(0, 0, 0));
  preview->Update();
  EXPECT_EQ(start(0), OdGePoint3d(3, 4, 0));
  EXPECT_EQ(start(1), OdGePoint3d(0, 5, 0)) << "a copy with no transform stays";
  ASSERT_TRUE(preview->TransformBy(ids[0], OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))));
  ASSERT_TRUE(preview->TransformBy(second, OdGeMatrix3d::translation(OdGeVector3d(0, -5, 0))));
  preview->Update();
  EXPECT_EQ(start(0), OdGePoint3d(1, 0, 0));
  EXPECT_EQ(start(1), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(OdDbLine::cast(ids[0].openObject().get())->startPoint(), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(OdDbLine::cast(second.openObject().get())->startPoint(), OdGePoint3d(0, 5, 0));

  // A transform a copy cannot take (a circle squashed) is reported after
  // the others are placed; that copy keeps its place.
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setDatabaseDefaults(db());
  circle->setRadius(2);
  OdArray<OdDbObjectId> round;
  round.append(OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject(OdDb::kForWrite).get())
                 ->appendOdDbEntity(circle.get()));
  round.append(second);
  preview = CJxDraggingPreview::Create(round);
  ASSERT_EQ(preview->GetNumEntities(), 2);
  OdGeMatrix3d squash;
  squash.setToScaling(OdGeScale3d(1, 0.5, 1));
  ASSERT_TRUE(preview->TransformBy(round[0], squash));
  ASSERT_TRUE(preview->TransformBy(second, OdGeMatrix3d::translation(OdGeVector3d(0, 1, 0))));
  EXPECT_THROW(preview->Update(), OdError);
  EXPECT_EQ(OdDbCircle::cast(preview->GetEntity(0))->radius(), 2);
  EXPECT_EQ(start(1), OdGePoint3d(0, 6, 0));
  if (!registered)
    CJxDraggingPreview::rxUninit();
}

TEST(MainTrackerDragExit, AFileOfADragStillUnderWayGoesAtTheEndOfTheProcess)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("left.dxf"));
  EXPECT_EXIT(
    {
      QFile f(file);
      f.open(QIODevice::WriteOnly);
      f.write("0\nEOF\n");
      f.close();
      JxSetActiveDragSource(JxBeginActiveDrag(file), nullptr, {}, true);
      // The file is there until the process ends.
      std::exit(QFile::exists(file) ? 0 : 1);
    },
    ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(QFile::exists(file));
}

class PickFirst : public ::testing::Test, public PromptFixture {};

TEST_F(PickFirst, ASelectionPromptTakesThePickFirstSetWithoutAsking)
{
  const OdDbObjectId a = lineOf(db(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  lineOf(db(), OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0));
  CJxMainSelectionSet* main = io().GetJxMainSelectionSet();
  ASSERT_NE(main, nullptr);
  main->SelectByPoint(OdGePoint3d(5, 0, 0), 0.1, true);
  ASSERT_EQ(main->GetLength(), 1);
  // The pick-first set shows grips: a line has three.
  EXPECT_EQ(io().GetGrips().size(), 3u);
  InputTest::Host()->setPICKFIRST(true);
  // The input-context reactors hear the selection end with its ids.
  struct SelectionListener : CJxInputContextReactor {
    std::vector<std::pair<int, OdArray<OdDbObjectId>>> ended;
    void EndSSGet(int result, CJxUserIO*, const OdArray<OdDbObjectId>& ids) override { ended.emplace_back(result, ids); }
  } listener;
  io().AddReactor(&listener);
  CJxSelectionSetImpl set(db());
  Script(L"");  // nothing to answer: the prompt must not ask
  EXPECT_EQ(io().DoSSGet(CJxUserIO::eSelectAuto, &set, 0x7F1FF, CJxString(), CJxString(), nullptr, nullptr, false, 0,
                         nullptr),
            5100);
  ASSERT_EQ(set.GetLength(), 1);
  EXPECT_EQ(set.GetId(0), a);
  EXPECT_TRUE(main->IsEmpty());
  EXPECT_TRUE(io().GetGrips().empty());
  io().RemoveReactor(&listener);
  ASSERT_EQ(listener.ended.size(), 1u);
  EXPECT_EQ(listener.ended[0].first, 5100);
  ASSERT_EQ(listener.ended[0].second.size(), 1u);
  EXPECT_EQ(listener.ended[0].second[0], a);

  // With PICKFIRST off the prompt empties the pick-first set and asks.
  main->SelectByPoint(OdGePoint3d(5, 0, 0), 0.1, true);
  InputTest::Host()->setPICKFIRST(false);
  CJxSelectionSetImpl other(db());
  Script(L"5,5\n\n");
  EXPECT_EQ(io().DoSSGet(CJxUserIO::eSelectAuto, &other, 0x7F1FF, CJxString(), CJxString(), nullptr, nullptr, false,
                         0, nullptr),
            5100);
  EXPECT_TRUE(main->IsEmpty());
  EXPECT_EQ(other.GetLength(), 1);
  EXPECT_TRUE(transcript().contains(QStringLiteral("1 found"))) << transcript().toStdString();
  InputTest::Host()->setPICKFIRST(true);
}

TEST_F(PickFirst, GroupsAreSelectedByName)
{
  InputTest::Host()->setPICKFIRST(false);
  lineOf(db(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId b = lineOf(db(), OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0));
  {
    OdDbDictionaryPtr groups = OdDbDictionary::cast(db()->getGroupDictionaryId(true).openObject(OdDb::kForWrite).get());
    OdDbGroupPtr g = OdDbGroup::createObject();
    groups->setAt(OdString(L"DOORS"), g.get());
    ASSERT_EQ(g->append(b), eOk);
  }
  CJxSelectionSetImpl set(db());
  // A name the drawing lacks is refused and asked again; "?" lists them.
  Script(L"_G\nNOSUCH\n?\nDOORS\n\n");
  EXPECT_EQ(io().DoSSGet(CJxUserIO::eSelectAuto, &set, 0x7F1FF, CJxString(), CJxString(), nullptr, nullptr, false, 0,
                         nullptr),
            5100);
  ASSERT_EQ(set.GetLength(), 1);
  EXPECT_EQ(set.GetId(0), b);
  EXPECT_TRUE(transcript().contains(QStringLiteral("Invalid EGroup name."))) << transcript().toStdString();
  InputTest::Host()->setPICKFIRST(true);
}

// What the input-context reactors hear of nested picks.
struct NestedPickListener : CJxInputContextReactor {
  std::vector<std::string> heard;
  OdArray<OdDbObjectId> path;
  OdGePoint3d point;
  void BeginNentsel(CJxUserIO*) override { heard.push_back("begin"); }
  void EndNentsel(int result, CJxUserIO*) override { heard.push_back("end " + std::to_string(result)); }
  void EndNentsel(int result, CJxUserIO*, const OdDbFullSubentPath& p, const OdGePoint3d& at) override
  {
    heard.push_back("path " + std::to_string(result));
    path = p.objectIds();
    point = at;
  }
  void BeginEntsel(CJxUserIO*) override { heard.push_back("entity pick"); }
};

// A block of a line inside a block inside model space: the pick names the
// line, the two references that hold it from the outermost down, and the
// transform of both. The input-context reactors hear the pick begin and
// end, with the path and the point.
TEST_F(PickFirst, ANestedPickGivesTheInnermostEntityItsContainersAndTransform)
{
  NestedPickListener listener;
  io().AddReactor(&listener);
  auto block = [&](const wchar_t* name) {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db()->getBlockTableId().openObject(OdDb::kForWrite).get());
    OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::createObject();
    b->setName(name);
    return table->add(b.get());
  };
  auto insert = [&](const OdDbObjectId& into, const OdDbObjectId& shown, const OdGePoint3d& at) {
    OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
    r->setDatabaseDefaults(db());
    r->setBlockTableRecord(shown);
    r->setPosition(at);
    OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(into.openObject(OdDb::kForWrite).get());
    return owner->appendOdDbEntity(r.get());
  };
  const OdDbObjectId inner = block(L"INNER");
  OdDbLinePtr l = OdDbLine::createObject();
  l->setDatabaseDefaults(db());
  l->setEndPoint(OdGePoint3d(2, 0, 0));
  const OdDbObjectId leaf =
    OdDbBlockTableRecord::cast(inner.openObject(OdDb::kForWrite).get())->appendOdDbEntity(l.get());
  const OdDbObjectId outer = block(L"OUTER");
  const OdDbObjectId innerRef = insert(outer, inner, OdGePoint3d(10, 0, 0));
  const OdDbObjectId outerRef = insert(db()->getModelSpaceId(), outer, OdGePoint3d(100, 0, 0));

  CJxSelectionSetImpl set(db());
  OdGePoint3d point(111, 0, 0);
  OdGeMatrix3d transform;
  OdArray<OdDbObjectId> containers;
  Script(L"");
  EXPECT_EQ(io().DoNentsel(CJxString(L"Select: "), &set, nullptr, point, 1, transform, containers, 0, 0, nullptr), 5100);
  ASSERT_EQ(set.GetLength(), 1);
  EXPECT_EQ(set.GetId(0), leaf);
  ASSERT_EQ(containers.size(), 2u);
  EXPECT_EQ(containers[0], outerRef);
  EXPECT_EQ(containers[1], innerRef);
  EXPECT_EQ(transform * OdGePoint3d(0, 0, 0), OdGePoint3d(110, 0, 0));
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"begin", "end 5100", "path 5100"}));
  EXPECT_EQ(listener.path, (OdArray<OdDbObjectId>{outerRef, innerRef, leaf}));
  EXPECT_EQ(listener.point, OdGePoint3d(111, 0, 0));

  // A pick beside everything finds nothing and no containers.
  listener.heard.clear();
  CJxSelectionSetImpl none(db());
  OdGePoint3d away(50, 50, 0);
  Script(L"");
  EXPECT_EQ(io().DoNentsel(CJxString(L"Select: "), &none, nullptr, away, 1, transform, containers, 0, 0, nullptr), -5001);
  EXPECT_TRUE(containers.isEmpty());
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"begin", "end -5001", "path -5001"}));
  EXPECT_TRUE(listener.path.isEmpty());
  EXPECT_EQ(listener.point, OdGePoint3d(50, 50, 0));
  io().RemoveReactor(&listener);
}

} // namespace
