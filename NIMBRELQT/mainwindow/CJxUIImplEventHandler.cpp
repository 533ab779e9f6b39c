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
#include <xcb/xinput.h>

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
// events of the program's windows too, and for every press of a pointer
// button or turn of the wheel (the input extension's raw events, which any
// number of clients may ask for), read only when long work asks: the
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
    readKeyCodes();
    watchButtons();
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

  // Reads what arrived: the times of the latest key and of the latest
  // Escape pressed so far, and the pointer's presses since the last
  // ForgetButtons.
  void Read()
  {
    if (!m_connection)
      return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
      // Errors (a window gone meanwhile) and everything else are no input.
      const std::uint8_t type = event->response_type & 0x7f;
      if (type == XCB_KEY_PRESS) {
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        if (!m_modifierCodes.count(key->detail)) {
          m_keyTime = key->time;
          m_sawKey = true;
        }
        if (m_escapeCodes.count(key->detail)) {
          m_escapeTime = key->time;
          m_sawEscape = true;
        }
      } else if (type == XCB_GE_GENERIC && m_inputOpcode) {
        auto* generic = reinterpret_cast<xcb_ge_generic_event_t*>(event);
        if (generic->extension == m_inputOpcode && generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS) {
          // Buttons 4 to 7 are the wheel's turns.
          const std::uint32_t button = reinterpret_cast<xcb_input_raw_button_press_event_t*>(event)->detail;
          m_buttons |= button >= 4 && button <= 7 ? (kMouse | kWheel) : kMouse;
        }
      }
      std::free(event);
    }
  }
  bool LatestKey(unsigned long& time) const
  {
    time = m_keyTime;
    return m_sawKey;
  }
  bool LatestEscape(unsigned long& time) const
  {
    time = m_escapeTime;
    return m_sawEscape;
  }
  // The activity bits of the buttons and the wheel seen since
  // ForgetButtons.
  int Buttons() const { return m_buttons; }
  void ForgetButtons() { m_buttons = 0; }

private:
  void readKeyCodes()
  {
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
      m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, std::uint8_t(count)), nullptr);
    if (!map)
      return;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    const int perCode = map->keysyms_per_keycode;
    for (int code = 0; perCode > 0 && code < count; ++code) {
      const xcb_keysym_t first = syms[code * perCode];
      // Shift, Control, Caps Lock, Meta, Alt, Super, Hyper and the level
      // shifts change the keys; they are none themselves.
      if ((first >= 0xffe1 && first <= 0xffee) || first == 0xfe03 || first == 0xff7e)
        m_modifierCodes.insert(xcb_keycode_t(setup->min_keycode + code));
      for (int i = 0; i < perCode; ++i)
        if (syms[code * perCode + i] == kEscapeKeysym)
          m_escapeCodes.insert(xcb_keycode_t(setup->min_keycode + code));
    }
    std::free(map);
  }

  // The raw presses of every device, on the screen's root window; a server
  // without the input extension (version 2) leaves the buttons unseen.
  void watchButtons()
  {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_connection, &xcb_input_id);
    if (!extension || !extension->present)
      return;
    xcb_input_xi_query_version_reply_t* version = xcb_input_xi_query_version_reply(
      m_connection, xcb_input_xi_query_version(m_connection, 2, 2), nullptr);
    const bool usable = version && version->major_version >= 2;
    std::free(version);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    if (!usable || !screens.rem)
      return;
    struct {
      xcb_input_event_mask_t head;
      std::uint32_t bits;
    } mask;
    mask.head.deviceid = XCB_INPUT_DEVICE_ALL;
    mask.head.mask_len = 1;
    mask.bits = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;
    xcb_input_xi_select_events(m_connection, screens.data->root, 1, &mask.head);
    xcb_flush(m_connection);
    m_inputOpcode = extension->major_opcode;
  }

  xcb_connection_t* m_connection = nullptr;
  std::set<xcb_keycode_t> m_escapeCodes;
  std::set<xcb_keycode_t> m_modifierCodes;
  std::set<xcb_window_t> m_watched;
  std::uint8_t m_inputOpcode = 0;
  unsigned long m_keyTime = 0;
  unsigned long m_escapeTime = 0;
  bool m_sawKey = false;
  bool m_sawEscape = false;
  int m_buttons = 0;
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

int CJxUIImplEventHandlerImpl::pendingBits()
{
  m_keys->WatchWindows();
  m_keys->Read();
  int bits = m_keys->Buttons();
  // Keys pressed after the last one the program was given: typed while the
  // work ran (or just before, still waiting for the event loop).
  unsigned long time = 0;
  if (m_keys->LatestKey(time) && (!m_handledAnyKey || later(time, m_handledKeyTime)))
    bits |= kKey;
  return bits;
}

bool CJxUIImplEventHandlerImpl::CheckEvents(bool mouse, bool wheel, bool motion, bool key)
{
  const int flags = m_flags.load() | pendingBits();
  const bool seen = (mouse && (flags & kMouse)) || (key && (flags & kKey)) || (wheel && (flags & kWheel)) ||
                    (motion && (flags & kMotion));
  // An Escape among the keys that gave the work up did its part: it is
  // not delivered afterwards (no cancel of the prompt it came at).
  unsigned long escape = 0;
  if (seen && key && m_keys->LatestEscape(escape) && (!m_handledAnyKey || later(escape, m_handledKeyTime)) &&
      (!m_abandoned || later(escape, m_abandonTime))) {
    m_abandonTime = escape;
    m_abandoned = true;
  }
  return seen;
}

void CJxUIImplEventHandlerImpl::ResetEvents()
{
  m_flags.store(0);
  // What the pointer's buttons did until now is not asked for any more.
  m_keys->Read();
  m_keys->ForgetButtons();
  // Asked first: the input loops' filter would take keys for a prompt.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->removeEventFilter(this);
    app->installEventFilter(this);
  }
}

CJxUIImplEventHandler* CreateEventHandler() { return new CJxUIImplEventHandlerImpl; }
