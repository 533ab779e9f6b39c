#pragma once
// vqCircleArc_o: an arc of a document (vqCircleArcType), over the kit's OdDbArc; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbArc.h>
#include <vqCircleArc_d.h>

class vqCircleArc_o : public vqEntityImpl<vqCircleArc, vqCircleArc_d, OdDbArc>
{
public:
  vqCircleArc_o(vqObject* parent, OdDbObjectId const& id);
};
