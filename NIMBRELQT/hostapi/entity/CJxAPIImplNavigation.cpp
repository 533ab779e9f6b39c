// Entity navigation of the host interface: the drawing's entities in order
// (model space, then the paper-space layouts), the next and the last one,
// and the erasing of one and its return.
#include "CJxAPIImpl.h"
#include <CJxDatabase.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbEntity.h>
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
