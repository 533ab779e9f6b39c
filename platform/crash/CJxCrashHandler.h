#pragma once
// The crash handler of the process. raiseSignal is called for an exception
// that escaped an event handler: it runs the installed crash call-back and
// records the event on standard error; the caller then carries on.
#include <functional>

class CJxCrashHandler {
public:
  static CJxCrashHandler* instance();
  void setCallback(std::function<void()> callback) { m_callback = std::move(callback); }
  void raiseSignal();
  int raisedCount() const { return m_raised; }
private:
  std::function<void()> m_callback;
  int m_raised = 0;
};
