/*
 * Puts a frame round each drawing view, a sub-window of the workspace or a QMainWindow of its own,
 * and passes activation, closing and keys between frames and documents. In top-level mode
 * m_currentWindow is the frame SetActiveSubWindow last chose, or null once that frame is removed.
 * A user's activation of another frame is only reported through subWindowActivated; the current
 * window changes when SetActiveSubWindow is called in answer. LoadSettings has to come before the
 * first AddWindow for the stored size and place to apply to that window.
 */
#include "CJxDocumentWindowManager.h"
#include "CJxUIImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentWindow.h"
#include "CJxMainWindowImpl.h"
#include "CJxSettingsImpl.h"
#include "CJxWorkspaceImpl.h"
#include "JxSendCommand.h"
#include <CJxDocumentManager.h>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QScreen>
#include <cstdlib>

namespace {

const wchar_t* const kGroup = L"window";
// The order matters: LoadSettings and SaveSettings pair these keys by index with width, height, x
// and y.
const wchar_t* const kKeys[] = {L"last_document_width", L"last_document_height", L"last_document_x",
                                L"last_document_y"};
const int kCascadeStep = 30;

CJxDocumentManager* documentManager()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxDocumentManager() : nullptr;
}

// A null document, or one that is no command context, counts as busy, so no drawing key starts a
// command on it.
bool isQuiescent(CJxDocument* document)
{
  auto* context = dynamic_cast<CJxCommandContext*>(document);
  return context && context->IsQuiescent();
}

// A drawing key: Ctrl+F4, Ctrl+Tab or Ctrl+Shift+Tab. 0 for none, 1 close,
// 2 forward, 3 backward.
int drawingKey(const QKeyEvent* event)
{
  // Ctrl together with Alt or Meta is no drawing key, so Ctrl+Alt+Tab passes through untouched.
  if (!(event->modifiers() & Qt::ControlModifier) || (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
    return 0;
  switch (event->key()) {
  case Qt::Key_F4: return 1;
  case Qt::Key_Tab: return (event->modifiers() & Qt::ShiftModifier) ? 3 : 2;
  // Qt can report Shift+Tab as Key_Backtab, so backward switching has to be recognised in both
  // forms.
  case Qt::Key_Backtab: return 3;
  default: return 0;
  }
}

} // namespace

CJxDocumentWindowManager::CJxDocumentWindowManager(QObject* parent, bool topLevelMode)
  : QObject(parent), m_topLevelMode(topLevelMode)
{
  setObjectName(QStringLiteral("DocumentWindowManager"));
  if (!m_topLevelMode) {
    auto* window = qobject_cast<QMainWindow*>(parent);
    m_workspace = new CJxWorkspaceImpl(window);
    if (window)
      window->setCentralWidget(m_workspace);
    connect(m_workspace, &QMdiArea::subWindowActivated, this, &CJxDocumentWindowManager::OnSubWindowActivated);
  }
  // The drawing keys are looked at before any widget, the area's own
  // switching among them, sees them.
  qApp->installEventFilter(this);
}

CJxDocumentWindowManager::~CJxDocumentWindowManager()
{
  // qApp is null once the application object is gone, and there is then no filter to take off.
  if (qApp)
    qApp->removeEventFilter(this);
}

void CJxDocumentWindowManager::OnSubWindowActivated(QMdiSubWindow* window)
{
  // The area signals null when no sub-window is active any more. Otherwise the inner view is
  // reported, not its frame, just as eventFilter does for top-level windows.
  if (window)
    emit subWindowActivated(window->widget());
}

void CJxDocumentWindowManager::LoadSettings()
{
  if (!m_topLevelMode)
    return;
  CJxSettingsImpl* settings = GetSettingsImpl();
  if (!settings)
    return;
  int* members[] = {&m_lastWidth, &m_lastHeight, &m_lastX, &m_lastY};
  // A missing key leaves its member as it was. A width or height still at -1 makes AddWindow open
  // the window maximized.
  for (int i = 0; i < 4; ++i)
    if (settings->HasKey(CJxString(kGroup), CJxString(kKeys[i])))
      *members[i] = settings->Read<int>(CJxString(kGroup), CJxString(kKeys[i]));
}

void CJxDocumentWindowManager::SaveSettings()
{
  if (!m_topLevelMode)
    return;
  CJxSettingsImpl* settings = GetSettingsImpl();
  if (!settings)
    return;
  const int values[] = {m_lastWidth, m_lastHeight, m_lastX, m_lastY};
  for (int i = 0; i < 4; ++i)
    settings->Write<int>(CJxString(kGroup), CJxString(kKeys[i]), values[i]);
}

QSize CJxDocumentWindowManager::DefaultSize(int width, int height)
{
  // An area of 1200 x 900 gives a height of 600 and a width of 1200 - 900 + 600 + 30 = 930. In a
  // narrow, tall area the sum can fall below zero, as with 100 x 600, where it is -70; the
  // absolute value makes that 70.
  const int h = (2 * height) / 3;
  return QSize(std::abs(width - height + h + kCascadeStep), h);
}

QWidget* CJxDocumentWindowManager::AddWindow(CJxDocumentWindow* view)
{
  if (!view)
    return nullptr;
  QWidget* frame = nullptr;
  QRect area;
  if (m_topLevelMode) {
    auto* window = new QMainWindow(qobject_cast<QWidget*>(parent()));
    window->setCentralWidget(view);
    window->installEventFilter(this);
    // Closing the last drawing window must not end the application, so these frames do not count
    // for Qt's quit on last window closed.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    m_topLevelWindows.append(window);
    // The drawing's own window takes the user's shortcut keys too.
    if (CJxUIImpl* ui = CJxUIImpl::GetInstance())
      ui->CreateShortcutsForWidget(window);
    frame = window;
    if (QScreen* screen = QGuiApplication::primaryScreen())
      area = screen->availableGeometry();
  } else {
    frame = m_workspace->AddWindow(view);
    area = m_workspace->geometry();
  }
  QSize size = DefaultSize(area.width(), area.height());
  if (m_topLevelMode) {
    // A new top-level window takes the size of the current one, or the last remembered size when
    // none is current. DefaultSize stands only while no size is known.
    if (m_currentWindow) {
      m_lastWidth = m_currentWindow->width();
      m_lastHeight = m_currentWindow->height();
    }
    if (m_lastWidth >= 0 && m_lastHeight >= 0)
      size = QSize(m_lastWidth, m_lastHeight);
  }
  // The cascade starts again at the corner before a window would reach the bottom of the area.
  // With a height of 900 and windows 600 high, an offset of 240 still fits (870), while 270 gives
  // 900 and goes back to 0. Only the height is tested.
  if (size.height() + m_nextY + kCascadeStep >= area.height())
    m_nextX = m_nextY = 0;
  // The new window is already in the list, so a size of 1 means that it is the first one; it goes
  // to the remembered position instead of into the cascade.
  if (m_topLevelMode && m_topLevelWindows.size() == 1)
    frame->move(m_lastX, m_lastY);
  else
    frame->move(m_nextX, m_nextY);
  frame->resize(size);
  // The resize comes first so that the window has a normal size to return to when the user leaves
  // the maximized state.
  if (m_topLevelMode && (m_lastWidth < 0 || m_lastHeight < 0))
    frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
  m_nextX += kCascadeStep;
  m_nextY += kCascadeStep;
  return frame;
}

void CJxDocumentWindowManager::RemoveWindow(CJxDocumentWindow* view)
{
  if (!view)
    return;
  if (!m_topLevelMode) {
    m_workspace->RemoveWindow(view);
    return;
  }
  auto* frame = qobject_cast<QMainWindow*>(view->parentWidget());
  // Taking the view out keeps it from being deleted along with the frame. After setParent it has
  // no parent, so its deletion is left to others.
  if (frame && frame->centralWidget() == view)
    frame->takeCentralWidget();
  view->setParent(nullptr);
  if (!frame)
    return;
  const int index = m_topLevelWindows.indexOf(frame);
  if (index >= 0)
    m_topLevelWindows.removeAt(index);
  QMainWindow* next = nullptr;
  // After the removal the same index names the window that followed. From A, B, C, removing B
  // picks C, and removing C wraps to A.
  if (!m_topLevelWindows.isEmpty())
    next = (index >= 0 && index < m_topLevelWindows.size()) ? m_topLevelWindows.at(index) : m_topLevelWindows.first();
  m_ownActivations.removeAll(frame);
  if (m_currentWindow == frame) {
    m_currentWindow = nullptr;
    // This only asks for the activation. m_currentWindow stays null until SetActiveSubWindow names
    // a window, and because the request is remembered, the activation is not reported as the
    // user's.
    if (next)
      activateOwn(next);
  }
  // The last window's geometry is kept for SaveSettings and for the next first window, and is read
  // before the frame closes.
  if (m_topLevelWindows.isEmpty()) {
    m_lastWidth = frame->width();
    m_lastHeight = frame->height();
    m_lastX = frame->x();
    m_lastY = frame->y();
  }
  frame->removeEventFilter(this);
  // The frame is out of m_topLevelWindows by now, so eventFilter lets this close through; for a
  // listed frame it would be ignored. The delayed deletion lets an event of the frame that is
  // still being handled finish first.
  frame->close();
  frame->deleteLater();
}

void CJxDocumentWindowManager::SetActiveSubWindow(CJxDocumentWindow* view)
{
  if (!m_topLevelMode) {
    if (auto* sub = view ? qobject_cast<QMdiSubWindow*>(view->parentWidget()) : nullptr)
      m_workspace->setActiveSubWindow(sub);
    return;
  }
  if (!view)
    return;
  // Set before the activation is requested, so that the resulting WindowActivate event finds its
  // window already current and asks for no switch.
  m_currentWindow = view->parentWidget();
  if (m_currentWindow) {
    activateOwn(m_currentWindow);
    m_currentWindow->raise();
    m_lastWidth = m_currentWindow->width();
    m_lastHeight = m_currentWindow->height();
  }
}

void CJxDocumentWindowManager::activateOwn(QWidget* window)
{
  // An active window gets no activation event, so nothing is awaited.
  if (window != QApplication::activeWindow() && !m_ownActivations.contains(window))
    m_ownActivations.append(window);
  window->activateWindow();
}

QWidget* CJxDocumentWindowManager::ActiveSubWindow() const
{
  return m_topLevelMode ? m_currentWindow : m_workspace->activeSubWindow();
}

bool CJxDocumentWindowManager::IsManagedWindow(QWidget* widget) const
{
  // The cast serves only to compare pointers in the list; the result is never dereferenced, so a
  // widget of another class may be passed.
  return widget && m_topLevelWindows.contains(static_cast<QMainWindow*>(widget));
}

void CJxDocumentWindowManager::Reset() { m_nextX = m_nextY = 0; }

unsigned short CJxDocumentWindowManager::GetDocNumberToActivate(bool forward) const
{
  CJxDocumentManager* manager = documentManager();
  if (!manager)
    return 0;
  std::vector<unsigned short> numbers;
  for (CJxDocumentIteratorPtr it = manager->CreateDocumentIterator(); !it->Done(); it->Step())
    numbers.push_back((unsigned short)it->Document()->GetJxNumber());
  if (numbers.empty())
    return 0;
  CJxDocument* active = manager->GetActiveDocument();
  const auto at = active ? std::find(numbers.begin(), numbers.end(), (unsigned short)active->GetJxNumber())
                         : numbers.end();
  if (at == numbers.end())
    return forward ? 0 : numbers.back();
  // With drawings 3, 5 and 8, going forward from 8 gives 3 and going backward from 3 gives 8.
  if (forward)
    return at + 1 == numbers.end() ? numbers.front() : *(at + 1);
  return at == numbers.begin() ? numbers.back() : *(at - 1);
}

bool CJxDocumentWindowManager::HandleDrawingKey(QKeyEvent* event)
{
  const int key = drawingKey(event);
  CJxDocument* active = ACTIVE_DOCUMENT();
  // In the area, the area switches drawings itself.
  if (key == 0 || !active || (key != 1 && m_workspace))
    return false;
  if (event->type() == QEvent::ShortcutOverride) {
    // Taken as a key press, not by the sub-window's own close or switch.
    event->accept();
    return true;
  }
  // A held key acts only on its first press. Repeats, releases and presses during a running
  // command do nothing but are still taken below.
  if (event->type() == QEvent::KeyPress && !event->isAutoRepeat() && isQuiescent(active)) {
    if (key == 1) {
      JxSendCommand(true, active, nullptr, -5002, -5002, 5005, L"_CLOSE", 5000);
    } else {
      CJxSystemServices::CJxExpressionParserData data;
      data.m_bAllowHiddenCommands = true;
      // The switch is the shell's: neither its name nor its prompts show, so
      // the drawing's line is left as it was.
      data.m_bSuppressCommandOutput = true;
      data.m_bSuppressCommandNames = true;
      // The target is worked out at the key press and sent as text, so the command gets a fixed
      // number, whatever is active when it runs.
      const QString number = QString::asprintf("%i", int(GetDocNumberToActivate(key == 2)));
      JxSendCommand(true, active, &data, -5002, -5002, 5005, L"_SETACTIVEDOCUMENT", 5005, L"_NU", 5005,
                    number.toStdWString().c_str(), 5000);
    }
  }
  event->accept();
  return true;
}

QMainWindow* CJxDocumentWindowManager::managedWindow(QObject* object) const
{
  auto* window = qobject_cast<QMainWindow*>(object);
  return window && m_topLevelWindows.contains(window) ? window : nullptr;
}

// Whether the object is a widget of the main window or of a drawing window.
bool CJxDocumentWindowManager::inApplicationWindow(QObject* object) const
{
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget)
    return false;
  // A child widget is judged by the window it sits in. A dialog is a window of its own and so
  // keeps Ctrl+Tab for itself. A drawing view without a frame is its own top window and is counted
  // too.
  QWidget* top = widget->window();
  auto* frame = qobject_cast<QMainWindow*>(top);
  return top == parent() || (frame && m_topLevelWindows.contains(frame)) ||
         qobject_cast<CJxDocumentWindow*>(top);
}

bool CJxDocumentWindowManager::eventFilter(QObject* watched, QEvent* event)
{
  const QEvent::Type type = event->type();
  // As an application filter this sees the events of other objects too, so the type is tested
  // before the cast to QKeyEvent, and the drawing keys come before the frame handling below.
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) &&
      inApplicationWindow(watched)) {
    if (HandleDrawingKey(static_cast<QKeyEvent*>(event)))
      return true;
  }
  QMainWindow* window = managedWindow(watched);
  if (!window)
    return QObject::eventFilter(watched, event);
  switch (type) {
  case QEvent::WindowStateChange:
    // The dock menu's entry of the window follows its state.
    if (CJxUIImpl* ui = CJxUIImpl::GetInstance())
      ui->UpdateDockMenu();
    break;
  case QEvent::WindowActivate: {
    // The request is struck off even when the window is the current one. A leftover entry would
    // make the user's next click on that window pass for our own activation and be dropped.
    const bool own = m_ownActivations.removeAll(window) > 0;
    if (window != m_currentWindow) {
      // The user's activation of another drawing asks for the switch; an
      // activation of ours that arrives late only gives the current window
      // its activation back.
      if (!own)
        emit subWindowActivated(window->centralWidget());
      event->ignore();
      // This is read after the signal. If a receiver has switched drawings already, the new window
      // is activated; otherwise the activation goes back to the old one until the switch is made.
      if (m_currentWindow)
        activateOwn(m_currentWindow);
      return true;
    }
    if (CJxUIImpl* ui = CJxUIImpl::GetInstance())
      ui->UpdateDockMenu();
    break;
  }
  // The frame never closes by itself: the request goes to the view inside, and the frame stays
  // until RemoveWindow takes it away.
  case QEvent::Close:
    if (QWidget* central = window->centralWidget())
      central->close();
    event->ignore();
    return true;
  case QEvent::KeyPress: {
    auto* key = static_cast<QKeyEvent*>(event);
    // Typed text and the Up and Down keys go to the main window, while keys without text, such as
    // Left, stay with the drawing window. A forwarded key is taken here even when there is no main
    // window.
    if (!key->text().isEmpty() || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      if (QWidget* main = qobject_cast<QWidget*>(parent())) {
        // sendEvent delivers at once and does not take ownership, so the copy can live on the
        // stack.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(main, &copy);
      }
      return true;
    }
    break;
  }
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}
