#include "CJxFlyoutToolButton.h"
#include "CJxFlyoutToolBar.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTimerEvent>
#include <memory>

namespace {

CJxUIToolbarItemImpl* toolbarIn(CJxUIGroup* group, const CJxString& uid)
{
  CJxUIToolbarItemCollection* toolbars = group ? group->GetToolbars() : nullptr;
  if (!toolbars)
    return nullptr;
  for (unsigned int i = 0; i < toolbars->GetCount(); ++i) {
    CJxUIToolbarItem* toolbar = toolbars->GetItem(i);
    if (toolbar && toolbar->GetUID() == uid)
      return dynamic_cast<CJxUIToolbarItemImpl*>(toolbar);
  }
  return nullptr;
}

// The toolbar of that uid: in the item's own group, else in the first group
// of the user-interface manager that has one.
CJxUIToolbarItemImpl* findToolbar(CJxUIToolbarItemImpl* item, const CJxString& uid)
{
  if (CJxUIToolbarItemImpl* own = toolbarIn(item->GetOwnerGroup(), uid))
    return own;
  CJxSystemServices* services = GetJxSystemServices();
  CJxUI* ui = services ? services->GetJxUI() : nullptr;
  if (!ui)
    return nullptr;
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
  for (; groups && !groups->Done(); groups->Next())
    if (CJxUIToolbarItemImpl* found = toolbarIn(groups->GetItem(), uid))
      return found;
  return nullptr;
}

// The action of a button entry: its own, or one made from its definition.
QAction* actionOf(CJxUIToolbarItemImpl* child, bool large)
{
  if (QAction* action = child->GetAction(large))
    return action;
  auto* definition = dynamic_cast<CJxUIItemDefinitionImpl*>(child->GetDefinition());
  QObject* made = definition ? definition->CreateToolbarAction() : nullptr;
  auto* action = qobject_cast<QAction*>(made);
  if (!action)
    delete made; // a control, which a fly-out does not show
  return action;
}

} // namespace

CJxFlyoutToolButton::CJxFlyoutToolButton(CJxUIToolbarItemImpl* item, bool large, QWidget* parent)
  : QToolButton(parent)
{
  setFocusPolicy(Qt::NoFocus);
  // The strip is this button's own pop-up: the tool button's menu, which
  // its own press handling would open, never opens.
  disconnect(this, SIGNAL(pressed()), this, SLOT(_q_buttonPressed()));
  if (!item)
    return;
  m_flyoutId = item->GetFlyoutID();
  CJxUIToolbarItemImpl* toolbar = findToolbar(item, m_flyoutId);
  if (!toolbar || toolbar->IsObsolete())
    return;
  m_flyout = new CJxFlyoutToolBar(this);
  QAction* first = nullptr;
  CJxUIToolbarItemCollectionImpl* children = toolbar->GetChildrenImpl();
  for (unsigned int i = 0; i < children->GetCount(); ++i) {
    CJxUIToolbarItemImpl* child = children->GetItemImpl(i);
    if (!child)
      continue;
    if (child->GetType() == CJxUI::kToolbarFlyout) {
      if (!isAlreadyReferenced(child->GetFlyoutID()))
        m_flyout->addWidget(new CJxFlyoutToolButton(child, large, m_flyout));
      continue;
    }
    if (child->GetType() != CJxUI::kToolbarButton)
      continue;
    if (child->IsSeparator()) {
      m_flyout->addSeparator();
      continue;
    }
    QAction* action = actionOf(child, large);
    if (!action)
      continue;
    // Shared with the toolbar's other buttons and fly-outs: the item owns
    // it, so that this strip going takes it from none of them.
    child->SetAction(action);
    m_flyout->addAction(action);
    if (!first)
      first = action;
  }
  if (first)
    setDefaultAction(first);
  m_menu.reset(new QMenu);
  setMenu(m_menu.get());
}

CJxFlyoutToolButton::~CJxFlyoutToolButton() { setMenu(nullptr); }

bool CJxFlyoutToolButton::isAlreadyReferenced(CJxString id) const
{
  if (m_flyoutId.compare(id) == 0)
    return true;
  auto* strip = qobject_cast<CJxFlyoutToolBar*>(parentWidget());
  auto* owner = strip ? qobject_cast<CJxFlyoutToolButton*>(strip->parentWidget()) : nullptr;
  return owner && owner->isAlreadyReferenced(id);
}

void CJxFlyoutToolButton::showFlyout()
{
  m_timer.stop();
  if (!m_flyout)
    return;
  bool before = false;
  bool alongX = m_flyout->orientation() == Qt::Horizontal;
  if (auto* bar = qobject_cast<QToolBar*>(parentWidget())) {
    m_flyout->setOrientation(bar->orientation() == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal);
    m_flyout->adjustSize();
    alongX = m_flyout->orientation() == Qt::Horizontal;
    // The window the bar is docked in decides the side: above a bar at the
    // bottom, left of one at the right, else after the button.
    if (auto* window = qobject_cast<QMainWindow*>(bar->parentWidget())) {
      const Qt::ToolBarArea area = window->toolBarArea(bar);
      before = area == Qt::BottomToolBarArea || area == Qt::RightToolBarArea;
    }
  }
  QPoint at = mapToGlobal(QPoint(0, 0));
  if (alongX)
    at.rx() += before ? -m_flyout->width() : width();
  else
    at.ry() += before ? -m_flyout->height() : height();
  m_flyout->move(at);
  m_flyout->show();
}

void CJxFlyoutToolButton::showMenu()
{
  if (menu())
    showFlyout();
}

void CJxFlyoutToolButton::hideMenu()
{
  if (menu() && m_flyout)
    m_flyout->hide();
}

void CJxFlyoutToolButton::timerEvent(QTimerEvent* event)
{
  if (event->timerId() == m_timer.timerId()) {
    showFlyout();
    return;
  }
  QToolButton::timerEvent(event);
}

void CJxFlyoutToolButton::mousePressEvent(QMouseEvent* event)
{
  if (!menu() || popupMode() == QToolButton::MenuButtonPopup) {
    event->ignore();
    return;
  }
  const int delay = style()->styleHint(QStyle::SH_ToolButton_PopupDelay, nullptr, nullptr);
  if (delay > 0 && !m_timer.isActive() && popupMode() == QToolButton::DelayedPopup)
    m_timer.start(delay, this);
  else if (delay == 0 || popupMode() == QToolButton::InstantPopup)
    showFlyout();
  QAbstractButton::mousePressEvent(event);
}

void CJxFlyoutToolButton::mouseReleaseEvent(QMouseEvent* event)
{
  m_timer.stop();
  if (!m_flyout) {
    event->ignore();
    return;
  }
  m_flyout->hide();
  QAction* taken = m_flyout->GetChosenAction();
  m_flyout->reset();
  if (!taken) {
    if (!geometry().contains(mapToParent(event->pos()))) {
      QAbstractButton::mouseReleaseEvent(event);
      return;
    }
    taken = defaultAction();
  }
  // Cleared while the click ends, so that it does not run the tool too.
  setDefaultAction(nullptr);
  QAbstractButton::mouseReleaseEvent(event);
  setDefaultAction(taken);
  if (auto* strip = qobject_cast<CJxFlyoutToolBar*>(parentWidget()))
    strip->SetChosenAction(taken);
  else if (taken)
    taken->activate(QAction::Trigger);
}
