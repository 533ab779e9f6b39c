#pragma once
// A menu item: a menu with children, an entry that runs a command
// definition, or a separator (neither definition nor name). Its name may
// carry DIESEL and one leading mark: "~" disables, "!." ticks. It fills the
// Qt menus it stands for each time they are shown.
#include "CJxUIItemImpl.h"
#include "CJxUIMenuItemCollectionImpl.h"
#include <CJxUIMenuItem.h>

class CJxMenuImpl;
class CJxUIGroupImpl;
class CJxUIXmlElement;
class QAction;
class QMenu;
class QString;

class CJxUIMenuItemImpl : public CJxUIItemImpl<CJxUIMenuItem> {
public:
  // A menu of a kind other than 0 without uid gets a new unique id.
  CJxUIMenuItemImpl(CJxUI::_MenuType type, const CJxString& dxfName, const CJxString& command, const CJxString& uid);
  ~CJxUIMenuItemImpl() override;
  // Copies the children (through the manager), the definition link, the
  // name, kind, class name, command and obsolete mark.
  CJxUIMenuItemImpl& operator=(const CJxUIMenuItemImpl& other);

  CJxString GetName() const override { return m_name; }
  void SetName(const CJxString& name) override
  {
    m_name = name;
    m_marked = false;
  }
  // A name carrying run-time marks (a leading tilde or "!."), set by the
  // menu command function: the menus show it, the group's file keeps the
  // name the item had before the first mark.
  void SetMarkedName(const CJxString& name);
  // The name written to the file.
  const CJxString& GetSavedName() const { return m_marked ? m_ownName : m_name; }
  const OdArray<CJxString>& GetAliases() const override { return m_aliases; }
  // Appends the alias unless it is empty.
  void AddAlias(const CJxString& alias) override;
  void SetDefinition(CJxUIItemDefinition* definition) override;
  CJxUIItemDefinition* GetDefinition() const override { return m_definition; }
  CJxUIMenuItem* GetParent() const override;
  CJxUIMenuItemCollection* GetChildren() override { return &m_children; }
  bool IsAction() const override { return m_children.GetCount() == 0; }
  bool IsSeparator() const override { return !m_definition && m_name.empty(); }
  void SetToSeparator() override;
  CJxUI::_MenuType GetType() const override { return m_type; }
  void SetType(CJxUI::_MenuType type) override { m_type = type; }
  void SetOwnerGroup(CJxUIGroup* group) override;

  CJxUIMenuItemCollectionImpl* GetChildrenImpl() { return &m_children; }
  const CJxUIMenuItemCollectionImpl* GetChildrenImpl() const { return &m_children; }
  CJxUIMenuItemImpl* GetParentImpl() const { return m_parent; }
  void SetParent(CJxUIMenuItemImpl* parent) { m_parent = parent; }
  CJxString GetDxfName() const { return m_dxfName; }
  CJxString GetCommand() const { return m_command; }
  CJxString GetReferenceId() const { return m_referenceId; }
  void SetReferenceId(const CJxString& id) { m_referenceId = id; }
  bool IsReference() const { return !m_referenceId.empty(); }
  // True when the top-most menu above is a context menu (kinds 2 to 6).
  bool IsContext() const;
  bool SetChecked(bool) { return false; }
  bool GetChecked() const { return false; }
  bool SetEnabled(bool) { return false; }
  bool GetEnabled() const { return false; }

  // The "menu" element with its aliases and children; a runtime item
  // writes nothing (false).
  bool SaveXML(CJxUIXmlElement& parent);
  // Reads the element; the definition is looked up in the owner group and
  // the aliases are registered with the group.
  bool LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  bool SaveCUI(CJxUIXmlElement&) { return false; }
  // An entry ("PopMenuItem") of an imported CUI file; false when its macro
  // names no definition of the group.
  bool LoadItem(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  // A "PopMenu" of an imported CUI file with its entries and references.
  bool LoadPopItem(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  // Gives every referring child the content of the pop-up menu it refers
  // to, taken out of the pool.
  void ResolveReferences(CJxUIMenuItemCollectionImpl& pool);
  // Writes into the "changed" record what differs from base; true when it
  // wrote anything.
  bool CreateDiff(CJxUIXmlElement& record, CJxUIMenuItemImpl* base);
  void ApplyDiff(const CJxUIXmlElement& record);

  // Adds this item's entries to the menu: a nested menu for an item with
  // children, a separator, the action of its definition or the list a
  // special definition stands for. False for an obsolete item or an entry
  // without definition.
  bool CreateSubMenu(CJxMenuImpl* menu);
  // The open drawings, numbered, the active one ticked.
  void AddOpenedDrawings(QMenu* menu);
  // The fixed profile's recent files, numbered.
  void AddRecentFiles(QMenu* menu);
  // The show and hide actions of the main window's dock windows.
  void AddToolWidgets(QMenu* menu);
  // A sub-menu of up to ten distinct recent inputs of the active drawing,
  // the newest first; the history's own position stays where it was.
  static void AddRecentInput(const QString& title, QMenu* menu);
  // The shortcut key of the definition in the platform's notation.
  CJxString GetKeySequence();
  // Gives the application menu's entry of this item its text and state.
  bool CreateOnSubMenuMacShadow(QMenu* menu);
  // The menu kind that the name of an action's sub-menu stands for.
  static CJxUI::_MenuType GetActionType(const QAction* action, CJxString& dxfName, CJxString& command);
  // Splits a label into its text and marks: "~" disables, else "!." (with
  // at least two characters) ticks; only the first mark is read.
  static void SplitMenuModifiers(const CJxString& label, CJxString& text, bool& disabled, bool& checked);

private:
  CJxUIItemDefinition* m_definition = nullptr;
  CJxUIMenuItemImpl* m_parent = nullptr;
  CJxUIMenuItemCollectionImpl m_children;
  CJxString m_name;
  CJxString m_ownName;
  bool m_marked = false;
  CJxUI::_MenuType m_type;
  CJxString m_dxfName;
  CJxString m_command;
  OdArray<CJxString> m_aliases;
  CJxString m_referenceId;
};
