#pragma once
// vqEllipseArc_o: an ellipse or elliptical arc of a document (vqEllipseArcType), over the kit's OdDbEllipse; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbEllipse.h>
#include <vqEllipseArc_d.h>

class vqEllipseArc_o : public vqEntityImpl<vqEllipseArc, vqEllipseArc_d, OdDbEllipse>
{
public:
  vqEllipseArc_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqEllipseArc_o(vqObject* parent, OdSmartPtr<OdDbEllipse> const& entity);
};
