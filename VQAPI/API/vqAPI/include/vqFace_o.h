#pragma once
// vqFace_o: a 3D face of a document (vqFaceType), over the kit's OdDbFace; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbFace.h>
#include <vqFace_d.h>

class vqFace_o : public vqEntityImpl<vqFace, vqFace_d, OdDbFace>
{
public:
  vqFace_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one of no drawing.
  vqFace_o(vqObject* parent, OdSmartPtr<OdDbFace> const& entity);
};
