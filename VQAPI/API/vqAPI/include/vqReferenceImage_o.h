#pragma once
// vqReferenceImage_o: a raster picture of a document (vqReferenceImageType), over the kit's OdDbRasterImage, or
// over a temporary one of no drawing; the common entity members are the
// entity layer's.
#include "vqEntityImpl.h"
#include <OdDbRasterImage.h>
#include <vqReferenceImage_d.h>

class vqReferenceImage_o : public vqEntityImpl<vqReferenceImage, vqReferenceImage_d, OdDbRasterImage>
{
public:
  vqReferenceImage_o(vqObject* parent, OdDbObjectId const& id);
  vqReferenceImage_o(vqObject* parent, OdSmartPtr<OdDbRasterImage> const& entity);
};
