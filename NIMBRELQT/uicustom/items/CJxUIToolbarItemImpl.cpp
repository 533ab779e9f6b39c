/*
 * Keeps one toolbar or one entry of a toolbar: its definition, its children and its placement.
 * LoadXML and SaveXML handle the group file and recurse through the child collection, while Tool
 * Matrix state goes to the settings of the current profile. LoadToolbar and LoadButton fill the
 * same kind of item from CUI elements. Definitions are held by reference count, and SetDefinition
 * and SetOwnerGroup both pass them through JxDefinitionForGroup, so the item ends up with the one
 * that fits its group whichever is called last.
 */
#include "CJxUIToolbarItemImpl.h"
#include "JxUIKinds.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSettingsImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIXmlElement.h"
#include "CJxUIModelHook.h"
#include "JxUIManager.h"
#include <QAction>
#include <QToolBar>
#include <QWidgetAction>

namespace {

CJxUIItemDefinitionImpl* definitionImpl(CJxUIItemDefinition* definition)
{
  return dynamic_cast<CJxUIItemDefinitionImpl*>(definition);
}

const QString kUID = QStringLiteral("UID");
const QString kName = QStringLiteral("name");
const QString kDefinitionRef = QStringLiteral("definition_ref");
const QString kType = QStringLiteral("type");
const QString kOnByDefault = QStringLiteral("on_by_default");
const QString kMovable = QStringLiteral("movable");
const QString kOrientation = QStringLiteral("orientation");
const QString kObsolete = QStringLiteral("obsolete");
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// The settings of the current profile; null while no profile is current.
CJxSettingsImpl* profileSettings()
{
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  return profile ? profile->GetSettingsImpl() : nullptr;
}

const wchar_t kMatrixToolbars[] = L"preferences_matrixtoolbar/toolbars/";

// The manager, when the main window it built has a Tool Matrix.
CJxUIModelHook* matrixToolbar()
{
  CJxUIModelHook* ui = CJxUIModelHook::Get();
  return ui && ui->HasMatrixToolbar() ? ui : nullptr;
}

} // namespace

// Group id "G1" and uid "TTB5" give "preferences_matrixtoolbar/toolbars/G1_TTB5", the same key
// SaveXML builds from the object name that LoadXML sets.
CJxString CJxUIToolbarItemImpl::MatrixSettingsGroup(const CJxString& groupId, const CJxString& uid)
{
  return CJxString(kMatrixToolbars) + groupId + CJxString(L"_") + uid;
}

CJxString CJxUIToolbarItemImpl::LegacyMatrixSettingsGroup(const CJxString& uid)
{
  return CJxString(kMatrixToolbars) + uid;
}

CJxUIToolbarItemImpl::CJxUIToolbarItemImpl() : CJxUIToolbarItemImpl(CJxUI::kToolbarButton, CJxString()) {}

CJxUIToolbarItemImpl::CJxUIToolbarItemImpl(CJxUI::_ToolbarType type, const CJxString& uid)
  : m_children(this), m_type(type)
{
  SetUID(uid);
}

// Keeps m_action and the matrix index, which assignment resets, but leaves m_actionOwner behind,
// so ownership of the action is not shared. The child list starts empty with this item as owner
// and is then filled with copies.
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
  // The pointer was copied without SetDefinition, so its reference has to be counted here.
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
  // The action stays with the other item, and the fresh uid below keeps the two apart.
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
  // Counting the new one up before the old one down keeps a definition alive when it is set again.
  if (auto* added = definitionImpl(definition))
    added->AddRef();
  if (auto* dropped = definitionImpl(m_definition))
    dropped->DelRef();
  m_definition = definition;
  // The group may have its own object for this definition. The inner call counts that one up and
  // the first one down, and the recursion ends when JxDefinitionForGroup gives back what it was
  // passed.
  CJxUIItemDefinition* own = JxDefinitionForGroup(GetOwnerGroup(), m_definition);
  if (own != m_definition)
    SetDefinition(own);
}

CJxUIToolbarItem* CJxUIToolbarItemImpl::GetParent() const { return m_parent; }

bool CJxUIToolbarItemImpl::IsSeparator() const
{
  if (m_definition || !m_flyoutId.empty())
    return false;
  // A name of spaces counts as none; with a real name the item is no separator, even without a
  // definition.
  return m_name.toQString().trimmed().isEmpty();
}

void CJxUIToolbarItemImpl::SetToSeparator()
{
  SetDefinition(nullptr);
  m_name.clear();
}

void CJxUIToolbarItemImpl::SetVisible(bool visible)
{
  // Without a manager nothing changes, not even the field.
  CJxUIModelHook* ui = CJxUIModelHook::Get();
  if (!ui)
    return;
  // The old value is saved first because the event fires just on a real change, while the manager
  // is told on each call.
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
  CJxUIModelHook* ui = CJxUIModelHook::Get();
  if (!ui || !JxGetMainFrame())
    return;
  m_movable = movable;
  if (QToolBar* toolbar = ui->GetToolbarWidget(m_objectName))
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
  // An empty id clears the flyout but leaves the type as it was.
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

// Gives false when there is no Tool Matrix or the item is not in it. When the matrix is not
// accepting, the item is taken out of it, first by its own flags and then in the palette by uid.
bool CJxUIToolbarItemImpl::ValidateMatrixToolbarVisibility()
{
  CJxUIModelHook* matrix = matrixToolbar();
  if (!matrix || !IsInMatrixToolbar())
    return false;
  if (!matrix->IsMatrixToolbarAccepting()) {
    SetInMatrixToolbar(false);
    matrix->RemoveFromMatrixToolbar(GetUID());
  }
  return true;
}

// The group file

bool CJxUIToolbarItemImpl::SaveXML(CJxUIXmlElement& parent, bool topLevel)
{
  if (IsRuntime())
    return false;
  CJxUIXmlElement* element = parent.AppendElement(QStringLiteral("toolbar"));
  // The counts are the most attributes written below: UID, name, definition_ref, type and obsolete
  // make 5, and the eight of a top-level toolbar bring it to 13.
  element->ReserveAttributes(topLevel ? 13 : 5);
  if (!GetUID().empty())
    element->AppendAttribute(kUID, GetUID().toQString());
  element->AppendAttribute(kName, m_name.toQString());
  // One attribute serves for both: LoadXML takes an id it finds among the group's definitions as a
  // definition, and another one as a flyout.
  element->AppendAttribute(kDefinitionRef, (m_definition ? m_definition->GetId() : m_flyoutId).toQString());
  // A reference to no definition reads as a flyout unless the type says
  // otherwise, so a button of such a reference keeps its type in the file.
  if (m_type != CJxUI::kToolbarButton || (!m_definition && !m_flyoutId.empty()))
    element->AppendAttribute(kType, QString::number(int(m_type)));
  if (topLevel) {
    element->AppendAttribute(kOnByDefault, m_onByDefault ? kTrue : kFalse);
    element->AppendAttribute(kMovable, m_movable ? kTrue : kFalse);
    // The Tool Matrix state lives in the profile, not in the file; without
    // a current profile nothing is touched.
    CJxSettingsImpl* settings = GetUID().empty() || m_objectName.empty() ? nullptr : profileSettings();
    if (settings) {
      const CJxString group = CJxString(kMatrixToolbars) + m_objectName;
      if (m_inMatrix) {
        // The palette's own position wins; one it does not know keeps ours.
        if (CJxUIModelHook* matrix = matrixToolbar()) {
          const int index = matrix->GetMatrixToolbarIndexOf(GetUID());
          if (index >= 0)
            m_matrixIndex = index;
        }
        settings->Write<int>(group, CJxString(L"expanded"), m_expanded ? 1 : 0);
        settings->Write<int>(group, CJxString(L"index"), m_matrixIndex);
      } else if (settings->HasGroup(group)) {
        // LoadXML takes the mere presence of this settings group as being in the matrix, so a
        // leftover one would put the toolbar back there.
        settings->RemoveGroup(group);
      }
    }
    element->AppendAttribute(kOrientation, QString::number(int(m_orientation)));
    element->AppendAttribute(QStringLiteral("def_x_location"), QString::number(m_defX));
    element->AppendAttribute(QStringLiteral("def_y_location"), QString::number(m_defY));
    element->AppendAttribute(QStringLiteral("rows"), QString::number(m_rows));
    element->AppendAttribute(QStringLiteral("dock_row"), QString::number(m_dockRow));
    element->AppendAttribute(QStringLiteral("dock_column"), QString::number(m_dockColumn));
  }
  if (IsObsolete())
    element->AppendAttribute(kObsolete, kTrue);
  m_children.SaveXML(*element, false);
  return true;
}

bool CJxUIToolbarItemImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group, bool topLevel)
{
  SetUID(CJxString(element.GetAttribute(kUID)));
  // A uid of the file is claimed in the file's order, before the entries'.
  if (group && !GetUID().empty())
    group->DeduplicateLoadedUID(CJxUIGroupImpl::kToolbarItems, this, CJxString(L"TTB"), true);
  const CJxString reference(element.GetAttribute(kDefinitionRef));
  CJxUIItemDefinition* definition =
    group && !reference.empty() ? group->GetUIItemDefinitions()->FindItem(reference) : nullptr;
  SetDefinition(definition);
  // The reset must precede SetFlyoutID, which changes the type to flyout. A definition_ref of "F1"
  // that the group does not know gives a flyout, unless a type attribute read further down says
  // otherwise.
  m_type = CJxUI::kToolbarButton;
  if (!definition && !reference.empty())
    SetFlyoutID(reference);
  m_name = CJxString(element.GetAttribute(kName));
  // Built after the uid has been claimed above; the collection builds it again once Add has run.
  if (topLevel && group)
    m_objectName = group->GetId() + CJxString(L"_") + GetUID();
  m_children.LoadXML(element, group, false);
  // The stored type wins over the flyout's: a number that names no kind is
  // kept as it is, text that is no number reads as 0.
  if (element.HasAttribute(kType))
    m_type = CJxUI::_ToolbarType(element.GetAttribute(kType).toInt());
  if (topLevel) {
    // The defaults differ: a missing on_by_default reads as false, a missing movable as true.
    m_onByDefault = element.GetAttribute(kOnByDefault) == kTrue;
    m_movable = element.GetAttribute(kMovable) != kFalse;
    // Without a current profile the matrix fields keep the values they had.
    CJxSettingsImpl* settings = GetUID().empty() || !group ? nullptr : profileSettings();
    if (settings) {
      const CJxString matrix = MatrixSettingsGroup(group->GetId(), GetUID());
      m_inMatrix = settings->HasGroup(matrix);
      if (m_inMatrix) {
        m_expanded = settings->Read<int>(matrix, CJxString(L"expanded")) != 0;
        m_matrixIndex = settings->Read<int>(matrix, CJxString(L"index"));
      } else {
        m_visibleInMatrix = false;
        m_expanded = true;
      }
    }
    JxUIKinds::Orientation(element.GetAttribute(kOrientation).toInt(), m_orientation);
    m_defX = element.GetAttribute(QStringLiteral("def_x_location")).toInt();
    m_defY = element.GetAttribute(QStringLiteral("def_y_location")).toInt();
    m_rows = element.GetAttribute(QStringLiteral("rows")).toInt();
    m_dockRow = element.GetAttribute(QStringLiteral("dock_row")).toInt();
    m_dockColumn = element.GetAttribute(QStringLiteral("dock_column")).toInt();
  }
  SetObsolete(element.HasAttribute(kObsolete) &&
              element.GetAttribute(kObsolete).compare(kTrue, Qt::CaseInsensitive) == 0);
  return true;
}

// The CUI import

void CJxUIToolbarItemImpl::LoadToolbar(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  SetUID(CJxString(element.GetAttribute(kUID)));
  for (const auto& node : element.GetChildren()) {
    if (!node->IsElement())
      continue;
    const QString& name = node->GetName();
    if (name == QLatin1String("Alias")) {
      m_aliases.push_back(CJxString(node->GetText()));
    } else if (name == QLatin1String("Name")) {
      m_name = CJxString(node->GetText());
    } else if (name == QLatin1String("ToolbarButton") || name == QLatin1String("ToolbarFlyout")) {
      auto* entry = new CJxUIToolbarItemImpl();
      // The flyout id goes in before LoadButton, which looks at the type when it finds no
      // definition. A ToolbarFlyout without pTargetAlias stays a button, so it needs a definition
      // or the separator mark to be kept.
      if (name == QLatin1String("ToolbarFlyout") && node->HasAttribute(QStringLiteral("pTargetAlias")))
        entry->SetFlyoutID(CJxString(node->GetAttribute(QStringLiteral("pTargetAlias"))));
      if (entry->LoadButton(*node, group))
        m_children.Add(entry);
      else
        delete entry;
    }
  }
  // Without a group the name starts with the underscore: uid "TTB5" gives "_TTB5".
  m_objectName = (group ? group->GetId() : CJxString()) + CJxString(L"_") + GetUID();
}

// Tells whether the entry is to be kept: a separator, an entry whose macro is among the group's
// definitions, or a flyout. LoadToolbar deletes the others.
bool CJxUIToolbarItemImpl::LoadButton(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  SetUID(CJxString(element.GetAttribute(kUID)));
  if (element.GetAttribute(QStringLiteral("IsSeparator")) == kTrue) {
    SetToSeparator();
    return true;
  }
  const CJxUIXmlElement* name = element.FindFirst(QStringLiteral("Name"));
  m_name = CJxString(name ? name->GetText() : QString());
  const CJxUIXmlElement* macro = element.FindFirst(QStringLiteral("MacroRef"));
  const CJxString id(macro ? macro->GetAttribute(QStringLiteral("MenuMacroID")) : QString());
  CJxUIItemDefinition* definition = group && !id.empty() ? group->GetUIItemDefinitions()->FindItem(id) : nullptr;
  if (definition) {
    SetDefinition(definition);
    return true;
  }
  return m_type == CJxUI::kToolbarFlyout;
}

void CJxUIToolbarItemImpl::SetAction(QAction* action)
{
  m_action = action;
  if (action) {
    // The owner object is made on first use. As its child, the action is deleted with it; an
    // action replaced by a later one stays its child until then.
    if (!m_actionOwner)
      m_actionOwner.reset(new QObject);
    if (action->parent() != m_actionOwner.get())
      action->setParent(m_actionOwner.get());
  }
  if (action && !m_name.empty())
    action->setToolTip(m_name.toQString());
}

// Ownership is not taken, and GetAction gives null for a plain control because it is no QAction.
void CJxUIToolbarItemImpl::SetAction(QWidget* control) { m_action = control; }

// Refreshes the action from its definition on each call, and gives null for a type other than
// button. The action is one object, so the icon size of the latest call replaces the earlier one.
QAction* CJxUIToolbarItemImpl::GetAction(bool large)
{
  if (m_type != CJxUI::kToolbarButton || !m_action)
    return nullptr;
  auto* action = qobject_cast<QAction*>(m_action.data());
  if (!action)
    return nullptr;
  // A widget action is described by the definition tied to the action itself, not by this item's.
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
