#pragma once
// vqInfiniteLine_o: an infinite line of a document (vqInfiniteLineType), over the kit's OdDbXline; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbXline.h>
#include <vqInfiniteLine_d.h>

class vqInfiniteLine_o : public vqEntityImpl<vqInfiniteLine, vqInfiniteLine_d, OdDbXline>
{
public:
  vqInfiniteLine_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqInfiniteLine_o(vqObject* parent, OdSmartPtr<OdDbXline> const& entity);
};
