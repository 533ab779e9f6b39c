// Entity data lists out of objects (through the result-buffer filer, cached
// per object) and back into them, with the merge of extended data.
#include "JxEntityData.h"
#include "CJxAPIImpl.h"
#include "CJxBagFilerImpl.h"
#include "CJxKRTCache.h"
#include <CJxDatabase.h>
#include <JxResBufChain.h>
#include <OdDb2dPolyline.h>
#include <OdDb2dVertex.h>
#include <OdDb3dPolyline.h>
#include <OdDb3dPolylineVertex.h>
#include <OdDbArc.h>
#include <OdDbAttribute.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockBegin.h>
#include <OdDbBlockEnd.h>
#include <OdDbBlockReference.h>
#include <OdDbCircle.h>
#include <OdDbEntity.h>
#include <OdDbFace.h>
#include <OdDbFaceRecord.h>
#include <OdDbLine.h>
#include <OdDbMInsertBlock.h>
#include <OdDbPoint.h>
#include <OdDbPolyFaceMesh.h>
#include <OdDbPolyFaceMeshVertex.h>
#include <OdDbPolygonMesh.h>
#include <OdDbPolygonMeshVertex.h>
#include <OdDbSequenceEnd.h>
#include <OdDbShape.h>
#include <OdDbSolid.h>
#include <OdDbText.h>
#include <string>
#include <OdDbTrace.h>
#include <OdDbViewport.h>
#include <OdDbXrecord.h>
#include <OdError.h>
#include <cwctype>
#include <set>

namespace {
bool isBinaryCode(int c) { return c >= 310 && c <= 319; }

bool sameNameNoCase(const std::wstring& a, const std::wstring& b)
{
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towupper(a[i]) != std::towupper(b[i]))
      return false;
  return true;
}

// The filer the object writes its list into, with api's items.
krt_resbufW* writeList(const OdDbObject* object, CJxAPIImpl* api, bool defaults)
{
  OdSmartPtr<CJxBagFilerImpl> filer(new OdRxObjectImpl<CJxBagFilerImpl>, kOdRxObjAttach);
  filer->setHost(api);
  filer->init(object->database(), 31, nullptr);
  filer->setIncludesDefaultValues(defaults);
  filer->wrString(0, object->dxfTypeName());
  object->dxfOut(filer.get());
  krt_resbufW* chain = filer->takeResBuf();
  // Binary chunks are left out; the first item (the type) is never one.
  for (krt_resbufW* p = chain; p && p->rbnext;) {
    krt_resbufW* next = p->rbnext;
    if (isBinaryCode(next->restype)) {
      p->rbnext = next->rbnext;
      next->rbnext = nullptr;
      api->krt_relrbW(next);
    } else {
      p = next;
    }
  }
  return chain;
}

krt_resbufW* cachedList(const OdDbObject* object, CJxAPIImpl* api, bool defaults)
{
  CJxKRTCache* cache = jxCreateCache(object);
  if (cache && cache->GetAPI()) {
    if (defaults && cache->GetEntgetWithDefaults())
      return cache->GetEntgetWithDefaults();
    if (!defaults)
      if (krt_resbufW* copy = cache->GetEntget(api))
        return copy;
  }
  krt_resbufW* chain = writeList(object, api, defaults);
  if (!cache || !chain)
    return chain;
  cache->SetAPI(api);
  if (!cache->CreateReferences(object)) {
    // The cache could not record what the list names: no list is kept.
    CJxObjectCache::Reset(object);
    return chain;
  }
  if (defaults) {
    cache->SetEntgetWithDefaults(object, chain, api);
    return chain;
  }
  if (!cache->SetEntget(object, chain, api))
    return chain;
  krt_resbufW* copy = cache->GetEntget(api);
  return copy;
}

// Inserts a copy of the head behind it and makes the head the new item, so
// that the chain keeps its first item's address.
bool insertAtFront(CJxAPIImpl* api, krt_resbufW* head, int code, const wchar_t* text)
{
  krt_resbufW* second = api->krt_newrbW(head->restype);
  if (!second)
    return false;
  second->resval = head->resval;
  second->rbnext = head->rbnext;
  head->rbnext = second;
  head->restype = short(code);
  head->resval.rstring = api->string_duplicateW(text);
  return head->resval.rstring != nullptr;
}

// Puts the item behind the list's leading type item (group 0), else in
// front: the type item is passed over before reading, and a marker in front
// of it would leave it in the middle, where reading stops.
bool insertBehindType(CJxAPIImpl* api, krt_resbufW* head, int code, const wchar_t* text)
{
  if (head->restype != 0)
    return insertAtFront(api, head, code, text);
  krt_resbufW* item = api->krt_newrbW(code);
  if (!item)
    return false;
  item->resval.rstring = api->string_duplicateW(text);
  item->rbnext = head->rbnext;
  head->rbnext = item;
  return item->resval.rstring != nullptr;
}

// The older form: every point of a group below 1000 is followed by its y
// and z as items of their own (the point keeps all three).
void addCoordinateItems(CJxAPIImpl* api, krt_resbufW* list)
{
  for (krt_resbufW* p = list; p; p = p->rbnext) {
    const int type = api->krt_norm_dxfcode(p->restype);
    if (p->restype > 999 || p->restype < 0 || (type != kRtPoint3d && type != kRtPoint2d))
      continue;
    krt_resbufW* y = api->krt_newrbW(p->restype + 10);
    krt_resbufW* z = api->krt_newrbW(p->restype + 20);
    if (!y || !z) {
      api->krt_relrbW(y);
      api->krt_relrbW(z);
      throw OdError(eOutOfMemory);
    }
    y->resval.rreal = p->resval.rpoint[1];
    z->resval.rreal = p->resval.rpoint[2];
    z->rbnext = p->rbnext;
    y->rbnext = z;
    p->rbnext = y;
    p = z;
  }
}
// The groups of every entity's own data: layer, linetype, its scale,
// visibility, colour, line weight, true colour, colour name, transparency,
// material and plot style.
bool isEntityGroup(int code)
{
  switch (code) {
  case 6: case 8: case 48: case 60: case 62: case 347: case 370: case 390: case 420: case 430: case 440:
    return true;
  default:
    return false;
  }
}

// Groups of the entity's own data that a list carries behind a later
// subclass (appended at its end, as programs change an entity's layer,
// colour or visibility) belong to the entity's section: they are moved to
// its end, where they are read after, and so in place of, the ones there.
void gatherEntityGroups(krt_resbufW* list)
{
  krt_resbufW* entity = nullptr;
  for (krt_resbufW* p = list; p && !entity; p = p->rbnext)
    if (p->restype == 100 && p->resval.rstring && std::wstring(p->resval.rstring) == L"AcDbEntity")
      entity = p;
  if (!entity)
    return;
  krt_resbufW* sectionEnd = entity; // the last item of the entity's section
  while (sectionEnd->rbnext && sectionEnd->rbnext->restype != 100)
    sectionEnd = sectionEnd->rbnext;
  if (!sectionEnd->rbnext)
    return;
  for (krt_resbufW* before = sectionEnd->rbnext; before && before->rbnext;) {
    krt_resbufW* item = before->rbnext;
    if (!isEntityGroup(item->restype)) {
      before = item;
      continue;
    }
    before->rbnext = item->rbnext;
    item->rbnext = sectionEnd->rbnext;
    sectionEnd->rbnext = item;
    sectionEnd = item;
  }
}
} // namespace

krt_resbufW* oddbEntGetEx(const OdDbObject* object, CJxAPIImpl* api)
{
  if (!object || !api)
    return nullptr;
  return cachedList(object, api, false);
}

krt_resbufW* oddbEntGetEx(const OdDbObjectId& id, CJxAPIImpl* api, bool includeErased)
{
  OdDbObjectPtr object = id.openObject(OdDb::kForRead, includeErased);
  return object.isNull() ? nullptr : oddbEntGetEx(object.get(), api);
}

krt_resbufW* oddbEntGetExWithDefaults(const OdDbObject* object, CJxAPIImpl* api)
{
  if (!object || !api)
    return nullptr;
  return cachedList(object, api, true);
}

bool HasSubclassMarkers(const krt_resbufW* list)
{
  for (const krt_resbufW* p = list; p; p = p->rbnext)
    if (p->restype == 100)
      return true;
  return false;
}

bool IsLegacyClass(const OdRxClass* cls)
{
  static const std::set<const OdRxClass*> legacy = {
    OdDbText::desc(), OdDbAttribute::desc(), OdDbAttributeDefinition::desc(), OdDbBlockBegin::desc(),
    OdDbBlockEnd::desc(), OdDbSequenceEnd::desc(), OdDbBlockReference::desc(), OdDbMInsertBlock::desc(),
    OdDb2dVertex::desc(), OdDb3dPolylineVertex::desc(), OdDbPolygonMeshVertex::desc(),
    OdDbPolyFaceMeshVertex::desc(), OdDbFaceRecord::desc(), OdDb2dPolyline::desc(), OdDb3dPolyline::desc(),
    OdDbArc::desc(), OdDbCircle::desc(), OdDbLine::desc(), OdDbPoint::desc(), OdDbFace::desc(),
    OdDbPolyFaceMesh::desc(), OdDbPolygonMesh::desc(), OdDbTrace::desc(), OdDbSolid::desc(), OdDbShape::desc(),
    OdDbViewport::desc()};
  return cls && legacy.count(cls) != 0;
}

void GetXData(krt_resbufW* list, std::vector<std::pair<std::wstring, krt_resbufW*>>& groups)
{
  krt_resbufW* previous = nullptr;
  for (krt_resbufW* p = list; p; previous = p, p = p->rbnext) {
    if (p->restype != 1001)
      continue;
    if (previous)
      previous->rbnext = nullptr;
    groups.emplace_back(std::wstring(p->resval.rstring ? p->resval.rstring : L""), p);
  }
}

void MergeXData(const OdDbObject* object, krt_resbufW* list)
{
  CJxAPIImpl* api = JXAPIIMPL();
  if (!object || !list || !api)
    return;
  const OdResBufPtr xdata = object->xData();
  if (xdata.isNull())
    return;
  krt_resbufW* existing = nullptr;
  api->GetResBufKRTW(xdata, &existing, true, false);
  std::vector<std::pair<std::wstring, krt_resbufW*>> old, fresh;
  GetXData(existing, old);
  krt_resbufW* marker = nullptr;
  krt_resbufW* last = list;
  for (krt_resbufW* p = list; p; p = p->rbnext) {
    if (p->restype == -3 && !marker)
      marker = p;
    last = p;
  }
  if (marker)
    GetXData(marker->rbnext, fresh);
  if (old.empty() && fresh.empty()) {
    api->krt_relrbW(existing);
    return;
  }
  if (!marker) {
    marker = api->krt_newrbW(-3);
    if (!marker) {
      api->krt_relrbW(existing);
      return;
    }
    last->rbnext = marker;
  }
  // What came before the first group of the object's data (nothing, as
  // written) goes; GetXData ended it there.
  if (existing && (old.empty() || existing != old.front().second))
    api->krt_relrbW(existing);
  // The new groups first, then the old ones of the applications that the
  // list does not name.
  JxResBufChain<krt_resbufW> groups(api);
  for (auto& g : fresh)
    groups.append(g.second);
  for (auto& g : old) {
    bool named = false;
    for (auto& f : fresh)
      named = named || sameNameNoCase(f.first, g.first);
    if (named)
      api->krt_relrbW(g.second);
    else
      groups.append(g.second);
  }
  marker->rbnext = groups.release();
}

void oddbEntModEx(OdDbObject* object, krt_resbufW* list, bool mergeXData)
{
  CJxAPIImpl* api = JXAPIIMPL();
  if (!object || !list || !api)
    throw OdError(eInvalidInput);
  if (mergeXData)
    MergeXData(object, list);
  if (object->isKindOf(OdDbEntity::desc()) && HasSubclassMarkers(list))
    gatherEntityGroups(list);
  int version = 16;
  if (HasSubclassMarkers(list) && !IsLegacyClass(object->isA())) {
    version = 31;
  } else if (object->isKindOf(OdDbXrecord::desc())) {
    if (!insertBehindType(api, list, 100, L"AcDbXrecord"))
      throw OdError(eOutOfMemory);
    version = 21;
  }
  if (version <= 16)
    addCoordinateItems(api, list);
  // An object not yet in a drawing reads its names in the interface's.
  OdDbDatabase* database = object->database();
  if (!database)
    database = api->GetJxDatabase();
  OdSmartPtr<CJxBagFilerImpl> filer(new OdRxObjectImpl<CJxBagFilerImpl>, kOdRxObjAttach);
  filer->setHost(api);
  filer->init(database, version, list);
  // A leading type item is passed over.
  if (filer->atEndOfObject() && filer->getResBuf() && filer->getResBuf()->restype == 0)
    filer->nextItem();
  const OdResult res = object->dxfIn(filer.get());
  if (res != eOk)
    throw OdError(res);
  // Reading stops at a type item in the middle of the list: what follows
  // it was never read, and the object may already have dropped what the
  // list was to replace. Such a list is refused (the caller's transaction
  // puts the object back).
  if (filer->hasUnreadItems())
    throw OdError(eInvalidInput);
}

int oddbEntModEx(const OdDbObjectId& id, krt_resbufW* list, bool mergeXData)
{
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (object.isNull())
    return 4;
  oddbEntModEx(object.get(), list, mergeXData);
  return 0;
}
