#include "CJxKRTCache.h"
#include "CJxAPIImpl.h"
#include "JxResBufItems.h"
#include <OdDbObject.h>
#include <OdError.h>
#include <OdIdFiler.h>

namespace {
int g_live = 0;

// Records, for one cache (its owner), every object the filed object refers
// to; a static object of the one call that uses it.
class CJxIdFiler : public OdIdFiler {
public:
  CJxIdFiler(CJxKRTCache* owner, OdDbDatabase* database) : OdIdFiler(database), m_owner(owner) {}
  void addReference(const OdDbObjectId& id, ReferenceType) override;
  bool failed() const { return m_failed; }

private:
  CJxKRTCache* m_owner;
  bool m_failed = false;
};
} // namespace

CJxKRTCache::CJxKRTCache() { ++g_live; }

CJxKRTCache::~CJxKRTCache()
{
  Drop();
  RemoveReferences();
  --g_live;
}

int CJxKRTCache::Type()
{
  static const int type = CJxObjectCacheItem::RegisterType();
  return type;
}

int CJxKRTCache::LiveCount() { return g_live; }

void CJxKRTCache::Drop()
{
  // Items still held by another list survive the freeing.
  if (m_entget) {
    krti_releaseW(m_entget);
    CJxAPIImpl::ReleaseChain(m_entget);
  }
  if (m_entgetWithDefaults) {
    krti_releaseW(m_entgetWithDefaults);
    CJxAPIImpl::ReleaseChain(m_entgetWithDefaults);
  }
  m_entget = m_entgetWithDefaults = nullptr;
  m_api = nullptr;
}

bool CJxKRTCache::Reset(const OdDbObject*)
{
  Drop();
  RemoveReferences();
  // The kernel's record lets the item go; the next entget makes another.
  return false;
}

void CJxKRTCache::RemoveReferences()
{
  std::set<CJxKRTCache*> references;
  references.swap(m_references);
  for (CJxKRTCache* r : references)
    r->m_dependents.erase(this);
  std::set<CJxKRTCache*> dependents;
  dependents.swap(m_dependents);
  for (CJxKRTCache* d : dependents) {
    d->m_references.erase(this);
    d->Drop();
    d->RemoveReferences();
  }
}

krt_resbufW* CJxKRTCache::GetEntget(CJxAPI* api) const
{
  if (!m_entget || !api)
    return nullptr;
  krt_resbufW* copy = nullptr;
  return api->krt_copyresbufW(m_entget, &copy) == 5100 ? copy : nullptr;
}

bool CJxKRTCache::SetEntget(const OdDbObject*, krt_resbufW* list, CJxAPI* api)
{
  if (m_entget || !list)
    return false;
  m_entget = list;
  m_api = api;
  krti_addrefW(list);
  return true;
}

bool CJxKRTCache::SetEntgetWithDefaults(const OdDbObject*, krt_resbufW* list, CJxAPI* api)
{
  if (m_entgetWithDefaults || !list)
    return false;
  m_entgetWithDefaults = list;
  m_api = api;
  krti_addrefW(list);
  return true;
}

void CJxIdFiler::addReference(const OdDbObjectId& id, ReferenceType)
{
  if (m_failed)
    return;
  OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
  if (object.isNull())
    return;
  CJxKRTCache* cache = jxCreateCache(object.get());
  if (!cache) {
    m_failed = true;
    throw OdError(OdResult(4));
  }
  m_owner->AddReference(cache);
}

void CJxKRTCache::AddReference(CJxKRTCache* referenced)
{
  if (!referenced || referenced == this)
    return;
  referenced->m_dependents.insert(this);
  m_references.insert(referenced);
}

bool CJxKRTCache::CreateReferences(const OdDbObject* object)
{
  if (!object)
    return false;
  CJxIdFiler filer(this, object->database());
  try {
    object->dwgOutFields(&filer);
  } catch (const OdError&) {
    return false;
  }
  return !filer.failed();
}

CJxKRTCache* jxCreateCache(const OdDbObject* object)
{
  CJxObjectCacheRecord* record = CJxObjectCache::Get(object);
  if (!record)
    return nullptr;
  CJxObjectCacheItem* item = record->GetCacheItem(CJxKRTCache::Type());
  if (!item) {
    if (CJxKRTCache::LiveCount() >= CJxKRTCache::kMaxCaches)
      return nullptr;
    item = record->AddCacheItem(new CJxKRTCache);
  }
  return static_cast<CJxKRTCache*>(item);
}
