/*
 * Runs a toolbar that can be docked, float with a close button, or be dragged onto the main
 * window's tool palette. Visibility is kept in step with the toolbar's item: Qt's signals go
 * through toggleView to the item, while setVisible does the work on the widget. Dragging is
 * handled in event, which takes away the allowed dock areas while the pointer is over the palette
 * and gives them back afterwards. The bits of LOCKUI decide whether the bar can be moved. Keys
 * that reach the toolbar are passed on to the command line.
 */
#include "CJxToolBarImpl.h"
#include <CJxUtils.h>
#include <CJxSystemServices.h>
#include "CJxCloseButton.h"
#include "CJxMainWindowImpl.h"
#include "CJxMatrixToolbar.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxUIMenuMacNative.h"
#include <CJxDocument.h>
#include <CJxHostAppServices.h>
#include <CJxUIToolbarItem.h>
#include <QActionEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// The value is a set of bits, and 0, nothing locked, stands in when there is no host. Here bit 1
// fixes a toolbar at construction and keeps it off the palette, and bit 4 fixes a floating one
// after a mouse release.
short lockUI()
{
  CJxSystemServices* services = GetJxSystemServices();
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  return host ? host->getLOCKUI() : 0;
}

bool topLevelMode()
{
  CJxProfileImpl* profile =
    CJxProfileManagerImpl::GetServicesCurrentProfile();
  return profile && profile->GetPreferences()->System()->GetTopLevelMode();
}

} // namespace

CJxToolBarImpl::CJxToolBarImpl(QWidget* parent, CJxUIToolbarItem* item)
  : QToolBar(parent), m_item(item), m_closeButton(nullptr)
{
  setAcceptDrops(true);
  setFloatable(true);
  if (lockUI() & 1)
    setMovable(false);
  connect(this, &QToolBar::movableChanged, this, &CJxToolBarImpl::OnMovableChanged);
  connect(this, &QToolBar::orientationChanged, this, &CJxToolBarImpl::OnOrientationChanged);
  connect(this, &QToolBar::iconSizeChanged, this, &CJxToolBarImpl::OnIconSizeChanged);
  connect(this, &QToolBar::topLevelChanged, this, &CJxToolBarImpl::OnTopLevelChanged);
  m_closeButton = new CJxCloseButton(this);
  m_closeButton->hide();
  connect(m_closeButton, &QAbstractButton::clicked, this, &QWidget::close);
  setAttribute(Qt::WA_AlwaysShowToolTips, true);
  // Closing a floating toolbar must not count as closing the last window, which would end the
  // application.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QToolBar::actionTriggered, this, &CJxToolBarImpl::ChangeDefaultAction);
  QAction* toggle = toggleViewAction();
  // This drops Qt's own link from the action to the toolbar's visibility. A click now goes to
  // toggleView and so to the item, and the visibilityChanged signal takes the same way, so that
  // hiding by other means is recorded too.
  toggle->disconnect();
  connect(toggle, &QAction::triggered, this, &CJxToolBarImpl::toggleView);
  connect(this, &QToolBar::visibilityChanged, this, &CJxToolBarImpl::toggleView);
}

// addWidget wraps the close button in a QWidgetAction owned by the toolbar, which is how it is
// found again here. Null means that the button has not been added yet.
QAction* CJxToolBarImpl::CloseButtonAction() const
{
  for (QWidgetAction* action : findChildren<QWidgetAction*>())
    if (action->defaultWidget() == m_closeButton)
      return action;
  return nullptr;
}

void CJxToolBarImpl::actionEvent(QActionEvent* event)
{
  // The base class creates the widget for the new action, so widgetForAction has nothing to return
  // before this call.
  QToolBar::actionEvent(event);
  if (event->type() != QEvent::ActionAdded)
    return;
  QWidget* widget = widgetForAction(event->action());
  if (!widget)
    return;
  // A window that becomes active gives the keyboard to its first widget
  // that takes it by Tab: a floating toolbar's list would then eat the
  // letters of a command (and pick a layer by them).
  QList<QWidget*> widgets = widget->findChildren<QWidget*>();
  // findChildren lists only descendants, so the widget itself is put in by hand.
  widgets.prepend(widget);
  // Only the Tab bit is cleared: StrongFocus, 0xB, becomes 0xA, so a list or edit field still
  // takes the keyboard when it is clicked.
  for (QWidget* w : widgets)
    if (w->focusPolicy() & Qt::TabFocus)
      w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
}

void CJxToolBarImpl::toggleView(bool visible)
{
  // An item that already has the wanted state is left alone. This ends the circle in which the
  // item shows the toolbar and the toolbar reports its visibility back.
  if (!m_item || m_item->IsVisible() == visible)
    return;
  const bool blocked = blockSignals(true);
  m_item->SetVisible(visible);
  blockSignals(blocked);
}

void CJxToolBarImpl::setVisible(bool visible)
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  // Requests to show are dropped until the main window is initialized; requests to hide still go
  // through.
  if (visible && window && !window->IsInitialized())
    return;
  if (isFloating()) {
    if (visible) {
      // The close button is added the first time a floating bar is shown and its action is reused
      // later, so there is only one. A docked bar hides it again.
      QAction* action = CloseButtonAction();
      if (!action)
        action = addWidget(m_closeButton);
      action->setVisible(true);
    }
  } else {
    if (QAction* action = CloseButtonAction())
      action->setVisible(false);
    if (visible && topLevelMode() && m_item)
      m_item->SetInMatrixToolbar(true);
  }
  QToolBar::setVisible(visible);
}

namespace {

// The main window's Tool Matrix while it is shown; null otherwise.
CJxMatrixToolbar* visibleMatrix()
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  CJxMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
  return matrix && matrix->isVisible() ? matrix : nullptr;
}

} // namespace

// Although const, this also steers the palette: with the pointer off the palette it ends the drag
// shown there. It is therefore meant for mouse moves and releases, not as a plain query.
bool CJxToolBarImpl::dragableToMatrixToolbar(const QPoint& global) const
{
  if (lockUI() & 1)
    return false;
  CJxMatrixToolbar* matrix = visibleMatrix();
  if (!matrix)
    return false;
  if (matrix->isMouseOverToolbar(global))
    return true;
  matrix->endDragToolbar();
  return false;
}

void CJxToolBarImpl::HideQuietly()
{
  // With signals blocked, visibilityChanged does not reach toggleView, so the item keeps its
  // visible state although the bar is gone from the screen. The base call also passes by this
  // class's setVisible.
  const bool blocked = blockSignals(true);
  QToolBar::setVisible(false);
  blockSignals(blocked);
}

void CJxToolBarImpl::OnMovableChanged(bool) { resize(sizeHint()); }

void CJxToolBarImpl::OnIconSizeChanged(const QSize&) { resize(sizeHint()); }

void CJxToolBarImpl::OnOrientationChanged(Qt::Orientation orientation)
{
  bool resizeNeeded = false;
  for (QAction* action : actions()) {
    auto* widgetAction = qobject_cast<QWidgetAction*>(action);
    QWidget* widget = widgetAction ? widgetAction->defaultWidget() : widgetForAction(action);
    if (qobject_cast<QComboBox*>(widget) || widget == m_closeButton) {
      // A vertical bar shows neither combo boxes nor the close button. They are hidden through
      // their actions, because a toolbar lays out its widgets by action.
      action->setVisible(orientation == Qt::Horizontal);
      resizeNeeded = true;
    }
  }
  if (resizeNeeded)
    resize(sizeHint());
}

void CJxToolBarImpl::OnTopLevelChanged(bool)
{
  // The main window keeps no per-area record of its toolbars to refresh.
}

void CJxToolBarImpl::ChangeDefaultAction(QAction* action)
{
  // For an action picked from a button's drop-down menu, the parents lead from action to menu to
  // button, and the button then offers that action at its next click. Other actions lack this
  // chain and change nothing.
  auto* menu = action ? qobject_cast<QMenu*>(action->parent()) : nullptr;
  if (auto* button = menu ? qobject_cast<QToolButton*>(menu->parent()) : nullptr)
    button->setDefaultAction(action);
}

bool CJxToolBarImpl::event(QEvent* event)
{
  switch (event->type()) {
  case QEvent::MouseButtonPress:
    if (isFloating())
      raise();
    break;
  case QEvent::MouseMove:
    if (isMovable()) {
      const QPoint global = static_cast<QMouseEvent*>(event)->globalPos();
      if (!dragableToMatrixToolbar(global)) {
        // A value of -1 means that no areas are saved. Once the pointer leaves the palette, the
        // saved ones are given back and docking works again.
        if (m_savedAllowedAreas != -1) {
          setAllowedAreas(Qt::ToolBarAreas(m_savedAllowedAreas));
          m_savedAllowedAreas = -1;
        }
      } else if (CJxMatrixToolbar* matrix = visibleMatrix()) {
        // Over the palette the main window must not dock the toolbar.
        if (m_savedAllowedAreas == -1) {
          m_savedAllowedAreas = int(allowedAreas());
          setAllowedAreas(Qt::NoToolBarArea);
        }
        if (matrix->dragToolbar(global, this))
          event->accept();
      }
    }
    break;
  case QEvent::MouseButtonRelease:
    if (isMovable()) {
      const QPoint global = static_cast<QMouseEvent*>(event)->globalPos();
      if (dragableToMatrixToolbar(global)) {
        CJxMatrixToolbar* matrix = visibleMatrix();
        if (!matrix)
          break;
        matrix->dropToolbar(global, this);
        // Docking must be possible again after the drop. If no move had saved the areas, all of
        // them are allowed.
        setAllowedAreas(m_savedAllowedAreas != -1 ? Qt::ToolBarAreas(m_savedAllowedAreas) : Qt::AllToolBarAreas);
        m_savedAllowedAreas = -1;
      }
    }
    break;
  case QEvent::StatusTip: {
    CJxSystemServices* services = GetJxSystemServices();
    CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
    CJxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    if (!bar) {
      // Ignored and reported as unhandled, the event can go on to the parent widgets.
      event->ignore();
      return false;
    }
    bar->SetText(CJxString(static_cast<QStatusTipEvent*>(event)->tip()), true);
    break;
  }
  default:
    break;
  }
  // The base class ends its own drag here, so the code below sees whether the toolbar really
  // floats after the release.
  const bool result = QToolBar::event(event);
  if (event->type() == QEvent::MouseButtonRelease) {
    if (isMovable())
      if (CJxDocument* document = ACTIVE_DOCUMENT())
        if (QWidget* view = document->GetOverallWindow())
          view->setCursor(Qt::ArrowCursor);
    // A LOCKUI of 5 contains bit 4 and fixes the floating bar; a LOCKUI of 1 leaves it movable.
    // Bars held by the palette are left out.
    if (isFloating() && m_item && !m_item->IsInMatrixToolbar())
      setMovable(!(lockUI() & 4));
    // After a drag the buttons may miss their leave event and would still be drawn as if the mouse
    // were over them.
    for (QWidget* child : findChildren<QWidget*>())
      child->setAttribute(Qt::WA_UnderMouse, false);
  }
  return result;
}

void CJxToolBarImpl::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  if (isFloating()) {
    resize(sizeHint());
    // A floating toolbar stays among the floating windows, never above
    // every window of the desktop.
    if (CJxUtilsMacNative::GetWindowLevel(this) >= 22)
      CJxUtilsMacNative::SetWindowLevel(this, 11);
  }
}

void CJxToolBarImpl::hideEvent(QHideEvent* event) { QWidget::hideEvent(event); }

void CJxToolBarImpl::keyPressEvent(QKeyEvent* event)
{
  QWidget::keyPressEvent(event);
  event->ignore();
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  QWidget* line = window && window->GetCommandWindow() ? window->GetCommandWindow()->GetCommandLine() : nullptr;
  if (!line)
    return;
  // The focus moves first, so the following keys go straight to the command line and only this one
  // has to be forwarded. sendEvent delivers at once and does not take ownership, so the copy can
  // live on the stack.
  line->setFocus(Qt::OtherFocusReason);
  QKeyEvent forwarded(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                      ushort(event->count()));
  QCoreApplication::sendEvent(line, &forwarded);
}

void CJxToolBarImpl::moveEvent(QMoveEvent* event)
{
  QWidget::moveEvent(event);
  if (!isFloating())
    return;
  QPoint position = event->pos();
  const int menuBar = CJxUIMenuMacNative::instance()->menuBarHeight();
  // A floating bar may not slide under the menu bar: with a menu bar of 24, a y of 10 becomes 24.
  // The move raises another moveEvent, which passes this test, so the correction does not repeat.
  if (position.y() < menuBar) {
    position.setY(menuBar);
    move(position);
  }
  // The corrected position is stored, not the one from the event. Docked bars have returned above,
  // so their positions do not overwrite the floating place.
  if (m_item) {
    m_item->SetDefXLocation(position.x());
    m_item->SetDefYLocation(position.y());
  }
}
