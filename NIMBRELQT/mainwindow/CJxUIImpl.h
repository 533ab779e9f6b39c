#pragma once
// The user-interface manager: owns the groups and workspaces of the
// user-interface model, makes and destroys their items (telling the UI
// reactors), builds the main window's menu bar and toolbars from the
// visible workspace, switches between the layout shown while no drawing is
// open and the one shown with drawings, keeps the window's arrangement and
// geometry and writes them to the profile's settings.
#include "CJxUIContextImpl.h"
#include "CJxUIImplEventHandler.h"
#include "CJxUIModelHook.h"
#include <CJxDocumentManagerReactor.h>
#include <CJxString.h>
#include <CJxUI.h>
#include <CJxUIUserContextMenus.h>
#include <OdArray.h>
#include <OdDbObjectId.h>
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QAction;
class QMenuBar;
class QMainWindow;
class QToolBar;
class CJxSettingsImpl;
class CJxToolBarImpl;
class CJxDockWidgetImpl;
class CJxUIGroupImpl;
class CJxUIWorkspaceImpl;
class CJxUIToolbarItemImpl;
class CJxProfileUIHook;
class CJxHitTestInfoImpl;
class CJxUIButtonImpl;
class CJxUIDoubleClickActionImpl;
class CJxUIImageItem;
class CJxUIImageItemImpl;
class CJxUITabletMenu;
class CJxUITabletMenuImpl;
class CJxUITempOverrideKey;
class CJxUITempOverrideKeyImpl;
class CJxUIMenuItemImpl;
class OdDbDatabase;

class CJxMatrixToolbar;
class CJxUIImpl : public CJxUI, public CJxDocumentManagerReactor, public CJxUIModelHook, public CJxUIUserContextMenus {
public:
  // The application's manager (the one of its system services); null
  // without an application.
  static CJxUIImpl* GetInstance();

  CJxUIImpl();
  ~CJxUIImpl() override;
  CJxUIImpl(const CJxUIImpl&) = delete;
  CJxUIImpl& operator=(const CJxUIImpl&) = delete;

  // The settings group "window" and its keys "layout", "dockwidgets",
  // "geometry" and "toolbars", in this order.
  static const QStringList ProfileNames;

  // Loading (construction of the interface)
  // Reads the start-up menu, the profile's main customisation file with its
  // partial files and the workspace files, and makes a workspace current.
  void LoadInterface() override;
  bool SaveInterface() override { return SaveXMLFile(); }
  bool LoadResourceFile(const CJxString& fileName, CJxUIGroup** group) override;
  // Imports the workspaces of the archive's top-level "WorkspaceRoot.cui",
  // read in memory; false only without a current profile.
  bool GetWorkspaceFromCUIXFile(const CJxString& path);
  // Imports a CUI file's partial files, groups and workspaces; a file that
  // is not well-formed is reported ("Xml error: ..."). True when a group or
  // workspace was imported.
  bool LoadCUIFile(const CJxString& path, bool asBase);
  // The folder name of a language followed by a separator; null stands for
  // LANGUAGE, 0 for the system language.
  static CJxString GetLanguage(int* language);
  // Shares the group's menus and toolbars with the workspace.
  static void CopyGroupToWorkspace(CJxUIGroup* group, CJxUIWorkspace* workspace);
  void SetBaseGroup(CJxUIGroup* group);
  CJxUIGroup* GetBaseGroup() override;
  CJxUIGroupImpl* GetBaseGroupImpl() const { return m_baseGroup; }
  CJxUIWorkspaceImpl* GetWorkspaceImpl(const CJxString& name) const;

  // Registry
  CJxUIItemDefinition* FindItem(const CJxString& groupName, const CJxString& id) override;
  CJxUIItemDefinition* CreateItemDefinition(const CJxString& id, CJxUIContext* context) const override;
  void DestroyItemDefinition(CJxUIItemDefinition* definition) override;
  bool RemoveItemDefinition(CJxUIItemDefinition* definition) override;
  // Registers the group (taking it) unless one of its name is registered;
  // a group that is neither base nor runtime joins the partial files.
  bool AddGroup(CJxUIGroup* group) override;
  // Unregisters and destroys the group, its menus and toolbars leaving the
  // workspaces and the main window; never the base group. Workspaces left
  // empty are unregistered; no file is deleted.
  bool RemoveGroup(const CJxString& name) override;
  CJxUIGroup* GetStartUpGroup() override;
  CJxUIWorkspace* GetStartUpWorkspace() override;
  CJxUIGroup* GetGroup(const CJxString& name) const override;
  CJxUIGroupImpl* GetGroupImpl(const CJxString& name) const override;
  CJxUIGroupImpl* GetGroupImplById(const CJxString& id) const override;
  unsigned int GetGroupsCount() const { return unsigned(m_groups.size()); }
  void AddPartialFile(const CJxString& file);
  CJxUIIterator<CJxUIGroup>* CreateGroupIterator() const override { return CreateGroupIterator(false); }
  CJxUIIterator<CJxUIGroup>* CreateGroupIterator(bool includeStartUp) const override;
  // Registers the workspace (taking it) unless one of its name is.
  bool AddWorkspace(CJxUIWorkspace* workspace) override;
  bool RemoveWorkspace(CJxUIWorkspace* workspace) override;
  CJxUIWorkspace* GetWorkspace(const CJxString& name) const override;
  CJxUIIterator<CJxUIWorkspace>* CreateWorkspaceIterator() const override { return CreateWorkspaceIterator(false); }
  CJxUIIterator<CJxUIWorkspace>* CreateWorkspaceIterator(bool includeStartUp) const override;
  CJxUIWorkspace* GetCurrentWorkspace() const override { return m_currentWorkspace; }
  // Makes the workspace current and names it in the current profile; a main
  // window in full screen leaves it, and clean-screen mode ends.
  void SetCurrentWorkspace(CJxUIWorkspace* workspace) override;
  CJxString CreateUniqueID() const override;
  CJxUIContext* GetDefaultContext() { return &m_defaultContext; }

  // Factories
  CJxUIGroup* CreateGroup(const CJxString& name, const CJxString& fileName) const override;
  CJxUIGroup* CreateRuntimeGroup(const CJxString& name) const override;
  CJxUIWorkspace* CreateWorkspace(const CJxString& name, const CJxString& fileName) const override;
  CJxUIMenuItem* CreateMenuItem(_MenuType type, const CJxString& dxfName, const CJxString& command,
                                const CJxString& uid) const override;
  void DestroyMenuItem(CJxUIMenuItem* item) override;
  CJxUIToolbarItem* CreateToolbarItem(_ToolbarType type, const CJxString& uid) const override;
  // Also takes the toolbar's widget out of the main window.
  void DestroyToolbarItem(CJxUIToolbarItem* item) override;
  // A new shortcut key of the definition (null allowed).
  CJxUIAccelerator* CreateAccelerator(CJxUIItemDefinition* definition, const CJxString& uid) const override;
  void DestroyAccelerator(CJxUIAccelerator* accelerator) override;
  // Gives a window made later (a drawing's own window) the shortcut
  // objects of every group's keys and the fixed function keys.
  void CreateShortcutsForWidget(QWidget* widget);
  CJxUIRibbonTab* CreateRibbonTabItem() const override { return nullptr; }
  CJxUIRibbonPanel* CreateRibbonPanelItem() const override { return nullptr; }
  CJxUIRibbonRow* CreateRibbonRowItem() const override { return nullptr; }
  CJxUIRibbonRowElement* CreateRibbonRowElementItem() const override { return nullptr; }
  CJxUIRibbonQuickAccessBar* CreateRibbonQuickAccessBar() const override { return nullptr; }
  CJxUIRibbonSystemMenuItem* CreateRibbonSystemMenuItem() const override { return nullptr; }
  CJxUIRibbonQuickAccessBarItem* CreateRibbonQuickAccessBarItem() const override { return nullptr; }
  void DestroyRibbonTabItem(CJxUIRibbonTab*) override {}
  void DestroyRibbonPanelItem(CJxUIRibbonPanel*) override {}
  void DestroyRibbonRowItem(CJxUIRibbonRow*) override {}
  void DestroyRibbonRowElementItem(CJxUIRibbonRowElement*) override {}
  void DestroyRibbonQuickAccessBar(CJxUIRibbonQuickAccessBar*) override {}
  void DestroyRibbonSystemMenuItem(CJxUIRibbonSystemMenuItem*) override {}
  void DestroyRibbonQuickAccessBarItem(CJxUIRibbonQuickAccessBarItem*) override {}
  CJxUIItemDefinition* CreateRuntimeItemDefinition(const CJxString& id, CJxUIContext* context) const override;
  void DestroyRuntimeItemDefinition(CJxUIItemDefinition* definition) override;
  CJxUIMenuItem* CreateRuntimeMenuItem(_MenuType type, const CJxString& dxfName, const CJxString& command,
                                       const CJxString& uid) const override;
  void DestroyRuntimeMenuItem(CJxUIMenuItem* item) override;
  CJxUIToolbarItem* CreateRuntimeToolbarItem(_ToolbarType type) const override;
  void DestroyRuntimeToolbarItem(CJxUIToolbarItem* item) override;

  // Reactors
  void AddUIReactor(CJxUIReactor* reactor) override;
  void RemoveUIReactor(CJxUIReactor* reactor) override;
  void Fire_OnItemDefinitionCreated(CJxUIItemDefinition* definition) const;
  void Fire_OnMenuItemCreated(CJxUIMenuItem* item) const;
  void Fire_OnToolbarItemCreated(CJxUIToolbarItem* item) const;
  void Fire_OnToolbarItemAboutToDestroy(CJxUIToolbarItem* item) const;
  void Fire_OnItemDefinitionAboutToDestroy(CJxUIItemDefinition* definition) const;
  void Fire_OnMenuItemAboutToDestroy(CJxUIMenuItem* item) const;
  void Fire_OnToolbarVisibilityChnaged(CJxUIToolbarItem* item, bool visible) const override;
  void Fire_OnToolbarWidgetCreated(CJxUIToolbarItem* item, QToolBar* toolbar) const;
  void Fire_OnSubMenuAboutToShow(CJxUIMenuItem* item) const override;
  void Fire_OnInterfaceAboutToReload() const;
  void Fire_OnInterfaceReloaded() const;

  // Visibility
  CJxUIMenuItemCollection* GetVisibleMenuCollection() override;
  CJxUIToolbarItemCollection* GetVisibleToolbarCollection() override;
  // Shows or hides the item's toolbar widget and checks its toggle to match.
  void SetVisible(CJxUIToolbarItem* item, bool visible) override;
  // Shows or hides every toolbar of the collection through its item.
  void SetVisible(CJxUIToolbarItemCollection* toolbars, bool visible);
  // Told by a dock widget when it is shown or hidden: while a drawing is
  // open the current workspace records it.
  void OnDockWidgetVisibilityChanged(const CJxString& objectName, bool visible);
  // Gives a new dock its kept state; false when none is kept.
  bool ApplyProfileToDockWidget(CJxDockWidgetImpl* dock);

  // Saving, clearing and the settings
  // Writes every registered group and workspace to its file; a group whose
  // file could not be read is left alone, so that the file survives. False
  // when a file could not be written (the failure was reported).
  bool SaveXMLFile();
  // Destroys the start-up group and workspace, every workspace and every
  // group, after taking the menus and toolbar widgets made from their items
  // out of the main window; the manager is empty afterwards.
  void ClearInterface();
  // Takes the item's toolbar widget out of the main window; the item stays.
  void DestroyToolbar(CJxUIToolbarItem* item);
  void FreeDynamicResources();
  // The window's geometry, the dock states and the toolbar layout, from and
  // to the profile's settings.
  void Load(CJxSettingsImpl* settings);
  void Save(CJxSettingsImpl* settings);
  // The three comment lines that head every XML file the system writes.
  static QStringList GetXMLWarning();
  // -1 before the first switch, 0 the layout without drawings, 1 with.
  const int& GetLayoutState() const { return m_layoutState; }
  void AddDynamicResource(const QString& name) override;
  CJxUIMenuItem* GetMenuSectionItem(int section) const;
  void SetMenuSectionItem(int section, CJxUIMenuItem* item);

  // Menus
  // Puts one menu per visible top-level menu on the bar, filled when shown;
  // false without a current workspace or visible menus.
  bool CreateMenu(QMenuBar* bar);
  void UpdateMenu() override;
  void UpdateRibbon() override {}
  QWidget* UpdatePanelPreview(CJxUIRibbonPanel*, QWidget*, CJxRibbonPreviewProxy*, const CJxString&) override
  {
    return nullptr;
  }
  // Rebuilds the dock menu of the application's icon.
  void UpdateDockMenu() override;

  // Toolbars and workspaces
  // Makes the widgets of every group's toolbars, then the start-up group's.
  bool CreateToolBars(QMainWindow* window);
  // Makes, names ("<group id>_<uid>"), places and fills one toolbar widget.
  CJxToolBarImpl* CreateToolbar(CJxUIGroup* group, CJxUIToolbarItem* item);
  // Fills a toolbar widget with the buttons, controls, fly-outs and
  // separators of the entries.
  bool CreateSubToolbar(QToolBar* toolbar, CJxUIToolbarItemCollection* entries);
  // The square icon size after the current profile's display preferences;
  // (-1, -1) without a current profile.
  static QSize GetToolbarIconSize();
  // Brings every toolbar widget in line with its item: made when missing,
  // refilled and given the icon size.
  void UpdateToolbarsInternals();
  // Shows the toolbars of the workspace in use and hides the others.
  void LoadToolbarsFromWorkspace();
  void SwitchToolbars(CJxUIToolbarItemCollection* toolbars);
  // Puts every toolbar back at the place its item asks for.
  void ResetWorkspaceToolbars();
  void ApplyWorkspaceSettings();
  void ApplyNoDocSettings();
  CJxString CreateRuntimeToolbar(const CJxString& name) override;
  CJxUIToolbarItem* CreateRuntimeToolbar(const CJxString& name, const CJxString& groupName) override;
  void DestroyRuntimeToolbar(const CJxString& objectName) override;
  // Asks for a deferred update (event 1285 to the main window).
  void Update(bool full) override;
  // The update asked for; nothing when none is pending.
  void DoUpdate();
  CJxUIGroupImpl* GetNoDocumentGroup() const override { return m_noDocumentGroup; }
  // The main window's Tool Matrix, toolbar widgets and windows with shortcut
  // keys, for the model.
  CJxMatrixToolbar* GetMatrixToolbar() const;
  bool HasMatrixToolbar() const override { return GetMatrixToolbar() != nullptr; }
  bool IsMatrixToolbarAccepting() const override;
  int GetMatrixToolbarIndexOf(const CJxString& uid) const override;
  void RemoveFromMatrixToolbar(const CJxString& uid) override;
  QToolBar* GetToolbarWidget(const CJxString& objectName) const override;
  QList<QWidget*> GetAcceleratorWindows() const override;
  bool AddPromptKeywords(QList<QAction*>& actions) const override { return AddKeywords(actions, false); }
  CJxUIWorkspaceImpl* GetNoDocumentWorkspace() const { return m_noDocumentWorkspace; }
  void setHideFloatingToolbars(bool hide) override;
  void setBlockAppleMenuActions(bool block) override;
  bool isMacMenuVisible() const override;
  void clearMenuOnPrinting() override;

  void DocumentCreateStarted(CJxDocument* document) override;
  void DocumentCreated(CJxDocument* document) override;
  void DocumentActivated(CJxDocument*) override {}
  void DocumentCreateCanceled(CJxDocument* document) override;
  void DocumentDestroyed(CJxDocument* document, const CJxString& fileName) override;
  CJxDocumentManagerReactor* GetDocumentManagerReactor() { return this; }

  // Window layouts, clean screen and UI lock
  // The layout without drawings (true) or with them (false).
  void SwitchUILayout(bool noDocument, bool skipSave);
  void SaveState();
  void RestoreState();
  void SaveLayout();
  void RestoreLayout();
  void RestoreToolbarsFromLayout();
  void SaveToolBarLayout(CJxSettingsImpl* settings, const CJxString& layoutName);
  void LoadToolBarLayout(CJxSettingsImpl* settings, const CJxString& layoutName);
  void SaveToolMatrixContent(CJxSettingsImpl* settings);
  void LoadToolMatrixContent(CJxSettingsImpl* settings);
  std::map<CJxString, int> ToolbarUIDCounts() const;
  void RestoreToolMatrix();
  bool IsGeometryEmpty() const { return m_mainWindowGeometry.isEmpty(); }
  bool GetCleanScreenState() const override { return m_cleanScreenState; }
  // Only the command window stays, over the whole screen; off brings the
  // arrangement back. Nothing without a main window.
  void SetCleanScreenState(bool on) override;
  // Applies LOCKUI to the toolbar widgets.
  void OnLOCKUIChanged();

  // User activity since the last reset (for abandoning long work, which
  // resets as it begins): the pointer is taken as moved when asked for
  // mouse or motion activity and it stands elsewhere than at the reset;
  // otherwise the activity monitor answers, with what the user did while
  // the work ran as well (nothing the user did is delivered under it). The
  // reset notes the pointer's place.
  bool CheckEvents(bool mouse, bool wheel, bool motion, bool key);
  void ResetEvents();

  // The menu command function of scripts: "G<group>.<id>=<value>" and
  // "P<n>.<i>=<value>" grey, tick, clear or ask for a menu entry,
  // "I=<group>.<menu>" selects an image menu and "I=*" shows it,
  // "M=<text>" evaluates the DIESEL text from its first "$". Answers 5100,
  // 5000 or -5001; result is written only by the queries and by "M=".
  int Menucmd(CJxString request, CJxString& result);

  // Appends one keyword action per option of the prompt waiting in the
  // active drawing (the option toolbar leaves out "_FENCE"); true when the
  // prompt offers options. The actions have no parent.
  static bool AddKeywords(QList<QAction*>& actions, bool forOptionToolbar);
  // Context menus
  // The add-ins' menus: for every default context menu, for the objects of
  // a kind (the name as given) and for a command (the name upper-cased);
  // the contexts are not owned. Adding under a name replaces its context.
  void AddUserDefaultContextMenu(CJxUIContext* context) override;
  void RemoveUserDefaultContextMenu(CJxUIContext* context) override;
  void AddUserObjectContextMenu(const CJxString& name, CJxUIContext* context) override;
  void RemoveUserObjectContextMenu(const CJxString& name, CJxUIContext* context) override;
  void AddUserCommandContextMenu(const CJxString& name, CJxUIContext* context) override;
  void RemoveUserCommandContextMenu(const CJxString& name, CJxUIContext* context) override;
  // A new temporary menu of the kind: the entries of every group's context
  // menu of the kind (an object menu by the kind's name, a command menu by
  // the command's), in group order, then the add-ins' menus between
  // separators; null when it would be empty. The caller owns it.
  CJxUIMenuItemImpl* CreateContextMenu(_MenuType type, const CJxString& objectName, const CJxString& commandName,
                                       const OdArray<OdDbObjectId>& ids) const;
  // The name the object menu of a selection is found by: the common DXF
  // name, "VIEWPORT" for paper-space viewports, "CLOUD", "VNOTE",
  // "ATTBLOCKREF", "XREF", "DYNBLOCK" or "ATTDYNBLOCK" for block references.
  static CJxString GetObjectContextName(OdDbDatabase* db, const OdArray<OdDbObjectId>& ids);
  // A right click in a drawing view: the menu of the moment at the cursor
  // (during a command, with objects selected, idle), or Enter, as
  // SHORTCUTMENU says; false when the click is left to the caller.
  bool DisplayContextMenu();

  // Mouse buttons and double-click actions
  // New items of the groups' collections; the collection that takes one
  // owns it.
  CJxUIDoubleClickActionImpl* CreateDoubleClickAction(const CJxString& uid, const CJxString& objectClass) const;
  CJxUIButtonImpl* CreateButton(CJxUIItemDefinition* definition, int button, const CJxString& name) const;
  // Runs the double-click action of the one selected object, by its kind,
  // from the first group (in name order) that has one; true when one ran.
  // Nothing with DBLCLKEDIT 0, during a command or with another count
  // selected.
  bool ProcessDoubleClick(CJxHitTestInfoImpl* info);
  void ProcessMiddleButtonDoubleClick();
  // The other item factories of the groups' collections; each Destroy
  // passes over null.
  void DestroyDoubleClickAction(CJxUIDoubleClickActionImpl* action);
  CJxUITabletMenuImpl* CreateTabletMenu() const;
  void DestroyTabletMenu(CJxUITabletMenu* menu);
  CJxUIImageItemImpl* CreateImageItem(const CJxString& name, const CJxString& uid) const;
  void DestroyImageItem(CJxUIImageItem* item);
  CJxUITempOverrideKeyImpl* CreateTempOverrideKey(const CJxString& uid) const;
  void DestroyTempOverrideKey(CJxUITempOverrideKey* key);
  // A click of button 2 or 3 with the modifiers: a plain click whose menu
  // SHORTCUTMENU switches off is Enter (the typed text and a blank);
  // otherwise the button of the first group that defines it runs.
  void ProcessMouseClick(int button, _ButtonType modifiers);

  // The manager lives with the services; it is not counted.
  void addRef() override {}
  void release() override {}

private:
  // The import of a CUI document read from the path shown in messages;
  // relative partial files are taken in the folder, none when it is empty.
  bool LoadCUIData(const QByteArray& data, const QString& path, const QString& folder, bool asBase);
  void RemoveEmptyWorkspaces();
  void PlaceToolbar(CJxUIToolbarItem* item, CJxToolBarImpl* toolbar);
  CJxUIWorkspace* WorkspaceInUse() const;
  // The top-level menu item of the group whose definition has that id
  // (case ignored); entry i of menu n (from 1) of the current workspace.
  CJxUIMenuItem* FindGroupMenuEntry(const CJxString& groupName, const CJxString& id) const;
  CJxUIMenuItem* FindWorkspaceMenuEntry(int menu, int entry) const;
  template <class F> void ForEachReactor(F&& notify) const;

  std::map<CJxString, CJxUIGroupImpl*> m_groups;
  std::map<CJxString, CJxUIWorkspaceImpl*> m_workspaces;
  CJxUIContextImpl m_defaultContext;
  CJxUIWorkspace* m_currentWorkspace = nullptr;
  CJxUIWorkspaceImpl* m_noDocumentWorkspace = nullptr;
  CJxUIGroupImpl* m_noDocumentGroup = nullptr;
  QByteArray m_mainWindowState;
  QByteArray m_mainWindowGeometry;
  std::map<CJxString, QByteArray> m_dockWidgetStates;
  std::map<int, CJxUIMenuItem*> m_menuSectionItems;
  bool m_cleanScreenState = false;
  CJxUIGroupImpl* m_baseGroup = nullptr;
  std::vector<CJxUIReactor*> m_reactors;
  int m_layoutState = -1;
  QMap<QString, QString> m_dynamicResources;
  bool m_reloadRequested = false;
  bool m_updateHandled = true;
  // Guarded: a hidden toolbar's widget may be destroyed meanwhile.
  QList<QPointer<QWidget>> m_hiddenFloatingToolbars;
  bool m_blockAppMenu = false;
  std::unique_ptr<CJxProfileUIHook> m_profileHook;
  std::unique_ptr<CJxUIImplEventHandler> m_eventHandler;
  QPoint m_resetCursor;
  std::set<CJxUIContext*> m_userDefaultContextMenus;
  std::map<CJxString, CJxUIContext*> m_userObjectContextMenus;
  std::map<CJxString, CJxUIContext*> m_userCommandContextMenus;
};
