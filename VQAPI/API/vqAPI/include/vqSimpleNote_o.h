#pragma once
// vqSimpleNote_o: a single-line text of a document (vqSimpleNoteType), over the kit's OdDbText; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbText.h>
#include <vqSimpleNote_d.h>

class vqSimpleNote_o : public vqEntityImpl<vqSimpleNote, vqSimpleNote_d, OdDbText>
{
public:
  vqSimpleNote_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqSimpleNote_o(vqObject* parent, OdSmartPtr<OdDbText> const& entity);
};
