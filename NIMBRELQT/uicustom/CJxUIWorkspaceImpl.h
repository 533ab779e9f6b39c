#pragma once
// A workspace: a named choice of the groups' menus and toolbars, and whether
// the status bar is shown. It holds the groups' items without owning them;
// a group that takes an item out takes it out of every workspace too.
#include "CJxUIMenuItemCollectionImpl.h"
#include "CJxUIToolbarItemCollectionImpl.h"
#include <CJxUIWorkspace.h>

class CJxUIWorkspaceImpl : public CJxUIWorkspace {
public:
  CJxUIWorkspaceImpl();
  CJxUIWorkspaceImpl(const CJxString& name, const CJxString& fileName);
  ~CJxUIWorkspaceImpl() override;
  CJxUIWorkspaceImpl(const CJxUIWorkspaceImpl&) = delete;
  CJxUIWorkspaceImpl& operator=(const CJxUIWorkspaceImpl&) = delete;

  CJxString GetName() const override { return m_name; }
  void SetName(const CJxString& name) override { m_name = name; }
  CJxString GetFileName() const override { return m_fileName; }
  void SetFileName(const CJxString& fileName) override { m_fileName = fileName; }
  CJxString GetDescription() const override { return m_description; }
  void SetDescription(const CJxString& description) override { m_description = description; }
  CJxUIMenuItemCollection* GetMenus() override { return &m_menus; }
  CJxUIToolbarItemCollection* GetToolbars() override { return &m_toolbars; }
  CJxUIRibbonTabCollection* GetRibbonTabs() override { return nullptr; }
  bool GetStatusBarVisible() const override { return m_statusBarVisible; }
  void SetStatusBarVisible(bool visible) override { m_statusBarVisible = visible; }
  CJxUIRibbonQuickAccessBar* GetRibbonQuickAccessBar() override { return nullptr; }
  CJxUIRibbonSystemMenuItem* GetRibbonSystemMenu() override { return nullptr; }
  void SetRibbonQuickAccessBar(CJxUIRibbonQuickAccessBar*, CJxString) override {}
  void SetRibbonSystemMenu(CJxUIRibbonSystemMenuItem*, CJxString) override {}
  void RemoveRibbonQuickAccessBar(CJxString, CJxString) override {}
  void RemoveRibbonSystemMenu(CJxString, CJxString) override {}

  CJxUIMenuItemCollectionImpl* GetMenusImpl() { return &m_menus; }
  CJxUIToolbarItemCollectionImpl* GetToolbarsImpl() { return &m_toolbars; }

  // Reads the workspace from its file: false when there is none. The reader
  // of the workspace files is not part of the model yet, so a file that
  // exists answers false too and changes nothing.
  bool Load();
  // Writes the workspace to its file: not yet, the writer of the workspace
  // files is not part of the model; false, nothing written.
  bool Save();
  // Removes the workspace's file when there is one.
  void DeleteWorkspaceFile();

private:
  CJxString m_name;
  CJxString m_fileName;
  CJxUIMenuItemCollectionImpl m_menus;
  CJxUIToolbarItemCollectionImpl m_toolbars;
  CJxString m_description;
  bool m_statusBarVisible = true;
};
