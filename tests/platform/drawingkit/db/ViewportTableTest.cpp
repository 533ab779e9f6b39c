// The model-space tiles of the viewport table: several records bear
// "*Active", one of them (at first the first) is active, and which one that
// is survives writing the drawing and reading it back; making a record
// active keeps the table's order.
#include "DbTestKit.h"
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <OdError.h>
#include <gtest/gtest.h>
#include <vector>

namespace {
using Kit = DbTestKit;

// Opens the table for write and returns the id the table gives the new record. The tile always
// runs from 0 to 1 in y, so left and right alone set it apart from others.
OdDbObjectId addTile(OdDbDatabase* db, const wchar_t* name, double left, double right)
{
  OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject(OdDb::kForWrite).get());
  OdDbViewportTableRecordPtr tile = OdDbViewportTableRecord::createObject();
  tile->setName(name);
  tile->setLowerLeftCorner(OdGePoint2d(left, 0));
  tile->setUpperRightCorner(OdGePoint2d(right, 1));
  return table->add(tile.get());
}

// Opens the table anew on each call, so the answer is the table's present state and not one kept
// from before a change.
OdDbObjectId activeTile(OdDbDatabase* db)
{
  return OdDbViewportTable::cast(db->getViewportTableId().openObject().get())->getActiveViewportId();
}

TEST(ViewportTable, TilesShareTheActiveNameAndTheChosenOneStaysActive)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  const OdDbObjectId first = activeTile(db);
  ASSERT_FALSE(first.isNull());
  const OdDbObjectId second = addTile(db, L"*Active", 0.5, 1);
  EXPECT_FALSE(second.isNull());
  // Adding a second "*Active" record must not move the choice away from the first.
  EXPECT_EQ(activeTile(db), first);
  // Other names stay unique.
  addTile(db, L"SAVED", 0, 1);
  // Differs from "SAVED" in case alone, so this also shows that names are compared without regard
  // to case.
  EXPECT_THROW(addTile(db, L"saved", 0, 1), OdError);

  {
    // The block ends the write access before activeTile opens the table again.
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject(OdDb::kForWrite).get());
    table->SetActiveViewport(second);
    // A null id is refused by an exception, and the choice made just before must outlast the
    // failed call.
    EXPECT_THROW(table->SetActiveViewport(OdDbObjectId()), OdError);
  }
  EXPECT_EQ(activeTile(db), second);

  Kit::TempDir dir;
  OdDbDatabasePtr back = Kit::roundTrip(db, dir.path("tiles.dxf"));
  // The ids of db mean nothing in the drawing read back, so the second tile is known by its left
  // edge, 0.5.
  OdDbViewportTableRecordPtr active = OdDbViewportTableRecord::cast(activeTile(back).openObject().get());
  ASSERT_FALSE(active.isNull());
  EXPECT_DOUBLE_EQ(active->lowerLeftCorner().x, 0.5);
  int tiles = 0;
  OdDbViewportTablePtr table = OdDbViewportTable::cast(back->getViewportTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    if (OdDbViewportTableRecord::cast(it->getRecordId().openObject().get())->getName().iCompare(L"*Active") == 0)
      ++tiles;
  // The tile the database began with and the one added; "SAVED" is not counted.
  EXPECT_EQ(tiles, 2);
}

TEST(ViewportTable, AnyRecordIsMadeActiveAndTheOrderStays)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  const OdDbObjectId first = activeTile(db);
  const OdDbObjectId second = addTile(db, L"*Active", 0.5, 1);
  const OdDbObjectId saved = addTile(db, L"SAVED", 0, 1);
  // Lists the ids in the iterator's order, reading the table afresh at each call.
  auto order = [&] {
    std::vector<OdDbObjectId> ids;
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      ids.push_back(it->getRecordId());
    return ids;
  };
  const std::vector<OdDbObjectId> before = order();
  // The tile present from the start, the second one and "SAVED".
  ASSERT_EQ(before.size(), 3u);
  {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject(OdDb::kForWrite).get());
    table->SetActiveViewport(saved);
    // The saved record is active; the tiles shown stay those of "*Active".
    EXPECT_EQ(table->getActiveViewportId(), saved);
    // Several records share this name, so the lookup has to choose: it stays with the first tile
    // while "SAVED" is active and moves to the second once that is made active.
    EXPECT_EQ(table->getAt(L"*Active"), first);
    table->SetActiveViewport(second);
    EXPECT_EQ(table->getActiveViewportId(), second);
    EXPECT_EQ(table->getAt(L"*Active"), second);
  }
  EXPECT_EQ(order(), before);
  // An erased active record gives way to the tile "*Active" finds.
  {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject(OdDb::kForWrite).get());
    // Active again, so that the erasure below strikes the active record itself.
    table->SetActiveViewport(saved);
  }
  saved.openObject(OdDb::kForWrite)->erase(true);
  // The second tile and not the first, since it was the last "*Active" record to be made active.
  EXPECT_EQ(activeTile(db), second);

  Kit::TempDir dir;
  OdDbDatabasePtr back = Kit::roundTrip(db, dir.path("order.dxf"));
  OdDbViewportTableRecordPtr active = OdDbViewportTableRecord::cast(activeTile(back).openObject().get());
  ASSERT_FALSE(active.isNull());
  EXPECT_DOUBLE_EQ(active->lowerLeftCorner().x, 0.5);
}

} // namespace
