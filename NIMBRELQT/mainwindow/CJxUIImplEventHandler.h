#pragma once
// The user-activity monitor: whether the user moved the pointer, turned the
// wheel, used the mouse or pressed a key since the last reset, so that long
// work (a regeneration) can be abandoned. The user-interface manager makes
// one (CreateEventHandler) and asks it.
//
// Here it is an event filter of the application alone: it notes which kind
// of input arrived from the window system, never which key or where, and
// sees nothing of other programs.
#include <QObject>
#include <atomic>

class CJxUIImplEventHandler {
public:
  // Activity bits: the pointer moved, the wheel turned, any mouse activity
  // (a button, a move, the wheel), a key went down or up.
  enum { kMotion = 1, kWheel = 2, kMouse = 4, kKey = 8 };

  virtual ~CJxUIImplEventHandler();
  // True when an asked kind of activity was seen since the last reset.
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

  // The bits an event sets; 0 for every other event (modifier keys alone,
  // tablets, touch and gestures included).
  static int BitsOf(const QEvent* event);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::atomic<int> m_flags{0};
};

// Makes the monitor; it watches until it is deleted.
CJxUIImplEventHandler* CreateEventHandler();
