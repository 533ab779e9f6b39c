#pragma once
// A toolbar, or an entry of one: a button or control that runs a command
// definition, a fly-out that opens another toolbar, or a separator. A
// toolbar's widget in the main window bears its object name (the group's
// id, "_" and its uid); the item shows and hides it and keeps the action
// of each button.
#include "CJxUIItemImpl.h"
#include "CJxUIToolbarItemCollectionImpl.h"
#include <CJxUIToolbarItem.h>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QAction;
class QWidget;
class CJxUIGroupImpl;
class CJxUIXmlElement;

class CJxUIToolbarItemImpl : public CJxUIItemImpl<CJxUIToolbarItem> {
public:
  CJxUIToolbarItemImpl();
  CJxUIToolbarItemImpl(CJxUI::_ToolbarType type, const CJxString& uid);
  // A copy of every field but the uid, with copies of the children.
  CJxUIToolbarItemImpl(const CJxUIToolbarItemImpl& other);
  ~CJxUIToolbarItemImpl() override;
  // Appends copies of the other's children and takes over its definition,
  // parent, type and placement; gets a new unique id.
  CJxUIToolbarItemImpl& operator=(const CJxUIToolbarItemImpl& other);

  CJxString GetName() const override { return m_name; }
  void SetName(const CJxString& name) override { m_name = name; }
  void SetDefinition(CJxUIItemDefinition* definition) override;
  CJxUIItemDefinition* GetDefinition() const override { return m_definition; }
  CJxUIToolbarItem* GetParent() const override;
  CJxUIToolbarItemCollection* GetChildren() override { return &m_children; }
  CJxUI::_ToolbarType GetType() const override { return m_type; }
  bool IsAction() const override { return m_children.GetCount() == 0; }
  bool IsSeparator() const override;
  void SetToSeparator() override;
  bool IsVisible() const override { return m_visible; }
  // Shows or hides the toolbar's widget (or its Tool Matrix entry) through
  // the manager; the reactors hear of a change. Nothing at all before the
  // manager exists.
  void SetVisible(bool visible) override;
  bool GetOnByDefault() const override { return m_onByDefault; }
  void SetOnByDefault(bool on) override { m_onByDefault = on; }
  CJxUI::_Orientation GetOrientation() const override { return m_orientation; }
  void SetOrientation(CJxUI::_Orientation orientation) override { m_orientation = orientation; }
  bool GetMovable() const override { return m_movable; }
  // Stores the flag and makes the widget movable or fixed; nothing at all
  // before the main window exists.
  void SetMovable(bool movable) override;
  int GetDefXLocation() const override { return m_defX; }
  void SetDefXLocation(int x) override { m_defX = x; }
  int GetDefYLocation() const override { return m_defY; }
  void SetDefYLocation(int y) override { m_defY = y; }
  bool IsInMatrixToolbar() const override { return m_inMatrix; }
  void SetInMatrixToolbar(bool in) override;
  int GetMatrixToolbarIndex() const override { return m_matrixIndex; }
  void SetMatrixToolbarIndex(int index) override { m_matrixIndex = index; }
  bool IsExpanded() const override { return m_expanded; }
  void SetExpanded(bool expanded) override { m_expanded = expanded; }
  int GetRows() const override { return m_rows; }
  void SetRows(int rows) override { m_rows = rows; }
  CJxString GetFlyoutID() const override { return m_flyoutId; }
  void SetFlyoutID(CJxString id) override;
  int GetDockRow() const override { return m_dockRow; }
  void SetDockRow(int row) override { m_dockRow = row; }
  int GetDockColumn() const override { return m_dockColumn; }
  void SetDockColumn(int column) override { m_dockColumn = column; }
  void SetOwnerGroup(CJxUIGroup* group) override;
  bool IsVisibleInMatrixToolbar() const override { return m_visibleInMatrix; }
  void SetVisibleInMatrixToolbar(bool visible) override { m_visibleInMatrix = visible; }
  // Takes a Tool Matrix member out of the Tool Matrix while it cannot hold
  // toolbars; true when it examined a member.
  bool ValidateMatrixToolbarVisibility() override;

  CJxUIToolbarItemCollectionImpl* GetChildrenImpl() { return &m_children; }
  CJxUIToolbarItemImpl* GetParentImpl() const { return m_parent; }
  void SetParent(CJxUIToolbarItemImpl* parent) { m_parent = parent; }
  void SetType(CJxUI::_ToolbarType type) { m_type = type; }
  CJxString GetObjectName() const { return m_objectName; }
  // The profile's settings group of a toolbar's Tool Matrix state: below
  // "preferences_matrixtoolbar/toolbars/", the owning group's id (the name
  // of a group made at run time, whose id is new every run), an underscore
  // and the uid, so that the first toolbar of every group is told apart. The form of earlier profiles, the
  // uid alone, is the legacy one.
  static CJxString MatrixSettingsGroup(const CJxString& groupId, const CJxString& uid);
  static CJxString LegacyMatrixSettingsGroup(const CJxString& uid);
  void SetObjectName(const CJxString& name) { m_objectName = name; }
  int GetFloatingX() const { return m_floatingX; }
  void SetFloatingX(int x) { m_floatingX = x; }
  int GetFloatingY() const { return m_floatingY; }
  void SetFloatingY(int y) { m_floatingY = y; }
  std::vector<CJxString> GetAliases() const { return m_aliases; }
  void AddAlias(const CJxString& alias) { m_aliases.push_back(alias); }

  // The "toolbar" element with its entries. At the top level it carries the
  // placement too, and the Tool Matrix state goes to the profile's
  // settings. A runtime item writes nothing (false).
  bool SaveXML(CJxUIXmlElement& parent, bool topLevel);
  bool LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group, bool topLevel);
  // Fills a "changed" record with what differs from the base (and at top
  // level the records of the entries); true when it wrote anything.
  bool CreateDiff(CJxUIXmlElement& record, CJxUIToolbarItemImpl* base, bool topLevel);
  void ApplyDiff(const CJxUIXmlElement& record, bool topLevel);
  // A "Toolbar" element of an imported CUI file, with its buttons and
  // fly-outs.
  void LoadToolbar(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  // A "ToolbarButton" or "ToolbarFlyout" element; false when the entry is
  // not taken (a button whose macro names no definition of the group).
  bool LoadButton(const CJxUIXmlElement& element, CJxUIGroupImpl* group);

  // The action of a button, its name as tool tip. The item owns it: the
  // toolbars, fly-outs and Tool Matrix entries that show the button share
  // it, and none of them going takes it from the others.
  void SetAction(QAction* action);
  // The widget of a control.
  void SetAction(QWidget* control);
  // The button's action with icon (large or small), tool tip and status tip
  // taken from its definition; null for controls, fly-outs and items
  // without a stored action.
  QAction* GetAction(bool large);

private:
  CJxUIItemDefinition* m_definition = nullptr;
  CJxUIToolbarItemImpl* m_parent = nullptr;
  CJxUIToolbarItemCollectionImpl m_children;
  CJxString m_name;
  CJxString m_flyoutId;
  std::vector<CJxString> m_aliases;
  CJxString m_objectName;
  CJxUI::_ToolbarType m_type;
  // Guarded: a control's widget goes with its toolbar, before the item.
  QPointer<QObject> m_action;
  // The owner of the button actions stored (made when the first one is).
  std::unique_ptr<QObject> m_actionOwner;
  bool m_onByDefault = true;
  CJxUI::_Orientation m_orientation = CJxUI::kFloating;
  int m_defX = 200;
  int m_defY = 200;
  int m_rows = 1;
  int m_dockRow = 0;
  int m_dockColumn = 0;
  bool m_movable = true;
  int m_floatingX = -1;
  int m_floatingY = -1;
  bool m_visible = false;
  bool m_inMatrix = false;
  bool m_expanded = true;
  bool m_visibleInMatrix = false;
  int m_matrixIndex = -1;
};
