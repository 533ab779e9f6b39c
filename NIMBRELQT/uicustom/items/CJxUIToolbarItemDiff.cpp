// Patch records of toolbars: how a collection of toolbars (or the entries
// of one) differs from a base, and replaying those records on another
// collection. Items are matched by uid, separators by position.
#include "CJxUIGroupImpl.h"
#include "JxUIKinds.h"
#include "CJxUIToolbarItemCollectionImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxUIXmlElement.h"
#include "JxUIManager.h"
#include <CJxUI.h>
#include <CJxUIItemDefinition.h>
#include <CJxUIItemDefinitionCollection.h>
#include <algorithm>
#include <map>

namespace {

const QString kUID = QStringLiteral("UID");
const QString kIndex = QStringLiteral("index");
const QString kNewIndex = QStringLiteral("new_index");
const QString kName = QStringLiteral("name");
const QString kDefinitionRef = QStringLiteral("definition_ref");
const QString kOnByDefault = QStringLiteral("on_by_default");
const QString kMovable = QStringLiteral("movable");
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// No definition gives an empty id, so two items without one compare as equal in CreateDiff.
CJxString definitionId(const CJxUIItemDefinition* definition)
{
  return definition ? definition->GetId() : CJxString();
}

void destroyItem(CJxUIToolbarItemImpl* item)
{
  if (CJxUI* ui = JxGetUI())
    ui->DestroyToolbarItem(item);
  else
    delete item;
}

CJxUIToolbarItemImpl* newItem()
{
  CJxUI* ui = JxGetUI();
  CJxUIToolbarItem* made = ui ? ui->CreateToolbarItem(CJxUI::kToolbarButton, CJxString())
                              : new CJxUIToolbarItemImpl(CJxUI::kToolbarButton, CJxString());
  // The cast is unchecked: it relies on the manager making CJxUIToolbarItemImpl objects.
  return static_cast<CJxUIToolbarItemImpl*>(made);
}

// The whole-number attributes of a top-level toolbar, with their getters
// and setters.
struct NumberField {
  // Both the attribute CreateDiff writes and the one ApplyDiff looks for, so the two stay in step.
  const char* name;
  int (*get)(const CJxUIToolbarItemImpl&);
  void (*set)(CJxUIToolbarItemImpl&, int);
};

const NumberField kNumberFields[] = {
  {"orientation", [](const CJxUIToolbarItemImpl& t) { return int(t.GetOrientation()); },
   [](CJxUIToolbarItemImpl& t, int v) {
     CJxUI::_Orientation orientation;
     if (JxUIKinds::Orientation(v, orientation))
       t.SetOrientation(orientation);
   }},
  {"def_x_location", [](const CJxUIToolbarItemImpl& t) { return t.GetDefXLocation(); },
   [](CJxUIToolbarItemImpl& t, int v) { t.SetDefXLocation(v); }},
  {"def_y_location", [](const CJxUIToolbarItemImpl& t) { return t.GetDefYLocation(); },
   [](CJxUIToolbarItemImpl& t, int v) { t.SetDefYLocation(v); }},
  {"rows", [](const CJxUIToolbarItemImpl& t) { return t.GetRows(); },
   [](CJxUIToolbarItemImpl& t, int v) { t.SetRows(v); }},
  {"dock_row", [](const CJxUIToolbarItemImpl& t) { return t.GetDockRow(); },
   [](CJxUIToolbarItemImpl& t, int v) { t.SetDockRow(v); }},
  {"dock_column", [](const CJxUIToolbarItemImpl& t) { return t.GetDockColumn(); },
   [](CJxUIToolbarItemImpl& t, int v) { t.SetDockColumn(v); }},
};

} // namespace

// Walks this collection by position and pairs each item with an unused base item, then reports the
// base items left over. With base A, B and this B, C: B pairs with base position 1 but stands at
// 0, so it is moved with new_index 0; C is added at index 1; A is removed.
bool CJxUIToolbarItemCollectionImpl::CreateDiff(CJxUIXmlElement& element, CJxUIToolbarItemCollectionImpl* base,
                                                bool topLevel)
{
  const OdArray<CJxUIToolbarItemImpl*> none;
  const OdArray<CJxUIToolbarItemImpl*>& baseItems = base ? base->m_items : none;
  // A base item pairs at most once, so repeated uids pair off in order.
  std::vector<bool> matched(baseItems.size(), false);
  auto baseSeparatorAt = [&](size_t i) { return i < baseItems.size() && baseItems[i]->IsSeparator(); };
  bool written = false;
  for (size_t i = 0; i < m_items.size(); ++i) {
    CJxUIToolbarItemImpl* item = m_items[i];
    if (item->IsSeparator()) {
      // The uid of a separator is not used: it counts as unchanged just when the base has a
      // separator at the same position.
      if (baseSeparatorAt(i) && !matched[i]) {
        matched[i] = true;
        continue;
      }
      element.AppendElement(QStringLiteral("added"))->SetAttribute(kIndex, int(i));
      written = true;
      continue;
    }
    int at = -1;
    for (size_t j = 0; j < baseItems.size() && at < 0; ++j)
      if (!matched[j] && !baseItems[j]->IsSeparator() && baseItems[j]->GetUID().compare(item->GetUID()) == 0)
        at = int(j);
    if (at < 0) {
      if (baseSeparatorAt(i))
        element.AppendElement(QStringLiteral("removed"))->SetAttribute(kIndex, int(i));
      // A record with a uid and a nested toolbar element is what ApplyDiff reads back as a full
      // item; a bare index becomes a separator.
      CJxUIXmlElement* added = element.AppendElement(QStringLiteral("added"));
      added->SetAttribute(kUID, item->GetUID().toQString());
      added->SetAttribute(kIndex, int(i));
      item->SaveXML(*added, topLevel);
      written = true;
      continue;
    }
    matched[size_t(at)] = true;
    // The record is appended first because the item writes into it, and is taken out again when
    // the item found no difference.
    CJxUIXmlElement* changed = element.AppendElement(QStringLiteral("changed"));
    changed->SetAttribute(kUID, item->GetUID().toQString());
    if (item->CreateDiff(*changed, baseItems[size_t(at)], topLevel))
      written = true;
    else
      element.TakeChild(changed);
    // Positions are compared as they stand, so an insertion also moves what follows it: going from
    // A, B to X, A, B gives X added at 0, A moved to 1 and B moved to 2.
    if (size_t(at) != i) {
      CJxUIXmlElement* moved = element.AppendElement(QStringLiteral("moved"));
      moved->SetAttribute(kUID, item->GetUID().toQString());
      moved->SetAttribute(kNewIndex, int(i));
      written = true;
    }
  }
  for (size_t j = 0; j < baseItems.size(); ++j)
    if (!matched[j]) {
      element.AppendElement(QStringLiteral("removed"))
        ->SetAttribute(kUID, baseItems[j]->IsSeparator() ? QString() : baseItems[j]->GetUID().toQString());
      written = true;
    }
  return written;
}

// Works in passes, whatever the order of the records: removals, changes, then additions and moves,
// gathered by final position and carried out together. For A, B with A removed, B moved to 0 and C
// added at 1, the list becomes B, stays B after the move, and ends as B, C.
void CJxUIToolbarItemCollectionImpl::ApplyDiff(const CJxUIXmlElement& element, bool topLevel)
{
  // A record without a uid names the first item without one: a separator.
  auto find = [this](const QString& uid) -> CJxUIToolbarItemImpl* {
    for (CJxUIToolbarItemImpl* item : m_items)
      if ((item->IsSeparator() ? QString() : item->GetUID().toQString()) == uid)
        return item;
    return nullptr;
  };
  const std::vector<CJxUIXmlElement*> records = element.GetChildElements();
  for (const CJxUIXmlElement* record : records)
    if (record->GetName() == QLatin1String("removed"))
      if (CJxUIToolbarItemImpl* item = find(record->GetAttribute(kUID))) {
        Remove(item);
        destroyItem(item);
      }
  // A record with an empty uid is passed over here, since find would match it to a separator.
  for (const CJxUIXmlElement* record : records)
    if (record->GetName() == QLatin1String("changed"))
      if (CJxUIToolbarItemImpl* item = find(record->GetAttribute(kUID)))
        if (!record->GetAttribute(kUID).isEmpty())
          item->ApplyDiff(*record, topLevel);
  // Placements by position: a later record of a position wins, and a new
  // item that loses its place is not kept.
  std::map<int, CJxUIToolbarItemImpl*> placements;
  // An item already in the list that loses its slot is left where it stands; a new one is in no
  // list yet, so it has to be destroyed here.
  auto place = [&](int index, CJxUIToolbarItemImpl* item) {
    auto previous = placements.find(index);
    if (previous != placements.end() && previous->second != item && !Has(previous->second))
      destroyItem(previous->second);
    placements[index] = item;
  };
  for (const CJxUIXmlElement* record : records) {
    if (record->GetName() != QLatin1String("added"))
      continue;
    CJxUIToolbarItemImpl* item = newItem();
    const CJxUIXmlElement* content = record->GetFirstChildElement(QStringLiteral("toolbar"));
    if (record->GetAttribute(kUID).isEmpty() || !content) {
      item->SetToSeparator();
    } else {
      item->SetOwnerGroup(m_ownerGroup);
      // The cast gives null without an owner group, and LoadXML then looks up no definition.
      item->LoadXML(*content, dynamic_cast<CJxUIGroupImpl*>(m_ownerGroup), topLevel);
    }
    // A missing or unreadable index reads as 0, and a negative one is raised to 0.
    place(std::max(0, record->GetAttribute(kIndex).toInt()), item);
  }
  // Moves are placed after additions, so a move to the same position displaces the new item.
  for (const CJxUIXmlElement* record : records)
    if (record->GetName() == QLatin1String("moved"))
      if (CJxUIToolbarItemImpl* item = find(record->GetAttribute(kUID)))
        place(std::max(0, record->GetAttribute(kNewIndex).toInt()), item);
  // The map runs from the lowest position up, so an insertion does not push along an item placed
  // before it.
  for (auto& placement : placements) {
    CJxUIToolbarItemImpl* item = placement.second;
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it != m_items.end())
      m_items.erase(it);
    // A position past the end appends: 7 in a list of 3 becomes 3.
    m_items.insert(m_items.begin() + std::min<size_t>(size_t(placement.first), m_items.size()), item);
    item->SetParent(m_owner);
  }
}

// Writes an attribute just for what differs, so an absent attribute means unchanged when ApplyDiff
// reads the record.
bool CJxUIToolbarItemImpl::CreateDiff(CJxUIXmlElement& record, CJxUIToolbarItemImpl* base, bool topLevel)
{
  if (!base)
    return false;
  bool written = false;
  if (m_name.compare(base->m_name) != 0) {
    record.SetAttribute(kName, m_name.toQString());
    written = true;
  }
  // Ids are compared, not pointers, so separate definition objects with the same id count as
  // equal.
  if (definitionId(m_definition).compare(definitionId(base->m_definition)) != 0) {
    record.SetAttribute(kDefinitionRef, definitionId(m_definition).toQString());
    written = true;
  }
  // The entries of a toolbar are compared with topLevel false and end here, so the recursion goes
  // one level deep.
  if (!topLevel)
    return written;
  if (m_onByDefault != base->m_onByDefault) {
    record.SetAttribute(kOnByDefault, m_onByDefault ? kTrue : kFalse);
    written = true;
  }
  if (m_movable != base->m_movable) {
    record.SetAttribute(kMovable, m_movable ? kTrue : kFalse);
    written = true;
  }
  for (const NumberField& field : kNumberFields)
    if (field.get(*this) != field.get(*base)) {
      record.SetAttribute(QString::fromLatin1(field.name), field.get(*this));
      written = true;
    }
  if (m_children.GetCount() > 0 && m_children.CreateDiff(record, &base->m_children, false))
    written = true;
  return written;
}

void CJxUIToolbarItemImpl::ApplyDiff(const CJxUIXmlElement& record, bool topLevel)
{
  if (record.HasAttribute(kName))
    SetName(CJxString(record.GetAttribute(kName)));
  // Presence counts, not content: an empty reference clears the definition, and so does an id
  // found nowhere.
  if (record.HasAttribute(kDefinitionRef)) {
    // The item's own group first, so that a group the manager does not hold
    // (one a migration loads) keeps its buttons' commands; then every group.
    const CJxString id(record.GetAttribute(kDefinitionRef));
    CJxUIItemDefinition* definition = nullptr;
    if (!id.empty()) {
      if (CJxUIGroup* owner = GetOwnerGroup())
        definition = owner->GetUIItemDefinitions()->FindItem(id);
      if (!definition)
        if (CJxUI* ui = JxGetUI())
          definition = ui->FindItem(CJxString(), id);
    }
    SetDefinition(definition);
  }
  if (!topLevel)
    return;
  if (record.HasAttribute(kOnByDefault))
    m_onByDefault = record.GetAttribute(kOnByDefault) == kTrue;
  // The field is set directly because SetMovable does nothing without a manager and a main frame.
  if (record.HasAttribute(kMovable))
    m_movable = record.GetAttribute(kMovable) == kTrue;
  for (const NumberField& field : kNumberFields)
    if (record.HasAttribute(QString::fromLatin1(field.name)))
      field.set(*this, record.GetAttribute(QString::fromLatin1(field.name)).toInt());
  m_children.ApplyDiff(record, false);
}
