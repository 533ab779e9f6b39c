#include "CJxEntityMaker.h"
#include "CJxAPIImpl.h"
#include "JxEntityData.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include "CJxUserIOImpl.h"
#include <OdDb2dPolyline.h>
#include <OdDb2dVertex.h>
#include <OdDb2LineAngularDimension.h>
#include <OdDb3PointAngularDimension.h>
#include <OdDb3dPolyline.h>
#include <OdDb3dPolylineVertex.h>
#include <OdDbAlignedDimension.h>
#include <OdDbAttribute.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbDiametricDimension.h>
#include <OdDbFaceRecord.h>
#include <OdDbLayout.h>
#include <OdDbLine.h>
#include <OdDbMInsertBlock.h>
#include <OdDbOrdinateDimension.h>
#include <OdDbPolyFaceMesh.h>
#include <OdDbPolyFaceMeshVertex.h>
#include <OdDbPolygonMesh.h>
#include <OdDbPolygonMeshVertex.h>
#include <OdDbProxyEntity.h>
#include <OdDbProxyObject.h>
#include <OdDbRadialDimension.h>
#include <OdDbRotatedDimension.h>
#include <OdDbSequenceEnd.h>
#include <OdError.h>
#include <OdRxDictionary.h>
#include <algorithm>
#include <cwctype>
#include <set>

namespace {
// The first group-70 value behind the list's first item (0 when none).
OdInt16 flagsOf(const krt_resbufW* list)
{
  for (const krt_resbufW* p = list ? list->rbnext : nullptr; p; p = p->rbnext)
    if (p->restype == 70)
      return p->resval.rint;
  return 0;
}

int wideCompareNoCase(const wchar_t* a, const wchar_t* b)
{
  for (;; ++a, ++b) {
    const wint_t x = std::towupper(wint_t(*a)), y = std::towupper(wint_t(*b));
    if (x != y)
      return x < y ? -1 : 1;
    if (!*a)
      return 0;
  }
}

// The names of the layouts' blocks: the model space and the paper spaces.
bool isLayoutBlockName(const wchar_t* name)
{
  std::wstring upper(name ? name : L"");
  for (wchar_t& c : upper)
    c = wchar_t(std::towupper(wint_t(c)));
  return upper == L"*MODEL_SPACE" || upper.compare(0, 12, L"*PAPER_SPACE") == 0;
}

// Whether the block reaches the target through the block references among
// its entities, nested to any depth (the block itself counts).
bool reaches(const OdDbObjectId& block, const OdDbObjectId& target)
{
  std::set<OdDbObjectId> seen;
  std::vector<OdDbObjectId> ahead{block};
  while (!ahead.empty()) {
    const OdDbObjectId at = ahead.back();
    ahead.pop_back();
    if (at == target)
      return true;
    if (at.isNull() || !seen.insert(at).second)
      continue;
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(at.openObject().get());
    if (record.isNull())
      continue;
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step())
      if (OdDbBlockReferencePtr reference = OdDbBlockReference::cast(it->objectId().openObject().get()))
        ahead.push_back(reference->blockTableRecord());
  }
  return false;
}

// A reference in a block that may not stand there: to a layout's block, or
// to a block that holds (perhaps through others) the block it stands in.
bool formsCycle(const OdDbBlockReference* reference, const OdDbObjectId& owner)
{
  const OdDbObjectId block = reference->blockTableRecord();
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject().get());
  if (!record.isNull() && record->isLayout())
    return true;
  return !owner.isNull() && reaches(block, owner);
}
} // namespace

bool CJxEntityMaker::string_compare::operator()(const wchar_t* a, const wchar_t* b) const
{
  return wideCompareNoCase(a, b) < 0;
}

// --- stored lists

CJxEntityMaker::CJxBlockEntity::CJxBlockEntity(CJxAPIImpl* api, Type type, krt_resbufW* list,
                                               const std::vector<krt_resbufW*>* subLists)
  : m_api(api), m_type(type), m_list(list)
{
  if (subLists)
    m_subLists = *subLists;
}

CJxEntityMaker::CJxBlockEntity::CJxBlockEntity(const CJxBlockEntity& other) { copyFrom(other); }

CJxEntityMaker::CJxBlockEntity& CJxEntityMaker::CJxBlockEntity::operator=(const CJxBlockEntity& other)
{
  if (this != &other) {
    free();
    copyFrom(other);
  }
  return *this;
}

CJxEntityMaker::CJxBlockEntity::~CJxBlockEntity() { free(); }

void CJxEntityMaker::CJxBlockEntity::copyFrom(const CJxBlockEntity& other)
{
  m_api = other.m_api;
  m_type = other.m_type;
  m_list = nullptr;
  m_subLists.clear();
  if (!m_api || !other.m_list)
    return;
  m_api->krt_copyresbufW(other.m_list, &m_list);
  m_subLists.resize(other.m_subLists.size(), nullptr);
  for (size_t i = 0; i < other.m_subLists.size(); ++i)
    if (other.m_subLists[i])
      m_api->krt_copyresbufW(other.m_subLists[i], &m_subLists[i]);
}

void CJxEntityMaker::CJxBlockEntity::free()
{
  if (!m_api)
    return;
  CJxAPIImpl::ReleaseChain(m_list);
  for (krt_resbufW* s : m_subLists)
    CJxAPIImpl::ReleaseChain(s);
  m_list = nullptr;
  m_subLists.clear();
}

// --- the maker

CJxEntityMaker::CJxEntityMaker(CJxAPIImpl* owner) : m_api(owner)
{
  m_modes[L"DIMENSION"] = 3;
  m_modes[L"VERTEX"] = 4;
  m_modes[L"ATTRIB"] = 5;
  m_modes[L"SEQEND"] = 6;
  m_modes[L"ENDBLK"] = 7;
  m_modes[L"POLYLINE"] = 8;
  m_modes[L"INSERT"] = 9;
  m_modes[L"BLOCK"] = 10;
}

CJxEntityMaker::~CJxEntityMaker()
{
  AbandonBlock();
  m_polyline.release();
  delete m_polylineLists;
  for (krt_resbufW* a : m_attributeLists)
    CJxAPIImpl::ReleaseChain(a);
}

void CJxEntityMaker::Clear()
{
  AbandonBlock();
  m_makeList = nullptr;
  m_mode = 0;
  m_made = OdDbObjectId();
  m_polyline.release();
  delete m_polylineLists;
  m_polylineLists = nullptr;
  m_insert = OdDbObjectId();
  for (krt_resbufW* a : m_attributeLists)
    CJxAPIImpl::ReleaseChain(a);
  m_attributeLists.clear();
}

// A definition that will not be finished: nothing of it is kept for a
// later one.
void CJxEntityMaker::AbandonBlock()
{
  m_blockMembers.clear();
  m_blockRecord.release();
  CJxAPIImpl::ReleaseChain(m_blockHeader);
  m_blockHeader = nullptr;
  delete m_blockPolyline;
  m_blockPolyline = nullptr;
  delete m_blockInsert;
  m_blockInsert = nullptr;
}

OdDbDatabase* CJxEntityMaker::Database() const { return m_api->GetJxDatabase(); }

OdDbObjectId CJxEntityMaker::CurrentSpace() const
{
  OdDbDatabase* db = Database();
  if (!db)
    return OdDbObjectId();
  OdDbLayoutPtr layout = OdDbLayout::cast(db->currentLayoutId().openObject().get());
  if (layout.isNull())
    return db->getModelSpaceId();
  return layout->getBlockTableRecordId();
}

krt_resbufW* CJxEntityMaker::Copy(const krt_resbufW* list) const
{
  krt_resbufW* copy = nullptr;
  if (!list || m_api->krt_copyresbufW(list, &copy) != kRtNormal)
    return nullptr;
  return copy;
}

int CJxEntityMaker::GetDXFName(const krt_resbufW* list, CJxString& name)
{
  const krt_resbufW* item = nullptr;
  const int rc = CJxAPI::GetResBuf(list, 0, &item);
  if (rc != kRtNormal)
    return rc;
  if (!item->resval.rstring)
    return kRtError;
  std::wstring s(item->resval.rstring);
  for (wchar_t& c : s)
    c = wchar_t(std::towupper(wint_t(c)));
  name = CJxString(s);
  return kRtNormal;
}

int CJxEntityMaker::GetBlockName(const krt_resbufW* list, CJxString& name)
{
  const krt_resbufW* item = nullptr;
  const int rc = CJxAPI::GetResBuf(list, 2, &item);
  if (rc != kRtNormal)
    return rc;
  if (!item->resval.rstring)
    return kRtError;
  name = CJxString(item->resval.rstring);
  return kRtNormal;
}

int CJxEntityMaker::GetMakeModeW(const krt_resbufW* list, _MakeMode* mode)
{
  if (mode)
    *mode = 0;
  if (!list || !mode)
    return kRtError;
  CJxString name;
  const int rc = GetDXFName(list, name);
  if (rc != kRtNormal)
    return rc;
  auto it = m_modes.find(name.c_str());
  if (it != m_modes.end()) {
    *mode = it->second;
  } else {
    OdDbObjectId table;
    *mode = m_api->GetTableUtils()->GetTableByName(name, table) == kRtNormal ? 2 : 1;
  }
  return kRtNormal;
}

int CJxEntityMaker::SetMakeMode(const _MakeMode& mode)
{
  const _MakeMode k = mode & kKindMask;
  const _MakeMode before = m_mode;
  if (k == 0) {
    m_mode = 1;
    return kRtError;
  }
  _MakeMode next = k | (before & ~kKindMask);
  int rc = kRtError;
  try {
    // An insert sequence ends by itself when anything but ATTRIB or SEQEND
    // follows.
    if ((before & kInsertOpen) && k != 5 && k != 6) {
      m_mode &= ~kInsertOpen;
      next &= ~kInsertOpen;
      if (before & kBlockOpen)
        DoInsertEnd();
      for (krt_resbufW* a : m_attributeLists)
        CJxAPIImpl::ReleaseChain(a);
      m_attributeLists.clear();
      m_insert = OdDbObjectId();
    }
    if (next & kPolylineOpen) {
      if (k == 4)
        rc = DoPolylineVertex();
      else if (k == 6) {
        next &= ~kPolylineOpen;
        rc = DoPolylineEnd();
      }
    } else if (next & kInsertOpen) {
      if (k == 5)
        rc = DoInsertAttribute();
      else if (k == 6) {
        next &= ~kInsertOpen;
        rc = DoInsertEnd();
      }
    } else if (next & kBlockOpen) {
      rc = DoBlock(next);
    } else {
      switch (k) {
      case 1:
        m_api->StartUndo();
        rc = DoEntityNormal();
        break;
      case 3:
        m_api->StartUndo();
        rc = MakeDimensionW(m_makeList, OdDbObjectId(), m_made);
        break;
      case 8:
        next |= kPolylineOpen;
        rc = DoPolylineBegin();
        break;
      case 9:
        next |= kInsertOpen;
        rc = DoInsertBegin();
        break;
      case 10:
        rc = DoBlock(next);
        break;
      default:
        rc = kRtError;
        break;
      }
    }
  } catch (const OdError&) {
    rc = kRtError;
  }
  if (rc == kRtNormal) {
    m_mode = next;
    return kRtNormal;
  }
  // A refusal or a failed step ends every open sequence; a definition left
  // unfinished is discarded whole.
  if ((before & kBlockOpen) || (next & kBlockOpen) || rc == kRtKeyword)
    AbandonBlock();
  if (before & kPolylineOpen) {
    m_polyline.release();
    delete m_polylineLists;
    m_polylineLists = nullptr;
  }
  m_mode = 1;
  return rc;
}

int CJxEntityMaker::DoBlock(_MakeMode& mode)
{
  const _MakeMode k = mode & kKindMask;
  const bool open = (mode & kBlockOpen) != 0;
  switch (k) {
  case 1:
    return DoBlockEntity();
  case 3:
    return DoBlockDimension();
  case 7:
    mode &= ~kBlockOpen;
    return open ? DoBlockEnd() : kRtError;
  case 8:
    if (mode & kPolylineOpen)
      return kRtError;
    mode |= kPolylineOpen;
    return DoPolylineBegin();
  case 9:
    if (mode & kPolylineOpen)
      return kRtError;
    mode |= kInsertOpen;
    return DoInsertBegin();
  case 10:
    if (open) {
      mode &= ~kBlockOpen;   // a BLOCK inside a BLOCK is refused
      return kRtError;
    }
    mode |= kBlockOpen;
    return DoBlockBegin();
  default:
    return kRtError;
  }
}

int CJxEntityMaker::DoPolyline(_MakeMode& mode)
{
  switch (mode & kKindMask) {
  case 4:
    return DoPolylineVertex();
  case 6:
    mode &= ~kPolylineOpen;
    return DoPolylineEnd();
  case 8:
    mode |= kPolylineOpen;
    return DoPolylineBegin();
  default:
    return kRtError;
  }
}

int CJxEntityMaker::DoInsert(_MakeMode& mode)
{
  switch (mode & kKindMask) {
  case 5:
    return DoInsertAttribute();
  case 6:
    mode &= ~kInsertOpen;
    return DoInsertEnd();
  case 9:
    mode |= kInsertOpen;
    return DoInsertBegin();
  default:
    return kRtError;
  }
}

int CJxEntityMaker::DoEntity(_MakeMode& mode)
{
  switch (mode & kKindMask) {
  case 1:
    return DoEntityNormal();
  case 3:
    return DoEntityDimension();
  default:
    return kRtError;
  }
}

// --- simple entities

int CJxEntityMaker::DoEntityNormal()
{
  OdSmartPtr<OdDbObject> object;
  OdDbObjectId id;
  const int rc = MakeEntityW(m_makeList, CurrentSpace(), object, id);
  if (rc == kRtNormal)
    m_made = id;
  return rc;
}

int CJxEntityMaker::DoEntityDimension()
{
  OdDbObjectId id;
  const int rc = MakeDimensionW(m_makeList, OdDbObjectId(), id);
  if (rc == kRtNormal)
    m_made = id;
  return rc;
}

int CJxEntityMaker::Apply(const krt_resbufW* list, OdDbObject* object, bool whole, bool merge)
{
  if (!list || !object)
    return kRtError;
  const krt_resbufW* from = whole ? list : list->rbnext;
  if (!from)
    return kRtNormal;   // nothing behind the type: the object keeps its defaults
  krt_resbufW* copy = Copy(from);
  if (!copy)
    return kRtError;
  const int rc = ModifyEntityW(copy, OdSmartPtr<OdDbObject>(object), merge);
  const int errorNumber = m_api->GetERRNO();
  CJxAPIImpl::ReleaseChain(copy);
  if (errorNumber)
    m_api->SetERRNO(errorNumber);
  return rc;
}

// --- polylines

OdDbEntityPtr CJxEntityMaker::NewPolyline(const krt_resbufW* list) const
{
  const OdInt16 flags = flagsOf(list);
  if (flags & 0x40)
    return OdDbPolyFaceMesh::createObject();
  if (flags & 0x10)
    return OdDbPolygonMesh::createObject();
  if (flags & 0x08)
    return OdDb3dPolyline::createObject();
  return OdDb2dPolyline::createObject();
}

OdDbEntityPtr CJxEntityMaker::NewVertex(const krt_resbufW* list) const
{
  const OdInt16 flags = flagsOf(list);
  if ((flags & 0x80) && (flags & 0x40))
    return OdDbPolyFaceMeshVertex::createObject();
  if (flags & 0x80)
    return OdDbFaceRecord::createObject();
  if (flags & 0x40)
    return OdDbPolygonMeshVertex::createObject();
  if (flags & 0x20)
    return OdDb3dPolylineVertex::createObject();
  return OdDb2dVertex::createObject();
}

void CJxEntityMaker::AppendOwned(OdDbEntity* polyline, OdDbEntity* vertex)
{
  if (OdDb2dPolyline* p2 = dynamic_cast<OdDb2dPolyline*>(polyline)) {
    if (vertex->isA() == OdDb2dVertex::desc())
      p2->appendVertex(static_cast<OdDb2dVertex*>(vertex));
  } else if (OdDb3dPolyline* p3 = dynamic_cast<OdDb3dPolyline*>(polyline)) {
    if (vertex->isA() == OdDb3dPolylineVertex::desc())
      p3->appendVertex(static_cast<OdDb3dPolylineVertex*>(vertex));
  } else if (OdDbPolyFaceMesh* pf = dynamic_cast<OdDbPolyFaceMesh*>(polyline)) {
    if (vertex->isA() == OdDbPolyFaceMeshVertex::desc())
      pf->appendVertex(static_cast<OdDbPolyFaceMeshVertex*>(vertex));
    else if (vertex->isA() == OdDbFaceRecord::desc())
      pf->appendFaceRecord(static_cast<OdDbFaceRecord*>(vertex));
  } else if (OdDbPolygonMesh* pm = dynamic_cast<OdDbPolygonMesh*>(polyline)) {
    if (vertex->isA() == OdDbPolygonMeshVertex::desc())
      pm->appendVertex(static_cast<OdDbPolygonMeshVertex*>(vertex));
  }
}

// A vertex goes to a polyline of its kind only; a kit error of the append
// leaves it out.
void CJxEntityMaker::AppendVertex(OdDbEntity* polyline, OdDbEntity* vertex)
{
  try {
    AppendOwned(polyline, vertex);
  } catch (const OdError&) {
  }
}

namespace {
OdDbObjectIteratorPtr verticesOf(OdDbEntity* polyline)
{
  if (OdDb2dPolyline* p2 = dynamic_cast<OdDb2dPolyline*>(polyline))
    return p2->vertexIterator();
  if (OdDb3dPolyline* p3 = dynamic_cast<OdDb3dPolyline*>(polyline))
    return p3->vertexIterator();
  if (OdDbPolyFaceMesh* pf = dynamic_cast<OdDbPolyFaceMesh*>(polyline))
    return pf->vertexIterator();
  if (OdDbPolygonMesh* pm = dynamic_cast<OdDbPolygonMesh*>(polyline))
    return pm->vertexIterator();
  return OdDbObjectIteratorPtr();
}
} // namespace

int CJxEntityMaker::DoPolylineBegin()
{
  if (m_mode & kBlockOpen) {
    krt_resbufW* copy = Copy(m_makeList);
    if (!copy)
      return kRtError;
    delete m_blockPolyline;
    m_blockPolyline = new CJxBlockEntity(m_api, CJxBlockEntity::kPolyline, copy, nullptr);
    return kRtNormal;
  }
  CJxString name;
  const int rc = GetDXFName(m_makeList, name);
  if (rc != kRtNormal)
    return rc;
  m_polyline = NewPolyline(m_makeList);
  m_polyline->setDatabaseDefaults(Database());
  delete m_polylineLists;
  m_polylineLists = new CJxBlockEntity(m_api, CJxBlockEntity::kPolyline, Copy(m_makeList), nullptr);
  return kRtNormal;
}

int CJxEntityMaker::DoPolylineVertex()
{
  if (m_mode & kBlockOpen) {
    if (!m_blockPolyline)
      return kRtError;
    krt_resbufW* copy = Copy(m_makeList);
    if (!copy)
      return kRtError;
    m_blockPolyline->subLists().push_back(copy);
    return kRtNormal;
  }
  CJxString name;
  const int rc = GetDXFName(m_makeList, name);
  if (rc != kRtNormal)
    return rc;
  if (m_polyline.isNull() || !m_polylineLists)
    return kRtError;
  OdDbEntityPtr vertex = NewVertex(m_makeList);
  vertex->setDatabaseDefaults(Database());
  AppendVertex(m_polyline.get(), vertex.get());
  // The list waits for its vertex whether or not this one was taken.
  m_polylineLists->subLists().push_back(Copy(m_makeList));
  return kRtNormal;
}

int CJxEntityMaker::DoPolylineEnd()
{
  if (m_mode & kBlockOpen) {
    if (!m_blockPolyline)
      return kRtError;
    m_blockMembers.push_back(*m_blockPolyline);
    delete m_blockPolyline;
    m_blockPolyline = nullptr;
    return kRtNormal;
  }
  m_api->StartUndo();
  struct Done {
    CJxEntityMaker* self;
    ~Done()
    {
      delete self->m_polylineLists;
      self->m_polylineLists = nullptr;
      self->m_polyline.release();
    }
  } done{this};
  if (m_polyline.isNull())
    return kRtError;
  try {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(CurrentSpace().openObject(OdDb::kForWrite).get());
    if (space.isNull())
      return kRtError;
    const OdDbObjectId id = space->appendOdDbEntity(m_polyline);
    space.release();
    m_polyline.release();
    OdDbEntityPtr polyline = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    auto erase = [&] {
      if (!polyline.isNull())
        polyline->erase(true);
    };
    if (!m_polylineLists || m_polylineLists->subLists().empty()) {
      erase();
      return kRtError;
    }
    int rc = Apply(m_polylineLists->list(), polyline.get(), false, false);
    if (rc != kRtNormal) {
      erase();
      return rc;
    }
    const std::vector<krt_resbufW*>& lists = m_polylineLists->subLists();
    OdDbObjectIteratorPtr it = verticesOf(polyline.get());
    for (size_t i = 0; !it.isNull() && !it->done() && i < lists.size(); it->step(), ++i) {
      OdDbObjectPtr vertex = it->objectId().openObject(OdDb::kForWrite);
      rc = Apply(lists[i], vertex.get(), true, false);
      if (rc != kRtNormal) {
        erase();
        return rc;
      }
    }
    m_made = id;
    return kRtNormal;
  } catch (const OdError&) {
    return kRtError;
  }
}

// --- block references with attributes

OdDbEntityPtr CJxEntityMaker::NewReference(const krt_resbufW* list, bool& named) const
{
  named = false;
  bool array = false;
  bool counted = false;
  for (const krt_resbufW* p = list ? list->rbnext : nullptr; p; p = p->rbnext) {
    if (p->restype == 70 || p->restype == 71) {
      array = p->resval.rint >= 2;
      counted = true;
      break;
    }
    if (p->restype == 2)
      named = true;
  }
  (void)counted;
  if (array)
    return OdDbMInsertBlock::createObject();
  return OdDbBlockReference::createObject();
}

int CJxEntityMaker::DoInsertBegin()
{
  if (m_mode & kBlockOpen) {
    krt_resbufW* copy = Copy(m_makeList);
    if (!copy)
      return kRtError;
    delete m_blockInsert;
    m_blockInsert = new CJxBlockEntity(m_api, CJxBlockEntity::kInsert, copy, nullptr);
    return kRtNormal;
  }
  m_api->StartUndo();
  m_insert = OdDbObjectId();
  bool named = false;
  OdDbEntityPtr reference = NewReference(m_makeList, named);
  reference->setDatabaseDefaults(Database());
  if (!named)
    return kRtError;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(CurrentSpace().openObject(OdDb::kForWrite).get());
  if (space.isNull())
    return kRtError;
  const OdDbObjectId id = space->appendOdDbEntity(reference);
  space.release();
  reference.release();
  OdDbObjectPtr opened = id.openObject(OdDb::kForWrite);
  if (Apply(m_makeList, opened.get(), false, false) != kRtNormal) {
    if (!opened.isNull())
      opened->erase(true);
    return kRtError;
  }
  m_insert = id;
  m_made = id;
  return kRtNormal;
}

int CJxEntityMaker::DoInsertAttribute()
{
  krt_resbufW* copy = Copy(m_makeList);
  if (!copy)
    return kRtError;
  if (m_mode & kBlockOpen) {
    if (!m_blockInsert) {
      CJxAPIImpl::ReleaseChain(copy);
      return kRtError;
    }
    m_blockInsert->subLists().push_back(copy);
  } else {
    m_attributeLists.push_back(copy);
  }
  return kRtNormal;
}

int CJxEntityMaker::DoInsertEnd()
{
  if (m_mode & kBlockOpen) {
    if (m_blockInsert) {
      m_blockMembers.push_back(*m_blockInsert);
      delete m_blockInsert;
      m_blockInsert = nullptr;
    }
    return kRtNormal;
  }
  if (m_insert.isNull())
    return kRtError;
  m_api->StartUndo();
  const OdDbObjectId insert = m_insert;
  for (krt_resbufW* list : m_attributeLists) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(insert.openObject(OdDb::kForWrite).get());
    if (reference.isNull())
      break;
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setDatabaseDefaults(Database());
    const OdDbObjectId id = reference->appendAttribute(attribute);
    attribute.release();
    reference.release();
    OdDbObjectPtr opened = id.openObject(OdDb::kForWrite);
    // An attribute whose list the kit refuses is not left half made.
    if (Apply(list, opened.get(), false, false) != kRtNormal && !opened.isNull())
      opened->erase(true);
  }
  krt_resbufW* end = Copy(m_makeList);
  CJxString name;
  if (end && GetDXFName(end, name) == kRtNormal) {
    m_api->RemoveResBuf(end, 0);
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(insert.openObject(OdDb::kForWrite).get());
    if (!reference.isNull()) {
      const OdDbObjectId endId = reference->ensureSequenceEnd();
      reference.release();
      OdDbObjectPtr opened = endId.openObject(OdDb::kForWrite);
      if (end && !opened.isNull())
        Apply(end, opened.get(), true, false);
    }
  }
  CJxAPIImpl::ReleaseChain(end);
  m_made = insert;
  for (krt_resbufW* a : m_attributeLists)
    CJxAPIImpl::ReleaseChain(a);
  m_attributeLists.clear();
  m_insert = OdDbObjectId();
  return kRtNormal;
}

// --- block definitions

int CJxEntityMaker::DoBlockBegin()
{
  krt_resbufW* copy = Copy(m_makeList);
  if (!copy)
    return kRtError;
  struct Free {
    CJxAPIImpl* api;
    krt_resbufW*& list;
    ~Free() { api->krt_relrbW(list); }
  } freeCopy{m_api, copy};
  CJxString name;
  int rc = GetDXFName(copy, name);
  if (rc != kRtNormal)
    return rc;
  m_api->RemoveResBuf(copy, 0);
  AbandonBlock();
  const krt_resbufW* nameItem = nullptr;
  rc = CJxAPI::GetResBuf(copy, 2, &nameItem);
  if (rc != kRtNormal)
    return rc;
  // A layout's block is the layout's own: a definition of that name would
  // take the place of everything drawn in it.
  if (isLayoutBlockName(nameItem->resval.rstring))
    return kRtError;
  m_blockRecord = OdDbBlockTableRecord::createObject();
  try {
    m_blockRecord->setName(OdString(nameItem->resval.rstring ? nameItem->resval.rstring : L""));
  } catch (const OdError&) {
    m_blockRecord.release();
    return kRtError;
  }
  m_api->RemoveResBuf(copy, 2);
  m_blockHeader = copy ? Copy(copy) : nullptr;
  if (copy && !m_blockHeader)
    return kRtError;
  return kRtNormal;
}

int CJxEntityMaker::DoBlockEntity()
{
  krt_resbufW* copy = Copy(m_makeList);
  if (!copy)
    return kRtError;
  m_blockMembers.emplace_back(m_api, CJxBlockEntity::kEntity, copy, nullptr);
  return kRtNormal;
}

int CJxEntityMaker::DoBlockDimension()
{
  krt_resbufW* copy = Copy(m_makeList);
  if (!copy)
    return kRtError;
  m_blockMembers.emplace_back(m_api, CJxBlockEntity::kDimension, copy, nullptr);
  return kRtNormal;
}

bool CJxEntityMaker::MakeMember(const CJxBlockEntity& member, const OdDbObjectId& record)
{
  switch (member.type()) {
  case CJxBlockEntity::kEntity: {
    OdSmartPtr<OdDbObject> object;
    OdDbObjectId id;
    return MakeEntityW(member.list(), record, object, id) == kRtNormal;
  }
  case CJxBlockEntity::kDimension: {
    OdDbObjectId id;
    return MakeDimensionW(member.list(), record, id) == kRtNormal;
  }
  case CJxBlockEntity::kPolyline: {
    OdDbEntityPtr polyline = NewPolyline(member.list());
    polyline->setDatabaseDefaults(Database());
    for (krt_resbufW* sub : member.subLists()) {
      OdDbEntityPtr vertex = NewVertex(sub);
      vertex->setDatabaseDefaults(Database());
      AppendVertex(polyline.get(), vertex.get());
    }
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(record.openObject(OdDb::kForWrite).get());
    if (block.isNull())
      return false;
    const OdDbObjectId id = block->appendOdDbEntity(polyline);
    block.release();
    polyline.release();
    OdDbEntityPtr opened = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    if (Apply(member.list(), opened.get(), false, false) != kRtNormal) {
      opened->erase(true);
      return false;
    }
    const std::vector<krt_resbufW*>& lists = member.subLists();
    OdDbObjectIteratorPtr it = verticesOf(opened.get());
    for (size_t i = 0; !it.isNull() && !it->done() && i < lists.size(); it->step(), ++i) {
      OdDbObjectPtr vertex = it->objectId().openObject(OdDb::kForWrite);
      if (Apply(lists[i], vertex.get(), true, false) != kRtNormal) {
        opened->erase(true);
        return false;
      }
    }
    return true;
  }
  case CJxBlockEntity::kInsert: {
    bool named = false;
    OdDbEntityPtr reference = NewReference(member.list(), named);
    reference->setDatabaseDefaults(Database());
    if (!named)
      return false;
    // The list is applied before the reference is in the drawing, its
    // attributes too; all go in with it.
    if (Apply(member.list(), reference.get(), false, false) != kRtNormal)
      return false;
    OdDbBlockReference* ref = static_cast<OdDbBlockReference*>(reference.get());
    for (krt_resbufW* sub : member.subLists()) {
      OdDbAttributePtr attribute = OdDbAttribute::createObject();
      attribute->setDatabaseDefaults(Database());
      if (Apply(sub, attribute.get(), false, false) != kRtNormal)
        return false;
      ref->appendAttribute(attribute);
    }
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(record.openObject(OdDb::kForWrite).get());
    if (block.isNull())
      return false;
    block->appendOdDbEntity(reference);
    return true;
  }
  }
  return false;
}

void CJxEntityMaker::EraseMade(const std::vector<OdDbObjectId>& ids)
{
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    if (!object.isNull())
      object->erase(true);
  }
}

// The block goes into the drawing whole or not at all: a header, member or
// end that the kit refuses leaves the drawing (and a block of that name) as
// it was, and the definition is discarded.
int CJxEntityMaker::DoBlockEnd()
{
  m_api->StartUndo();
  krt_resbufW* end = Copy(m_makeList);
  struct Free {
    CJxAPIImpl* api;
    krt_resbufW*& list;
    ~Free() { api->krt_relrbW(list); }
  } freeEnd{m_api, end};
  CJxString name;
  int rc = GetDXFName(end, name);
  if (rc != kRtNormal)
    return rc;
  m_api->RemoveResBuf(end, 0);
  OdDbDatabase* db = Database();
  if (m_blockRecord.isNull() || !db)
    return kRtError;
  db->startTransaction();
  bool committed = false;
  struct Transaction {
    OdDbDatabase* db;
    bool& committed;
    ~Transaction()
    {
      if (committed)
        db->endTransaction();
      else
        db->abortTransaction();
    }
  } transaction{db, committed};
  try {
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite).get());
    if (blocks.isNull())
      return kRtError;
    OdDbObjectId target = blocks->getAt(m_blockRecord->getName());
    std::vector<OdDbObjectId> former;
    bool merge = false;
    if (!target.isNull()) {
      OdDbBlockTableRecordPtr existing = OdDbBlockTableRecord::cast(target.openObject(OdDb::kForWrite).get());
      if (existing.isNull())
        return kRtError;
      for (OdDbObjectIteratorPtr it = existing->newIterator(true, true, false); !it->done(); it->step())
        former.push_back(it->objectId());
      merge = true;
    } else {
      target = blocks->add(m_blockRecord);
    }
    blocks.release();
    m_blockRecord.release();

    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(target.openObject(OdDb::kForWrite).get());
    OdDbObjectPtr begin = record->openBlockBegin(OdDb::kForWrite);
    const OdString recordName = record->getName();
    // The block's name is what the caller then reads as the input.
    if (CJxUserIOImpl* io = dynamic_cast<CJxUserIOImpl*>(m_api->GetUserIO()))
      io->SetUserInput(CJxString(recordName));
    krt_u_valW value;
    value.rstring = m_api->string_duplicateW(recordName.c_str());
    if (m_blockHeader) {
      // In front of the header: the header keeps its first item's address.
      krt_resbufW* second = m_api->krt_newrbW(m_blockHeader->restype);
      if (!second)
        return kRtError;
      second->resval = m_blockHeader->resval;
      second->rbnext = m_blockHeader->rbnext;
      m_blockHeader->rbnext = second;
      m_blockHeader->restype = 2;
      m_blockHeader->resval = value;
    } else {
      m_blockHeader = m_api->krt_newrbW(2);
      if (!m_blockHeader)
        return kRtError;
      m_blockHeader->resval = value;
    }
    rc = Apply(m_blockHeader, begin.get(), true, merge);
    begin.release();
    record.release();
    if (rc != kRtNormal)
      return kRtError;
    for (const CJxBlockEntity& member : m_blockMembers)
      if (!MakeMember(member, target))
        return kRtError;
    record = OdDbBlockTableRecord::cast(target.openObject(OdDb::kForWrite).get());
    OdDbObjectPtr blockEnd = record->openBlockEnd(OdDb::kForWrite);
    record.release();
    if (end && Apply(end, blockEnd.get(), true, false) != kRtNormal)
      return kRtError;
    blockEnd.release();
    // A redefined block keeps only its new members.
    EraseMade(former);
    // No member may insert the block itself, directly or through the blocks
    // it inserts: the definition goes whole.
    record = OdDbBlockTableRecord::cast(target.openObject().get());
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step())
      if (OdDbBlockReferencePtr reference = OdDbBlockReference::cast(it->objectId().openObject().get()))
        if (formsCycle(reference.get(), target))
          return kRtError;
    record.release();
    committed = true;
  } catch (const OdError&) {
    return kRtError;
  }
  AbandonBlock();
  return kRtKeyword;
}

// --- one object from one list

int CJxEntityMaker::GetRxClassByDXFName(const CJxString& name, OdSmartPtr<OdRxClass>& cls)
{
  cls.release();
  auto cached = m_classes.find(name);
  if (cached != m_classes.end()) {
    if (!cached->second)
      return kRtError;
    cls = cached->second;
    return kRtNormal;
  }
  struct Own {
    const wchar_t* name;
    OdRxClass* (*desc)();
  };
  static const Own own[] = {
    {L"ACAD_ZOMBIE_ENTITY", &OdDbProxyEntity::desc}, {L"ACAD_ZOMBIE_OBJECT", &OdDbProxyObject::desc},
    {L"3DLINE", &OdDbLine::desc}, {L"ATTBLOCKREF", &OdDbBlockReference::desc},
    {L"References", &OdDbBlockReference::desc}, {L"BLOCKREF", &OdDbBlockReference::desc},
  };
  for (const Own& o : own)
    if (name.str() == o.name) {
      m_classes[name] = o.desc();
      cls = o.desc();
      return kRtNormal;
    }
  OdRxDictionary* classes = odrxClassDictionary();
  std::vector<OdString> keys = classes ? classes->keys() : std::vector<OdString>();
  std::sort(keys.begin(), keys.end(), [](const OdString& a, const OdString& b) { return a.compare(b) < 0; });
  for (const OdString& key : keys) {
    OdRxClass* c = dynamic_cast<OdRxClass*>(classes->getAt(key).get());
    if (!c || c->dxfName().isEmpty())
      continue;
    if (name.str() == std::wstring(c->dxfName().c_str())) {
      m_classes[name] = c;
      cls = c;
      return kRtNormal;
    }
  }
  m_classes[name] = nullptr;
  return kRtError;
}

int CJxEntityMaker::MakeEntityW(const krt_resbufW* list, OdDbObjectId owner, OdSmartPtr<OdDbObject>& object,
                                OdDbObjectId& id)
{
  CJxString name;
  int rc = GetDXFName(list, name);
  if (rc != kRtNormal)
    return rc;
  OdSmartPtr<OdRxClass> cls;
  if (GetRxClassByDXFName(name, cls) != kRtNormal)
    return kRtError;
  OdDbObjectPtr instance = OdDbObject::cast(cls->create().get());
  if (instance.isNull())
    return kRtError;
  OdDbDatabase* db = Database();
  if (!db)
    return kRtError;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(owner.openObject(OdDb::kForWrite).get());
  OdDbEntity* entity = dynamic_cast<OdDbEntity*>(instance.get());
  if (entity && !block.isNull()) {
    entity->setDatabaseDefaults(block->database());
    id = block->appendOdDbEntity(entity);
  } else {
    id = db->addOdDbObject(instance, OdDbObjectId(), OdDbHandle());
  }
  block.release();
  rc = Apply(list, instance.get(), false, false);
  if (rc != kRtNormal)
    instance->erase(true);
  object = instance;
  return rc;
}

int CJxEntityMaker::MakeDimensionW(const krt_resbufW* list, const OdDbObjectId& owner, OdDbObjectId& id)
{
  CJxString name;
  int rc = GetDXFName(list, name);
  if (rc != kRtNormal)
    return rc;
  if (name.str() != L"DIMENSION")
    return kRtError;
  OdDbDimensionPtr dimension;
  switch (flagsOf(list) & 0x0F) {
  case 0: dimension = OdDbRotatedDimension::createObject(); break;
  case 1: dimension = OdDbAlignedDimension::createObject(); break;
  case 2: dimension = OdDb2LineAngularDimension::createObject(); break;
  case 3: dimension = OdDbDiametricDimension::createObject(); break;
  case 4: dimension = OdDbRadialDimension::createObject(); break;
  case 5: dimension = OdDb3PointAngularDimension::createObject(); break;
  case 6: dimension = OdDbOrdinateDimension::createObject(); break;
  default: return kRtError;
  }
  dimension->setDatabaseDefaults(Database());
  OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::cast((owner.isNull() ? CurrentSpace() : owner).openObject(OdDb::kForWrite).get());
  if (block.isNull())
    return kRtError;
  const OdDbObjectId made = block->appendOdDbEntity(dimension);
  block.release();
  rc = Apply(list, dimension.get(), false, false);
  if (rc != kRtNormal) {
    dimension->erase(true);
    return kRtError;
  }
  // Whatever block the list named, the dimension has none of its own yet.
  dimension->setDimBlockId(OdDbObjectId(), true);
  id = made;
  return kRtNormal;
}

// --- applying a list

int CJxEntityMaker::ModifyEntityW(krt_resbufW* list, OdSmartPtr<OdDbObject> object, bool merge)
{
  if (object.isNull())
    return kRtError;
  OdDbDatabase* db = object->database();
  bool started = false;
  try {
    if (db) {
      db->startTransaction();
      started = true;
      // The transaction keeps the object as it is now: reading a list sets
      // fields directly, and a refusal must find what to put back.
      object->assertWriteEnabled();
    }
    OdDbObjectId owner;
    const bool resident = object->isDBRO();
    if (resident)
      owner = object->ownerId();
    oddbEntModEx(object.get(), list, merge);
    // Applying a list never moves an object to another owner.
    if (resident)
      object->setOwnerId(owner);
    // Nor makes a block reference insert its own block or a layout's.
    if (resident)
      if (OdDbBlockReference* reference = dynamic_cast<OdDbBlockReference*>(object.get()))
        if (formsCycle(reference, owner))
          throw OdError(eInvalidInput);
    if (started)
      db->endTransaction();
    return kRtNormal;
  } catch (const OdError& e) {
    if (started)
      db->abortTransaction();
    if (e.code() == eInvalidRegApp)
      m_api->SetERRNO(33);
    return kRtError;
  } catch (...) {
    if (started)
      db->abortTransaction();
    throw;
  }
}
