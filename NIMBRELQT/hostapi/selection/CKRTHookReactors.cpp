// Calling the hooks of a host interface object: database-modification
// hooks, selection hooks and the extended selection hook.
#include "CKRTDatabaseReactor.h"
#include "CKRTSelectReactor.h"
#include "CJxDatabaseImpl.h"
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxSelectionSet.h>
#include <CJxSystemServices.h>
#include <OdDbObject.h>
#include <OdError.h>
#include <dlfcn.h>

const void* JxLibraryBaseOf(const void* function)
{
  Dl_info info{};
  if (!function || ::dladdr(function, &info) == 0)
    return nullptr;
  return info.dli_fbase;
}

int CKRTHookReactorT::AddHook(krt_hookfn function, const CJxString& application)
{
  RemoveHook(function);
  m_hooks.push_back(HOOKT{function, application});
  return kRtNormal;
}

int CKRTHookReactorT::RemoveHook(krt_hookfn function)
{
  for (auto it = m_hooks.begin(); it != m_hooks.end(); ++it)
    if (it->function == function) {
      m_hooks.erase(it);
      return kRtNormal;
    }
  return kRtNone;
}

int CKRTHookReactorT::RemoveHooksOfLibrary(const void* base)
{
  if (!base)
    return 0;
  int removed = 0;
  for (auto it = m_hooks.begin(); it != m_hooks.end();)
    if (it->function && JxLibraryBaseOf(reinterpret_cast<const void*>(it->function)) == base) {
      it = m_hooks.erase(it);
      ++removed;
    } else {
      ++it;
    }
  return removed;
}

int CKRTHookReactorT::CallHook(const OdDbObjectId& id)
{
  if (id.isNull())
    return kRtError;
  if (m_hooks.empty())
    return kRtNormal;
  krt_name name = {0, 0};
  CJxAPI::GetADSName(id, name);
  // A hook may register or remove hooks: the list called is the one there was.
  const std::vector<HOOKT> hooks = m_hooks;
  int result = kRtNormal;
  try {
    for (const HOOKT& hook : hooks) {
      if (!hook.application.isEmpty()) {
        OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
        if (object.isNull() || object->xData(hook.application.toOdString()).isNull())
          continue;
      }
      if (!hook.function)
        return kRtError;
      if (hook.function(&name) != kRtNormal)
        result = kRtError;
    }
  } catch (const OdError&) {
    return kRtError;
  }
  return result;
}

int CKRTDatabaseReactor::CallHook(int mode, const OdDbObjectId& id)
{
  // A hook that changes what it is told about is not told of its own
  // change, whether the drawing reports it at once or when the hooks are
  // done.
  if (mode == kModified && m_ownChanges.erase(id) != 0)
    return kRtNormal;
  if (m_busy || m_hooks.empty())
    return kRtNormal;
  m_busy = true;
  m_mode = mode;
  m_object = id;
  int result = kRtError;
  try {
    result = CKRTHookReactorT::CallHook(id);
  } catch (...) {
    m_mode = 0;
    m_object = OdDbObjectId();
    m_busy = false;
    throw;
  }
  m_mode = 0;
  m_object = OdDbObjectId();
  m_busy = false;
  return result;
}

int CKRTDatabaseReactor::GetNext(const OdDbObjectId& id, OdDbObjectId& out) const
{
  if (!id.isNull())
    return kRtError;
  out = m_object;
  return kRtNormal;
}

namespace {

// The host interface of the document whose drawing holds the object.
CJxAPI* apiOf(const OdDbObjectId& id)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  CJxDocument* document = documents && !id.isNull() ? documents->GetJxDocument(id.database()) : nullptr;
  return document ? document->GetJxAPI() : nullptr;
}

} // namespace

krt_resbufW* CKRTDatabaseReactor::Get(const OdDbObjectId& id, bool includeErased) const
{
  CJxAPI* api = apiOf(id);
  krt_name name = {0, 0};
  if (!api || CJxAPI::GetADSName(id, name) != kRtNormal)
    return nullptr;
  return api->krt_entgetW(name, includeErased);
}

int CKRTDatabaseReactor::Modify(krt_resbufW* list) const
{
  CJxAPI* api = apiOf(m_object);
  if (!api)
    return 0;
  // The object the list names is the one changed.
  OdDbObjectId changed;
  if (!list || list->restype != -1 || CJxAPI::GetObjectId(list->resval.rlname, changed) != kRtNormal ||
      changed.isNull())
    return api->krt_entmodW(list);
  const bool known = m_ownChanges.count(changed) != 0;
  m_ownChanges.insert(changed);
  const int rc = api->krt_entmodW(list);
  if (rc != kRtNormal && !known)
    m_ownChanges.erase(changed);
  return rc;
}

int CKRTSelectReactor::CallHook(const OdDbObjectId& id)
{
  if (m_busy)
    return kRtNormal;
  m_busy = true;
  int result = kRtError;
  try {
    result = CKRTHookReactorT::CallHook(id);
  } catch (...) {
    m_busy = false;
    throw;
  }
  m_busy = false;
  return result;
}

int CKRTSelectReactor::CallHookEx()
{
  if (m_busy) {
    CJxDocument* active = ACTIVE_DOCUMENT();
    if (CJxDatabaseImpl* db = active ? dynamic_cast<CJxDatabaseImpl*>(active->GetJxDatabase()) : nullptr)
      db->setERRNO(95);
    return kRtError;
  }
  m_busy = true;
  int result = kRtNormal;
  auto complain = [] {
    if (CJxSystemServices* services = GetJxSystemServices())
      services->MessageBox(CJxString(L"Error in HOOK-function."), CJxString(L"KRT_Error"), 0x2010);
  };
  try {
    if (m_exHook && m_exSelectionSet && m_exSelectionSet->GetLength() != 0) {
      krt_name name = {0, 0};
      CJxAPI::GetSSName(m_exSelectionSet, name);
      result = m_exHook(&name);
    }
  } catch (const OdError&) {
    complain();
    result = kRtError;
  } catch (...) {
    m_busy = false;
    complain();
    throw;
  }
  m_busy = false;
  return result;
}
