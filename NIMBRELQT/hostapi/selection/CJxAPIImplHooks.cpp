// Registering, removing and asking for the hooks through the host
// interface, and what a database hook may do with the entity it is told
// about while it runs.
#include "CJxAPIImpl.h"
#include "CJxMouseHookCommand.h"

// Needs a current drawing, as the select reactor is asked for only after that check. The reactor's
// own result is returned unchanged.
int CJxAPIImpl::krt_setselecthookW(krt_hookfn hook, const wchar_t* application)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  // A null application is passed on as an empty string, so that no CJxString is built from a null
  // pointer.
  return GetSelectReactor()->AddHook(hook, CJxString(application ? application : L""));
}

int CJxAPIImpl::krt_setselecthookA(krt_hookfn hook, const char* application)
{
  // The converted text lives until this statement ends, which covers the whole wide call. The
  // reset and the drawing check are done there.
  return krt_setselecthookW(hook, Conv(application).c_str());
}

int CJxAPIImpl::krt_delselecthook(krt_hookfn hook)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  return GetSelectReactor()->RemoveHook(hook);
}

int CJxAPIImpl::krt_purgeselecthooklist()
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  // The result is kRtNormal whether or not there were hooks to purge.
  GetSelectReactor()->Purge();
  return kRtNormal;
}

int CJxAPIImpl::krt_isselecthook()
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  // kRtError means either no hooks or no drawing; the caller cannot tell the two apart.
  return GetSelectReactor()->HasHooks() ? kRtNormal : kRtError;
}

int CJxAPIImpl::krt_setdbmodhookW(krt_hookfn hook, const wchar_t* application)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  return GetDatabaseReactor()->AddHook(hook, CJxString(application ? application : L""));
}

int CJxAPIImpl::krt_setdbmodhookA(krt_hookfn hook, const char* application)
{
  return krt_setdbmodhookW(hook, Conv(application).c_str());
}

int CJxAPIImpl::krt_deldbmodhook(krt_hookfn hook)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  return GetDatabaseReactor()->RemoveHook(hook);
}

int CJxAPIImpl::krt_purgedbmodhooklist()
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  GetDatabaseReactor()->Purge();
  return kRtNormal;
}

int CJxAPIImpl::krt_isdbmodhook()
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  return GetDatabaseReactor()->HasHooks() ? kRtNormal : kRtError;
}

int CJxAPIImpl::krt_entnext_dbhook(const krt_name name, krt_name out)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase() || !name || !out)
    return kRtError;
  OdDbObjectId id;
  if (CJxAPI::GetObjectId(name, id) != kRtNormal || !id.isNull())
    return kRtError;
  OdDbObjectId reported;
  if (GetDatabaseReactor()->GetNext(id, reported) != kRtNormal || reported.isNull())
    return kRtError;
  return CJxAPI::GetADSName(reported, out);
}

// Null answers a missing drawing, a null name and a name that gives no object id alike, and no
// error number is set here.
krt_resbufW* CJxAPIImpl::krt_entget_dbhookW(const krt_name name, bool includeErased)
{
  ResetVUDUZEZ();
  OdDbObjectId id;
  if (!GetJxDatabase() || !name || CJxAPI::GetObjectId(name, id) != kRtNormal)
    return nullptr;
  return GetDatabaseReactor()->Get(id, includeErased);
}

krt_resbufA* CJxAPIImpl::krt_entget_dbhookA(const krt_name name, bool includeErased)
{
  krt_resbufW* wide = krt_entget_dbhookW(name, includeErased);
  krt_resbufA* narrow = wide ? ConvertToA(wide, 0) : nullptr;
  // The wide list is only a step on the way: it is released after the conversion has read it, and
  // the caller gets the narrow one.
  krt_relrbW(wide);
  return narrow;
}

int CJxAPIImpl::krt_entmod_dbhookW(krt_resbufW* list)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  return GetDatabaseReactor()->Modify(list);
}

int CJxAPIImpl::krt_entmod_dbhookA(krt_resbufA* list)
{
  krt_resbufW* wide = list ? ConvertToW(list, 0) : nullptr;
  // A null list goes on as null, leaving the answer to the wide call. The result is kept so that
  // the wide copy is released on success and failure alike; the caller's narrow list is not
  // released here.
  const int rc = krt_entmod_dbhookW(wide);
  krt_relrbW(wide);
  return rc;
}

// The mode and the mask are no result codes: without a drawing they are
// 0 (no report, no button) rather than -5001, whose bits a caller would
// read as buttons.
int CJxAPIImpl::krt_entmod_type()
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return 0;
  return GetDatabaseReactor()->GetMode();
}

int CJxAPIImpl::krt_setmousehook(krt_mousehookfn hook, short mask)
{
  ResetVUDUZEZ();
  // The mask is clamped to 0 through 7, not cut to its low bits: 9 becomes 7, not 1, and -1
  // becomes 0. No drawing is needed to set or remove the hook.
  CKRTMouseReactor::Set(hook, mask < 0 ? 0 : mask > 7 ? 7 : mask);
  return kRtNormal;
}

int CJxAPIImpl::krt_delmousehook()
{
  ResetVUDUZEZ();
  CKRTMouseReactor::Set(nullptr, 0);
  return kRtNormal;
}

int CJxAPIImpl::krt_ismousehook()
{
  ResetVUDUZEZ();
  // Without a drawing the answer is 0 even while a mouse hook is set.
  if (!GetJxDatabase())
    return 0;
  return CKRTMouseReactor::GetButton();
}
