#include "vqEntityReactor.h"
#include "vqDbObject.h"
#include <OdDbObject.h>
#include <vqObject.h>
#include <QList>

// Registered with the kit under the module's prefix, as every class the API
// module adds to the kit's class dictionary.
KIT_RX_DEFINE_IMPL(vqEntityReactor, OdDbObjectReactor, L"VQAPI_vqEntityReactor",
                   KIT_RX_CREATOR(OdRxObjectImpl<vqEntityReactor>), (OdRxClassInfo()))

void vqEntityReactor::goodbye(const OdDbObject*)
{
  vqObject* object = m_pObject;
  m_pObject = nullptr;
  if (!object)
    return;
  // The kit object is going: the API object must not open it again.
  if (vqDbObject* db = dynamic_cast<vqDbObject*>(object))
    db->ForgetKitObject();
  delete object;
}

OdArray<vqEntityReactor*> vqEntityReactor::ReactorsOf(const OdDbObject* object)
{
  OdArray<vqEntityReactor*> found;
  if (!object || !desc())
    return found;
  for (OdDbObjectReactor* r : object->getTransientReactors())
    if (r && r->isKindOf(desc()))
      found.push_back(static_cast<vqEntityReactor*>(r));
  return found;
}

void vqEntityReactor::ReleaseBound(OdDbObject* object)
{
  if (!object)
    return;
  // Every bound API object is unbound and told first, then deleted; one
  // that lives under another of them goes with that one.
  QList<vqObject*> bound;
  for (vqEntityReactor* reactor : ReactorsOf(object)) {
    vqObject* api = reactor->m_pObject;
    reactor->m_pObject = nullptr;
    object->removeReactor(reactor);
    if (!api)
      continue;
    if (vqDbObject* db = dynamic_cast<vqDbObject*>(api))
      db->ForgetKitObject();
    bound.append(api);
  }
  QList<vqObject*> tops;
  for (vqObject* api : bound) {
    bool under = false;
    for (vqObject* up = api->getVqParent(); up && !under; up = up->getVqParent())
      under = bound.contains(up);
    if (!under)
      tops.append(api);
  }
  for (vqObject* api : tops)
    delete api;
}

OdSmartPtr<vqEntityReactor> vqEntityReactor::Make(vqObject* object)
{
  if (!desc())
    rxInit();
  // Made as the class's creator makes it, without the round trip through
  // the class and a cast back: every bound API object makes one.
  OdSmartPtr<vqEntityReactor> reactor(new OdRxObjectImpl<vqEntityReactor>, kOdRxObjAttach);
  reactor->SetVqObject(object);
  return reactor;
}

void vqEntityReactor::Unregister()
{
  if (desc())
    rxUninit();
}
