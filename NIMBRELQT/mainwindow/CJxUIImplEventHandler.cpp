#include "CJxUIImplEventHandler.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>
#include <xcb/xcb.h>

namespace {
const std::uint32_t kEscapeKeysym = 0xff1b;

// A copy of the key event, to be sent later; null for any other event.
std::unique_ptr<QEvent> copyOfInput(const QEvent* event)
{
  switch (event->type()) {
  case QEvent::KeyPress:
  case QEvent::KeyRelease: {
    auto* key = static_cast<const QKeyEvent*>(event);
    std::unique_ptr<QKeyEvent> copy(new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                                  key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                                  key->isAutoRepeat(), key->count()));
    copy->setTimestamp(key->timestamp());
    return std::move(copy);
  }
  default:
    return nullptr;
  }
}

bool isEnterPress(const QEvent* event)
{
  if (event->type() != QEvent::KeyPress)
    return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A click answers a prompt as an Enter does: the keys behind it wait too.
bool isAnswer(const QEvent* event)
{
  return isEnterPress(event) || (event->type() == QEvent::MouseButtonRelease &&
                                 static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton);
}

// Times of the X server's clock, which wraps: a is later than b.
bool later(unsigned long a, unsigned long b) { return std::int32_t(std::uint32_t(a) - std::uint32_t(b)) > 0; }
} // namespace

// A connection of the monitor's own to the X server that asks for the key
// events of the program's windows too, read only when long work asks: the
// program's own connection keeps every event for the event loop.
class CJxUIImplEventHandlerImpl::KeyWatch {
public:
  KeyWatch()
  {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      return;
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection)) {
      xcb_disconnect(m_connection);
      m_connection = nullptr;
      return;
    }
    readEscapeCodes();
  }
  ~KeyWatch()
  {
    if (m_connection)
      xcb_disconnect(m_connection);
  }
  bool IsOn() const { return m_connection != nullptr; }

  // Asks for the key events of every window of the program that exists.
  void WatchWindows()
  {
    if (!m_connection)
      return;
    bool asked = false;
    for (QWindow* window : QGuiApplication::allWindows()) {
      if (!window->handle())
        continue;
      const xcb_window_t id = xcb_window_t(window->winId());
      if (!m_watched.insert(id).second)
        continue;
      const std::uint32_t mask = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
      xcb_change_window_attributes(m_connection, id, XCB_CW_EVENT_MASK, &mask);
      asked = true;
    }
    if (asked)
      xcb_flush(m_connection);
  }

  // Reads what arrived; true with the time of the latest Escape pressed so
  // far.
  bool LatestEscape(unsigned long& time)
  {
    if (!m_connection)
      return false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
      // Errors (a window gone meanwhile) and everything else are no key.
      if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        if (m_escapeCodes.count(key->detail)) {
          m_escapeTime = key->time;
          m_sawEscape = true;
        }
      }
      std::free(event);
    }
    time = m_escapeTime;
    return m_sawEscape;
  }

private:
  void readEscapeCodes()
  {
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
      m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, std::uint8_t(count)), nullptr);
    if (!map)
      return;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    const int perCode = map->keysyms_per_keycode;
    for (int code = 0; perCode > 0 && code < count; ++code)
      for (int i = 0; i < perCode; ++i)
        if (syms[code * perCode + i] == kEscapeKeysym)
          m_escapeCodes.insert(xcb_keycode_t(setup->min_keycode + code));
    std::free(map);
  }

  xcb_connection_t* m_connection = nullptr;
  std::set<xcb_keycode_t> m_escapeCodes;
  std::set<xcb_window_t> m_watched;
  unsigned long m_escapeTime = 0;
  bool m_sawEscape = false;
};

CJxUIImplEventHandler::~CJxUIImplEventHandler() = default;

CJxUIImplEventHandlerImpl::CJxUIImplEventHandlerImpl() : m_keys(new KeyWatch)
{
  if (QCoreApplication* app = QCoreApplication::instance())
    app->installEventFilter(this);
}

CJxUIImplEventHandlerImpl::~CJxUIImplEventHandlerImpl()
{
  if (QCoreApplication* app = QCoreApplication::instance())
    app->removeEventFilter(this);
}

bool CJxUIImplEventHandlerImpl::WatchesEscape() const { return m_keys->IsOn(); }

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
  // A window shown: its keys are watched from now on.
  if (event->type() == QEvent::Expose && watched->isWindowType())
    m_keys->WatchWindows();
  // What is sent again after an Enter counts as the user's.
  const bool fromUser = event->spontaneous() || (m_sending && event == m_sending);
  if (dropsAbandoningEscape(event, fromUser))
    return true;
  return holdsTypedAhead(watched, event, fromUser);
}

bool CJxUIImplEventHandlerImpl::holdsTypedAhead(QObject* watched, QEvent* event, bool fromUser)
{
  // Input reaches a window first, then the window hands it to its widget:
  // it is kept where it came in.
  if (!fromUser || !watched->isWindowType())
    return false;
  if (m_sending && event == m_sending) {
    // Counted from here: what the Enter starts may wait for input inside
    // the sending.
    if (isEnterPress(event)) {
      m_passes = 2;
      postPass();
    }
    return false;
  }
  if (m_passes == 0 && m_kept.empty()) {
    if (isAnswer(event)) {
      m_passes = 2;
      postPass();
    }
    return false;
  }
  std::unique_ptr<QEvent> copy = copyOfInput(event);
  if (!copy)
    return false;
  m_kept.push_back(Kept{QPointer<QObject>(watched), std::move(copy)});
  postPass();
  return true;
}

void CJxUIImplEventHandlerImpl::postPass()
{
  m_counting = true;
  // The event loop's passes are counted where they begin, in the event
  // dispatcher: no event of this monitor's own that a filter could take.
  if (!m_dispatcher)
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
      m_dispatcher = dispatcher;
      connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this]() { onPass(); });
      connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this]() { onPass(); });
    }
  // A loop with nothing else to do passes again at once.
  if (m_dispatcher)
    static_cast<QAbstractEventDispatcher*>(m_dispatcher.data())->wakeUp();
}

void CJxUIImplEventHandlerImpl::onPass()
{
  // The pass after an Enter sends what it handed over (the prompt takes
  // its answer, the loop that waited returns); the one after that finds
  // the next prompt waiting.
  if (!m_counting)
    return;
  m_counting = false;
  if (m_passes > 0)
    --m_passes;
  if (m_passes > 0)
    postPass();
  else
    releaseTypedAhead();
}

void CJxUIImplEventHandlerImpl::releaseTypedAhead()
{
  while (!m_kept.empty() && m_passes == 0) {
    Kept kept = std::move(m_kept.front());
    m_kept.erase(m_kept.begin());
    if (!kept.window)
      continue;
    // What this sends may run a command that waits for input, releasing
    // from inside this call: the queue is taken from its front each time.
    QEvent* const outer = m_sending;
    m_sending = kept.event.get();
    QCoreApplication::sendEvent(kept.window, kept.event.get());
    m_sending = outer;
  }
  if (m_passes > 0)
    postPass();
}

bool CJxUIImplEventHandlerImpl::dropsAbandoningEscape(QEvent* event, bool fromUser)
{
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
    return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (type != QEvent::ShortcutOverride && fromUser) {
    if (!m_handledAnyKey || later(key->timestamp(), m_handledKeyTime))
      m_handledKeyTime = key->timestamp();
    m_handledAnyKey = true;
  }
  if (key->key() != Qt::Key_Escape)
    return false;
  if (type == QEvent::KeyRelease) {
    const bool drop = m_dropRelease && fromUser;
    if (drop)
      m_dropRelease = false;
    return drop;
  }
  // The Escape that abandoned the work did its part: no shortcut, no
  // cancel of the prompt it came at.
  if (!m_abandoned || later(key->timestamp(), m_abandonTime))
    return false;
  if (type == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  if (!fromUser)
    return false;
  m_abandoned = false;
  m_dropRelease = true;
  return true;
}

bool CJxUIImplEventHandlerImpl::EscapeDuringWork()
{
  // Asked first: the input loops' filter would take keys for a prompt.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->removeEventFilter(this);
    app->installEventFilter(this);
  }
  m_keys->WatchWindows();
  unsigned long time = 0;
  if (!m_keys->LatestEscape(time))
    return false;
  if (m_handledAnyKey && !later(time, m_handledKeyTime))
    return false;
  m_abandonTime = time;
  m_abandoned = true;
  return true;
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
