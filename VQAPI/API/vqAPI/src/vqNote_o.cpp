#include "vqNote_o.h"

vqNote_o::vqNote_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqNoteType);
}
