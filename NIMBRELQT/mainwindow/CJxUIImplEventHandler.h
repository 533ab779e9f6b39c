#pragma once
// The user-activity monitor: whether the user moved the pointer, turned the
// wheel, used the mouse or pressed a key since the last reset, so that long
// work (a regeneration) can be abandoned. The user-interface manager makes
// one (CreateEventHandler) and asks it.
//
// It is an event filter of the application: it notes which kind of input
// arrived from the window system, never which key or where. Long work runs
// no event loop (a paint never starts inside a paint, nothing posted runs
// under it); what the user does meanwhile is seen on a connection of its
// own to the X server, which also gets the key events of the program's
// windows and every press of the pointer's buttons and turn of its wheel,
// while everything the user did waits in the program's queue and arrives,
// whole and in the order done, when the work has ended (an Escape that
// gave the work up excepted).
//
// Input that arrives all at once (typed ahead while the program was busy)
// is taken in its order as typed slowly would be: after an Enter (or a
// click, which answers a prompt too) the keys behind it wait until the
// answer has been taken (the event loop has run twice), then go on up to
// the next Enter. The pointer itself is never held.
#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>
#include <vector>

class CJxUIImplEventHandler {
public:
  // Activity bits: the pointer moved, the wheel turned, any mouse activity
  // (a button, a move, the wheel), a key went down or up.
  enum { kMotion = 1, kWheel = 2, kMouse = 4, kKey = 8 };

  virtual ~CJxUIImplEventHandler();
  // True when an asked kind of activity was seen since the last reset:
  // delivered to the program, or (asked by long work on the GUI thread, a
  // redraw, a regeneration) done while no event is delivered: a key
  // pressed after the last one the program handled, a button pressed or
  // the wheel turned. An Escape among those keys is not delivered
  // afterwards.
  virtual bool CheckEvents(bool mouse, bool wheel, bool motion, bool key) = 0;
  virtual void ResetEvents() = 0;
};

class CJxUIImplEventHandlerImpl : public QObject, public CJxUIImplEventHandler {
public:
  CJxUIImplEventHandlerImpl();
  ~CJxUIImplEventHandlerImpl() override;
  bool CheckEvents(bool mouse, bool wheel, bool motion, bool key) override;
  // Clears the bits; the filter becomes the first the application asks, so
  // input that a later filter swallows while work polls for a break still
  // counts.
  void ResetEvents() override;
  int GetFlags() const { return m_flags.load(); }
  // Whether keys can be seen during long work (a window system that
  // tells, here X11).
  bool WatchesEscape() const;

  // The bits an event sets; 0 for every other event (modifier keys alone,
  // tablets, touch and gestures included).
  static int BitsOf(const QEvent* event);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class KeyWatch;
  // Keeps the keys behind an Enter for later; false for what goes now.
  bool holdsTypedAhead(QObject* watched, QEvent* event, bool fromUser);
  // Sends what was kept, up to the next Enter.
  void releaseTypedAhead();
  void postPass();
  // A pass of the event loop begins.
  void onPass();
  // True for the Escape that abandoned work, when it arrives afterwards.
  bool dropsAbandoningEscape(QEvent* event, bool fromUser);
  // The activity done since the reset that the event loop has not
  // delivered: keys after the last handled, buttons and the wheel.
  int pendingBits();

  std::atomic<int> m_flags{0};
  std::unique_ptr<KeyWatch> m_keys;
  // The window system's time of the last key the program was given.
  unsigned long m_handledKeyTime = 0;
  bool m_handledAnyKey = false;
  // The time of the last Escape that abandoned work, and whether its
  // release is still to come.
  unsigned long m_abandonTime = 0;
  bool m_abandoned = false;
  bool m_dropRelease = false;
  // The keys kept behind an Enter, each with the window it came to.
  struct Kept {
    QPointer<QObject> window;
    std::unique_ptr<QEvent> event;
  };
  std::vector<Kept> m_kept;
  // Loop passes still to wait after an Enter; 0: none is waited for.
  int m_passes = 0;
  bool m_counting = false;
  QPointer<QObject> m_dispatcher;
  // The kept event being sent again, while it is.
  QEvent* m_sending = nullptr;
};

// Makes the monitor; it watches until it is deleted.
CJxUIImplEventHandler* CreateEventHandler();
