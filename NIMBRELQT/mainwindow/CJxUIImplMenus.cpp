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

void CJxUIImpl::setBlockAppleMenuActions(bool block)
{
  m_blockAppMenu = block;
  CJxUIMenuMac::instance()->setBlockAppleMenuActions(block);
}
