#include "vqSimpleNote_o.h"

vqSimpleNote_o::vqSimpleNote_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqSimpleNoteType);
}

vqSimpleNote_o::vqSimpleNote_o(vqObject* parent, OdSmartPtr<OdDbText> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqSimpleNoteType);
}
