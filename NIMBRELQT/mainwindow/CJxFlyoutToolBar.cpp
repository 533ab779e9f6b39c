/*
 * Tracks the pointer over the strip and turns a release into a chosen action for the parent
 * button. Moves keep m_hovered current and send the enter and leave events by hand; the release
 * settles m_chosen before it is forwarded, because the button reads the choice while it handles
 * that event.
 */
#include "CJxFlyoutToolBar.h"
#include "CJxFlyoutToolButton.h"
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>
#include <QApplication>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QToolTip>
#include <QWidgetAction>

namespace {

void sendCrossing(QWidget* widget, QEvent::Type type)
{
  // sendEvent() delivers before it returns, so the event can live on the stack.
  QEvent crossing(type);
  QCoreApplication::sendEvent(widget, &crossing);
}

CJxStatusBar* statusBar()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return frame ? frame->GetStatusBar() : nullptr;
}

} // namespace

CJxFlyoutToolBar::CJxFlyoutToolBar(QWidget* parent) : QToolBar(parent)
{
  setObjectName(QStringLiteral("flyoutToolbar"));
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setOrientation(Qt::Vertical);
  // The popup flag makes the strip a window of its own although it has a parent.
  setWindowFlags(windowFlags() | Qt::Popup);
  hide();
}

void CJxFlyoutToolBar::reset()
{
  m_hovered = nullptr;
  m_chosen = nullptr;
}

bool CJxFlyoutToolBar::event(QEvent* event)
{
  switch (event->type()) {
  case QEvent::Show:
    // A choice left from an earlier opening must not be taken for a new one.
    reset();
    break;
  case QEvent::StatusTip:
    if (CJxStatusBar* bar = statusBar())
      bar->SetText(CJxString(static_cast<QStatusTipEvent*>(event)->tip()), true);
    else
      event->ignore();
    return true;
  default:
    break;
  }
  return QToolBar::event(event);
}

void CJxFlyoutToolBar::mouseMoveEvent(QMouseEvent* event)
{
  QWidget* child = childAt(event->pos());
  if (m_hovered && m_hovered != child)
    sendCrossing(m_hovered, QEvent::Leave);
  if (child) {
    m_hovered = child;
    sendCrossing(child, QEvent::Enter);
    auto* nested = qobject_cast<CJxFlyoutToolButton*>(child);
    if (nested && nested != parentWidget() && nested->menu())
      nested->showFlyout();
    else
      QToolTip::showText(child->mapToGlobal(QPoint(child->width(), 0)), child->toolTip(), child);
    return;
  }
  // Over another fly-out (the one this opened from): this one closes.
  QWidget* under = QApplication::widgetAt(event->globalPos());
  if (under && under != parentWidget() && qobject_cast<CJxFlyoutToolBar*>(under->parentWidget()))
    hide();
}

void CJxFlyoutToolBar::mouseReleaseEvent(QMouseEvent* event)
{
  if (m_hovered) {
    sendCrossing(m_hovered, QEvent::Leave);
    m_hovered = nullptr;
  }
  // A nested fly-out button may already have set the choice through SetChosenAction(); it is then
  // kept.
  if (!m_chosen) {
    // Only a tool is chosen: not a separator, a nested button's place or a
    // tool that is switched off.
    QAction* at = actionAt(event->pos());
    if (at && !at->isSeparator() && !qobject_cast<QWidgetAction*>(at) && at->isEnabled())
      m_chosen = at;
  }
  QWidget* button = parentWidget();
  if (!button)
    return;
  // The release as the button sees it: where the pointer is over the button.
  QMouseEvent release(QEvent::MouseButtonRelease, button->mapFromGlobal(event->globalPos()), event->windowPos(),
                      event->screenPos(), event->button(), event->buttons(), event->modifiers(), event->source());
  QCoreApplication::sendEvent(button, &release);
}
