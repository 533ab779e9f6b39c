#include "OdDbRasterImageDef.h"
#include "OdDbDatabase.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbExtentsPass.h"
#include "OdDbUndoFiler.h"
#include "OdDbHeaderVarAccess.h"
#include "OdDbHostAppServices.h"
#include "OdDbDatabaseReactor.h"
#include "OdDbDatabaseReactors.h"
#include "OdDbTransactionReactor.h"
#include "OdDbFileFormat.h"
#include "OdDbStructure.h"
#include "OdDbObjectOpen.h"
#include "OdDbBlockTable.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbTextStyleTable.h"
#include "OdDbDimStyleTable.h"
#include "OdDbRegAppTable.h"
#include "OdDbDictionary.h"
#include "OdDbLayout.h"
#include "OdDbLayoutManager.h"
#include "OdDbEntity.h"
#include "OdDbMText.h"
#include "OdDbProxyEntity.h"
#include "OdDbProxyObject.h"
#include "OdDbText.h"
#include "OdDbAuditInfo.h"
#include "OdFileStreamBuf.h"
#include "OdRxDictionary.h"
#include "OdSysVarDictionary.h"
#include "OdEditor.h"
#include "OdKit.h"
#include "OdDbArc.h"
#include "OdDbBlockReference.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbViewport.h"
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>
#include <sys/stat.h>

KIT_RX_DEFINE(OdDbDatabase, OdRxObject, KIT_RX_CREATOR(OdDbDatabase))

OdDbDatabase::OdDbDatabase() : m_pImpl(new OdDbDatabaseImpl(this))
{
  m_pImpl->setHeaderDefaults(OdDb::kEnglish);
}

OdDbDatabase::~OdDbDatabase()
{
  m_pImpl->forEachReactor([&](OdDbDatabaseReactor* r) { r->goodbye(this); });
  if (OdEditorImpl* ed = odedEditor())
    ed->fire_databaseToBeDestroyed(this);
  delete m_pImpl;
}

void OdDbDatabase::addRef() { ++m_nRefs; }
void OdDbDatabase::release() { if (--m_nRefs == 0) delete this; }
long OdDbDatabase::numRefs() const { return m_nRefs; }

OdDbHostAppServices* OdDbDatabase::appServices() const { return m_pImpl->m_services; }
void OdDbDatabase::setAppServices(OdDbHostAppServices* pServices) { m_pImpl->m_services = pServices; }

void OdDbDatabase::initialize(OdDb::MeasurementValue measurement)
{
  if (!m_pImpl->m_handles.empty())
    throw OdError(eInvalidInput, L"The database is not empty");
  odDbBuildNewDrawing(this, measurement);
}

// --- files

namespace {
class LoadingScope {
public:
  explicit LoadingScope(OdDbDatabaseImpl* impl) : m_impl(impl), m_was(impl->m_loading) { impl->m_loading = true; }
  ~LoadingScope() { m_impl->m_loading = m_was; }
private:
  OdDbDatabaseImpl* m_impl;
  bool m_was;
};

bool fileExists(const OdString& name)
{
  struct stat st;
  return ::stat(name.toUtf8().c_str(), &st) == 0;
}

// Only a regular file (or a link to one) is opened: opening a pipe or a
// device can wait for ever.
bool isRegularFile(const OdString& name)
{
  struct stat st;
  return ::stat(name.toUtf8().c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

OdStreamBufPtr odDbOpenForReading(const OdString& fileName, Oda::FileShareMode shareMode)
{
  if (fileName.isEmpty())
    throw OdError(eNoFileName);
  if (!fileExists(fileName))
    throw OdError(eFileNotFound, OdString(L"File not found: ") + fileName);
  if (!isRegularFile(fileName))
    throw OdError(eCantOpenFile, OdString(L"Not a file: ") + fileName);
  OdStreamBufPtr stream;
  if (OdRxSystemServices* svc = odrxSystemServices())
    stream = svc->createFile(fileName, Oda::kFileRead, shareMode, Oda::kOpenExisting);
  else
    stream = OdFileStreamBuf::open(fileName, Oda::kFileRead, Oda::kOpenExisting);
  if (stream.isNull())
    throw OdError(eCantOpenFile, OdString(L"Cannot open ") + fileName);
  return stream;
}

void OdDbDatabase::readFile(OdStreamBuf* pStreamBuf, bool partialLoad, OdDbAuditInfo* pAuditInfo, const OdString& password)
{
  if (!pStreamBuf)
    throw OdError(eNullObjectPointer);
  if (!m_pImpl->m_handles.empty())
    throw OdError(eInvalidInput, L"The database is not empty");
  char head[512];
  const OdUInt64 start = pStreamBuf->tell();
  const OdUInt64 length = pStreamBuf->length();
  const OdUInt32 n = OdUInt32(std::min<OdUInt64>(sizeof(head), length > start ? length - start : 0));
  if (n)
    pStreamBuf->getBytes(head, n);
  pStreamBuf->seek(OdInt64(start), OdStreamBuf::kSeekFromStart);
  if (n == 0)
    throw OdError(eUnknownFileType, L"The file is empty");
  OdDbFileFormatPtr format = odDbFileFormatFor(head, n);
  if (format.isNull())
    throw OdError(eUnknownFileType, L"The file is no drawing of a known format");
  if (OdEditorImpl* ed = odedEditor())
    for (const OdRxEventReactorPtr& r : ed->reactors())
      r->beginDxfIn(this);
  for (std::atomic<unsigned>& count : m_pImpl->m_repairedOnRead)
    count.store(0, std::memory_order_relaxed);
  try {
    LoadingScope loading(m_pImpl);
    format->read(this, pStreamBuf, pAuditInfo);
  } catch (...) {
    m_pImpl->clearContents();
    m_pImpl->setHeaderDefaults(OdDb::kEnglish);
    throw;
  }
  m_pImpl->m_fileName = pStreamBuf->fileName();
  // The pictures of the images the drawing marks as loaded.
  odDbLoadRasterImageDefs(this);
  if (OdEditorImpl* ed = odedEditor())
    for (const OdRxEventReactorPtr& r : ed->reactors())
      r->dxfInComplete(this);
}

void OdDbDatabase::readFile(const OdString& fileName, bool partialLoad, Oda::FileShareMode shareMode, const OdString& password)
{
  OdStreamBufPtr stream = odDbOpenForReading(fileName, shareMode);
  readFile(stream, partialLoad, nullptr, password);
  m_pImpl->m_fileName = fileName;
}

void OdDbDatabase::writeFile(OdStreamBuf* pStreamBuf, OdDb::SaveType fileType, OdDb::DwgVersion fileVersion,
                             bool saveThumbnailImage, int dxfPrecision)
{
  if (!pStreamBuf)
    throw OdError(eNullObjectPointer);
  OdDbFileFormatPtr format = odDbFileFormatFor(fileType);
  if (format.isNull())
    throw OdError(eNotImplementedYet, fileType == OdDb::kDwg ? OdString(L"DWG files are not written by this kit")
                                                             : OdString(L"No format writes this file type"));
  if (dxfPrecision < 0 || dxfPrecision > 16)
    dxfPrecision = 16;
  // The file says how far its entities reach (EXTMIN, EXTMAX; an empty
  // space keeps the empty box, 1e20 to -1e20).
  updateExt(true);
  m_pImpl->m_leftOutOfLastFile.clear();
  format->write(this, pStreamBuf, fileVersion, dxfPrecision);
  m_pImpl->m_lastSavedVersion = fileVersion;
  m_pImpl->m_lastSavedType = fileType;
  const OdString name = pStreamBuf->fileName();
  if (!name.isEmpty())
    m_pImpl->m_fileName = name;
}

void OdDbDatabase::writeFile(const OdString& fileName, OdDb::SaveType fileType, OdDb::DwgVersion fileVersion,
                             bool saveThumbnailImage, int dxfPrecision)
{
  if (fileName.isEmpty())
    throw OdError(eNoFileName);
  OdStreamBufPtr stream = OdFileStreamBuf::open(fileName, Oda::kFileWrite, Oda::kCreateAlways);
  writeFile(stream, fileType, fileVersion, saveThumbnailImage, dxfPrecision);
}

void OdDbDatabase::dxfIn(const OdString& fileName) { readFile(fileName); }

void OdDbDatabase::dxfOut(const OdString& fileName, int precision, OdDb::DwgVersion dwgVersion, bool saveThumbnailImage)
{
  writeFile(fileName, OdDb::kDxf, dwgVersion, saveThumbnailImage, precision);
}

void OdDbDatabase::closeInput() {}
OdString OdDbDatabase::getFilename() const { return m_pImpl->m_fileName; }

OdDb::DwgVersion OdDbDatabase::originalFileVersion(OdDb::MaintReleaseVer* pMaintVer) const
{
  if (pMaintVer)
    *pMaintVer = OdDb::kMRelease0;
  return m_pImpl->m_originalVersion;
}

OdDb::SaveType OdDbDatabase::originalFileType() const { return m_pImpl->m_originalType; }

OdDb::DwgVersion OdDbDatabase::lastSavedAsVersion(OdDb::MaintReleaseVer* pMaintVer) const
{
  if (pMaintVer)
    *pMaintVer = OdDb::kMRelease0;
  return m_pImpl->m_lastSavedVersion;
}

OdDb::SaveType OdDbDatabase::lastSavedAsType() const { return m_pImpl->m_lastSavedType; }

std::vector<OdDbDatabase::LeftOutKind> OdDbDatabase::entitiesLeftOutOfLastFile() const
{
  return m_pImpl->m_leftOutOfLastFile;
}

namespace {
// A stream that only counts what is written to it.
class OdDbCountingStream : public OdStreamBuf {
public:
  bool isEof() override { return true; }
  OdUInt64 tell() override { return m_written; }
  OdUInt64 length() override { return m_written; }
  OdUInt64 seek(OdInt64, SeekType) override { throw OdError(eNotApplicable); }
  void getBytes(void*, OdUInt32) override { throw OdError(eNotApplicable); }
  void putBytes(const void*, OdUInt32 n) override { m_written += n; }
  void addRef() override {}
  void release() override {}

private:
  OdUInt64 m_written = 0;
};
} // namespace

bool OdDbDatabase::dxfVersionHoldsAll(OdDb::DwgVersion version)
{
  if (version >= OdDb::vAC15)
    return true;
  OdDbDatabaseImpl* impl = m_pImpl;
  if ((!impl->m_unknownHeader.isEmpty() && version != impl->m_originalVersion) || !impl->m_rawTables.isEmpty() ||
      !impl->m_rawSections.empty())
    return false;
  if (version <= OdDb::vAC12)
    for (OdDbStub* s : impl->m_objects)
      if (s && s->hasObject() && !s->isErased() && s->object->isKindOf(OdDbProxyObject::desc()))
        return false;
  // The entities: as a file of the version is written, into nothing. What
  // the last file written left out, and how it was written, stay.
  OdDbFileFormatPtr format = odDbFileFormatFor(OdDb::kDxf);
  if (format.isNull())
    return false;
  const std::vector<OdDbDatabase::LeftOutKind> lastLeftOut = impl->m_leftOutOfLastFile;
  const OdDb::DwgVersion lastVersion = impl->m_lastSavedVersion;
  const OdDb::SaveType lastType = impl->m_lastSavedType;
  OdDbCountingStream nowhere;
  impl->m_leftOutOfLastFile.clear();
  bool holds = false;
  try {
    format->write(this, &nowhere, version, 16);
    holds = impl->m_leftOutOfLastFile.empty();
  } catch (const OdError&) {
    holds = false;
  }
  impl->m_leftOutOfLastFile = lastLeftOut;
  impl->m_lastSavedVersion = lastVersion;
  impl->m_lastSavedType = lastType;
  return holds;
}

std::vector<OdDbDatabase::RepairedValues> OdDbDatabase::valuesRepairedOnLastRead() const
{
  std::vector<RepairedValues> out;
  for (int kind = 0; kind < kRepairedValueKinds; ++kind)
    if (const unsigned n = m_pImpl->m_repairedOnRead[kind].load(std::memory_order_relaxed))
      out.push_back(RepairedValues{RepairedValue(kind), n});
  return out;
}

// --- objects

OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* pObject, OdDbObjectId ownerId, const OdDbHandle& handle)
{
  if (!pObject)
    throw OdError(eNullObjectPointer);
  if (pObject->isDBRO())
    throw OdError(eAlreadyInDb);
  OdDbStub* stub = m_pImpl->addObject(pObject, static_cast<OdDbStub*>(ownerId), OdUInt64(handle));
  OdDbObjectOpen::setFlags(pObject, OdDbObjectOpen::kWrite | OdDbObjectOpen::kNew);
  if (OdDbEntity* entity = dynamic_cast<OdDbEntity*>(pObject))
    entity->subAppendedToDatabase();
  return OdDbObjectId(stub);
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound, OdUInt32)
{
  return OdDbObjectId(m_pImpl->stubFor(OdUInt64(handle), createIfNotFound));
}

OdDbHandle OdDbDatabase::handseed() const { return OdDbHandle(m_pImpl->m_handseed); }

// --- tables and dictionaries

OdDbObjectId OdDbDatabase::getSymbolTableId(OdDb::SymbolTableKind table) const
{
  return (table >= 0 && table < OdDb::kNumSymbolTables) ? OdDbObjectId(m_pImpl->m_tables[table]) : OdDbObjectId();
}
OdDbObjectId OdDbDatabase::getBlockTableId() const { return getSymbolTableId(OdDb::kBlockTable); }
OdDbObjectId OdDbDatabase::getLayerTableId() const { return getSymbolTableId(OdDb::kLayerTable); }
OdDbObjectId OdDbDatabase::getLinetypeTableId() const { return getSymbolTableId(OdDb::kLinetypeTable); }
OdDbObjectId OdDbDatabase::getTextStyleTableId() const { return getSymbolTableId(OdDb::kTextStyleTable); }
OdDbObjectId OdDbDatabase::getDimStyleTableId() const { return getSymbolTableId(OdDb::kDimStyleTable); }
OdDbObjectId OdDbDatabase::getViewTableId() const { return getSymbolTableId(OdDb::kViewTable); }
OdDbObjectId OdDbDatabase::getViewportTableId() const { return getSymbolTableId(OdDb::kViewportTable); }
OdDbObjectId OdDbDatabase::getUCSTableId() const { return getSymbolTableId(OdDb::kUCSTable); }
OdDbObjectId OdDbDatabase::getRegAppTableId() const { return getSymbolTableId(OdDb::kRegAppTable); }
OdDbObjectId OdDbDatabase::getNamedObjectsDictionaryId() const { return OdDbObjectId(m_pImpl->m_namedObjects); }

namespace {
OdDbObjectId namedDictionary(OdDbDatabase* db, const OdChar* key, bool create, bool withDefault = false)
{
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject().get());
  if (nod.isNull())
    return OdDbObjectId();
  OdDbObjectId id = nod->getAt(key);
  if (!id.isNull() || !create)
    return id;
  nod->upgradeOpen();
  OdDbDictionaryPtr dict = OdDbDictionary::createObject();
  return nod->setAt(key, dict);
}
} // namespace

OdDbObjectId OdDbDatabase::getLayoutDictionaryId(bool create) { return namedDictionary(this, L"ACAD_LAYOUT", create); }
OdDbObjectId OdDbDatabase::getGroupDictionaryId(bool create) { return namedDictionary(this, L"ACAD_GROUP", create); }
OdDbObjectId OdDbDatabase::getMLStyleDictionaryId(bool create) { return namedDictionary(this, L"ACAD_MLINESTYLE", create); }
OdDbObjectId OdDbDatabase::getPlotStyleNameDictionaryId(bool create) { return namedDictionary(this, L"ACAD_PLOTSTYLENAME", create); }
OdDbObjectId OdDbDatabase::getPlotSettingsDictionaryId(bool create) { return namedDictionary(this, L"ACAD_PLOTSETTINGS", create); }
OdDbObjectId OdDbDatabase::getTableStyleDictionaryId(bool create) { return namedDictionary(this, L"ACAD_TABLESTYLE", create); }
OdDbObjectId OdDbDatabase::getMLeaderStyleDictionaryId(bool create) { return namedDictionary(this, L"ACAD_MLEADERSTYLE", create); }
OdDbObjectId OdDbDatabase::getMaterialDictionaryId(bool create) { return namedDictionary(this, L"ACAD_MATERIAL", create); }
OdDbObjectId OdDbDatabase::getColorDictionaryId(bool create) { return namedDictionary(this, L"ACAD_COLOR", create); }
OdDbObjectId OdDbDatabase::getVisualStyleDictionaryId(bool create) { return namedDictionary(this, L"ACAD_VISUALSTYLE", create); }
OdDbObjectId OdDbDatabase::getScaleListDictionaryId(bool create) { return namedDictionary(this, L"ACAD_SCALELIST", create); }

OdDbObjectId OdDbDatabase::getModelSpaceId() const { return OdDbObjectId(m_pImpl->m_modelSpace); }
OdDbObjectId OdDbDatabase::getPaperSpaceId() const { return OdDbObjectId(m_pImpl->m_paperSpace); }

namespace {
OdDbObjectId recordNamed(const OdDbDatabase* db, OdDb::SymbolTableKind table, const OdChar* name)
{
  OdDbSymbolTablePtr t = OdDbSymbolTable::cast(db->getSymbolTableId(table).openObject().get());
  return t.isNull() ? OdDbObjectId() : t->getAt(name);
}
} // namespace

OdDbObjectId OdDbDatabase::getLayerZeroId() const { return recordNamed(this, OdDb::kLayerTable, L"0"); }

OdDbObjectId OdDbDatabase::getLayerDefpointsId(bool create)
{
  OdDbObjectId id = recordNamed(this, OdDb::kLayerTable, L"Defpoints");
  if (!id.isNull() || !create)
    return id;
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(getLayerTableId().openObject(OdDb::kForWrite).get());
  if (layers.isNull())
    return id;
  OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
  rec->setName(L"Defpoints");
  rec->setIsPlottable(false);
  rec->setLinetypeObjectId(getLinetypeContinuousId());
  return layers->add(rec);
}

OdDbObjectId OdDbDatabase::getLinetypeByLayerId() const { return recordNamed(this, OdDb::kLinetypeTable, L"ByLayer"); }
OdDbObjectId OdDbDatabase::getLinetypeByBlockId() const { return recordNamed(this, OdDb::kLinetypeTable, L"ByBlock"); }
OdDbObjectId OdDbDatabase::getLinetypeContinuousId() const { return recordNamed(this, OdDb::kLinetypeTable, L"Continuous"); }
OdDbObjectId OdDbDatabase::getRegAppAcadId() const { return recordNamed(this, OdDb::kRegAppTable, L"ACAD"); }
OdDbObjectId OdDbDatabase::getTextStyleStandardId() const { return recordNamed(this, OdDb::kTextStyleTable, L"Standard"); }
OdDbObjectId OdDbDatabase::getDimStyleStandardId() const { return recordNamed(this, OdDb::kDimStyleTable, L"Standard"); }

OdDbObjectId OdDbDatabase::getActiveLayoutBTRId() const { return getTILEMODE() ? getModelSpaceId() : getPaperSpaceId(); }

OdDbObjectId OdDbDatabase::sheetViewportId() const
{
  const OdDbObjectId id = m_pImpl->m_sheetViewport;
  if (getTILEMODE() || id.isNull() || id.isErased())
    return OdDbObjectId();
  OdDbViewportPtr vp = OdDbViewport::cast(id.openObject().get());
  if (vp.isNull() || vp->ownerId() != getPaperSpaceId() || vp->number() == 1 || !vp->isOn())
    return OdDbObjectId();
  return id;
}

OdDbObjectId OdDbDatabase::currentSpaceId() const
{
  return getTILEMODE() || !sheetViewportId().isNull() ? getModelSpaceId() : getPaperSpaceId();
}

OdDbObjectId OdDbDatabase::currentLayoutId() const
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(getActiveLayoutBTRId().openObject().get());
  return block.isNull() ? OdDbObjectId() : block->getLayoutId();
}

OdDbObjectId OdDbDatabase::findLayoutNamed(const OdString& layoutName) const
{
  OdDbDictionaryPtr layouts =
      OdDbDictionary::cast(const_cast<OdDbDatabase*>(this)->getLayoutDictionaryId(false).openObject().get());
  if (layouts.isNull())
    return OdDbObjectId();
  for (const auto& e : layouts->entries()) {
    OdDbLayoutPtr layout = OdDbLayout::cast(OdDbObjectId(e.second).openObject().get());
    if (!layout.isNull() && layout->getLayoutName().iCompare(layoutName) == 0)
      return OdDbObjectId(e.second);
  }
  return OdDbObjectId();
}

void odDbFireLayoutSwitch(const OdString& oldName, const OdDbObjectId& oldId, const OdString& newName,
                          const OdDbObjectId& newId);
void odDbFireLayoutActivated(const OdString& name, const OdDbObjectId& id);

void OdDbDatabase::setCurrentLayout(const OdString& layoutName)
{
  const OdDbObjectId id = findLayoutNamed(layoutName);
  if (id.isNull())
    throw OdError(eKeyNotFound, OdString(L"No layout named ") + layoutName);
  setCurrentLayout(id);
}

void OdDbDatabase::setCurrentLayout(const OdDbObjectId& layoutId)
{
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
  if (layout.isNull())
    throw OdError(eWrongObjectType);
  const OdDbObjectId block = layout->getBlockTableRecordId();
  const OdString name = layout->getLayoutName();
  layout.release();
  // The layout reactors hear the switch before it is made.
  const OdDbObjectId oldId = currentLayoutId();
  if (oldId != layoutId) {
    OdDbLayoutPtr old = OdDbLayout::cast(oldId.openObject().get());
    odDbFireLayoutSwitch(old.isNull() ? OdString() : old->getLayoutName(), old.isNull() ? OdDbObjectId() : oldId, name,
                         layoutId);
  }
  // The switch itself stores TILEMODE: a drawing class whose setter
  // switches layouts is not asked again.
  if (block == getModelSpaceId()) {
    OdDbDatabase::setTILEMODE(true);
  } else {
    if (block != getPaperSpaceId())
      odDbSwapPaperSpace(this, block);
    OdDbDatabase::setTILEMODE(false);
  }
  if (oldId != layoutId) {
    odDbFireLayoutActivated(name, layoutId);
    odDbLayoutManager()->fireLayoutSwitched(name, layoutId);
  }
}

// Entities whose geometry the kit measures in part only: texts and notes
// (no font metrics, their placing points) and kinds it keeps as they came.
namespace {
bool measuredInPart(const OdDbEntity* entity)
{
  // By the kit's classes (a failed dynamic_cast compares type names).
  return entity->isKindOf(OdDbProxyEntity::desc()) || entity->isKindOf(OdDbText::desc()) ||
         entity->isKindOf(OdDbMText::desc());
}

// An object with reactors, a graphics node or extended data (its extra
// part), or open now, is measured in the ordinary way.
bool plainObject(const OdDbObject* obj)
{
  return !obj->extra() && !(OdDbObjectOpen::flags(obj) & OdDbObjectOpen::kOpenMask);
}

// Whether a placing of the block is measured from the block's geometry
// alone: every entity in it a plain line, circle or arc, which a placing
// measures by copies of their geometry (see OdDbBlockReference.cpp), with
// nothing else opened or changed.
bool placedAlone(const OdDbBlockTableRecord* block)
{
  if (!plainObject(block))
    return false;
  for (const OdDbStub* e : block->entities()) {
    if (!e->hasObject() || e->isErased())
      continue;
    const OdDbObject* obj = e->object;
    const OdRxClass* c = obj->isA();
    if (!plainObject(obj) || (c != OdDbLine::desc() && c != OdDbCircle::desc() && c != OdDbArc::desc()))
      return false;
  }
  return true;
}

// Kinds measured from their own geometry alone, opening nothing else: many
// of them may be measured on helper threads at once. Besides lines,
// circles, arcs, polylines and texts, a placing of a block of such as
// placedAlone says (placed: the blocks found so far and the answer for
// each). The answer: 0 for none of them, 2 for a text (a kind measured in
// part, see above), 1 for the others.
int measuredAlone(const OdDbStub* stub, std::vector<std::pair<const OdDbStub*, bool>>& placed)
{
  const OdDbObject* obj = stub->object;
  if (!obj || stub->isErased() || !plainObject(obj))
    return 0;
  const OdRxClass* c = obj->isA();
  if (c == OdDbLine::desc() || c == OdDbCircle::desc() || c == OdDbArc::desc() || c == OdDbPolyline::desc())
    return 1;
  if (c == OdDbText::desc())
    return 2;
  if (c != OdDbBlockReference::desc())
    return 0;
  const OdDbStub* block = static_cast<const OdDbStub*>(static_cast<const OdDbBlockReference*>(obj)->blockTableRecord());
  if (!block || !block->hasObject() || block->isErased() || !block->object->isKindOf(OdDbBlockTableRecord::desc()))
    return 0;
  for (const auto& known : placed)
    if (known.first == block)
      return known.second ? 1 : 0;
  // (A drawing has few blocks: beyond so many the rest are measured in
  // the ordinary way.)
  if (placed.size() >= 64)
    return 0;
  const bool alone = placedAlone(static_cast<const OdDbBlockTableRecord*>(block->object));
  placed.emplace_back(block, alone);
  return alone ? 1 : 0;
}

// Below this many the helpers cost more than they save.
const size_t kSpreadFrom = 20000;
// The most helpers a space's measuring takes (each measures a chunk at a
// time; what they share is only the count that hands the chunks out). The
// file is written only once the extents are known, so that this part of a
// save is all the time the disk waits for its first byte.
const size_t kMeasurers = 8;
// The entities a measurer takes at a time, from a count all of them share,
// so that none waits idle while another has a long way to go.
const size_t kMeasureChunk = 4096;

// Who measures which entity of a large space: each of the threads sorts
// the chunks of the list the shared count hands it out, until all are
// sorted, and waits for the others to be done before any measures.
struct SpaceSort {
  const std::vector<OdDbStub*>& entities;
  // For each entity, whether it is measured alone (a byte each: the
  // threads write their own chunks' side by side).
  std::vector<unsigned char> alone;
  size_t chunks;
  std::atomic<size_t> nextChunk{0};
  size_t sorted = 0;           // chunks sorted, under lock
  bool inPart = false;         // a kind measured in part is measured alone, under lock
  std::mutex lock;
  std::condition_variable allSorted;

  explicit SpaceSort(const std::vector<OdDbStub*>& list)
    : entities(list), alone(list.size(), 0), chunks((list.size() + kMeasureChunk - 1) / kMeasureChunk)
  {
  }
  // Sorts chunks while there are any, then waits for all to be sorted.
  void run()
  {
    std::vector<std::pair<const OdDbStub*, bool>> placed;
    const size_t n = entities.size();
    for (;;) {
      const size_t chunk = nextChunk.fetch_add(1, std::memory_order_relaxed);
      if (chunk >= chunks)
        break;
      const size_t first = chunk * kMeasureChunk, last = std::min(n, first + kMeasureChunk);
      bool part = false;
      try {
        for (size_t i = first; i < last; ++i) {
          if (i + 16 < last)
            __builtin_prefetch(entities[i + 16]);
          if (i + 8 < last && entities[i + 8]->object)
            __builtin_prefetch(entities[i + 8]->object);
          const int kind = measuredAlone(entities[i], placed);
          alone[i] = kind != 0;
          part = part || kind == 2;
        }
      } catch (...) {
        // (No memory for the blocks found: the rest of the chunk is
        // measured in the ordinary way.)
      }
      std::lock_guard<std::mutex> l(lock);
      inPart = inPart || part;
      if (++sorted == chunks)
        allSorted.notify_all();
    }
    std::unique_lock<std::mutex> l(lock);
    allSorted.wait(l, [&] { return sorted == chunks; });
  }
};

// Measures the entities marked alone, a chunk of the list at a time as the
// shared count hands them out, adding to box.
void measureAlone(const std::vector<OdDbStub*>& entities, const std::vector<unsigned char>& alone,
                  std::atomic<size_t>& nextChunk, OdGeExtents3d& box)
{
  const OdDbExtentsPass pass;
  const size_t n = entities.size();
  for (;;) {
    const size_t first = nextChunk.fetch_add(1, std::memory_order_relaxed) * kMeasureChunk;
    if (first >= n || odIsQuitRequested())
      return;
    const size_t last = std::min(n, first + kMeasureChunk);
    for (size_t i = first; i < last; ++i) {
      if (!alone[i])
        continue;
      OdDbObjectPtr obj = OdDbObjectId(entities[i]).openObject();
      if (obj.isNull())
        continue;
      OdGeExtents3d e;
      if (static_cast<const OdDbEntity*>(obj.get())->getGeomExtents(e) == eOk)
        box.addExt(e);
    }
  }
}
} // namespace

// The union of the extents of a block's entities, erased ones passed
// over, as a drawing measures its spaces: a large block's lines, arcs,
// circles, polylines, texts and placings of plain blocks are measured on
// helper threads, a chunk at a time, while this one measures the rest and
// then takes chunks as they do; the union of the boxes is the same in any
// order. Which are measured alone is settled, by all of them, before any
// measures. partly: whether an entity of a kind measured in part only was
// among them.
void odDbMeasureBlockEntities(const OdDbBlockTableRecord& block, OdGeExtents3d& total, bool& partly)
{
  const OdDbExtentsPass pass;
  // The block's own list, not a copy (measuring changes no list).
  const std::vector<OdDbStub*>& entities = block.entities();
  const size_t n = entities.size();
  const unsigned cores = std::thread::hardware_concurrency();
  const size_t helpers = n >= kSpreadFrom && cores > 1 ? std::min<size_t>(kMeasurers, cores - 1) : 0;
  std::unique_ptr<SpaceSort> sort(helpers ? new SpaceSort(entities) : nullptr);
  std::atomic<size_t> nextChunk{0};
  // One box and one failure for each helper, and the last for this thread.
  std::vector<OdGeExtents3d> boxes(helpers + 1);
  std::vector<std::exception_ptr> failures(helpers + 1);
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (size_t h = 0; h < helpers; ++h) {
    try {
      threads.emplace_back([&sort, &entities, &nextChunk, &box = boxes[h], &failure = failures[h]] {
        sort->run();
        try {
          measureAlone(entities, sort->alone, nextChunk, box);
        } catch (...) {
          failure = std::current_exception();
        }
      });
    } catch (const std::system_error&) {
      // No thread to be had: this one sorts and takes more of the chunks.
      break;
    }
  }
  if (sort) {
    sort->run();
    partly = partly || sort->inPart;
  }
  try {
    for (size_t i = 0; i < n; ++i) {
      // A quit asked for ends the measuring: what was measured counts, and
      // the space keeps the extents it had besides (as for a kind measured
      // in part), so that a save on its way writes the drawing at once.
      if ((i & 1023) == 0 && odIsQuitRequested()) {
        partly = true;
        nextChunk.store(n, std::memory_order_relaxed);
        break;
      }
      // As the block's iterator walks it: erased entities passed over.
      const OdDbStub* s = entities[i];
      if ((sort && sort->alone[i]) || !s->object || s->isErased())
        continue;
      OdDbEntityPtr ent = OdDbEntity::cast(OdDbObjectId(entities[i]).openObject().get());
      if (ent.isNull())
        continue;
      OdGeExtents3d e;
      if (ent->getGeomExtents(e) == eOk)
        total.addExt(e);
      partly = partly || measuredInPart(ent.get());
    }
    if (sort)
      measureAlone(entities, sort->alone, nextChunk, boxes[helpers]);
    if (odIsQuitRequested())
      partly = true;
  } catch (...) {
    // What this thread raises waits for the helpers already started, as
    // theirs does; the chunks left are not measured.
    nextChunk.store(n, std::memory_order_relaxed);
    failures[helpers] = std::current_exception();
  }
  for (std::thread& t : threads)
    t.join();
  if (failures[helpers])
    std::rethrow_exception(failures[helpers]);
  for (size_t h = 0; h <= helpers; ++h) {
    if (failures[h])
      std::rethrow_exception(failures[h]);
    total.addExt(boxes[h]);
  }
}

void OdDbDatabase::updateExt(bool)
{
  OdGeExtents3d model, paper;
  bool partly[2] = {false, false};
  for (int space = 0; space < 2; ++space) {
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::cast((space == 0 ? getModelSpaceId() : getPaperSpaceId()).openObject().get());
    if (!block.isNull())
      odDbMeasureBlockEntities(*block, space == 0 ? model : paper, partly[space]);
  }
  // What the kit cannot measure in full keeps the extents the drawing had
  // (from its file or the last save): they may grow, never lose it.
  if (partly[0])
    model.addExt(OdGeExtents3d(getEXTMIN(), getEXTMAX()));
  if (partly[1])
    paper.addExt(OdGeExtents3d(getPEXTMIN(), getPEXTMAX()));
  odDbSetEXTMIN(this, model.minPoint());
  odDbSetEXTMAX(this, model.maxPoint());
  odDbSetPEXTMIN(this, paper.minPoint());
  odDbSetPEXTMAX(this, paper.maxPoint());
}

// --- variables by name

namespace {
OdSysVarInfoPtr entryOf(const OdString& name)
{
  OdSysVarDictionary* dict = odSysVarDictionary();
  return dict ? OdSysVarInfoPtr(dict->find(name)) : OdSysVarInfoPtr();
}
} // namespace

OdResBufPtr OdDbDatabase::getSysVar(const OdString& name) const
{
  OdSysVarInfoPtr entry = entryOf(name);
  if (!entry.isNull() && entry->m_getFn)
    return entry->m_getFn(this);
  const int index = odDbHeaderVarIndex(name);
  if (index < 0)
    throw OdError(eInvalidInput, OdString(L"Unknown variable ") + name);
  return g_odDbHeaderVars[index].get(this);
}

void OdDbDatabase::setSysVar(const OdString& name, const OdResBuf* pValue)
{
  OdSysVarInfoPtr entry = entryOf(name);
  if (!entry.isNull()) {
    if (!entry->m_setFn)
      throw OdError(eIsWriteProtected, OdString(L"Read-only variable ") + name);
    entry->m_setFn(this, pValue);
    return;
  }
  const int index = odDbHeaderVarIndex(name);
  if (index < 0)
    throw OdError(eInvalidInput, OdString(L"Unknown variable ") + name);
  if (!g_odDbHeaderVars[index].set)
    throw OdError(eIsWriteProtected, OdString(L"Read-only variable ") + name);
  g_odDbHeaderVars[index].set(this, pValue);
}

std::vector<OdString> OdDbDatabase::headerVariableNames()
{
  std::vector<OdString> names;
  names.reserve(kHvCount);
  for (int i = 0; i < kHvCount; ++i)
    names.push_back(g_odDbHeaderVars[i].name);
  return names;
}

OdCmTransparency odDbTransparencyOf(const OdDbDatabase* db);
void odDbSetTransparency(OdDbDatabase* db, const OdCmTransparency& value);
OdCmTransparency OdDbDatabase::getCETRANSPARENCY() const { return odDbTransparencyOf(this); }
void OdDbDatabase::setCETRANSPARENCY(const OdCmTransparency& value) { odDbSetTransparency(this, value); }

// --- undo

void OdDbDatabase::startUndoRecord() { m_pImpl->startUndoRecord(); }
OdDbDwgFiler* OdDbDatabase::undoFiler() { return m_pImpl->activeUndoFiler(); }
void OdDbDatabase::disableUndoRecording(bool disable)
{
  if (disable && !m_pImpl->m_recordFiler.isNull())
    m_pImpl->m_recordFiler->endEntry();
  m_pImpl->m_undoDisabled = disable;
}
bool OdDbDatabase::isUndoRecordingDisabled() const { return m_pImpl->m_undoDisabled; }
OdUInt64 OdDbDatabase::changeCount() const { return m_pImpl->m_changes; }
bool OdDbDatabase::hasUndo() const { return m_pImpl->hasUndo(); }
bool OdDbDatabase::hasRedo() const { return !m_pImpl->m_redo.empty(); }
void OdDbDatabase::undo() { m_pImpl->undo(); }
void OdDbDatabase::redo() { m_pImpl->redo(); }
void OdDbDatabase::clearUndo() { m_pImpl->clearUndo(); }
bool OdDbDatabase::isUndoing() const { return m_pImpl->m_replaying && !m_pImpl->m_redoing; }
bool OdDbDatabase::isRedoing() const { return m_pImpl->m_replaying && m_pImpl->m_redoing; }

void OdDbDatabase::blockUndoRecording(bool begin)
{
  if (begin) {
    if (m_pImpl->m_blockDepth == 0 && !m_pImpl->m_replaying) {
      m_pImpl->startUndoRecord();
      m_pImpl->m_groupStep = !m_pImpl->m_undoDisabled;
    }
    ++m_pImpl->m_blockDepth;
  } else if (m_pImpl->m_blockDepth > 0) {
    --m_pImpl->m_blockDepth;
  }
}

bool OdDbDatabase::isUndoBlockStarted() const { return m_pImpl->m_blockDepth > 0; }
bool OdDbDatabase::isUndoingBlock() const { return m_pImpl->m_replaying && m_pImpl->m_replayingGroup; }
void OdDbDatabase::markUndo() { m_pImpl->markUndo(); }
bool OdDbDatabase::undoBack() { return m_pImpl->undoBack(); }
void odDbSetUndoGroupHooks(OdDbDatabase::UndoGroupHook onBegin, OdDbDatabase::UndoGroupHook onEnd);
void OdDbDatabase::setUndoGroupHooks(UndoGroupHook onBegin, UndoGroupHook onEnd) { odDbSetUndoGroupHooks(onBegin, onEnd); }
OdDbUndoController* OdDbDatabase::undoController() { return m_pImpl->controller(); }

void OdDbDatabase::applyPartialUndo(OdDbDwgFiler* pUndoFiler, OdRxClass* pClass)
{
  if (pClass != OdDbDatabase::desc())
    return;
  const int opcode = pUndoFiler->rdInt16();
  if (opcode == OdDbDatabaseImpl::kSwapOpcode) {
    m_pImpl->replaySwap(pUndoFiler);
    return;
  }
  if (opcode == OdDbDatabaseImpl::kCvportOpcode) {
    m_pImpl->replayCvport(pUndoFiler);
    return;
  }
  if (opcode < 1 || opcode > kHvCount)
    return;
  const int index = opcode - 1;
  const OdDbHeaderValue old = odDbHvRead(pUndoFiler, g_odDbHeaderVars[index].type);
  odDbHvAssign(this, index, old, true, true);
}

void OdDbDatabase::assertWriteEnabled(bool, bool recordModified)
{
  if (recordModified)
    m_pImpl->beginPartialEntry(nullptr);
}

// --- reactors

void OdDbDatabase::addReactor(OdDbDatabaseReactor* pReactor) const
{
  if (!pReactor)
    return;
  auto& list = m_pImpl->m_reactors;
  if (std::find(list.begin(), list.end(), pReactor) == list.end())
    list.push_back(pReactor);
}

std::vector<OdDbDatabaseReactor*> OdDbDatabase::reactors() const
{
  return std::vector<OdDbDatabaseReactor*>(m_pImpl->m_reactors.begin(), m_pImpl->m_reactors.end());
}

void OdDbDatabase::removeReactor(OdDbDatabaseReactor* pReactor) const
{
  auto& list = m_pImpl->m_reactors;
  list.erase(std::remove(list.begin(), list.end(), pReactor), list.end());
}

const std::vector<OdDbDatabaseReactor*>& odDbDatabaseReactors(const OdDbDatabase* database)
{
  return database->impl()->m_reactors;
}

void OdDbDatabase::audit(OdDbAuditInfo* pAuditInfo) { odDbAuditStructure(this, pAuditInfo); }

// --- transactions

void OdDbDatabase::startTransaction()
{
  m_pImpl->m_transactions.emplace_back();
  m_pImpl->forEachTransactionReactor([&](OdDbTransactionReactor* r) { r->transactionStarted(this); });
}

void OdDbDatabase::endTransaction()
{
  if (m_pImpl->m_transactions.empty())
    throw OdError(eNoActiveTransactions);
  m_pImpl->forEachTransactionReactor([&](OdDbTransactionReactor* r) { r->transactionAboutToEnd(this); });
  if (m_pImpl->m_transactions.size() == 1)
    m_pImpl->forEachTransactionReactor([&](OdDbTransactionReactor* r) { r->endCalledOnOutermostTransaction(this); });
  m_pImpl->endTransaction();
  m_pImpl->forEachTransactionReactor([&](OdDbTransactionReactor* r) { r->transactionEnded(this); });
}

void OdDbDatabase::abortTransaction()
{
  if (m_pImpl->m_transactions.empty())
    throw OdError(eNoActiveTransactions);
  m_pImpl->forEachTransactionReactor([&](OdDbTransactionReactor* r) { r->transactionAboutToAbort(this); });
  m_pImpl->abortTransaction();
  m_pImpl->forEachTransactionReactor([&](OdDbTransactionReactor* r) { r->transactionAborted(this); });
}

int OdDbDatabase::numActiveTransactions() const { return int(m_pImpl->m_transactions.size()); }

void OdDbDatabase::addTransactionReactor(OdDbTransactionReactor* pReactor) const
{
  if (!pReactor)
    return;
  auto& list = m_pImpl->m_transactionReactors;
  if (std::find(list.begin(), list.end(), pReactor) == list.end())
    list.push_back(pReactor);
}

bool OdDbDatabase::hasTransactionReactor(const OdDbTransactionReactor* pReactor) const
{
  const auto& list = m_pImpl->m_transactionReactors;
  return pReactor && std::find(list.begin(), list.end(), pReactor) != list.end();
}

void OdDbDatabase::removeTransactionReactor(OdDbTransactionReactor* pReactor) const
{
  auto& list = m_pImpl->m_transactionReactors;
  list.erase(std::remove(list.begin(), list.end(), pReactor), list.end());
}

OdUInt32 OdDbDatabase::undoRecordSerial() const { return m_pImpl->m_serial; }

namespace {
thread_local OdCodePageId t_readCodePage = CP_UNDEFINED;
} // namespace

OdDbReadCodePage::OdDbReadCodePage(OdCodePageId codePage)
  : m_previous(t_readCodePage)
{
  t_readCodePage = codePage;
}

OdDbReadCodePage::~OdDbReadCodePage() { t_readCodePage = m_previous; }

OdCodePageId OdDbReadCodePage::current() { return t_readCodePage; }
