#include "CJxUserIOTracker.h"
#include <CJxInputPointManager.h>

void CJxUserIOTracker::Update(CJxInputPointManager* manager)
{
  // Before the pointer came over the drawing its point means nothing.
  if (m_userTracker && m_userTracker->IsPreviewEnabled() && manager && manager->HasCursorPoint())
    m_userTracker->setValue(manager->GetFinalCursorPoint());
}

void CJxUserIOTracker::DrawGraphics(CJxTrackerDrawer& drawer) const
{
  if (m_userTracker && m_userTracker->IsPreviewEnabled())
    m_userTracker->draw(drawer);
}
