#pragma once
// A workspace: a named choice of the groups' menus and toolbars, the dock
// windows it shows and whether the status bar is shown. It refers to menus
// and toolbars by (group id, uid) in its file and holds the groups' items
// without owning them; a group that takes an item out takes it out of every
// workspace too.
#include "CJxUIDockableWindowCollectionImpl.h"
#include "CJxUIMenuItemCollectionImpl.h"
#include "CJxUIToolbarItemCollectionImpl.h"
#include <CJxUIWorkspace.h>
#include <OdArray.h>
#include <utility>

class CJxUIGroupImpl;
class CJxUIXmlElement;

class CJxUIWorkspaceImpl : public CJxUIWorkspace {
public:
  typedef std::pair<CJxString, CJxString> Reference;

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
  CJxUIDockableWindowCollection* GetDockableWindows() override;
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
  CJxUIDockableWindowCollectionImpl* GetDockableWindowsImpl() { return &m_dockableWindows; }
  const OdArray<Reference>& GetRootMenuReferences() const { return m_rootMenus; }
  const OdArray<Reference>& GetRootToolbarReferences() const { return m_rootToolbars; }
  // Drops every menu and toolbar reference to the group: a group unloaded
  // on purpose does not come back at the next save, where one whose file
  // merely failed to read keeps its references.
  void ForgetGroup(const CJxString& groupId);

  // Reads the workspace's own file and finds the groups' menus and toolbars
  // it names; false, changing nothing, for a missing or ill-formed file.
  bool Load();
  // Writes the workspace's own file, the warning comments first, through a
  // temporary file: on failure it is reported, the file is kept as it was,
  // and false returned. References to groups that are not registered (their
  // file did not read) are written back as they were read.
  bool Save();
  // Reads a workspace file into the fields and references (the file name
  // becomes the path); true when it parsed.
  bool LoadXML(const CJxString& path);
  // Writes the fields and references to the path, without comments.
  bool SaveXML(const CJxString& path);
  // The element level: any element holding the workspace's elements below
  // it; the writer puts a "workspace" element into the one it is given.
  bool LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  bool SaveXML(CJxUIXmlElement& element, CJxUIGroupImpl* group);
  // A "Workspace" element of an imported CUI file: its menus and toolbars.
  bool LoadCUI(const CJxUIXmlElement& element);
  bool SaveCUI(CJxUIXmlElement&) { return false; }
  // A copy of the shipped workspace of the same file name, else the state
  // read now, at the target.
  void CreateBackUp(const CJxString& target);
  // Removes the workspace's file when there is one; its copies stay.
  void DeleteWorkspaceFile();

  // Writes how this workspace differs from the base as a patch file; false
  // when it cannot be written.
  bool CreatePatchFile(CJxUIWorkspaceImpl* base, const CJxString& path);
  // Changes the fields, references and dock windows by a patch file; one
  // that cannot be opened changes nothing, one that does not parse is
  // reported and changes nothing. The workspace is not saved.
  void ApplyPatchFile(const CJxString& path);
  // The records of a changed reference list against a base; true when any.
  static bool CreateCollectionDiff(CJxUIXmlElement& element, const OdArray<Reference>& changed,
                                   const OdArray<Reference>& base);
  static void ApplyCollectionDiff(const CJxUIXmlElement& element, OdArray<Reference>& list);

private:
  bool WriteFile(const CJxString& path, bool comments);

  CJxString m_name;
  CJxString m_fileName;
  OdArray<Reference> m_rootMenus;
  OdArray<Reference> m_rootToolbars;
  CJxUIMenuItemCollectionImpl m_menus;
  CJxUIToolbarItemCollectionImpl m_toolbars;
  CJxString m_description;
  CJxUIDockableWindowCollectionImpl m_dockableWindows;
  bool m_statusBarVisible = true;
};
