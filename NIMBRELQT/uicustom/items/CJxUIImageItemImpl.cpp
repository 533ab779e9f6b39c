/*
 * Builds a tree of image menu items, each holding a collection of children, and moves it to and
 * from XML and positional diff records. Loading, saving and diffing recurse: the collection
 * handles its items, and each item hands its element on to its child collection. Items are matched
 * by uid, while separators are identified by position alone, which is why diff records carry
 * indexes and ApplyDiff depends on a fixed order of steps. Collections own their items, and items
 * hold counted uses of definitions belonging to the owner group.
 */
#include "CJxUIImageItemImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIXmlElement.h"
#include <algorithm>
#include <map>
#include <set>

namespace {

const QString kImageMenu = QStringLiteral("imagemenu");
const QString kIsSeparator = QStringLiteral("IsSeparator");
const QString kUID = QStringLiteral("UID");
const QString kName = QStringLiteral("name");
const QString kDefinitionRef = QStringLiteral("definition_ref");
const QString kImageLib = QStringLiteral("imagelib");
const QString kImage = QStringLiteral("image");
const QString kTitle = QStringLiteral("dialog_title_name");
// "index" places added items and identifies removed separators; "new_index" is the target position
// in a "moved" record.
const QString kIndex = QStringLiteral("index");
const QString kNewIndex = QStringLiteral("new_index");

QString idOf(const CJxUIItemDefinition* definition)
{
  return definition ? definition->GetId().toQString() : QString();
}

CJxUIItemDefinition* definitionOf(CJxUIGroup* group, const QString& id)
{
  auto* owner = dynamic_cast<CJxUIGroupImpl*>(group);
  return owner && !id.isEmpty() ? owner->GetUIItemDefinitionsImpl()->FindItem(CJxString(id)) : nullptr;
}

} // namespace

// One item

CJxUIImageItemImpl::CJxUIImageItemImpl(const CJxString& name, const CJxString& uid) : m_name(name) { SetUID(uid); }

// Gives back the counted use, so the definition must still exist when the item is destroyed.
CJxUIImageItemImpl::~CJxUIImageItemImpl() { SetDefinition(nullptr); }

void CJxUIImageItemImpl::SetDefinition(CJxUIItemDefinition* definition)
{
  // The definition is first exchanged for the one to use in the owner group, and only then
  // compared with the held one. This lets SetOwnerGroup pass in the current definition again and
  // get it switched when the group calls for another.
  if (definition && GetOwnerGroup())
    definition = JxDefinitionForGroup(GetOwnerGroup(), definition);
  if (definition == m_definition)
    return;
  if (auto* added = dynamic_cast<CJxUIItemDefinitionImpl*>(definition))
    added->AddRef();
  if (auto* dropped = dynamic_cast<CJxUIItemDefinitionImpl*>(m_definition))
    dropped->DelRef();
  m_definition = definition;
}

// Drops the definition along with its counted use. SaveXML writes nothing but the separator mark
// for such an item, so its other fields do not reach the XML.
void CJxUIImageItemImpl::SetToSeparator()
{
  m_separator = true;
  SetDefinition(nullptr);
  m_name = CJxString();
}

void CJxUIImageItemImpl::SetOwnerGroup(CJxUIGroup* group)
{
  // The base class must take the group first, because SetDefinition below reads it through
  // GetOwnerGroup. With a null group the definition is kept as it is.
  CJxUIItemImpl<CJxUIImageItem>::SetOwnerGroup(group);
  m_children.SetOwnerGroup(group);
  if (m_definition && group)
    SetDefinition(m_definition);
}

bool CJxUIImageItemImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  // Only the exact text "true" marks a separator, and its other attributes and children are then
  // not read.
  if (element.GetAttribute(kIsSeparator) == QLatin1String("true")) {
    SetToSeparator();
    return true;
  }
  SetUID(CJxString(element.GetAttribute(kUID)));
  // A uid of the file is claimed in the file's order, before the children's.
  if (group && !GetUID().empty())
    group->DeduplicateLoadedUID(CJxUIGroupImpl::kImageItems, this, CJxString(L"IMI"), true);
  SetName(CJxString(element.GetAttribute(kName)));
  const QString id = element.GetAttribute(kDefinitionRef);
  // An item with a reference takes its image library and image from the element, one without takes
  // the dialog title; SaveXML writes the same two shapes.
  if (!id.isEmpty()) {
    SetDefinition(definitionOf(group, id));
    m_library = CJxString(element.GetAttribute(kImageLib));
    m_image = CJxString(element.GetAttribute(kImage));
  } else {
    SetDefinition(nullptr);
    m_title = CJxString(element.GetAttribute(kTitle));
  }
  return m_children.LoadXML(element, group);
}

bool CJxUIImageItemImpl::SaveXML(CJxUIXmlElement& parent) const
{
  CJxUIXmlElement* element = parent.AppendElement(kImageMenu);
  if (m_separator) {
    element->AppendAttribute(kIsSeparator, QStringLiteral("true"));
    return true;
  }
  // An empty uid is left out rather than written as an empty attribute.
  if (!GetUID().empty())
    element->AppendAttribute(kUID, GetUID().toQString());
  element->AppendAttribute(kName, m_name.toQString());
  element->AppendAttribute(kDefinitionRef, idOf(m_definition));
  if (m_definition) {
    element->AppendAttribute(kImageLib, m_library.toQString());
    element->AppendAttribute(kImage, m_image.toQString());
  } else {
    element->AppendAttribute(kTitle, m_title.toQString());
  }
  return m_children.SaveXML(*element);
}

// Needs a non-null base. The uid is not compared, since the collection has already paired the two
// items by it. Definitions are compared by id, as the base may hold a different object for the
// same command.
bool CJxUIImageItemImpl::CreateDiff(CJxUIXmlElement& record, const CJxUIImageItemImpl* base) const
{
  bool written = false;
  auto put = [&](const QString& name, const QString& mine, const QString& theirs) {
    if (mine != theirs) {
      record.SetAttribute(name, mine);
      written = true;
    }
  };
  put(kName, m_name.toQString(), base->m_name.toQString());
  put(kDefinitionRef, idOf(m_definition), idOf(base->m_definition));
  put(kTitle, m_title.toQString(), base->m_title.toQString());
  put(kImage, m_image.toQString(), base->m_image.toQString());
  put(kImageLib, m_library.toQString(), base->m_library.toQString());
  // Children the base has and this item lost are records too.
  if (m_children.GetCount() || base->m_children.GetCount())
    written = m_children.CreateDiff(record, &base->m_children) || written;
  return written;
}

void CJxUIImageItemImpl::ApplyDiff(const CJxUIXmlElement& record)
{
  if (record.HasAttribute(kName))
    SetName(CJxString(record.GetAttribute(kName)));
  // An empty reference is still an attribute present: definitionOf gives null for it, and the item
  // loses its definition.
  if (record.HasAttribute(kDefinitionRef))
    SetDefinition(definitionOf(GetOwnerGroup(), record.GetAttribute(kDefinitionRef)));
  if (record.HasAttribute(kTitle))
    m_title = CJxString(record.GetAttribute(kTitle));
  if (record.HasAttribute(kImage))
    m_image = CJxString(record.GetAttribute(kImage));
  if (record.HasAttribute(kImageLib))
    m_library = CJxString(record.GetAttribute(kImageLib));
  // The child records lie in this same record, next to the item's attributes, just as CreateDiff
  // put them there.
  m_children.ApplyDiff(record);
}

// The collection

CJxUIImageItemCollectionImpl::~CJxUIImageItemCollectionImpl() { Clear(true); }

// Takes ownership on success. Nothing stops an item from being added twice, which Clear allows
// for. The owner group is set before the uid check, and an item that already has a group keeps it.
bool CJxUIImageItemCollectionImpl::Add(CJxUIImageItem* item)
{
  auto* added = dynamic_cast<CJxUIImageItemImpl*>(item);
  if (!added)
    return false;
  if (!added->GetOwnerGroup() && m_ownerGroup)
    added->SetOwnerGroup(m_ownerGroup);
  CheckItemUID(added);
  m_items.push_back(added);
  return true;
}

bool CJxUIImageItemCollectionImpl::Remove(CJxUIImageItem* item)
{
  auto it = std::find(m_items.begin(), m_items.end(), item);
  if (!item || it == m_items.end())
    return false;
  // The pointer is copied out before the erase, which invalidates the iterator. Only the first
  // occurrence goes, and the item, now without a definition, belongs to the caller.
  CJxUIImageItemImpl* taken = *it;
  m_items.erase(it);
  taken->SetDefinition(nullptr);
  return true;
}

CJxUIImageItem* CJxUIImageItemCollectionImpl::GetItem(unsigned int index) const { return GetItemImpl(index); }

CJxUIImageItemImpl* CJxUIImageItemCollectionImpl::GetItemImpl(unsigned int index) const
{
  // An index beyond the end gives null, not an exception.
  return index < m_items.size() ? m_items[index] : nullptr;
}

void CJxUIImageItemCollectionImpl::Clear(bool destroy)
{
  // The list is emptied by the swap before any item is destroyed, so the collection never shows
  // pointers to deleted items. With destroy false the items live on and the caller is responsible
  // for them.
  OdArray<CJxUIImageItemImpl*> items;
  items.swap(m_items);
  if (!destroy)
    return;
  // An item added twice is destroyed once.
  std::set<CJxUIImageItemImpl*> destroyed;
  for (CJxUIImageItemImpl* item : items) {
    if (!destroyed.insert(item).second)
      continue;
    item->SetParent(nullptr);
    item->SetDefinition(nullptr);
    delete item;
  }
}

bool CJxUIImageItemCollectionImpl::Has(const CJxUIImageItem* item) const
{
  return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}

void CJxUIImageItemCollectionImpl::SetOwnerGroup(CJxUIGroup* group)
{
  m_ownerGroup = group;
  for (CJxUIImageItemImpl* item : m_items)
    item->SetOwnerGroup(group);
}

CJxUIImageItemImpl* CJxUIImageItemCollectionImpl::GetItem(const CJxString& name) const
{
  // Separators have their name emptied, so an empty name must not be looked up here.
  if (name.empty())
    return nullptr;
  for (CJxUIImageItemImpl* item : m_items)
    if (item->GetName().compare(name) == 0)
      return item;
  return nullptr;
}

// Unlike the lookup by name above, this one ignores case.
CJxUIImageItemImpl* CJxUIImageItemCollectionImpl::Find(const CJxString& name) const
{
  for (CJxUIImageItemImpl* item : m_items)
    if (item->GetName().toQString().compare(name.toQString(), Qt::CaseInsensitive) == 0)
      return item;
  return nullptr;
}

// Separators are passed over because records refer to them by index, not by uid.
CJxUIImageItemImpl* CJxUIImageItemCollectionImpl::FindByUID(const CJxString& uid) const
{
  for (CJxUIImageItemImpl* item : m_items)
    if (!item->IsSeparator() && item->GetUID().compare(uid) == 0)
      return item;
  return nullptr;
}

bool CJxUIImageItemCollectionImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  for (const CJxUIXmlElement* child : element.GetChildElements(kImageMenu)) {
    auto* item = new CJxUIImageItemImpl(CJxString(), CJxString());
    // The group is set before loading so that the item's definition and its children are resolved
    // for that group.
    item->SetOwnerGroup(group);
    item->LoadXML(*child, group);
    // This has to be noted before Add, whose uid check may fill in a missing uid.
    const bool named = !item->GetUID().empty();
    if (!Add(item)) {
      delete item;
      continue;
    }
    // A uid given here must not be one the file gives another item.
    if (group && !named)
      group->DeduplicateLoadedUID(CJxUIGroupImpl::kImageItems, item, GetCollectionPrefix(), false);
  }
  return true;
}

bool CJxUIImageItemCollectionImpl::SaveXML(CJxUIXmlElement& element) const
{
  for (const CJxUIImageItemImpl* item : m_items)
    item->SaveXML(element);
  return true;
}

// Compares by raw position. With base A, separator, B and current A, B, item B is found at base
// position 2 but stands at 1, giving a "moved" record with new_index 1, and the unmatched
// separator gives a "removed" record with index 1. Returns whether a record was written; without a
// base, each item counts as added.
bool CJxUIImageItemCollectionImpl::CreateDiff(CJxUIXmlElement& container, const CJxUIImageItemCollectionImpl* base) const
{
  const unsigned int baseCount = base ? base->GetCount() : 0;
  std::vector<bool> matched(baseCount, false);
  bool written = false;
  for (unsigned int i = 0; i < m_items.size(); ++i) {
    const CJxUIImageItemImpl* item = m_items[i];
    if (item->IsSeparator()) {
      // Separators pair only when both lists have one at the same index. One that has shifted is
      // recorded as added here and removed below.
      if (i < baseCount && base->m_items[i]->IsSeparator()) {
        matched[i] = true;
        continue;
      }
      container.AppendElement(QStringLiteral("added"))->SetAttribute(kIndex, int(i));
      written = true;
      continue;
    }
    int at = -1;
    // Skipping base items already matched keeps the pairing one to one, even when several items
    // share a uid.
    for (unsigned int n = 0; n < baseCount && at < 0; ++n)
      if (!matched[n] && !base->m_items[n]->IsSeparator() && base->m_items[n]->GetUID().compare(item->GetUID()) == 0)
        at = int(n);
    if (at < 0) {
      CJxUIXmlElement* added = container.AppendElement(QStringLiteral("added"));
      added->SetAttribute(kUID, item->GetUID().toQString());
      added->SetAttribute(kIndex, int(i));
      item->SaveXML(*added);
      written = true;
      continue;
    }
    matched[size_t(at)] = true;
    CJxUIXmlElement* changed = container.AppendElement(QStringLiteral("changed"));
    changed->SetAttribute(kUID, item->GetUID().toQString());
    // The record is filled in place and taken out again if neither the item nor its children
    // differ.
    if (item->CreateDiff(*changed, base->m_items[unsigned(at)]))
      written = true;
    else
      container.TakeChild(changed);
    // An item can be both changed and moved; these are separate records with the same uid.
    if (unsigned(at) != i) {
      CJxUIXmlElement* moved = container.AppendElement(QStringLiteral("moved"));
      moved->SetAttribute(kUID, item->GetUID().toQString());
      moved->SetAttribute(kNewIndex, int(i));
      written = true;
    }
  }
  for (unsigned int n = 0; n < baseCount; ++n) {
    if (matched[n])
      continue;
    CJxUIXmlElement* removed = container.AppendElement(QStringLiteral("removed"));
    if (base->m_items[n]->IsSeparator())
      removed->SetAttribute(kIndex, int(n));
    else
      removed->SetAttribute(kUID, base->m_items[n]->GetUID().toQString());
    written = true;
  }
  return written;
}

void CJxUIImageItemCollectionImpl::ApplyDiff(const CJxUIXmlElement& container)
{
  // What the records remove is found before anything is taken out, so that
  // the positions of separators are those of the collection as it was.
  std::vector<CJxUIImageItemImpl*> removals;
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("removed"))) {
    CJxUIImageItemImpl* item = nullptr;
    const QString uid = record->GetAttribute(kUID);
    if (!uid.isEmpty()) {
      item = FindByUID(CJxString(uid));
    } else if (record->HasAttribute(kIndex)) {
      bool ok = false;
      const int index = record->GetAttribute(kIndex).toInt(&ok);
      // The index counts only if a separator really stands there, so a mismatched record cannot
      // take out an ordinary item.
      if (ok && index >= 0 && unsigned(index) < m_items.size() && m_items[unsigned(index)]->IsSeparator())
        item = m_items[unsigned(index)];
    }
    // Two records may name the same item, which must be deleted only once.
    if (item && std::find(removals.begin(), removals.end(), item) == removals.end())
      removals.push_back(item);
  }
  for (CJxUIImageItemImpl* item : removals) {
    Remove(item);
    delete item;
  }
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("changed")))
    if (CJxUIImageItemImpl* item = FindByUID(CJxString(record->GetAttribute(kUID))))
      item->ApplyDiff(*record);
  std::map<int, CJxUIImageItemImpl*> placements;
  std::set<CJxUIImageItemImpl*> made;
  // Reserves a position, the later record winning. A displaced item made here is deleted because
  // nothing else owns it yet, whereas a displaced existing item simply stays where it is in the
  // collection.
  auto note = [&](int position, CJxUIImageItemImpl* item) {
    auto it = placements.find(position);
    if (it != placements.end() && made.count(it->second) && it->second != item) {
      made.erase(it->second);
      delete it->second;
    }
    placements[position] = item;
  };
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("added"))) {
    // QString::toInt gives 0 for text it cannot read, so such a record places its item at the
    // front.
    const int index = record->GetAttribute(kIndex).toInt();
    if (index < 0)
      continue;
    const QString uid = record->GetAttribute(kUID);
    auto* item = new CJxUIImageItemImpl(CJxString(), CJxString(uid));
    // A record without a uid stands for a separator, as CreateDiff writes it. The uid check is
    // called directly because the item enters the list without passing through Add.
    if (uid.isEmpty()) {
      item->SetToSeparator();
      item->SetOwnerGroup(m_ownerGroup);
      CheckItemUID(item);
    } else {
      item->SetOwnerGroup(m_ownerGroup);
      if (const CJxUIXmlElement* content = record->GetFirstChildElement(kImageMenu))
        item->LoadXML(*content, dynamic_cast<CJxUIGroupImpl*>(m_ownerGroup));
    }
    made.insert(item);
    note(index, item);
  }
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("moved"))) {
    const int index = record->GetAttribute(kNewIndex).toInt();
    if (index < 0)
      continue;
    if (CJxUIImageItemImpl* item = FindByUID(CJxString(record->GetAttribute(kUID))))
      note(index, item);
  }
  // The map yields positions in ascending order, so places to the left are settled before each
  // insertion. Turning A, B, C into C, A, B with C to 0, A to 1 and B to 2 gives C, A, B after the
  // first step, and the later steps keep it.
  for (const auto& placement : placements) {
    auto it = std::find(m_items.begin(), m_items.end(), placement.second);
    if (it != m_items.end())
      m_items.erase(it);
    // The size is taken after the item's old place is erased. In that example B is erased from
    // three items, 2 < 2 fails, and B is appended; positions beyond the end are appended as well.
    if (size_t(placement.first) < m_items.size())
      m_items.insert(m_items.begin() + placement.first, placement.second);
    else
      m_items.push_back(placement.second);
  }
}
