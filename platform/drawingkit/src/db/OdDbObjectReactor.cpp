#include "OdDbObjectReactor.h"
#include "OdDbObject.h"
#include "OdDbObjectExtra.h"

KIT_RX_DEFINE(OdDbObjectReactor, OdRxObject, KIT_RX_NO_CREATOR)

OdDbObjectReactor* OdDbObjectReactor::findReactor(const OdDbObject* pObject, const OdRxClass* pKeyClass)
{
  // Read in place: lookups ask on every notice, and a copy of the list
  // would cost an allocation each time.
  const OdDbObjectExtra* extra = pObject ? pObject->extra() : nullptr;
  if (!extra || !pKeyClass)
    return nullptr;
  for (const OdDbObjectReactorPtr& r : extra->transientReactors)
    if (r.get() && r->isKindOf(pKeyClass))
      return r.get();
  return nullptr;
}
