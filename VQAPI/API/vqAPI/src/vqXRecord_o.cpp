#include "vqXRecord_o.h"

vqXRecord_o::vqXRecord_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqXRecordType);
}
