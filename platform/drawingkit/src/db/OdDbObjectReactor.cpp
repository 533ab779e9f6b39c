#include "OdDbObjectReactor.h"
#include "OdDbObject.h"

KIT_RX_DEFINE(OdDbObjectReactor, OdRxObject, KIT_RX_NO_CREATOR)

OdDbObjectReactor* OdDbObjectReactor::findReactor(const OdDbObject* pObject, const OdRxClass* pKeyClass)
{
  if (!pObject)
    return nullptr;
  for (OdDbObjectReactor* r : pObject->getTransientReactors())
    if (r && r->isKindOf(pKeyClass))
      return r;
  return nullptr;
}
