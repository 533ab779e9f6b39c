// The document's lookups of API objects, its block definitions, its layer
// manager, its undo records and the layer-lock test.
#include "vqDocument_o.h"
#include "vqApplication_o.h"
#include "vqBlockDefinition_o.h"
#include "vqBlockInstance_o.h"
#include "vqCircleArc_o.h"
#include "vqCircle_o.h"
#include "vqDbObject.h"
#include "vqLayerManager_o.h"
#include "vqLayer_o.h"
#include "vqLine_o.h"
#include "vqPoint_o.h"
#include "vqUtility.h"
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <OdDbArc.h>
#include <OdDbAttribute.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbHandle.h>
#include <OdError.h>

vqObject* vqDocument_o::getVqObjectById(OdDbObjectId const& id, vqDocument_o* document, vqObjectType_e& type)
{
  type = vqObjectUndefinedType;
  OdDbObjectPtr object;
  if (id.isNull() || id.openObject(object, OdDb::kForRead, true) != eOk || object.isNull())
    return nullptr;
  // Attributes are texts and come with their own objects: they are no line,
  // point or circle either.
  if (object->isKindOf(OdDbAttributeDefinition::desc()) || object->isKindOf(OdDbAttribute::desc()))
    return nullptr;
  if (object->isA() == OdDbBlockReference::desc()) {
    OdDbObjectPtr block;
    const OdDbObjectId blockId = static_cast<OdDbBlockReference*>(object.get())->blockTableRecord();
    const bool opens = blockId.openObject(block, OdDb::kForRead) == eOk && block->isKindOf(OdDbBlockTableRecord::desc());
    block.release();
    object.release();
    if (!opens)
      return nullptr;
    type = vqBlockInstanceType;
    return getVqObject<vqBlockInstance_o>(id, document);
  }
  if (object->isKindOf(OdDbLine::desc())) {
    object.release();
    type = vqLineType;
    return getVqObject<vqLine_o>(id, document);
  }
  if (object->isKindOf(OdDbPoint::desc())) {
    object.release();
    type = vqPointType;
    return getVqObject<vqPoint_o>(id, document);
  }
  if (object->isKindOf(OdDbArc::desc())) {
    object.release();
    type = vqCircleArcType;
    return getVqObject<vqCircleArc_o>(id, document);
  }
  if (object->isKindOf(OdDbCircle::desc())) {
    object.release();
    type = vqCircleType;
    return getVqObject<vqCircle_o>(id, document);
  }
  if (object->isKindOf(OdDbLayerTableRecord::desc())) {
    object.release();
    type = vqLayerType;
    return getVqObject<vqLayer_o>(id, document);
  }
  if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(object.get())) {
    const OdString name = block->getName();
    const bool star = name.getLength() > 0 && name[0] == L'*';
    const bool external = block->isFromExternalReference();
    block.release();
    object.release();
    // Model, sheets and external references come with their own objects.
    if (star || external)
      return nullptr;
    type = vqBlockDefinitionType;
    return getVqObject<vqBlockDefinition_o>(id, document);
  }
  return nullptr;
}

int vqDocument_o::GetObjectByHandle(QString const& handle, vqObjectType_e* type, vqObject** object)
{
  if (!type || !object || handle.isEmpty())
    return 0;
  *type = vqObjectUndefinedType;
  *object = nullptr;
  const QByteArray text = handle.toLocal8Bit();
  OdUInt64 value = 0;
  if (!OdDbHandle::parse(text.constData(), size_t(text.size()), value) || value == 0)
    return 0;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  const OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(value), false);
  if (id.isNull())
    return 1;
  vqObjectType_e found = vqObjectUndefinedType;
  if (vqObject* o = getVqObjectById(id, this, found)) {
    *object = o;
    *type = found;
  }
  return 1;
}

int vqDocument_o::GetHandleFromObject(vqObject* object, QString* handle)
{
  if (!object || !handle)
    return 0;
  handle->clear();
  vqDbObject* db = dynamic_cast<vqDbObject*>(object);
  if (!db)
    return 0;
  db->get_Handle(handle);
  return 1;
}

void vqDocument_o::StartUndoRecord(CJxString const& label)
{
  CJxDatabase* db = GetJxDatabase();
  if (!db || !vqApplication_o::GetVqApplication())
    return;
  // The command running in this document records the change itself.
  if (CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(m_pDocument))
    if (context->IsCommandActive())
      return;
  if (label.empty())
    db->startUndoRecord();
  else
    db->StartUndoRecord(label);
}

bool vqDocument_o::IsLayerLocked(OdString const& layerName)
{
  CJxDatabase* db = GetJxDatabase();
  if (!db || db->getLayerTableId().isNull())
    return false;
  OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForRead).get());
  if (table.isNull())
    return false;
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(table->getAt(layerName, OdDb::kForRead).get());
  return !layer.isNull() && layer->isLocked();
}

int vqDocument_o::GetLayerManager(vqLayerManager** manager)
{
  if (!manager)
    return 0;
  if (!m_pLayerManager)
    m_pLayerManager = new vqLayerManager_o(this);
  *manager = m_pLayerManager;
  return 1;
}

namespace {

OdDbBlockTablePtr blockTable(CJxDatabase* db)
{
  if (!db || db->getBlockTableId().isNull())
    return OdDbBlockTablePtr();
  return OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForRead).get());
}

// Whether the block list names the record: a block of the drawing's own,
// or an anonymous one that stands for a dynamic block of another name.
bool listedBlock(OdDbBlockTableRecord* record)
{
  const OdString name = record->getName();
  if ((name.getLength() > 0 && name[0] == L'*') || record->isAnonymous()) {
    OdResBufPtr data = record->xData(OdString(L"AcDbDynamicBlockTrueName"));
    OdResBufPtr item = data.isNull() ? OdResBufPtr() : data->next();
    return !item.isNull() && item->getString() != name;
  }
  return !record->isLayout() && !record->isFromExternalReference();
}

} // namespace

int vqDocument_o::GetBlockDefinitions(QList<vqBlockDefinition*>* list)
{
  if (!list)
    return 0;
  OdDbBlockTablePtr table = blockTable(GetJxDatabase());
  if (table.isNull())
    return 0;
  std::vector<OdDbObjectId> listed;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(it->getRecord(OdDb::kForRead).get());
    if (!record.isNull() && listedBlock(record.get()))
      listed.push_back(it->getRecordId());
  }
  table.release();
  for (const OdDbObjectId& id : listed)
    if (vqBlockDefinition_o* block = getVqObject<vqBlockDefinition_o>(id, this))
      list->append(block);
  return 1;
}

int vqDocument_o::HasBlockDefinition(QString const& name, bool* has)
{
  if (!has)
    return 0;
  *has = false;
  if (name.isEmpty())
    return 0;
  OdDbBlockTablePtr table = blockTable(GetJxDatabase());
  if (table.isNull())
    return 0;
  *has = table->has(vqUtility::ConvertQStringToOdString(name));
  return 1;
}

int vqDocument_o::GetBlockDefinition(QString const& name, vqBlockDefinition** block)
{
  if (!block)
    return 0;
  *block = nullptr;
  OdDbBlockTablePtr table = blockTable(GetJxDatabase());
  if (table.isNull())
    return 0;
  const OdDbObjectId id = table->getAt(vqUtility::ConvertQStringToOdString(name));
  table.release();
  if (id.isNull())
    return 0;
  *block = getVqObject<vqBlockDefinition_o>(id, this);
  return *block != nullptr;
}
