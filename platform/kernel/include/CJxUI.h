#pragma once
// The user-interface manager as the framework and the outside libraries see
// it: the groups and workspaces of the user-interface model, the factories
// of its items, the visible menus and toolbars, runtime toolbars, UI
// reactors, updates and clean-screen mode. The system has no ribbon: its
// operations answer null and do nothing.
#include "JxKernelExport.h"
#include "CJxString.h"
#include "CJxUIIterator.h"

class QWidget;
class CJxUIAccelerator;
class CJxUIContext;
class CJxUIGroup;
class CJxUIItemDefinition;
class CJxUIMenuItem;
class CJxUIMenuItemCollection;
class CJxUIReactor;
class CJxUIToolbarItem;
class CJxUIToolbarItemCollection;
class CJxUIWorkspace;
class CJxUIRibbonTab;
class CJxUIRibbonPanel;
class CJxUIRibbonRow;
class CJxUIRibbonRowElement;
class CJxUIRibbonQuickAccessBar;
class CJxUIRibbonSystemMenuItem;
class CJxUIRibbonQuickAccessBarItem;
class CJxRibbonPreviewProxy;

class JXKERNEL_API CJxUI {
public:
  // The kinds of menu items.
  enum _MenuType {
    kMenuItem = 0,          // an entry of a menu
    kMainMenu = 1,          // a menu of the menu bar
    kDefaultContext = 2,    // nothing selected, no command
    kEditContext = 3,       // objects selected
    kCommandContext = 4,    // during a command
    kObjectContext = 5,     // matched by the objects' class name
    kCommandNameContext = 6 // matched by the command's name
  };
  // The kinds of toolbar items: a toolbar or button, a control, a fly-out.
  // Any other 32-bit number may be held as a kind that names none of them.
  enum _ToolbarType : int { kToolbarButton = 0, kToolbarControl = 1, kToolbarFlyout = 2 };
  // Where a toolbar or dock goes: the dock areas of Qt, or floating.
  enum _Orientation { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8, kFloating = 16 };
  // The modifiers of a mouse click.
  enum _ButtonType { kNoModifier = 0, kShift = 1, kCtrl = 2, kCtrlShift = 3 };

  virtual ~CJxUI();

  // Reads the user-interface definition from its files.
  virtual void LoadInterface() = 0;
  // Writes every group and workspace back to its file.
  virtual bool SaveInterface() = 0;
  // Loads a partial customisation file as a new registered group; the group
  // goes to the out-parameter when one is given.
  virtual bool LoadResourceFile(const CJxString& fileName, CJxUIGroup** group) = 0;

  // The definition of that id in the named group, or in any group for an
  // empty name; null for an empty id.
  virtual CJxUIItemDefinition* FindItem(const CJxString& groupName, const CJxString& id) = 0;
  // A new definition with that id and context (the default context for
  // null); the UI reactors hear of it.
  virtual CJxUIItemDefinition* CreateItemDefinition(const CJxString& id, CJxUIContext* context) const = 0;
  virtual void DestroyItemDefinition(CJxUIItemDefinition* definition) = 0;
  // Takes the definition out of every group unless items still use it.
  virtual bool RemoveItemDefinition(CJxUIItemDefinition* definition) = 0;

  virtual bool AddGroup(CJxUIGroup* group) = 0;
  virtual bool RemoveGroup(const CJxString& name) = 0;
  // The group and workspace in force while no drawing is open.
  virtual CJxUIGroup* GetStartUpGroup() = 0;
  virtual CJxUIWorkspace* GetStartUpWorkspace() = 0;
  virtual CJxUIGroup* GetGroup(const CJxString& name) const = 0;
  // A new iterator over the registered groups; the caller deletes it.
  virtual CJxUIIterator<CJxUIGroup>* CreateGroupIterator() const = 0;

  virtual bool AddWorkspace(CJxUIWorkspace* workspace) = 0;
  // Unregisters the workspace and deletes its file; the caller keeps it.
  virtual bool RemoveWorkspace(CJxUIWorkspace* workspace) = 0;
  virtual CJxUIWorkspace* GetWorkspace(const CJxString& name) const = 0;
  // A new iterator over the registered workspaces; the caller deletes it.
  virtual CJxUIIterator<CJxUIWorkspace>* CreateWorkspaceIterator() const = 0;
  // The current workspace; null when none is set.
  virtual CJxUIWorkspace* GetCurrentWorkspace() const = 0;
  virtual void SetCurrentWorkspace(CJxUIWorkspace* workspace) = 0;
  // A new braced UUID.
  virtual CJxString CreateUniqueID() const = 0;

  virtual CJxUIGroup* CreateGroup(const CJxString& name, const CJxString& fileName) const = 0;
  virtual CJxUIGroup* CreateRuntimeGroup(const CJxString& name) const = 0;
  virtual CJxUIWorkspace* CreateWorkspace(const CJxString& name, const CJxString& fileName) const = 0;
  virtual CJxUIMenuItem* CreateMenuItem(_MenuType type, const CJxString& dxfName, const CJxString& command,
                                        const CJxString& uid) const = 0;
  virtual void DestroyMenuItem(CJxUIMenuItem* item) = 0;
  virtual CJxUIToolbarItem* CreateToolbarItem(_ToolbarType type, const CJxString& uid) const = 0;
  virtual void DestroyToolbarItem(CJxUIToolbarItem* item) = 0;
  // A new shortcut key bound to the definition (null allowed).
  virtual CJxUIAccelerator* CreateAccelerator(CJxUIItemDefinition* definition, const CJxString& uid) const = 0;
  virtual void DestroyAccelerator(CJxUIAccelerator* accelerator) = 0;

  virtual CJxUIRibbonTab* CreateRibbonTabItem() const = 0;
  virtual CJxUIRibbonPanel* CreateRibbonPanelItem() const = 0;
  virtual CJxUIRibbonRow* CreateRibbonRowItem() const = 0;
  virtual CJxUIRibbonRowElement* CreateRibbonRowElementItem() const = 0;
  virtual CJxUIRibbonQuickAccessBar* CreateRibbonQuickAccessBar() const = 0;
  virtual CJxUIRibbonSystemMenuItem* CreateRibbonSystemMenuItem() const = 0;
  virtual CJxUIRibbonQuickAccessBarItem* CreateRibbonQuickAccessBarItem() const = 0;
  virtual void DestroyRibbonTabItem(CJxUIRibbonTab*) = 0;
  virtual void DestroyRibbonPanelItem(CJxUIRibbonPanel*) = 0;
  virtual void DestroyRibbonRowItem(CJxUIRibbonRow*) = 0;
  virtual void DestroyRibbonRowElementItem(CJxUIRibbonRowElement*) = 0;
  virtual void DestroyRibbonQuickAccessBar(CJxUIRibbonQuickAccessBar*) = 0;
  virtual void DestroyRibbonSystemMenuItem(CJxUIRibbonSystemMenuItem*) = 0;
  virtual void DestroyRibbonQuickAccessBarItem(CJxUIRibbonQuickAccessBarItem*) = 0;

  // A runtime toolbar in the base group with its widget; answers the
  // widget's object name.
  virtual CJxString CreateRuntimeToolbar(const CJxString& name) = 0;
  // A runtime toolbar in the named group, without a widget; null when no
  // group has that name.
  virtual CJxUIToolbarItem* CreateRuntimeToolbar(const CJxString& name, const CJxString& groupName) = 0;
  virtual void DestroyRuntimeToolbar(const CJxString& objectName) = 0;

  // Asks for a deferred update of menus and toolbars; with full true the
  // whole interface is saved, cleared and loaded again.
  virtual void Update(bool full) = 0;
  virtual void UpdateMenu() = 0;
  virtual void UpdateRibbon() = 0;
  virtual QWidget* UpdatePanelPreview(CJxUIRibbonPanel* panel, QWidget* parent, CJxRibbonPreviewProxy* proxy,
                                      const CJxString& name) = 0;
  virtual bool GetCleanScreenState() const = 0;
  virtual void SetCleanScreenState(bool on) = 0;

  virtual void AddUIReactor(CJxUIReactor* reactor) = 0;
  virtual void RemoveUIReactor(CJxUIReactor* reactor) = 0;

  virtual CJxUIItemDefinition* CreateRuntimeItemDefinition(const CJxString& id, CJxUIContext* context) const = 0;
  virtual void DestroyRuntimeItemDefinition(CJxUIItemDefinition* definition) = 0;
  virtual CJxUIMenuItem* CreateRuntimeMenuItem(_MenuType type, const CJxString& dxfName, const CJxString& command,
                                               const CJxString& uid) const = 0;
  virtual void DestroyRuntimeMenuItem(CJxUIMenuItem* item) = 0;
  virtual CJxUIToolbarItem* CreateRuntimeToolbarItem(_ToolbarType type) const = 0;
  virtual void DestroyRuntimeToolbarItem(CJxUIToolbarItem* item) = 0;
  // The menus and toolbars shown now: the current workspace's while a
  // drawing is open, the start-up workspace's otherwise.
  virtual CJxUIMenuItemCollection* GetVisibleMenuCollection() = 0;
  virtual CJxUIToolbarItemCollection* GetVisibleToolbarCollection() = 0;

  virtual void setBlockAppleMenuActions(bool block) = 0;
  virtual bool isMacMenuVisible() const = 0;
  virtual void clearMenuOnPrinting() = 0;
  // Hides the toolbars that are not in the Tool Matrix, or shows them again.
  virtual void setHideFloatingToolbars(bool hide) = 0;

  // The iterators with the start-up group or workspace visited last when
  // asked for.
  virtual CJxUIIterator<CJxUIGroup>* CreateGroupIterator(bool includeStartUp) const = 0;
  virtual CJxUIGroup* GetBaseGroup() = 0;
  virtual CJxUIIterator<CJxUIWorkspace>* CreateWorkspaceIterator(bool includeStartUp) const = 0;
  virtual void UpdateDockMenu() = 0;
};
