#include "vqLayerManager_o.h"
#include "vqDocument_o.h"
#include "vqLayer_o.h"
#include "vqUtility.h"
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdError.h>

vqLayerManager_o::vqLayerManager_o(vqDocument_o* document)
{
  setVqType(vqLayerManagerType);
  if (document)
    setVqParent(document);
}

vqDocument_o* vqLayerManager_o::document() const
{
  return dynamic_cast<vqDocument_o*>(getVqParent());
}

CJxDatabase* vqLayerManager_o::database() const
{
  vqDocument_o* doc = document();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  return db && !db->getLayerTableId().isNull() ? db : nullptr;
}

int vqLayerManager_o::IsSame(vqLayerManager* other)
{
  if (!other)
    return 0;
  vqDocument_o* mine = document();
  vqDocument_o* theirs = dynamic_cast<vqDocument_o*>(other->getVqParent());
  return mine && theirs && mine->IsSame(theirs);
}

int vqLayerManager_o::CreateLayer(QString const& name, vqLayer** layer, vqCreateObjectResult_e* result)
{
  if (!layer || !result)
    return 0;
  *result = vqCreateObjectResult_Error;
  *layer = nullptr;
  CJxDatabase* db = database();
  if (!db)
    return 0;
  try {
    const OdString kitName = vqUtility::ConvertQStringToOdString(name);
    OdDbObjectId id;
    {
      OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForRead).get());
      if (table.isNull())
        return 0;
      id = table->getAt(kitName, true);
    }
    if (!id.isNull() && !id.isErased()) {
      OdDbObjectPtr found;
      if (id.openObject(found, OdDb::kForRead) != eOk || !found->isKindOf(OdDbLayerTableRecord::desc()))
        return 0;
      found.release();
      *layer = vqDocument_o::getVqObject<vqLayer_o>(id, document());
      *result = vqCreateObjectResult_AlreadyExists;
      return *layer != nullptr;
    }
    document()->StartUndoRecord(CJxString());
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
    if (table.isNull())
      return 0;
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(kitName);
    id = table->add(record.get());
    record.release();
    table.release();
    *layer = vqDocument_o::getVqObject<vqLayer_o>(id, document());
    if (!*layer)
      return 0;
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (const OdError&) {
    *layer = nullptr;
    *result = vqCreateObjectResult_Error;
    return 0;
  }
}

int vqLayerManager_o::GetLayer(QString const& name, vqLayer** layer)
{
  if (!layer)
    return 0;
  *layer = nullptr;
  CJxDatabase* db = database();
  if (!db)
    return 0;
  try {
    OdDbObjectId id;
    {
      OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForRead).get());
      if (table.isNull())
        return 0;
      id = table->getAt(vqUtility::ConvertQStringToOdString(name));
    }
    OdDbObjectPtr found;
    if (id.isNull() || id.openObject(found, OdDb::kForRead) != eOk || !found->isKindOf(OdDbLayerTableRecord::desc()))
      return 0;
    found.release();
    *layer = vqDocument_o::getVqObject<vqLayer_o>(id, document());
    return *layer != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayerManager_o::GetActiveLayer(vqLayer** layer)
{
  if (!layer)
    return 0;
  *layer = nullptr;
  CJxDatabase* db = database();
  if (!db)
    return 0;
  try {
    const OdDbObjectId id = db->getCLAYER();
    OdDbObjectPtr found;
    if (id.isNull() || id.openObject(found, OdDb::kForRead) != eOk || !found->isKindOf(OdDbLayerTableRecord::desc()))
      return 0;
    found.release();
    *layer = vqDocument_o::getVqObject<vqLayer_o>(id, document());
    return *layer != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayerManager_o::GetLayers(QList<vqLayer*>* layers)
{
  if (!layers)
    return 0;
  layers->clear();
  CJxDatabase* db = database();
  if (!db)
    return 0;
  try {
    std::vector<OdDbObjectId> ids;
    {
      OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForRead).get());
      if (table.isNull())
        return 0;
      for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
        if (OdDbLayerTableRecord::cast(it->getRecord(OdDb::kForRead).get()).isNull())
          return 0;
        ids.push_back(it->getRecordId());
      }
    }
    for (const OdDbObjectId& id : ids) {
      vqLayer_o* layer = vqDocument_o::getVqObject<vqLayer_o>(id, document());
      if (!layer)
        return 0;
      layers->append(layer);
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayerManager_o::RemoveLayer(QString const& name, bool* removed)
{
  if (!removed)
    return 0;
  *removed = false;
  CJxDatabase* db = database();
  if (!db)
    return 0;
  try {
    OdDbObjectId id;
    {
      OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForRead).get());
      if (table.isNull())
        return 0;
      id = table->getAt(vqUtility::ConvertQStringToOdString(name), true);
    }
    if (id.isNull())
      return 0;
    {
      OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::cast(id.openObject(OdDb::kForRead, true).get());
      if (record.isNull() || record->isDependent())
        return 0;
    }
    OdDbObjectIdArray ids;
    ids.append(id);
    db->purge(ids);
    if (ids.isEmpty())
      return 0;
    document()->StartUndoRecord(CJxString());
    OdDbObjectPtr record = id.openObject(OdDb::kForWrite);
    if (record.isNull() || record->erase(true) != eOk)
      return 0;
    *removed = true;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}
