/*
 * Keeps command definitions in a map sorted by id and moves them to and from XML, CUI elements and
 * patch records. Loading makes a blank definition, fills it from its element and adds it last,
 * because the id that becomes the key is known only then; one that is turned away is destroyed at
 * once. CreateDiff and ApplyDiff are counterparts, the second reading the records the first
 * writes. ApplyDiff edits changed definitions in place but leaves swapping or dropping held ones
 * to its caller.
 */
#include "CJxUIItemDefinitionCollectionImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIIteratorImpl.h"
#include "CJxUIXmlElement.h"
#include "JxUIManager.h"
#include <CJxUI.h>

namespace {

void destroyDefinition(CJxUIItemDefinition* definition)
{
  if (CJxUI* ui = JxGetUI())
    ui->DestroyItemDefinition(definition);
  else
    delete definition;
}

CJxUIItemDefinitionImpl* newDefinition()
{
  CJxUI* ui = JxGetUI();
  CJxUIItemDefinition* made = ui ? ui->CreateItemDefinition(CJxString(), nullptr)
                                 : new CJxUIItemDefinitionImpl(CJxString(), nullptr);
  // Unchecked cast: the manager has to create this very implementation class, as callers use the
  // result without a test.
  return static_cast<CJxUIItemDefinitionImpl*>(made);
}

const QString kId = QStringLiteral("id");

} // namespace

CJxUIItemDefinitionCollectionImpl::~CJxUIItemDefinitionCollectionImpl()
{
  // The map is emptied before anything is destroyed, so code that reaches this collection
  // meanwhile finds no entry of a dying definition.
  Map definitions;
  definitions.swap(m_definitions);
  for (auto& entry : definitions)
    if (entry.second && !entry.second->IsRuntime())
      destroyDefinition(entry.second);
}

bool CJxUIItemDefinitionCollectionImpl::Add(CJxUIItemDefinition* definition)
{
  // A refused definition stays with the caller. The key is a copy of the id taken now; Remove
  // looks up by the current id and would miss an entry whose definition was renamed.
  if (!definition || definition->GetId().empty() || m_definitions.count(definition->GetId()))
    return false;
  if (auto* impl = dynamic_cast<CJxUIItemDefinitionImpl*>(definition))
    if (!impl->GetOwnerGroup() && m_ownerGroup)
      impl->SetOwnerGroup(m_ownerGroup);
  // The hint makes ids that arrive in ascending order, as SaveXML writes them, cheap to insert;
  // others take the usual search.
  m_definitions.emplace_hint(m_definitions.end(), definition->GetId(), definition);
  return true;
}

CJxUIIterator<CJxUIItemDefinition>* CJxUIItemDefinitionCollectionImpl::CreateIterator()
{
  return new CJxUIIteratorImpl<CJxUIItemDefinition, Map>(m_definitions);
}

CJxUIItemDefinition* CJxUIItemDefinitionCollectionImpl::FindItem(const CJxString& id)
{
  auto it = m_definitions.find(id);
  return it == m_definitions.end() ? nullptr : it->second;
}

bool CJxUIItemDefinitionCollectionImpl::Has(const CJxUIItemDefinition* definition) const
{
  // Compares pointers, so another definition with an equal id does not count.
  for (const auto& entry : m_definitions)
    if (entry.second == definition)
      return true;
  return false;
}

bool CJxUIItemDefinitionCollectionImpl::Remove(const CJxUIItemDefinition* definition)
{
  // The entry of this very definition: another group's of the same id (an
  // add-in's user command of a name another add-in uses too) stays.
  if (!definition)
    return false;
  const auto found = m_definitions.find(definition->GetId());
  if (found == m_definitions.end() || found->second != definition)
    return false;
  m_definitions.erase(found);
  return true;
}

CJxUIItemDefinition* CJxUIItemDefinitionCollectionImpl::FindByCommandName(const CJxString& command) const
{
  for (const auto& entry : m_definitions)
    if (entry.second && entry.second->GetCommand() == command)
      return entry.second;
  return nullptr;
}

bool CJxUIItemDefinitionCollectionImpl::LoadXML(const CJxUIXmlElement& element)
{
  for (const CJxUIXmlElement* child : element.FindAll(QStringLiteral("definition"))) {
    CJxUIItemDefinitionImpl* definition = newDefinition();
    definition->SetOwnerGroup(m_ownerGroup);
    definition->LoadXML(*child);
    // Testing for obsolete first keeps such a definition from taking the id, which a later element
    // may still claim.
    if (definition->IsObsolete() || !Add(definition))
      destroyDefinition(definition);
  }
  return true;
}

bool CJxUIItemDefinitionCollectionImpl::SaveXML(CJxUIXmlElement& parent)
{
  CJxUIXmlElement* definitions = parent.AppendElement(QStringLiteral("definitions"));
  for (auto& entry : m_definitions)
    if (auto* definition = dynamic_cast<CJxUIItemDefinitionImpl*>(entry.second))
      definition->SaveXML(*definitions);
  return true;
}

bool CJxUIItemDefinitionCollectionImpl::LoadCUI(const CJxUIXmlElement& element)
{
  for (const CJxUIXmlElement* child : element.FindAll(QStringLiteral("MenuMacro"))) {
    CJxUIItemDefinitionImpl* definition = newDefinition();
    // The group must be set before LoadCUI, which already loads the small icon and may look for it
    // beside the group's file.
    definition->SetOwnerGroup(m_ownerGroup);
    definition->LoadCUI(*child);
    if (!Add(definition))
      destroyDefinition(definition);
  }
  return true;
}

bool CJxUIItemDefinitionCollectionImpl::CreateDiff(CJxUIXmlElement& element, CJxUIItemDefinitionCollectionImpl* base)
{
  // A copy from which matched ids are struck; the rest is gone from this collection. Base {A, B}
  // against {B, C} gives "added" C, "removed" A, and "changed" B if it differs.
  Map unmatched = base ? base->m_definitions : Map();
  for (auto& entry : m_definitions) {
    auto* definition = dynamic_cast<CJxUIItemDefinitionImpl*>(entry.second);
    if (!definition)
      continue;
    auto held = unmatched.find(entry.first);
    if (held != unmatched.end()) {
      // The key leads the record's attributes.
      CJxUIXmlElement* record = element.AppendElement(QStringLiteral("changed"));
      record->SetAttribute(kId, entry.first.toQString());
      // CreateDiff writes into the record, so it is appended first and taken out again when
      // nothing differs.
      if (!definition->CreateDiff(*record, dynamic_cast<CJxUIItemDefinitionImpl*>(held->second)))
        element.TakeChild(record);
      unmatched.erase(held);
    } else {
      definition->SaveXML(*element.AppendElement(QStringLiteral("added")));
    }
  }
  for (auto& entry : unmatched)
    element.AppendElement(QStringLiteral("removed"))->SetAttribute(kId, entry.first.toQString());
  return true;
}

void CJxUIItemDefinitionCollectionImpl::ApplyDiff(const CJxUIXmlElement& element, Replaced& replaced)
{
  // The definition stays in the map, so an "added" record of the same id still finds it below and
  // turns the null into a replacement.
  for (const CJxUIXmlElement* record : element.GetChildElements(QStringLiteral("removed")))
    if (auto* held = dynamic_cast<CJxUIItemDefinitionImpl*>(FindItem(CJxString(record->GetAttribute(kId)))))
      replaced[held] = nullptr;
  for (const CJxUIXmlElement* record : element.GetChildElements(QStringLiteral("changed")))
    if (auto* held = dynamic_cast<CJxUIItemDefinitionImpl*>(FindItem(CJxString(record->GetAttribute(kId)))))
      held->ApplyDiff(*record);
  for (const CJxUIXmlElement* record : element.GetChildElements(QStringLiteral("added"))) {
    CJxUIItemDefinitionImpl* definition = newDefinition();
    definition->SetOwnerGroup(m_ownerGroup);
    if (const CJxUIXmlElement* content = record->GetFirstChildElement(QStringLiteral("definition")))
      definition->LoadXML(*content);
    if (auto* held = dynamic_cast<CJxUIItemDefinitionImpl*>(FindItem(definition->GetId()))) {
      // The new definition is in no collection yet; the caller gets it through this map.
      replaced[held] = definition;
      continue;
    }
    if (!Add(definition))
      destroyDefinition(definition);
  }
}
