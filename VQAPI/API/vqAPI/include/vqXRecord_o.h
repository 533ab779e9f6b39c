#pragma once
// vqXRecord_o: a record of application data in a dictionary (type id 99),
// over a kit record. Its handle, erased flag, custom data and extension
// dictionary are the drawing-object layer's; its data items answer 0 until
// they are built.
#include "vqDbObjectImpl.h"
#include <OdDbXrecord.h>
#include <vqXRecord_d.h>

class vqXRecord_o : public vqDbObjectImpl<vqXRecord, vqXRecord_d, OdDbXrecord>
{
public:
  vqXRecord_o(vqObject* parent, OdDbObjectId const& id);
};
