/*
 * Presents one record of the drawing's viewport table as a tile of the model's screen. Settings of
 * the tile are read from and written to its own record, while the active tile is named by the
 * table, reached through table(). Methods that write begin an undo record, if there is a document,
 * before opening anything for write, and they turn an OdError into 0. Join also changes the layout
 * of the tiles, erasing one record and enlarging another.
 */
#include "vqViewTile_o.h"
#include "vqUtility.h"
#include <OdDbViewportTable.h>
#include <OdError.h>
#include <OdGeContext.h>
#include <algorithm>
#include <array>

vqViewTile_o::vqViewTile_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqViewTileType);
}

// Opens the viewport table as a plain object, which callers cast again. The cast here only tests
// the class, so a null answer covers a missing database, a failed opening and an object of another
// class.
OdSmartPtr<OdDbObject> vqViewTile_o::table(bool forWrite)
{
  CJxDatabase* db = GetJxDatabase();
  OdDbObjectPtr object;
  if (!db || db->getViewportTableId().openObject(object, forWrite ? OdDb::kForWrite : OdDb::kForRead) != eOk)
    return OdDbObjectPtr();
  return OdDbViewportTable::cast(object.get()).isNull() ? OdDbObjectPtr() : object;
}

int vqViewTile_o::get_Active(bool* active)
{
  if (!active || GetObjectId().isNull())
    return 0;
  OdDbViewportTablePtr tiles = OdDbViewportTable::cast(table(false).get());
  if (tiles.isNull())
    return 0;
  *active = tiles->getActiveViewportId() == GetObjectId();
  return 1;
}

// The table names one active viewport, so switching a tile off means passing the activity on to
// another record.
int vqViewTile_o::put_Active(bool active)
{
  if (GetObjectId().isNull() || !GetJxDatabase())
    return 0;
  try {
    if (vqDocument_o* doc = GetvqDoc())
      doc->StartUndoRecord(CJxString());
    OdDbViewportTablePtr tiles = OdDbViewportTable::cast(table(true).get());
    if (tiles.isNull())
      return 0;
    if (active) {
      tiles->SetActiveViewport(GetObjectId());
      return 1;
    }
    // The next record after this one takes the activity; after the last,
    // the first.
    OdDbObjectId first;
    // Remembers whether the record just passed was this tile. With the records A, B and C,
    // switching off B sets it and the next pass activates C. Switching off C ends the loop with it
    // still set, and A is taken below. A table holding just this tile activates it again.
    bool previousWasMine = false;
    for (OdDbSymbolTableIteratorPtr it = tiles->newIterator(true, true); !it->done(); it->step(true, true)) {
      const OdDbObjectId id = it->getRecordId();
      if (id.isNull() || OdDbViewportTableRecord::cast(id.openObject().get()).isNull())
        return 0;
      if (first.isNull())
        first = id;
      if (previousWasMine) {
        tiles->SetActiveViewport(id);
        return 1;
      }
      previousWasMine = id == GetObjectId();
    }
    if (previousWasMine && !first.isNull())
      tiles->SetActiveViewport(first);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqViewTile_o::get_CCSPerViewTile(bool* on)
{
  OdDbViewportTableRecordPtr record = getObjectPtr(false, false);
  if (!on || record.isNull())
    return 0;
  *on = record->isUcsSavedWithViewport();
  return 1;
}

int vqViewTile_o::put_CCSPerViewTile(bool on)
{
  try {
    // Opened for read as a test only, so a tile whose record cannot be opened starts no undo
    // record. The temporary pointer is gone before the record is opened for write.
    if (getObjectPtr(false, false).isNull())
      return 0;
    if (vqDocument_o* doc = GetvqDoc())
      doc->StartUndoRecord(CJxString());
    OdDbViewportTableRecordPtr record = getObjectPtr(true, false);
    if (record.isNull())
      return 0;
    record->setUcsPerViewport(on);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqViewTile_o::get_CSIconAtOrigin(bool* on)
{
  OdDbViewportTableRecordPtr record = getObjectPtr(false, false);
  if (!on || record.isNull())
    return 0;
  *on = record->iconAtOrigin();
  return 1;
}

int vqViewTile_o::get_CSIconIsOn(bool* on)
{
  OdDbViewportTableRecordPtr record = getObjectPtr(false, false);
  if (!on || record.isNull())
    return 0;
  *on = record->iconEnabled();
  return 1;
}

int vqViewTile_o::setIconBit(OdInt16 bit, bool on)
{
  try {
    if (getObjectPtr(false, false).isNull())
      return 0;
    if (vqDocument_o* doc = GetvqDoc())
      doc->StartUndoRecord(CJxString());
    OdDbViewportTableRecordPtr record = getObjectPtr(true, false);
    if (record.isNull())
      return 0;
    const OdInt16 setting = record->ucsIconSetting();
    // Changes one bit and keeps the others: a setting of 3 with bit 2 switched off becomes 3 & ~2
    // = 1, and switching it on again gives 1 | 2 = 3. The casts bring the int results of the bit
    // operators back to OdInt16.
    record->setUcsIconSetting(on ? OdInt16(setting | bit) : OdInt16(setting & ~bit));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Leaves bit 1 alone, so the icon's place can be chosen while the icon is hidden.
int vqViewTile_o::put_CSIconAtOrigin(bool on) { return setIconBit(2, on); }
int vqViewTile_o::put_CSIconIsOn(bool on) { return setIconBit(1, on); }

// Activates the tile of the given name, which need not be the tile this is called on.
int vqViewTile_o::ActivateView(QString const& name)
{
  try {
    OdDbViewportTablePtr tiles = OdDbViewportTable::cast(table(false).get());
    if (tiles.isNull())
      return 0;
    const OdDbObjectId id = tiles->getAt(vqUtility::ConvertQStringToOdString(name));
    if (id.isNull() || OdDbViewportTableRecord::cast(id.openObject().get()).isNull())
      return 0;
    // The table opened for read is let go and opened again for write after the undo record starts,
    // so an unknown name leaves no undo step.
    tiles.release();
    if (vqDocument_o* doc = GetvqDoc())
      doc->StartUndoRecord(CJxString());
    tiles = OdDbViewportTable::cast(table(true).get());
    if (tiles.isNull())
      return 0;
    tiles->SetActiveViewport(id);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Merges the other tile into this one: its record is erased and this one grows over both. Both
// must be in the same database, with model space as the active layout.
int vqViewTile_o::Join(vqViewTile* other)
{
  vqViewTile_o* tile = dynamic_cast<vqViewTile_o*>(other);
  CJxDatabase* db = GetJxDatabase();
  if (!tile || IsSame(other) || tile->GetObjectId() == GetObjectId() || !db || db->getActiveLayoutBTRId() != db->getModelSpaceId())
    return 0;
  OdDbViewportTableRecordPtr mine = getObjectPtr(false, false);
  OdDbViewportTableRecordPtr theirs = tile->getObjectPtr(false, false);
  if (mine.isNull() || theirs.isNull() || theirs->database() != mine->database())
    return 0;
  auto corners = [](OdDbViewportTableRecord* r) {
    const OdGePoint2d ll = r->lowerLeftCorner(), ur = r->upperRightCorner();
    return std::array<OdGePoint2d, 4>{ll, ur, OdGePoint2d(ll.x, ur.y), OdGePoint2d(ur.x, ll.y)};
  };
  const auto a = corners(mine.get()), b = corners(theirs.get());
  // The tiles (0, 0)-(0.5, 1) and (0.5, 0)-(1, 1) share the corners (0.5, 0) and (0.5, 1), which
  // makes two. Neighbours of unequal height share at most one.
  int equal = 0;
  for (OdGePoint2d const& p : a)
    for (OdGePoint2d const& q : b)
      if (p.isEqualTo(q, OdGeContext::gTol))
        ++equal;
  // Exactly two shared corners: one whole edge, end to end.
  if (equal != 2)
    return 0;
  OdGePoint2d ll = mine->lowerLeftCorner(), ur = mine->upperRightCorner();
  const OdGePoint2d oll = theirs->lowerLeftCorner(), our = theirs->upperRightCorner();
  // For two tiles side by side along a whole edge, the smallest box around both is exactly their
  // union, here (0, 0)-(1, 1), so no third tile is covered.
  ll = OdGePoint2d(std::min(ll.x, oll.x), std::min(ll.y, oll.y));
  ur = OdGePoint2d(std::max(ur.x, our.x), std::max(ur.y, our.y));
  // Both records are about to be opened again for write, so the read pointers are let go first.
  mine.release();
  theirs.release();
  try {
    if (vqDocument_o* doc = GetvqDoc())
      doc->StartUndoRecord(CJxString());
    OdDbViewportTableRecordPtr gone = tile->getObjectPtr(true, false);
    OdDbViewportTableRecordPtr kept = getObjectPtr(true, false);
    if (gone.isNull() || kept.isNull())
      return 0;
    // Must be asked before the erase, while the table still names the other tile.
    const bool wasActive = [&] {
      OdDbViewportTablePtr tiles = OdDbViewportTable::cast(table(false).get());
      return !tiles.isNull() && tiles->getActiveViewportId() == tile->GetObjectId();
    }();
    gone->erase(true);
    kept->setLowerLeftCorner(ll);
    kept->setUpperRightCorner(ur);
    // The erased tile's activity passes to the merged one.
    if (wasActive) {
      // Both records are let go before the table is opened for write and told of the new active
      // tile.
      gone.release();
      kept.release();
      OdDbViewportTablePtr tiles = OdDbViewportTable::cast(table(true).get());
      if (!tiles.isNull())
        tiles->SetActiveViewport(GetObjectId());
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}
