#pragma once
// vqTable_o: a table of a document (vqTableType), over the kit's OdDbTable; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbTable.h>
#include <vqTable_d.h>

class vqTable_o : public vqEntityImpl<vqTable, vqTable_d, OdDbTable>
{
public:
  vqTable_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqTable_o(vqObject* parent, OdSmartPtr<OdDbTable> const& entity);
};
