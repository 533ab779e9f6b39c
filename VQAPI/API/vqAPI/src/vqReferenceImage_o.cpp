#include "vqReferenceImage_o.h"

vqReferenceImage_o::vqReferenceImage_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqReferenceImageType);
}

vqReferenceImage_o::vqReferenceImage_o(vqObject* parent, OdSmartPtr<OdDbRasterImage> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqReferenceImageType);
}
