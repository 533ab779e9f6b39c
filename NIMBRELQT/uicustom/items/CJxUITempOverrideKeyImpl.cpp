#include "CJxUITempOverrideKeyImpl.h"
#include "CJxTempOverrideKey.h"
#include "CJxUIAcceleratorImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIXmlElement.h"
#include <OdError.h>
#include <algorithm>

namespace {

const QString kUid = QStringLiteral("uid");
const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kDescription = QStringLiteral("description");
const QString kAccelerator = QStringLiteral("accelerator");
const QString kMacroDown = QStringLiteral("macrodown");
const QString kMacroUp = QStringLiteral("macroup");
const QString kObsolete = QStringLiteral("obsolete");
const QString kKey = QStringLiteral("key");

QString textOf(const QKeySequence& keys) { return keys.toString(QKeySequence::PortableText); }

} // namespace

CJxUITempOverrideKeyImpl::CJxUITempOverrideKeyImpl(const CJxString& uid) { SetUID(uid); }

// Only the keys: the shortcuts are placed when the keys of the groups are.
void CJxUITempOverrideKeyImpl::SetKeySequence(const QKeySequence& keys) { m_keys = keys; }

bool CJxUITempOverrideKeyImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl*)
{
  SetUID(CJxString(element.GetAttribute(kUid)));
  m_name = CJxString(element.GetAttribute(kName));
  m_description = CJxString(element.GetAttribute(kDescription));
  SetKeySequence(CJxUIAcceleratorImpl::KeysFromText(element.GetAttribute(kAccelerator)));
  m_keyDown = CJxString(element.GetAttribute(kMacroDown));
  m_keyUp = CJxString(element.GetAttribute(kMacroUp));
  SetObsolete(element.HasAttribute(kObsolete) &&
              element.GetAttribute(kObsolete).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
  return true;
}

bool CJxUITempOverrideKeyImpl::SaveXML(CJxUIXmlElement& parent) const
{
  CJxUIXmlElement* element = parent.AppendElement(kKey);
  element->AppendAttribute(kUid, GetUID().toQString());
  element->AppendAttribute(kName, m_name.toQString());
  element->AppendAttribute(kDescription, m_description.toQString());
  element->AppendAttribute(kAccelerator, textOf(m_keys));
  element->AppendAttribute(kMacroDown, m_keyDown.toQString());
  element->AppendAttribute(kMacroUp, m_keyUp.toQString());
  if (IsObsolete())
    element->AppendAttribute(kObsolete, QStringLiteral("true"));
  return true;
}

bool CJxUITempOverrideKeyImpl::LoadCUI(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  if (const CJxUIXmlElement* name = element.GetFirstChildElement(QStringLiteral("Name")))
    m_name = CJxString(name->GetText());
  if (const CJxUIXmlElement* key = element.GetFirstChildElement(QStringLiteral("Key"))) {
    bool ok = false;
    const int code = int(key->GetAttribute(QStringLiteral("Code")).toUInt(&ok, 16));
    SetKeySequence(ok ? QKeySequence(code) : QKeySequence());
  }
  if (const CJxUIXmlElement* description = element.GetFirstChildElement(QStringLiteral("Description")))
    m_description = CJxString(description->GetText());
  for (const CJxUIXmlElement* item : element.GetChildElements(QStringLiteral("OverrideItem"))) {
    const QString state = item->GetAttribute(QStringLiteral("KeyState"));
    const CJxUIXmlElement* menuItem = item->GetFirstChildElement(QStringLiteral("MenuItem"));
    const CJxUIXmlElement* macro = menuItem ? menuItem->GetFirstChildElement(QStringLiteral("MacroRef")) : nullptr;
    const QString id = macro ? macro->GetAttribute(QStringLiteral("MenuMacroID")) : QString();
    CJxUIItemDefinition* definition =
      group && !id.isEmpty() ? group->GetUIItemDefinitionsImpl()->FindItem(CJxString(id)) : nullptr;
    if (!definition)
      continue;
    if (state == QLatin1String("down"))
      m_keyDown = definition->GetCommand();
    else if (state == QLatin1String("up"))
      m_keyUp = definition->GetCommand();
  }
  return true;
}

bool CJxUITempOverrideKeyImpl::CreateDiff(CJxUIXmlElement& record, const CJxUITempOverrideKeyImpl* base) const
{
  bool written = false;
  auto put = [&](const QString& name, const QString& mine, const QString& theirs) {
    if (mine != theirs) {
      record.SetAttribute(name, mine);
      written = true;
    }
  };
  put(kName, m_name.toQString(), base->m_name.toQString());
  put(kDescription, m_description.toQString(), base->m_description.toQString());
  put(kAccelerator, textOf(m_keys), textOf(base->m_keys));
  put(kMacroDown, m_keyDown.toQString(), base->m_keyDown.toQString());
  put(kMacroUp, m_keyUp.toQString(), base->m_keyUp.toQString());
  return written;
}

void CJxUITempOverrideKeyImpl::ApplyDiff(const CJxUIXmlElement& record)
{
  if (record.HasAttribute(kName))
    m_name = CJxString(record.GetAttribute(kName));
  if (record.HasAttribute(kDescription))
    m_description = CJxString(record.GetAttribute(kDescription));
  if (record.HasAttribute(kAccelerator))
    SetKeySequence(CJxUIAcceleratorImpl::KeysFromText(record.GetAttribute(kAccelerator)));
  if (record.HasAttribute(kMacroDown))
    m_keyDown = CJxString(record.GetAttribute(kMacroDown));
  if (record.HasAttribute(kMacroUp))
    m_keyUp = CJxString(record.GetAttribute(kMacroUp));
}

// The collection

CJxUITempOverrideKeysCollectionImpl::~CJxUITempOverrideKeysCollectionImpl()
{
  OdArray<CJxUITempOverrideKeyImpl*> items;
  items.swap(m_items);
  for (CJxUITempOverrideKeyImpl* key : items)
    if (!key->IsRuntime())
      delete key;
}

bool CJxUITempOverrideKeysCollectionImpl::Add(CJxUITempOverrideKey* key)
{
  auto* item = dynamic_cast<CJxUITempOverrideKeyImpl*>(key);
  if (!item)
    return false;
  if (!item->GetOwnerGroup() && m_ownerGroup)
    item->SetOwnerGroup(m_ownerGroup);
  CheckItemUID(item);
  m_items.push_back(item);
  CJxTempOverrideKey::PlaceAllFor(m_ownerGroup);
  return true;
}

bool CJxUITempOverrideKeysCollectionImpl::Remove(CJxUITempOverrideKey* key)
{
  auto it = std::find(m_items.begin(), m_items.end(), key);
  if (it != m_items.end()) {
    m_items.erase(it);
    CJxTempOverrideKey::PlaceAllFor(m_ownerGroup);
  }
  return true;
}

CJxUITempOverrideKey* CJxUITempOverrideKeysCollectionImpl::GetItem(const QKeySequence& keys) const
{
  for (CJxUITempOverrideKeyImpl* key : m_items)
    if (key->GetKeySequence() == keys)
      return key;
  return nullptr;
}

CJxUITempOverrideKey* CJxUITempOverrideKeysCollectionImpl::GetItem(unsigned int index) const
{
  if (index >= m_items.size())
    throw OdError(eInvalidIndex);
  return m_items[index];
}

CJxUITempOverrideKeyImpl* CJxUITempOverrideKeysCollectionImpl::GetItemImpl(unsigned int index) const
{
  return index < m_items.size() ? m_items[index] : nullptr;
}

CJxUITempOverrideKeyImpl* CJxUITempOverrideKeysCollectionImpl::FindByUID(const CJxString& uid) const
{
  for (CJxUITempOverrideKeyImpl* key : m_items)
    if (key->GetUID().compare(uid) == 0)
      return key;
  return nullptr;
}

bool CJxUITempOverrideKeysCollectionImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  for (const CJxUIXmlElement* child : element.GetChildElements(kKey)) {
    auto* key = new CJxUITempOverrideKeyImpl(CJxString());
    key->SetOwnerGroup(group);
    key->LoadXML(*child, group);
    const bool fromFile = !key->GetUID().empty();
    if (key->IsObsolete() || !Add(key)) {
      delete key;
      continue;
    }
    if (group)
      group->DeduplicateLoadedUID(CJxUIGroupImpl::kTempOverrideKeys, key, GetCollectionPrefix(), fromFile);
  }
  return true;
}

bool CJxUITempOverrideKeysCollectionImpl::SaveXML(CJxUIXmlElement& element) const
{
  for (const CJxUITempOverrideKeyImpl* key : m_items)
    key->SaveXML(element);
  return true;
}

bool CJxUITempOverrideKeysCollectionImpl::LoadCUI(const CJxUIXmlElement& root, CJxUIGroupImpl* group)
{
  bool result = true;
  for (const CJxUIXmlElement* child : root.GetChildElements(QStringLiteral("Override"))) {
    auto* key = new CJxUITempOverrideKeyImpl(CJxString());
    result = key->LoadCUI(*child, group);
    if (!result || !Add(key))
      delete key;
  }
  return result;
}

bool CJxUITempOverrideKeysCollectionImpl::CreateDiff(CJxUIXmlElement& container,
                                                     const CJxUITempOverrideKeysCollectionImpl* base) const
{
  OdArray<CJxUITempOverrideKeyImpl*> unmatched;
  if (base)
    unmatched = base->m_items;
  for (const CJxUITempOverrideKeyImpl* key : m_items) {
    const CJxUITempOverrideKeyImpl* held = base ? base->FindByUID(key->GetUID()) : nullptr;
    if (held) {
      CJxUIXmlElement* changed = container.AppendElement(QStringLiteral("changed"));
      changed->SetAttribute(kId, key->GetUID().toQString());
      if (!key->CreateDiff(*changed, held))
        container.TakeChild(changed);
      auto left = std::find(unmatched.begin(), unmatched.end(), held);
      if (left != unmatched.end())
        unmatched.erase(left);
    } else {
      key->SaveXML(*container.AppendElement(QStringLiteral("added")));
    }
  }
  for (const CJxUITempOverrideKeyImpl* key : unmatched)
    container.AppendElement(QStringLiteral("removed"))->SetAttribute(kId, key->GetUID().toQString());
  return true;
}

void CJxUITempOverrideKeysCollectionImpl::ApplyDiff(const CJxUIXmlElement& container)
{
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("removed")))
    if (CJxUITempOverrideKeyImpl* key = FindByUID(CJxString(record->GetAttribute(kId)))) {
      Remove(key);
      delete key;
    }
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("changed")))
    if (CJxUITempOverrideKeyImpl* key = FindByUID(CJxString(record->GetAttribute(kId))))
      key->ApplyDiff(*record);
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("added"))) {
    auto* key = new CJxUITempOverrideKeyImpl(CJxString());
    key->SetOwnerGroup(m_ownerGroup);
    if (const CJxUIXmlElement* content = record->GetFirstChildElement(kKey))
      key->LoadXML(*content, dynamic_cast<CJxUIGroupImpl*>(m_ownerGroup));
    if (!Add(key))
      delete key;
  }
}
