// Entity data through the host interface: entget (with or without the
// extended data of named applications) and entmod.
#include "CJxAPIImpl.h"
#include "CJxEntityMaker.h"
#include "JxEntityData.h"
#include "JxResBufItems.h"
#include <JxResBufChain.h>
#include <CJxDatabase.h>
#include <OdDbObject.h>
#include <OdUtWcMatch.h>
#include <cwchar>
#include <cwctype>

namespace {
// Ends the list before its -3 item, freeing the extended data.
void cutExtendedData(CJxAPIImpl* api, krt_resbufW* list)
{
  // The search looks one item ahead so that the list can be ended before the match; the first item
  // itself is never tested, which suits lists that start with the -1 name item.
  for (krt_resbufW* p = list; p && p->rbnext; p = p->rbnext)
    if (p->rbnext->restype == -3) {
      api->krt_relrbW(p->rbnext);
      p->rbnext = nullptr;
      return;
    }
}

bool isPattern(const wchar_t* s)
{
  // One such character sends the whole name to wildcard matching: APP1 is compared as it stands,
  // APP* as a pattern.
  return s && std::wcspbrk(s, L"[]*,@#~-.?`") != nullptr;
}

bool sameNoCase(const wchar_t* a, const wchar_t* b)
{
  // The terminators are compared like any other character, so AB and ABC differ at the third
  // place.
  for (;; ++a, ++b) {
    if (std::towupper(wint_t(*a)) != std::towupper(wint_t(*b)))
      return false;
    if (!*a)
      return true;
  }
}
} // namespace

// Builds the -1 name item first and hangs the object's data behind it, so each later failure has
// to free that item.
krt_resbufW* CJxAPIImpl::krt_entgetW(const krt_name name, bool includeErased)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return nullptr;
  OdDbObjectId id;
  if (CJxAPI::GetObjectId(name, id) != kRtNormal || id.isNull())
    return nullptr;
  resbuf_iW* head = nullptr;
  if (WriteEnameW(-1, name, &head) != 0 || !head)
    return nullptr;
  krt_resbufW* list = &head->item;
  OdDbObjectPtr object = id.openObject(OdDb::kForRead, includeErased);
  krt_resbufW* data = object.isNull() ? nullptr : oddbEntGetEx(object.get(), this);
  if (!data) {
    krt_relrbW(list);
    return nullptr;
  }
  list->rbnext = data;
  cutExtendedData(this, list);
  return list;
}

krt_resbufA* CJxAPIImpl::krt_entgetA(const krt_name name, bool includeErased)
{
  krt_resbufW* wide = krt_entgetW(name, includeErased);
  krt_resbufA* narrow = wide ? ConvertToA(wide, 0) : nullptr;
  krt_relrbW(wide);
  return narrow;
}

// Builds the name item and the object's data, then thins the extended data to the applications
// asked for. A null applications list keeps all of it, while a list without any usable string
// keeps none.
int CJxAPIImpl::GetEntityW(const OdDbObject* object, const krt_resbufW* applications, bool withDefaults,
                           krt_resbufW** out)
{
  ResetVUDUZEZ();
  if (out)
    *out = nullptr;
  if (!object || !out)
    return kRtError;
  krt_name name = {0, 0};
  CJxAPI::GetADSName(object->objectId(), name);
  resbuf_iW* head = nullptr;
  if (WriteEnameW(-1, name, &head) != 0 || !head)
    return kRtError;
  krt_resbufW* list = &head->item;
  list->rbnext = withDefaults ? oddbEntGetExWithDefaults(object, this) : oddbEntGetEx(object, this);
  if (!list->rbnext) {
    krt_relrbW(list);
    return kRtError;
  }
  *out = list;
  if (!applications)
    return kRtNormal;
  // The cached list with default values is not the caller's to cut.
  if (withDefaults) {
    krt_resbufW* copy = nullptr;
    if (krt_copyresbufW(list->rbnext, &copy) != kRtNormal) {
      // The data is unhooked before the head is freed, or the cached list would be released along
      // with it.
      list->rbnext = nullptr;
      krt_relrbW(list);
      *out = nullptr;
      return kRtError;
    }
    list->rbnext = copy;
  }
  std::vector<const wchar_t*> names, patterns;
  for (const krt_resbufW* p = applications; p; p = p->rbnext) {
    if (krt_norm_dxfcode(p->restype) != kRtString || !p->resval.rstring)
      continue;
    (isPattern(p->resval.rstring) ? patterns : names).push_back(p->resval.rstring);
  }
  krt_resbufW* marker = nullptr;
  // The list links forward only, so the item before the marker is remembered for taking the marker
  // out later.
  krt_resbufW* beforeMarker = nullptr;
  for (krt_resbufW* p = list; p && p->rbnext; p = p->rbnext)
    if (p->rbnext->restype == -3) {
      beforeMarker = p;
      marker = p->rbnext;
      break;
    }
  if (!marker)
    return kRtNormal;
  // Each application's group runs from its 1001 item to the next.
  JxResBufChain<krt_resbufW> kept(this);
  krt_resbufW* p = marker->rbnext;
  while (p) {
    // Items 1001, 1000, 1001, 1070 make two groups of two; each is cut loose below and either kept
    // or freed whole.
    krt_resbufW* groupEnd = p;
    while (groupEnd->rbnext && groupEnd->rbnext->restype != 1001)
      groupEnd = groupEnd->rbnext;
    // Taken before the group is cut off, since the link to the rest is lost after that.
    krt_resbufW* next = groupEnd->rbnext;
    const wchar_t* app = p->restype == 1001 && p->resval.rstring ? p->resval.rstring : L"";
    bool wanted = false;
    for (const wchar_t* n : names)
      wanted = wanted || sameNoCase(n, app);
    for (const wchar_t* pattern : patterns)
      wanted = wanted || odutWcMatch(OdString(app), OdString(pattern), true);
    groupEnd->rbnext = nullptr;
    if (wanted)
      kept.append(p);
    else
      krt_relrbW(p);
    p = next;
  }
  marker->rbnext = kept.release();
  // When no group was wanted, the -3 item goes too, so the caller never gets an empty extended
  // data section.
  if (!marker->rbnext) {
    beforeMarker->rbnext = nullptr;
    krt_relrbW(marker);
  }
  return kRtNormal;
}

// Unlike krt_entgetW, a null applications list here leaves the extended data in the result.
krt_resbufW* CJxAPIImpl::krt_entgetxW(const krt_name name, const krt_resbufW* applications, bool includeErased)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return nullptr;
  OdDbObjectId id;
  if (CJxAPI::GetObjectId(name, id) != kRtNormal || id.isNull()) {
    SetERRNO(2);
    return nullptr;
  }
  OdDbObjectPtr object = id.openObject(OdDb::kForRead, includeErased);
  if (object.isNull())
    return nullptr;
  krt_resbufW* list = nullptr;
  return GetEntityW(object.get(), applications, false, &list) == kRtNormal ? list : nullptr;
}

krt_resbufA* CJxAPIImpl::krt_entgetxA(const krt_name name, const krt_resbufA* applications, bool includeErased)
{
  krt_resbufW* apps = applications ? ConvertToW(applications, 0) : nullptr;
  krt_resbufW* wide = krt_entgetxW(name, apps, includeErased);
  krt_relrbW(apps);
  krt_resbufA* narrow = wide ? ConvertToA(wide, 0) : nullptr;
  krt_relrbW(wide);
  return narrow;
}

// Changes the object named by the leading -1 item, with the items after it as the new data. A list
// that does not begin with that item is refused with error number 2 before an undo step is
// started.
int CJxAPIImpl::krt_entmodW(const krt_resbufW* list)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  if (!list || list->restype != -1) {
    SetERRNO(2);
    return kRtError;
  }
  StartUndo();
  OdDbObjectId id;
  const int lookup = CJxAPI::GetObjectId(list->resval.rlname, id);
  if (lookup != kRtNormal || id.isNull()) {
    SetERRNO(2);
    return lookup != kRtNormal ? lookup : kRtError;
  }
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (object.isNull())
    return kRtError;
  // The caller's list is never changed: the object reads a copy.
  krt_resbufW* copy = nullptr;
  if (list->rbnext && krt_copyresbufW(list->rbnext, &copy) != kRtNormal)
    return kRtError;
  // A list of the name alone changes nothing and succeeds, though the object must still have
  // opened for writing.
  if (!copy)
    return kRtNormal;
  const int rc = m_entityMaker.ModifyEntityW(copy, object, true);
  // Freeing the copy may reset the error number, so the one left by the change is saved and put
  // back if it was cleared.
  const int errorNumber = GetERRNO();
  krt_relrbW(copy);
  if (GetERRNO() == 0 && errorNumber)
    SetERRNO(errorNumber);
  return rc;
}

int CJxAPIImpl::krt_entmodA(const krt_resbufA* list)
{
  // A null list is passed on as null, and krt_entmodW refuses it.
  krt_resbufW* wide = list ? ConvertToW(list, 0) : nullptr;
  const int rc = krt_entmodW(wide);
  krt_relrbW(wide);
  return rc;
}
