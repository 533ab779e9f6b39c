#include "vqCommandPurge.h"
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbDictionary.h>
#include <OdDbObjectIterator.h>
#include <OdDbSymbolTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdError.h>
#include <set>
#include <vector>

namespace {

// The records of a table; of the text style table either the shapes or
// the styles.
void tableRecords(OdDbObjectId const& table, OdDbObjectIdArray& ids, int shapes = -1)
{
  OdDbSymbolTablePtr records = OdDbSymbolTable::cast(table.openObject().get());
  if (records.isNull())
    return;
  for (OdDbSymbolTableIteratorPtr it = records->newIterator(); !it->done(); it->step()) {
    const OdDbObjectId id = it->getRecordId();
    if (shapes >= 0) {
      OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(id.openObject().get());
      if (style.isNull() || int(style->isShapeFile()) != shapes)
        continue;
    }
    ids.push_back(id);
  }
}

// The blocks an add-in may purge: no layout, no anonymous block, no
// external reference or block of one.
void blocks(OdDbDatabase* db, OdDbObjectIdArray& ids)
{
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
  if (table.isNull())
    return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject().get());
    if (block.isNull() || block->isLayout() || block->isAnonymous() || block->isFromExternalReference() ||
        block->isDependent())
      continue;
    ids.push_back(block->objectId());
  }
}

void dictionaryEntries(OdDbObjectId const& dictionary, OdDbObjectIdArray& ids)
{
  OdDbDictionaryPtr entries = OdDbDictionary::cast(dictionary.openObject().get());
  if (entries.isNull())
    return;
  for (OdDbDictionaryIteratorPtr it = entries->newIterator(); !it->done(); it->next())
    ids.push_back(it->objectId());
}

} // namespace

bool vqCommandPurge::Execute(OdDbDatabase* db, QString const& word, OdDbObjectIdArray& ids)
{
  if (!db)
    return false;
  const bool all = word == QLatin1String("_ALL");
  bool known = all;
  auto kind = [&](const char* name) {
    const bool chosen = all || word == QLatin1String(name);
    known = known || chosen;
    return chosen;
  };
  if (kind("_BLOCKS"))
    blocks(db, ids);
  if (kind("_DIMSTYLES"))
    tableRecords(db->getDimStyleTableId(), ids);
  if (kind("_LAYERS"))
    tableRecords(db->getLayerTableId(), ids);
  if (kind("_LTYPES"))
    tableRecords(db->getLinetypeTableId(), ids);
  if (kind("_PLOTSTYLES"))
    dictionaryEntries(db->getPlotStyleNameDictionaryId(false), ids);
  if (kind("_MLINESTYLES"))
    dictionaryEntries(db->getMLStyleDictionaryId(false), ids);
  if (kind("_SHAPES"))
    tableRecords(db->getTextStyleTableId(), ids, 1);
  if (kind("_TABLESTYLES"))
    dictionaryEntries(db->getTableStyleDictionaryId(false), ids);
  if (kind("_TEXTSTYLES"))
    tableRecords(db->getTextStyleTableId(), ids, 0);
  return known;
}

void vqCommandPurge::TestCollected(OdDbDatabase* db, OdDbObjectIdArray& ids)
{
  if (!db || ids.empty())
    return;
  // One id once, then what the drawing still uses taken out.
  OdDbObjectIdArray unique;
  std::set<OdDbStub*> seen;
  for (OdDbObjectId const& id : ids)
    if (!id.isNull() && seen.insert(static_cast<OdDbStub*>(id)).second)
      unique.push_back(id);
  db->purge(unique);
  ids = unique;
}

int vqCommandPurge::EraseTested(OdDbObjectIdArray const& ids)
{
  int erased = 0;
  for (OdDbObjectId const& id : ids) {
    // A block goes with its entities, so that what only they used is
    // unreferenced on the next pass.
    if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject().get())) {
      std::vector<OdDbObjectId> entities;
      for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
        entities.push_back(it->objectId());
      block.release();
      for (OdDbObjectId const& entity : entities) {
        OdDbObjectPtr e = entity.openObject(OdDb::kForWrite);
        if (!e.isNull())
          e->erase();
      }
    }
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    if (!object.isNull() && object->erase() == eOk)
      ++erased;
  }
  return erased;
}

int vqCommandPurge::PurgeCollected(OdDbDatabase* db, OdDbObjectIdArray& ids)
{
  TestCollected(db, ids);
  return EraseTested(ids);
}
