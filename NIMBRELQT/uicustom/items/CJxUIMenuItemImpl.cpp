#include "CJxUIMenuItemImpl.h"
#include "CJxMenuImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "JxMenuLabel.h"
#include "JxUIManager.h"
#include <CJxSystemServices.h>
#include <QAction>

namespace {

CJxUIItemDefinitionImpl* definitionImpl(CJxUIItemDefinition* definition)
{
  return dynamic_cast<CJxUIItemDefinitionImpl*>(definition);
}

bool documentActive() { return GetJxSystemServices() && ACTIVE_DOCUMENT(); }

// Definition ids whose menu entries are lists made when the menu is shown
// (open drawings, recent files, the toolbars, the tool windows) or the
// repeat of the last command; they are left to the menus' lists.
const wchar_t* const kListIds[] = {L"menu_MOD", L"menu_MRU", L"ID_REPEAT", L"ID_TOOLBAR", L"menu_MTW"};

} // namespace

CJxUIMenuItemImpl::CJxUIMenuItemImpl(CJxUI::_MenuType type, const CJxString& dxfName, const CJxString& command,
                                     const CJxString& uid)
  : m_children(this), m_type(type), m_dxfName(dxfName), m_command(command)
{
  SetUID(type != CJxUI::kMenuItem && uid.empty() ? JxCreateUniqueID() : uid);
}

CJxUIMenuItemImpl::~CJxUIMenuItemImpl() { m_definition = nullptr; }

CJxUIMenuItemImpl& CJxUIMenuItemImpl::operator=(const CJxUIMenuItemImpl& other)
{
  if (this == &other)
    return *this;
  m_children = other.m_children;
  m_definition = other.m_definition;
  m_name = other.m_name;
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
  if (auto* added = definitionImpl(definition))
    added->AddRef();
  if (auto* dropped = definitionImpl(m_definition))
    dropped->DelRef();
  m_definition = definition;
  CJxUIItemDefinition* own = JxDefinitionForGroup(GetOwnerGroup(), m_definition);
  if (own != m_definition)
    SetDefinition(own);
}

CJxUIMenuItem* CJxUIMenuItemImpl::GetParent() const { return m_parent; }

void CJxUIMenuItemImpl::SetToSeparator()
{
  SetDefinition(nullptr);
  m_name.clear();
}

void CJxUIMenuItemImpl::SetOwnerGroup(CJxUIGroup* group)
{
  CJxUIItemImpl<CJxUIMenuItem>::SetOwnerGroup(group);
  m_children.SetOwnerGroup(group);
  m_children.SetIsGroupMember(true);
  CJxUIItemDefinition* own = JxDefinitionForGroup(group, m_definition);
  if (own != m_definition)
    SetDefinition(own);
}

bool CJxUIMenuItemImpl::IsContext() const
{
  const CJxUIMenuItemImpl* top = this;
  while (top->m_parent)
    top = top->m_parent;
  return top->m_type >= CJxUI::kDefaultContext && top->m_type <= CJxUI::kCommandNameContext;
}

void CJxUIMenuItemImpl::SplitMenuModifiers(const CJxString& label, CJxString& text, bool& disabled, bool& checked)
{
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

bool CJxUIMenuItemImpl::CreateSubMenu(CJxMenuImpl* menu)
{
  if (IsObsolete() || !menu)
    return false;
  CJxString text;
  bool disabled = false, checked = false;
  if (m_children.GetCount() > 0) {
    SplitMenuModifiers(JxEvaluateMenuLabel(m_name), text, disabled, checked);
    // Owned by the menu that shows it; it is made anew at every showing.
    auto* sub = new CJxMenuImpl(this, menu, false);
    sub->setTitle(text.toQString());
    if (m_definition)
      sub->setIcon(m_definition->GetSmallIcon());
    if (disabled && !documentActive()) {
      // Without a drawing, a menu that offers a command that needs none
      // stays open.
      for (unsigned int i = 0; i < m_children.GetCount() && disabled; ++i)
        if (auto* child = definitionImpl(m_children.GetItemImpl(i)->GetDefinition()))
          disabled = child->IsDocumentRequired();
    }
    sub->setEnabled(!disabled);
    menu->addMenu(sub);
    return true;
  }
  if (IsSeparator()) {
    menu->addSeparator();
    return true;
  }
  CJxUIItemDefinitionImpl* definition = definitionImpl(m_definition);
  if (!definition)
    return false;
  const CJxString id = definition->GetId();
  for (const wchar_t* list : kListIds)
    if (id == list)
      return true;
  if (id.equalNoCase(CJxString(L"ID_QUIT")) || id.equalNoCase(CJxString(L"ID_ABOUT")))
    return true;
  if (id.equalNoCase(CJxString(L"ID_PREFERENCE")) && menu->GetType() != CJxUI::kDefaultContext)
    return true;
  SplitMenuModifiers(JxEvaluateMenuLabel(m_name), text, disabled, checked);
  QAction* action = definition->CreateMenuAction();
  // The menu clears its entries before every showing; they go with it.
  action->setParent(menu);
  action->setText(text.toQString());
  if (disabled || (definition->IsDocumentRequired() && !documentActive()))
    action->setEnabled(false);
  if (checked) {
    action->setCheckable(true);
    action->setChecked(true);
  }
  menu->addAction(action);
  return true;
}
