#include "CJxMenuImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIMenuMacNative.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIModelHook.h"
#include <CJxHostAppServices.h>
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>
#include <QMouseEvent>
#include <QTimer>

namespace {

CJxHostAppServices* hostServices()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
}

void showStatus(const QString& text)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  if (CJxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr)
    bar->SetText(CJxString(text), true);
}

} // namespace

CJxMenuImpl::CJxMenuImpl(CJxUIMenuItemImpl* item, QWidget* parent, bool ownsItem)
  : CJxMenu(item ? item->GetName().toQString() : QString(), parent), m_ownsItem(ownsItem), m_item(item)
{
  connect(this, &QMenu::aboutToShow, this, &CJxMenuImpl::OnShow);
  connect(this, &QMenu::aboutToHide, this, &CJxMenuImpl::OnHide);
  connect(this, &QMenu::hovered, this, &CJxMenuImpl::OnHover);
}

CJxMenuImpl::~CJxMenuImpl()
{
  if (m_ownsItem)
    delete m_item;
}

CJxUI::_MenuType CJxMenuImpl::GetType() const { return m_item ? m_item->GetType() : CJxUI::kMenuItem; }

void CJxMenuImpl::OnShow()
{
  clear();
  // The nested menus of the last showing go with their entries.
  for (CJxMenuImpl* sub : findChildren<CJxMenuImpl*>(QString(), Qt::FindDirectChildrenOnly)) {
    sub->setParent(nullptr);
    sub->deleteLater();
  }
  if (!m_item)
    return;
  CJxHostAppServices* host = hostServices();
  // The manager of the services tells its UI reactors.
  if (auto* ui = dynamic_cast<CJxUIModelHook*>(GetJxSystemServices() ? GetJxSystemServices()->GetJxUI() : nullptr))
    ui->Fire_OnSubMenuAboutToShow(m_item);
  const bool hideArrangement = host && (host->getDEBUGMODE() & 0x400000);
  CJxUIMenuItemCollectionImpl* children = m_item->GetChildrenImpl();
  for (unsigned int i = 0; i < children->GetCount(); ++i) {
    CJxUIMenuItemImpl* child = children->GetItemImpl(i);
    const CJxString id = child->GetDefinition() ? child->GetDefinition()->GetId() : CJxString();
    if (hideArrangement && (id.equalNoCase(CJxString(L"ID_WINDOWS_CASCADE")) ||
                            id.equalNoCase(CJxString(L"ID_WINDOWS_TILE_HORZ")) ||
                            id.equalNoCase(CJxString(L"ID_WINDOWS_TILE_VERT"))))
      continue;
    if (child->IsObsolete())
      continue;
    child->CreateSubMenu(this);
  }
  if (m_item->GetUID() == L"ID_MnHelp") {
    m_helpMenuTitle = m_item->GetName().toQString();
    QTimer::singleShot(1, this, &CJxMenuImpl::setHelpMenu);
  }
}

void CJxMenuImpl::OnHide() { showStatus(QString()); }

void CJxMenuImpl::OnHover(QAction* action) { showStatus(action ? action->statusTip() : QString()); }

void CJxMenuImpl::mouseMoveEvent(QMouseEvent* event)
{
  QAction* action = actionAt(event->pos());
  if (!action || action->isSeparator())
    showStatus(QString());
  QMenu::mouseMoveEvent(event);
}

void CJxMenuImpl::setHelpMenu() { CJxUIMenuMacNative::instance()->setHelpMenu(m_helpMenuTitle); }
