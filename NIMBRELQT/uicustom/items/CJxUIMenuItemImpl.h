#pragma once
// A menu item: a menu with children, an entry that runs a command
// definition, or a separator (neither definition nor name). Its name may
// carry one leading mark: "~" disables, "!." ticks.
#include "CJxUIItemImpl.h"
#include "CJxUIMenuItemCollectionImpl.h"
#include <CJxUIMenuItem.h>

class CJxMenuImpl;

class CJxUIMenuItemImpl : public CJxUIItemImpl<CJxUIMenuItem> {
public:
  // A menu of a kind other than 0 without uid gets a new unique id.
  CJxUIMenuItemImpl(CJxUI::_MenuType type, const CJxString& dxfName, const CJxString& command, const CJxString& uid);
  ~CJxUIMenuItemImpl() override;
  // Copies the children (through the manager), the definition link, the
  // name, kind, class name, command and obsolete mark.
  CJxUIMenuItemImpl& operator=(const CJxUIMenuItemImpl& other);

  CJxString GetName() const override { return m_name; }
  void SetName(const CJxString& name) override { m_name = name; }
  const OdArray<CJxString>& GetAliases() const override { return m_aliases; }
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

  // Adds this item's entry to the menu: a nested menu for an item with
  // children, a separator, or the action of its definition. False for an
  // obsolete item or an entry without definition.
  bool CreateSubMenu(CJxMenuImpl* menu);
  // Splits a label into its text and marks: "~" disables, else "!." (with
  // at least two characters) ticks; only the first mark is read.
  static void SplitMenuModifiers(const CJxString& label, CJxString& text, bool& disabled, bool& checked);

private:
  CJxUIItemDefinition* m_definition = nullptr;
  CJxUIMenuItemImpl* m_parent = nullptr;
  CJxUIMenuItemCollectionImpl m_children;
  CJxString m_name;
  CJxUI::_MenuType m_type;
  CJxString m_dxfName;
  CJxString m_command;
  OdArray<CJxString> m_aliases;
  CJxString m_referenceId;
};
