/*
 * Implements numbered buttons that refer to command definitions, and the collection that owns
 * them. A button counts its use of a definition through SetDefinition, which the constructor, the
 * loaders, ApplyDiff and the destructor go through, so the counts stay balanced. The collection
 * keeps a vector for order and a set for membership, and Add and Remove must change both together.
 * Definitions are stored in files by id and looked up in the group, so a button needs its group
 * before a definition can be resolved. Diff records pair buttons by number, not by uid.
 */
#include "CJxUIButtonImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIXmlElement.h"
#include "JxUIManager.h"
#include <QString>
#include <algorithm>

namespace {

const QString kUid = QStringLiteral("UID");
const QString kName = QStringLiteral("name");
const QString kDefinitionRef = QStringLiteral("definition_ref");
// This is the button's own value in a "click" element or a changed record, while "button_number"
// below is the key that tells which button a diff record is about.
const QString kButtonNum = QStringLiteral("button_num");
const QString kButtonNumber = QStringLiteral("button_number");
const QString kObsolete = QStringLiteral("obsolete");
const QString kClick = QStringLiteral("click");

CJxUIItemDefinition* definitionOf(CJxUIGroup* group, const QString& id)
{
  // Gives null for an empty id or a group that is not a CJxUIGroupImpl, so callers can pass an
  // attribute's text unchecked.
  auto* owner = dynamic_cast<CJxUIGroupImpl*>(group);
  return owner && !id.isEmpty() ? owner->GetUIItemDefinitionsImpl()->FindItem(CJxString(id)) : nullptr;
}

QString idOf(const CJxUIItemDefinition* definition)
{
  return definition ? definition->GetId().toQString() : QString();
}

// Decimal text; anything else reads as 0.
int numberOf(const QString& text)
{
  // "3" gives 3, while "3a" gives 0 because toInt rejects the whole text.
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok ? value : 0;
}

} // namespace

CJxUIButtonImpl::CJxUIButtonImpl(CJxUIItemDefinition* definition, int button, const CJxString&) : m_button(button)
{
  // m_definition is still null from its initializer, so this counts the new use and gives none
  // back.
  SetDefinition(definition);
}

// Giving the use back touches the definition, so a definition must outlive the buttons that still
// refer to it.
CJxUIButtonImpl::~CJxUIButtonImpl() { SetDefinition(nullptr); }

void CJxUIButtonImpl::SetDefinition(CJxUIItemDefinition* definition)
{
  // The new use is counted before the old one is given back. Setting the same definition again
  // takes a count of 1 to 2 and back to 1, so it does not pass through 0.
  if (auto* added = dynamic_cast<CJxUIItemDefinitionImpl*>(definition))
    added->AddRef();
  if (auto* dropped = dynamic_cast<CJxUIItemDefinitionImpl*>(m_definition))
    dropped->DelRef();
  m_definition = definition;
}

bool CJxUIButtonImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroup* group)
{
  m_uid = CJxString(element.GetAttribute(kUid));
  m_name = CJxString(element.GetAttribute(kName));
  SetDefinition(definitionOf(group, element.GetAttribute(kDefinitionRef)));
  m_button = numberOf(element.GetAttribute(kButtonNum));
  // "TRUE" counts as obsolete, but "1" does not.
  m_obsolete = element.HasAttribute(kObsolete) &&
               element.GetAttribute(kObsolete).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  return true;
}

bool CJxUIButtonImpl::SaveXML(CJxUIXmlElement& parent) const
{
  CJxUIXmlElement* element = parent.AppendElement(kClick);
  if (!m_uid.empty())
    element->AppendAttribute(kUid, m_uid.toQString());
  element->AppendAttribute(kName, m_name.toQString());
  // A null definition is written as an empty reference, which definitionOf turns back into null on
  // loading.
  element->AppendAttribute(kDefinitionRef, idOf(m_definition));
  element->AppendAttribute(kButtonNum, QString::number(m_button));
  if (m_obsolete)
    element->AppendAttribute(kObsolete, QStringLiteral("true"));
  return true;
}

bool CJxUIButtonImpl::LoadCUI(const CJxUIXmlElement& element, CJxUIGroup* group, int number)
{
  // The number is set even when the import then fails; the collection deletes such a button.
  m_button = number;
  QString id;
  if (const CJxUIXmlElement* item = element.FindFirst(QStringLiteral("MenuItem")))
    if (const CJxUIXmlElement* macro = item->FindFirst(QStringLiteral("MacroRef")))
      id = macro->GetAttribute(QStringLiteral("MenuMacroID"));
  CJxUIItemDefinition* definition = definitionOf(group, id);
  if (!definition)
    return false;
  // The name is taken from the definition, not from the CUI element.
  m_name = definition->GetName();
  SetDefinition(definition);
  return true;
}

bool CJxUIButtonImpl::CreateDiff(CJxUIXmlElement& record, const CJxUIButtonImpl* base) const
{
  bool written = false;
  // The base must not be null. Uid and obsolete flag are not compared. The collection pairs
  // buttons of equal number, so for its records this first test finds no difference.
  if (m_button != base->m_button) {
    record.SetAttribute(kButtonNum, m_button);
    written = true;
  }
  if (m_name.compare(base->m_name) != 0) {
    record.SetAttribute(kName, m_name.toQString());
    written = true;
  }
  // Comparing ids rather than pointers lets two groups, each with its own definition objects,
  // count as equal.
  if (idOf(m_definition) != idOf(base->m_definition)) {
    record.SetAttribute(kDefinitionRef, idOf(m_definition));
    written = true;
  }
  return written;
}

void CJxUIButtonImpl::ApplyDiff(const CJxUIXmlElement& record)
{
  // Attributes that are absent leave their fields alone, unlike LoadXML, which sets them all. A
  // present but empty "definition_ref" clears the definition.
  if (record.HasAttribute(kButtonNum))
    m_button = numberOf(record.GetAttribute(kButtonNum));
  if (record.HasAttribute(kName))
    m_name = CJxString(record.GetAttribute(kName));
  if (record.HasAttribute(kDefinitionRef))
    SetDefinition(definitionOf(m_ownerGroup, record.GetAttribute(kDefinitionRef)));
}

// The collection

CJxUIButtonsCollectionImpl::~CJxUIButtonsCollectionImpl()
{
  for (CJxUIButtonImpl* button : m_items)
    delete button;
}

bool CJxUIButtonsCollectionImpl::Add(CJxUIButton* item)
{
  auto* button = dynamic_cast<CJxUIButtonImpl*>(item);
  // A refused button still belongs to the caller, who has to delete it. Holding one twice would
  // make the destructor delete it twice.
  if (!button || m_held.count(button))
    return false;
  if (!button->GetOwnerGroup() && m_ownerGroup)
    button->SetOwnerGroup(m_ownerGroup);
  if (button->GetUID().empty()) {
    auto* group = dynamic_cast<CJxUIGroupImpl*>(m_ownerGroup);
    // The counter is used and then advanced: at 4 it gives MB_4 and leaves 5.
    button->SetUID(group ? CJxString(QStringLiteral("MB_%1").arg(group->GetNextUIDIndex(CJxUIGroupImpl::kButtons)++))
                         : JxCreateUniqueID());
  }
  m_items.push_back(button);
  m_held.insert(button);
  return true;
}

bool CJxUIButtonsCollectionImpl::Remove(CJxUIButton* item)
{
  auto* button = dynamic_cast<CJxUIButtonImpl*>(item);
  auto it = std::find(m_items.begin(), m_items.end(), button);
  if (it == m_items.end())
    return false;
  m_items.erase(it);
  // A button left in this set would be refused if it were added again, and its address would
  // dangle once the caller deletes it.
  m_held.erase(button);
  button->SetDefinition(nullptr);
  return true;
}

void CJxUIButtonsCollectionImpl::SetOwnerGorup(CJxUIGroup* group)
{
  m_ownerGroup = group;
  // Passes the group on to the buttons already held, which SetOwnerGroup does not do.
  for (CJxUIButtonImpl* button : m_items)
    button->SetOwnerGroup(group);
}

CJxUIButtonImpl* CJxUIButtonsCollectionImpl::GetItem(unsigned int index) const
{
  return index < m_items.size() ? m_items[index] : nullptr;
}

CJxUIButtonImpl* CJxUIButtonsCollectionImpl::GetButton(int number) const
{
  // Numbers need not be unique; the first button in list order answers.
  for (CJxUIButtonImpl* button : m_items)
    if (button->GetButton() == number)
      return button;
  return nullptr;
}

bool CJxUIButtonsCollectionImpl::LoadXML(const CJxUIXmlElement& container, CJxUIGroup* group)
{
  auto* owner = dynamic_cast<CJxUIGroupImpl*>(group);
  for (const CJxUIXmlElement* child : container.GetChildElements(kClick)) {
    auto* button = new CJxUIButtonImpl(nullptr, 0, CJxString());
    button->SetOwnerGroup(group);
    button->LoadXML(*child, group);
    // Must be read before Add fills in a missing uid, since DeduplicateLoadedUID is told whether
    // the uid came from the file.
    const bool fromFile = !button->GetUID().empty();
    if (button->IsObsolete() || !Add(button)) {
      delete button;
      continue;
    }
    if (owner)
      owner->DeduplicateLoadedUID(CJxUIGroupImpl::kButtons, button, CJxString(L"MB"), fromFile);
  }
  return true;
}

bool CJxUIButtonsCollectionImpl::SaveXML(CJxUIXmlElement& container) const
{
  for (const CJxUIButtonImpl* button : m_items)
    button->SaveXML(container);
  return true;
}

bool CJxUIButtonsCollectionImpl::LoadCUI(const CJxUIXmlElement& buttonGroup, CJxUIGroup* group)
{
  // Aliases are appended, so those of an earlier import stay.
  for (const CJxUIXmlElement* alias : buttonGroup.GetChildElements(QStringLiteral("Alias")))
    m_aliases.push_back(CJxString(alias->GetText()));
  bool result = true;
  int number = 2;
  for (const CJxUIXmlElement* item : buttonGroup.GetChildElements(QStringLiteral("ButtonItem"))) {
    auto* button = new CJxUIButtonImpl(nullptr, 0, CJxString());
    button->SetOwnerGroup(group);
    result = button->LoadCUI(*item, group, number);
    if (!result) {
      delete button;
      // Skips the increment below: if the second of three items names an unknown command, the
      // first becomes button 2 and the third becomes button 3.
      continue;
    }
    if (!Add(button))
      delete button;
    ++number;
  }
  return result;
}

bool CJxUIButtonsCollectionImpl::CreateDiff(CJxUIXmlElement& container, const CJxUIButtonsCollectionImpl* base) const
{
  // What is left here after pairing was removed. With buttons 2 and 3 in the base and a renamed 3
  // and a new 4 here, the records are changed 3, added 4 and removed 2.
  std::vector<CJxUIButtonImpl*> unmatched;
  if (base)
    unmatched = base->m_items;
  for (const CJxUIButtonImpl* button : m_items) {
    const CJxUIButtonImpl* held = base ? base->GetButton(button->GetButton()) : nullptr;
    if (held) {
      // Built outside the container and appended only when a difference was written, so unchanged
      // buttons leave no record.
      std::unique_ptr<CJxUIXmlElement> changed(new CJxUIXmlElement(QStringLiteral("changed")));
      changed->SetAttribute(kButtonNumber, button->GetButton());
      if (button->CreateDiff(*changed, held))
        container.AppendChild(std::move(changed));
      // A second button of the same number pairs with the same base button, which is then no
      // longer in the list.
      auto left = std::find(unmatched.begin(), unmatched.end(), held);
      if (left != unmatched.end())
        unmatched.erase(left);
    } else {
      button->SaveXML(*container.AppendElement(QStringLiteral("added")));
    }
  }
  for (const CJxUIButtonImpl* button : unmatched)
    container.AppendElement(QStringLiteral("removed"))->SetAttribute(kButtonNumber, button->GetButton());
  return true;
}

void CJxUIButtonsCollectionImpl::ApplyDiff(const CJxUIXmlElement& container)
{
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("removed")))
    if (CJxUIButtonImpl* button = GetButton(numberOf(record->GetAttribute(kButtonNumber)))) {
      // Remove unlinks the button from both containers but does not delete it, so both steps are
      // needed, in this order.
      Remove(button);
      delete button;
    }
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("changed")))
    if (CJxUIButtonImpl* button = GetButton(numberOf(record->GetAttribute(kButtonNumber))))
      button->ApplyDiff(*record);
  for (const CJxUIXmlElement* record : container.GetChildElements(QStringLiteral("added"))) {
    const CJxUIXmlElement* click = record->GetFirstChildElement(kClick);
    if (!click)
      continue;
    auto* button = new CJxUIButtonImpl(nullptr, 0, CJxString());
    button->SetOwnerGroup(m_ownerGroup);
    button->LoadXML(*click, m_ownerGroup);
    // Add takes ownership only on success, so a refused button is deleted here.
    if (!Add(button))
      delete button;
  }
}
