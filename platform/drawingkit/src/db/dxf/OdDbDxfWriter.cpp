#include "OdDbDxfWriter.h"
#include "OdDbDxfFiling.h"
#include "OdDbPolyFaceMesh.h"
#include "OdDbPolygonMesh.h"
#include "OdDbStructure.h"
#include "OdDbDxfWriteFiler.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbHeaderVarAccess.h"
#include "OdDbObjectExtra.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbBlockTable.h"
#include "OdDbSymbolTable.h"
#include "OdDbDictionary.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbBlockReference.h"
#include "OdDbModelerSection.h"
#include "OdDbProxyEntity.h"
#include "OdDbProxyObject.h"
#include "OdDbDxfText.h"
#include "OdDbLine.h"
#include "OdDbCircle.h"
#include "OdDbArc.h"
#include "OdDbPolyline.h"
#include "OdDbCurve.h"
#include "OdDbText.h"
#include "OdDbMText.h"
#include "OdGeMatrix3d.h"
#include "OdDbObjectOpen.h"
#include "OdError.h"
#include <algorithm>
#include <condition_variable>
#include <cwchar>
#include <exception>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

namespace {
bool written(const OdDbStub* s) { return s && s->object && !s->isErased(); }

// The entities an R12 file has (a viewport in R12's own form); the writer
// gives lightweight polylines, multi-line texts, ellipses and splines forms
// R12 has, and leaves out the other kinds.
bool inR12(const std::string& type)
{
  static const std::set<std::string> kinds{"LINE",   "POINT",  "CIRCLE", "ARC",    "TRACE",    "SOLID",
                                           "TEXT",   "SHAPE",  "INSERT", "ATTDEF", "ATTRIB",   "POLYLINE",
                                           "VERTEX", "SEQEND", "3DFACE", "DIMENSION", "VIEWPORT"};
  return kinds.count(type) != 0;
}

// Writes the entities of a list, asking for the stubs and objects a few
// places ahead early (they lie far apart in memory).
template <class F> void forEachAhead(const std::vector<OdDbStub*>& list, F write)
{
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 16 < n)
      __builtin_prefetch(list[i + 16]);
    if (i + 8 < n && list[i + 8]->object)
      __builtin_prefetch(list[i + 8]->object);
    write(list[i]);
  }
}

// Kinds whose pairs come from their own fields alone, reading nothing any
// other entity's writing changes, and followed by no other entity: many may
// be written on helper threads at once. An object with an extra part
// (reactors, extended data, items kept from a file) or open now, and a
// block reference with attributes, are written in the ordinary way. The
// answer is the kind's place in the helpers' table of type lines, 0 for
// none.
const int kAloneKinds = 7;
int writtenAlone(const OdDbStub* stub)
{
  const OdDbObject* obj = stub->object;
  if (!obj || stub->isErased() || obj->extra() || (OdDbObjectOpen::flags(obj) & OdDbObjectOpen::kOpenMask))
    return 0;
  const OdRxClass* c = obj->isA();
  if (c == OdDbLine::desc())
    return 1;
  if (c == OdDbCircle::desc())
    return 2;
  if (c == OdDbArc::desc())
    return 3;
  if (c == OdDbPolyline::desc())
    return 4;
  if (c == OdDbText::desc())
    return 5;
  if (c == OdDbBlockReference::desc()) {
    for (const OdDbStub* s : static_cast<const OdDbBlockReference*>(obj)->sequence().items())
      if (written(s))
        return 0;
    return 6;
  }
  return 0;
}

// Below this many entities in a space the helpers cost more than they save.
const size_t kSpreadFrom = 20000;
// Entities a helper writes at a time, and how many such stretches may wait
// written ahead of the one going to the file.
// (The stretches waiting and the helpers' buffers, some 100 KB each, are
// what the drawing's peak grows by while it is written.)
const size_t kStretch = 512;
const size_t kAhead = 6;
const size_t kStretchBytes = 128 * 1024;

// Takes a helper's bytes in memory.
class OdDbBytesOut : public OdStreamBuf {
public:
  std::string bytes;
  bool isEof() override { return true; }
  OdUInt64 tell() override { return bytes.size(); }
  OdUInt64 length() override { return bytes.size(); }
  OdUInt64 seek(OdInt64, SeekType) override { return bytes.size(); }
  void getBytes(void*, OdUInt32) override { throw OdError(eNotApplicable); }
  void putBytes(const void* buffer, OdUInt32 n) override { bytes.append(static_cast<const char*>(buffer), n); }
  void addRef() override {}
  void release() override {}
};

std::string utf8Of(const OdDbDxfPairs& pairs, size_t i) { return std::string(pairs.textData(i), pairs.textLength(i)); }
} // namespace

void OdDbDxfWriter::write(OdDbDatabase* db, OdStreamBuf* stream, OdDb::DwgVersion version, int precision)
{
  if (version < OdDb::vAC12)
    throw OdError(eNotImplementedYet, L"DXF files before R12 are not written by this kit");
  if (version > OdDb::vAC32)
    version = OdDb::vAC32;
  // The kit's own variants of a version write as that version.
  if (version > OdDb::vAC12 && version < OdDb::vAC13)
    version = OdDb::vAC12;
  else if (version > OdDb::vAC13 && version < OdDb::vAC14)
    version = OdDb::vAC13;
  else if (version > OdDb::vAC14 && version < OdDb::vAC15)
    version = OdDb::vAC14;
  OdDbDxfCodec codec;
  codec.setUtf8(version >= OdDb::vAC21);
  codec.setCodePage(db->getDWGCODEPAGE() == CP_UNDEFINED ? CP_ANSI_1252 : db->getDWGCODEPAGE());
  OdDbDxfWriteFiler filer(db, stream, codec, version, precision);
  OdDbDxfWriter w(db, &filer, version);
  w.completeBlocks();
  w.reserveVertexHandles();
  // Sections kept whole from a file are of R2000 and later; an R12 file
  // has neither classes nor objects.
  const bool r12 = version <= OdDb::vAC12, kept = version >= OdDb::vAC15;
  w.writeHeader();
  if (kept)
    w.writeRawSections(1);
  if (!r12)
    w.writeClasses();
  if (kept)
    w.writeRawSections(2);
  w.writeTables();
  if (kept)
    w.writeRawSections(3);
  w.writeBlocks();
  if (kept)
    w.writeRawSections(4);
  w.writeEntities();
  if (kept)
    w.writeRawSections(5);
  if (!r12)
    w.writeObjects();
  // The bodies of modeller entities, from R2013 on, in a section of their
  // own; where a file gave one, it goes where the file had it.
  if (version >= OdDb::vAC27) {
    bool keptBodies = false;
    for (const OdDbRawSection& raw : db->impl()->m_rawSections)
      keptBodies = keptBodies || raw.name == "ACDSDATA";
    if (!keptBodies)
      odDbWriteModelerSection(db, &filer, nullptr);
  }
  if (kept)
    w.writeRawSections(-1);
  filer.wrRaw(0, "EOF");
  filer.flush();
  std::vector<OdDbDatabase::LeftOutKind>& leftOut = db->impl()->m_leftOutOfLastFile;
  leftOut.clear();
  for (const auto& kind : w.m_leftOut)
    leftOut.push_back({OdString::fromUtf8(kind.first.c_str()), kind.second});
}

OdDbDxfWriter::OdDbDxfWriter(OdDbDatabase* db, OdDbDxfWriteFiler* filer, OdDb::DwgVersion version)
  : m_db(db), m_filer(filer), m_version(version)
{
}

void OdDbDxfWriter::beginSection(const char* name)
{
  m_filer->wrRaw(0, "SECTION");
  m_filer->wrRaw(2, name);
}

void OdDbDxfWriter::endSection() { m_filer->wrRaw(0, "ENDSEC"); }

void OdDbDxfWriter::writeRawSections(int afterSection)
{
  OdDbDatabaseImpl* impl = m_db->impl();
  for (const OdDbRawSection& raw : impl->m_rawSections) {
    const bool now = afterSection < 0 ? raw.afterSection >= 5 : raw.afterSection == afterSection - 1;
    if (!now)
      continue;
    // Versions before R2013 have no such section: their entities keep
    // their bodies themselves.
    if (raw.name == "ACDSDATA") {
      if (m_version >= OdDb::vAC27)
        odDbWriteModelerSection(m_db, m_filer, &raw);
      continue;
    }
    beginSection(raw.name.c_str());
    for (size_t i = 0; i < raw.pairs.size(); ++i)
      m_filer->wrText(raw.pairs.code(i), utf8Of(raw.pairs, i));
    endSection();
  }
}

// --- HEADER

void OdDbDxfWriter::writeHeader()
{
  OdDbDatabaseImpl* impl = m_db->impl();
  beginSection("HEADER");
  const int ac = odDbAcNumber(m_version);
  // A file of the version the drawing was read from takes again what that
  // file held, also variables of a later version (as other writers put
  // them in).
  const bool ownVersion = m_version == impl->m_originalVersion;
  for (int i = 0; i < kHvCount; ++i) {
    const OdDbHeaderVarDef& def = g_odDbHeaderVars[i];
    const bool laterKept = ownVersion && impl->m_headerRead[size_t(i)];
    if (def.code < 0 || def.minVer == 0 || (def.minVer > ac && !laterKept) || !m_filer->keeps(def.code))
      continue;
    const OdDbHeaderValue& v = impl->hv(i);
    if (def.type == kHvRef && !v.id)
      continue;
    m_filer->wrRaw(9, def.dxfName);
    switch (i) {
    case kHv_ACADVER: m_filer->wrRaw(1, ("AC" + std::to_string(ac)).c_str()); continue;
    case kHv_ACADMAINTVER: m_filer->wrInt16(m_version >= OdDb::vAC32 ? 90 : 70, OdInt16(v.i)); continue;
    case kHv_HANDSEED: m_filer->wrHandle(5, OdDbHandle(impl->m_handseed)); continue;
    default: break;
    }
    switch (def.type) {
    case kHvBool:
      if (def.code >= 290 && def.code < 300) m_filer->wrBool(def.code, v.i != 0);
      else m_filer->wrInt16(def.code, v.i ? 1 : 0);
      break;
    case kHvInt8: case kHvInt16: case kHvLineWeight: m_filer->wrInt16(def.code, OdInt16(v.i)); break;
    case kHvInt32: m_filer->wrInt32(def.code, OdInt32(v.i)); break;
    case kHvInt64: m_filer->wrInt64(def.code, v.i); break;
    case kHvDouble: m_filer->wrDouble(def.code, v.d[0]); break;
    case kHvString: m_filer->wrString(def.code, v.s); break;
    case kHvPoint2d: m_filer->wrPoint2d(def.code, OdGePoint2d(v.d[0], v.d[1])); break;
    case kHvPoint3d: case kHvVector3d: m_filer->wrPoint3d(def.code, OdGePoint3d(v.d[0], v.d[1], v.d[2])); break;
    case kHvDate: m_filer->wrDouble(def.code, OdDbHvTraits<OdDbDate>::get(v).julianFraction()); break;
    case kHvCodePage: {
      const OdString name = odDbCodePageName(OdCodePageId(v.i));
      m_filer->wrString(def.code, name.isEmpty() ? (v.s.isEmpty() ? OdString(L"ANSI_1252") : v.s) : name);
      break;
    }
    case kHvColor: {
      OdCmColor c;
      c.setColor(OdUInt32(v.i));
      m_filer->wrInt16(def.code, c.colorIndex());
      break;
    }
    case kHvNamedId: {
      OdString name = v.s;
      if (v.id && v.id->object) {
        if (const OdDbSymbolTableRecord* rec = dynamic_cast<const OdDbSymbolTableRecord*>(v.id->object)) {
          name = rec->getName();
        } else {
          OdDbDictionaryPtr dict = OdDbDictionary::cast(v.id->object->ownerId().openObject().get());
          if (!dict.isNull())
            name = dict->nameAt(OdDbObjectId(v.id));
        }
      }
      m_filer->wrString(def.code, name);
      break;
    }
    case kHvRef: m_filer->wrObjectId(def.code, OdDbObjectId(v.id)); break;
    default: break;
    }
  }
  // Variables this kit does not know came with the file: only a file of
  // the same generation takes them (R2000 and later, or the version of
  // the file they came in).
  const OdDbDxfPairs& unknown = impl->m_unknownHeader;
  const bool takesUnknown = m_version >= OdDb::vAC15 || m_version == impl->m_originalVersion;
  for (size_t i = 0; i < unknown.size() && takesUnknown; ++i)
    m_filer->wrText(unknown.code(i), utf8Of(unknown, i));
  endSection();
}

// --- CLASSES

void OdDbDxfWriter::writeClasses()
{
  OdDbDatabaseImpl* impl = m_db->impl();
  beginSection("CLASSES");
  std::set<std::string> listed;
  const OdDbDxfPairs& classes = impl->m_classes;
  for (size_t i = 0; i < classes.size(); ++i) {
    m_filer->wrText(classes.code(i), utf8Of(classes, i));
    if (classes.code(i) == 1)
      listed.insert(utf8Of(classes, i));
  }
  // The classes this kit's own objects need, when the file had none of them.
  std::set<OdRxClass*> needed;
  for (OdDbStub* s : impl->m_objects) {
    if (!written(s))
      continue;
    OdRxClass* c = s->object->isA();
    if (c && !c->appName().isEmpty() && !c->dxfName().isEmpty())
      needed.insert(c);
  }
  for (OdRxClass* c : needed) {
    const std::string dxf = c->dxfName().toUtf8();
    if (listed.count(dxf))
      continue;
    std::string cpp = "AcDb" + c->name().toUtf8().substr(4);
    m_filer->wrRaw(0, "CLASS");
    m_filer->wrRaw(1, dxf.c_str());
    m_filer->wrRaw(2, cpp.c_str());
    m_filer->wrString(3, c->appName());
    m_filer->wrInt32(90, 0);
    if (m_version >= OdDb::vAC18)
      m_filer->wrInt32(91, 0);
    m_filer->wrInt16(280, 0);
    // Whether the class's objects are entities.
    m_filer->wrInt16(281, c->isDerivedFrom(OdDbEntity::desc()) ? 1 : 0);
  }
  endSection();
}

// --- TABLES

void OdDbDxfWriter::writeTables()
{
  OdDbDatabaseImpl* impl = m_db->impl();
  struct Entry { OdDb::SymbolTableKind kind; const char* table; const char* record; };
  static const Entry kOrder[] = {
    {OdDb::kViewportTable, "VPORT", "VPORT"}, {OdDb::kLinetypeTable, "LTYPE", "LTYPE"},
    {OdDb::kLayerTable, "LAYER", "LAYER"}, {OdDb::kTextStyleTable, "STYLE", "STYLE"},
    {OdDb::kViewTable, "VIEW", "VIEW"}, {OdDb::kUCSTable, "UCS", "UCS"},
    {OdDb::kRegAppTable, "APPID", "APPID"}, {OdDb::kDimStyleTable, "DIMSTYLE", "DIMSTYLE"},
    {OdDb::kBlockTable, "BLOCK_RECORD", "BLOCK_RECORD"}};
  beginSection("TABLES");
  const bool r12 = m_version <= OdDb::vAC12;
  for (const Entry& e : kOrder) {
    OdDbStub* t = impl->m_tables[e.kind];
    // R12 names its blocks in the blocks section alone.
    if (!written(t) || (r12 && e.kind == OdDb::kBlockTable))
      continue;
    m_filer->wrRaw(0, "TABLE");
    m_filer->wrRaw(2, e.table);
    const OdDbSymbolTable* table = static_cast<const OdDbSymbolTable*>(t->object);
    table->dxfOut(m_filer);
    // The active tile is the first "*Active" record a reader meets.
    std::vector<OdDbStub*> records = table->records();
    if (e.kind == OdDb::kViewportTable) {
      OdDbStub* active = table->indexedRecord(L"*Active");
      auto it = std::find(records.begin(), records.end(), active);
      if (it != records.end())
        std::rotate(records.begin(), it, it + 1);
    }
    for (OdDbStub* r : records) {
      if (!written(r))
        continue;
      m_filer->wrRaw(0, e.record);
      r->object->dxfOut(m_filer);
    }
    m_filer->wrRaw(0, "ENDTAB");
  }
  // Tables kept whole (of the generation of R2000 and later, which an R12
  // file leaves out); one a damaged file left open is closed.
  const OdDbDxfPairs& raw = impl->m_rawTables;
  bool open = false;
  for (size_t i = 0; i < raw.size() && !r12; ++i) {
    const std::string text = utf8Of(raw, i);
    if (raw.code(i) == 0) {
      const std::string_view v = OdDbDxfText::trim(text);
      if (v == "TABLE") {
        if (open)
          m_filer->wrRaw(0, "ENDTAB");
        open = true;
      } else if (v == "ENDTAB") {
        if (!open)
          continue;
        open = false;
      }
    }
    m_filer->wrText(raw.code(i), text);
  }
  if (open)
    m_filer->wrRaw(0, "ENDTAB");
  endSection();
}

// --- BLOCKS and ENTITIES

const OdDbDxfWriter::ClassInfo& OdDbDxfWriter::infoOf(const OdDbObject* obj)
{
  const OdRxClass* cls = obj->isA();
  if (cls == m_lastClass && m_lastInfo)
    return *m_lastInfo;
  auto it = m_classInfo.find(cls);
  if (it == m_classInfo.end()) {
    ClassInfo info;
    info.typeLine = obj->dxfTypeName().toUtf8();
    if (obj->isKindOf(OdDb2dPolyline::desc()) || obj->isKindOf(OdDb3dPolyline::desc()) ||
        obj->isKindOf(OdDbPolyFaceMesh::desc()) || obj->isKindOf(OdDbPolygonMesh::desc()))
      info.kind = 1;
    else if (obj->isKindOf(OdDbBlockReference::desc()))
      info.kind = 2;
    else if (obj->isKindOf(OdDbProxyEntity::desc()) || obj->isKindOf(OdDbProxyObject::desc()))
      info.kind = 3;
    else if (obj->isA() == OdDbPolyline::desc())
      info.kind = 4;
    else if (obj->isA() == OdDbMText::desc())
      info.kind = 5;
    it = m_classInfo.emplace(cls, std::move(info)).first;
  }
  m_lastClass = cls;
  m_lastInfo = &it->second;
  return it->second;
}

void OdDbDxfWriter::writeEntity(OdDbStub* stub)
{
  if (!written(stub))
    return;
  const OdDbObject* obj = stub->object;
  const ClassInfo& info = infoOf(obj);
  if (m_version < OdDb::vAC14 && info.kind == 4) {
    writeOldPolyline(stub, static_cast<const OdDbPolyline*>(obj));
    return;
  }
  if (m_version <= OdDb::vAC12 && info.kind == 5) {
    writeOldText(static_cast<const OdDbMText*>(obj));
    return;
  }
  if (!OdDbFiling::dxfVersionHolds(obj, m_version)) {
    leaveOut(obj);
    return;
  }
  if (m_version <= OdDb::vAC12 && (info.typeLine == "ELLIPSE" || info.typeLine == "SPLINE")) {
    writeCurveAsPolyline(static_cast<const OdDbCurve*>(obj));
    return;
  }
  if (m_version <= OdDb::vAC12 && (info.kind == 3 || !inR12(info.typeLine))) {
    leaveOut(obj);
    return;
  }
  if (info.kind == 3) {
    // A proxy names its own type.
    const std::string type = obj->dxfTypeName().toUtf8();
    m_filer->wrRaw(0, type.c_str());
  } else {
    m_filer->wrRaw(0, info.typeLine.c_str());
  }
  const int kind = info.kind;
  obj->dxfOut(m_filer);
  if (kind == 0 || kind >= 4)
    return;
  const OdDbSequence* sequence = nullptr;
  bool alwaysEnd = false;
  if (kind == 3) {
    if (const OdDbProxyEntity* proxy = dynamic_cast<const OdDbProxyEntity*>(obj)) {
      bool any = false, ended = false;
      for (OdDbStub* f : proxy->followers())
        if (written(f)) {
          writeEntity(f);
          any = true;
          const OdDbProxyEntity* follower = dynamic_cast<const OdDbProxyEntity*>(f->object);
          ended = follower && follower->originalDxfName() == L"SEQEND";
        }
      // A polyline kept whole needs its SEQEND as much as one the kit models.
      if (any && !ended && proxy->originalDxfName().iCompare(L"POLYLINE") == 0)
        writeLostSequenceEnd(stub, obj);
    }
    return;
  }
  if (kind == 1) {
    if (obj->isKindOf(OdDb2dPolyline::desc()))
      sequence = &static_cast<const OdDb2dPolyline*>(obj)->sequence();
    else if (obj->isKindOf(OdDb3dPolyline::desc()))
      sequence = &static_cast<const OdDb3dPolyline*>(obj)->sequence();
    else if (obj->isKindOf(OdDbPolyFaceMesh::desc()))
      sequence = &static_cast<const OdDbPolyFaceMesh*>(obj)->sequence();
    else
      sequence = &static_cast<const OdDbPolygonMesh*>(obj)->sequence();
    alwaysEnd = true;
  } else {
    sequence = &static_cast<const OdDbBlockReference*>(obj)->sequence();
  }
  bool any = false;
  for (OdDbStub* s : sequence->items())
    if (written(s)) {
      writeEntity(s);
      any = true;
    }
  if (!any && !alwaysEnd)
    return;
  OdDbStub* end = static_cast<OdDbStub*>(sequence->sequenceEndId());
  if (written(end)) {
    m_filer->wrRaw(0, "SEQEND");
    end->object->dxfOut(m_filer);
  } else {
    writeLostSequenceEnd(stub, obj);
  }
}

// Counts an entity the file cannot hold under its kind's name (a proxy's
// under the kind it stands for). The vertices and ends of a sequence go
// with their owner.
void OdDbDxfWriter::leaveOut(const OdDbObject* obj)
{
  if (!obj->isKindOf(OdDbEntity::desc()))
    return;
  ++m_leftOut[obj->dxfTypeName().toUtf8()];
}

// A sequence needs its end in the file even when it has lost it.
void OdDbDxfWriter::writeLostSequenceEnd(OdDbStub* owner, const OdDbObject* obj)
{
  m_filer->wrRaw(0, "SEQEND");
  m_filer->wrHandle(5, OdDbHandle(impl()->m_handseed++));
  m_filer->wrObjectId(330, OdDbObjectId(owner));
  m_filer->wrSubclassMarker(L"AcDbEntity");
  m_filer->wrSymbolName(8, static_cast<const OdDbEntity*>(obj)->layerId());
}

// Files before R14 have no lightweight polylines: each is written as a
// polyline with a vertex for each of its points and the end of the
// sequence, under handles kept for them before the header was written.
void OdDbDxfWriter::reserveVertexHandles()
{
  if (m_version >= OdDb::vAC14 || m_version <= OdDb::vAC12)
    return;
  OdDbDatabaseImpl* impl = m_db->impl();
  OdDbStub* t = impl->m_tables[OdDb::kBlockTable];
  if (!written(t))
    return;
  OdUInt64 needed = 0;
  for (OdDbStub* r : static_cast<const OdDbSymbolTable*>(t->object)->records())
    if (written(r))
      for (OdDbStub* e : static_cast<const OdDbBlockTableRecord*>(r->object)->entities())
        if (written(e) && e->object->isA() == OdDbPolyline::desc())
          needed += static_cast<const OdDbPolyline*>(e->object)->numVerts() + 1;
  m_nextHandle = impl->m_handseed;
  impl->m_handseed += needed;
}

void OdDbDxfWriter::writeOldPolyline(OdDbStub* stub, const OdDbPolyline* pline)
{
  const OdDbObjectId layer = pline->layerId();
  auto head = [&](const char* type) {
    m_filer->wrRaw(0, type);
    m_filer->wrHandle(5, OdDbHandle(m_nextHandle++));
    m_filer->wrObjectId(330, OdDbObjectId(stub));
    m_filer->wrSubclassMarker(L"AcDbEntity");
    m_filer->wrSymbolName(8, layer);
  };
  m_filer->wrRaw(0, "POLYLINE");
  pline->OdDbEntity::dxfOutFields(m_filer);
  m_filer->wrSubclassMarker(L"AcDb2dPolyline");
  m_filer->wrInt16(66, 1);
  m_filer->wrPoint3d(10, OdGePoint3d(0, 0, pline->elevation()));
  if (pline->thickness() != 0)
    m_filer->wrDouble(39, pline->thickness());
  m_filer->wrInt16(70, OdInt16((pline->isClosed() ? 1 : 0) | (pline->hasPlinegen() ? 128 : 0)));
  if (pline->getConstantWidth() != 0) {
    m_filer->wrDouble(40, pline->getConstantWidth());
    m_filer->wrDouble(41, pline->getConstantWidth());
  }
  const OdGeVector3d n = pline->normal();
  if (n.x != 0 || n.y != 0 || n.z != 1)
    m_filer->wrPoint3d(210, OdGePoint3d(n.x, n.y, n.z));
  if (pline->extra() && !pline->extra()->xdata.isEmpty())
    pline->extra()->xdata.dxfOut(m_filer);
  for (unsigned i = 0; i < pline->numVerts(); ++i) {
    OdGePoint2d p;
    pline->getPointAt(i, p);
    double startWidth = 0, endWidth = 0;
    pline->getWidthsAt(i, startWidth, endWidth);
    head("VERTEX");
    m_filer->wrSubclassMarker(L"AcDbVertex");
    m_filer->wrSubclassMarker(L"AcDb2dVertex");
    m_filer->wrPoint3d(10, OdGePoint3d(p.x, p.y, pline->elevation()));
    if (startWidth != 0)
      m_filer->wrDouble(40, startWidth);
    if (endWidth != 0)
      m_filer->wrDouble(41, endWidth);
    if (pline->getBulgeAt(i) != 0)
      m_filer->wrDouble(42, pline->getBulgeAt(i));
    m_filer->wrInt16(70, 0);
  }
  head("SEQEND");
}

namespace {
// The characters a multi-line text shows, on one line: paragraphs and
// line breaks as spaces, stacked fractions as a/b, its other formatting
// codes and groups left out.
OdString plainText(const OdString& contents)
{
  std::wstring out;
  const wchar_t* s = contents.c_str();
  const size_t n = size_t(contents.getLength());
  for (size_t i = 0; i < n; ++i) {
    const wchar_t c = s[i];
    if (c == L'{' || c == L'}')
      continue;
    if (c != L'\\' || i + 1 >= n) {
      out.push_back(c);
      continue;
    }
    const wchar_t code = s[++i];
    if (code == L'P' || code == L'~' || code == L'X')
      out.push_back(L' ');
    else if (code == L'\\' || code == L'{' || code == L'}')
      out.push_back(code);
    else if (code == L'S') {
      // \Sup^down; or up/down; or up#down;
      for (++i; i < n && s[i] != L';'; ++i)
        out.push_back(s[i] == L'^' || s[i] == L'#' ? L'/' : s[i]);
    } else if (std::wcschr(L"ACcFfHQTWp", code)) {
      while (i < n && s[i] != L';')
        ++i;
    }
    // \L \l \O \o \K \k: underline, overline and strike switches
  }
  return OdString(out.c_str());
}
} // namespace

// R12 has no multi-line text: one is written as a text of one line with
// the same anchor, height, angle and plane.
void OdDbDxfWriter::writeOldText(const OdDbMText* text)
{
  m_filer->wrRaw(0, "TEXT");
  text->OdDbEntity::dxfOutFields(m_filer);
  const OdGeVector3d n = text->normal();
  const OdGePoint3d at = OdGeMatrix3d::worldToPlane(n) * text->location();
  m_filer->wrPoint3d(10, at);
  m_filer->wrDouble(40, text->textHeight());
  m_filer->wrString(1, plainText(text->contents()));
  const double degrees = text->rotation() * 180.0 / 3.14159265358979323846;
  if (degrees != 0)
    m_filer->wrDouble(50, degrees);
  // The attachment's column and row as the text's justification.
  const int attachment = std::max(1, std::min(9, int(text->attachment()))) - 1;
  const OdInt16 horizontal = OdInt16(attachment % 3), vertical = OdInt16(3 - attachment / 3);
  if (horizontal != 0)
    m_filer->wrInt16(72, horizontal);
  if (horizontal != 0 || vertical != 1)
    m_filer->wrPoint3d(11, at);
  if (n.x != 0 || n.y != 0 || n.z != 1)
    m_filer->wrPoint3d(210, OdGePoint3d(n.x, n.y, n.z));
  if (vertical != 0)
    m_filer->wrInt16(73, vertical);
  if (text->extra() && !text->extra()->xdata.isEmpty())
    text->extra()->xdata.dxfOut(m_filer);
}

// R12 has neither ellipses nor splines: each is written as a 3D polyline
// through points along it, as many as a smooth line on screen needs.
void OdDbDxfWriter::writeCurveAsPolyline(const OdDbCurve* curve)
{
  double from = 0, to = 0;
  if (curve->getStartParam(from) != eOk || curve->getEndParam(to) != eOk || !(to > from))
    return;
  const bool closed = curve->isClosed();
  const int segments = 72;
  const OdDbObjectId layer = curve->layerId();
  m_filer->wrRaw(0, "POLYLINE");
  curve->OdDbEntity::dxfOutFields(m_filer);
  m_filer->wrInt16(66, 1);
  m_filer->wrPoint3d(10, OdGePoint3d(0, 0, 0));
  m_filer->wrInt16(70, OdInt16(8 | (closed ? 1 : 0)));
  if (curve->extra() && !curve->extra()->xdata.isEmpty())
    curve->extra()->xdata.dxfOut(m_filer);
  for (int i = 0; i <= segments - (closed ? 1 : 0); ++i) {
    OdGePoint3d p;
    if (curve->getPointAtParam(from + (to - from) * i / segments, p) != eOk)
      continue;
    m_filer->wrRaw(0, "VERTEX");
    m_filer->wrSymbolName(8, layer);
    m_filer->wrPoint3d(10, p);
    m_filer->wrInt16(70, 32);
  }
  m_filer->wrRaw(0, "SEQEND");
  m_filer->wrSymbolName(8, layer);
}

// A block record the host made without the kit's table has no begin and
// end objects yet; the file needs them, and the drawing keeps them.
void OdDbDxfWriter::completeBlocks()
{
  OdDbDatabaseImpl* impl = m_db->impl();
  OdDbStub* t = impl->m_tables[OdDb::kBlockTable];
  if (!written(t))
    return;
  const bool disabled = impl->m_undoDisabled;
  impl->m_undoDisabled = true;
  for (OdDbStub* r : static_cast<const OdDbSymbolTable*>(t->object)->records()) {
    if (!written(r))
      continue;
    OdDbBlockTableRecord* btr = static_cast<OdDbBlockTableRecord*>(r->object);
    if (!written(static_cast<OdDbStub*>(btr->blockBeginId())) || !written(static_cast<OdDbStub*>(btr->blockEndId())))
      odDbEnsureBlockBeginEnd(m_db, btr);
  }
  impl->m_undoDisabled = disabled;
}

void OdDbDxfWriter::writeBlocks()
{
  OdDbDatabaseImpl* impl = m_db->impl();
  beginSection("BLOCKS");
  OdDbStub* t = impl->m_tables[OdDb::kBlockTable];
  if (written(t)) {
    const OdDbSymbolTable* table = static_cast<const OdDbSymbolTable*>(t->object);
    for (OdDbStub* r : table->records()) {
      if (!written(r))
        continue;
      const OdDbBlockTableRecord* btr = static_cast<const OdDbBlockTableRecord*>(r->object);
      OdDbStub* begin = static_cast<OdDbStub*>(btr->blockBeginId());
      OdDbStub* end = static_cast<OdDbStub*>(btr->blockEndId());
      if (!written(begin) || !written(end))
        continue;
      // An R12 file has no blocks of its two spaces.
      if (m_version <= OdDb::vAC12 && (r == impl->m_modelSpace || r == impl->m_paperSpace))
        continue;
      m_filer->wrRaw(0, "BLOCK");
      begin->object->dxfOut(m_filer);
      if (r != impl->m_modelSpace && r != impl->m_paperSpace)
        for (OdDbStub* e : btr->entities())
          writeEntity(e);
      m_filer->wrRaw(0, "ENDBLK");
      end->object->dxfOut(m_filer);
    }
  }
  endSection();
}

void OdDbDxfWriter::writeEntities()
{
  OdDbDatabaseImpl* impl = m_db->impl();
  beginSection("ENTITIES");
  for (OdDbStub* space : {impl->m_modelSpace, impl->m_paperSpace}) {
    if (!written(space))
      continue;
    const std::vector<OdDbStub*>& list = static_cast<const OdDbBlockTableRecord*>(space->object)->entities();
    const unsigned cores = std::thread::hardware_concurrency();
    if (list.size() >= kSpreadFrom && cores > 1 && m_version >= OdDb::vAC15)
      writeSpread(list, std::min<size_t>(4, cores - 1));
    else
      forEachAhead(list, [this](OdDbStub* e) { writeEntity(e); });
  }
  endSection();
}

// A large space's entities: helpers write the plain entities of each
// stretch of the list (writtenAlone) into memory, each with
// a filer of its own, while this thread takes the stretches in order and
// puts every entity's bytes into the file where it stands, writing the
// other entities itself. The file is the same, byte for byte, as when this
// thread writes them all: the filer keeps nothing from one entity to the
// next that its pairs depend on.
void OdDbDxfWriter::writeSpread(const std::vector<OdDbStub*>& list, size_t helpers)
{
  struct Stretch {
    std::string bytes;
    // For each entity of the stretch: whether a helper wrote it, and where
    // its bytes end.
    std::vector<unsigned char> alone;
    std::vector<size_t> ends;
    std::exception_ptr failure;
    bool ready = false;
  };
  const size_t n = list.size();
  const size_t count = (n + kStretch - 1) / kStretch;
  std::vector<Stretch> stretches(count);
  std::mutex mutex;
  std::condition_variable wanted, done;
  size_t next = 0, taken = 0;
  bool stop = false;
  OdDbDxfWriteFiler* const main = m_filer;

  auto writeStretch = [&](size_t s) {
    Stretch& st = stretches[s];
    const size_t first = s * kStretch, last = std::min(n, first + kStretch);
    try {
      st.alone.assign(last - first, 0);
      st.ends.assign(last - first, 0);
      OdDbBytesOut out;
      out.bytes.reserve(kStretchBytes);
      OdDbDxfWriteFiler filer(m_db, &out, main->codec(), m_version, main->precision(), kStretchBytes);
      std::string typeLines[kAloneKinds];
      for (size_t i = first; i < last; ++i) {
        const OdDbStub* stub = list[i];
        if (i + 16 < last)
          __builtin_prefetch(list[i + 16]);
        if (i + 8 < last && list[i + 8]->object)
          __builtin_prefetch(list[i + 8]->object);
        const int kind = writtenAlone(stub);
        if (kind) {
          std::string& type = typeLines[kind];
          if (type.empty())
            type = stub->object->dxfTypeName().toUtf8();
          filer.wrRaw(0, type.c_str());
          stub->object->dxfOut(&filer);
          st.alone[i - first] = 1;
        }
        st.ends[i - first] = filer.bytesOut();
      }
      filer.flush();
      st.bytes = std::move(out.bytes);
    } catch (...) {
      st.failure = std::current_exception();
    }
  };
  auto helper = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      wanted.wait(lock, [&] { return stop || next >= count || next < taken + kAhead; });
      if (stop || next >= count)
        return;
      const size_t s = next++;
      lock.unlock();
      writeStretch(s);
      lock.lock();
      stretches[s].ready = true;
      done.notify_all();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  try {
    for (size_t h = 0; h < helpers; ++h)
      threads.emplace_back(helper);
  } catch (const std::system_error&) {
    // Fewer helpers (none, at worst: this thread then writes each stretch
    // itself when it comes to it).
  }
  struct Join {
    std::vector<std::thread>& threads;
    std::mutex& mutex;
    std::condition_variable& wanted;
    bool& stop;
    ~Join()
    {
      {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
      }
      wanted.notify_all();
      for (std::thread& t : threads)
        t.join();
    }
  } join{threads, mutex, wanted, stop};

  for (size_t s = 0; s < count; ++s) {
    Stretch& st = stretches[s];
    {
      std::unique_lock<std::mutex> lock(mutex);
      if (threads.empty() && next == s) {
        next = s + 1;
        lock.unlock();
        writeStretch(s);
        lock.lock();
        st.ready = true;
      }
      // While the stretch is not written yet, this thread writes the next
      // one nobody has begun (as a helper would, within as many ahead)
      // rather than wait idle.
      while (!st.ready) {
        if (next < count && next < taken + kAhead) {
          const size_t t = next++;
          lock.unlock();
          writeStretch(t);
          lock.lock();
          stretches[t].ready = true;
          continue;
        }
        done.wait(lock, [&] { return st.ready; });
      }
    }
    if (st.failure)
      std::rethrow_exception(st.failure);
    const size_t first = s * kStretch, last = std::min(n, first + kStretch);
    size_t from = 0;   // where the bytes not yet put in the file begin
    for (size_t i = first; i < last; ++i) {
      const size_t k = i - first;
      if (st.alone[k])
        continue;
      const size_t upTo = k ? st.ends[k - 1] : 0;
      if (upTo > from)
        main->wrBytes(st.bytes.data() + from, upTo - from);
      from = st.ends[k];
      writeEntity(list[i]);
    }
    if (st.bytes.size() > from)
      main->wrBytes(st.bytes.data() + from, st.bytes.size() - from);
    std::string().swap(st.bytes);
    std::vector<unsigned char>().swap(st.alone);
    std::vector<size_t>().swap(st.ends);
    {
      std::lock_guard<std::mutex> lock(mutex);
      taken = s + 1;
    }
    wanted.notify_all();
  }
}

// --- OBJECTS

void OdDbDxfWriter::writeObjects()
{
  OdDbDatabaseImpl* impl = m_db->impl();
  beginSection("OBJECTS");
  auto writeObject = [&](OdDbStub* s) {
    if (!OdDbFiling::dxfVersionHolds(s->object, m_version))
      return;
    const ClassInfo& info = infoOf(s->object);
    const std::string type = info.kind == 3 ? s->object->dxfTypeName().toUtf8() : info.typeLine;
    m_filer->wrRaw(0, type.c_str());
    s->object->dxfOut(m_filer);
  };
  if (written(impl->m_namedObjects))
    writeObject(impl->m_namedObjects);
  for (OdDbStub* s : impl->m_objects)
    if (s != impl->m_namedObjects && written(s) && !(s->flags & OdDbStub::kEntity))
      writeObject(s);
  endSection();
}

OdDbDatabaseImpl* OdDbDxfWriter::impl() const { return m_db->impl(); }
