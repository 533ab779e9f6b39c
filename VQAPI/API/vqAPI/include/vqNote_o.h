#pragma once
// vqNote_o: a paragraph text of a document (vqNoteType), over the kit's OdDbMText; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbMText.h>
#include <vqNote_d.h>

class vqNote_o : public vqEntityImpl<vqNote, vqNote_d, OdDbMText>
{
public:
  vqNote_o(vqObject* parent, OdDbObjectId const& id);
};
