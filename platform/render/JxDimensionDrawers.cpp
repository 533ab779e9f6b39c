/*
 * Draws a dimension by handing the entities of its block to the builder one after another, each
 * with the identity as its placing, and registers that function for the dimension class.
 */
#include "JxDimensionDrawers.h"
#include "CJxEntityDrawTable.h"
#include "CJxGraphicsBuilder.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbDimension.h>
#include <OdDbObjectIterator.h>
#include <vector>

namespace {

// The block's entities are in world coordinates already; a dimension
// without a block shows nothing.
void drawDimension(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbDimension& d = static_cast<const OdDbDimension&>(e);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(d.dimBlockId().openObject().get());
  if (block.isNull())
    return;
  // Gathered first, so that the block is no longer being walked when the builder starts on its
  // entities.
  std::vector<OdDbEntityPtr> entities;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (!entity.isNull())
      entities.push_back(entity);
  }
  for (const OdDbEntityPtr& entity : entities)
    b.DrawNested(*entity, OdGeMatrix3d());
}

} // namespace

void JxRegisterDimensionDrawers(CJxEntityDrawTable& table) { table.Register(OdDbDimension::desc(), drawDimension); }
