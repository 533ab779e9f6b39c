/*
 * Keeps the sets of objects that belong to a reference edit, were erased during it or were
 * modified, and tells whether the edited block is an external reference. The object events move an
 * id between m_objects and m_erased, so that it does not stand in both.
 */
#include "CJxRefEditSettings.h"
#include <OdDbBlockReference.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObject.h>

bool CJxRefEditSettings::IsXref() const
{
  OdDbObjectId block = m_block;
  // The block id wins when it is set; the reference is opened only to find the block through it.
  if (block.isNull() && !m_reference.isNull()) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(m_reference.openObject().get());
    if (!reference.isNull())
      block = reference->blockTableRecord();
  }
  if (block.isNull())
    return false;
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject().get());
  return !record.isNull() && (record->isFromExternalReference() || record->isFromOverlayReference());
}

void CJxRefEditSettings::AddObject(const OdDbObjectId& id)
{
  if (id.isNull())
    return;
  m_objects.insert(id);
  // An object added again must not stay noted as erased.
  m_erased.erase(id);
}

void CJxRefEditSettings::RemoveObject(const OdDbObjectId& id)
{
  m_objects.erase(id);
  m_erased.erase(id);
  m_modified.erase(id);
}

void CJxRefEditSettings::AppendObject(const OdDbObject* object, bool add)
{
  if (object && add)
    AddObject(object->objectId());
}

void CJxRefEditSettings::ObjectUnAppended(const OdDbObject* object)
{
  if (object)
    RemoveObject(object->objectId());
}

void CJxRefEditSettings::ObjectErased(const OdDbObject* object, bool erased)
{
  if (!object)
    return;
  const OdDbObjectId id = object->objectId();
  if (erased) {
    // erase() returns the number removed, so only a member is noted as erased, and below only an
    // id noted that way becomes a member again.
    if (m_objects.erase(id))
      m_erased.insert(id);
  } else if (m_erased.erase(id)) {
    m_objects.insert(id);
  }
}

void CJxRefEditSettings::ObjectModified(const OdDbObject* object)
{
  if (object && IsMember(object->objectId()))
    m_modified.insert(object->objectId());
}

