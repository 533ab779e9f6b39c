// The twelve standard tilings of model space and their insertion: the
// active tile (or every current tile) makes way for new "*Active" records
// sharing its area, each keeping the old view's scale.
#include "vqModel_o.h"
#include "vqViewTile_o.h"
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <OdError.h>
#include <algorithm>
#include <vector>

namespace {

// One tile of a tiling: a tag, then its left edge, its top edge (measured
// down from the top), width and height as fractions of the divided area.
struct CJxViewportConfigEntry {
  int tag;
  double x, y, width, height;
};

const double kThird = 1.0 / 3, kTwoThirds = 2.0 / 3;

const std::vector<std::vector<CJxViewportConfigEntry>>& standardTilings()
{
  static const std::vector<std::vector<CJxViewportConfigEntry>> tilings = {
    {{0, 0, 0, 1, 1}},
    {{1, 0, 0, 1, 0.5}, {8, 0, 0.5, 1, 0.5}},
    {{1, 0, 0, 0.5, 1}, {8, 0.5, 0, 0.5, 1}},
    {{8, 0, 0, 1, 0.5}, {1, 0, 0.5, 0.5, 0.5}, {3, 0.5, 0.5, 0.5, 0.5}},
    {{1, 0, 0, 0.5, 0.5}, {3, 0.5, 0, 0.5, 0.5}, {8, 0, 0.5, 1, 0.5}},
    {{3, 0, 0, 1, kThird}, {1, 0, kThird, 1, kThird}, {8, 0, kTwoThirds, 1, kThird}},
    {{8, 0, 0, 0.5, 1}, {3, 0.5, 0, 0.5, 0.5}, {1, 0.5, 0.5, 0.5, 0.5}},
    {{3, 0, 0, 0.5, 0.5}, {1, 0, 0.5, 0.5, 0.5}, {8, 0.5, 0, 0.5, 1}},
    {{8, 0, 0, kThird, 1}, {3, kThird, 0, kThird, 1}, {1, kTwoThirds, 0, kThird, 1}},
    {{6, 0, 0, 0.5, 0.5}, {3, 0.5, 0, 0.5, 0.5}, {8, 0, 0.5, 0.5, 0.5}, {1, 0.5, 0.5, 0.5, 0.5}},
    {{3, 0, 0, 0.25, kThird}, {1, 0, kThird, 0.25, kThird}, {6, 0, kTwoThirds, 0.25, kThird}, {8, 0.25, 0, 0.75, 1}},
    {{8, 0, 0, 0.75, 1}, {3, 0.75, 0, 0.25, kThird}, {1, 0.75, kThird, 0.25, kThird}, {6, 0.75, kTwoThirds, 0.25, kThird}},
  };
  return tilings;
}

} // namespace

int vqModel_o::InsertViewTiles(vqViewTilesMode_e mode, vqViewTilesApplyTo_e applyTo, QList<vqViewTile*>* tiles)
{
  if (!tiles)
    return 0;
  tiles->clear();
  const auto& tilings = standardTilings();
  if (int(mode) < 0 || size_t(mode) >= tilings.size() ||
      (applyTo != vqViewTilesApplyTo_ActiveViewTile && applyTo != vqViewTilesApplyTo_Display))
    return 0;
  bool active = false;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = GetJxDatabase();
  if (!IsActive(&active) || !active || !doc || !db)
    return 0;
  try {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
    if (table.isNull())
      return 0;
    const OdDbObjectId oldId = table->getActiveViewportId();
    OdDbViewportTableRecordPtr old =
      oldId.isNull() ? OdDbViewportTableRecordPtr() : OdDbViewportTableRecord::cast(oldId.openObject().get());
    if (old.isNull())
      return 0;
    const double oldWidth = old->width(), oldHeight = old->height();
    OdGePoint2d low = old->lowerLeftCorner(), high = old->upperRightCorner();
    std::vector<OdDbObjectId> replaced{oldId};
    const bool whole = applyTo == vqViewTilesApplyTo_Display && mode != vqViewTilesMode_4_Left &&
                       mode != vqViewTilesMode_4_Right;
    if (whole)
      for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
        OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::cast(it->getRecordId().openObject().get());
        if (record.isNull() || record->getName().iCompare(L"*Active") != 0)
          continue;
        low = OdGePoint2d(std::min(low.x, record->lowerLeftCorner().x), std::min(low.y, record->lowerLeftCorner().y));
        high =
          OdGePoint2d(std::max(high.x, record->upperRightCorner().x), std::max(high.y, record->upperRightCorner().y));
        if (record->objectId() != oldId)
          replaced.push_back(record->objectId());
      }
    const double w = high.x - low.x, h = high.y - low.y;
    // The new tiles are made first, as copies of the old tile's view; only
    // then do the old ones go.
    std::vector<OdDbViewportTableRecordPtr> made;
    for (CJxViewportConfigEntry const& e : tilings[size_t(mode)]) {
      OdDbViewportTableRecordPtr tile = OdDbViewportTableRecord::cast(old->clone().get());
      if (tile.isNull())
        return 0;
      tile->setName(L"*Active");
      const OdGePoint2d ll(low.x + e.x * w, low.y + (1 - (e.y + e.height)) * h);
      tile->setLowerLeftCorner(ll);
      tile->setUpperRightCorner(OdGePoint2d(ll.x + e.width * w, ll.y + e.height * h));
      tile->setWidth(e.width * oldWidth);
      tile->setHeight(e.height * oldHeight);
      made.push_back(tile);
    }
    old.release();
    table.release();
    for (OdDbObjectId const& id : replaced) {
      OdDbObjectPtr record = id.openObject(OdDb::kForWrite);
      if (!record.isNull())
        record->erase(true);
    }
    table = OdDbViewportTable::cast(db->getViewportTableId().openObject(OdDb::kForWrite).get());
    if (table.isNull())
      return 0;
    for (size_t i = 0; i < made.size(); ++i) {
      const OdDbObjectId id = table->add(made[i].get());
      if (i == 0)
        table->SetActiveViewport(id);
      tiles->append(vqDocument_o::getVqObject<vqViewTile_o>(id, doc));
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}
