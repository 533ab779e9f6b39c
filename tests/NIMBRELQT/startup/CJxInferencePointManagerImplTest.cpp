// Inference points: point entities on a locked layer of their own, marked
// by their application's extended data, shown, hidden and cleared together,
// and offered to the object tracking of the drawing's document while shown.
#include "InputTestSupport.h"
#include "CJxInferencePointManagerImpl.h"
#include <CJxViewImpl.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbDictionary.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdDbPoint.h>
#include <OdDbRegAppTable.h>
#include <OdDbHostAppServices.h>
#include <OdResBuf.h>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Counts the point entities of model space only; a point placed on a sheet does not show in this
// number. The iterator steps over erased entities by default, so the count drops when points are
// erased.
int pointsIn(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  int n = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    n += !OdDbPoint::cast(it->objectId().openObject().get()).isNull();
  return n;
}

// Gives a null pointer when the drawing has no such layer: the look-up yields a null id and
// opening that yields null. The tests use this to see whether the layer was made. A caller that
// asks for write access has to let the pointer go before the manager works on the layer.
OdDbLayerTableRecordPtr pointsLayer(OdDbDatabase* db, OdDb::OpenMode mode = OdDb::kForRead)
{
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
  return OdDbLayerTableRecord::cast(
    layers->getAt(CJxInferencePointManager::JX_POINTS_LAYER).openObject(mode).get());
}

// Google Test builds a new fixture for each test, so each one starts with a manager that knows no
// drawing and has to call AddDatabase itself.
class InferencePoints : public ::testing::Test, public PromptFixture {
protected:
  CJxInferencePointManagerImpl manager;
  CJxViewImpl view;
};

TEST_F(InferencePoints, AreEntitiesOfTheDrawingOnTheirLockedLayer)
{
  OdArray<OdDbObjectId> none;
  // Starts as a valid pointer on purpose: the null check after the failed call then proves that
  // GetEntities resets it.
  OdArray<OdDbObjectId>* ids = &none;
  // A drawing that was never added has no list and takes nothing.
  EXPECT_FALSE(manager.GetEntities(db(), ids));
  EXPECT_EQ(ids, nullptr);
  // Without AddDatabase the call must leave no trace in the drawing, neither an entity nor the
  // layer.
  manager.Add(db(), OdGePoint3d(1, 1, 0));
  EXPECT_EQ(pointsIn(db()), 0);
  EXPECT_TRUE(pointsLayer(db()).isNull());

  manager.AddDatabase(db());
  manager.Add(db(), OdGePoint3d(1, 1, 0));
  manager.Add(db(), OdGePoint3d(2, 2, 0));
  ASSERT_TRUE(manager.GetEntities(db(), ids));
  ASSERT_EQ(ids->size(), 2u);
  EXPECT_EQ(pointsIn(db()), 2);

  OdDbLayerTableRecordPtr layer = pointsLayer(db());
  ASSERT_FALSE(layer.isNull());
  EXPECT_TRUE(layer->isLocked());
  EXPECT_FALSE(layer->isFrozen());
  EXPECT_FALSE(layer->isOff());
  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(db()->getRegAppTableId().openObject().get());
  // Extended data may only carry an application name registered in the drawing, so Add has to make
  // this record as well as the point.
  EXPECT_FALSE(apps->getAt(CJxInferencePointManager::JX_POINTS_XDATA_APP).isNull());

  OdDbPointPtr second = OdDbPoint::cast((*ids)[1].openObject().get());
  ASSERT_FALSE(second.isNull());
  EXPECT_EQ(second->position(), OdGePoint3d(2, 2, 0));
  EXPECT_EQ(second->layerId(), layer->objectId());
  // The mark is the application's name alone: one group 1001, no items.
  OdResBufPtr mark = second->xData();
  ASSERT_FALSE(mark.isNull());
  EXPECT_EQ(mark->restype(), 1001);
  EXPECT_EQ(mark->getString(), OdString(CJxInferencePointManager::JX_POINTS_XDATA_APP));
  EXPECT_TRUE(mark->next().isNull());

  // The list goes; the entities stay in the drawing.
  manager.RemoveDatabase(db());
  EXPECT_FALSE(manager.GetEntities(db(), ids));
  EXPECT_EQ(pointsIn(db()), 2);
}

TEST_F(InferencePoints, AddThawsLocksAndTurnsOnTheirLayer)
{
  manager.AddDatabase(db());
  manager.Add(db(), OdGePoint3d(1, 1, 0));
  {
    // The inner scope releases the layer opened for write, so the changes are complete and the
    // layer is closed before Add works with it.
    OdDbLayerTableRecordPtr layer = pointsLayer(db(), OdDb::kForWrite);
    // Each flag is set to the opposite of what Add leaves, so the checks below pass only if the
    // second Add puts all three back.
    layer->setIsFrozen(true);
    layer->setIsLocked(false);
    layer->setIsOff(true);
  }
  manager.Add(db(), OdGePoint3d(3, 3, 0));
  OdDbLayerTableRecordPtr layer = pointsLayer(db());
  EXPECT_FALSE(layer->isFrozen());
  EXPECT_TRUE(layer->isLocked());
  EXPECT_FALSE(layer->isOff());
  EXPECT_EQ(pointsIn(db()), 2);
}

TEST_F(InferencePoints, VisiblePointsAreOfferedToObjectTracking)
{
  manager.AddDatabase(db());
  manager.Add(db(), OdGePoint3d(1, 1, 0));
  manager.Add(db(), OdGePoint3d(2, 2, 0));
  // AddTempPoints is given the database, the view and this hit-test information, so the document
  // whose tracking points are read through io() has to be set here first.
  io().GetHitTestInfo().SetDocument(&doc);

  manager.AddTempPoints(db(), &view, &io().GetHitTestInfo());
  ASSERT_EQ(io().GetOtrackBasePoints().size(), 2u);
  // Node is the snap mode that belongs to point entities. The points come in the order they were
  // added, so index 1 is (2, 2, 0).
  EXPECT_EQ(io().GetOtrackBasePoints()[0].GetMode(), CJxOsnapPoint::kNode);
  EXPECT_EQ(io().GetOtrackBasePoints()[1].GetPoint(), OdGePoint3d(2, 2, 0));

  // No view, no hit-test information, a hidden cursor: nothing offered.
  io().ClearOtrackBasePoints();
  // The list was emptied just before, so one check after the three calls covers them all: a point
  // offered by any of them would still be in it.
  manager.AddTempPoints(db(), nullptr, &io().GetHitTestInfo());
  manager.AddTempPoints(db(), &view, nullptr);
  io().GetHitTestInfo().DisableCursor();
  manager.AddTempPoints(db(), &view, &io().GetHitTestInfo());
  // Enables the cursor again; otherwise the empty list after Hide could come from the disabled
  // cursor and would prove nothing about hidden points.
  io().GetHitTestInfo().ClearCursorDisableCount();
  EXPECT_TRUE(io().GetOtrackBasePoints().empty());

  // Hidden points are invisible entities and are not offered; shown ones are.
  manager.Hide(db());
  OdArray<OdDbObjectId>* ids = nullptr;
  ASSERT_TRUE(manager.GetEntities(db(), ids));
  EXPECT_EQ(OdDbEntity::cast((*ids)[0].openObject().get())->visibility(), OdDb::kInvisible);
  manager.AddTempPoints(db(), &view, &io().GetHitTestInfo());
  EXPECT_TRUE(io().GetOtrackBasePoints().empty());

  // The list is still empty here, so the two points counted below come from Show itself, with no
  // further call of AddTempPoints.
  manager.Show(db(), &view);
  EXPECT_EQ(OdDbEntity::cast((*ids)[0].openObject().get())->visibility(), OdDb::kVisible);
  EXPECT_EQ(io().GetOtrackBasePoints().size(), 2u);
}

TEST_F(InferencePoints, ClearErasesThePointsAndTheirDictionary)
{
  manager.AddDatabase(db());
  manager.Add(db(), OdGePoint3d(1, 1, 0));
  manager.Add(db(), OdGePoint3d(2, 2, 0));
  OdArray<OdDbObjectId>* ids = nullptr;
  ASSERT_TRUE(manager.GetEntities(db(), ids));
  // A point erased by the user is passed over.
  (*ids)[0].openObject(OdDb::kForWrite)->erase();

  // A dictionary of the name left in the drawing goes with its entries.
  OdDbObjectId entryId;
  {
    // Both dictionaries are released at the end of this block, before Clear has to change them.
    // Only the id of the entry is kept, to ask about it afterwards.
    OdDbDictionaryPtr named =
      OdDbDictionary::cast(db()->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite).get());
    OdDbDictionaryPtr left = OdDbDictionary::createObject();
    named->setAt(CJxInferencePointManager::JX_INFERENCE_POINTS, left);
    OdDbDictionaryPtr entry = OdDbDictionary::createObject();
    entryId = left->setAt(L"ENTRY", entry);
  }

  manager.Clear(db());
  EXPECT_EQ(pointsIn(db()), 0);
  // Clearing empties the list but keeps the drawing known: GetEntities still succeeds, unlike
  // after RemoveDatabase.
  ASSERT_TRUE(manager.GetEntities(db(), ids));
  EXPECT_TRUE(ids->empty());
  OdDbDictionaryPtr named = OdDbDictionary::cast(db()->getNamedObjectsDictionaryId().openObject().get());
  EXPECT_TRUE(named->getAt(CJxInferencePointManager::JX_INFERENCE_POINTS).isNull());
  // Taking the name out of the named objects dictionary is not enough; the entry inside must be
  // erased too.
  EXPECT_TRUE(entryId.isErased());

  io().GetHitTestInfo().SetDocument(&doc);
  manager.Show(db(), &view);
  EXPECT_TRUE(io().GetOtrackBasePoints().empty());
}

// A point added while a viewport of a sheet is worked in goes where the
// drawing's new entities go, the model, marked with its application's name
// alone; saved, ezdxf reads it there with that mark, and the sheet holds
// only what it held.
TEST_F(InferencePoints, AddedThroughASheetsViewportThePointIsTheModelsMarkedOne)
{
  // Declared before the drawing, so it is destroyed after it: the folder is removed only once the
  // drawing read from it has been released.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString sheet = dir.filePath(QStringLiteral("sheet.dxf")), saved = dir.filePath(QStringLiteral("saved.dxf"));
  // Answers the trimmed output of the script, or a text starting with "python failed: " when it
  // does not start, runs over 60 seconds or exits with an error. A failure thus shows up in the
  // comparison of the caller.
  auto python = [](const QString& code, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), code} + args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
      return QStringLiteral("python failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
  };
  // The script prints nothing when it succeeds, so an empty answer means the file was written.
  ASSERT_EQ(python(QStringLiteral("import sys, ezdxf\n"
                                  "doc = ezdxf.new('R2010')\n"
                                  "s = doc.layouts.get('Layout1')\n"
                                  "s.add_viewport(center=(100, 100), size=(150, 100), view_center_point=(0, 0),"
                                  " view_height=20)\n"
                                  "doc.layouts.set_active_layout('Layout1')\n"
                                  "doc.header['$TILEMODE'] = 0\n"
                                  "doc.saveas(sys.argv[1])\n"),
                   {sheet}),
            QString());
  OdDbDatabasePtr drawing = InputTest::Host()->readFile(OdString(sheet.toStdWString().c_str()));
  ASSERT_FALSE(drawing.isNull());
  // The sheet must be the active space; with the model active, the point would land there without
  // any viewport being involved.
  ASSERT_FALSE(drawing->getTILEMODE());
  // The viewport ezdxf wrote besides the paper's own.
  drawing->setSysVar(L"CVPORT", OdResBuf::newRb(5003, OdInt16(2)).get());
  ASSERT_FALSE(drawing->sheetViewportId().isNull());
  manager.AddDatabase(drawing.get());
  manager.Add(drawing.get(), OdGePoint3d(3, 3, 0));
  drawing->dxfOut(OdString(saved.toStdWString().c_str()));
  // Prints one line for each point in the model and on the sheet: layout, layer, the application
  // names in its extended data, and the items under this name. get_xdata leaves out the leading
  // name, so a bare mark prints as [].
  const QString read = python(QStringLiteral("import sys, ezdxf\n"
                                             "doc = ezdxf.readfile(sys.argv[1])\n"
                                             "for name in ('Model', 'Layout1'):\n"
                                             "    for e in doc.layouts.get(name).query('POINT'):\n"
                                             "        print(name, e.dxf.layer, list(e.xdata.data.keys()),"
                                             " [list(t) for t in e.get_xdata(%1)])\n")
                                .arg(QStringLiteral("'") +
                                     QString::fromWCharArray(CJxInferencePointManager::JX_POINTS_XDATA_APP) +
                                     QStringLiteral("'")),
                              {saved});
  // The whole output must be this one line, so a second point in the model or any point on the
  // sheet fails the comparison.
  EXPECT_EQ(read, QStringLiteral("Model %1 ['%2'] []")
                    .arg(QString::fromWCharArray(CJxInferencePointManager::JX_POINTS_LAYER),
                         QString::fromWCharArray(CJxInferencePointManager::JX_POINTS_XDATA_APP)))
    << read.toStdString();
  // The manager belongs to the fixture and outlives the local drawing, so it has to forget the
  // database before that is released.
  manager.RemoveDatabase(drawing.get());
}

} // namespace
