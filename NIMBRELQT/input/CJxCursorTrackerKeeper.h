#pragma once
// Adds the pick-box cursor (itself) and the big-cross cursor to a
// prompt's list of extra trackers, as the prompt asks; it lives as long as
// the prompt, and takes its cursors out of the list when it goes.
#include <CJxCursorTrackers.h>
#include <vector>

class CJxCursorTrackerKeeper : public CJxPickboxCursor {
public:
  CJxCursorTrackerKeeper(bool pickbox, bool bigCross, std::vector<CJxTracker*>* trackers)
    : m_trackers(trackers), m_added(pickbox || bigCross)
  {
    if (!m_trackers)
      return;
    if (pickbox)
      m_trackers->push_back(this);
    if (bigCross)
      m_trackers->push_back(&m_bigCross);
  }
  ~CJxCursorTrackerKeeper() override
  {
    if (!m_trackers)
      return;
    for (auto it = m_trackers->begin(); it != m_trackers->end();)
      it = (*it == this || *it == &m_bigCross) ? m_trackers->erase(it) : it + 1;
  }
  CJxCursorTrackerKeeper(const CJxCursorTrackerKeeper&) = delete;
  CJxCursorTrackerKeeper& operator=(const CJxCursorTrackerKeeper&) = delete;
  // Whether it added a cursor.
  bool IsAdded() const { return m_added; }
  CJxBigCrossCursor* GetBigCross() { return &m_bigCross; }

private:
  CJxBigCrossCursor m_bigCross;
  std::vector<CJxTracker*>* m_trackers;
  bool m_added;
};
