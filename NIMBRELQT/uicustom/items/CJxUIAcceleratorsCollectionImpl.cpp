/*
 * Keeps a group's shortcut bindings in one ordered list and moves them between that list, XML
 * files, CUI imports and diff records. The loaders share one path: make a binding, give it the
 * owner group, let it read its element, then add it or destroy it. Remove takes a binding out
 * without destroying it, so ApplyDiff destroys it afterwards. Bindings place shortcut objects on
 * windows, which is why Remove and LoadXML end by restoring the fixed function keys. CreateDiff
 * and ApplyDiff pair bindings by uid.
 */
#include "CJxUIAcceleratorsCollectionImpl.h"
#include "CJxUIAcceleratorImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIXmlElement.h"
#include "JxUIManager.h"
#include <CJxUI.h>
#include <OdError.h>
#include <algorithm>

namespace {

CJxUIAcceleratorImpl* newBinding()
{
  // With a CJxUI at hand the binding comes from its CreateAccelerator, and the unchecked cast
  // below relies on that being a CJxUIAcceleratorImpl. destroyBinding makes the same choice, so
  // that a binding goes back the way it came.
  CJxUI* ui = JxGetUI();
  CJxUIAccelerator* made = ui ? ui->CreateAccelerator(nullptr, CJxString()) : new CJxUIAcceleratorImpl(CJxString());
  return static_cast<CJxUIAcceleratorImpl*>(made);
}

void destroyBinding(CJxUIAcceleratorImpl* binding)
{
  if (CJxUI* ui = JxGetUI())
    ui->DestroyAccelerator(binding);
  else
    delete binding;
}

const QString kId = QStringLiteral("id");

} // namespace

CJxUIAcceleratorsCollectionImpl::~CJxUIAcceleratorsCollectionImpl()
{
  // The list is emptied before the first binding is destroyed, so a look into this collection
  // meanwhile finds no half-destroyed bindings. Runtime bindings leave the list but stay alive.
  OdArray<CJxUIAcceleratorImpl*> items;
  items.swap(m_items);
  for (CJxUIAcceleratorImpl* binding : items)
    if (!binding->IsRuntime())
      destroyBinding(binding);
}

bool CJxUIAcceleratorsCollectionImpl::Add(CJxUIAccelerator* accelerator)
{
  auto* binding = dynamic_cast<CJxUIAcceleratorImpl*>(accelerator);
  if (!binding)
    return false;
  if (!binding->GetOwnerGroup() && m_ownerGroup)
    binding->SetOwnerGroup(m_ownerGroup);
  // With MA_3 held and the group's counter at 3, a binding without uid gets MA_4 and the counter
  // ends at 5.
  CheckItemUID(binding);
  m_items.push_back(binding);
  return true;
}

bool CJxUIAcceleratorsCollectionImpl::Remove(CJxUIAccelerator* accelerator)
{
  // Null or a binding that is not held changes nothing. After a success the caller has to destroy
  // the binding.
  auto it = std::find(m_items.begin(), m_items.end(), accelerator);
  if (it == m_items.end())
    return false;
  CJxUIAcceleratorImpl* binding = *it;
  m_items.erase(it);
  binding->SetDefinition(nullptr);
  const QKeySequence keys = binding->GetKeySequence();
  CJxUIAcceleratorImpl::RemoveKeySequence(keys);
  CJxUIAcceleratorImpl::RestorePredefinedKeys();
  return true;
}

CJxUIAccelerator* CJxUIAcceleratorsCollectionImpl::GetItem(unsigned int index) const
{
  // Throws beyond the end, where GetItemImpl returns null.
  if (index >= m_items.size())
    throw OdError(eInvalidIndex);
  return m_items[index];
}

CJxUIAcceleratorImpl* CJxUIAcceleratorsCollectionImpl::GetItemImpl(unsigned int index) const
{
  return index < m_items.size() ? m_items[index] : nullptr;
}

bool CJxUIAcceleratorsCollectionImpl::ResolveDefinition(const CJxUIItemDefinition* definition, QKeySequence& keys) const
{
  // Definitions are compared by address and the first match in list order wins. Without a match
  // the caller's keys stay untouched.
  for (CJxUIAcceleratorImpl* binding : m_items)
    if (binding->GetDefinition() == definition) {
      keys = binding->GetKeySequence();
      return true;
    }
  return false;
}

bool CJxUIAcceleratorsCollectionImpl::LoadXML(const CJxUIXmlElement& container, CJxUIGroupImpl* group)
{
  for (const CJxUIXmlElement* element : container.GetChildElements(QStringLiteral("shortcut"))) {
    CJxUIAcceleratorImpl* binding = newBinding();
    binding->SetOwnerGroup(group);
    binding->LoadXML(*element, group);
    // Asked before Add, which gives a uid to a binding without one; afterwards a uid from the file
    // could not be told from a generated one.
    const bool fromFile = !binding->GetUID().empty();
    // An obsolete binding took the shortcut objects of its keys away, also
    // those of a binding read before it, and placed none: it goes, and no
    // one takes the keys again.
    if (binding->IsObsolete() || !Add(binding)) {
      destroyBinding(binding);
      continue;
    }
    if (group)
      group->DeduplicateLoadedUID(CJxUIGroupImpl::kAccelerators, binding, GetCollectionPrefix(), fromFile);
  }
  CJxUIAcceleratorImpl::RestorePredefinedKeys();
  return true;
}

bool CJxUIAcceleratorsCollectionImpl::SaveXML(CJxUIXmlElement& container)
{
  for (CJxUIAcceleratorImpl* binding : m_items)
    binding->SaveXML(container);
  return true;
}

bool CJxUIAcceleratorsCollectionImpl::LoadCUI(const CJxUIXmlElement& root, CJxUIGroupImpl* group)
{
  // Stays true when there are no elements; otherwise it ends as the outcome of the last one read.
  bool result = true;
  for (const CJxUIXmlElement* element : root.GetChildElements(QStringLiteral("MenuAccelerator"))) {
    CJxUIAcceleratorImpl* binding = newBinding();
    binding->SetOwnerGroup(group);
    result = binding->LoadCUI(*element, group);
    if (!result || !Add(binding))
      destroyBinding(binding);
  }
  return result;
}

bool CJxUIAcceleratorsCollectionImpl::CreateDiff(CJxUIXmlElement& container, CJxUIAcceleratorsCollectionImpl* base)
{
  // Starts as a copy of the base list and loses what gets paired. With MA_1 and MA_2 in the base
  // and a modified MA_2 and a new MA_3 here, the records are changed MA_2, added MA_3 and removed
  // MA_1.
  OdArray<CJxUIAcceleratorImpl*> unmatched;
  if (base)
    unmatched = base->m_items;
  for (CJxUIAcceleratorImpl* binding : m_items) {
    CJxUIAcceleratorImpl* held = nullptr;
    if (base)
      for (CJxUIAcceleratorImpl* candidate : base->m_items)
        if (candidate->GetUID().compare(binding->GetUID()) == 0) {
          held = candidate;
          break;
        }
    if (held) {
      // The record is appended first so that the binding can fill it, and taken out again when
      // nothing differs.
      CJxUIXmlElement* changed = container.AppendElement(QStringLiteral("changed"));
      changed->SetAttribute(kId, binding->GetUID().toQString());
      if (!binding->CreateDiff(*changed, held))
        container.TakeChild(changed);
      auto left = std::find(unmatched.begin(), unmatched.end(), held);
      if (left != unmatched.end())
        unmatched.erase(left);
    } else {
      binding->SaveXML(*container.AppendElement(QStringLiteral("added")));
    }
  }
  for (CJxUIAcceleratorImpl* binding : unmatched)
    container.AppendElement(QStringLiteral("removed"))->SetAttribute(kId, binding->GetUID().toQString());
  return true;
}

void CJxUIAcceleratorsCollectionImpl::ApplyDiff(const CJxUIXmlElement& container)
{
  auto find = [this](const QString& uid) -> CJxUIAcceleratorImpl* {
    for (CJxUIAcceleratorImpl* binding : m_items)
      if (binding->GetUID().toQString() == uid)
        return binding;
    return nullptr;
  };
  // Removals go first because Remove takes the keys off the windows whichever binding placed them;
  // a binding added earlier with the same keys would lose its shortcut objects.
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("removed")))
    if (CJxUIAcceleratorImpl* binding = find(record->GetAttribute(kId))) {
      Remove(binding);
      destroyBinding(binding);
    }
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("changed")))
    if (CJxUIAcceleratorImpl* binding = find(record->GetAttribute(kId)))
      binding->ApplyDiff(*record);
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("added"))) {
    CJxUIAcceleratorImpl* binding = newBinding();
    binding->SetOwnerGroup(m_ownerGroup);
    if (const CJxUIXmlElement* content = record->GetFirstChildElement(QStringLiteral("shortcut")))
      binding->LoadXML(*content, dynamic_cast<CJxUIGroupImpl*>(m_ownerGroup));
    Add(binding);
  }
}
