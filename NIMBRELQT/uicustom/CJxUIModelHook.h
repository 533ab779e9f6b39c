#pragma once
// What the user-interface model needs of the user-interface manager above
// it and of the main window the manager builds: the groups the manager
// holds (by name and id, and the one in force while no drawing is open),
// the resources of the command images, the visibility of toolbars with its
// notice to the UI reactors, the notice of a menu about to show, the
// keywords of the waiting prompt for a context menu, and in the
// main window its Tool Matrix, the toolbar widgets by object name and the
// windows that carry shortcut keys. The manager implements it; the
// application registers who answers: its manager. Without one the model
// stands alone.
#include <CJxUIIterator.h>
#include <QList>

class CJxString;
class CJxUIGroup;
class CJxUIGroupImpl;
class CJxUIMenuItem;
class CJxUIToolbarItem;
class QString;
class QAction;
class QToolBar;
class QWidget;

class CJxUIModelHook {
public:
  virtual CJxUIGroupImpl* GetNoDocumentGroup() const = 0;
  virtual CJxUIGroupImpl* GetGroupImpl(const CJxString& name) const = 0;
  virtual CJxUIGroupImpl* GetGroupImplById(const CJxString& id) const = 0;
  // A new iterator over the groups (the start-up group last when asked
  // for); the caller deletes it.
  virtual CJxUIIterator<CJxUIGroup>* CreateGroupIterator(bool includeStartUp) const = 0;
  virtual void AddDynamicResource(const QString& name) = 0;
  virtual void SetVisible(CJxUIToolbarItem* item, bool visible) = 0;
  virtual void Fire_OnToolbarVisibilityChnaged(CJxUIToolbarItem* item, bool visible) const = 0;
  virtual void Fire_OnSubMenuAboutToShow(CJxUIMenuItem* item) const = 0;

  // The main window's Tool Matrix: whether there is one, whether it takes
  // toolbars now, the place of a toolbar in it (-1 when it does not hold
  // it) and taking a toolbar out of it.
  virtual bool HasMatrixToolbar() const = 0;
  virtual bool IsMatrixToolbarAccepting() const = 0;
  virtual int GetMatrixToolbarIndexOf(const CJxString& uid) const = 0;
  virtual void RemoveFromMatrixToolbar(const CJxString& uid) = 0;
  // The main window's: null (empty) without a main window.
  virtual QToolBar* GetToolbarWidget(const CJxString& objectName) const = 0;
  // The windows that hold a shortcut object for every bound key: the main
  // window and the second command window, and while every drawing has a
  // window of its own also the command window, the properties palette, the
  // Tool Matrix and the drawings' windows.
  virtual QList<QWidget*> GetAcceleratorWindows() const = 0;
  // Appends one action per keyword of the prompt waiting in the active
  // drawing (for a menu, not the option toolbar); true when the prompt
  // offers keywords.
  virtual bool AddPromptKeywords(QList<QAction*>& actions) const = 0;

  // The application's manager; null while there is none.
  static CJxUIModelHook* Get();
  static void SetProvider(CJxUIModelHook* (*provider)());

protected:
  ~CJxUIModelHook() = default;
};
