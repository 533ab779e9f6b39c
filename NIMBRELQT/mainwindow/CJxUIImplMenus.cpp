// The menu bar of the main window, built from the visible menus.
#include "CJxDocumentWindowManager.h"
#include "CJxMainWindowImpl.h"
#include "CJxMenuImpl.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIMenuMac.h"
#include "JxMenuLabel.h"
#include <CJxIncrementalTimer.h>
#include <QMenuBar>

bool CJxUIImpl::CreateMenu(QMenuBar* bar)
{
  CJxIncrementalTimerHelper timer(CJxString(L"CJxUIImpl::CreateMenu"), true, true, false);
  if (!bar || !GetCurrentWorkspace())
    return false;
  CJxUIMenuItemCollection* menus = GetVisibleMenuCollection();
  if (!menus)
    return false;
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  for (unsigned int i = 0; i < menus->GetCount(); ++i) {
    auto* item = dynamic_cast<CJxUIMenuItemImpl*>(menus->GetItem(i));
    if (!item)
      continue;
    if (item->GetUID() == L"ID_MN3DMOUSE" && profile && !profile->GetPreferences()->System()->Get3DMousePlugged())
      continue;
    if (item->IsObsolete())
      continue;
    const QString name = item->GetName().toQString();
    if (bar->findChild<QMenu*>(name))
      continue;
    auto* menu = new CJxMenuImpl(item, bar, false);
    CJxString title;
    bool disabled = false, checked = false;
    CJxUIMenuItemImpl::SplitMenuModifiers(JxEvaluateMenuLabel(item->GetName()), title, disabled, checked);
    if (disabled)
      menu->setEnabled(false);
    menu->setTitle(title.toQString());
    bar->addMenu(menu);
    // A menu with an entry opens as a popup, and its filling replaces it.
    menu->addAction(QStringLiteral("DummyEntry"));
  }
  return true;
}

void CJxUIImpl::UpdateMenu()
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!window)
    return;
  // A rebuilt bar is an enabled one: entries greyed while the interface
  // was disabled come back as their items say.
  CJxUIMenuMac::instance()->setMenusDisabled(false);
  QMenuBar* bar = window->menuBar();
  bar->clear();
  // The menus made from the model go with their entries on the bar, once
  // control is back in the event loop: the entry chosen may be running.
  for (CJxMenuImpl* menu : bar->findChildren<CJxMenuImpl*>(QString(), Qt::FindDirectChildrenOnly)) {
    menu->setParent(nullptr);
    menu->deleteLater();
  }
  CreateMenu(bar);
  CJxUIMenuMac::instance()->installMenuShadow(bar);
  if (window->GetDocumentWindowManager()->IsTopLevelMode())
    bar->setMinimumSize(bar->width(), bar->height());
}

// While a drawing prints, the entries of every menu built from now on are
// greyed; the next rebuilt bar (or the interface enabled again) ends it.
void CJxUIImpl::clearMenuOnPrinting() { CJxUIMenuMac::instance()->setMenusDisabled(true); }

void CJxUIImpl::setBlockAppleMenuActions(bool block)
{
  m_blockAppMenu = block;
  CJxUIMenuMac::instance()->setBlockAppleMenuActions(block);
}
