// The menu item in the model: links, the "menu" element, the CUI import and
// the patch records of one item.
#include "CJxUIMenuItemImpl.h"
#include "JxUIKinds.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIXmlElement.h"
#include "JxUIArrayDiff.h"
#include "JxUIManager.h"
#include "StringController.h"
#include <CJxUI.h>

namespace {

CJxUIItemDefinitionImpl* definitionImpl(CJxUIItemDefinition* definition)
{
  return dynamic_cast<CJxUIItemDefinitionImpl*>(definition);
}

// These names are shared by the group file, the patch records and, for the uid, the CUI import, so
// a changed spelling makes files already written unreadable.
const QString kUID = QStringLiteral("UID");
const QString kName = QStringLiteral("name");
const QString kDefinitionRef = QStringLiteral("definition_ref");
const QString kType = QStringLiteral("type");
const QString kObsolete = QStringLiteral("obsolete");
// An alias list is an "aliases" element with one "alias" child per alias, whose text sits in the
// attribute "Alias" with a capital A.
const QString kAliases = QStringLiteral("aliases");
const QString kAlias = QStringLiteral("alias");
const QString kAliasValue = QStringLiteral("Alias");
const QString kMenu = QStringLiteral("menu");

// No definition counts as the empty id, both when saving and when comparing; loading turns an
// empty id back into no link.
CJxString definitionId(CJxUIItemDefinition* definition) { return definition ? definition->GetId() : CJxString(); }

} // namespace

CJxUIMenuItemImpl::CJxUIMenuItemImpl(CJxUI::_MenuType type, const CJxString& dxfName, const CJxString& command,
                                     const CJxString& uid)
  : m_children(this), m_type(type), m_dxfName(dxfName), m_command(command)
{
  SetUID(type != CJxUI::kMenuItem && uid.empty() ? JxCreateUniqueID() : uid);
}

CJxUIMenuItemImpl::~CJxUIMenuItemImpl() { m_definition = nullptr; }

void CJxUIMenuItemImpl::SetMarkedName(const CJxString& name)
{
  // Only the first mark keeps the name aside. "Grid" marked "~Grid" and then "!.Grid" still saves
  // as "Grid"; without the test the second call would save "~Grid". SetName ends the marked state.
  if (!m_marked)
    m_ownName = m_name;
  m_marked = true;
  m_name = name;
}

// The uid, aliases, reference id and parent are not taken over; the target keeps its own.
CJxUIMenuItemImpl& CJxUIMenuItemImpl::operator=(const CJxUIMenuItemImpl& other)
{
  // Assigning the children empties the target's collection first, so an item assigned to itself
  // would lose them.
  if (this == &other)
    return *this;
  m_children = other.m_children;
  m_definition = other.m_definition;
  m_name = other.m_name;
  m_ownName = other.m_ownName;
  m_marked = other.m_marked;
  m_type = other.m_type;
  m_dxfName = other.m_dxfName;
  m_command = other.m_command;
  SetObsolete(other.IsObsolete());
  return *this;
}

void CJxUIMenuItemImpl::AddAlias(const CJxString& alias)
{
  if (!alias.empty())
    m_aliases.push_back(alias);
}

void CJxUIMenuItemImpl::SetDefinition(CJxUIItemDefinition* definition)
{
  // The new definition is counted before the old one is released, so that setting the same
  // definition again never lets its count fall to zero in between.
  if (auto* added = definitionImpl(definition))
    added->AddRef();
  if (auto* dropped = definitionImpl(m_definition))
    dropped->DelRef();
  m_definition = definition;
  // The group may have its own definition to use in place of the one given. The second call then
  // moves the link and the reference count to it, and the recursion ends when the lookup returns
  // the definition already set.
  CJxUIItemDefinition* own = JxDefinitionForGroup(GetOwnerGroup(), m_definition);
  if (own != m_definition)
    SetDefinition(own);
}

CJxUIMenuItem* CJxUIMenuItemImpl::GetParent() const { return m_parent; }

void CJxUIMenuItemImpl::SetToSeparator()
{
  // Both must go, since an item with either a definition or a name is no separator. SetName also
  // drops a run-time mark, so the saved name is empty too.
  SetDefinition(nullptr);
  SetName(CJxString());
}

void CJxUIMenuItemImpl::SetOwnerGroup(CJxUIGroup* group)
{
  // The base class takes the group first, because SetDefinition below asks GetOwnerGroup for it.
  CJxUIItemImpl<CJxUIMenuItem>::SetOwnerGroup(group);
  m_children.SetOwnerGroup(group);
  m_children.SetIsGroupMember(true);
  CJxUIItemDefinition* own = JxDefinitionForGroup(group, m_definition);
  if (own != m_definition)
    SetDefinition(own);
}

bool CJxUIMenuItemImpl::IsContext() const
{
  // Only the top-most menu's kind decides, so an entry of kind 0 deep inside a context menu counts
  // as context. The range test relies on the context kinds being consecutive values.
  const CJxUIMenuItemImpl* top = this;
  while (top->m_parent)
    top = top->m_parent;
  return top->m_type >= CJxUI::kDefaultContext && top->m_type <= CJxUI::kCommandNameContext;
}

void CJxUIMenuItemImpl::SplitMenuModifiers(const CJxString& label, CJxString& text, bool& disabled, bool& checked)
{
  // The text is cleared before the label is read, so the two must not be the same object.
  // "~!.Grid" gives the text "!.Grid", disabled and not ticked; "!." alone gives an empty text,
  // ticked; a lone "!" stays text.
  text.clear();
  disabled = false;
  checked = false;
  if (label.empty())
    return;
  if (label[0] == L'~') {
    disabled = true;
    text = label.mid(1);
  } else if (label.size() >= 2 && label.startsWith(CJxString(L"!."))) {
    checked = true;
    text = label.mid(2);
  } else {
    text = label;
  }
}

// The group file

bool CJxUIMenuItemImpl::SaveXML(CJxUIXmlElement& parent)
{
  if (IsRuntime())
    return false;
  CJxUIXmlElement* element = parent.AppendElement(kMenu);
  // Room for the most attributes an item can have: uid, name, definition, type and obsolete.
  element->ReserveAttributes(5);
  if (!GetUID().empty())
    element->AppendAttribute(kUID, GetUID().toQString());
  // Name and definition are written even when empty. A separator is saved with both empty and
  // reads back as one.
  element->AppendAttribute(kName, GetSavedName().toQString());
  element->AppendAttribute(kDefinitionRef, definitionId(m_definition).toQString());
  // Kind 0 is left out, as LoadXML starts from it when the attribute is missing.
  if (m_type != CJxUI::kMenuItem)
    element->AppendAttribute(kType, QString::number(int(m_type)));
  if (IsObsolete())
    element->AppendAttribute(kObsolete, QStringLiteral("true"));
  if (!m_aliases.empty()) {
    CJxUIXmlElement* aliases = element->AppendElement(kAliases);
    for (const CJxString& alias : m_aliases)
      aliases->AppendElement(kAlias)->AppendAttribute(kAliasValue, alias.toQString());
  }
  m_children.SaveXML(*element);
  return true;
}

bool CJxUIMenuItemImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  SetUID(CJxString(element.GetAttribute(kUID)));
  // A uid of the file is claimed in the file's order, before the children's.
  if (group && !GetUID().empty())
    group->DeduplicateLoadedUID(CJxUIGroupImpl::kMenuItems, this, CJxString(L"PMI"), true);
  SetName(CJxString(element.GetAttribute(kName)));
  // The lookup uses the owner group, not the group passed in, so the owner must be set before
  // loading; without one the item gets no definition.
  const CJxString id(element.GetAttribute(kDefinitionRef));
  CJxUIItemDefinition* definition = nullptr;
  if (!id.empty())
    if (auto* owner = dynamic_cast<CJxUIGroupImpl*>(GetOwnerGroup()))
      definition = owner->GetUIItemDefinitions()->FindItem(id);
  SetDefinition(definition);
  // A type naming no kind reads as an entry.
  m_type = CJxUI::kMenuItem;
  JxUIKinds::MenuType(element.GetAttribute(kType).toInt(), m_type);
  SetObsolete(element.HasAttribute(kObsolete) &&
              element.GetAttribute(kObsolete).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
  if (const CJxUIXmlElement* aliases = element.GetFirstChildElement(kAliases))
    for (const CJxUIXmlElement* alias : aliases->GetChildElements(kAlias)) {
      const CJxString value(alias->GetAttribute(kAliasValue));
      m_aliases.push_back(value);
      if (group)
        group->AddAlias(value, this);
      // The class name is what follows the first underscore after "OBJECT": "OBJECT_LINE" gives
      // "LINE" and "OBJECT_A_B" gives "A_B". The match is case-sensitive, and with several such
      // aliases the last one counts.
      const QString text = value.toQString();
      const int underscore = text.indexOf(QLatin1Char('_'));
      if (underscore >= 0 && text.left(underscore) == QLatin1String("OBJECT"))
        m_dxfName = CJxString(text.mid(underscore + 1));
    }
  m_children.LoadXML(element, group);
  return true;
}

// The CUI import

bool CJxUIMenuItemImpl::LoadItem(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  SetUID(CJxString(element.GetAttribute(kUID)));
  if (element.GetAttribute(QStringLiteral("IsSeparator")) == QLatin1String("true")) {
    SetToSeparator();
    return true;
  }
  const CJxUIXmlElement* name = element.FindFirst(QStringLiteral("NameRef"));
  SetName(CJxString(name ? name->GetText() : QString()));
  const CJxUIXmlElement* macro = element.FindFirst(QStringLiteral("MacroRef"));
  const CJxString id(macro ? macro->GetAttribute(QStringLiteral("MenuMacroID")) : QString());
  CJxUIItemDefinition* definition = group && !id.empty() ? group->GetUIItemDefinitions()->FindItem(id) : nullptr;
  // The uid and the name are already set at this point, so a caller that gets false discards the
  // item, as LoadPopItem does.
  if (!definition)
    return false;
  SetDefinition(definition);
  return true;
}

bool CJxUIMenuItemImpl::LoadPopItem(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  SetUID(CJxString(element.GetAttribute(kUID)));
  for (const auto& node : element.GetChildren()) {
    if (!node->IsElement())
      continue;
    const QString& name = node->GetName();
    if (name == QLatin1String("Alias")) {
      const CJxString alias(node->GetText());
      AddAlias(alias);
      if (group)
        group->AddAlias(alias, this);
    } else if (name == QLatin1String("Name")) {
      SetName(CJxString(node->GetText()));
    } else if (name == QLatin1String("PopMenuItem")) {
      auto* entry = new CJxUIMenuItemImpl(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString());
      if (entry->LoadItem(*node, group))
        m_children.Add(entry);
      else
        delete entry;
    } else if (name == QLatin1String("PopMenuRef")) {
      // A placeholder for a menu that may stand elsewhere in the file. It carries only its uid and
      // the uid of the menu it refers to until ResolveReferences fills it.
      auto* entry = new CJxUIMenuItemImpl(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString());
      entry->SetUID(CJxString(node->GetAttribute(kUID)));
      entry->SetReferenceId(CJxString(node->GetAttribute(QStringLiteral("pUID"))));
      m_children.Add(entry);
    }
  }
  return false;
}

void CJxUIMenuItemImpl::ResolveReferences(CJxUIMenuItemCollectionImpl& pool)
{
  // Only direct children that are references are filled; the others are passed over with their
  // subtrees.
  for (unsigned int i = 0; i < m_children.GetCount(); ++i) {
    CJxUIMenuItemImpl* child = m_children.GetItemImpl(i);
    if (!child->IsReference())
      continue;
    for (unsigned int j = 0; j < pool.GetCount(); ++j) {
      CJxUIMenuItemImpl* referred = pool.GetItemImpl(j);
      if (referred->GetUID() == child->GetReferenceId()) {
        // The child takes the content and keeps its own uid and reference
        // id; the copied children carry none, so the descent below ends.
        *child = *referred;
        // A menu leaves the pool with its first reference, so a later reference to the same uid
        // finds nothing there. The search stops after the removal and does not go on through the
        // shortened pool.
        pool.Remove(referred);
        // The copy took its content: the pool's item goes.
        CJxUIMenuItemCollectionImpl taken;
        taken.Add(referred);
        taken.Clear(true);
        break;
      }
    }
    child->ResolveReferences(pool);
  }
}

// Patch records

bool CJxUIMenuItemImpl::CreateDiff(CJxUIXmlElement& record, CJxUIMenuItemImpl* base)
{
  if (!base)
    return false;
  bool written = false;
  // Saved names are compared, so a run-time tick or tilde makes no patch record.
  if (GetSavedName().compare(base->GetSavedName()) != 0) {
    record.SetAttribute(kName, GetSavedName().toQString());
    written = true;
  }
  // Ids are compared, not pointers: two definition objects with the same id are no difference.
  if (definitionId(m_definition).compare(definitionId(base->m_definition)) != 0) {
    record.SetAttribute(kDefinitionRef, definitionId(m_definition).toQString());
    written = true;
  }
  if (m_type != base->m_type) {
    record.SetAttribute(kType, int(m_type));
    written = true;
  }
  if (!m_aliases.empty()) {
    // The list is built apart and attached only when it holds a difference, so equal aliases leave
    // no empty element in the record.
    std::unique_ptr<CJxUIXmlElement> aliases(new CJxUIXmlElement(kAliases));
    if (CreateArrayDiff<CJxString, StringController>(*aliases, m_aliases, base->m_aliases, false)) {
      record.AppendChild(std::move(aliases));
      written = true;
    }
  }
  if (m_children.GetCount() > 0 && m_children.CreateDiff(record, &base->m_children))
    written = true;
  return written;
}

void CJxUIMenuItemImpl::ApplyDiff(const CJxUIXmlElement& record)
{
  // An attribute that is absent leaves the item as it is; one that is present but empty clears the
  // value. An empty definition id therefore removes the link.
  if (record.HasAttribute(kName))
    SetName(CJxString(record.GetAttribute(kName)));
  if (record.HasAttribute(kDefinitionRef)) {
    // The item's own group first, so that an item of a group outside the
    // manager keeps its link; then every group of the manager.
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
  if (record.HasAttribute(kType))
    JxUIKinds::MenuType(record.GetAttribute(kType).toInt(), m_type);
  if (CJxUIXmlElement* aliases = record.GetFirstChildElement(kAliases))
    ApplyCollectionDiff<CJxString, StringController>(aliases, m_aliases, false);
  // The children read the same record, because CreateDiff writes their records straight into their
  // parent's.
  m_children.ApplyDiff(record);
}
