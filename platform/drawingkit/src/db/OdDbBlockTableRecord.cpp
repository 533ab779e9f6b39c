/*
 * Keeps a block's list of entities with its origin, flags, layout and preview, and files these in
 * DXF and DWG. Entities come in by appendOdDbEntity, which checks them and adds them to the
 * database, or by appendEntityRaw, which just lists a stub; both pass through noteEntity so that
 * the attribute flag follows the contents. The begin and end entities are held by id outside that
 * list and are made on demand when opened.
 */
#include "OdDbBlockTableRecord.h"
#include "OdDbBlockTable.h"
#include "OdDbBlockPlacedBox.h"
#include "OdDbAttributeDefinition.h"
#include "OdDbEntity.h"
#include "OdDbDatabase.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdError.h"
#include "OdDbStructure.h"
#include "OdDbStub.h"
#include "OdDbDxfFiling.h"
#include "OdDbExtentsPass.h"
#include "OdDbViewport.h"
#include "OdGeExtents3d.h"
#include <set>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbBlockTableRecord, OdDbSymbolTableRecord, KIT_RX_CREATOR(OdDbBlockTableRecord), L"BLOCK_RECORD", nullptr)

OdDbBlockTableRecord::OdDbBlockTableRecord() : m_placedBox(new PlacedBox) {}
// Defined where OdDbBlockPlacedBox.h makes PlacedBox a complete type, which deleting one needs.
OdDbBlockTableRecord::~OdDbBlockTableRecord() = default;

// The record must already be in a database and the entity in none. The checks come before any
// change, so a refused entity leaves the list as it was.
OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* pEntity)
{
  if (!pEntity)
    throw OdError(eNullObjectPointer);
  if (!isDBRO())
    throw OdError(eObjectNotInDatabase);
  if (pEntity->isDBRO())
    throw OdError(eAlreadyInDb);
  assertWriteEnabled(false, true);
  // An entity that already has a layer keeps its own properties.
  if (pEntity->layerId().isNull())
    pEntity->setDatabaseDefaults(database());
  // Must come before the push below: numberViewport scans m_entities and would otherwise find the
  // viewport's own number taken.
  if (auto* viewport = dynamic_cast<OdDbViewport*>(pEntity))
    numberViewport(*viewport);
  const OdDbObjectId id = database()->addOdDbObject(pEntity, objectId());
  m_entities.push_back(static_cast<OdDbStub*>(id));
  noteEntity(pEntity);
  return id;
}

// For stubs the caller has already made: no ownership check, defaults or viewport numbering happen
// here.
void OdDbBlockTableRecord::appendEntityRaw(OdDbStub* entity)
{
  m_entities.push_back(entity);
  if (entity)
    noteEntity(entity->object);
}

// A block holding an attribute definition has flag 2, whoever made it: its
// inserts get attributes by it, and files of other programs may leave the
// flag out. The spaces are never inserted and keep their flags.
void OdDbBlockTableRecord::noteEntity(const OdDbObject* entity)
{
  // The bit is added to the others, so flags 4 become 6. It is not taken away here when the
  // definition is erased later.
  if ((m_blockFlags & 2) == 0 && entity && entity->isKindOf(OdDbAttributeDefinition::desc()) && !isLayout())
    m_blockFlags |= 2;
}

// Keeps the viewport's number if no unerased viewport of this block has it, else gives the lowest
// free one from 2 up. With 2, 3 and 5 taken, a new viewport numbered 3 becomes 4.
void OdDbBlockTableRecord::numberViewport(OdDbViewport& viewport) const
{
  // CVPORT names a sheet's viewport by its number: one per viewport.
  std::set<OdInt16> taken;
  for (OdDbStub* stub : m_entities) {
    const OdDbObjectId id(stub);
    if (id.isErased())
      continue;
    OdDbViewportPtr other = OdDbViewport::cast(id.openObject().get());
    if (!other.isNull())
      taken.insert(other->number());
  }
  if (!taken.count(viewport.m_number))
    return;
  OdInt16 next = 2;
  // The bound keeps next from overflowing OdInt16.
  while (taken.count(next) && next < 32767)
    ++next;
  viewport.m_number = next;
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased, bool sorted) const
{
  assertReadEnabled();
  OdDbObjectIteratorPtr it = OdDbObjectIterator::createObject();
  std::vector<OdDbStub*> order;
  // When drawOrder gives no order, the iterator falls back to the order in which entities were
  // appended.
  if (sorted && drawOrder(order))
    it->setItems(order, atBeginning, skipErased);
  else
    it->setItems(m_entities, atBeginning, skipErased);
  return it;
}

OdResult OdDbBlockTableRecord::getGeomExtents(OdGeExtents3d& extents) const
{
  assertReadEnabled();
  OdGeExtents3d total;
  bool partly = false;
  // Sets partly when some entity could not be measured in full; that matters below for model and
  // paper space, while other blocks return what was measured.
  odDbMeasureBlockEntities(*this, total, partly);
  // A space with what the kit cannot measure in full keeps the extents its
  // drawing holds for it, as the drawing's own measuring does.
  const OdDbDatabase* db = database();
  if (partly && db && objectId() == db->getModelSpaceId())
    total.addExt(OdGeExtents3d(db->getEXTMIN(), db->getEXTMAX()));
  else if (partly && db && objectId() == db->getPaperSpaceId())
    total.addExt(OdGeExtents3d(db->getPEXTMIN(), db->getPEXTMAX()));
  // Assigned even when the result is eInvalidExtents, so the caller's old box does not survive a
  // failed call.
  extents = total;
  return total.isValidExtents() ? eOk : eInvalidExtents;
}

// Tries the database's own spaces, then a layout id, then the name, so a record outside any
// database can still be told by its name. The first 12 characters are compared for paper space, so
// "*Paper_Space0" counts, while model space must match in full.
bool OdDbBlockTableRecord::isLayout() const
{
  const OdDbDatabase* db = database();
  if (db && (objectId() == db->getModelSpaceId() || objectId() == db->getPaperSpaceId()))
    return true;
  if (!m_layoutId.isNull())
    return true;
  const OdString name = getName();
  return name.iCompare(L"*Model_Space") == 0 || name.left(12).iCompare(L"*Paper_Space") == 0;
}

void OdDbBlockTableRecord::setOrigin(const OdGePoint3d& origin) { assertWriteEnabled(); m_origin = origin; }
void OdDbBlockTableRecord::setComments(const OdString& comments) { assertWriteEnabled(); m_comments = comments; }
void OdDbBlockTableRecord::setPathName(const OdString& pathName) { assertWriteEnabled(); m_pathName = pathName; }
// Replaces the whole word, including the attribute bit that noteEntity may have set.
void OdDbBlockTableRecord::setBlockFlags(OdInt16 flags) { assertWriteEnabled(); m_blockFlags = flags; }
void OdDbBlockTableRecord::setLayoutId(const OdDbObjectId& layoutId) { assertWriteEnabled(); m_layoutId = layoutId; }
void OdDbBlockTableRecord::setBlockInsertUnits(OdDb::UnitsValue units) { assertWriteEnabled(); m_insertUnits = OdInt16(units); }
void OdDbBlockTableRecord::setExplodable(bool v) { assertWriteEnabled(); m_explodable = v; }
void OdDbBlockTableRecord::setBlockScaling(bool v) { assertWriteEnabled(); m_scaleUniformly = v; }
void OdDbBlockTableRecord::setPreviewIcon(const std::vector<OdUInt8>& bytes) { assertWriteEnabled(); m_preview = bytes; }

// Guards the two space ids the database holds; a record in no database can be renamed freely.
void OdDbBlockTableRecord::setName(const OdString& name)
{
  const OdDbDatabase* db = database();
  if (db && (objectId() == db->getModelSpaceId() || objectId() == db->getPaperSpaceId()))
    throw OdError(eNotApplicable, L"Model and paper space keep their names");
  OdDbSymbolTableRecord::setName(name);
}

void OdDbBlockTableRecord::dxfInClearLists(OdDbDxfFiler* pFiler)
{
  OdDbSymbolTableRecord::dxfInClearLists(pFiler);
  // The preview arrives in chunks that dxfInFields appends, so the old bytes must go first or the
  // new ones would follow them. Input without group 310 leaves the preview alone.
  if (pFiler->holdsGroup(310))
    m_preview.clear();
}

OdResult OdDbBlockTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbBlockTableRecord", [&](int code) {
    switch (code) {
    // Goes around setName, which would throw for model and paper space while a drawing is being
    // read.
    case 2: setNameRaw(pFiler->rdString()); break;
    case 340: m_layoutId = pFiler->rdObjectId(); break;
    case 70: m_insertUnits = pFiler->rdInt16(); break;
    case 280: m_explodable = pFiler->rdInt16() != 0; break;
    case 281: m_scaleUniformly = pFiler->rdInt16() != 0; break;
    case 310: {
      std::vector<OdUInt8> chunk;
      pFiler->rdBinaryChunk(chunk);
      m_preview.insert(m_preview.end(), chunk.begin(), chunk.end());
      break;
    }
    default: return false;
    }
    return true;
  });
  return eOk;
}

// What is written grows with the version: below vAC15 just the name, from there also the layout id
// and preview, and from vAC21 the units, explodable and scaling values too.
void OdDbBlockTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbBlockTableRecord");
  pFiler->wrString(2, getName());
  // Layouts and previews of blocks came with R2000.
  if (pFiler->dwgVersion() < OdDb::vAC15)
    return;
  pFiler->wrObjectId(340, m_layoutId);
  if (pFiler->dwgVersion() >= OdDb::vAC21) {
    pFiler->wrInt16(70, m_insertUnits);
    pFiler->wrInt16(280, m_explodable ? 1 : 0);
    pFiler->wrInt16(281, m_scaleUniformly ? 1 : 0);
  }
  // Each group 310 carries at most 127 bytes: a preview of 300 goes out as 127, 127 and 46. An
  // empty preview writes no group.
  for (size_t pos = 0; pos < m_preview.size(); pos += 127)
    pFiler->wrBinaryChunk(310, m_preview.data() + pos, OdUInt32(std::min<size_t>(127, m_preview.size() - pos)));
}

OdResult OdDbBlockTableRecord::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dwgInFields(pFiler);
  // The fields must stay in the same order as in dwgOutFields, since nothing but position tells
  // them apart. The entity list is not among them.
  rdAll(pFiler, m_origin, m_comments, m_pathName, m_layoutId, m_beginId, m_endId, m_blockFlags, m_insertUnits,
        m_explodable, m_scaleUniformly, m_preview);
  return res;
}

void OdDbBlockTableRecord::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbSymbolTableRecord::dwgOutFields(pFiler);
  wrAll(pFiler, m_origin, m_comments, m_pathName, m_layoutId, m_beginId, m_endId, m_blockFlags, m_insertUnits,
        m_explodable, m_scaleUniformly, m_preview);
}

namespace {
// A null id gives false. Erasure is not looked at.
bool hasLiveObject(const OdDbObjectId& id)
{
  OdDbStub* s = static_cast<OdDbStub*>(id);
  return s && s->hasObject();
}
} // namespace

OdDbObjectPtr OdDbBlockTableRecord::openBlockBegin(OdDb::OpenMode mode)
{
  if (!isDBRO())
    throw OdError(eObjectNotInDatabase);
  // Either one missing is enough to call for the pair. m_beginId is read after that call, so an id
  // set by it is the one opened.
  if (!hasLiveObject(m_beginId) || !hasLiveObject(m_endId))
    odDbEnsureBlockBeginEnd(database(), this);
  return m_beginId.openObject(mode);
}

// Works as openBlockBegin does, with the same check of both ids, and opens the end.
OdDbObjectPtr OdDbBlockTableRecord::openBlockEnd(OdDb::OpenMode mode)
{
  if (!isDBRO())
    throw OdError(eObjectNotInDatabase);
  if (!hasLiveObject(m_beginId) || !hasLiveObject(m_endId))
    odDbEnsureBlockBeginEnd(database(), this);
  return m_endId.openObject(mode);
}
