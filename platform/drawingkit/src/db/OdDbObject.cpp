#include "CJxDbExtension.h"
#include "OdDbObject.h"
#include "OdDbObjectOpen.h"
#include "OdDbObjectExtra.h"
#include "OdDbSequence.h"
#include "OdDbEntity.h"
#include "OdDbDxfText.h"
#include "OdDbObjectPool.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbHandleMap.h"
#include "OdDbDxfFiler.h"
#include "OdDbDwgFiler.h"
#include "OdDbDwgStreamFiler.h"
#include "OdDbDictionary.h"
#include "OdDbRegAppTable.h"
#include "OdDbAuditInfo.h"
#include "OdMemoryStream.h"
#include "OdError.h"
#include <algorithm>

KIT_RX_DEFINE(OdDbObject, OdRxObject, KIT_RX_NO_CREATOR)

// --- opening

void OdDbObjectOpen::open(OdDbObject* obj, OdDb::OpenMode mode)
{
  OdUInt16 f = obj->m_flags;
  switch (mode) {
  case OdDb::kForWrite: f |= kWrite; break;
  case OdDb::kForNotify: f |= kNotify; break;
  default: f |= kRead; break;
  }
  obj->m_flags = f;
  ++obj->m_openCount;
}

OdUInt16 OdDbObjectOpen::flags(const OdDbObject* obj) { return obj->m_flags; }
void OdDbObjectOpen::setFlags(OdDbObject* obj, OdUInt16 set, OdUInt16 clear) { obj->m_flags = OdUInt16((obj->m_flags & ~clear) | set); }

OdDbObject::OdDbObject()
{
  if (OdDbObjectPool::takeFresh(this))
    m_flags |= OdDbObjectOpen::kPooled;
}

void* OdDbObject::operator new(size_t size) { return OdDbObjectPool::allocate(size); }
void OdDbObject::operator delete(void* p) noexcept { OdDbObjectPool::deallocate(p); }
// Over-aligned classes (a host's) take the heap's aligned blocks.
void* OdDbObject::operator new(size_t size, std::align_val_t align) { return ::operator new(size, align); }
void OdDbObject::operator delete(void* p, std::align_val_t align) noexcept { ::operator delete(p, align); }

OdDbObject::~OdDbObject()
{
  // The host hears of an object that goes while in a drawing or tied to a
  // graphics node; what it keeps for the objects of a drawing that goes as
  // a whole it drops when the drawing says goodbye.
  if (m_pStub || (m_pExtra && m_pExtra->gsNode))
    if (CJxDbExtension* ext = GetJxDbExtension())
      ext->OnObjectAboutToDestroy(database(), this);
  if (m_pExtra) {
    // The object goes: its reactors hear it last.
    std::vector<OdDbObjectReactorPtr> reactors;
    reactors.swap(m_pExtra->transientReactors);
    for (auto& r : reactors)
      r->goodbye(this);
  }
  delete m_pExtra;
}

OdGsCache* OdDbObject::gsNode() const { return m_pExtra ? m_pExtra->gsNode : nullptr; }

void OdDbObject::setGsNode(OdGsCache* node)
{
  if (node)
    ensureExtra()->gsNode = node;
  else if (m_pExtra)
    m_pExtra->gsNode = nullptr;
}

void OdDbObject::addRef() { ++m_nRefs; }

void OdDbObject::release()
{
  const int n = --m_nRefs;
  if (n == 0) {
    delete this;
    return;
  }
  if (n == 1 && m_pStub && (m_flags & OdDbObjectOpen::kOpenMask))
    closeOnRelease();
}

long OdDbObject::numRefs() const { return m_nRefs; }

void OdDbObject::closeOnRelease()
{
  const OdUInt16 f = m_flags;
  m_flags = OdUInt16(f & ~(OdDbObjectOpen::kOpenMask | OdDbObjectOpen::kModified | OdDbObjectOpen::kNew |
                           OdDbObjectOpen::kOpenedForModifyFired));
  m_openCount = 0;
  const bool hasReactors = m_pExtra && !m_pExtra->transientReactors.empty();
  if (!m_pStub || (!(f & OdDbObjectOpen::kWrite) && !hasReactors))
    return;
  // The notifications may open the object again; the reference keeps it.
  OdDbObjectPtr self(this);
  if (f & OdDbObjectOpen::kWrite) {
    subClose();
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::get(m_pStub->database());
    if (f & OdDbObjectOpen::kNew)
      impl->fireAppended(this);
    else if (f & OdDbObjectOpen::kModified)
      impl->fireModified(this);
  }
  if (m_pExtra && !m_pExtra->transientReactors.empty()) {
    const OdDbHeldReactors reactors(m_pExtra);
    for (size_t i = 0; i < reactors.size(); ++i)
      reactors[i]->objectClosed(this);
  }
}

// --- identity

OdDbObjectId OdDbObject::objectId() const { return OdDbObjectId(m_pStub); }
OdDbDatabase* OdDbObject::database() const { return m_pStub ? m_pStub->database() : nullptr; }
OdDbHandle OdDbObject::getDbHandle() const { return m_pStub ? m_pStub->handle : OdDbHandle(); }

void OdDbObject::setOwnerId(OdDbObjectId ownerId)
{
  assertWriteEnabled(false, true);
  m_ownerId = ownerId;
}

// --- open state

bool OdDbObject::isReadEnabled() const
{
  return !m_pStub || (m_flags & OdDbObjectOpen::kOpenMask) != 0 || OdDbKitRead::holds(this);
}
bool OdDbObject::isWriteEnabled() const { return !m_pStub || (m_flags & OdDbObjectOpen::kWrite) != 0; }
bool OdDbObject::isNotifyEnabled() const { return (m_flags & OdDbObjectOpen::kNotify) != 0; }
bool OdDbObject::isModified() const { return (m_flags & OdDbObjectOpen::kModified) != 0; }
bool OdDbObject::isNewObject() const { return (m_flags & OdDbObjectOpen::kNew) != 0; }
bool OdDbObject::isErased() const { return m_pStub && m_pStub->isErased(); }
bool OdDbObject::isUndoing() const { return (m_flags & OdDbObjectOpen::kUndoing) != 0; }
bool OdDbObject::isNotifying() const { return (m_flags & OdDbObjectOpen::kNotifying) != 0; }

OdDb::OpenMode OdDbObject::openMode() const
{
  if (!m_pStub || (m_flags & OdDbObjectOpen::kWrite))
    return OdDb::kForWrite;
  if (m_flags & OdDbObjectOpen::kNotify)
    return OdDb::kForNotify;
  if (m_flags & OdDbObjectOpen::kRead)
    return OdDb::kForRead;
  return OdDb::kNotOpen;
}

void OdDbObject::upgradeOpen()
{
  if (m_pStub && !(m_flags & OdDbObjectOpen::kOpenMask))
    throw OdError(eNotOpenForRead);
  m_flags |= OdDbObjectOpen::kWrite;
}

void OdDbObject::downgradeOpen()
{
  if (!(m_flags & OdDbObjectOpen::kWrite))
    return;
  const bool modified = (m_flags & OdDbObjectOpen::kModified) != 0;
  const bool isNew = (m_flags & OdDbObjectOpen::kNew) != 0;
  m_flags = OdUInt16((m_flags & ~(OdDbObjectOpen::kWrite | OdDbObjectOpen::kModified | OdDbObjectOpen::kNew |
                                  OdDbObjectOpen::kOpenedForModifyFired)) | OdDbObjectOpen::kRead);
  if (m_pStub) {
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::get(m_pStub->database());
    if (isNew)
      impl->fireAppended(this);
    else if (modified)
      impl->fireModified(this);
  }
}

void OdDbObject::assertReadEnabled() const
{
  if (m_pStub && !(m_flags & (OdDbObjectOpen::kOpenMask | OdDbObjectOpen::kUndoing)) && !OdDbKitRead::holds(this))
    throw OdError(eNotOpenForRead);
}

void OdDbObject::assertNotifyEnabled() const
{
  if (m_pStub && !(m_flags & (OdDbObjectOpen::kOpenMask | OdDbObjectOpen::kUndoing)))
    throw OdError(eNotOpenForRead);
}

void OdDbObject::assertWriteEnabled(bool autoUndo, bool recordModified)
{
  if (!m_pStub)
    return;
  if (!(m_flags & (OdDbObjectOpen::kWrite | OdDbObjectOpen::kUndoing)) && !OdDbDatabaseImpl::get(m_pStub->database())->m_loading)
    throw OdError(eNotOpenForWrite);
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::get(m_pStub->database());
  ++impl->m_changes;
  if (impl->m_loading)
    return;
  if (m_flags & OdDbObjectOpen::kUndoing) {
    // A partial record replayed writes the record that reverses it.
    if (!autoUndo && recordModified)
      impl->beginPartialEntry(m_pStub);
    return;
  }
  if (!impl->m_transactions.empty())
    impl->transactionRecord(this);
  const bool isNew = (m_flags & OdDbObjectOpen::kNew) != 0;
  if (!isNew && recordModified && !(m_flags & OdDbObjectOpen::kOpenedForModifyFired)) {
    m_flags |= OdDbObjectOpen::kOpenedForModifyFired;
    impl->fireOpenedForModify(this);
  }
  if (autoUndo) {
    if (!isNew)
      impl->recordSnapshot(this);
  } else if (recordModified) {
    impl->beginPartialEntry(m_pStub);
  }
  if (recordModified)
    m_flags |= OdDbObjectOpen::kModified;
}

OdResult OdDbObject::erase(bool eraseIt)
{
  if (!m_pStub) {
    // A sub-entity its owner outside any drawing holds: erasing takes it
    // from the owner (it is never held erased).
    if (m_pExtra && m_pExtra->heldBy) {
      if (!eraseIt)
        return eOk;
      OdDbObjectPtr keep(this);
      m_pExtra->heldBy->takeWaiting(static_cast<OdDbEntity*>(this));
      return eOk;
    }
    return eObjectNotInDatabase;
  }
  if (m_pStub->isUnappended())
    return eWasPermanentlyErased;
  const bool erased = (m_pStub->flags & OdDbStub::kErased) != 0;
  if (erased == eraseIt)
    return eraseIt ? eWasErased : eOk;
  assertWriteEnabled();
  if (eraseIt)
    m_pStub->flags |= OdDbStub::kErased;
  else
    m_pStub->flags &= ~OdDbStub::kErased;
  OdDbDatabaseImpl::get(m_pStub->database())->fireErased(this, eraseIt);
  return eOk;
}

OdDbObjectExtra* OdDbObject::ensureExtra()
{
  if (!m_pExtra)
    m_pExtra = new OdDbObjectExtra;
  return m_pExtra;
}

// --- extended data

OdResBufPtr OdDbObject::xData(const OdString& regappName) const
{
  assertReadEnabled();
  if (!m_pExtra || m_pExtra->xdata.isEmpty())
    return OdResBufPtr();
  OdResBufPtr all = m_pExtra->xdata.toResBuf();
  if (regappName.isEmpty())
    return all;
  OdResBufPtr head, tail;
  bool inApp = false;
  for (OdResBufPtr rb = all; !rb.isNull(); rb = rb->next()) {
    if (rb->restype() == 1001)
      inApp = rb->getString().iCompare(regappName) == 0;
    if (!inApp)
      continue;
    OdResBufPtr copy = OdResBuf::newRb(rb->restype());
    copy->copyFrom(rb.get());
    if (head.isNull())
      head = tail = copy;
    else
      tail = tail->setNext(copy.get());
  }
  return head;
}

void OdDbObject::setXData(const OdResBuf* xdata) { setXData(xdata, false); }

void OdDbObject::setXData(const OdResBuf* xdata, bool keepNamesAlone)
{
  if (!xdata)
    return;
  if (xdata->restype() != 1001)
    throw OdError(eInvalidResBuf);
  // The applications the new chain names, each with its items.
  struct App { OdString name; OdDbDxfPairs pairs; };
  std::vector<App> apps;
  for (const OdResBuf* rb = xdata; rb; rb = rb->next().get()) {
    if (rb->restype() == 1001) {
      apps.push_back(App{rb->getString(), OdDbDxfPairs()});
      apps.back().pairs.append(1001, rb->getString().toUtf8());
      continue;
    }
    if (rb->restype() < 1000 || rb->restype() > 1071)
      throw OdError(eInvalidResBuf);
    OdResBufPtr one = OdResBuf::newRb(rb->restype());
    one->copyFrom(rb);
    apps.back().pairs.fromResBuf(one.get());
  }
  OdDbDatabase* db = database();
  if (db) {
    OdDbRegAppTablePtr regApps = OdDbRegAppTable::cast(db->getRegAppTableId().openObject().get());
    for (const App& a : apps)
      if (regApps.isNull() || !regApps->has(a.name))
        throw OdError(eInvalidRegApp);
  }
  assertWriteEnabled();
  // Keep the other applications' data, replace those named.
  OdDbDxfPairs result;
  if (m_pExtra) {
    const OdDbDxfPairs& old = m_pExtra->xdata;
    bool skip = false;
    for (size_t i = 0; i < old.size(); ++i) {
      if (old.code(i) == 1001) {
        const OdString name = OdString::fromUtf8(old.textData(i), int(old.textLength(i)));
        skip = std::any_of(apps.begin(), apps.end(), [&](const App& a) { return a.name.iCompare(name) == 0; });
      }
      if (!skip)
        result.append(old.code(i), old.textData(i), old.textLength(i));
    }
  }
  for (const App& a : apps) {
    if (a.pairs.size() <= 1 && !keepNamesAlone)
      continue;   // an application without items loses its data
    for (size_t i = 0; i < a.pairs.size(); ++i)
      result.append(a.pairs.code(i), a.pairs.textData(i), a.pairs.textLength(i));
  }
  ensureExtra()->xdata = result;
}

// --- extension dictionary

OdDbObjectId OdDbObject::extensionDictionary() const
{
  return m_pExtra ? OdDbObjectId(m_pExtra->extensionDictionary) : OdDbObjectId();
}

void OdDbObject::createExtensionDictionary()
{
  if (!m_pStub)
    throw OdError(eObjectNotInDatabase);
  if (m_pExtra && m_pExtra->extensionDictionary && !m_pExtra->extensionDictionary->isErased())
    return;
  assertWriteEnabled();
  OdDbDictionaryPtr dict = OdDbDictionary::createObject();
  dict->setTreatElementsAsHard(true);
  OdDbObjectId id = database()->addOdDbObject(dict, objectId());
  ensureExtra()->extensionDictionary = static_cast<OdDbStub*>(id);
}

bool OdDbObject::releaseExtensionDictionary()
{
  if (!m_pExtra || !m_pExtra->extensionDictionary)
    return true;
  OdDbDictionaryPtr dict = OdDbDictionary::cast(OdDbObjectId(m_pExtra->extensionDictionary).openObject(OdDb::kForWrite).get());
  if (!dict.isNull() && dict->numEntries() > 0)
    return false;
  assertWriteEnabled();
  if (!dict.isNull())
    dict->erase();
  m_pExtra->extensionDictionary = nullptr;
  return true;
}

// --- reactors

void OdDbObject::addReactor(OdDbObjectReactor* reactor)
{
  if (!reactor)
    return;
  auto& list = ensureExtra()->transientReactors;
  for (const auto& r : list)
    if (r.get() == reactor)
      return;
  list.push_back(OdDbObjectReactorPtr(reactor));
}

void OdDbObject::removeReactor(OdDbObjectReactor* reactor)
{
  if (!m_pExtra)
    return;
  auto& list = m_pExtra->transientReactors;
  list.erase(std::remove_if(list.begin(), list.end(), [reactor](const OdDbObjectReactorPtr& r) { return r.get() == reactor; }),
             list.end());
}

OdArray<OdDbObjectReactor*> OdDbObject::getTransientReactors() const
{
  OdArray<OdDbObjectReactor*> out;
  if (m_pExtra)
    for (const auto& r : m_pExtra->transientReactors)
      out.push_back(r.get());
  return out;
}

void OdDbObject::addPersistentReactor(const OdDbObjectId& reactorId)
{
  if (reactorId.isNull() || hasPersistentReactor(reactorId))
    return;
  assertWriteEnabled();
  ensureExtra()->persistentReactors.push_back(static_cast<OdDbStub*>(reactorId));
}

void OdDbObject::removePersistentReactor(const OdDbObjectId& reactorId)
{
  if (!hasPersistentReactor(reactorId))
    return;
  assertWriteEnabled();
  auto& list = m_pExtra->persistentReactors;
  list.erase(std::remove(list.begin(), list.end(), static_cast<OdDbStub*>(reactorId)), list.end());
}

bool OdDbObject::hasPersistentReactor(const OdDbObjectId& reactorId) const
{
  if (!m_pExtra)
    return false;
  const auto& list = m_pExtra->persistentReactors;
  return std::find(list.begin(), list.end(), static_cast<OdDbStub*>(reactorId)) != list.end();
}

OdDbObjectIdArray OdDbObject::getPersistentReactors() const
{
  OdDbObjectIdArray out;
  if (m_pExtra)
    for (OdDbStub* s : m_pExtra->persistentReactors)
      out.push_back(OdDbObjectId(s));
  return out;
}

// --- filing

OdResult OdDbObject::dxfInFields(OdDbDxfFiler* pFiler)
{
  bool ownerRead = false;
  while (!pFiler->atEOF() && !pFiler->atSubclassMarker()) {
    const int code = pFiler->nextItem();
    switch (code) {
    case 5:
    case 105:
      break;   // the reader made the object under its handle already
    case 102: {
      const std::string open = pFiler->rdText();
      if (open == "{ACAD_REACTORS" || open == "{ACAD_XDICTIONARY") {
        const bool reactors = open == "{ACAD_REACTORS";
        while (!pFiler->atEndOfObject() && !pFiler->atSubclassMarker()) {
          const int c = pFiler->nextItem();
          if (c == 102)
            break;   // "}"
          if (reactors && c == 330) {
            OdDbObjectId id = pFiler->rdObjectId();
            if (!id.isNull() && !hasPersistentReactor(id))
              ensureExtra()->persistentReactors.push_back(static_cast<OdDbStub*>(id));
          } else if (!reactors && c == 360) {
            OdDbObjectId id = pFiler->rdObjectId();
            if (!id.isNull())
              ensureExtra()->extensionDictionary = static_cast<OdDbStub*>(id);
          } else {
            pFiler->keepItem(true);
          }
        }
      } else {
        // An application's group: kept as it is, braces included.
        OdDbDxfPairs& app = ensureExtra()->appData;
        app.append(102, open);
        int depth = (!open.empty() && open[0] == '{') ? 1 : 0;
        // A group ends at its brace, or (in a damaged file) at a subclass.
        while (depth > 0 && !pFiler->atEndOfObject() && !pFiler->atSubclassMarker()) {
          const int c = pFiler->nextItem();
          const std::string text = pFiler->rdText();
          app.append(c, text);
          if (c == 102) {
            if (!text.empty() && text[0] == '}') --depth;
            else if (!text.empty() && text[0] == '{') ++depth;
          }
        }
      }
      break;
    }
    case 330:
      if (!ownerRead) {
        m_ownerId = pFiler->rdObjectId();
        ownerRead = true;
        break;
      }
      pFiler->pushBackItem();
      return eOk;
    default:
      // Before the first subclass: the entity's items of files that leave
      // the markers out.
      pFiler->pushBackItem();
      return eOk;
    }
  }
  return eOk;
}

void OdDbObject::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  pFiler->wrHandle(dxfHandleCode(), getDbHandle());
  if (m_pExtra) {
    if (!m_pExtra->appData.isEmpty()) {
      const OdDbDxfPairs& app = m_pExtra->appData;
      app.dxfOut(pFiler);
      // A group a damaged file left open is closed.
      int depth = 0;
      for (size_t i = 0; i < app.size(); ++i)
        if (app.code(int(i)) == 102 && app.textLength(i) > 0)
          depth += app.textData(i)[0] == '{' ? 1 : (app.textData(i)[0] == '}' && depth > 0 ? -1 : 0);
      for (; depth > 0; --depth)
        pFiler->wrString(102, L"}");
    }
    // A file holds only the reactors of its own drawing: one of another
    // drawing, or of one closed or gone, is dropped.
    std::vector<OdDbStub*> reactors;
    const bool toFile = pFiler->filerType() == OdDbFiler::kFileFiler;
    for (OdDbStub* r : m_pExtra->persistentReactors)
      if (!toFile || OdDbStubStore::isStubOf(r, pFiler->database()))
        reactors.push_back(r);
    if (!reactors.empty()) {
      pFiler->wrString(102, L"{ACAD_REACTORS");
      for (OdDbStub* r : reactors)
        pFiler->wrObjectId(330, OdDbObjectId(r));
      pFiler->wrString(102, L"}");
    }
    if (m_pExtra->extensionDictionary && !m_pExtra->extensionDictionary->isErased()) {
      pFiler->wrString(102, L"{ACAD_XDICTIONARY");
      pFiler->wrObjectId(360, OdDbObjectId(m_pExtra->extensionDictionary));
      pFiler->wrString(102, L"}");
    }
  }
  pFiler->wrObjectId(330, m_ownerId);
}

void OdDbObject::dxfInClearLists(OdDbDxfFiler* pFiler)
{
  if (!m_pExtra)
    return;
  if (pFiler->holdsGroup(1001))
    m_pExtra->xdata.clear();
  if (pFiler->holdsGroup(102)) {
    m_pExtra->appData.clear();
    m_pExtra->persistentReactors.clear();
  }
  // Kept items come again when the items hold their group.
  if (!m_pExtra->kept.isEmpty()) {
    OdDbDxfPairs stays;
    const OdDbDxfPairs& kept = m_pExtra->kept;
    for (size_t i = 0; i < kept.size(); ++i)
      if (!pFiler->holdsGroup(kept.code(i)))
        stays.append(kept.code(i), kept.textData(i), kept.textLength(i), kept.tag(i));
    m_pExtra->kept = stays;
  }
}

OdResult OdDbObject::dxfIn(OdDbDxfFiler* pFiler)
{
  if (pFiler->filerType() == OdDbFiler::kBagFiler)
    dxfInClearLists(pFiler);
  pFiler->setCurrentObject(this);
  const bool r12 = pFiler->dwgVersion() <= OdDb::vAC12;
  auto fieldsIn = [this, pFiler, r12] { return r12 ? dxfInFields_R12(pFiler) : dxfInFields(pFiler); };
  OdResult res = fieldsIn();
  while (res == eOk && !pFiler->atEOF()) {
    // Items the levels handed back (a file without subclass markers, with
    // the object's items in another order, or with stray items before a
    // subclass): the levels read again from here while that takes them
    // further. Every round takes at least one item.
    {
      const OdUInt64 before = pFiler->itemPosition();
      res = fieldsIn();
      if (res != eOk || pFiler->itemPosition() != before)
        continue;
    }
    if (pFiler->atSubclassMarker()) {
      // A subclass this kit does not model: kept whole.
      pFiler->nextItem();
      pFiler->keepItem(true);
      while (!pFiler->atEOF() && !pFiler->atSubclassMarker()) {
        pFiler->nextItem();
        pFiler->keepItem(true);
      }
      continue;
    }
    pFiler->nextItem();
    pFiler->keepItem(true);
  }
  if (res == eOk && pFiler->atExtendedData()) {
    // A host's items name only applications the drawing has registered.
    const bool checked = pFiler->filerType() == OdDbFiler::kBagFiler && pFiler->database();
    OdDbRegAppTablePtr apps;
    if (checked)
      apps = OdDbRegAppTable::cast(pFiler->database()->getRegAppTableId().openObject().get());
    OdDbDxfPairs& xdata = ensureExtra()->xdata;
    while (!pFiler->atEndOfObject()) {
      const int code = pFiler->nextItem();
      if (checked && odDxfIsPointCode(code)) {
        // A host's point is one item; the pairs have x, y and z apart.
        const OdGePoint3d p = pFiler->rdPoint3d();
        char buf[48];
        xdata.append(code, buf, OdDbDxfText::formatDouble(buf, p.x, 16));
        xdata.append(code + 10, buf, OdDbDxfText::formatDouble(buf, p.y, 16));
        xdata.append(code + 20, buf, OdDbDxfText::formatDouble(buf, p.z, 16));
        continue;
      }
      const std::string text = pFiler->rdText();
      if (checked && code == 1001 && (apps.isNull() || !apps->has(OdString::fromUtf8(text.c_str())))) {
        pFiler->setCurrentObject(nullptr);
        throw OdError(eInvalidRegApp);
      }
      xdata.append(code, text);
    }
  }
  pFiler->setCurrentObject(nullptr);
  return res;
}

void OdDbObject::dxfOut(OdDbDxfFiler* pFiler) const
{
  pFiler->setCurrentObject(const_cast<OdDbObject*>(this));
  if (pFiler->dwgVersion() <= OdDb::vAC12)
    dxfOutFields_R12(pFiler);
  else
    dxfOutFields(pFiler);
  pFiler->setCurrentObject(nullptr);
  if (m_pExtra && !m_pExtra->xdata.isEmpty())
    m_pExtra->xdata.dxfOut(pFiler);
}

OdResult OdDbObject::dwgInFields(OdDbDwgFiler* pFiler)
{
  m_ownerId = pFiler->rdSoftPointerId();
  const OdUInt8 hasExtra = pFiler->rdUInt8();
  if (!hasExtra) {
    if (m_pExtra) {
      auto transient = std::move(m_pExtra->transientReactors);
      delete m_pExtra;
      m_pExtra = nullptr;
      if (!transient.empty())
        ensureExtra()->transientReactors = std::move(transient);
    }
    return pFiler->filerStatus();
  }
  OdDbObjectExtra* x = ensureExtra();
  const OdInt32 n = pFiler->rdInt32();
  x->persistentReactors.clear();
  for (OdInt32 i = 0; i < n; ++i) {
    OdDbObjectId id = pFiler->rdSoftPointerId();
    if (!id.isNull())
      x->persistentReactors.push_back(static_cast<OdDbStub*>(id));
  }
  x->extensionDictionary = static_cast<OdDbStub*>(pFiler->rdHardOwnershipId());
  x->xdata.dwgIn(pFiler);
  x->appData.dwgIn(pFiler);
  x->kept.dwgIn(pFiler);
  return pFiler->filerStatus();
}

void OdDbObject::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  pFiler->wrSoftPointerId(m_ownerId);
  const bool hasExtra = m_pExtra && (!m_pExtra->persistentReactors.empty() || m_pExtra->extensionDictionary ||
                                     !m_pExtra->xdata.isEmpty() || !m_pExtra->appData.isEmpty() || !m_pExtra->kept.isEmpty());
  pFiler->wrUInt8(hasExtra ? 1 : 0);
  if (!hasExtra)
    return;
  pFiler->wrInt32(OdInt32(m_pExtra->persistentReactors.size()));
  for (OdDbStub* r : m_pExtra->persistentReactors)
    pFiler->wrSoftPointerId(OdDbObjectId(r));
  pFiler->wrHardOwnershipId(OdDbObjectId(m_pExtra->extensionDictionary));
  m_pExtra->xdata.dwgOut(pFiler);
  m_pExtra->appData.dwgOut(pFiler);
  m_pExtra->kept.dwgOut(pFiler);
}

void OdDbObject::applyPartialUndo(OdDbDwgFiler*, OdRxClass*) {}

OdString OdDbObject::dxfTypeName() const
{
  OdRxClass* c = isA();
  for (; c; c = c->myParent())
    if (!c->dxfName().isEmpty())
      return c->dxfName();
  return OdString();
}

void OdDbObject::audit(OdDbAuditInfo*) {}

void OdDbObject::copyFrom(const OdRxObject* pSource)
{
  const OdDbObject* src = dynamic_cast<const OdDbObject*>(pSource);
  if (!src || !src->isA() || !isA() || !isA()->isDerivedFrom(src->isA()) || !src->isA()->isDerivedFrom(isA()))
    throw OdError(eNotThatKindOfClass);
  assertWriteEnabled();
  OdMemoryStreamPtr mem = OdMemoryStream::createNew();
  OdDbDwgStreamFilerPtr filer = OdDbDwgStreamFiler::createObject(mem, src->database(), OdDbFiler::kCopyFiler);
  src->dwgOutFields(filer);
  mem->rewind();
  filer->setDatabase(database() ? database() : src->database());
  const OdDbObjectId owner = m_ownerId;
  dwgInFields(filer);
  if (m_pStub)
    m_ownerId = owner;
}
