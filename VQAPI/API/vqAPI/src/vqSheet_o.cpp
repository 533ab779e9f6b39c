#include "vqSheet_o.h"

vqSheet_o::vqSheet_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqSheetType);
}
