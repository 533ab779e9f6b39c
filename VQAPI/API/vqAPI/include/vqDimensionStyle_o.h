#pragma once
// vqDimensionStyle_o: a dimension style of a document (type id 36), over a
// record of the drawing's dimension style table. Its name and the
// drawing-object members are here; its option groups answer 0 until they
// are built.
#include "vqDbObjectImpl.h"
#include <OdDbDimStyleTableRecord.h>
#include <vqDimensionStyle_d.h>

class vqDimensionStyle_o : public vqDbObjectImpl<vqDimensionStyle, vqDimensionStyle_d, OdDbDimStyleTableRecord>
{
public:
  vqDimensionStyle_o(vqObject* parent, OdDbObjectId const& id);

  int get_Name(QString* name) override;
};
