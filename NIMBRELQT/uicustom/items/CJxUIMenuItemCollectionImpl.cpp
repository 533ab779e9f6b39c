/*
 * Holds the entries of one menu level and converts them to and from XML, either in full or as
 * differences from a base list. CreateDiff and ApplyDiff are counterparts: entries are recognised
 * by uid, separators by position, and both must agree on the record names and attributes. Submenus
 * are handled by recursion through the items. Items are made and destroyed through the manager
 * when there is one, and with plain new and delete otherwise.
 */
#include "CJxUIMenuItemCollectionImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIXmlElement.h"
#include "JxUIManager.h"
#include <CJxUI.h>
#include <CJxUIWorkspace.h>
#include <CJxUIWorkspaceIterator.h>
#include <algorithm>
#include <map>
#include <memory>

namespace {

// Makes a blank entry of the ordinary menu item type. The static cast relies on the manager
// handing out CJxUIMenuItemImpl objects.
CJxUIMenuItemImpl* newEntry(const CJxString& uid)
{
  CJxUI* ui = JxGetUI();
  CJxUIMenuItem* made = ui ? ui->CreateMenuItem(CJxUI::kMenuItem, CJxString(), CJxString(), uid)
                           : new CJxUIMenuItemImpl(CJxUI::kMenuItem, CJxString(), CJxString(), uid);
  return static_cast<CJxUIMenuItemImpl*>(made);
}

const QString kUID = QStringLiteral("UID");

// Gives back the uses of definitions of an item and everything below it.
void releaseDefinitions(CJxUIMenuItemImpl* item)
{
  item->SetDefinition(nullptr);
  CJxUIMenuItemCollectionImpl* children = item->GetChildrenImpl();
  for (unsigned int i = 0; i < children->GetCount(); ++i)
    releaseDefinitions(children->GetItemImpl(i));
}

} // namespace

void JxDestroyUIItem(CJxUIMenuItemImpl* item)
{
  if (CJxUI* ui = JxGetUI())
    ui->DestroyMenuItem(item);
  else
    delete item;
}

CJxUIMenuItemCollectionImpl::CJxUIMenuItemCollectionImpl(CJxUIMenuItemImpl* owner) : CJxUIItemListImpl(owner) {}

CJxUIMenuItemCollectionImpl::~CJxUIMenuItemCollectionImpl()
{
  // The array is emptied before any item is destroyed, so nothing called from there can change the
  // list being walked. Runtime items are only detached and live on.
  const OdArray<CJxUIMenuItemImpl*> items = m_items;
  m_items.clear();
  for (CJxUIMenuItemImpl* item : items) {
    if (item->IsRuntime())
      item->SetParent(nullptr);
    else
      JxDestroyUIItem(item);
  }
}

CJxUIMenuItemCollectionImpl& CJxUIMenuItemCollectionImpl::operator=(const CJxUIMenuItemCollectionImpl& other)
{
  // Without this check Clear would destroy the very items that are to be copied.
  if (this == &other)
    return *this;
  Clear(true);
  CJxUI* ui = JxGetUI();
  for (CJxUIMenuItemImpl* source : other.m_items) {
    // Each copy is created with an empty uid, so it does not start out under the identity of its
    // source.
    CJxUIMenuItem* made = ui ? ui->CreateMenuItem(source->GetType(), source->GetDxfName(), source->GetCommand(), CJxString())
                             : new CJxUIMenuItemImpl(source->GetType(), source->GetDxfName(), source->GetCommand(), CJxString());
    auto* copy = dynamic_cast<CJxUIMenuItemImpl*>(made);
    if (!copy) {
      delete made;
      continue;
    }
    *copy = *source;
    copy->SetParent(m_owner);
    // Appending directly bypasses InternalAdd, so no uid is handed out here.
    m_items.push_back(copy);
  }
  // A copied list does not belong to a group: later additions get no uid from it and removals
  // leave the workspaces alone.
  m_groupMember = false;
  return *this;
}

// The item keeps its definition and still exists afterwards; a caller that discards it must
// release both.
bool CJxUIMenuItemCollectionImpl::Remove(CJxUIMenuItem* item) { return RemoveItem(item, false); }

CJxUIMenuItemImpl* CJxUIMenuItemCollectionImpl::GetItem(const CJxString& name) const { return FindByName(name); }

CJxUIMenuItemImpl* CJxUIMenuItemCollectionImpl::GetContextMenu(CJxUI::_MenuType type, const CJxString& dxfName,
                                                               const CJxString& command) const
{
  for (CJxUIMenuItemImpl* item : m_items) {
    if (item->GetType() != type)
      continue;
    // Command contexts are told apart by command and object contexts by dxfName, both without
    // regard to case; for other types the first entry of the type is enough. An empty search text
    // matches nothing, not even an entry whose own text is empty.
    if (type == CJxUI::kCommandNameContext) {
      if (!command.empty() && item->GetCommand().equalNoCase(command))
        return item;
    } else if (type == CJxUI::kObjectContext) {
      if (!dxfName.empty() && item->GetDxfName().equalNoCase(dxfName))
        return item;
    } else {
      return item;
    }
  }
  return nullptr;
}

bool CJxUIMenuItemCollectionImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  for (const CJxUIXmlElement* child : element.GetChildElements(QStringLiteral("menu"))) {
    CJxUIMenuItemImpl* item = newEntry(CJxString());
    item->SetOwnerGroup(group);
    item->LoadXML(*child, group);
    // This has to be read before Add, which may fill in a missing uid and so hide that the file
    // gave none.
    const bool named = !item->GetUID().empty();
    if (item->IsObsolete() || !Add(item)) {
      JxDestroyUIItem(item);
      continue;
    }
    // A uid given here must not be one the file gives another item.
    if (group && !named)
      group->DeduplicateLoadedUID(CJxUIGroupImpl::kMenuItems, item, GetCollectionPrefix(), false);
  }
  return true;
}

bool CJxUIMenuItemCollectionImpl::SaveXML(CJxUIXmlElement& element)
{
  for (CJxUIMenuItemImpl* item : m_items)
    item->SaveXML(element);
  return true;
}

// Returns whether any record was written. A null base counts as an empty list, so everything
// becomes "added". The matched flags mark base items that are accounted for; those left over at
// the end become "removed".
bool CJxUIMenuItemCollectionImpl::CreateDiff(CJxUIXmlElement& element, CJxUIMenuItemCollectionImpl* base)
{
  const OdArray<CJxUIMenuItemImpl*> none;
  const OdArray<CJxUIMenuItemImpl*>& baseItems = base ? base->m_items : none;
  std::vector<bool> matched(baseItems.size(), false);
  bool written = false;
  for (unsigned int i = 0; i < m_items.size(); ++i) {
    CJxUIMenuItemImpl* item = m_items[i];
    if (item->IsSeparator()) {
      // A separator is unchanged only if the base has one at the same position. With base A,
      // separator, B and the new order A, B, separator, the one at 2 is "added" and the base's one
      // at 1 is "removed".
      if (i < baseItems.size() && baseItems[i]->IsSeparator() && !matched[i]) {
        matched[i] = true;
        continue;
      }
      element.AppendElement(QStringLiteral("added"))->SetAttribute(QStringLiteral("index"), int(i));
      written = true;
      continue;
    }
    int at = -1;
    for (unsigned int j = 0; j < baseItems.size() && at < 0; ++j)
      if (!baseItems[j]->IsSeparator() && baseItems[j]->GetUID().compare(item->GetUID()) == 0)
        at = int(j);
    if (at < 0) {
      CJxUIXmlElement* added = element.AppendElement(QStringLiteral("added"));
      added->SetAttribute(kUID, item->GetUID().toQString());
      added->SetAttribute(QStringLiteral("index"), int(i));
      item->SaveXML(*added);
      written = true;
      continue;
    }
    matched[size_t(at)] = true;
    // The record must exist before the item can write into it, so it is appended first and taken
    // out again if nothing differed.
    CJxUIXmlElement* changed = element.AppendElement(QStringLiteral("changed"));
    changed->SetAttribute(kUID, item->GetUID().toQString());
    if (item->CreateDiff(*changed, baseItems[size_t(at)]))
      written = true;
    else
      element.TakeChild(changed);
    // Positions are absolute, so one insertion shifts all that follow: from A, B to X, A, B, X is
    // added at 0, A is moved to 1 and B to 2.
    if (unsigned(at) != i) {
      CJxUIXmlElement* moved = element.AppendElement(QStringLiteral("moved"));
      moved->SetAttribute(kUID, item->GetUID().toQString());
      moved->SetAttribute(QStringLiteral("new_index"), int(i));
      written = true;
    }
  }
  for (size_t j = 0; j < baseItems.size(); ++j)
    if (!matched[j]) {
      element.AppendElement(QStringLiteral("removed"))->SetAttribute(kUID, baseItems[j]->GetUID().toQString());
      written = true;
    }
  return written;
}

// Works in passes by kind of record, not in the order of the records: removed, changed, added,
// moved. New and moved entries are only gathered at first and inserted together at the end,
// because their indexes refer to the finished list.
void CJxUIMenuItemCollectionImpl::ApplyDiff(const CJxUIXmlElement& element)
{
  auto find = [this](const QString& uid) -> CJxUIMenuItemImpl* {
    for (CJxUIMenuItemImpl* item : m_items)
      if (item->GetUID().toQString() == uid)
        return item;
    return nullptr;
  };
  const std::vector<CJxUIXmlElement*> records = element.GetChildElements();
  for (const CJxUIXmlElement* record : records)
    if (record->GetName() == QLatin1String("removed"))
      if (CJxUIMenuItemImpl* item = find(record->GetAttribute(kUID))) {
        // Taken out for good: its uses of definitions go with it.
        Remove(item);
        // Remove leaves definitions in use, so they are given back here for the entry and its
        // submenus while the items still exist.
        releaseDefinitions(item);
        JxDestroyUIItem(item);
      }
  for (const CJxUIXmlElement* record : records)
    if (record->GetName() == QLatin1String("changed"))
      if (CJxUIMenuItemImpl* item = find(record->GetAttribute(kUID)))
        item->ApplyDiff(*record);
  // Placements by position; a later record of the same position wins, and
  // a new item that loses its place is not kept.
  std::map<int, CJxUIMenuItemImpl*> placements;
  // An entry already in the list that loses its position simply stays where it is; a new one has
  // no other holder and is destroyed.
  auto place = [&](int index, CJxUIMenuItemImpl* item) {
    auto previous = placements.find(index);
    if (previous != placements.end() && previous->second != item && !Has(previous->second)) {
      releaseDefinitions(previous->second);
      JxDestroyUIItem(previous->second);
    }
    placements[index] = item;
  };
  for (const CJxUIXmlElement* record : records) {
    if (record->GetName() != QLatin1String("added"))
      continue;
    const CJxString uid(record->GetAttribute(kUID));
    CJxUIMenuItemImpl* item = newEntry(uid);
    // CreateDiff writes a uid only for real entries, so an "added" record without one stands for a
    // separator.
    if (uid.empty()) {
      item->SetToSeparator();
    } else {
      item->SetOwnerGroup(m_ownerGroup);
      if (const CJxUIXmlElement* content = record->GetFirstChildElement(QStringLiteral("menu")))
        item->LoadXML(*content, dynamic_cast<CJxUIGroupImpl*>(m_ownerGroup));
    }
    // Text that is not a number reads as 0, and negative positions are raised to 0.
    place(std::max(0, record->GetAttribute(QStringLiteral("index")).toInt()), item);
  }
  for (const CJxUIXmlElement* record : records)
    if (record->GetName() == QLatin1String("moved"))
      if (CJxUIMenuItemImpl* item = find(record->GetAttribute(kUID)))
        place(std::max(0, record->GetAttribute(QStringLiteral("new_index")).toInt()), item);
  // The map runs in ascending order, so no insertion pushes back one made at a lower position.
  // With A, B in the list and X for 0, A for 1 and B for 2, each moved entry is taken out before
  // it goes in again, and the result is X, A, B. A position beyond the end appends.
  for (auto& placement : placements) {
    CJxUIMenuItemImpl* item = placement.second;
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it != m_items.end())
      m_items.erase(it);
    m_items.insert(m_items.begin() + std::min<size_t>(size_t(placement.first), m_items.size()), item);
    // These insertions do not pass through InternalAdd, so parent and owner group are set by hand.
    item->SetParent(m_owner);
    if (!item->GetOwnerGroup() && m_ownerGroup)
      item->SetOwnerGroup(m_ownerGroup);
  }
}
