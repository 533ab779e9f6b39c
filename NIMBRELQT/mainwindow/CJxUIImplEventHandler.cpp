#include "CJxUIImplEventHandler.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

CJxUIImplEventHandler::~CJxUIImplEventHandler() = default;

CJxUIImplEventHandlerImpl::CJxUIImplEventHandlerImpl()
{
  if (QCoreApplication* app = QCoreApplication::instance())
    app->installEventFilter(this);
}

CJxUIImplEventHandlerImpl::~CJxUIImplEventHandlerImpl()
{
  if (QCoreApplication* app = QCoreApplication::instance())
    app->removeEventFilter(this);
}

int CJxUIImplEventHandlerImpl::BitsOf(const QEvent* event)
{
  // Only what the window system delivered: events the program makes for
  // itself (synthetic moves after a window changed, say) are no user's.
  if (!event->spontaneous())
    return 0;
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::NonClientAreaMouseButtonPress:
  case QEvent::NonClientAreaMouseButtonRelease:
  case QEvent::NonClientAreaMouseButtonDblClick:
    return kMouse;
  case QEvent::MouseMove:
  case QEvent::NonClientAreaMouseMove:
    return kMouse | kMotion;
  case QEvent::Wheel:
    return kMouse | kWheel;
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
    switch (static_cast<const QKeyEvent*>(event)->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
      return 0;  // a modifier changed, no key
    default:
      return kKey;
    }
  default:
    return 0;
  }
}

bool CJxUIImplEventHandlerImpl::eventFilter(QObject* watched, QEvent* event)
{
  if (const int bits = BitsOf(event))
    m_flags.fetch_or(bits);
  return m_letting && holdBack(watched, event);
}

bool CJxUIImplEventHandlerImpl::holdBack(QObject* watched, QEvent* event)
{
  // No shortcut runs under the work: the key press that follows is kept.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  // Only what reached a window from outside is kept; what a window hands
  // on to its widgets follows when the original comes again.
  if (!event->spontaneous() && event->type() != QEvent::UpdateRequest)
    return false;
  std::unique_ptr<QEvent> copy;
  switch (event->type()) {
  case QEvent::KeyPress:
  case QEvent::KeyRelease: {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      if (event->type() == QEvent::KeyPress)
        m_flags.fetch_or(kEscape);
      return true;
    }
    copy.reset(new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                             key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count()));
    break;
  }
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove: {
    auto* mouse = static_cast<QMouseEvent*>(event);
    copy.reset(new QMouseEvent(mouse->type(), mouse->localPos(), mouse->windowPos(), mouse->screenPos(),
                               mouse->button(), mouse->buttons(), mouse->modifiers(), mouse->source()));
    break;
  }
  case QEvent::Wheel: {
    auto* wheel = static_cast<QWheelEvent*>(event);
    copy.reset(new QWheelEvent(wheel->position(), wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                               wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source()));
    break;
  }
  case QEvent::Expose:
    copy.reset(new QExposeEvent(static_cast<QExposeEvent*>(event)->region()));
    break;
  case QEvent::UpdateRequest:
    // A repaint asked for meanwhile waits: the work may be a paint itself.
    copy.reset(new QEvent(QEvent::UpdateRequest));
    break;
  case QEvent::Close:
    copy.reset(new QCloseEvent);
    break;
  default:
    return false;
  }
  m_held.Hold(watched, std::move(copy));
  return true;
}

void CJxUIImplEventHandlerImpl::LetWaitingInputThrough()
{
  const qint64 kInterval = 40;
  if (m_letting || (m_lastLet.isValid() && m_lastLet.elapsed() < kInterval))
    return;
  m_lastLet.start();
  // Asked first: the input loops' filter would take keys for a prompt.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->removeEventFilter(this);
    app->installEventFilter(this);
  }
  m_letting = true;
  // No timer and no socket of the program's own: only what the window
  // system delivered, and what was posted.
  QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
  m_letting = false;
  // The work ends when the event loop runs again: then what was kept goes.
  if (!m_sendScheduled) {
    m_sendScheduled = true;
    QTimer::singleShot(0, this, [this]() { sendHeld(); });
  }
}

void CJxUIImplEventHandlerImpl::sendHeld()
{
  m_sendScheduled = false;
  m_flags.fetch_and(~kEscape);
  m_held.PostAll();
}

bool CJxUIImplEventHandlerImpl::CheckEvents(bool mouse, bool wheel, bool motion, bool key)
{
  const int flags = m_flags.load();
  return (mouse && (flags & kMouse)) || (key && (flags & kKey)) || (wheel && (flags & kWheel)) ||
         (motion && (flags & kMotion));
}

void CJxUIImplEventHandlerImpl::ResetEvents()
{
  m_flags.store(0);
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->removeEventFilter(this);
    app->installEventFilter(this);
  }
}

CJxUIImplEventHandler* CreateEventHandler() { return new CJxUIImplEventHandlerImpl; }
