#include "CJxUIToolbarItemImpl.h"
#include "CJxApplication.h"
#include "CJxMainWindowImpl.h"
#include "CJxToolBarImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "JxUIManager.h"
#include <QAction>
#include <QWidgetAction>

namespace {

CJxUIItemDefinitionImpl* definitionImpl(CJxUIItemDefinition* definition)
{
  return dynamic_cast<CJxUIItemDefinitionImpl*>(definition);
}

} // namespace

CJxUIToolbarItemImpl::CJxUIToolbarItemImpl() : CJxUIToolbarItemImpl(CJxUI::kToolbarButton, CJxString()) {}

CJxUIToolbarItemImpl::CJxUIToolbarItemImpl(CJxUI::_ToolbarType type, const CJxString& uid)
  : m_children(this), m_type(type)
{
  SetUID(uid);
}

CJxUIToolbarItemImpl::CJxUIToolbarItemImpl(const CJxUIToolbarItemImpl& other)
  : CJxUIItemImpl<CJxUIToolbarItem>(other), m_definition(other.m_definition), m_parent(other.m_parent),
    m_children(this), m_name(other.m_name), m_flyoutId(other.m_flyoutId), m_aliases(other.m_aliases),
    m_objectName(other.m_objectName), m_type(other.m_type), m_action(other.m_action),
    m_onByDefault(other.m_onByDefault), m_orientation(other.m_orientation), m_defX(other.m_defX),
    m_defY(other.m_defY), m_rows(other.m_rows), m_dockRow(other.m_dockRow), m_dockColumn(other.m_dockColumn),
    m_movable(other.m_movable), m_floatingX(other.m_floatingX), m_floatingY(other.m_floatingY),
    m_visible(other.m_visible), m_inMatrix(other.m_inMatrix), m_expanded(other.m_expanded),
    m_visibleInMatrix(other.m_visibleInMatrix), m_matrixIndex(other.m_matrixIndex)
{
  if (auto* definition = definitionImpl(m_definition))
    definition->AddRef();
  m_children = other.m_children;
}

CJxUIToolbarItemImpl::~CJxUIToolbarItemImpl() { m_definition = nullptr; }

CJxUIToolbarItemImpl& CJxUIToolbarItemImpl::operator=(const CJxUIToolbarItemImpl& other)
{
  if (this == &other)
    return *this;
  m_children = other.m_children;
  SetDefinition(other.m_definition);
  m_parent = other.m_parent;
  m_type = other.m_type;
  m_action = nullptr;
  SetUID(JxCreateUniqueID());
  m_onByDefault = other.m_onByDefault;
  m_orientation = other.m_orientation;
  m_defX = other.m_defX;
  m_defY = other.m_defY;
  m_rows = other.m_rows;
  m_movable = other.m_movable;
  m_dockRow = other.m_dockRow;
  m_dockColumn = other.m_dockColumn;
  m_floatingX = other.m_floatingX;
  m_floatingY = other.m_floatingY;
  m_inMatrix = other.m_inMatrix;
  m_expanded = other.m_expanded;
  m_visible = other.m_visible;
  m_matrixIndex = -1;
  return *this;
}

void CJxUIToolbarItemImpl::SetDefinition(CJxUIItemDefinition* definition)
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

CJxUIToolbarItem* CJxUIToolbarItemImpl::GetParent() const { return m_parent; }

bool CJxUIToolbarItemImpl::IsSeparator() const
{
  if (m_definition || !m_flyoutId.empty())
    return false;
  return m_name.toQString().trimmed().isEmpty();
}

void CJxUIToolbarItemImpl::SetToSeparator()
{
  SetDefinition(nullptr);
  m_name.clear();
}

void CJxUIToolbarItemImpl::SetVisible(bool visible)
{
  CJxUIImpl* ui = JxGetUIImpl();
  if (!ui)
    return;
  const bool old = m_visible;
  m_visible = visible;
  if (m_inMatrix)
    m_visibleInMatrix = visible;
  ui->SetVisible(this, visible);
  if (old != visible)
    ui->Fire_OnToolbarVisibilityChnaged(this, visible);
}

void CJxUIToolbarItemImpl::SetMovable(bool movable)
{
  CJxMainWindowImpl* window = GetApp() ? GetApp()->GetMainFrameImpl() : nullptr;
  if (!window)
    return;
  m_movable = movable;
  if (CJxToolBarImpl* toolbar = window->findChild<CJxToolBarImpl*>(m_objectName.toQString()))
    toolbar->setMovable(movable);
}

void CJxUIToolbarItemImpl::SetInMatrixToolbar(bool in)
{
  m_inMatrix = in;
  if (!in)
    m_visibleInMatrix = false;
}

void CJxUIToolbarItemImpl::SetFlyoutID(CJxString id)
{
  m_flyoutId = id;
  if (!m_flyoutId.empty())
    m_type = CJxUI::kToolbarFlyout;
}

void CJxUIToolbarItemImpl::SetOwnerGroup(CJxUIGroup* group)
{
  CJxUIItemImpl<CJxUIToolbarItem>::SetOwnerGroup(group);
  m_children.SetOwnerGroup(group);
  m_children.SetIsGroupMember(true);
  CJxUIItemDefinition* own = JxDefinitionForGroup(group, m_definition);
  if (own != m_definition)
    SetDefinition(own);
}

bool CJxUIToolbarItemImpl::ValidateMatrixToolbarVisibility()
{
  // The main window has no Tool Matrix palette to hold toolbars.
  return false;
}

void CJxUIToolbarItemImpl::SetAction(QAction* action)
{
  m_action = action;
  if (action && !m_name.empty())
    action->setToolTip(m_name.toQString());
}

void CJxUIToolbarItemImpl::SetAction(QWidget* control) { m_action = control; }

QAction* CJxUIToolbarItemImpl::GetAction(bool large)
{
  if (m_type != CJxUI::kToolbarButton || !m_action)
    return nullptr;
  auto* action = qobject_cast<QAction*>(m_action.data());
  if (!action)
    return nullptr;
  CJxUIItemDefinition* definition = qobject_cast<QWidgetAction*>(action)
                                      ? CJxUIItemDefinitionImpl::FromAction(action)
                                      : m_definition;
  if (definition) {
    action->setIcon(large ? definition->GetLargeIcon() : definition->GetSmallIcon());
    action->setToolTip(definition->GetName().toQString());
    action->setStatusTip(definition->GetDescription().toQString());
  }
  return action;
}
