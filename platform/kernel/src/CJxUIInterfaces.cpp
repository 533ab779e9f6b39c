// The out-of-line destructors of the user-interface interfaces, so that
// their type information lives in the kernel.
#include "CJxUI.h"
#include "CJxUIAccelerator.h"
#include "CJxUIAcceleratorsCollection.h"
#include "CJxUIDockableWindow.h"
#include "CJxUIDockableWindowCollection.h"
#include "CJxUIContext.h"
#include "CJxUIUserContextMenus.h"
#include "CJxUIControl.h"
#include "CJxUIGroup.h"
#include "CJxUIItemDefinition.h"
#include "CJxUIItemDefinitionCollection.h"
#include "CJxUIMenuItem.h"
#include "CJxUIMenuItemCollection.h"
#include "CJxUIReactor.h"
#include "CJxUIToolbarItem.h"
#include "CJxUIToolbarItemCollection.h"
#include "CJxUIWorkspace.h"
#include "CJxUIImageItem.h"
#include "CJxUIImageItemCollection.h"
#include "CJxUITabletMenu.h"
#include "CJxUITabletMenusCollection.h"
#include "CJxUITempOverrideKey.h"
#include "CJxUIButton.h"
#include "CJxUIButtonsCollection.h"
#include "CJxUITempOverrideKeysCollection.h"
#include "CJxUIDoubleClickAction.h"
#include "CJxUIDoubleClickActionsCollection.h"

// Each destructor in this list is declared in its class's header and defaulted here, so it is
// compiled in this unit and code elsewhere that destroys such an object links to it. An interface
// that only declares its destructor needs a definition like these, or whatever uses it fails to
// link.
CJxUI::~CJxUI() = default;
CJxUIAccelerator::~CJxUIAccelerator() = default;
// A defaulted destructor releases only what members and bases release themselves. A raw pointer
// held by a collection would not be deleted here, so the owner of the items has to do that.
CJxUIAcceleratorsCollection::~CJxUIAcceleratorsCollection() = default;
CJxUIDockableWindow::~CJxUIDockableWindow() = default;
CJxUIDockableWindowCollection::~CJxUIDockableWindowCollection() = default;
CJxUIContext::~CJxUIContext() = default;
CJxUIUserContextMenus::~CJxUIUserContextMenus() = default;
CJxUIControl::~CJxUIControl() = default;
CJxUIGroup::~CJxUIGroup() = default;
CJxUIItemDefinition::~CJxUIItemDefinition() = default;
CJxUIItemDefinitionCollection::~CJxUIItemDefinitionCollection() = default;
CJxUIMenuItem::~CJxUIMenuItem() = default;
CJxUIMenuItemCollection::~CJxUIMenuItemCollection() = default;
CJxUIReactor::~CJxUIReactor() = default;
CJxUIToolbarItem::~CJxUIToolbarItem() = default;
CJxUIToolbarItemCollection::~CJxUIToolbarItemCollection() = default;
CJxUIWorkspace::~CJxUIWorkspace() = default;
CJxUIImageItem::~CJxUIImageItem() = default;
CJxUIImageItemCollection::~CJxUIImageItemCollection() = default;
CJxUITabletMenu::~CJxUITabletMenu() = default;
CJxUITabletMenusCollection::~CJxUITabletMenusCollection() = default;
CJxUITempOverrideKey::~CJxUITempOverrideKey() = default;
CJxUIButton::~CJxUIButton() = default;
CJxUIButtonsCollection::~CJxUIButtonsCollection() = default;
CJxUITempOverrideKeysCollection::~CJxUITempOverrideKeysCollection() = default;
CJxUIDoubleClickAction::~CJxUIDoubleClickAction() = default;
// Defaulting outside the class makes a destructor user-provided, so these types do not count as
// trivially destructible, even with no members to clean up.
CJxUIDoubleClickActionsCollection::~CJxUIDoubleClickActionsCollection() = default;
