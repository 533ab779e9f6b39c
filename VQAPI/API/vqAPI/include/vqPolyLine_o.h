#pragma once
// vqPolyLine_o: a polyline, lightweight or 2D of a document (vqPolyLineType), over the kit's OdDbCurve; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbPolyline.h>
#include <OdDbCurve.h>
#include <vqPolyLine_d.h>

class vqPolyLine_o : public vqEntityImpl<vqPolyLine, vqPolyLine_d, OdDbCurve>
{
public:
  vqPolyLine_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqPolyLine_o(vqObject* parent, OdSmartPtr<OdDbPolyline> const& entity);
};
