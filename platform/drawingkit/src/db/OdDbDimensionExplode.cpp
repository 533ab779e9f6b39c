// A dimension explodes into copies of the graphics of its block.
#include "OdDbBlockTableRecord.h"
#include "OdDbDimension.h"
#include "OdDbEntityCopy.h"
#include "OdDbObjectIterator.h"

OdResult OdDbDimension::subExplode(std::vector<OdDbEntityPtr>& entitySet) const
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_blockId.openObject().get());
  if (!block)
    return eNotApplicable;
  std::vector<OdDbEntityPtr> parts;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr e = it->entity();
    if (!e)
      continue;
    OdDbEntityPtr copy = odDbCopyEntity(e);
    // Colours by block become the dimension's own.
    if (copy->color().isByBlock())
      copy->setColor(color());
    parts.push_back(copy);
  }
  entitySet.insert(entitySet.end(), parts.begin(), parts.end());
  return eOk;
}
