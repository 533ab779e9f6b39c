#pragma once
// The user-interface manager: builds menus, toolbars and layout from the
// user-interface model and keeps the window layout.
#include <CJxString.h>
#include <CJxDocumentManagerReactor.h>
#include <OdRxObject.h>

class QMenuBar;
class QMainWindow;

class CJxUI {
public:
  virtual ~CJxUI() = default;
};

class CJxUIImpl : public CJxUI {
public:
  void LoadInterface() {}
  void CreateMenu(QMenuBar*) {}
  void CreateToolBars(QMainWindow*) {}
  void SwitchUILayout(bool, bool) {}
  void RestoreState() {}
  void SaveState() {}
  void SaveXMLFile() {}
  void ClearInterface() {}
  void SaveInterface() {}
  bool IsGeometryEmpty() const { return true; }
  void setBlockAppleMenuActions(bool block) { m_blockAppMenu = block; }
  // The folder name of a language followed by a separator.
  static CJxString GetLanguage(int* language);
  CJxDocumentManagerReactor* GetDocumentManagerReactor() { return &m_documentReactor; }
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
};
