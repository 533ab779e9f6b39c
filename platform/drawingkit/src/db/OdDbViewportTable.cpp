/*
 * Keeps track of the active viewport record and lets several records share the name *Active. A
 * remembered record counts only while the table still has it; otherwise the lookup goes by that
 * name.
 */
#include "OdDbViewportTable.h"
#include "OdDbDatabase.h"
#include "OdDbStub.h"
#include "OdError.h"

KIT_RX_DEFINE(OdDbViewportTable, OdDbSymbolTable, KIT_RX_CREATOR(OdDbViewportTable))

OdRxClass* OdDbViewportTable::recordClass() const { return OdDbViewportTableRecord::desc(); }
OdDbObjectId OdDbViewportTable::getActiveViewportId() const
{
  assertReadEnabled();
  if (m_active && has(OdDbObjectId(m_active)))
    return OdDbObjectId(m_active);
  return getAt(L"*Active");
}

void OdDbViewportTable::SetActiveViewport(const OdDbObjectId& id)
{
  if (id.isNull() || !has(id))
    throw OdError(eKeyNotFound);
  assertWriteEnabled();
  OdDbStub* record = static_cast<OdDbStub*>(id);
  m_active = record;
  if (static_cast<const OdDbSymbolTableRecord*>(record->object)->getName().iCompare(L"*Active") == 0)
    makeRecordFound(record);
}

OdDbObjectId OdDbViewportTable::add(OdDbSymbolTableRecord* pRecord)
{
  // The base class adds the first *Active record and those with other names. A further *Active
  // record is entered directly below, after its class, residency and the table's database have
  // been checked here.
  if (!pRecord || pRecord->getName().iCompare(L"*Active") != 0 || getAt(L"*Active").isNull())
    return OdDbSymbolTable::add(pRecord);
  if (!pRecord->isKindOf(recordClass()))
    throw OdError(eWrongObjectType);
  if (pRecord->isDBRO() || !database())
    throw OdError(pRecord->isDBRO() ? eAlreadyInDb : eNoDatabase);
  assertWriteEnabled();
  const OdDbObjectId id = database()->addOdDbObject(pRecord, objectId());
  addRecordRaw(static_cast<OdDbStub*>(id), pRecord->getName());
  return id;
}
