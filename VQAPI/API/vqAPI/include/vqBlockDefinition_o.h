#pragma once
// vqBlockDefinition_o: a block definition of a document (type id 6), over a
// record of the drawing's block table.
#include "vqDbObjectImpl.h"
#include <OdDbBlockTableRecord.h>
#include <vqBlockDefinition_d.h>

class vqBlockDefinition_o : public vqDbObjectImpl<vqBlockDefinition, vqBlockDefinition_d, OdDbBlockTableRecord>
{
public:
  vqBlockDefinition_o(vqObject* parent, OdDbObjectId const& id);

  int GetName(QString* name) override;
};
