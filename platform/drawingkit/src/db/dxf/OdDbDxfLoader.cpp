#include "OdDbDxfLoader.h"
#include "OdCharMapper.h"
#include "OdKit.h"
#include "OdDbMappedText.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbHeaderVarAccess.h"
#include "OdDbStructure.h"
#include "OdDbDxfText.h"
#include "OdDbHostAppServices.h"
#include "OdDbHostAppProgressMeter.h"
#include "OdDbAuditInfo.h"
#include "OdDbBlockTable.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbBlockBegin.h"
#include "OdDbBlockEnd.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbTextStyleTable.h"
#include "OdDbDimStyleTable.h"
#include "OdDbViewTable.h"
#include "OdDbViewportTable.h"
#include "OdDbUCSTable.h"
#include "OdDbRegAppTable.h"
#include "OdDbDictionary.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbPolyFaceMesh.h"
#include "OdDbPolygonMesh.h"
#include "OdDbMInsertBlock.h"
#include "OdDbRotatedDimension.h"
#include "OdDbAlignedDimension.h"
#include "OdDb2LineAngularDimension.h"
#include "OdDbDiametricDimension.h"
#include "OdDbRadialDimension.h"
#include "OdDb3PointAngularDimension.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbBlockReference.h"
#include "OdDbSequenceEnd.h"
#include "OdDbModelerSection.h"
#include "OdDbProxyEntity.h"
#include "OdDbProxyObject.h"
#include "OdRxDictionary.h"
#include "OdDbLine.h"
#include "OdDbCircle.h"
#include "OdDbArc.h"
#include "OdDbText.h"
#include "OdDbPolyline.h"
#include "OdDbPoint.h"
#include "OdDbEllipse.h"
#include "OdDbFace.h"
#include "OdDbRay.h"
#include "OdDbXline.h"
#include "OdError.h"
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <thread>

namespace {
// The first value of a group among an object's items (0 when none).
OdInt64 firstValueOf(const OdDbDxfPair* items, size_t count, int code)
{
  OdInt64 v = 0;
  for (const OdDbDxfPair* it = items; it != items + count; ++it)
    if (it->code == code) {
      OdDbDxfText::parseInt(it->view(), v);
      break;
    }
  return v;
}

std::string upperOf(std::string_view v)
{
  v = OdDbDxfText::trim(v);
  std::string s(v);
  for (char& c : s)
    if (c >= 'a' && c <= 'z')
      c = char(c - 32);
  return s;
}

struct TableInfo {
  const char* name;
  OdDb::SymbolTableKind kind;
};
const TableInfo kTables[] = {
  {"BLOCK_RECORD", OdDb::kBlockTable}, {"LAYER", OdDb::kLayerTable}, {"LTYPE", OdDb::kLinetypeTable},
  {"STYLE", OdDb::kTextStyleTable}, {"DIMSTYLE", OdDb::kDimStyleTable}, {"VIEW", OdDb::kViewTable},
  {"VPORT", OdDb::kViewportTable}, {"UCS", OdDb::kUCSTable}, {"APPID", OdDb::kRegAppTable}};


OdDb::DwgVersion versionOf(std::string_view acadver)
{
  const std::string v = upperOf(acadver);
  if (v == "AC1032") return OdDb::vAC32;
  if (v == "AC1027") return OdDb::vAC27;
  if (v == "AC1024") return OdDb::vAC24;
  if (v == "AC1021") return OdDb::vAC21;
  if (v == "AC1018") return OdDb::vAC18;
  if (v == "AC1015") return OdDb::vAC15;
  if (v == "AC1014") return OdDb::vAC14;
  if (v == "AC1012" || v == "AC1013") return OdDb::vAC13;
  if (v == "AC1009" || v == "AC1006") return OdDb::vAC12;
  // A newer version than this kit knows reads as the newest it knows.
  if (v.size() == 6 && v.compare(0, 2, "AC") == 0 && v > "AC1032") return OdDb::vAC32;
  return OdDb::vAC12;
}
} // namespace

OdDbDxfLoader::OdDbDxfLoader(OdDbDatabase* db, OdDbAuditInfo* pAuditInfo)
  : m_db(db), m_impl(OdDbDatabaseImpl::get(db)), m_audit(pAuditInfo)
{
  OdRxDictionary* classes = odrxClassDictionary();
  for (const OdString& key : classes->keys()) {
    OdRxClass* cls = static_cast<OdRxClass*>(classes->getAt(key).get());
    if (cls && !cls->dxfName().isEmpty() && cls->constructor() && cls->isDerivedFrom(OdDbObject::desc()))
      m_classes[upperOf(cls->dxfName().toUtf8())] = cls;
  }
  m_codec.setUtf8(false);
  m_codec.setCodePage(CP_ANSI_1252);
  m_items.reserve(256);
}

void OdDbDxfLoader::setGivenCodePage(OdCodePageId codePage)
{
  // A code page without a table of the mapper would fail every text beyond
  // ASCII: the file's own is used instead.
  int table = 0;
  if (codePage == CP_UNDEFINED || OdCharMapper::codepageIdToCodepage(codePage, table) != eOk)
    return;
  m_givenCodePage = codePage;
  m_codec.setCodePage(codePage);
}

OdDbDxfLoader::~OdDbDxfLoader()
{
  if (m_meter) {
    m_meter->stop();
    if (OdDbHostAppServices* svc = m_db->appServices())
      svc->releaseProgressMeter(m_meter);
  }
}

namespace {
// Below this size of a file a helper thread would not pay.
const size_t kSplitAheadFrom = size_t(1) << 20;
} // namespace

void OdDbDxfLoader::load(const char* data, size_t size)
{
  m_tok.reset(new OdDbDxfTokenizer(data, size));
  m_lastTypeText = nullptr;
  if (m_audit)
    m_tok->setReporter(
      [](void* self, const OdString& what) {
        OdDbDxfLoader* loader = static_cast<OdDbDxfLoader*>(self);
        loader->m_impl->noteRepair(OdDbDatabase::kBadGroupCode);
        loader->damaged(what);
      },
      this);
  // About one object in 150 bytes of a file.
  m_impl->m_handles.reserve(m_impl->m_handles.size() + size / 150 + 64);
  m_filer.reset(new OdDbDxfReadFiler(m_db, m_codec, this, m_audit));
  m_filer->setVersion(m_version);
  if (OdDbHostAppServices* svc = m_db->appServices()) {
    m_meter = svc->newProgressMeter();
    if (m_meter) {
      m_meter->start(L"Reading DXF file");
      m_meter->setLimit(100);
    }
  }
  m_progressStep = size / 100 + 1;
  m_nextProgress = m_progressStep;
  // A large file is split into its pairs on a helper thread while the
  // objects are made here; the helper ends before the text may go.
  if (size >= kSplitAheadFrom)
    m_tok->splitAhead();
  m_impl->m_deferHandles = true;
  try {
    readSections();
    m_tok->stopAhead();
  } catch (const OdError& e) {
    m_tok->stopAhead();
    m_impl->m_deferHandles = false;
    if (!m_audit || e.code() == eDxfReadAborted)
      throw;
    damaged(e.description(), L"read up to there");
    // The object whose pairs were being taken, and all after it.
    if (m_collecting)
      ++m_dropped;
    m_dropped += objectsAhead();
  } catch (...) {
    m_tok->stopAhead();
    m_impl->m_deferHandles = false;
    throw;
  }
  m_impl->m_deferHandles = false;
  // A recovery never keeps less than the file held without saying so.
  if (m_dropped)
    m_impl->noteRepair(OdDbDatabase::kObjectLeftOut, unsigned(m_dropped));
  if (m_audit && m_dropped)
    damaged(OdString::kFormat(m_dropped == 1 ? L"%u object of the file is not in the drawing"
                                             : L"%u objects of the file are not in the drawing",
                              unsigned(m_dropped)),
            L"dropped");
  finish();
}

// A quit asked for stops the read at the next object (or batch of them):
// the file is as it was, and nothing of it was anyone's work yet.
void OdDbDxfLoader::stopForQuit()
{
  if (odIsQuitRequested())
    throw OdError(eDxfReadAborted, OdString(L"The reading was stopped: the program is asked to quit"));
}

void OdDbDxfLoader::progress()
{
  stopForQuit();
  if (m_mapped)
    m_mapped->readAt(m_tok->offset());
  meterTo(m_tok->offset());
}

void OdDbDxfLoader::meterTo(size_t offset)
{
  if (!m_meter)
    return;
  while (offset >= m_nextProgress) {
    m_meter->meterProgress();
    m_nextProgress += m_progressStep;
  }
}

void OdDbDxfLoader::damaged(const OdString& what, const OdString& fix)
{
  if (!m_audit)
    throw OdError(eBadDxfFile, OdString(L"Bad DXF file: ") + what);
  m_audit->reportError(L"DXF file", what, L"", fix);
}

namespace {
// The length of a type name and its first seven bytes in one word.
OdUInt64 typeKey(std::string_view raw)
{
  OdUInt64 key = 0;
  std::memcpy(&key, raw.data(), raw.size() < 7 ? raw.size() : 7);
  return key | (OdUInt64(raw.size() & 0xFF) << 56);
}
} // namespace

const OdDbDxfLoader::EntityType& OdDbDxfLoader::entityType(std::string_view raw)
{
  // The same type line asked again (the section's loop, then the entity's
  // reader): the same text of the file.
  if (raw.data() == m_lastTypeText && raw.size() == m_lastTypeSize && m_lastEntityType < m_entityTypes.size())
    return m_entityTypes[m_lastEntityType];
  m_lastTypeText = raw.data();
  m_lastTypeSize = raw.size();
  const OdUInt64 key = typeKey(raw);
  auto same = [&](const EntityType& t) {
    return t.key == key && (raw.size() <= 7 || std::memcmp(t.raw.data() + 7, raw.data() + 7, raw.size() - 7) == 0);
  };
  if (m_lastEntityType < m_entityTypes.size() && same(m_entityTypes[m_lastEntityType]))
    return m_entityTypes[m_lastEntityType];
  for (size_t i = 0; i < m_entityTypes.size(); ++i)
    if (same(m_entityTypes[i])) {
      m_lastEntityType = i;
      return m_entityTypes[i];
    }
  EntityType t;
  t.raw = std::string(raw);
  t.key = key;
  t.upper = upperOf(raw);
  bool badName = raw.empty();
  for (char c : raw)
    if (static_cast<unsigned char>(c) < 32)
      badName = true;
  // The ends of the section, spelled as the reader knows them.
  if (raw == "ENDSEC") t.kind = EntityType::kEndOfSection;
  else if (raw == "SECTION" || raw == "EOF") t.kind = EntityType::kNextSection;
  else if (badName) t.kind = EntityType::kNoName;
  else if (t.upper == "POLYLINE") t.kind = EntityType::kPolyline;
  else if (t.upper == "VERTEX" || t.upper == "SEQEND" || t.upper == "ATTRIB") t.kind = EntityType::kAlone;
  else if (t.upper == "INSERT") t.kind = EntityType::kInsert;
  else if (t.upper == "DIMENSION") t.kind = EntityType::kDimension;
  // The markers of the file's structure, however they are spelled: where an
  // entity stands they are out of place (their classes are no entities of a
  // block's list).
  else if (t.upper == "BLOCK" || t.upper == "ENDBLK" || t.upper == "TABLE" || t.upper == "ENDTAB" ||
           t.upper == "CLASS")
    t.kind = EntityType::kOutOfPlace;
  auto it = m_classes.find(t.upper);
  if (it != m_classes.end() && it->second->isDerivedFrom(OdDbEntity::desc()) && t.kind != EntityType::kEndOfSection &&
      t.kind != EntityType::kNextSection)
    t.cls = it->second;
  m_entityTypes.push_back(std::move(t));
  m_lastEntityType = m_entityTypes.size() - 1;
  return m_entityTypes.back();
}

bool OdDbDxfLoader::outOfPlace(const OdDbDxfPair& p)
{
  const std::string_view v = OdDbDxfText::trim(p.view());
  const EntityType& t = entityType(v);
  if (t.kind == EntityType::kNoName) {
    damaged(OdString::kFormat(L"line %u: a type name that is none", unsigned(p.line)), L"dropped");
  } else if (t.kind == EntityType::kOutOfPlace) {
    damaged(OdString::kFormat(L"line %u: %ls out of its place", unsigned(p.line), OdString(t.raw.c_str()).c_str()),
            L"dropped");
  } else {
    return false;
  }
  if (holdsObject(v))
    ++m_dropped;
  skipObject();
  return true;
}

bool OdDbDxfLoader::sectionCut(const OdDbDxfPair& p, const char* section)
{
  if (p.code != 0)
    return false;
  const std::string_view v = OdDbDxfText::trim(p.view());
  if (v != "SECTION" && v != "EOF")
    return false;
  if (m_strayRun) {
    // Groups read on after the end of their section end where the next
    // section starts; they owe no ENDSEC.
    m_tok->unget(p);
    m_cutOpen = OpenSection();
    return true;
  }
  damaged(OdString::kFormat(L"line %u: the %ls section has no ENDSEC", unsigned(p.line), OdString(section).c_str()),
          L"it ends there");
  m_tok->unget(p);
  // Cut by another section, it may go on after that one.
  if (v == "SECTION") {
    m_cutOpen.name = upperOf(section);
    m_interrupted.push_back(m_cutOpen);
  }
  m_cutOpen = OpenSection();
  return true;
}

void OdDbDxfLoader::truncated(const char* where)
{
  throw OdError(eDxfPartiallyRead, OdString(L"The DXF file ends inside its ") + OdString(where) + L" section");
}

bool OdDbDxfLoader::peekIs(int code, const char* text)
{
  OdDbDxfPair p;
  return m_tok->peek(p) && p.code == code && OdDbDxfText::trim(p.view()) == text;
}

void OdDbDxfLoader::readSections()
{
  OdDbDxfPair p;
  bool sawEof = false;
  while (m_tok->next(p)) {
    progress();
    const std::string_view v = OdDbDxfText::trim(p.view());
    if (p.code == 0 && v == "EOF") {
      sawEof = true;
      break;
    }
    if (p.code != 0 || v != "SECTION") {
      if (!m_audit)
        throw OdError(eBadDxfFile, OdString::kFormat(L"Bad DXF file: line %u: a SECTION was expected", unsigned(p.line)));
      readOutside(p);
      continue;
    }
    OdDbDxfPair name;
    if (!m_tok->next(name))
      truncated("first");
    if (name.code != 2) {
      if (!m_audit)
        throw OdError(eBadDxfFile, OdString::kFormat(L"Bad DXF file: line %u: the section has no name", unsigned(name.line)));
      damaged(OdString::kFormat(L"line %u: the section has no name", unsigned(name.line)), L"passed over");
      readOutside(name);
      continue;
    }
    const std::string section = upperOf(OdDbDxfText::trim(name.view()));
    m_cutOpen = OpenSection();
    if (section == "HEADER") readHeader();
    else if (section == "CLASSES") readClasses();
    else if (section == "TABLES") readTables();
    else if (section == "BLOCKS") readBlocks();
    else if (section == "ENTITIES") readEntities();
    else if (section == "OBJECTS") readObjects();
    else readRawSection(std::string(OdDbDxfText::trim(name.view())));
    m_lastSection = section;
    ++m_sections;
  }
  if (m_sections == 0 && !sawEof)
    throw OdError(eBadDxfFile, L"Bad DXF file: it holds no section");
  // A file may have lost what came after a whole section.
  if (!sawEof)
    throw OdError(eDxfPartiallyRead, L"The DXF file ends without EOF");
}

void OdDbDxfLoader::readOutside(OdDbDxfPair p)
{
  // The run of groups being passed over: its first line and its objects.
  OdUInt32 skippedFrom = 0;
  size_t skippedObjects = 0;
  auto endOfSkip = [&](OdUInt32 line) {
    if (!skippedFrom)
      return;
    damaged(OdString::kFormat(L"lines %u to %u: groups outside any section", unsigned(skippedFrom),
                              unsigned(line > skippedFrom ? line - 1 : skippedFrom)),
            L"passed over");
    m_dropped += skippedObjects;
    skippedFrom = 0;
    skippedObjects = 0;
  };
  for (;;) {
    const std::string_view v = OdDbDxfText::trim(p.view());
    if (p.code == 0 && (v == "SECTION" || v == "EOF")) {
      endOfSkip(p.line);
      m_tok->unget(p);
      return;
    }
    if (p.code == 0 && v == "ENDSEC") {
      endOfSkip(p.line);
      if (!m_interrupted.empty()) {
        damaged(OdString::kFormat(L"line %u: the ENDSEC of the %ls section comes after the section inside it",
                                  unsigned(p.line), OdString(m_interrupted.back().name.c_str()).c_str()),
                L"it ends there");
        m_interrupted.pop_back();
      } else {
        damaged(OdString::kFormat(L"line %u: an ENDSEC outside any section", unsigned(p.line)), L"passed over");
      }
    } else {
      // The section another one interrupted first, then the one read last,
      // then the section whose objects these are (entities, a block, a
      // table).
      OpenSection section;
      Resume how = Resume::kNone;
      if (!m_interrupted.empty() && goesOn(m_interrupted.back(), p)) {
        section = m_interrupted.back();
        m_interrupted.pop_back();
        how = Resume::kInterrupted;
      } else {
        section.name = m_lastSection;
        if (goesOn(section, p)) {
          how = Resume::kAfterItsEnd;
        } else {
          for (const char* name : {"ENTITIES", "BLOCKS", "TABLES"}) {
            section.name = name;
            if (goesOn(section, p)) {
              how = Resume::kOutside;
              break;
            }
          }
        }
      }
      if (how != Resume::kNone) {
        endOfSkip(p.line);
        readOn(section, p, how);
        return;
      }
      if (!skippedFrom)
        skippedFrom = p.line;
      if (p.code == 0 && holdsObject(v))
        ++skippedObjects;
    }
    if (!m_tok->next(p)) {
      endOfSkip(m_tok->line());
      return;
    }
    progress();
  }
}

bool OdDbDxfLoader::goesOn(const OpenSection& section, const OdDbDxfPair& p)
{
  const std::string& s = section.name;
  if (s == "HEADER")
    return p.code == 9;
  if (p.code != 0)
    return false;
  const std::string_view v = OdDbDxfText::trim(p.view());
  if (s == "CLASSES")
    return v == "CLASS";
  if (s == "TABLES")
    return v == "TABLE" || (section.table >= 0 && (v == "ENDTAB" || upperOf(v) == kTables[section.table].name));
  const EntityType& t = entityType(v);
  // A type of an entity this kit knows, or one that makes an entity of
  // the entities following it; no marker of the file's structure.
  const bool entity = t.kind != EntityType::kOutOfPlace && t.kind != EntityType::kNoName &&
                      (t.cls || t.kind == EntityType::kPolyline || t.kind == EntityType::kInsert ||
                       t.kind == EntityType::kDimension || t.kind == EntityType::kAlone);
  if (s == "BLOCKS")
    return v == "BLOCK" || (section.block && (v == "ENDBLK" || entity));
  if (s == "ENTITIES")
    return entity;
  if (s == "OBJECTS") {
    auto it = m_classes.find(upperOf(v));
    return it != m_classes.end() && !it->second->isDerivedFrom(OdDbEntity::desc());
  }
  return false;
}

void OdDbDxfLoader::readOn(const OpenSection& section, const OdDbDxfPair& p, Resume how)
{
  const OdString name(section.name.c_str());
  if (how == Resume::kInterrupted)
    damaged(OdString::kFormat(L"line %u: the %ls section goes on after the section inside it", unsigned(p.line),
                              name.c_str()),
            L"read on");
  else if (how == Resume::kAfterItsEnd)
    damaged(OdString::kFormat(L"line %u: groups of the %ls section after its ENDSEC", unsigned(p.line), name.c_str()),
            L"read into it");
  else
    damaged(OdString::kFormat(L"line %u: %ls outside any section", unsigned(p.line),
                              m_codec.decode(OdDbDxfText::trim(p.view())).c_str()),
            OdString(L"read as in the ") + name + L" section");
  m_tok->unget(p);
  m_cutOpen = OpenSection();
  struct Run {
    bool& flag;
    bool was;
    ~Run() { flag = was; }
  } run{m_strayRun, m_strayRun};
  m_strayRun = how != Resume::kInterrupted;
  const std::string_view v = OdDbDxfText::trim(p.view());
  if (section.name == "HEADER") {
    readHeader();
  } else if (section.name == "CLASSES") {
    readClasses();
  } else if (section.name == "TABLES") {
    OdDbStub* tableStub = section.table >= 0 ? m_impl->m_tables[kTables[section.table].kind] : nullptr;
    if (tableStub && v != "TABLE")
      readRecords(section.table, tableStub);
    readTables();
  } else if (section.name == "BLOCKS") {
    if (section.block && v != "BLOCK")
      readBlockEntities(section.block, section.blockBegin, section.blockName);
    readBlocks();
  } else if (section.name == "ENTITIES") {
    readEntities();
  } else {
    readObjects();
  }
  m_lastSection = section.name;
}

// --- HEADER

void OdDbDxfLoader::readHeader()
{
  OdDbDxfPair p;
  for (;;) {
    if (!m_tok->next(p))
      truncated("HEADER");
    if (p.code == 0) {
      if (OdDbDxfText::trim(p.view()) == "ENDSEC" || sectionCut(p, "HEADER"))
        return;
      if (!m_audit)
        throw OdError(eBadDxfFile, OdString::kFormat(L"Bad DXF file: line %u: ENDSEC of the HEADER section expected", unsigned(p.line)));
      damaged(OdString::kFormat(L"line %u: ENDSEC of the HEADER section expected", unsigned(p.line)), L"passed over");
      if (holdsObject(OdDbDxfText::trim(p.view())))
        ++m_dropped;
      skipObject();
      continue;
    }
    if (p.code == 9)
      readHeaderVariable(p);
    else
      damaged(OdString::kFormat(L"line %u: a header variable was expected", unsigned(p.line)));
  }
}

void OdDbDxfLoader::readHeaderVariable(const OdDbDxfPair& namePair)
{
  m_items.clear();
  OdDbDxfPair p;
  while (m_tok->peek(p) && p.code != 9 && p.code != 0) {
    m_tok->next(p);
    m_items.push_back(p);
  }
  const std::string_view name = OdDbDxfText::trim(namePair.view());
  // A name without a value (the file cut off after it) is no variable: kept,
  // it would be written back as a name that no value follows.
  if (m_items.empty()) {
    if (m_audit)
      m_audit->reportError(L"DXF file",
                           OdString::kFormat(L"line %u: the header variable ", unsigned(namePair.line)) +
                             m_codec.decode(name) + L" has no value",
                           L"", L"dropped");
    return;
  }
  // A point without its y gets one of 0, as in objects.
  m_filer->completePoints(m_items);
  const int index = odDbHeaderVarIndexByDxfName(name.data(), name.size());
  if (index < 0) {
    m_impl->m_unknownHeader.append(9, name.data(), name.size());
    for (const OdDbDxfPair& it : m_items)
      m_impl->m_unknownHeader.append(it.code, m_filer->keptText(it));
    return;
  }
  const OdDbHeaderVarDef& def = g_odDbHeaderVars[index];
  OdDbHeaderValue& v = m_impl->hv(index);
  m_impl->m_headerRead[size_t(index)] = true;
  const OdDbDxfPair& first = m_items.front();
  auto num = [&](const OdDbDxfPair& it) { return m_filer->number(it); };
  auto integer = [&](const OdDbDxfPair& it) { return m_filer->integer(it); };
  // A handle that is no number names nothing.
  auto handle = [&](const OdDbDxfPair& it) {
    OdUInt64 h = 0;
    if (!OdDbDxfText::parseHandle(it.view(), h))
      m_filer->repaired(OdDbDatabase::kBadHandle, it,
                        OdString::kFormat(L"line %u: group %d holds no handle", unsigned(it.line + 1), it.code),
                        L"a handle", L"0");
    return h;
  };
  switch (def.type) {
  case kHvBool: case kHvInt8: case kHvInt16: case kHvInt32: case kHvInt64: case kHvLineWeight:
    v.i = integer(first);
    break;
  case kHvDouble: v.d[0] = num(first); break;
  case kHvPoint2d: case kHvPoint3d: case kHvVector3d:
    v.d[0] = v.d[1] = v.d[2] = 0;
    for (const OdDbDxfPair& it : m_items) {
      const int axis = (it.code - first.code) / 10;
      if (axis >= 0 && axis < 3 && (it.code - first.code) % 10 == 0)
        v.d[axis] = num(it);
    }
    break;
  case kHvDate: {
    OdDbDate d;
    d.setJulianFraction(num(first));
    OdDbHvTraits<OdDbDate>::set(v, d);
    break;
  }
  case kHvCodePage: {
    v.s = m_codec.decode(first.view());
    v.s.trimLeft();
    v.s.trimRight();
    v.i = odDbCodePageByName(v.s);
    // A code page the reader was given decodes the texts, whatever the file says.
    if (v.i != CP_UNDEFINED && m_givenCodePage == CP_UNDEFINED)
      m_codec.setCodePage(OdCodePageId(v.i));
    break;
  }
  case kHvColor: v.i = OdInt64(OdCmColor::fromIndex(OdInt16(integer(first))).color()); break;
  case kHvHandle: {
    const OdUInt64 h = handle(first);
    if (h > m_impl->m_handseed)
      m_impl->m_handseed = h;
    break;
  }
  case kHvNamedId:
    v.id = nullptr;
    v.s = m_codec.decode(first.view());
    break;
  case kHvRef:
    v.id = m_impl->stubFor(handle(first), true);
    break;
  default:
    v.s = m_codec.decode(first.view());
    break;
  }
  if (index == kHv_ACADVER) {
    m_version = versionOf(first.view());
    m_codec.setUtf8(m_version >= OdDb::vAC21);
    m_filer.reset(new OdDbDxfReadFiler(m_db, m_codec, this, m_audit));
    m_filer->setVersion(m_version);
  } else if (index == kHv_DWGCODEPAGE) {
    m_filer.reset(new OdDbDxfReadFiler(m_db, m_codec, this, m_audit));
    m_filer->setVersion(m_version);
  }
}

// --- CLASSES and sections kept as they are

void OdDbDxfLoader::readClasses()
{
  OdDbDxfPair p;
  m_impl->m_hasClasses = true;
  for (;;) {
    if (!m_tok->next(p))
      truncated("CLASSES");
    if ((p.code == 0 && OdDbDxfText::trim(p.view()) == "ENDSEC") || sectionCut(p, "CLASSES"))
      return;
    m_impl->m_classes.append(p.code, m_filer->keptText(p));
  }
}

void OdDbDxfLoader::readRawSection(const std::string& name)
{
  bool badName = name.empty();
  for (char c : name)
    if (static_cast<unsigned char>(c) < 32)
      badName = true;
  if (badName)
    damaged(L"a section without a name of letters", L"dropped");
  OdDbRawSection raw;
  raw.name = name;
  raw.afterSection = m_sections;
  OdDbDxfPair p;
  std::vector<OdDbDxfPair> pairs;
  for (;;) {
    if (!m_tok->next(p))
      truncated(name.c_str());
    if ((p.code == 0 && OdDbDxfText::trim(p.view()) == "ENDSEC") || sectionCut(p, name.c_str()))
      break;
    pairs.push_back(p);
  }
  // Kept in their sound form (the text stays while the file is read).
  m_filer->completePoints(pairs);
  for (const OdDbDxfPair& it : pairs)
    raw.pairs.append(it.code, m_filer->keptText(it));
  if (!badName)
    m_impl->m_rawSections.push_back(std::move(raw));
}

// --- objects in general

void OdDbDxfLoader::collect()
{
  m_items.clear();
  m_collecting = true;
  m_tok->readObject(m_items);
  m_collecting = false;
  progress();
}

void OdDbDxfLoader::skipObject()
{
  m_items.clear();
  m_tok->readObject(m_items);
  m_items.clear();
  progress();
}

bool OdDbDxfLoader::holdsObject(std::string_view type)
{
  type = OdDbDxfText::trim(type);
  return !type.empty() && type != "SECTION" && type != "ENDSEC" && type != "ENDTAB" && type != "EOF";
}

size_t OdDbDxfLoader::objectsAhead()
{
  size_t count = 0;
  OdDbDxfPair p;
  if (m_tok->peeked(p) && p.code == 0 && holdsObject(p.view()))
    ++count;
  // Damage ahead is no news: the count is all the report says of it.
  OdDbDxfTokenizer rest(m_tok->position(), m_tok->size() - m_tok->offset());
  rest.setReporter([](void*, const OdString&) {}, nullptr);
  try {
    while (rest.next(p))
      if (p.code == 0 && holdsObject(p.view()))
        ++count;
  } catch (const OdError&) {
    // The text ends inside a pair: what came before it is counted.
  }
  return count;
}

OdUInt64 OdDbDxfLoader::handleOf(const OdDbDxfPair* items, size_t count)
{
  for (const OdDbDxfPair* it = items; it != items + count; ++it) {
    const OdDbDxfPair& p = *it;
    if (p.code == 100)
      break;
    if (p.code == 5 || p.code == 105) {
      if (p.parsed == OdDbDxfPair::kHandle)
        return p.handle;
      OdUInt64 h = 0;
      OdDbDxfText::parseHandle(p.view(), h);
      return h;
    }
  }
  return 0;
}

void OdDbDxfLoader::fileIn(OdDbObject* obj)
{
  m_filing = obj;
  struct Done {
    OdDbObject*& filing;
    ~Done() { filing = nullptr; }
  } done{m_filing};
  obj->dxfIn(m_filer.get());
}

bool OdDbDxfLoader::inPaperSpace(const OdDbDxfPair* items, size_t count)
{
  return firstValueOf(items, count, 67) != 0;
}

OdDbStub* OdDbDxfLoader::stubOf(OdUInt64 handle) { return m_impl->stubFor(handle, true); }

OdDbStub* OdDbDxfLoader::placeAt(OdDbObject* obj, OdDbStub* owner, OdUInt64 handle)
{
  if (handle) {
    OdDbStub* s = m_impl->stubFor(handle, true);
    if (!s->object)
      return m_impl->attachObject(s, obj, owner, false);
    damaged(OdString::kFormat(L"handle %ls is used twice; the later object gets a new one",
                              OdDbHandle(handle).ascii().c_str()));
  }
  return m_impl->addObjectPending(obj, owner);
}

OdDbObjectPtr OdDbDxfLoader::createObject(const std::string& dxfName, bool entity)
{
  OdRxClass* cls = nullptr;
  if (m_lastClass && dxfName == m_lastClassName) {
    cls = m_lastClass;
  } else {
    auto it = m_classes.find(dxfName);
    if (it != m_classes.end() && it->second->isDerivedFrom(OdDbEntity::desc()) == entity) {
      cls = it->second;
      m_lastClass = cls;
      m_lastClassName = dxfName;
    }
  }
  if (cls) {
    OdRxObjectPtr made = cls->create();
    if (!made.isNull())
      return OdDbObjectPtr(static_cast<OdDbObject*>(made.get()));
  }
  if (entity) {
    OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
    proxy->setOriginalDxfName(OdString(dxfName.c_str()));
    return proxy;
  }
  OdDbProxyObjectPtr proxy = OdDbProxyObject::createObject();
  proxy->setOriginalDxfName(OdString(dxfName.c_str()));
  return proxy;
}

std::string OdDbDxfLoader::keyOf(std::string_view raw) const
{
  // The key the record's own name makes (nameRecord): the name decoded as
  // the record's was, its control characters and bytes that are no
  // character included.
  OdString name = m_codec.decode(raw);
  OdDbDxfCodec::decodeCarets(name.str());
  std::string key = name.toUtf8();
  for (char& c : key)
    if (c >= 'a' && c <= 'z')
      c = char(c - 32);
  return key;
}

void OdDbDxfLoader::nameRecord(OdDb::SymbolTableKind table, OdDbStub* record, const OdString& name)
{
  std::string key = name.toUtf8();
  for (char& c : key)
    if (c >= 'a' && c <= 'z')
      c = char(c - 32);
  m_names[table].emplace(std::move(key), record);
}

void OdDbDxfLoader::resolve(OdDb::SymbolTableKind table, std::string_view name, OdDbObjectId& target)
{
  auto raw = m_rawNames[table].find(name);
  if (raw != m_rawNames[table].end()) {
    target = OdDbObjectId(raw->second);
    return;
  }
  std::string key = keyOf(name);
  auto it = m_names[table].find(key);
  if (it != m_names[table].end()) {
    target = OdDbObjectId(it->second);
    m_rawNames[table].emplace(name, it->second);
    return;
  }
  target.setNull();
  if (OdDbDxfText::trim(name).empty())
    return;
  // The object is kept until the name is resolved, should it not reach the
  // drawing (a read cut short in recovery).
  OdString decoded = m_codec.decode(name);
  OdDbDxfCodec::decodeCarets(decoded.str());
  m_fixups.push_back(Fixup{table, std::move(key), decoded, &target, OdDbObjectPtr(m_filing)});
}

// --- TABLES

void OdDbDxfLoader::readTables()
{
  OdDbDxfPair p;
  for (;;) {
    if (!m_tok->next(p))
      truncated("TABLES");
    const std::string_view v = OdDbDxfText::trim(p.view());
    if ((p.code == 0 && v == "ENDSEC") || sectionCut(p, "TABLES"))
      return;
    if (p.code == 0 && v == "TABLE") {
      readTable();
      continue;
    }
    damaged(OdString::kFormat(L"line %u: a TABLE was expected", unsigned(p.line)));
    if (p.code == 0 && holdsObject(v))
      ++m_dropped;
    skipObject();
  }
}

void OdDbDxfLoader::readTable()
{
  collect();
  std::string name;
  for (const OdDbDxfPair& it : m_items)
    if (it.code == 2) {
      name = upperOf(it.view());
      break;
    }
  const TableInfo* info = nullptr;
  for (const TableInfo& t : kTables)
    if (name == t.name)
      info = &t;
  OdDbDxfPair p;
  if (name.empty()) {
    // No table of a name to keep it under, nor to write it back as: its
    // records go with it.
    damaged(L"a table without a name", L"dropped");
    ++m_dropped;
    while (m_tok->peek(p)) {
      const std::string_view v = OdDbDxfText::trim(p.view());
      if (p.code == 0 && (v == "TABLE" || v == "ENDSEC" || v == "SECTION" || v == "EOF"))
        return;
      m_tok->next(p);
      if (p.code == 0 && v == "ENDTAB") {
        skipObject();
        return;
      }
      if (p.code == 0 && holdsObject(v))
        ++m_dropped;
      skipObject();
    }
    return;
  }
  if (!info) {
    // A table this kit does not know is kept whole.
    // Its pairs in their sound form, taken when the table ends (the text
    // stays while the file is read).
    std::vector<OdDbDxfPair> pairs(m_items);
    auto keep = [&] {
      OdDbDxfPairs& raw = m_impl->m_rawTables;
      raw.append(0, "TABLE");
      m_filer->completePoints(pairs);
      for (const OdDbDxfPair& it : pairs)
        raw.append(it.code, m_filer->keptText(it));
    };
    for (;;) {
      if (!m_tok->next(p)) {
        keep();
        truncated("TABLES");
      }
      if (p.code == 0) {
        const std::string_view v = OdDbDxfText::trim(p.view());
        if (v == "TABLE" || v == "ENDSEC" || v == "SECTION" || v == "EOF") {
          damaged(OdString::kFormat(L"line %u: a table has no ENDTAB", unsigned(p.line)), L"one is added");
          keep();
          m_impl->m_rawTables.append(0, "ENDTAB");
          m_tok->unget(p);
          return;
        }
      }
      pairs.push_back(p);
      if (p.code == 0 && OdDbDxfText::trim(p.view()) == "ENDTAB") {
        keep();
        return;
      }
    }
  }
  OdDbStub*& tableStub = m_impl->m_tables[info->kind];
  if (!tableStub) {
    OdSmartPtr<OdDbSymbolTable> t = odDbNewSymbolTable(info->kind);
    m_filer->setItems(m_items.data(), m_items.size());
    fileIn(t);
    tableStub = place(t, nullptr);
  } else {
    damaged(OdString(L"a second ") + OdString(info->name) + L" table; its records join the first");
  }
  readRecords(int(info - kTables), tableStub);
}

void OdDbDxfLoader::readRecords(int tableIndex, OdDbStub* tableStub)
{
  const TableInfo* info = &kTables[tableIndex];
  OdDbSymbolTable* table = static_cast<OdDbSymbolTable*>(tableStub->object);
  OdRxClass* recordClass = table->recordClass();
  OdDbDxfPair p;
  for (;;) {
    if (!m_tok->next(p))
      truncated("TABLES");
    const std::string_view v = OdDbDxfText::trim(p.view());
    if (p.code != 0) {
      damaged(OdString::kFormat(L"line %u: a table record was expected", unsigned(p.line)));
      continue;
    }
    if (v == "ENDTAB")
      return;
    if (v == "ENDSEC" || v == "TABLE" || v == "SECTION" || v == "EOF") {
      damaged(OdString(L"the ") + OdString(info->name) + L" table has no ENDTAB", L"it ends there");
      m_tok->unget(p);
      // The records may go on after the section that cut the table.
      if (v == "SECTION")
        m_cutOpen.table = tableIndex;
      return;
    }
    collect();
    OdDbObjectPtr obj = OdDbObject::cast(recordClass->create().get());
    m_filer->setItems(m_items.data(), m_items.size());
    fileIn(obj);
    OdDbSymbolTableRecord* rec = static_cast<OdDbSymbolTableRecord*>(obj.get());
    // A shape file's text style record goes without a name in files other
    // programs write (the shapes of a complex line type need it): it is kept,
    // found by its handle though by no name.
    const bool unnamedShapeFile = info->kind == OdDb::kTextStyleTable && rec->getName().isEmpty() &&
                                  static_cast<OdDbTextStyleTableRecord*>(rec)->isShapeFile();
    if (rec->getName().isEmpty() && !unnamedShapeFile) {
      damaged(OdString::kFormat(L"line %u: a record of the %ls table has no name; it is dropped", unsigned(p.line),
                                OdString(info->name).c_str()));
      ++m_dropped;
      continue;
    }
    OdDbStub* s = place(obj, tableStub);
    table->addRecordRaw(s, rec->getName());
    if (!unnamedShapeFile)
      nameRecord(info->kind, s, rec->getName());
    if (info->kind == OdDb::kBlockTable) {
      if (rec->getName().iCompare(L"*Model_Space") == 0 && !m_impl->m_modelSpace)
        m_impl->m_modelSpace = s;
      else if (rec->getName().iCompare(L"*Paper_Space") == 0 && !m_impl->m_paperSpace)
        m_impl->m_paperSpace = s;
    }
  }
}

OdDbStub* OdDbDxfLoader::ensureBlockTable()
{
  OdDbStub*& stub = m_impl->m_tables[OdDb::kBlockTable];
  if (!stub) {
    OdDbBlockTablePtr t = OdDbBlockTable::createObject();
    stub = m_impl->addObjectPending(t, nullptr);
  }
  return stub;
}

// --- BLOCKS

void OdDbDxfLoader::readBlocks()
{
  OdDbDxfPair p;
  for (;;) {
    if (!m_tok->next(p))
      truncated("BLOCKS");
    const std::string_view v = OdDbDxfText::trim(p.view());
    if ((p.code == 0 && v == "ENDSEC") || sectionCut(p, "BLOCKS"))
      return;
    if (p.code != 0 || v != "BLOCK") {
      damaged(OdString::kFormat(L"line %u: a BLOCK was expected", unsigned(p.line)));
      if (p.code == 0) {
        if (holdsObject(v))
          ++m_dropped;
        skipObject();
      }
      continue;
    }
    collect();
    OdString name;
    OdUInt64 ownerHandle = 0;
    bool marker = false;
    for (const OdDbDxfPair& it : m_items) {
      if (it.code == 100) marker = true;
      else if (it.code == 2 && name.isEmpty()) {
        name = m_codec.decode(it.view());
        OdDbDxfCodec::decodeCarets(name.str());
      }
      else if (it.code == 330 && !marker) OdDbDxfText::parseHandle(it.view(), ownerHandle);
    }
    OdDbStub* btrStub = ownerHandle ? m_impl->stubFor(ownerHandle, false) : nullptr;
    if (!btrStub || !btrStub->object || !btrStub->object->isKindOf(OdDbBlockTableRecord::desc())) {
      btrStub = nullptr;
      std::string key = name.toUtf8();
      for (char& c : key)
        if (c >= 'a' && c <= 'z')
          c = char(c - 32);
      auto it = m_names[OdDb::kBlockTable].find(key);
      if (it != m_names[OdDb::kBlockTable].end())
        btrStub = it->second;
    }
    if (!btrStub) {
      if (name.isEmpty()) {
        damaged(OdString::kFormat(L"line %u: a block without a name is dropped", unsigned(p.line)));
        // The block and its entities, up to its end or what ends it.
        ++m_dropped;
        for (;;) {
          if (!m_tok->peek(p))
            break;
          const std::string_view t = OdDbDxfText::trim(p.view());
          if (p.code == 0 && (t == "ENDBLK" || t == "ENDSEC" || t == "SECTION" || t == "EOF" || t == "BLOCK"))
            break;
          m_tok->next(p);
          if (p.code == 0 && holdsObject(t))
            ++m_dropped;
          skipObject();
        }
        if (peekIs(0, "ENDBLK")) {
          m_tok->next(p);
          skipObject();
        }
        continue;
      }
      // A file without block records (before R13) names its blocks here,
      // the spaces with names of their own.
      if (name.iCompare(L"$MODEL_SPACE") == 0)
        name = L"*Model_Space";
      else if (name.iCompare(L"$PAPER_SPACE") == 0)
        name = L"*Paper_Space";
      OdDbStub* tableStub = ensureBlockTable();
      OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
      btr->setName(name);
      btrStub = m_impl->addObjectPending(btr, tableStub);
      static_cast<OdDbSymbolTable*>(tableStub->object)->addRecordRaw(btrStub, name);
      nameRecord(OdDb::kBlockTable, btrStub, name);
      if (name.iCompare(L"*Model_Space") == 0 || name.iCompare(L"$MODEL_SPACE") == 0) {
        if (!m_impl->m_modelSpace) m_impl->m_modelSpace = btrStub;
      } else if (name.iCompare(L"*Paper_Space") == 0 || name.iCompare(L"$PAPER_SPACE") == 0) {
        if (!m_impl->m_paperSpace) m_impl->m_paperSpace = btrStub;
      }
    }
    OdDbBlockTableRecord* btr = static_cast<OdDbBlockTableRecord*>(btrStub->object);
    OdDbBlockBeginPtr begin = OdDbBlockBegin::createObject();
    begin->setOwnerId(btrStub);
    m_filer->setItems(m_items.data(), m_items.size());
    fileIn(begin);
    begin->setOwnerId(btrStub);
    OdDbStub* beginStub = place(begin, btrStub);
    btr->setBlockBeginEnd(OdDbObjectId(beginStub), OdDbObjectId());
    readBlockEntities(btrStub, beginStub, name);
  }
}

void OdDbDxfLoader::readBlockEntities(OdDbStub* btrStub, OdDbStub* beginStub, const OdString& name)
{
  OdDbBlockTableRecord* btr = static_cast<OdDbBlockTableRecord*>(btrStub->object);
  OdDbDxfPair p;
  for (;;) {
    if (!m_tok->next(p))
      truncated("BLOCKS");
    const std::string_view t = OdDbDxfText::trim(p.view());
    if (p.code != 0) {
      damaged(OdString::kFormat(L"line %u: an entity was expected", unsigned(p.line)));
      continue;
    }
    if (t == "ENDBLK") {
      collect();
      OdDbBlockEndPtr end = OdDbBlockEnd::createObject();
      m_filer->setItems(m_items.data(), m_items.size());
      fileIn(end);
      end->setOwnerId(btrStub);
      btr->setBlockBeginEnd(OdDbObjectId(beginStub), OdDbObjectId(place(end, btrStub)));
      return;
    }
    if (t == "ENDSEC" || t == "BLOCK" || t == "SECTION" || t == "EOF") {
      damaged(OdString(L"the block ") + name + L" has no ENDBLK", L"one is added");
      m_tok->unget(p);
      // Its entities may go on after the section that cut it.
      if (t == "SECTION") {
        m_cutOpen.block = btrStub;
        m_cutOpen.blockBegin = beginStub;
        m_cutOpen.blockName = name;
      }
      return;
    }
    if (!outOfPlace(p))
      readEntity(p, btrStub);
  }
}

// --- ENTITIES in stages
//
// In a large file the entities of the section are read in stages. The
// stage's taker, a helper thread, holds the reader's turn: it takes the
// pairs of each entity of a kind the stage reads (stageable) from the
// tokenizer into batches. Its makers, two more helpers, make the entities of
// the batches, each maker every other batch, and read them in with a filer
// of their own (the numbers too, which the tokenizer's helper then leaves
// to them). This thread
// places them in the drawing in the file's order, as readEntity does. At
// the first type line the stage does not read (another kind, the end of the
// section, damage, the end of the text) the taker gives the line back to
// the tokenizer and the turn to this thread, which, once it has placed the
// batches before, reads on as it does without the stage, and gives the turn
// back at the next entity the stage reads. The drawing is the same, object
// for object and handle for handle, as when this thread reads it all.
//
// What each thread touches:
// - the taker, while it holds the turn: the tokenizer, the mapped text, the
//   entity types found (m_entityTypes, m_last...), and the batch it fills;
// - each maker: its filer and its caches, the batch it makes the entities
//   of, and the entities until they are handed over; under m_shared, the
//   drawing's handles and stubs (stubFor) and the names of the records
//   (resolve: m_names, m_rawNames, m_fixups, m_filing). Of the stubs it
//   reads only those of the records the tables made (a by-layer line type),
//   whose objects do not change while the entities are read;
// - this thread: the rest of the loader and of the drawing, and under
//   m_shared what the makers may touch there; the tokenizer and the entity
//   types only while the taker has given the turn back (or is gone).
// The batches and the turn pass between the threads under the stage's own
// lock, which orders what each wrote before for the next.
//
// Only a read that stops at the first damage (no recovery) stages: its
// errors are raised in the file's order all the same (the stage's after the
// entities before them are placed), while a recovery's reports would come
// in another order.

namespace {
// The part of a file's entities below which the stage would not pay.
const size_t kStageFrom = size_t(4) << 20;
} // namespace

class OdDbDxfLoader::EntityStage {
public:
  struct Staged {
    OdDbObjectPtr obj;
    OdUInt64 handle = 0;
    bool paper = false;
  };
  // An entity's pairs, taken for a maker.
  struct Taken {
    OdRxClass* cls;
    size_t begin, end;   // in the batch's pairs
  };
  struct Batch {
    std::vector<OdDbDxfPair> pairs;
    std::vector<Taken> taken;
    std::vector<Staged> items;
    size_t offset = 0;            // where the tokenizer stood after them
    bool handback = false;        // the turn comes back after them
    bool made = false;            // its maker is done with it
    std::exception_ptr failure;   // what the stage met after them
    // An insert taken that the stage does not read after all (attributes
    // follow it, or it is an array): its type line and pairs, for this
    // thread to read after the entities before it.
    bool pending = false;
    OdDbDxfPair pendingType;
    std::vector<OdDbDxfPair> pendingItems;
  };
  static const size_t kBatch = 128;
  static const size_t kBatches = 12;
  static const size_t kMakers = 2;
  size_t handbacks = 0;   // times the stage gave the turn back (this thread's)

  explicit EntityStage(OdDbDxfLoader& loader) : m_loader(loader)
  {
    for (Batch& b : m_batches) {
      b.taken.reserve(kBatch);
      b.items.reserve(kBatch);
    }
    for (size_t k = 0; k < kMakers; ++k)
      m_makers[k].reset(new Maker(loader));
    // The makers read the numbers, which the tokenizer's helper would
    // otherwise, the slowest of the lot.
    loader.m_tok->leaveValuesToReader(true);
  }
  ~EntityStage()
  {
    {
      std::lock_guard<std::mutex> l(m_lock);
      m_stop = true;
    }
    m_toTaker.notify_one();
    for (std::condition_variable& c : m_toMaker)
      c.notify_one();
    if (m_taker.joinable())
      m_taker.join();
    for (std::thread& t : m_makerThreads)
      if (t.joinable())
        t.join();
    m_loader.m_tok->leaveValuesToReader(false);
  }
  // False when there are no threads to be had.
  bool start()
  {
    try {
      for (size_t k = 0; k < kMakers; ++k)
        m_makerThreads[k] = std::thread([this, k] { make(k); });
      m_taker = std::thread([this] { take(); });
      return true;
    } catch (const std::system_error&) {
      return false;   // the destructor ends those that started
    }
  }
  // Entities the stage read in.
  size_t staged() const { return m_staged.load(std::memory_order_relaxed); }
  // Gives the turn to the stage.
  void resume()
  {
    {
      std::lock_guard<std::mutex> l(m_lock);
      m_turn = true;
    }
    m_toTaker.notify_one();
  }
  // The next batch read in; done() gives it back once placed.
  Batch& next()
  {
    std::unique_lock<std::mutex> l(m_lock);
    Batch& b = m_batches[m_consumed % kBatches];
    m_toReader.wait(l, [&] { return m_consumed < m_taken && b.made; });
    return b;
  }
  void done()
  {
    bool wake;
    {
      std::lock_guard<std::mutex> l(m_lock);
      m_batches[m_consumed % kBatches].made = false;
      ++m_consumed;
      wake = m_takerResting && m_taken - m_consumed <= kBatches / 2;
    }
    if (wake)
      m_toTaker.notify_one();
  }

private:
  // A maker's filer finds names and handles here: what was found once
  // stays found while the entities are read, and is kept; the rest is asked
  // of the loader under its lock.
  class Maker : public OdDbDxfSymbolResolver {
  public:
    explicit Maker(OdDbDxfLoader& loader) : m_loader(loader), m_filer(loader.m_db, loader.m_codec, this, nullptr)
    {
      m_filer.setVersion(loader.m_version);
      m_filer.setHandlesThroughResolver(true);
    }
    void resolve(OdDb::SymbolTableKind table, std::string_view name, OdDbObjectId& target) override
    {
      std::vector<Name>& names = m_names[table];
      const OdUInt64 key = keyOf(name);
      for (const Name& n : names)
        if (n.key == key && n.name.size() == name.size() &&
            (name.size() <= 8 || std::memcmp(n.name.data() + 8, name.data() + 8, name.size() - 8) == 0)) {
          target = OdDbObjectId(n.stub);
          return;
        }
      {
        std::lock_guard<std::mutex> l(m_loader.m_shared);
        m_loader.m_filing = m_current;
        m_loader.resolve(table, name, target);
        m_loader.m_filing = nullptr;
      }
      if (!target.isNull() && names.size() < kNames)
        names.push_back(Name{key, std::string(name), static_cast<OdDbStub*>(target)});
    }
    OdDbStub* stubOf(OdUInt64 handle) override
    {
      if (!handle)
        return nullptr;
      HandleSlot& slot = m_handles[(handle ^ (handle >> 7)) % kHandleSlots];
      if (slot.stub && slot.handle == handle)
        return slot.stub;
      OdDbStub* s;
      {
        std::lock_guard<std::mutex> l(m_loader.m_shared);
        s = m_loader.m_impl->stubFor(handle, true);
      }
      slot.handle = handle;
      slot.stub = s;
      return s;
    }
    // Makes the batch's entities and reads them in; what it meets is kept
    // with the batch, the entities before it made.
    size_t make(Batch& b)
    {
      size_t n = 0;
      try {
        for (const Taken& t : b.taken) {
          OdDbObjectPtr obj(static_cast<OdDbObject*>(t.cls->create().get()));
          const OdDbDxfPair* items = b.pairs.data() + t.begin;
          const size_t count = t.end - t.begin;
          m_filer.setItems(items, count);
          m_current = obj.get();
          obj->dxfIn(&m_filer);
          m_current = nullptr;
          b.items.push_back(Staged{std::move(obj), handleOf(items, count), inPaperSpace(items, count)});
          ++n;
        }
      } catch (...) {
        // The entity it met reading, before what the taker met after.
        m_current = nullptr;
        b.failure = std::current_exception();
        b.handback = true;
      }
      return n;
    }

  private:
    // A name's first eight bytes, compared first.
    static OdUInt64 keyOf(std::string_view name)
    {
      OdUInt64 key = 0;
      std::memcpy(&key, name.data(), name.size() < 8 ? name.size() : 8);
      return key;
    }
    struct Name {
      OdUInt64 key;
      std::string name;   // as the file spells it
      OdDbStub* stub;
    };
    static const size_t kNames = 64;
    struct HandleSlot {
      OdUInt64 handle = 0;
      OdDbStub* stub = nullptr;
    };
    static const size_t kHandleSlots = 251;

    OdDbDxfLoader& m_loader;
    OdDbDxfReadFiler m_filer;
    OdDbObject* m_current = nullptr;   // the entity being read in
    std::vector<Name> m_names[OdDb::kNumSymbolTables];
    HandleSlot m_handles[kHandleSlots];
  };

  // The taker: while it holds the turn, takes the pairs of the entities
  // into batches.
  void take()
  {
    std::unique_lock<std::mutex> l(m_lock);
    for (;;) {
      // Every batch taken and not yet placed: the taker, the quicker, waits
      // until half of them are placed rather than wake for each one.
      if (m_turn && m_taken - m_consumed >= kBatches) {
        m_takerResting = true;
        m_toTaker.wait(l, [&] { return m_stop || m_taken - m_consumed <= kBatches / 2; });
        m_takerResting = false;
      }
      m_toTaker.wait(l, [&] { return m_stop || (m_turn && m_taken - m_consumed < kBatches); });
      if (m_stop)
        return;
      Batch& b = m_batches[m_taken % kBatches];
      l.unlock();
      b.pairs.clear();
      b.taken.clear();
      b.items.clear();
      b.handback = false;
      b.failure = nullptr;
      b.pending = false;
      b.pendingItems.clear();
      try {
        fill(b);
      } catch (...) {
        b.failure = std::current_exception();
        b.handback = true;
      }
      b.offset = m_loader.m_tok->offset();
      l.lock();
      ++m_taken;
      if (b.handback)
        m_turn = false;
      m_toMaker[(m_taken - 1) % kMakers].notify_one();
    }
  }
  // Takes entities up to the batch's size or to a type line the stage does
  // not read (given back, and the turn with it).
  void fill(Batch& b)
  {
    OdDbDxfTokenizer& tok = *m_loader.m_tok;
    OdDbDxfPair p;
    while (b.taken.size() < kBatch) {
      if (!tok.next(p)) {
        b.handback = true;   // the text ends: the reader finds it so too
        return;
      }
      if (p.code != 0) {
        tok.unget(p);
        b.handback = true;
        return;
      }
      const EntityType& et = m_loader.entityType(OdDbDxfText::trim(p.view()));
      if (!stageable(et)) {
        tok.unget(p);
        b.handback = true;
        return;
      }
      const size_t begin = b.pairs.size();
      tok.readObject(b.pairs);
      if (m_loader.m_mapped)
        m_loader.m_mapped->readAt(tok.offset());
      if (et.kind == EntityType::kInsert && !plainInsert(b.pairs.data() + begin, b.pairs.size() - begin)) {
        b.pending = true;
        b.pendingType = p;
        b.pendingItems.assign(b.pairs.begin() + std::ptrdiff_t(begin), b.pairs.end());
        b.pairs.resize(begin);
        b.handback = true;
        return;
      }
      b.taken.push_back(Taken{et.cls, begin, b.pairs.size()});
    }
  }
  // An insert readEntity makes a block reference of, without attributes
  // to follow it.
  static bool plainInsert(const OdDbDxfPair* items, size_t count)
  {
    if (firstValueOf(items, count, 70) > 1 || firstValueOf(items, count, 71) > 1)
      return false;
    // A 66 that is no number is repaired by what follows, which the reader sees.
    for (const OdDbDxfPair* it = items; it != items + count; ++it)
      if (it->code == 66) {
        OdInt64 v;
        return OdDbDxfText::parseInt(it->view(), v) && v != 1;
      }
    return true;
  }
  // Maker k makes the entities of every kMakers-th batch taken, from the
  // k-th on.
  void make(size_t k)
  {
    Maker& maker = *m_makers[k];
    std::unique_lock<std::mutex> l(m_lock);
    for (size_t i = k;; i += kMakers) {
      m_toMaker[k].wait(l, [&] { return m_stop || i < m_taken; });
      if (m_stop)
        return;
      Batch& b = m_batches[i % kBatches];
      l.unlock();
      m_staged.fetch_add(maker.make(b), std::memory_order_relaxed);
      l.lock();
      b.made = true;
      if (i == m_consumed)
        m_toReader.notify_one();
    }
  }

  OdDbDxfLoader& m_loader;
  std::unique_ptr<Maker> m_makers[kMakers];
  std::atomic<size_t> m_staged{0};
  // Batches go round from the taker to the makers (each its share, in
  // turn) to this thread, which takes them in order: taken and consumed
  // count them. The turn, the counts, the batches' passing and their made
  // are under m_lock.
  Batch m_batches[kBatches];
  std::mutex m_lock;
  std::condition_variable m_toTaker, m_toMaker[kMakers], m_toReader;
  size_t m_taken = 0, m_consumed = 0;
  bool m_turn = false;   // the taker holds the reader's turn
  bool m_takerResting = false;   // it waits for half the batches to be placed
  bool m_stop = false;
  std::thread m_taker;
  std::thread m_makerThreads[kMakers];
};

bool OdDbDxfLoader::stageable(const EntityType& type)
{
  // Kinds whose reading in takes nothing from the drawing but through the
  // filer (names, handles), and that no other entities follow (inserts
  // are looked at again once taken).
  if (!type.cls)
    return false;
  if (type.kind == EntityType::kInsert)
    return type.cls == OdDbBlockReference::desc();
  if (type.kind != EntityType::kPlain)
    return false;
  const OdRxClass* c = type.cls;
  return c == OdDbLine::desc() || c == OdDbCircle::desc() || c == OdDbArc::desc() || c == OdDbText::desc() ||
         c == OdDbPolyline::desc() || c == OdDbPoint::desc() || c == OdDbEllipse::desc() || c == OdDbFace::desc() ||
         c == OdDbRay::desc() || c == OdDbXline::desc();
}

bool OdDbDxfLoader::mayStage() const
{
  // Not in recovery (see above), nor for files before R13, whose entities
  // are read in their own way; and only where the text is split ahead.
  return !m_audit && m_version > OdDb::vAC12 && m_tok->splittingAhead() &&
         m_tok->size() - m_tok->offset() >= kStageFrom && std::thread::hardware_concurrency() > 2;
}

void OdDbDxfLoader::placeStaged(EntityStage& stage)
{
  stage.resume();
  for (;;) {
    EntityStage::Batch& b = stage.next();
    {
      std::lock_guard<std::mutex> l(m_shared);
      for (EntityStage::Staged& s : b.items) {
        placeEntity(s.obj.get(), nullptr, s.handle, s.paper);
        s.obj.release();
      }
    }
    b.items.clear();
    meterTo(b.offset);
    const bool back = b.handback;
    const std::exception_ptr failure = b.failure;
    const bool pending = b.pending;
    OdDbDxfPair pendingType;
    if (pending) {
      pendingType = b.pendingType;
      m_items.swap(b.pendingItems);
    }
    stage.done();
    if (failure)
      std::rethrow_exception(failure);
    stopForQuit();
    if (back) {
      ++stage.handbacks;
      // The stage holds the turn no more: the insert it gave back is read
      // here with what follows it.
      if (pending)
        readCollected(pendingType, nullptr);
      return;
    }
  }
}

// --- ENTITIES

void OdDbDxfLoader::readEntities()
{
  // Room for the entities the rest of the file holds at most, about one in
  // 100 bytes (the list's memory is only taken as it fills).
  if (m_impl->m_modelSpace && m_impl->m_modelSpace->object) {
    OdDbBlockTableRecord* ms = static_cast<OdDbBlockTableRecord*>(m_impl->m_modelSpace->object);
    if (ms->entities().empty())
      ms->reserveEntities((m_tok->size() - m_tok->offset()) / 100);
  }
  // The stage, once an entity it reads comes (it ends, its thread joined,
  // before the section is left, however that is).
  std::unique_ptr<EntityStage> stage;
  bool staging = mayStage();
  OdDbDxfPair p;
  for (;;) {
    if (!m_tok->next(p))
      truncated("ENTITIES");
    if (p.code != 0) {
      damaged(OdString::kFormat(L"line %u: an entity was expected", unsigned(p.line)));
      continue;
    }
    // One look at the type says where the section ends, too.
    const EntityType& type = entityType(OdDbDxfText::trim(p.view()));
    const EntityType::Kind kind = type.kind;
    if (kind == EntityType::kNextSection) {
      sectionCut(p, "ENTITIES");
      return;
    }
    if (kind == EntityType::kEndOfSection)
      return;
    if (staging && stageable(type)) {
      if (!stage) {
        stage.reset(new EntityStage(*this));
        if (!stage->start()) {
          stage.reset();
          staging = false;
        }
      }
      if (stage) {
        m_tok->unget(p);
        placeStaged(*stage);
        // Entities of other kinds in between, time and again: the turn
        // passes too often to pay, and this thread reads on alone.
        if (stage->handbacks > 64 && stage->handbacks * 16 > stage->staged()) {
          stage.reset();
          staging = false;
        }
        continue;
      }
    }
    if (!outOfPlace(p))
      readEntity(p, nullptr);
  }
}

OdDbStub* OdDbDxfLoader::readEntity(const OdDbDxfPair& type, OdDbStub* block)
{
  collect();
  return readCollected(type, block);
}

OdDbStub* OdDbDxfLoader::readCollected(const OdDbDxfPair& type, OdDbStub* block)
{
  const EntityType& et = entityType(OdDbDxfText::trim(type.view()));
  OdDbObjectPtr obj;
  enum { kNone, kVertices, kAttributes } followers = kNone;
  auto firstValue = [&](int code) { return firstValueOf(m_items.data(), m_items.size(), code); };
  // Whether attributes follow an insert, as its 66 says; a 66 that is no
  // number takes what does follow (an attribute or not) as its value.
  auto attributesFollow = [&] {
    for (const OdDbDxfPair& it : m_items) {
      if (it.code != 66)
        continue;
      OdInt64 v;
      if (OdDbDxfText::parseInt(it.view(), v))
        return v == 1;
      OdDbDxfPair next;
      const bool attribute = m_tok->peeked(next) && next.code == 0 && upperOf(next.view()) == "ATTRIB";
      m_filer->repaired(OdDbDxfText::notFinite(it.view()) ? OdDbDatabase::kNotFinite : OdDbDatabase::kNotANumber, it,
                        OdString::kFormat(L"line %u: group 66 holds no number", unsigned(it.line + 1)), L"a number",
                        attribute ? L"1" : L"0");
      return attribute;
    }
    return false;
  };
  if (et.kind == EntityType::kPolyline) {
    const OdInt64 flags = firstValue(70);
    if (flags & 64)
      obj = OdDbPolyFaceMesh::createObject();
    else if (flags & 16)
      obj = OdDbPolygonMesh::createObject();
    else if (flags & 8)
      obj = OdDb3dPolyline::createObject();
    else
      obj = OdDb2dPolyline::createObject();
    followers = kVertices;
  } else if (et.kind == EntityType::kAlone) {
    // Without the entity they belong to: kept as they are.
    obj = createObject(et.upper + " alone", true);
    static_cast<OdDbProxyEntity*>(obj.get())->setOriginalDxfName(OdString(et.upper.c_str()));
  } else if (et.kind == EntityType::kDimension && (firstValue(70) & 0x0F) <= 6) {
    // The kind of dimension is in the low bits of its flags; a kind this
    // kit does not know is kept whole.
    switch (firstValue(70) & 0x0F) {
    case 0: obj = OdDbRotatedDimension::createObject(); break;
    case 1: obj = OdDbAlignedDimension::createObject(); break;
    case 2: obj = OdDb2LineAngularDimension::createObject(); break;
    case 3: obj = OdDbDiametricDimension::createObject(); break;
    case 4: obj = OdDbRadialDimension::createObject(); break;
    case 5: obj = OdDb3PointAngularDimension::createObject(); break;
    default: obj = OdDbOrdinateDimension::createObject(); break;
    }
  } else if (et.kind == EntityType::kInsert && (firstValue(70) > 1 || firstValue(71) > 1)) {
    obj = OdDbMInsertBlock::createObject();
    if (attributesFollow())
      followers = kAttributes;
  } else if (et.cls) {
    obj = OdDbObjectPtr(static_cast<OdDbObject*>(et.cls->create().get()));
    // Attributes follow an insert that says so.
    if (et.kind == EntityType::kInsert && attributesFollow())
      followers = kAttributes;
  } else {
    // A kind kept whole keeps its name as the file spells it.
    OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
    proxy->setOriginalDxfName(m_codec.decode(et.raw));
    obj = proxy;
  }
  m_filer->setItems(m_items.data(), m_items.size());
  fileIn(obj);
  OdDbStub* stub = placeEntity(obj.get(), block, handleOfItems(), !block && inPaperSpace(m_items.data(), m_items.size()));
  switch (followers) {
  case kVertices: readFollowers(obj, stub, "VERTEX", false); break;
  case kAttributes: readFollowers(obj, stub, "ATTRIB", false); break;
  default: break;
  }
  return stub;
}

OdDbStub* OdDbDxfLoader::placeEntity(OdDbObject* obj, OdDbStub* block, OdUInt64 handle, bool paper)
{
  OdDbStub* owner = block;
  if (!owner) {
    OdDbStub* o = static_cast<OdDbStub*>(obj->ownerId());
    if (o && o->object && o->object->isKindOf(OdDbBlockTableRecord::desc())) {
      owner = o;
    } else {
      if (!m_impl->m_modelSpace || !m_impl->m_paperSpace)
        odDbEnsureSpaces(m_db);
      owner = paper ? m_impl->m_paperSpace : m_impl->m_modelSpace;
    }
  }
  obj->setOwnerId(OdDbObjectId(owner));
  if (static_cast<OdDbEntity*>(obj)->layerId().isNull())
    m_impl->m_needsEntityScan = true;
  OdDbStub* stub = placeAt(obj, owner, handle);
  if (owner && owner->object && owner->object->isKindOf(OdDbBlockTableRecord::desc()))
    static_cast<OdDbBlockTableRecord*>(owner->object)->appendEntityRaw(stub);
  return stub;
}

void OdDbDxfLoader::readFollowers(OdDbObject* owner, OdDbStub* ownerStub, const char* followerType, bool proxies)
{
  OdDbSequence* sequence = nullptr;
  bool vertices3d = false;
  if (OdDb2dPolyline* p2 = dynamic_cast<OdDb2dPolyline*>(owner)) {
    sequence = &p2->sequence();
  } else if (OdDb3dPolyline* p3 = dynamic_cast<OdDb3dPolyline*>(owner)) {
    sequence = &p3->sequence();
    vertices3d = true;
  } else if (OdDbBlockReference* ref = dynamic_cast<OdDbBlockReference*>(owner)) {
    sequence = &ref->sequence();
  }
  OdDbPolyFaceMesh* polyface = dynamic_cast<OdDbPolyFaceMesh*>(owner);
  OdDbPolygonMesh* polygon = dynamic_cast<OdDbPolygonMesh*>(owner);
  if (polyface)
    sequence = &polyface->sequence();
  else if (polygon)
    sequence = &polygon->sequence();
  OdDbProxyEntity* proxy = proxies ? static_cast<OdDbProxyEntity*>(owner) : nullptr;
  bool any = false;
  OdDbDxfPair p;
  while (peekIs(0, followerType)) {
    m_tok->next(p);
    collect();
    OdDbObjectPtr sub;
    if (proxies) {
      sub = createObject(std::string(followerType) + " of mesh", true);
      static_cast<OdDbProxyEntity*>(sub.get())->setOriginalDxfName(OdString(followerType));
    } else if (std::string(followerType) == "ATTRIB") {
      sub = OdDbAttribute::createObject();
    } else if (polyface) {
      // Points carry flag 64 as well as 128; faces 128 alone.
      OdInt64 flags = 0;
      for (const OdDbDxfPair& it : m_items)
        if (it.code == 70) {
          OdDbDxfText::parseInt(it.view(), flags);
          break;
        }
      if ((flags & 128) && !(flags & 64))
        sub = OdDbFaceRecord::createObject();
      else
        sub = OdDbPolyFaceMeshVertex::createObject();
    } else if (polygon) {
      sub = OdDbPolygonMeshVertex::createObject();
    } else if (vertices3d) {
      sub = OdDb3dPolylineVertex::createObject();
    } else {
      sub = OdDb2dVertex::createObject();
    }
    m_filer->setItems(m_items.data(), m_items.size());
    fileIn(sub);
    sub->setOwnerId(OdDbObjectId(ownerStub));
    OdDbStub* s = place(sub, ownerStub);
    if (proxy)
      proxy->followers().push_back(s);
    else if (sequence)
      sequence->appendRaw(s);
    any = true;
  }
  const bool needsEnd = any || std::string(followerType) != "ATTRIB";
  if (peekIs(0, "SEQEND")) {
    m_tok->next(p);
    collect();
    OdDbObjectPtr end;
    if (proxies) {
      end = createObject("SEQEND of mesh", true);
      static_cast<OdDbProxyEntity*>(end.get())->setOriginalDxfName(L"SEQEND");
    } else {
      end = OdDbSequenceEnd::createObject();
    }
    m_filer->setItems(m_items.data(), m_items.size());
    fileIn(end);
    end->setOwnerId(OdDbObjectId(ownerStub));
    OdDbStub* s = place(end, ownerStub);
    if (proxy)
      proxy->followers().push_back(s);
    else if (sequence)
      sequence->setSequenceEndRaw(s);
  } else if (needsEnd && any) {
    damaged(L"a sequence without SEQEND; one is added");
    m_impl->m_needsEntityScan = true;
  }
}

// --- OBJECTS

void OdDbDxfLoader::readObjects()
{
  OdDbDxfPair p;
  for (;;) {
    if (!m_tok->next(p))
      truncated("OBJECTS");
    if (sectionCut(p, "OBJECTS"))
      return;
    if (p.code != 0) {
      damaged(OdString::kFormat(L"line %u: an object was expected", unsigned(p.line)));
      continue;
    }
    const std::string name = upperOf(p.view());
    if (name == "ENDSEC")
      return;
    if (outOfPlace(p))
      continue;
    collect();
    OdDbObjectPtr obj = createObject(name, false);
    if (obj->isA() == OdDbProxyObject::desc())
      static_cast<OdDbProxyObject*>(obj.get())->setOriginalDxfName(m_codec.decode(OdDbDxfText::trim(p.view())));
    m_filer->setItems(m_items.data(), m_items.size());
    fileIn(obj);
    OdDbStub* s = place(obj, static_cast<OdDbStub*>(obj->ownerId()));
    if (!m_impl->m_namedObjects && obj->isKindOf(OdDbDictionary::desc()))
      m_impl->m_namedObjects = s;
  }
}

// --- the end

void OdDbDxfLoader::applyFixups()
{
  for (Fixup& f : m_fixups) {
    auto it = m_names[f.table].find(f.key);
    if (it == m_names[f.table].end()) {
      // Files before R13 name the linetypes ByLayer and ByBlock without
      // listing them: they are the standard records, spelled as such.
      const bool standard = f.table == OdDb::kLinetypeTable && (f.key == "BYLAYER" || f.key == "BYBLOCK");
      const OdString name = !standard ? f.name : f.key == "BYLAYER" ? OdString(L"ByLayer") : OdString(L"ByBlock");
      const OdDbObjectId id = odDbMakeRecord(m_db, f.table, name);
      if (id.isNull())
        continue;
      if (m_audit && !(standard && m_version <= OdDb::vAC12))
        m_audit->reportError(L"DXF file", OdString(L"a record named ") + f.name + L" was missing", L"", L"made");
      it = m_names[f.table].emplace(f.key, static_cast<OdDbStub*>(id)).first;
    }
    *f.target = OdDbObjectId(it->second);
  }
  m_fixups.clear();
}

// A block that places itself, directly or through others, would be placed
// without end wherever it is shown or measured: the file is refused, and a
// recovery takes out each placing that closes such a cycle, naming it.
void OdDbDxfLoader::refuseBlockCycles()
{
  for (const OdDbBlockCycle& cycle : odDbBlockCycles(m_db)) {
    OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(cycle.owner.openObject().get());
    OdDbBlockTableRecordPtr placed = OdDbBlockTableRecord::cast(cycle.placed.openObject().get());
    const OdString ownerName = owner.isNull() ? OdString() : owner->getName();
    const OdString placedName = placed.isNull() ? OdString() : placed->getName();
    const OdString what = cycle.owner == cycle.placed
                            ? OdString(L"the block \"") + placedName + L"\" places itself"
                            : OdString(L"the block \"") + placedName + L"\" places itself through the block \"" +
                                ownerName + L"\"";
    damaged(what, L"that placing taken out");
    OdDbObjectPtr reference = OdDbObjectId(cycle.reference).openObject(OdDb::kForWrite, true);
    if (!reference.isNull())
      reference->erase(true);
  }
}

void OdDbDxfLoader::finish()
{
  m_impl->assignPendingHandles();
  odDbEnsureTables(m_db);
  applyFixups();
  refuseBlockCycles();
  odDbEnsureStructure(m_db, m_audit);
  // The bodies of a file of R2013 on, in their own section.
  odDbReadModelerSection(m_db);
  m_impl->m_originalVersion = m_version;
  m_impl->m_originalType = OdDb::kDxf;
  m_impl->m_lastSavedVersion = m_version;
}
