#include "CJxWorkspaceImpl.h"
#include "CJxDocumentWindow.h"
#include <QEvent>
#include <QMdiSubWindow>
#include <QWindowStateChangeEvent>

CJxWorkspaceImpl::CJxWorkspaceImpl(QWidget* parent) : QMdiArea(parent)
{
  setObjectName(QStringLiteral("Workspace"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QMdiSubWindow* CJxWorkspaceImpl::AddWindow(CJxDocumentWindow* window)
{
  QMdiSubWindow* sub = addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  sub->installEventFilter(this);
  return sub;
}

void CJxWorkspaceImpl::RemoveWindow(CJxDocumentWindow* window)
{
  QMdiSubWindow* sub = window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
  if (!sub)
    return;
  // Qt restores the other windows when a maximised one leaves; keep them
  // as they were.
  const QMdiSubWindow* active = activeSubWindow();
  const bool maximised = active && active != sub && active->isMaximized();
  sub->removeEventFilter(this);
  sub->setWidget(nullptr);
  window->setParent(nullptr);
  removeSubWindow(sub);
  sub->deleteLater();
  if (maximised)
    if (QMdiSubWindow* next = activeSubWindow())
      next->showMaximized();
}

bool CJxWorkspaceImpl::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::WindowStateChange) {
    auto* sub = qobject_cast<QMdiSubWindow*>(watched);
    auto* window = sub ? qobject_cast<CJxDocumentWindow*>(sub->widget()) : nullptr;
    if (window) {
      const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
      if (sub->isMinimized() && !(before & Qt::WindowMinimized))
        window->SetSavedWndState(before);
      else if ((before & Qt::WindowMinimized) && !sub->isMinimized() && (window->GetSavedWndState() & Qt::WindowMaximized))
        sub->showMaximized();
    }
  }
  return QMdiArea::eventFilter(watched, event);
}
