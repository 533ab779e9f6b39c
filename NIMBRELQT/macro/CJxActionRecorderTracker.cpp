/*
 * Paints the badge at the manager's final cursor point, and nothing while there is no cursor
 * point.
 */
#include "CJxActionRecorderTracker.h"
#include <CJxInputPointManager.h>
#include <CJxTrackerDrawer.h>
#include <QColor>
#include <QRect>

// Centre minus radius gives the top-left corner (10, -20); y grows downward, so negative is above.
QRect CJxActionRecorderTracker::BadgeRect() { return QRect(15 - 5, -15 - 5, 10, 10); }

void CJxActionRecorderTracker::DrawGraphics(CJxTrackerDrawer& drawer) const
{
  if (!m_manager || !m_manager->HasCursorPoint())
    return;
  drawer.fillEllipseAt(m_manager->GetFinalCursorPoint(), BadgeRect(), QColor(Qt::red));
}
