// Selection by geometry: on a drawing another program (python3-ezdxf) wrote,
// windows, crossing windows, polygons, crossing polygons and fences, with a
// type filter or none, pick exactly the entities that program computes
// from their geometry; and the set's own rules (picks, remove mode, records,
// reactors, the layer remove flags, last and previous).
#include "RenderTestKit.h"
#include <CJxScene.h>
#include <CJxSelectionSetImpl.h>
#include <CJxSelectionSetReactor.h>
#include <OdDbCircle.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbXline.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbViewport.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <vector>

using namespace RenderTest;

namespace {

std::set<QString> handlesOf(const CJxSelectionSet& set)
{
  std::set<QString> out;
  for (int i = 0; i < set.GetLength(); ++i)
    out.insert(QString::fromStdWString(set.GetId(i).getHandle().ascii().c_str()));
  return out;
}

std::set<QString> stringsOf(const QJsonValue& value)
{
  std::set<QString> out;
  for (const QJsonValue& v : value.toArray())
    out.insert(v.toString());
  return out;
}

TEST(SelectionByGeometry, RegionsPickWhatTheWriterComputesFromTheGeometry)
{
  QTemporaryDir dir;
  const QString drawing = dir.filePath(QStringLiteral("selection.dxf"));
  const QString expected = dir.filePath(QStringLiteral("selection.json"));
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(TS_SOURCE_DIR "/tests/platform/render/make_selection_drawing.py"), drawing, expected});
  ASSERT_TRUE(python.waitForFinished(60000)) << "python3 did not finish";
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  OdDbDatabasePtr db = Services().readFile(OdString(drawing.toStdWString().c_str()));
  QFile file(expected);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).array();
  ASSERT_EQ(cases.size(), 6);

  CJxSelectionSetImpl set(db.get());
  int checked = 0;
  for (const QJsonValue& value : cases) {
    const QJsonObject c = value.toObject();
    const QString region = c.value(QStringLiteral("region")).toString();
    const QString only = c.value(QStringLiteral("only")).toString();
    OdArray<OdGePoint3d> points;
    for (const QJsonValue& p : c.value(QStringLiteral("points")).toArray())
      points.append(OdGePoint3d(p.toArray().at(0).toDouble(), p.toArray().at(1).toDouble(), 0));
    if (only == QLatin1String("CIRCLE"))
      set.SetObjectFilter([](const OdDbEntity& e) { return e.isKindOf(OdDbCircle::desc()); });
    else
      set.ClearObjectFilters();
    const std::set<QString> unsure = stringsOf(c.value(QStringLiteral("unsure")));
    auto sure = [&](std::set<QString> handles) {
      for (const QString& h : unsure)
        handles.erase(h);
      return handles;
    };
    const std::string label = (region + QLatin1Char(' ') + only).toStdString();
    if (region != QLatin1String("fence")) {
      set.Clear();
      if (region == QLatin1String("window"))
        set.SelectByWindow(points[0], points[2]);
      else
        set.SelectByPolygon(points);
      EXPECT_EQ(sure(handlesOf(set)), stringsOf(c.value(QStringLiteral("inside")))) << label << " inside";
      ++checked;
    }
    set.Clear();
    if (region == QLatin1String("window"))
      set.SelectByCrossingWindow(points[2], points[0]);
    else if (region == QLatin1String("polygon"))
      set.SelectByCrossingPolygon(points);
    else
      set.SelectByFence(points);
    EXPECT_EQ(sure(handlesOf(set)), stringsOf(c.value(QStringLiteral("meets")))) << label << " meets";
    EXPECT_EQ(set.GetFound(), set.GetLength()) << label;
    ++checked;
  }
  EXPECT_EQ(checked, 10);
}

// A drawing of a few known entities: a line across (0,0)-(10,0), a circle
// about (20,0) of radius 2 and a line on the layer "Locked".
struct Small {
  OdDbDatabasePtr db = NewDrawing();
  OdDbObjectId line, circle, onLocked, locked;
  Small()
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(0, 0, 0));
    l->setEndPoint(OdGePoint3d(10, 0, 0));
    line = Append(db.get(), l.get());
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setCenter(OdGePoint3d(20, 0, 0));
    c->setRadius(2);
    circle = Append(db.get(), c.get());
    locked = AddLayer(db.get(), L"Locked", 1);
    OdDbLinePtr m = OdDbLine::createObject();
    m->setStartPoint(OdGePoint3d(0, 5, 0));
    m->setEndPoint(OdGePoint3d(10, 5, 0));
    onLocked = Append(db.get(), m.get());
    OdDbEntityPtr e = OdDbEntity::cast(onLocked.openObject(OdDb::kForWrite).get());
    e->setLayer(locked);
  }
};

TEST(SelectionByGeometry, APickTakesTheNearestWithinTheApertureAndACircleIsNotItsBox)
{
  Small s;
  CJxSelectionSetImpl set(s.db.get());
  // Inside the circle's box but half a unit from its curve.
  EXPECT_EQ(set.SelectByPoint(OdGePoint3d(21.8, 1.8, 0), 0.2), 0);
  EXPECT_EQ(set.SelectByPoint(OdGePoint3d(22.1, 0, 0), 0.2), 1);
  EXPECT_TRUE(set.IsMember(s.circle));
  // Between the two lines, nearer the lower one.
  set.Clear();
  EXPECT_EQ(set.SelectByPoint(OdGePoint3d(5, 2, 0), 4), 1);
  EXPECT_EQ(set.GetId(0), s.line);
  set.Clear();
  EXPECT_EQ(set.SelectByPoint(OdGePoint3d(5, 2, 0), 4, false), 2);
  // A window around the circle's centre only meets nothing; a crossing
  // window through its curve takes it.
  set.Clear();
  EXPECT_EQ(set.SelectByCrossingWindow(OdGePoint3d(19, -1, 0), OdGePoint3d(21, 1, 0)), 0);
  EXPECT_EQ(set.SelectByCrossingWindow(OdGePoint3d(21, -1, 0), OdGePoint3d(23, 1, 0)), 1);
  // A box drawn left to right is a window, right to left a crossing one.
  set.Clear();
  EXPECT_EQ(set.SelectByBox(OdGePoint3d(-1, -1, 0), OdGePoint3d(5, 6, 0)), 0);
  EXPECT_EQ(set.SelectByBox(OdGePoint3d(5, 6, 0), OdGePoint3d(-1, -1, 0)), 2);
}

struct Heard : CJxSelectionSetReactor {
  int started = 0, ended = 0, appended = 0, removed = 0;
  void OnSelectionStarted(const CJxSelectionData*) override { ++started; }
  void OnSelectionEnded() override { ++ended; }
  void OnObjectAppended(const OdDbObjectId&) override { ++appended; }
  void OnObjectRemoved(const OdDbObjectId&) override { ++removed; }
};

TEST(SelectionByGeometry, RemoveModeRecordsReactorsAndTheLayerFlags)
{
  OdStaticRxObject<Heard> heard;
  Small s;
  CJxSelectionSetImpl set(s.db.get());
  set.AddReactor(&heard);
  EXPECT_EQ(set.SelectAll(), 3);
  EXPECT_EQ(heard.appended, 3);
  set.SetRemoveMode(true);
  EXPECT_EQ(set.SelectByWindow(OdGePoint3d(-1, -1, 0), OdGePoint3d(11, 1, 0)), 1);
  EXPECT_FALSE(set.IsMember(s.line));
  EXPECT_EQ(heard.removed, 1);
  set.SetRemoveMode(false);
  // Two steps, each with its points: the window's two corners.
  ASSERT_EQ(set.GetRecordCount(), 2);
  EXPECT_TRUE(set.GetRecord(1)->IsRemoval());
  EXPECT_EQ(set.GetRecord(1)->GetInputPoints().size(), 2u);
  EXPECT_EQ(set.GetPickPoints().size(), 2u);
  EXPECT_EQ(heard.started, 2);
  EXPECT_EQ(heard.ended, 2);
  // The layer flags: only the entity on the locked layer goes.
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(s.locked.openObject(OdDb::kForWrite).get());
    layer->setIsLocked(true);
  }
  set.Remove(CJxSelectionSet::kRemoveFrozen | CJxSelectionSet::kRemoveOff, nullptr, false);
  EXPECT_EQ(set.GetLength(), 2);
  set.Remove(CJxSelectionSet::kRemoveLocked, nullptr, false);
  EXPECT_EQ(set.GetLength(), 1);
  EXPECT_TRUE(set.IsMember(s.circle));
  set.RemoveReactor(&heard);
}

TEST(SelectionByGeometry, LastAndPreviousSkipErasedEntitiesAndPassTheFilter)
{
  Small s;
  CJxSelectionSetImpl set(s.db.get());
  EXPECT_EQ(set.SelectLast(), 1);
  EXPECT_EQ(set.GetId(0), s.onLocked);
  s.onLocked.openObject(OdDb::kForWrite)->erase();
  set.Clear();
  EXPECT_EQ(set.SelectLast(), 1);
  EXPECT_EQ(set.GetId(0), s.circle);
  OdArray<OdDbObjectId> previous;
  previous.append(s.line);
  previous.append(s.onLocked);
  previous.append(s.circle);
  set.Clear();
  set.SetObjectFilter([](const OdDbEntity& e) { return e.isKindOf(OdDbLine::desc()); });
  EXPECT_TRUE(set.SelectPrevious(previous));
  EXPECT_EQ(set.GetLength(), 1);
  EXPECT_EQ(set.GetId(0), s.line);
  EXPECT_FALSE(set.SelectPrevious(OdArray<OdDbObjectId>()));
  // Erased entities leave with the first remove flag.
  s.line.openObject(OdDb::kForWrite)->erase();
  set.Remove(CJxSelectionSet::kRemoveErased, nullptr, false);
  EXPECT_TRUE(set.IsEmpty());
}

std::vector<OdDbObjectId> idsOf(const CJxSelectionSet& set)
{
  std::vector<OdDbObjectId> out;
  for (int i = 0; i < set.GetLength(); ++i)
    out.push_back(set.GetId(i));
  return out;
}

// A scene kept up to date entity by entity selects what the entities are
// now, in drawing order, through a window over much of the drawing (one pass
// over the boxes) and through a small one (the index): an infinite line lies
// inside no window but crosses one; a moved, an erased and a new entity count
// where they are.
TEST(SelectionByGeometry, AKeptSceneSelectsWhatItsEntitiesAreNowOverLargeAndSmallWindows)
{
  Small s;
  OdDbXlinePtr x = OdDbXline::createObject();
  x->setBasePoint(OdGePoint3d(0, -3, 0));
  x->setUnitDir(OdGeVector3d(1, 0, 0));
  const OdDbObjectId xline = Append(s.db.get(), x.get());
  OdDbLinePtr far = OdDbLine::createObject();
  far->setStartPoint(OdGePoint3d(100, 100, 0));
  far->setEndPoint(OdGePoint3d(101, 101, 0));
  Append(s.db.get(), far.get());
  CJxScene scene(s.db.get());
  scene.Build(s.db->getModelSpaceId());
  CJxSelectionSetImpl set(s.db.get(), &scene);
  const OdGePoint3d large0(-1, -3.5, 0), large1(60, 60, 0), small0(-0.5, -0.5, 0), small1(10.5, 0.5, 0);
  auto window = [&](const OdGePoint3d& a, const OdGePoint3d& b, bool crossing) {
    set.Clear();
    crossing ? set.SelectByCrossingWindow(a, b) : set.SelectByWindow(a, b);
    return idsOf(set);
  };
  using Ids = std::vector<OdDbObjectId>;
  EXPECT_EQ(window(large0, large1, false), (Ids{s.line, s.circle, s.onLocked}));
  EXPECT_EQ(window(large0, large1, true), (Ids{s.line, s.circle, s.onLocked, xline}));
  EXPECT_EQ(window(small0, small1, false), Ids{s.line});
  EXPECT_EQ(window(small0, OdGePoint3d(10.5, 6, 0), true), (Ids{s.line, s.onLocked}));

  std::vector<CJxScene::Area> changed;
  bool everywhere = false;
  OdDbLinePtr moved = OdDbLine::cast(s.line.openObject(OdDb::kForWrite).get());
  moved->setStartPoint(OdGePoint3d(200, 200, 0));
  moved->setEndPoint(OdGePoint3d(201, 201, 0));
  moved.release();
  scene.Update(s.line, changed, everywhere);
  s.circle.openObject(OdDb::kForWrite)->erase();
  scene.Update(s.circle, changed, everywhere);
  OdDbLinePtr added = OdDbLine::createObject();
  added->setStartPoint(OdGePoint3d(1, 0, 0));
  added->setEndPoint(OdGePoint3d(2, 0, 0));
  const OdDbObjectId fresh = Append(s.db.get(), added.get());
  scene.Update(fresh, changed, everywhere);
  EXPECT_EQ(window(large0, large1, false), (Ids{s.onLocked, fresh}));
  EXPECT_EQ(window(large0, large1, true), (Ids{s.onLocked, xline, fresh}));
  EXPECT_EQ(window(small0, small1, false), Ids{fresh});
}

TEST(SelectionByGeometry, CreateSelectionSetMakesASetThatSelectsOnceRegistered)
{
  std::unique_ptr<CJxSelectionSet> bare(CreateSelectionSet(nullptr));
  ASSERT_TRUE(bare);
  CJxSelectionSetImpl::Register();
  // Without a context there is no drawing: still the bare set.
  std::unique_ptr<CJxSelectionSet> again(CreateSelectionSet(nullptr));
  ASSERT_TRUE(again);
  EXPECT_EQ(dynamic_cast<CJxSelectionSetImpl*>(again.get()), nullptr);
  EXPECT_NE(bare->GetSerial(), again->GetSerial());
}

} // namespace

// All of a drawing another program wrote with a sheet: the model's
// entities and the sheet's (its viewport among them, not its paper); with
// the flag of the current space, only the model's while the model is
// current, the sheet's while its paper is, the model's again while the
// model is worked in through the sheet's viewport.
TEST(SelectionByGeometry, AllTakesTheWholeDrawingOrWithItsFlagTheCurrentSpace)
{
  QTemporaryDir dir;
  const QString drawing = dir.filePath(QStringLiteral("spaces.dxf"));
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, ezdxf\n"
                               "doc = ezdxf.new('R2010')\n"
                               "msp = doc.modelspace()\n"
                               "msp.add_line((0, 0), (10, 0))\n"
                               "msp.add_circle((20, 0), 2)\n"
                               "sheet = doc.layouts.get('Layout1')\n"
                               "sheet.page_setup(size=(420, 297), margins=(0, 0, 0, 0), units='mm')\n"
                               "sheet.add_viewport(center=(100, 100), size=(150, 100), view_center_point=(5, 0),"
                               " view_height=20)\n"
                               "sheet.add_line((10, 10), (50, 10))\n"
                               "sheet.add_line((10, 20), (50, 20))\n"
                               "doc.saveas(sys.argv[1])\n"),
                drawing});
  ASSERT_TRUE(python.waitForFinished(60000)) << "python3 did not finish";
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  OdDbDatabasePtr db = Services().readFile(OdString(drawing.toStdWString().c_str()));
  ASSERT_FALSE(db.isNull());

  // What each space holds, as the reader took it in.
  auto entitiesOf = [](const OdDbObjectId& space, OdDbObjectId* paper, int* viewportNumber) {
    std::set<OdDbStub*> ids;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(space.openObject().get());
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbViewportPtr vp = OdDbViewport::cast(it->objectId().openObject().get());
      if (!vp.isNull() && vp->number() == 1) {
        *paper = it->objectId();
        continue;
      }
      if (!vp.isNull())
        *viewportNumber = vp->number();
      ids.insert(it->objectId());
    }
    return ids;
  };
  OdDbObjectId paper;
  int viewportNumber = 0;
  const std::set<OdDbStub*> model = entitiesOf(db->getModelSpaceId(), &paper, &viewportNumber);
  const std::set<OdDbStub*> sheet = entitiesOf(db->getPaperSpaceId(), &paper, &viewportNumber);
  ASSERT_EQ(model.size(), 2u);
  ASSERT_EQ(sheet.size(), 3u);
  ASSERT_FALSE(paper.isNull());
  ASSERT_GT(viewportNumber, 1);
  auto membersOf = [](const CJxSelectionSet& set) {
    std::set<OdDbStub*> ids;
    for (const OdDbObjectId& id : set.GetIdArray())
      ids.insert(id);
    return ids;
  };
  std::set<OdDbStub*> everything = model;
  everything.insert(sheet.begin(), sheet.end());

  CJxSelectionSetImpl set(db.get());
  EXPECT_EQ(set.SelectAll(), 5);
  EXPECT_EQ(membersOf(set), everything);
  EXPECT_FALSE(set.IsMember(paper));
  // The filter still decides.
  set.Clear();
  set.SetObjectFilter([](const OdDbEntity& e) { return e.isKindOf(OdDbLine::desc()); });
  EXPECT_EQ(set.SelectAll(), 3);
  set.ClearObjectFilters();

  set.SetRemoveFlags(CJxSelectionSet::kAllInCurrentSpace);
  set.Clear();
  EXPECT_EQ(set.SelectAll(), 2);
  EXPECT_EQ(membersOf(set), model);
  db->setCurrentLayout(L"Layout1");
  ASSERT_EQ(db->currentSpaceId(), db->getPaperSpaceId());
  set.Clear();
  EXPECT_EQ(set.SelectAll(), 3);
  EXPECT_EQ(membersOf(set), sheet);
  db->setSysVar(L"CVPORT", OdResBuf::newRb(5003, viewportNumber));
  ASSERT_EQ(db->currentSpaceId(), db->getModelSpaceId());
  set.Clear();
  EXPECT_EQ(set.SelectAll(), 2);
  EXPECT_EQ(membersOf(set), model);
}

// Picks, windows, crossing windows, fences and Last look in the space the
// drawing shows: the model on the model tab, the sheet's own entities on its
// paper (its viewport among them, never the paper itself), the model again
// while it is worked in through the viewport, and the model for the time a
// pick on the paper looks through a viewport (SetSpace).
TEST(SelectionByGeometry, PlacesAndLastLookInTheSpaceShownNeverAtThePaper)
{
  QTemporaryDir dir;
  const QString drawing = dir.filePath(QStringLiteral("shown.dxf"));
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, ezdxf\n"
                               "doc = ezdxf.new('R2010')\n"
                               "msp = doc.modelspace()\n"
                               "msp.add_line((0, 0), (10, 0))\n"
                               "msp.add_line((0, 5), (10, 5))\n"
                               "msp.add_circle((30, 0), 2)\n"
                               "sheet = doc.layouts.get('Layout1')\n"
                               "sheet.page_setup(size=(420, 297), margins=(0, 0, 0, 0), units='mm')\n"
                               "sheet.add_viewport(center=(100, 100), size=(150, 100), view_center_point=(5, 0),"
                               " view_height=20)\n"
                               "sheet.add_line((10, 10), (50, 10))\n"
                               "sheet.add_line((10, 20), (50, 20))\n"
                               "doc.saveas(sys.argv[1])\n"),
                drawing});
  ASSERT_TRUE(python.waitForFinished(60000)) << "python3 did not finish";
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  OdDbDatabasePtr db = Services().readFile(OdString(drawing.toStdWString().c_str()));
  ASSERT_FALSE(db.isNull());

  // The model's two lines; the sheet's paper, its viewport onto the model
  // and its two lines (the one at y 20 added last).
  std::set<OdDbStub*> modelLines, sheetLines;
  OdDbObjectId paper, viewport, lastLine;
  int viewportNumber = 0;
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
      if (!OdDbLine::cast(it->objectId().openObject().get()).isNull())
        modelLines.insert(it->objectId());
    OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = sheet->newIterator(); !it->done(); it->step()) {
      OdDbViewportPtr vp = OdDbViewport::cast(it->objectId().openObject().get());
      if (vp.isNull()) {
        sheetLines.insert(it->objectId());
        lastLine = it->objectId();
      } else if (vp->number() == 1) {
        paper = it->objectId();
      } else {
        viewport = it->objectId();
        viewportNumber = vp->number();
      }
    }
  }
  ASSERT_EQ(modelLines.size(), 2u);
  ASSERT_EQ(sheetLines.size(), 2u);
  ASSERT_FALSE(paper.isNull());
  ASSERT_FALSE(viewport.isNull());
  std::set<OdDbStub*> onTheSheet = sheetLines;
  onTheSheet.insert(viewport);
  auto membersOf = [](const CJxSelectionSet& set) {
    std::set<OdDbStub*> ids;
    for (const OdDbObjectId& id : set.GetIdArray())
      ids.insert(id);
    return ids;
  };
  const OdGePoint3d low(0, 0, 0), high(60, 30, 0), far1(-1000, -1000, 0), far2(1000, 1000, 0);
  OdArray<OdGePoint3d> fence;
  fence.append(OdGePoint3d(30, 0, 0));
  fence.append(OdGePoint3d(30, 25, 0));

  // The model tab: the window over both spaces' lines takes the model's.
  CJxSelectionSetImpl set(db.get());
  ASSERT_EQ(set.GetSpace(), db->getModelSpaceId());
  EXPECT_EQ(set.SelectByWindow(low, high), 2);
  EXPECT_EQ(membersOf(set), modelLines);

  db->setCurrentLayout(L"Layout1");
  ASSERT_EQ(set.GetSpace(), db->getPaperSpaceId());
  struct Step {
    const char* what;
    std::function<int()> select;
    std::set<OdDbStub*> expected;
  };
  const std::vector<Step> onPaper = {
    {"window", [&] { return set.SelectByWindow(low, high); }, sheetLines},
    {"crossing window over the whole paper", [&] { return set.SelectByCrossingWindow(far1, far2); }, onTheSheet},
    {"window over the whole paper", [&] { return set.SelectByWindow(far1, far2); }, onTheSheet},
    {"box from right to left", [&] { return set.SelectByBox(far2, far1); }, onTheSheet},
    {"fence", [&] { return set.SelectByFence(fence); }, sheetLines},
    {"pick", [&] { return set.SelectByPoint(OdGePoint3d(30, 20, 0), 1, true); }, {lastLine}},
    {"last", [&] { return set.SelectLast(); }, {lastLine}},
  };
  for (const Step& step : onPaper) {
    set.Clear();
    EXPECT_EQ(step.select(), int(step.expected.size())) << step.what;
    EXPECT_EQ(membersOf(set), step.expected) << step.what;
    EXPECT_FALSE(set.IsMember(paper)) << step.what;
  }

  // A pick through a viewport looks in the model for its time.
  set.Clear();
  EXPECT_TRUE(set.SetSpace(db->getModelSpaceId()).isNull());
  EXPECT_EQ(set.SelectByWindow(low, high), 2);
  EXPECT_EQ(membersOf(set), modelLines);
  EXPECT_EQ(set.SetSpace(OdDbObjectId()), db->getModelSpaceId());
  ASSERT_EQ(set.GetSpace(), db->getPaperSpaceId());

  // The model worked in through the viewport.
  db->setSysVar(L"CVPORT", OdResBuf::newRb(5003, viewportNumber));
  ASSERT_EQ(db->currentSpaceId(), db->getModelSpaceId());
  set.Clear();
  EXPECT_EQ(set.SelectByWindow(low, high), 2);
  EXPECT_EQ(membersOf(set), modelLines);
  set.Clear();
  EXPECT_EQ(set.SelectByFence(fence), 1) << "the model's circle";
  EXPECT_FALSE(set.IsMember(paper));
}
