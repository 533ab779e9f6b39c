/*
 * Gathers a block's entities and draws them through the render library. EntitiesOf opens them and
 * can total their extents; DrawEntities takes such a list, sets up the view and the output
 * transform, and draws in list order.
 */
#include "JxLayoutPainting.h"
#include <CJxGDIContext.h>
#include <CJxViewDrawInfo.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbObjectIterator.h>
#include <OdDbViewport.h>
#include <OdError.h>
#include <OdGeMatrix3d.h>
#include <OdGeScale3d.h>
#include <QPainter>
#include <algorithm>

namespace JxLayoutPainting {

std::vector<OdDbEntityPtr> EntitiesOf(const OdDbObjectId& blockId, OdGeExtents3d* extents)
{
  std::vector<OdDbEntityPtr> found;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
  if (block.isNull())
    return found;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject().get());
    if (entity.isNull())
      continue;
    // An entity without usable extents is still listed; it only adds nothing to the total.
    OdGeExtents3d one;
    if (extents && !dynamic_cast<OdDbViewport*>(entity.get()) && entity->getGeomExtents(one) == eOk &&
        one.isValidExtents())
      extents->addExt(one);
    found.push_back(entity);
  }
  return found;
}

void DrawEntities(OdDbDatabase* db, QPainter& painter, std::vector<OdDbEntityPtr> const& entities,
                  OdGeExtents3d const& view, QPointF const& centre, QSizeF const& size, double s)
{
  CJxViewDrawInfo info;
  info.InitializeDatabase(db);
  info.PerspectiveFlag() = false;
  info.InitializePalette(0xFFFFFFu);
  // At least one unit each way, so a size of 0.4 does not truncate to 0.
  info.InitializeOutputSize(unsigned(std::max(1.0, size.width())), unsigned(std::max(1.0, size.height())));
  info.Flags() |= CJxViewDrawInfo::kOutputToImage;
  info.InitializeViewByExtents(view);
  OdGeMatrix3d move, scale;
  move.setToTranslation(OdGeVector3d(centre.x(), centre.y(), 0));
  scale.setToScaling(OdGeScale3d(s, -s, 1));
  // The scaling acts first, then the move: with s 2 and centre (100, 50), a point 3 right and 4 up
  // from the view's centre lands at (106, 42).
  info.SetOutputTransform(move * scale);
  try {
    CJxGDIContext context(&painter);
    if (context.BeginDraw(info)) {
      for (const OdDbEntityPtr& entity : entities)
        if (!dynamic_cast<OdDbViewport*>(entity.get()))
          context.Draw(entity.get());
      context.EndDraw();
    }
  } catch (const OdError&) {
    // What was drawn so far stands.
  }
}

} // namespace JxLayoutPainting
