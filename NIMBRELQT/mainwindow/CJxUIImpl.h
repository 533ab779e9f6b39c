#pragma once
// The user-interface manager: builds menus, toolbars and layout from the
// user-interface model, keeps the window layout, the workspaces with the
// current one, and clean-screen mode.
#include <CJxDocumentManagerReactor.h>
#include <CJxString.h>
#include <CJxUI.h>
#include <OdRxObject.h>
#include <QString>
#include <map>
#include <memory>

class QMenuBar;
class QMainWindow;
class CJxUIWorkspaceImpl;

class CJxUIImpl : public CJxUI {
public:
  CJxUIImpl();
  ~CJxUIImpl() override;

  // Sets the current workspace up: the current profile's, else "Classic
  // Default", else the first one; with no workspace at all a "Classic
  // Default" workspace is made.
  void LoadInterface();
  void CreateMenu(QMenuBar*) {}
  void CreateToolBars(QMainWindow*) {}
  void SwitchUILayout(bool, bool) {}
  void RestoreState() {}
  void SaveState() {}
  void SaveXMLFile() {}
  // Forgets every workspace; no workspace is current afterwards.
  void ClearInterface();
  void SaveInterface() {}
  bool IsGeometryEmpty() const { return true; }
  void setBlockAppleMenuActions(bool block) { m_blockAppMenu = block; }
  // The folder name of a language followed by a separator.
  static CJxString GetLanguage(int* language);
  CJxDocumentManagerReactor* GetDocumentManagerReactor() { return &m_documentReactor; }

  // Clean-screen mode: the main window takes the whole screen. Nothing
  // without a main window.
  bool GetCleanScreenState() const override { return m_cleanScreenState; }
  void SetCleanScreenState(bool on) override;

  CJxUIWorkspace* GetCurrentWorkspace() const override;
  // Makes the workspace current and names it in the current profile; a main
  // window in full screen leaves it, and clean-screen mode ends.
  void SetCurrentWorkspace(CJxUIWorkspace* workspace) override;
  CJxUIWorkspaceIterator* CreateWorkspaceIterator() const override;
  // Nothing is built from the workspaces yet, so there is nothing to refresh.
  void Update(bool) override {}

  // Registers the workspace under its name (taking it) unless a workspace of
  // that name is registered; false, the workspace not taken, then.
  bool AddWorkspace(CJxUIWorkspaceImpl* workspace);
  CJxUIWorkspaceImpl* GetWorkspace(const CJxString& name) const;

  // The square icon size of the toolbars after the current profile's display
  // preferences (large or small buttons); -1 without a current profile.
  int GetToolbarIconSize() const;
  // Gives every toolbar of the main window that icon size; nothing without
  // a main window.
  void UpdateToolbarsInternals();
private:
  struct DocumentReactor : OdStaticRxObject<CJxDocumentManagerReactor> {};
  DocumentReactor m_documentReactor;
  bool m_blockAppMenu = false;
  bool m_cleanScreenState = false;
  std::map<QString, std::unique_ptr<CJxUIWorkspaceImpl>> m_workspaces;
  CJxUIWorkspace* m_currentWorkspace = nullptr;
};
