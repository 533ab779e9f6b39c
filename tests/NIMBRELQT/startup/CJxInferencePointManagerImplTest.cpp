// Inference points: markers of a drawing's session kept apart from the
// drawing (nothing is appended to it, no layer or application is
// registered), shown, hidden and cleared together, and offered to the
// object tracking of the drawing's document while shown.
#include "InputTestSupport.h"
#include "CJxInferencePointManagerImpl.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbLayerTable.h>
#include <OdDbObjectIterator.h>
#include <gtest/gtest.h>

namespace {

int entitiesIn(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  int n = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

int layersIn(OdDbDatabase* db)
{
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
  int n = 0;
  for (auto it = layers->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

class InferencePoints : public ::testing::Test, public PromptFixture {
protected:
  OdStaticRxObject<CJxInferencePointManagerImpl> manager;
};

TEST_F(InferencePoints, AreMarkersOfTheSessionNeverEntities)
{
  const int entities = entitiesIn(db()), layers = layersIn(db());
  // A drawing without a list takes nothing.
  manager.Add(db(), OdGePoint3d(1, 1, 0));
  EXPECT_EQ(manager.GetPoints(db()), nullptr);

  manager.DatabaseAttached(&doc);
  manager.Add(db(), OdGePoint3d(1, 1, 0));
  manager.Add(db(), OdGePoint3d(2, 2, 0));
  ASSERT_NE(manager.GetPoints(db()), nullptr);
  EXPECT_EQ(manager.GetPoints(db())->size(), 2u);
  EXPECT_EQ(entitiesIn(db()), entities);
  EXPECT_EQ(layersIn(db()), layers);

  // The document goes: its list goes with it.
  manager.DocumentToBeDestroyed(&doc);
  EXPECT_EQ(manager.GetPoints(db()), nullptr);
}

TEST_F(InferencePoints, ShownPointsAreOfferedToObjectTracking)
{
  manager.DatabaseAttached(&doc);
  manager.Add(db(), OdGePoint3d(1, 1, 0));
  manager.Add(db(), OdGePoint3d(2, 2, 0));
  io().GetHitTestInfo().SetDocument(&doc);

  manager.AddTempPoints(db(), nullptr, &io().GetHitTestInfo());
  ASSERT_EQ(io().GetOtrackBasePoints().size(), 2u);
  EXPECT_EQ(io().GetOtrackBasePoints()[0].GetMode(), CJxOsnapPoint::kNode);
  EXPECT_EQ(io().GetOtrackBasePoints()[1].GetPoint(), OdGePoint3d(2, 2, 0));

  io().ClearOtrackBasePoints();
  manager.Hide(db());
  manager.AddTempPoints(db(), nullptr, &io().GetHitTestInfo());
  EXPECT_TRUE(io().GetOtrackBasePoints().empty());

  manager.Show(db(), nullptr);
  EXPECT_EQ(io().GetOtrackBasePoints().size(), 2u);

  // A hidden cursor takes none.
  io().ClearOtrackBasePoints();
  io().GetHitTestInfo().DisableCursor();
  manager.AddTempPoints(db(), nullptr, &io().GetHitTestInfo());
  EXPECT_TRUE(io().GetOtrackBasePoints().empty());
  io().GetHitTestInfo().ClearCursorDisableCount();

  manager.Clear(db());
  EXPECT_TRUE(manager.GetPoints(db())->empty());
  manager.Show(db(), nullptr);
  EXPECT_TRUE(io().GetOtrackBasePoints().empty());
}

} // namespace
