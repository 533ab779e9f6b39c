/*
 * Implements run-time typing: an OdRxClass descriptor points at its parent, and type tests walk
 * that chain from the object's isA() towards the root. A query the chain does not satisfy goes on
 * to the extension objects attached to those classes. Descriptors are registered by name in the
 * class dictionary, which is itself an entry of one process-wide registry. rxInit has to run
 * before the two base descriptors are used, because they are null until then.
 */
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdRxDictionary.h"
#include "OdError.h"

static OdRxClass* s_pRxObjectDesc = nullptr;
static OdRxClass* s_pRxClassDesc = nullptr;

OdRxObject::~OdRxObject() = default;

OdRxClass* OdRxObject::desc() { return s_pRxObjectDesc; }
OdRxClass* OdRxObject::descOrParent() { return s_pRxObjectDesc; }
OdRxClass* OdRxObject::isA() const { return s_pRxObjectDesc; }

void OdRxObject::rxInit()
{
  // The root comes first because its descriptor is passed as the parent of the second; the other
  // way round, OdRxClass would be registered with a null parent and would not count as derived
  // from OdRxObject.
  s_pRxObjectDesc = odrxRegisterClass(L"OdRxObject", nullptr, nullptr, OdRxClassInfo());
  s_pRxClassDesc = odrxRegisterClass(L"OdRxClass", s_pRxObjectDesc, nullptr, OdRxClassInfo());
}

void OdRxObject::rxUninit()
{
  // Taken down in the reverse order of rxInit, child before parent. A name that is not registered
  // makes odrxUnregisterClass throw, so this needs a completed rxInit before it.
  odrxUnregisterClass(L"OdRxClass");
  odrxUnregisterClass(L"OdRxObject");
  s_pRxClassDesc = s_pRxObjectDesc = nullptr;
}

bool OdRxObject::isKindOf(const OdRxClass* pClass) const
{
  const OdRxClass* c = isA();
  return c && pClass && c->isDerivedFrom(pClass);
}

// Answers with the object itself if its class derives from pClass, otherwise with an extension
// found through the class chain, or null. A non-null result carries a reference that the caller
// has to release: the first path adds one, the second detaches it from the smart pointer.
OdRxObject* OdRxObject::queryX(const OdRxClass* pClass) const
{
  if (!pClass)
    return nullptr;
  OdRxClass* mine = isA();
  if (mine && mine->isDerivedFrom(pClass)) {
    const_cast<OdRxObject*>(this)->addRef();
    return const_cast<OdRxObject*>(this);
  }
  if (!mine)
    return nullptr;
  OdRxObjectPtr ext = mine->getX(pClass);
  return ext.detach();
}

OdRxObject* OdRxObject::x(const OdRxClass* pClass) const
{
  OdRxObject* p = queryX(pClass);
  if (!p)
    throw OdError(eNotThatKindOfClass);
  return p;
}

// Makes an empty object through the creator of the run-time class, then fills it with copyFrom. A
// class without a descriptor, or whose create() yields null, ends in eNotApplicable.
OdRxObjectPtr OdRxObject::clone() const
{
  OdRxClass* c = isA();
  OdRxObjectPtr copy = c ? c->create() : OdRxObjectPtr();
  if (copy.isNull())
    throw OdError(eNotApplicable);
  copy->copyFrom(this);
  return copy;
}

void OdRxObject::copyFrom(const OdRxObject*)
{
  throw OdError(eNotApplicable);
}

// --- OdRxClass --------------------------------------------------------------

OdRxClass::OdRxClass(const OdString& name, OdRxClass* parent, OdPseudoConstructorType creator,
                     const OdRxClassInfo& info)
  : m_name(name), m_dxfName(info.dxfName ? info.dxfName : L""), m_appName(info.appName ? info.appName : L""),
    m_parent(parent), m_creator(creator)
{
}

OdRxClass::~OdRxClass() = default;

OdRxClass* OdRxClass::desc() { return s_pRxClassDesc; }
OdRxClass* OdRxClass::isA() const { return s_pRxClassDesc; }

// A class counts as derived from itself, since the walk starts at this. A null argument matches
// nothing, as the loop ends before c becomes null.
bool OdRxClass::isDerivedFrom(const OdRxClass* other) const
{
  for (const OdRxClass* c = this; c; c = c->m_parent)
    if (c == other)
      return true;
  return false;
}

// Attaches, replaces or, with a null extension, removes the entry for protocolClass on this class
// alone, and returns what was there before.
OdRxObjectPtr OdRxClass::addX(const OdRxClass* protocolClass, OdRxObject* extension)
{
  OdRxObjectPtr& slot = m_extensions[protocolClass];
  // Copied before the slot is overwritten, so the old extension stays alive until the caller drops
  // it.
  OdRxObjectPtr previous = slot;
  slot = extension;
  if (!extension)
    m_extensions.erase(protocolClass);
  return previous;
}

// The nearest class wins: an extension on a derived class hides one for the same protocol on its
// ancestors, and a class without its own inherits theirs.
OdRxObjectPtr OdRxClass::getX(const OdRxClass* protocolClass) const
{
  for (const OdRxClass* c = this; c; c = c->m_parent) {
    auto it = c->m_extensions.find(protocolClass);
    if (it != c->m_extensions.end())
      return it->second;
  }
  return OdRxObjectPtr();
}

OdRxObjectPtr OdRxClass::delX(const OdRxClass* protocolClass)
{
  auto it = m_extensions.find(protocolClass);
  if (it == m_extensions.end())
    return OdRxObjectPtr();
  OdRxObjectPtr previous = it->second;
  m_extensions.erase(it);
  return previous;
}

OdRxClass* odrxRegisterClass(const OdString& name, OdRxClass* parent, OdPseudoConstructorType creator,
                             const OdRxClassInfo& info)
{
  OdRxDictionary* classes = odrxClassDictionary();
  // putAt would silently replace the earlier descriptor, which other code may still hold as a
  // plain pointer, so a name has to be unregistered before it is used again.
  if (classes->has(name))
    throw OdError(eExtendedError);
  OdRxClassPtr c(new OdRxClass(name, parent, creator, info), kOdRxObjAttach);
  classes->putAt(name, c.get());
  return c.get();   // the dictionary keeps it alive until unregistered
}

OdRxClass* newOdRxClass(const OdString& name, OdRxClass* parent, OdPseudoConstructorType creator,
                        const OdRxClassInfo& info)
{
  // Not entered in the class dictionary, so the caller owns the reference and gives it back
  // through deleteOdRxClass.
  return new OdRxClass(name, parent, creator, info);
}

void deleteOdRxClass(OdRxClass* pClass)
{
  if (pClass)
    pClass->release();
}

void odrxUnregisterClass(const OdString& name)
{
  OdRxDictionary* classes = odrxClassDictionary();
  if (!classes->has(name))
    throw OdError(eNotInitializedYet);
  classes->remove(name);
}

// --- OdRxDictionary -----------------------------------------------------------

KIT_RX_DEFINE(OdRxDictionary, OdRxObject, KIT_RX_CREATOR(OdRxObjectImpl<OdRxDictionary>))

OdRxDictionary::OdRxDictionary() = default;
OdRxDictionary::~OdRxDictionary() = default;

OdRxObjectPtr OdRxDictionary::getAt(const OdString& key) const
{
  auto it = m_items.find(key);
  return it == m_items.end() ? OdRxObjectPtr() : it->second;
}

OdRxObjectPtr OdRxDictionary::putAt(const OdString& key, OdRxObject* object)
{
  OdRxObjectPtr& slot = m_items[key];
  OdRxObjectPtr previous = slot;
  slot = object;
  return previous;
}

OdRxObjectPtr OdRxDictionary::remove(const OdString& key)
{
  auto it = m_items.find(key);
  if (it == m_items.end())
    return OdRxObjectPtr();
  OdRxObjectPtr previous = it->second;
  m_items.erase(it);
  return previous;
}

std::vector<OdString> OdRxDictionary::keys() const
{
  std::vector<OdString> out;
  out.reserve(m_items.size());
  for (const auto& kv : m_items)
    out.push_back(kv.first);
  return out;
}

// The system registry lives from its first use to the end of the process; the
// class and service dictionaries are entries of it.
OdRxDictionary* odrxSysRegistry()
{
  static OdRxDictionary* s_registry = new OdRxObjectImpl<OdRxDictionary>;
  return s_registry;
}

// Looks the dictionary up in the system registry and creates it on first request, so the callers
// need no set-up step.
static OdRxDictionary* registryDictionary(const OdChar* key)
{
  OdRxDictionary* reg = odrxSysRegistry();
  OdRxObjectPtr entry = reg->getAt(key);
  if (entry.isNull()) {
    // The smart pointer takes over the new object's first reference and drops it on return; the
    // registry's own reference keeps the returned plain pointer valid.
    OdSmartPtr<OdRxDictionary> dict(new OdRxObjectImpl<OdRxDictionary>, kOdRxObjAttach);
    reg->putAt(key, dict.get());
    return dict.get();
  }
  // The cast is unchecked: only an OdRxDictionary may be stored in the registry under these keys.
  return static_cast<OdRxDictionary*>(entry.get());
}

OdRxDictionary* odrxClassDictionary() { return registryDictionary(L"ClassDictionary"); }
OdRxDictionary* odrxServiceDictionary() { return registryDictionary(L"ServiceDictionary"); }
