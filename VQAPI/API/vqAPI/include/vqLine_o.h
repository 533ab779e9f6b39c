#pragma once
// vqLine_o: a line of a document (vqLineType), over the kit's OdDbLine; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbLine.h>
#include <vqLine_d.h>

class vqLine_o : public vqEntityImpl<vqLine, vqLine_d, OdDbLine>
{
public:
  vqLine_o(vqObject* parent, OdDbObjectId const& id);
};
