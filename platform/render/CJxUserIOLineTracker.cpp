/*
 * Moves the line's free end to the manager's final cursor point and appends both ends, unless they
 * coincide.
 */
#include "CJxUserIOLineTracker.h"
#include <CJxInputPointManager.h>

void CJxUserIOLineTracker::Update(CJxInputPointManager* manager)
{
  CJxUserIOTracker::Update(manager);
  if (manager)
    m_end = manager->GetFinalCursorPoint();
}

void CJxUserIOLineTracker::DrawTracker(std::vector<OdGePoint3d>& segments) const
{
  if (m_base.isEqualTo(m_end))
    return;
  segments.push_back(m_base);
  segments.push_back(m_end);
}
