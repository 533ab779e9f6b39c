#pragma once
// The kit's input trackers seen as a prompt's tracker: the user tracker
// shows and hides the kit tracker's preview in a view; the point tracker
// also tells the kit tracker each point the pointer would give.
#include <CJxEdInputTracker.h>
#include <OdEdInputTracker.h>

class CJxDDUserTracker : public CJxEdInputTracker {
public:
  explicit CJxDDUserTracker(OdEdInputTracker* tracker) : m_tracker(tracker) {}
  int addDrawables(OdGsView* view) { return m_tracker ? m_tracker->addDrawables(view) : 0; }
  void removeDrawables(OdGsView* view)
  {
    if (m_tracker)
      m_tracker->removeDrawables(view);
  }
  void setValue(const OdGePoint3d&) override {}
  OdEdInputTracker* GetKitTracker() const { return m_tracker; }

private:
  OdEdInputTracker* m_tracker;
};

class CJxDDPointTracker : public CJxDDUserTracker {
public:
  explicit CJxDDPointTracker(OdEdPointTracker* tracker) : CJxDDUserTracker(tracker), m_pointTracker(tracker) {}
  void setValue(const OdGePoint3d& point) override
  {
    if (m_pointTracker)
      m_pointTracker->setValue(point);
  }

private:
  OdEdPointTracker* m_pointTracker;
};
