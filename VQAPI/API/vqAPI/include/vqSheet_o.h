#pragma once
// vqSheet_o: a sheet of a document (type id 4), over the block record of a
// paper layout. The drawing-object members are the common layer's; the
// sheet's own members answer 0 until they are built.
#include "vqDbObjectImpl.h"
#include <OdDbBlockTableRecord.h>
#include <vqSheet_d.h>

class vqSheet_o : public vqDbObjectImpl<vqSheet, vqSheet_d, OdDbBlockTableRecord>
{
public:
  vqSheet_o(vqObject* parent, OdDbObjectId const& id);
};
