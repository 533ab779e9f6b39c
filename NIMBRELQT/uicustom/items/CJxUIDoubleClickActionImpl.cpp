/*
 * Maps object classes to command definitions and carries that mapping between XML, CUI import and
 * diff records. An action holds a counted use of its definition, and the changes to it pass
 * through SetDefinition so that the counts stay balanced. Definitions are found by id in the
 * owning group at the moment of loading, so the group's definitions have to be there first. The
 * collection owns its actions; loaders build a fresh action, fill it, offer it to Add and delete
 * it themselves when Add refuses.
 */
#include "CJxUIDoubleClickActionImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIXmlElement.h"
#include "JxUIManager.h"
#include <OdError.h>
#include <QString>
#include <algorithm>

namespace {

const QString kUid = QStringLiteral("uid");
// Diff records name an action by this key, while the action's own element carries the same value
// under "uid".
const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kClass = QStringLiteral("class");
const QString kDefinitionRef = QStringLiteral("definition_ref");
const QString kObsolete = QStringLiteral("obsolete");
const QString kAction = QStringLiteral("action");

// Gives null for an empty id, a null group or a group of another implementation, so passing the
// result to SetDefinition clears the definition in these cases.
CJxUIItemDefinition* definitionOf(CJxUIGroup* group, const QString& id)
{
  auto* owner = dynamic_cast<CJxUIGroupImpl*>(group);
  return owner && !id.isEmpty() ? owner->GetUIItemDefinitionsImpl()->FindItem(CJxString(id)) : nullptr;
}

// No definition becomes an empty string, which definitionOf turns back into null when the value is
// read again.
QString idOf(const CJxUIItemDefinition* definition)
{
  return definition ? definition->GetId().toQString() : QString();
}

} // namespace

CJxUIDoubleClickActionImpl::CJxUIDoubleClickActionImpl(const CJxString& uid, const CJxString& objectClass)
  : m_uid(uid), m_objectClass(objectClass)
{
}

// Dropping the use touches the definition, so a definition must outlive the actions that still
// refer to it.
CJxUIDoubleClickActionImpl::~CJxUIDoubleClickActionImpl() { SetDefinition(nullptr); }

void CJxUIDoubleClickActionImpl::SetDefinition(CJxUIItemDefinition* definition)
{
  // The new use is counted before the old one is given back, so setting the definition already
  // held never lets its count dip in between. A definition of another implementation is stored
  // without being counted.
  if (auto* added = dynamic_cast<CJxUIItemDefinitionImpl*>(definition))
    added->AddRef();
  if (auto* dropped = dynamic_cast<CJxUIItemDefinitionImpl*>(m_definition))
    dropped->DelRef();
  m_definition = definition;
}

CJxUIDoubleClickActionsCollectionImpl::~CJxUIDoubleClickActionsCollectionImpl()
{
  // Add refuses an action already held, so no pointer is deleted twice here.
  for (CJxUIDoubleClickActionImpl* action : m_items)
    delete action;
}

// On false the caller still owns the action; on true the collection does. Only an empty uid is
// filled in. A uid the action brings along is kept even if another action bears it, and FindByUID
// then returns the earlier one.
bool CJxUIDoubleClickActionsCollectionImpl::Add(CJxUIDoubleClickAction* given)
{
  auto* action = dynamic_cast<CJxUIDoubleClickActionImpl*>(given);
  if (!action || Has(action))
    return false;
  if (!action->GetOwnerGroup() && m_ownerGroup)
    action->SetOwnerGroup(m_ownerGroup);
  if (action->GetUID().empty()) {
    // The first candidate no action of the collection bears.
    auto* group = dynamic_cast<CJxUIGroupImpl*>(m_ownerGroup);
    CJxString uid;
    // The group's counter advances on each try, taken or not. With the counter at 5 and "DCA_5"
    // already held, the loop tries 5, then settles on "DCA_6" and leaves the counter at 7.
    do
      uid = group ? CJxString(QStringLiteral("DCA_%1").arg(group->GetNextUIDIndex(CJxUIGroupImpl::kDoubleClickActions)++))
                  : JxCreateUniqueID();
    while (FindByUID(uid));
    action->SetUID(uid);
  }
  m_items.push_back(action);
  return true;
}

bool CJxUIDoubleClickActionsCollectionImpl::Remove(CJxUIDoubleClickAction* given)
{
  auto* action = dynamic_cast<CJxUIDoubleClickActionImpl*>(given);
  // A null or foreign action is simply not found, since Add never stores a null pointer.
  auto it = std::find(m_items.begin(), m_items.end(), action);
  if (it == m_items.end())
    return false;
  m_items.erase(it);
  action->SetDefinition(nullptr);
  return true;
}

bool CJxUIDoubleClickActionsCollectionImpl::Has(const CJxUIDoubleClickAction* action) const
{
  return std::find_if(m_items.begin(), m_items.end(), [action](const CJxUIDoubleClickActionImpl* held) {
           return static_cast<const CJxUIDoubleClickAction*>(held) == action;
         }) != m_items.end();
}

CJxUIDoubleClickActionImpl* CJxUIDoubleClickActionsCollectionImpl::GetItem(unsigned int index) const
{
  if (index >= m_items.size())
    throw OdError(eInvalidIndex);
  return m_items[index];
}

CJxUIDoubleClickActionImpl* CJxUIDoubleClickActionsCollectionImpl::GetItem(const CJxString& objectClass) const
{
  // Actions imported from CUI have an empty class, and without this check an empty name would
  // match the first of them.
  if (objectClass.empty())
    return nullptr;
  for (CJxUIDoubleClickActionImpl* action : m_items)
    if (action->GetObjectClass().compare(objectClass) == 0)
      return action;
  return nullptr;
}

CJxUIDoubleClickActionImpl* CJxUIDoubleClickActionsCollectionImpl::FindByUID(const CJxString& uid) const
{
  for (CJxUIDoubleClickActionImpl* action : m_items)
    if (action->GetUID().compare(uid) == 0)
      return action;
  return nullptr;
}

// One action

bool CJxUIDoubleClickActionImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  m_uid = CJxString(element.GetAttribute(kUid));
  m_name = CJxString(element.GetAttribute(kName));
  m_objectClass = CJxString(element.GetAttribute(kClass));
  // Loading through SetDefinition also gives back whatever definition the action held before.
  SetDefinition(definitionOf(group, element.GetAttribute(kDefinitionRef)));
  SetObsolete(element.HasAttribute(kObsolete) &&
              element.GetAttribute(kObsolete).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
  return true;
}

bool CJxUIDoubleClickActionImpl::SaveXML(CJxUIXmlElement& parent) const
{
  CJxUIXmlElement* element = parent.AppendElement(kAction);
  element->AppendAttribute(kUid, m_uid.toQString());
  element->AppendAttribute(kName, m_name.toQString());
  element->AppendAttribute(kClass, m_objectClass.toQString());
  element->AppendAttribute(kDefinitionRef, idOf(m_definition));
  if (m_obsolete)
    element->AppendAttribute(kObsolete, QStringLiteral("true"));
  return true;
}

bool CJxUIDoubleClickActionImpl::LoadCUI(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  if (const CJxUIXmlElement* name = element.GetFirstChildElement(QStringLiteral("Name")))
    m_name = CJxString(name->GetText());
  // The id sits at MenuItem, MacroRef, MenuMacroID. If a level is missing, the id stays empty and
  // the definition is cleared. The uid is left as it is, so a freshly made action gets one from
  // Add.
  QString id;
  if (const CJxUIXmlElement* item = element.GetFirstChildElement(QStringLiteral("MenuItem")))
    if (const CJxUIXmlElement* macro = item->GetFirstChildElement(QStringLiteral("MacroRef")))
      id = macro->GetAttribute(QStringLiteral("MenuMacroID"));
  SetDefinition(definitionOf(group, id));
  return true;
}

bool CJxUIDoubleClickActionImpl::CreateDiff(CJxUIXmlElement& record, const CJxUIDoubleClickActionImpl* base) const
{
  bool written = false;
  if (m_name.compare(base->m_name) != 0) {
    record.SetAttribute(kName, m_name.toQString());
    written = true;
  }
  if (m_objectClass.compare(base->m_objectClass) != 0) {
    record.SetAttribute(kClass, m_objectClass.toQString());
    written = true;
  }
  // Definitions are compared by id, not by pointer, because the base may hold its own object for
  // the same command. A definition that was dropped is written as an empty reference, which
  // ApplyDiff reads as clearing it.
  if (idOf(m_definition) != idOf(base->m_definition)) {
    record.SetAttribute(kDefinitionRef, idOf(m_definition));
    written = true;
  }
  return written;
}

void CJxUIDoubleClickActionImpl::ApplyDiff(const CJxUIXmlElement& record)
{
  if (record.HasAttribute(kName))
    m_name = CJxString(record.GetAttribute(kName));
  if (record.HasAttribute(kClass))
    m_objectClass = CJxString(record.GetAttribute(kClass));
  if (record.HasAttribute(kDefinitionRef))
    SetDefinition(definitionOf(m_ownerGroup, record.GetAttribute(kDefinitionRef)));
}

// The collection

bool CJxUIDoubleClickActionsCollectionImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  for (const CJxUIXmlElement* child : element.GetChildElements(kAction)) {
    auto* action = new CJxUIDoubleClickActionImpl(CJxString(), CJxString());
    action->SetOwnerGroup(group);
    // The owner group is set beforehand, so Add leaves it alone and later diffs resolve references
    // in the same group.
    action->LoadXML(*child, group);
    // Actions of one uid each keep it, as the file gives them.
    if (action->IsObsolete() || !Add(action))
      delete action;
  }
  return true;
}

bool CJxUIDoubleClickActionsCollectionImpl::SaveXML(CJxUIXmlElement& element) const
{
  for (const CJxUIDoubleClickActionImpl* action : m_items)
    action->SaveXML(element);
  return true;
}

bool CJxUIDoubleClickActionsCollectionImpl::LoadCUI(const CJxUIXmlElement& root, CJxUIGroupImpl* group)
{
  for (const CJxUIXmlElement* child : root.GetChildElements(QStringLiteral("DoubleClickAction"))) {
    auto* action = new CJxUIDoubleClickActionImpl(CJxString(), CJxString());
    action->SetOwnerGroup(group);
    action->LoadCUI(*child, group);
    if (!Add(action))
      delete action;
  }
  return true;
}

// Pairs actions by uid. With base uids 1, 2 and current uids 2, 3, action 2 yields a "changed"
// record if its content differs, 3 an "added" and 1 a "removed" one. A different order alone
// yields no record. Without a base, each action is recorded as added.
bool CJxUIDoubleClickActionsCollectionImpl::CreateDiff(CJxUIXmlElement& container,
                                                       const CJxUIDoubleClickActionsCollectionImpl* base) const
{
  std::vector<CJxUIDoubleClickActionImpl*> unmatched;
  if (base)
    unmatched = base->m_items;
  for (const CJxUIDoubleClickActionImpl* action : m_items) {
    const CJxUIDoubleClickActionImpl* held = base ? base->FindByUID(action->GetUID()) : nullptr;
    if (held) {
      CJxUIXmlElement* changed = container.AppendElement(QStringLiteral("changed"));
      changed->SetAttribute(kId, action->GetUID().toQString());
      // The record is appended before the comparison so that it can be filled in place, and is
      // taken out again when nothing differs.
      if (!action->CreateDiff(*changed, held))
        container.TakeChild(changed);
      auto left = std::find(unmatched.begin(), unmatched.end(), held);
      // Two actions sharing a uid both pair with the same base action, which the first of them has
      // already struck off.
      if (left != unmatched.end())
        unmatched.erase(left);
    } else {
      action->SaveXML(*container.AppendElement(QStringLiteral("added")));
    }
  }
  for (const CJxUIDoubleClickActionImpl* action : unmatched)
    container.AppendElement(QStringLiteral("removed"))->SetAttribute(kId, action->GetUID().toQString());
  return true;
}

void CJxUIDoubleClickActionsCollectionImpl::ApplyDiff(const CJxUIXmlElement& container)
{
  // Removals run first and additions last, so "changed" records are looked up only among actions
  // that were here before and remain.
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("removed")))
    if (CJxUIDoubleClickActionImpl* action = FindByUID(CJxString(record->GetAttribute(kId)))) {
      // Remove only hands the action back, so it has to be deleted here.
      Remove(action);
      delete action;
    }
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("changed")))
    if (CJxUIDoubleClickActionImpl* action = FindByUID(CJxString(record->GetAttribute(kId))))
      action->ApplyDiff(*record);
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("added"))) {
    auto* action = new CJxUIDoubleClickActionImpl(CJxString(), CJxString());
    action->SetOwnerGroup(m_ownerGroup);
    // A record without an "action" child leaves the new action blank, and Add then gives it a
    // generated uid.
    if (const CJxUIXmlElement* content = record->GetFirstChildElement(kAction))
      action->LoadXML(*content, dynamic_cast<CJxUIGroupImpl*>(m_ownerGroup));
    if (!Add(action))
      delete action;
  }
}
