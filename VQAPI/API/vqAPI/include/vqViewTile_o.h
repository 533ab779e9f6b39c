#pragma once
// vqViewTile_o: one tile of model space (type id 121), over a record of
// the drawing's viewport table. Its handle, custom data and extension
// dictionary are the drawing-object layer's; its own properties answer 0
// until they are built.
#include "vqDbObjectImpl.h"
#include <OdDbViewportTableRecord.h>
#include <vqViewTile_d.h>

class vqViewTile_o : public vqDbObjectImpl<vqViewTile, vqViewTile_d, OdDbViewportTableRecord>
{
public:
  vqViewTile_o(vqObject* parent, OdDbObjectId const& id);
};
