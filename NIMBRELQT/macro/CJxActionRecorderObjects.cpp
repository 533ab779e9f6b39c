// The recorder's side of the drawing's objects: during a detailed
// recording an object added becomes an object-added record, and an object
// opened for modification and modified an object-modified record with the
// properties that changed. Each object carries at most one pending
// modification, and none is left on any object once the recording stops
// or pauses.
#include "CJxActionRecorderEvents.h"
#include "CJxObjectAddedImpl.h"
#include "CJxObjectAttachment.h"
#include "CJxObjectModifiedImpl.h"
#include "CJxPropertyChangedImpl.h"
#include <CJxPropertyBase.h>
#include <OdDbBlockTableRecord.h>

bool CJxActionRecorderImpl::IsAnonymous(const OdDbObject* object)
{
  OdDbObjectPtr held;
  const OdDbObject* current = object;
  // A chain of owners is short; the bound keeps a broken chain from
  // looping.
  for (int depth = 0; current && depth < 64; ++depth) {
    if (current->isA()->isDerivedFrom(OdDbBlockTableRecord::desc()))
      if (static_cast<const OdDbBlockTableRecord*>(current)->isAnonymous())
        return true;
    OdDbObjectPtr owner;
    if (current->ownerId().isNull() || current->ownerId().openObject(owner, OdDb::kForRead, false) != eOk ||
        owner.isNull() || owner.get() == current)
      return false;
    held = owner;
    current = held.get();
  }
  return false;
}

void CJxActionRecorderImpl::objectAppended(const OdDbDatabase*, const OdDbObject* object)
{
  if (!m_detailed || !m_capturePolylines || !m_captureSheets || !object || IsAnonymous(object))
    return;
  AddAction(new CJxObjectAddedImpl(object));
}

void CJxActionRecorderImpl::objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object)
{
  if (!object || object->isNewObject() || !m_detailed || IsAnonymous(object))
    return;
  // A second opening before the modification is reported keeps the first
  // snapshot: it is the state before the whole change.
  if (m_pending.count(object))
    return;
  std::unique_ptr<CJxObjectModifiedImpl, void (*)(CJxObjectModifiedImpl*)> record(
    new CJxObjectModifiedImpl(object), [](CJxObjectModifiedImpl* r) { r->release(); });
  record->ModificationStarted(object);
  OdSmartPtr<CJxObjectAttachment> attachment(new OdRxObjectImpl<CJxObjectAttachment, CJxObjectAttachment>(),
                                             kOdRxObjAttach);
  attachment->m_pModification = record.release();
  attachment->m_owner = this;
  const_cast<OdDbObject*>(object)->addReactor(attachment.get());
  m_pending[object] = attachment.get();
}

void CJxActionRecorderImpl::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
  if (!object || object->isNewObject() || !m_detailed)
    return;
  auto found = m_pending.find(object);
  if (found == m_pending.end())
    return;
  CJxObjectAttachment* attachment = found->second;
  m_pending.erase(found);
  CJxObjectModifiedImpl* record = attachment->m_pModification;
  attachment->m_pModification = nullptr;
  attachment->m_owner = nullptr;
  const_cast<OdDbObject*>(object)->removeReactor(attachment);
  if (!record)
    return;
  if (IsAnonymous(object)) {
    record->release();
    return;
  }
  try {
    record->ModificationEnded(object);
  } catch (...) {
    record->release();
    throw;
  }
  AddAction(record);
}

void CJxActionRecorderImpl::AttachmentGone(const OdDbObject* object)
{
  auto found = m_pending.find(object);
  if (found == m_pending.end())
    return;
  if (CJxObjectModifiedImpl* record = found->second->m_pModification)
    record->release();
  found->second->m_pModification = nullptr;
  found->second->m_owner = nullptr;
  m_pending.erase(found);
}

void CJxActionRecorderImpl::dropPendingModifications()
{
  std::map<const OdDbObject*, CJxObjectAttachment*> pending;
  pending.swap(m_pending);
  for (auto& entry : pending) {
    CJxObjectAttachment* attachment = entry.second;
    if (CJxObjectModifiedImpl* record = attachment->m_pModification)
      record->release();
    attachment->m_pModification = nullptr;
    attachment->m_owner = nullptr;
    // The object's reference is the attachment's last.
    const_cast<OdDbObject*>(entry.first)->removeReactor(attachment);
  }
}

size_t CJxActionRecorderImpl::GetPendingModificationCount() const { return m_pending.size(); }

void CJxActionRecorderImpl::OnPropertyChanged(const OdDbObject* object, const CJxPropertyDescription& property,
                                              const CJxVariant& value, const CJxVariant& tag)
{
  const CJxPropertyKey key(property.GetCategory(), property.GetName());
  AddAction(new CJxPropertyChangedImpl(object, &key, value, tag));
}
