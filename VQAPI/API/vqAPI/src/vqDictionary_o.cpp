#include "vqDictionary_o.h"

vqDictionary_o::vqDictionary_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqDictionaryType);
}
