#include "CJxWorkspaceImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentWindow.h"
#include "CJxDocumentWindowManager.h"
#include "CJxMainWindowImpl.h"
#include "JxSendCommand.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QWindowStateChangeEvent>

namespace {

// The Control key of the keyboard: Qt names the Mac's Meta.
#ifdef Q_OS_MACOS
const Qt::KeyboardModifier kControl = Qt::MetaModifier;
#else
const Qt::KeyboardModifier kControl = Qt::ControlModifier;
#endif

// The active drawing when it may take a command now: none runs in it and it
// is not inside a modeless operation.
CJxDocumentImpl* readyDocument()
{
  CJxDocumentImpl* active = ACTIVE_DOCUMENTIMPL();
  return active && active->IsQuiescent() && !active->IsInsideModelessOperation() ? active : nullptr;
}

void activateDrawing(CJxDocument* active, int number)
{
  CJxSystemServices::CJxExpressionParserData data;
  data.m_bAllowHiddenCommands = true;
  // The switch is the shell's: neither its name nor its prompts show, so
  // the drawing's line is left as it was.
  data.m_bSuppressCommandOutput = true;
  data.m_bSuppressCommandNames = true;
  const QString text = QString::asprintf("%i", number);
  JxSendCommand(true, active, &data, -5002, -5002, 5005, L"_SETACTIVEDOCUMENT", 5005, L"_NU", 5005,
                text.toStdWString().c_str(), 5000);
}

} // namespace

CJxWorkspaceImpl::CJxWorkspaceImpl(QWidget* parent) : QMdiArea(parent)
{
  setObjectName(QStringLiteral("Workspace"));
  setActivationOrder(QMdiArea::CreationOrder);
  setViewMode(QMdiArea::SubWindowView);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The keys of the whole application pass the filter (the area's own
  // window switching is among them).
  qApp->installEventFilter(this);
}

CJxWorkspaceImpl::~CJxWorkspaceImpl()
{
  if (qApp)
    qApp->removeEventFilter(this);
}

QMdiSubWindow* CJxWorkspaceImpl::AddWindow(CJxDocumentWindow* window)
{
  QMdiSubWindow* sub = addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->installEventFilter(this);
  if (QMenu* menu = sub->systemMenu()) {
    const QString stayOnTop = QMdiSubWindow::tr("Stay on &Top");
    for (QAction* action : menu->actions())
      if (action->text() == stayOnTop) {
        menu->removeAction(action);
        break;
      }
  }
  return sub;
}

void CJxWorkspaceImpl::RemoveWindow(CJxDocumentWindow* window)
{
  if (!window)
    return;
  const QMdiSubWindow* active = activeSubWindow();
  const bool maximised = active && active->isMaximized();
  auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  if (sub && !subWindowList().contains(sub))
    sub = nullptr;
  // Quietly: the document manager, not the area, says which drawing is
  // active next.
  const bool blocked = blockSignals(true);
  if (sub) {
    removeSubWindow(window);
    sub->removeEventFilter(this);
    sub->close();
    // Out of the area's list at once, not only when it is deleted.
    if (subWindowList().contains(sub))
      removeSubWindow(sub);
    sub->deleteLater();
  }
  blockSignals(blocked);
  if (QMdiSubWindow* now = activeSubWindow())
    if (maximised)
      now->showMaximized();
}

bool CJxWorkspaceImpl::subWindowEvent(QMdiSubWindow* sub, QEvent* event)
{
  auto* window = qobject_cast<CJxDocumentWindow*>(sub->widget());
  if (event->type() == QEvent::WindowStateChange && window) {
    auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const Qt::WindowStates before = change->oldState();
    const Qt::WindowStates now = sub->windowState();
    if (!change->isOverride() && before != now) {
      if ((before & Qt::WindowMinimized) && (now == Qt::WindowNoState || now == Qt::WindowActive))
        sub->setWindowState(window->GetSavedWndState());
      else if (now & Qt::WindowMinimized)
        window->SetSavedWndState(before);
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress && sub->testAttribute(Qt::WA_Disabled) && window) {
    CJxDocumentImpl* active = readyDocument();
    CJxDocument* clicked = window->GetDocument();
    if (!active || !clicked)
      return false;
    sub->setEnabled(true);
    sub->setFocus(Qt::OtherFocusReason);
    const QPoint at = static_cast<QMouseEvent*>(event)->localPos().toPoint();
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(sub, &move);
    activateDrawing(active, int((unsigned short)clicked->GetJxNumber()));
  }
  return false;
}

bool CJxWorkspaceImpl::keyEvent(QKeyEvent* event)
{
  const int key = event->key();
  if (!(key == Qt::Key_W || key == Qt::Key_Tab || key == Qt::Key_Backtab) || !(event->modifiers() & kControl) ||
      !ACTIVE_DOCUMENTIMPL())
    return false;
  // Taken whole: the shortcut check, the press and the release of the
  // keystroke; only a press that is not an auto-repeat acts.
  event->accept();
  if (event->type() != QEvent::KeyPress || event->isAutoRepeat())
    return true;
  CJxDocumentImpl* active = readyDocument();
  // Nothing acts under a modal window, which may rely on the drawings.
  if (!active || QApplication::activeModalWidget())
    return true;
  if (key == Qt::Key_W) {
    JxSendCommand(true, active, nullptr, -5002, -5002, 5005, L"_CLOSE", 5000);
    return true;
  }
  CJxMainWindowImpl* main = CJxMainWindowImpl::GetInstance();
  CJxDocumentWindowManager* manager = main ? main->GetDocumentWindowManager() : nullptr;
  if (manager)
    activateDrawing(active, manager->GetDocNumberToActivate(!(event->modifiers() & Qt::ShiftModifier)));
  return true;
}

bool CJxWorkspaceImpl::eventFilter(QObject* watched, QEvent* event)
{
  // Every event of the application passes here: the cheap tests first.
  switch (event->type()) {
  case QEvent::WindowStateChange:
  case QEvent::MouseButtonPress:
    if (auto* sub = qobject_cast<QMdiSubWindow*>(watched))
      if (subWindowEvent(sub, event))
        return true;
    break;
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::ShortcutOverride:
    if (watched->isWidgetType() && !qobject_cast<QMdiSubWindow*>(watched) && keyEvent(static_cast<QKeyEvent*>(event)))
      return true;
    break;
  default:
    break;
  }
  return QMdiArea::eventFilter(watched, event);
}
