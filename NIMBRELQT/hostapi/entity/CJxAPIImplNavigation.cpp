// Entity navigation of the host interface: the drawing's entities in order
// (model space, then the paper-space layouts, each entity followed by its
// vertices or attributes and their sequence end), the next and the last one,
// the walk of the current space from the current entity, the erasing of one
// and its return, its graphics made anew, and an object by its handle.
#include "CJxAPIImpl.h"
#include <CJxDatabase.h>
#include <CJxDisplayDeviceImpl.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <OdDbHandle.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbEntity.h>
#include <OdDbEntityWalk.h>
#include <OdDbLayout.h>
#include <OdDbObjectIterator.h>
#include <OdDbSymbolTableIterator.h>
#include <OdError.h>
#include <vector>

namespace {
// The blocks whose entities the drawing shows: model space first, then
// the layouts' blocks in the order of the block table.
std::vector<OdDbObjectId> spacesOf(CJxDatabase* database)
{
  std::vector<OdDbObjectId> spaces;
  const OdDbObjectId model = database->getModelSpaceId();
  if (!model.isNull())
    spaces.push_back(model);
  OdDbBlockTablePtr table = OdDbBlockTable::cast(database->getBlockTableId().openObject().get());
  if (table.isNull())
    return spaces;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    const OdDbObjectId id = it->getRecordId();
    if (id == model)
      continue;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject().get());
    if (!block.isNull() && block->isLayout())
      spaces.push_back(id);
  }
  return spaces;
}

OdDbObjectIteratorPtr entitiesOf(const OdDbObjectId& space)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(space.openObject().get());
  return block.isNull() ? OdDbObjectIteratorPtr() : block->newIterator();
}
} // namespace

int CJxAPIImpl::krt_entnext(const krt_name name, krt_name out)
{
  ResetVUDUZEZ();
  CJxDatabase* database = GetJxDatabase();
  if (!database || !out)
    return kRtError;
  out[0] = out[1] = 0;
  OdDbObjectId from;
  const int rc = CJxAPI::GetObjectId(name, from);
  if (rc != kRtNormal)
    return rc;
  // A polyline's vertices and a block reference's attributes, then their
  // sequence end, follow the entity that owns them; after the sequence end
  // the walk goes on after the owner.
  if (!from.isNull() && from.database() == database) {
    OdDbObjectId owner;
    const OdDbObjectId sub = oddbSubEntNext(from, &owner);
    if (!sub.isNull())
      return CJxAPI::GetADSName(sub, out);
    from = owner;
  }
  // The walk goes on from where the last call left it.
  if (!from.isNull() && m_walk.database == database && m_walk.at == from && !m_walk.iterator.isNull()) {
    m_walk.iterator->step();
    if (!m_walk.iterator->done()) {
      m_walk.at = m_walk.iterator->objectId();
      return CJxAPI::GetADSName(m_walk.at, out);
    }
  }
  m_walk = EntityWalk();
  // A name of no object (or of another drawing's object) starts at the
  // first entity.
  OdDbObjectPtr fromObject = from.isNull() || from.database() != database ? OdDbObjectPtr() : from.openObject(OdDb::kForRead, true);
  const OdDbObjectId owner = fromObject.isNull() ? OdDbObjectId() : fromObject->ownerId();
  const std::vector<OdDbObjectId> spaces = spacesOf(database);
  bool found = fromObject.isNull();
  for (const OdDbObjectId& space : spaces) {
    OdDbObjectIteratorPtr it = entitiesOf(space);
    if (it.isNull())
      continue;
    if (!found) {
      if (space != owner || !it->seek(from))
        continue;
      found = true;
      it->step();
    }
    if (!it->done()) {
      m_walk.database = database;
      m_walk.space = space;
      m_walk.iterator = it;
      m_walk.at = it->objectId();
      return CJxAPI::GetADSName(m_walk.at, out);
    }
  }
  return kRtError;
}

int CJxAPIImpl::krt_entlast(krt_name out)
{
  ResetVUDUZEZ();
  if (out)
    out[0] = out[1] = 0;
  CJxDatabase* database = GetJxDatabase();
  if (!database || !out)
    return kRtError;
  const std::vector<OdDbObjectId> spaces = spacesOf(database);
  for (auto space = spaces.rbegin(); space != spaces.rend(); ++space) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(space->openObject().get());
    if (block.isNull())
      continue;
    OdDbObjectIteratorPtr it = block->newIterator(false);
    if (!it->done())
      return CJxAPI::GetADSName(it->objectId(), out);
  }
  return kRtError;
}

int CJxAPIImpl::krt_entdel(const krt_name name)
{
  ResetVUDUZEZ();
  CJxDatabase* database = GetJxDatabase();
  if (!database)
    return kRtError;
  OdDbObjectId id;
  const int lookup = CJxAPI::GetObjectId(name, id);
  if (lookup != kRtNormal || id.isNull() || id.database() != database) {
    SetERRNO(2);
    return lookup != kRtNormal ? lookup : kRtError;
  }
  // The viewport that shows the current layout's whole sheet stays.
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject().get());
  OdDbLayoutPtr layout = space.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(space->getLayoutId().openObject().get());
  if (!layout.isNull() && layout->overallVportId() == id)
    return kRtError;
  StartUndo();
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite, true).get());
  if (entity.isNull()) {
    SetERRNO(2);
    return kRtError;
  }
  try {
    entity->erase(!entity->isErased());
  } catch (const OdError&) {
    return kRtError;
  }
  return kRtNormal;
}

int CJxAPIImpl::krt_entpos(int position, krt_name out)
{
  ResetVUDUZEZ();
  if (out)
    out[0] = out[1] = 0;
  CJxDatabase* database = GetJxDatabase();
  if (!database || !out)
    return kRtError;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject().get());
  if (space.isNull())
    return kRtError;
  OdDbObjectIteratorPtr it = space->newIterator();
  // The current entity is where the walk stands; one of another space (or
  // gone) gives way to the space's first entity, which becomes current.
  if (!m_currentEntity.isNull() && !it->seek(m_currentEntity)) {
    m_currentEntity = OdDbObjectId();
    it->start();
  }
  if (m_currentEntity.isNull() && !it->done())
    m_currentEntity = it->objectId();
  switch (position) {
  case 0:
    it->start(true);
    break;
  case 1:
    it->start(false);
    break;
  case 2:
    if (!it->done())
      it->step(true);
    break;
  case 3:
    if (!it->done())
      it->step(false);
    break;
  case 4:
    break;
  default:
    return kRtError;
  }
  if (it->done())
    return kRtError;
  return CJxAPI::GetADSName(it->objectId(), out);
}

int CJxAPIImpl::krt_entupd(const krt_name name)
{
  ResetVUDUZEZ();
  CJxDatabase* database = GetJxDatabase();
  OdDbObjectId id;
  if (!database || !name || CJxAPI::GetObjectId(name, id) != kRtNormal || id.isNull())
    return kRtError;
  OdDbObjectPtr object = id.openObject(OdDb::kForRead);
  if (object.isNull())
    return kRtError;
  CJxDocument* document = GetJxDocument();
  if (auto* device = document ? dynamic_cast<CJxDisplayDeviceImpl*>(document->GetJxDisplayDevice()) : nullptr)
    device->EntityModified(object.get());
  return kRtNormal;
}

int CJxAPIImpl::krt_entcheck(const krt_name name)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  if (!name) {
    SetERRNO(2);
    return kRtError;
  }
  OdDbObjectId id;
  if (CJxAPI::GetObjectId(name, id) != kRtNormal || id.isNull())
    return kRtError;
  if (OdDbEntity::cast(id.openObject(OdDb::kForRead, true).get()).isNull()) {
    SetERRNO(2);
    return kRtError;
  }
  return kRtNormal;
}

int CJxAPIImpl::krt_handentA(const char* handle, krt_name out)
{
  if (!handle) {
    ResetVUDUZEZ();
    return kRtError;
  }
  return krt_handentW(Conv(handle).c_str(), out);
}

int CJxAPIImpl::krt_handentW(const wchar_t* handle, krt_name out)
{
  ResetVUDUZEZ();
  if (out)
    out[0] = out[1] = 0;
  if (!handle || !out || !GetJxDatabase())
    return kRtError;
  const std::string text = OdString(handle).toUtf8();
  OdUInt64 value = 0;
  if (!OdDbHandle::parse(text.data(), text.size(), value) || value == 0)
    return kRtError;
  // The handle names an object of the drawing in front of the user.
  CJxDocument* active = ACTIVE_DOCUMENT();
  CJxDatabase* database = active ? active->GetJxDatabase() : nullptr;
  if (!database)
    return kRtError;
  const OdDbObjectId id = database->getOdDbObjectId(OdDbHandle(value), false);
  if (id.isNull() || id.openObject(OdDb::kForRead).isNull())
    return kRtError;
  return CJxAPI::GetADSName(id, out);
}

int CJxAPIImpl::krt_hatch(const krt_name, krt_name)
{
  ResetVUDUZEZ();
  return 0;
}
