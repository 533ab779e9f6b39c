#include "CJxUserIOTracker.h"
#include <CJxInputPointManager.h>

void CJxUserIOTracker::Update(CJxInputPointManager* manager)
{
  if (m_userTracker && m_userTracker->IsPreviewEnabled() && manager)
    m_userTracker->setValue(manager->GetFinalCursorPoint());
}
