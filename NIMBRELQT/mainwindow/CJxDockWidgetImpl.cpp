/*
 * Gives palettes their shared behaviour (size limits, saved state, closing, keys, visibility
 * reports) in CJxDockWidgetImpl, which two Qt windows build on: CJxDockWidgetMac as a free
 * QMainWindow and CJxDockWidgetWin as a QDockWidget. Their event handlers call both the Qt base
 * and the common part, in an order that matters for closing. Showing or resizing a dock pins
 * widgets by making minimum and maximum the same size, so that the dock layout must grant it; a
 * posted kReleaseSizes event later puts the stored limits back. m_width and m_height carry a
 * palette's size from one hide to the next show.
 */
#include "CJxDockWidgetImpl.h"
#include "CJxToolMatrixColumn.h"
#include "CJxDocumentWindowManager.h"
#include "CJxMainWindowImpl.h"
#include "CJxUIImpl.h"
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxMessageBox.h>
#include <CJxSystemServices.h>
#include <CJxUtils.h>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDataStream>
#include <QKeyEvent>
#include <QLayout>
#include <QKeySequence>
#include <QResizeEvent>
#include <QVariant>

namespace {

// The window level of floating palettes: above the normal windows.
const unsigned kFloatingWindowLevel = 5;

CJxMainWindowImpl* mainWindow() { return CJxMainWindowImpl::GetInstance(); }

// The main frame's widget as the services know it.
QWidget* mainFrameWidget()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

bool topLevelMode()
{
  CJxMainWindowImpl* window = mainWindow();
  return window && window->GetDocumentWindowManager() && window->GetDocumentWindowManager()->IsTopLevelMode();
}

unsigned documentCount()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  return documents ? documents->GetDocumentCount() : 0;
}

// Floating is tested on its own because Qt can still report a dock area for a dock that has been
// floated out of it.
bool inArea(QMainWindow* window, QDockWidget* dock)
{
  return window && dock && !dock->isFloating() && window->dockWidgetArea(dock) != Qt::NoDockWidgetArea;
}

// Sets the limits on the widget directly, past SetMinimumSize and SetMaximumSize, so the stored
// limits stay intact for ApplyStoredLimits to bring back.
void pin(QWidget* widget, int width, int height)
{
  widget->setMinimumSize(width, height);
  widget->setMaximumSize(width, height);
}

} // namespace

// The common part

int CJxDockWidgetImpl::s_layoutRestores = 0;

// Tries the two concrete classes, each of which converts to the common part; any other widget, or
// null, gives null.
CJxDockWidgetImpl* CJxDockWidgetImpl::FromWidget(QWidget* widget)
{
  if (auto* win = qobject_cast<CJxDockWidgetWin*>(widget))
    return win;
  if (auto* mac = qobject_cast<CJxDockWidgetMac*>(widget))
    return mac;
  return nullptr;
}

void CJxDockWidgetImpl::SetObjectName(const CJxString& name)
{
  m_objectName = name;
  GetQWidget()->setObjectName(name.toQString());
}

void CJxDockWidgetImpl::SetMinimumSize(int width, int height)
{
  // A negative size is refused before anything changes, which keeps the widget and the stored
  // limits in step. Zero is allowed.
  if (width < 0 || height < 0)
    return;
  GetQWidget()->setMinimumSize(width, height);
  m_minWidth = width;
  m_minHeight = height;
}

void CJxDockWidgetImpl::SetMaximumSize(int width, int height)
{
  if (width < 0 || height < 0)
    return;
  GetQWidget()->setMaximumSize(width, height);
  m_maxWidth = width;
  m_maxHeight = height;
}

void CJxDockWidgetImpl::Resize(int width, int height)
{
  // After Resize(300, 200) the widget's minimum and maximum are both 300 x 200 until the event
  // loop delivers the posted event; m_minWidth and its fellows are not changed by this.
  if (width < 0 || height < 0)
    return;
  QWidget* widget = GetQWidget();
  widget->resize(width, height);
  m_width = width;
  m_height = height;
  // Pinned, the dock layout has to give the dock that size; the limits come
  // back once it has.
  pin(widget, width, height);
  QCoreApplication::postEvent(widget, new QEvent(QEvent::Type(kReleaseSizes)));
}

void CJxDockWidgetImpl::ApplyStoredLimits()
{
  QWidget* widget = GetQWidget();
  widget->setMinimumHeight(m_minHeight);
  widget->setMinimumWidth(m_minWidth);
  widget->setMaximumHeight(m_maxHeight);
  widget->setMaximumWidth(m_maxWidth);
}

QByteArray CJxDockWidgetImpl::SaveState()
{
  QWidget* widget = GetQWidget();
  QByteArray state;
  QDataStream stream(&state, QIODevice::WriteOnly);
  stream.setByteOrder(QDataStream::BigEndian);
  // The layout RestoreState counts on: visible at byte 0, window at byte 1, four 4-byte integers
  // in bytes 2 to 17, and m_onTop at byte 18, 19 bytes in all. Qt::Dialog and Qt::Tool include the
  // Qt::Window bit, so such windows count as floating too.
  stream << widget->isVisible() << widget->windowFlags().testFlag(Qt::Window) << qint32(widget->x())
         << qint32(widget->y()) << qint32(widget->width()) << qint32(widget->height()) << m_onTop;
  return state;
}

bool CJxDockWidgetImpl::RestoreState(const QByteArray& state)
{
  // Only what SaveState writes is taken: 19 bytes, flags of 0 or 1, a size
  // a widget can have and a place not beyond it.
  if (state.size() != kStateSize)
    return false;
  // The raw bytes are checked before reading, because the stream would turn any non-zero byte into
  // true and hide a damaged flag.
  const auto flag = [&](int at) { return uchar(state.at(at)) <= 1; };
  if (!flag(0) || !flag(1) || !flag(18))
    return false;
  QDataStream stream(state);
  stream.setByteOrder(QDataStream::BigEndian);
  bool visible = false, floating = false, onTop = false;
  qint32 x = 0, y = 0, width = 0, height = 0;
  stream >> visible >> floating >> x >> y >> width >> height >> onTop;
  if (stream.status() != QDataStream::Ok)
    return false;
  // A position may be negative, as on a screen left of the main one, but a size may not. All
  // checks come before the first change, so a refused state leaves the palette untouched.
  const auto inRange = [](qint32 v, qint32 low) { return v >= low && v <= QWIDGETSIZE_MAX; };
  if (!inRange(width, 0) || !inRange(height, 0) || !inRange(x, -QWIDGETSIZE_MAX) || !inRange(y, -QWIDGETSIZE_MAX))
    return false;

  // While this is set, setVisible does not put the dock into a tab group of its own choosing.
  m_restoring = true;
  m_onTop = onTop;
  QWidget* widget = GetQWidget();
  const bool topLevel = topLevelMode();
  // Floating comes first, since the move below depends on whether the dock is a window by then.
  if (!topLevel)
    if (auto* dock = qobject_cast<QDockWidget*>(widget))
      dock->setFloating(floating);
  // A docked palette's place is its dock area's: only a window moves.
  if (topLevel || widget->isWindow())
    widget->move(x, y);
  // In top-level mode the palette is shown or hidden at once. Otherwise only a wish is left in
  // visibility_flag: 1 for visible plus 2 for on top, so a visible palette on top gives 3 and a
  // hidden one not on top 0.
  if (topLevel) {
    widget->resize(width, height);
    setVisible(visible);
  } else {
    Resize(width, height);
    if (m_onTop)
      widget->raise();
    // Whether to show it is the main window's to decide when it adds the
    // dock.
    widget->setProperty("visibility_flag", (visible ? 1 : 0) + (m_onTop ? 2 : 0));
  }
  m_restoring = false;
  return true;
}

void CJxDockWidgetImpl::hideEvent(QHideEvent*)
{
  // Remembered so that the next show can ask the dock layout for the same size.
  m_width = GetQWidget()->width();
  m_height = GetQWidget()->height();
}

void CJxDockWidgetImpl::closeEvent(QCloseEvent* e)
{
  QWidget* widget = GetQWidget();
  // A palette that is already hidden gets neither the question nor the message; its size is still
  // noted at the end.
  if (!widget->testAttribute(Qt::WA_WState_Hidden)) {
    CJxDocument* active = ACTIVE_DOCUMENT();
    auto* context = dynamic_cast<CJxCommandContext*>(active);
    // The question is put only for the command window, and only with a document active that is not
    // running LISP.
    if (m_objectName == CJxString(L"CommandWindow") && active && !(context && context->IsLISPActive())) {
      const QString keys = QKeySequence(QStringLiteral("CTRL+9")).toString(QKeySequence::NativeText);
      const QString text = QCoreApplication::translate(
                             "CJxDockWidgetImpl",
                             "Closing the command window means you will no longer see command line feedback. \n"
                             "Once closed, pressing %1 will display the command window again.\n"
                             "Do you want to proceed?")
                             .arg(keys);
      CJxMessageBox box(QMessageBox::Warning, QCoreApplication::translate("CJxDockWidgetImpl", "Close Command Window"),
                        text, QMessageBox::Ok | QMessageBox::Cancel, mainFrameWidget());
      box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
      if (box.exec() == QMessageBox::Cancel)
        e->ignore();
    }
    // Ignoring the event above makes QWidget::close return false, which ToggleView relies on, and
    // also keeps the message from being written.
    if (e->isAccepted()) {
      QWidget* content = GetInternalWidget();
      QString title = content ? content->windowTitle() : QString();
      if (title.isEmpty())
        title = widget->windowTitle();
      if (CJxSystemServices* services = GetJxSystemServices())
        services->Write(CJxString(QCoreApplication::translate("CJxDockWidgetImpl", "\"%1\" palette closed ").arg(title)),
                        ACTIVE_DOCUMENT());
    }
  }
  m_width = widget->width();
  m_height = widget->height();
}

void CJxDockWidgetImpl::resizeEvent(QResizeEvent* e)
{
  if (GetQWidget()->isWindow() && !e->spontaneous())
    m_floatingSize = e->oldSize();
}

void CJxDockWidgetImpl::keyPressEvent(QKeyEvent* e)
{
  ForwardToMainWindow(e);
}

bool CJxDockWidgetImpl::ForwardToMainWindow(QEvent* e)
{
  // Only a palette that is a window of its own hands events on; a docked one returns false and
  // leaves the event to the usual Qt handling. sendEvent delivers at once, so the caller keeps
  // ownership of the event.
  CJxMainWindowImpl* window = mainWindow();
  if (!window || !GetQWidget()->isWindow())
    return false;
  window->activateWindow();
  return QCoreApplication::sendEvent(window, e);
}

bool CJxDockWidgetImpl::event(QEvent* e)
{
  switch (int(e->type())) {
  case kReleaseSizes:
    // One event releases every dock in the list, not just its receiver, because showing one
    // palette pins the other docked ones as well.
    if (CJxMainWindowImpl* window = mainWindow()) {
      for (CJxDockWidget* dock : window->GetDockWidgetList())
        if (auto* impl = dynamic_cast<CJxDockWidgetImpl*>(dock))
          impl->ApplyStoredLimits();
      // The dock areas are laid out again within the limits given back.
      if (QLayout* layout = window->layout())
        layout->invalidate();
    }
    return true;
  case kRepaint: GetQWidget()->update(); return true;
  case QEvent::ShortcutOverride: return GetQWidget()->isWindow() && ForwardToMainWindow(e);
  default: return false;
  }
}

void CJxDockWidgetImpl::ToggleView(QObject* sender)
{
  auto* action = qobject_cast<QAction*>(sender);
  if (!action)
    return;
  QWidget* widget = GetQWidget();
  // A checkable action has already flipped when triggered is emitted, so isChecked tells the state
  // the user wants, not the present one.
  if (action->isChecked()) {
    widget->show();
    widget->raise();
  } else if (!widget->close()) {
    // Kept open (the user said no): the entry says so.
    const bool blocked = action->blockSignals(true);
    // setChecked does not emit triggered, but it does emit toggled; with signals blocked, this
    // correction is not taken for a new choice.
    action->setChecked(true);
    action->blockSignals(blocked);
  }
}

void CJxDockWidgetImpl::NotifyVisibility(bool visible)
{
  // Clean-screen mode hides the palettes for a while: no choice of the
  // user's for the workspace to keep.
  CJxUIImpl* ui = CJxUIImpl::GetInstance();
  if (ui && !ui->GetCleanScreenState())
    ui->OnDockWidgetVisibilityChanged(m_objectName, visible);
}

// The free tool window

CJxDockWidgetMac::CJxDockWidgetMac(QWidget* parent, Qt::WindowFlags flags)
  : QMainWindow(parent, flags), m_toggleViewAction(new QAction(this))
{
  m_toggleViewAction->setCheckable(true);
  connect(m_toggleViewAction, &QAction::triggered, this, &CJxDockWidgetMac::OnToggleViewAction);
  // Otherwise an open palette would count as a last window and could keep the application from
  // quitting when the main window is closed.
  setAttribute(Qt::WA_QuitOnClose, false);
}

QAction* CJxDockWidgetMac::GetToggleViewAction() const
{
  // Title and check mark are brought up to date only here, so callers should fetch the action anew
  // before showing it. setChecked does not emit triggered, so this does not run the toggle slot.
  m_toggleViewAction->setText(windowTitle());
  m_toggleViewAction->setChecked(isVisible());
  return m_toggleViewAction;
}

void CJxDockWidgetMac::setVisible(bool visible)
{
  CJxMainWindowImpl* window = mainWindow();
  // Requests to show are dropped until the main window is initialised; requests to hide pass.
  if (visible && !(window && window->GetInitialized()))
    return;
  // The signal is sent only if the real visibility changed, as showing a child of a hidden parent
  // does not make it visible. NotifyVisibility is called either way.
  const bool was = isVisible();
  QMainWindow::setVisible(visible);
  if (was != isVisible())
    emit visibilityChanged(visible);
  NotifyVisibility(visible);
}

void CJxDockWidgetMac::OnToggleViewAction() { ToggleView(sender()); }

bool CJxDockWidgetMac::event(QEvent* e)
{
  CJxToolMatrixSizeHelper sizes(this, e);
  if (CJxDockWidgetImpl::event(e))
    return true;
  return QMainWindow::event(e);
}

void CJxDockWidgetMac::keyPressEvent(QKeyEvent* e) { CJxDockWidgetImpl::keyPressEvent(e); }

void CJxDockWidgetMac::moveEvent(QMoveEvent* e)
{
  QMainWindow::moveEvent(e);
  emit positionChanged(e->oldPos(), e->pos());
}

void CJxDockWidgetMac::resizeEvent(QResizeEvent* e)
{
  CJxDockWidgetImpl::resizeEvent(e);
  QMainWindow::resizeEvent(e);
}

void CJxDockWidgetMac::closeEvent(QCloseEvent* e)
{
  // The base class accepts the event, so it must run first: called afterwards, it would undo the
  // ignore of a user who chose Cancel.
  QMainWindow::closeEvent(e);
  CJxDockWidgetImpl::closeEvent(e);
}

void CJxDockWidgetMac::showEvent(QShowEvent* e) { QMainWindow::showEvent(e); }

void CJxDockWidgetMac::hideEvent(QHideEvent* e)
{
  QMainWindow::hideEvent(e);
  CJxDockWidgetImpl::hideEvent(e);
}

// The dock in the main window's dock areas

CJxDockWidgetWin::CJxDockWidgetWin(QWidget* parent, Qt::WindowFlags flags) : QDockWidget(parent, flags)
{
  connect(this, &QDockWidget::topLevelChanged, this, &CJxDockWidgetWin::OnTopLevelChanged);
  connect(this, &QDockWidget::visibilityChanged, this, &CJxDockWidgetWin::OnVisibilityChanged);
  QAction* toggle = toggleViewAction();
  // Drops QDockWidget's own link from this action to its show and hide code, so a click passes
  // through ToggleView alone, where closing can be refused.
  toggle->disconnect();
  connect(toggle, &QAction::triggered, this, &CJxDockWidgetWin::OnToggleViewAction);
  // Set through the common part so that the stored limits are valid before the first kReleaseSizes
  // applies them.
  SetMinimumSize(0, 0);
  SetMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

std::vector<CJxDockWidgetWin*> CJxDockWidgetWin::DockedNeighbours() const
{
  std::vector<CJxDockWidgetWin*> neighbours;
  CJxMainWindowImpl* window = mainWindow();
  // A dock that floats or has no area has no neighbours. The rest must share the area, be docked
  // and be visible.
  if (!inArea(window, const_cast<CJxDockWidgetWin*>(this)))
    return neighbours;
  const Qt::DockWidgetArea area = window->dockWidgetArea(const_cast<CJxDockWidgetWin*>(this));
  for (CJxDockWidget* entry : window->GetDockWidgetList()) {
    auto* other = qobject_cast<CJxDockWidgetWin*>(entry->GetQWidget());
    if (other && other != this && inArea(window, other) && window->dockWidgetArea(other) == area && other->isVisible())
      neighbours.push_back(other);
  }
  return neighbours;
}

void CJxDockWidgetWin::setVisible(bool show)
{
  // While a separator is being dragged, requests to show and to hide are both dropped.
  CJxMainWindowImpl* window = mainWindow();
  if (window && window->IsSeparatorMoving())
    return;
  QWidget* frame = mainFrameWidget();
  const bool frameShown = frame && frame->isVisible();
  // A floating palette does not appear without its main window. A docked
  // one may be asked for before the window shows: it then comes with it.
  if (show && frame && !frameShown && isWindow())
    return;

  // The layout is live only while the main window shows.
  bool tabbed = false;
  // The size is taken before the dock is hidden. If exactly one neighbour is left, it no longer
  // shares its place and is told so too; of three docks, the remaining two stay together and only
  // this one is told.
  if (frameShown && !show && isVisible()) {
    m_width = width();
    m_height = height();
    pin(this, m_width, m_height);
    if (window && documentCount() > 0 && inArea(window, this)) {
      const std::vector<CJxDockWidgetWin*> others = DockedNeighbours();
      if (others.size() == 1)
        emit others.front()->tabified(false);
      emit tabified(false);
    }
  } else if (frameShown && show && isHidden()) {
    // The other docked palettes are held at their present size, so the layout cannot shrink or
    // stretch them to make room. The event posted by showEvent frees them again.
    if (window)
      for (CJxDockWidget* entry : window->GetDockWidgetList()) {
        auto* other = qobject_cast<CJxDockWidgetWin*>(entry->GetQWidget());
        if (other && other != this && !other->isFloating())
          pin(other, other->width(), other->height());
      }
    // During a restore the dock's place comes from the stored layout, which a new tab group would
    // disturb.
    if (!m_restoring && s_layoutRestores == 0)
      tabbed = Tabify();
    if (isFloating()) {
      // An unset QSize is -1 x -1; this test then leaves the last known size in force.
      if (m_floatingSize.width() >= 0 && m_floatingSize.height() >= 0) {
        m_width = m_floatingSize.width();
        m_height = m_floatingSize.height();
      }
    } else if (window) {
      // At the left or right a dock takes the workspace's full height: a palette remembered as 300
      // x 200 beside a workspace 700 high is asked for as 300 x 700.
      const Qt::DockWidgetArea area = window->dockWidgetArea(this);
      if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
        if (QWidget* workspace = window->GetWorkspace())
          m_height = workspace->height();
      if (m_restoring && m_objectName.toQString().compare(QLatin1String("MatrixToolbarWindow"), Qt::CaseInsensitive) == 0)
        emit tabified(area != Qt::NoDockWidgetArea && !DockedNeighbours().empty());
    }
    // Negative values mean that no size is known, and the limits are left alone. A docked
    // OptionToolBar gets only the minimum, so it may still grow.
    if (m_width >= 0 && m_height >= 0) {
      setMinimumSize(m_width, m_height);
      if (!isFloating() && m_objectName.toQString().compare(QLatin1String("OptionToolBar"), Qt::CaseInsensitive) == 0)
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      else
        setMaximumSize(m_width, m_height);
    }
  }

  // Changing window flags hides a widget, so this has to come before the call that shows it.
  if (show && isWindow() && (windowFlags() & Qt::WindowType_Mask) == Qt::Tool)
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
  QWidget::setVisible(show);
  // Shown into a tab group, it is the tab in front.
  if (show && tabbed)
    raise();
  NotifyVisibility(show);
}

// Returns true only if the dock joined a tab group, which tells setVisible to bring its tab to the
// front. The tabified signals keep the docks concerned informed.
bool CJxDockWidgetWin::Tabify()
{
  CJxMainWindowImpl* window = mainWindow();
  if (!window)
    return false;
  if (isFloating()) {
    // Where it floated from.
    const std::vector<CJxDockWidgetWin*> others = DockedNeighbours();
    if (others.size() == 1)
      emit others.front()->tabified(false);
    emit tabified(false);
    return false;
  }
  if (window->dockWidgetArea(this) == Qt::NoDockWidgetArea)
    return false;
  const std::vector<CJxDockWidgetWin*> others = DockedNeighbours();
  if (others.empty()) {
    emit tabified(false);
    return false;
  }
  // The newcomer takes the size of the first neighbour, say 300 x 500. Resize also stores it in
  // m_width and m_height, from which setVisible then sets its limits.
  CJxDockWidgetWin* first = others.front();
  Resize(first->width(), first->height());
  window->tabifyDockWidget(first, this);
  emit first->tabified(true);
  emit tabified(true);
  return true;
}

void CJxDockWidgetWin::OnToggleViewAction() { ToggleView(sender()); }

void CJxDockWidgetWin::OnTopLevelChanged(bool floating)
{
  CJxDockWidgetImpl::OnTopLevelChanged(floating);
  if (!floating) {
    raise();
    return;
  }
  // While the user drags it out the window is the drag's; it keeps its kind.
  if (windowFlags().testFlag(Qt::X11BypassWindowManagerHint))
    return;
  const Qt::WindowFlags wanted =
    (windowFlags() & ~(Qt::WindowType_Mask | Qt::WindowStaysOnTopHint)) | Qt::Dialog | Qt::WindowStaysOnTopHint;
  // With the flags already right, the window is spared being hidden and shown again.
  if (wanted == windowFlags())
    return;
  // Read before setWindowFlags, which hides the widget; afterwards the answer would be lost.
  const bool shown = !isHidden();
  setWindowFlags(wanted);
  setVisible(shown);
}

bool CJxDockWidgetWin::event(QEvent* e)
{
  // A docked Tool Matrix's fixed width is lifted while its dock moves.
  CJxToolMatrixSizeHelper sizes(this, e);
  // The two private events end here, since QDockWidget has no use for them.
  if (int(e->type()) == kReleaseSizes || int(e->type()) == kRepaint)
    return CJxDockWidgetImpl::event(e);
  // The result is dropped on purpose of order: a floating palette's ShortcutOverride goes to the
  // main window first, and QDockWidget still handles it afterwards.
  CJxDockWidgetImpl::event(e);
  return QDockWidget::event(e);
}

void CJxDockWidgetWin::keyPressEvent(QKeyEvent* e)
{
  // A floating palette sends its keys to the main window, so typing there still reaches it; a
  // docked one keeps Qt's normal handling.
  if (isWindow())
    CJxDockWidgetImpl::keyPressEvent(e);
  else
    QDockWidget::keyPressEvent(e);
}

void CJxDockWidgetWin::moveEvent(QMoveEvent* e)
{
  QDockWidget::moveEvent(e);
  emit positionChanged(e->oldPos(), e->pos());
}

void CJxDockWidgetWin::resizeEvent(QResizeEvent* e)
{
  CJxDockWidgetImpl::resizeEvent(e);
  QDockWidget::resizeEvent(e);
  // Only a dock with m_onTop set passes its size on. Resizing a neighbour to the size it already
  // has sends no further event, which ends the exchange between two such docks.
  if (m_onTop)
    for (CJxDockWidgetWin* other : DockedNeighbours())
      other->resize(e->size());
}

void CJxDockWidgetWin::closeEvent(QCloseEvent* e)
{
  // Base class first, as its accept would otherwise override a refusal made in the common part.
  QDockWidget::closeEvent(e);
  CJxDockWidgetImpl::closeEvent(e);
}

void CJxDockWidgetWin::showEvent(QShowEvent* e)
{
  QDockWidget::showEvent(e);
  // Posted rather than sent, so that the pinned sizes hold until the show is through; the repaint
  // follows once the limits are back.
  QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kReleaseSizes)));
  QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kRepaint)));
  // A floating palette floats above the drawings.
  if (isFloating())
    CJxUtilsMacNative::SetWindowLevel(this, kFloatingWindowLevel);
}

void CJxDockWidgetWin::hideEvent(QHideEvent* e)
{
  QDockWidget::hideEvent(e);
  CJxDockWidgetImpl::hideEvent(e);
}
