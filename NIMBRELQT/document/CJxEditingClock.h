#pragma once
// One running count of a drawing's editing time (the time in the drawing,
// the user timer): while it runs it counts from the instant it started;
// what it counted and has not yet handed over stays banked when it stops.
// The totals themselves stay in the drawing's header; the clock only holds
// what was counted since they were last brought up to date. Every
// operation takes the instant it happens at, so the counting can be
// followed without waiting.
#include <OdTimeStamp.h>

class CJxEditingClock {
public:
  bool IsRunning() const { return m_running; }

  // The time counted and not yet handed over, up to now.
  OdTimeStamp Pending(const OdTimeStamp& now) const
  {
    return m_running ? m_banked + (now - m_since) : m_banked;
  }
  // Starts counting at now; nothing while it runs already.
  void Start(const OdTimeStamp& now)
  {
    if (m_running)
      return;
    m_running = true;
    m_since = now;
  }
  // Stops counting at now; what ran is kept until it is handed over.
  void Stop(const OdTimeStamp& now)
  {
    if (!m_running)
      return;
    m_banked = m_banked + (now - m_since);
    m_running = false;
  }
  // Hands over what was counted up to now and goes on counting from there
  // (when it runs).
  OdTimeStamp Take(const OdTimeStamp& now)
  {
    const OdTimeStamp counted = Pending(now);
    m_banked.setToZero();
    m_since = now;
    return counted;
  }

private:
  OdTimeStamp m_since;  // start of the running span
  OdTimeStamp m_banked; // counted by spans that ended, not yet handed over
  bool m_running = false;
};
