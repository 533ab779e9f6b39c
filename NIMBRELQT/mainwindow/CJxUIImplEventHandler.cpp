#include "CJxUIImplEventHandler.h"
#include <QCoreApplication>
#include <QKeyEvent>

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

bool CJxUIImplEventHandlerImpl::eventFilter(QObject*, QEvent* event)
{
  if (const int bits = BitsOf(event))
    m_flags.fetch_or(bits);
  return false;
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
