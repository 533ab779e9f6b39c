#pragma once
// The user-activity monitor: whether the user moved the pointer, turned the
// wheel, used the mouse or pressed a key since the last reset, so that long
// work (a regeneration) can be abandoned. The user-interface manager makes
// one (CreateEventHandler) and asks it.
//
// Here it is an event filter of the application alone: it notes which kind
// of input arrived from the window system, never which key (but Escape
// during long work) or where, and sees nothing of other programs.
#include <CJxHeldEvents.h>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>
#include <vector>

class CJxUIImplEventHandler {
public:
  // Activity bits: the pointer moved, the wheel turned, any mouse activity
  // (a button, a move, the wheel), a key went down or up; Escape pressed
  // while long work let the waiting input through.
  enum { kMotion = 1, kWheel = 2, kMouse = 4, kKey = 8, kEscape = 16 };

  virtual ~CJxUIImplEventHandler();
  // True when an asked kind of activity was seen since the last reset.
  virtual bool CheckEvents(bool mouse, bool wheel, bool motion, bool key) = 0;
  virtual void ResetEvents() = 0;
  // Called by long work on the GUI thread (a redraw, a regeneration): the
  // input that waits is delivered now, Escape only noted, and everything
  // else the user did (keys, clicks, the wheel) and the repaints it asked
  // for kept until the event loop runs again, when the work has ended.
  virtual void LetWaitingInputThrough() = 0;
  // Whether Escape came while the input was let through, until the work
  // has ended.
  virtual bool EscapeDuringWork() const = 0;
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
  void LetWaitingInputThrough() override;
  bool EscapeDuringWork() const override { return (m_flags.load() & kEscape) != 0; }
  int GetFlags() const { return m_flags.load(); }

  // The bits an event sets; 0 for every other event (modifier keys alone,
  // tablets, touch and gestures included).
  static int BitsOf(const QEvent* event);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Keeps (a copy of) what the event stands for, to be sent once the work
  // has ended; false for an event that goes through now.
  bool holdBack(QObject* watched, QEvent* event);
  void sendHeld();

  std::atomic<int> m_flags{0};
  bool m_letting = false;
  bool m_sendScheduled = false;
  QElapsedTimer m_lastLet;
  CJxHeldEvents m_held;
};

// Makes the monitor; it watches until it is deleted.
CJxUIImplEventHandler* CreateEventHandler();
