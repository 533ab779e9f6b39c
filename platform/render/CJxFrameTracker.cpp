/*
 * Keeps the pointer's latest position in Update and turns it, with the fixed points, into line
 * segments in DrawTracker.
 */
#include "CJxFrameTracker.h"
#include <CJxInputPointManager.h>

CJxFrameTracker::CJxFrameTracker(_FrameMode frameMode, _ColorMode colorMode, const OdArray<OdGePoint3d>& points)
  : m_frameMode(frameMode), m_colorMode(colorMode), m_points(points),
    m_first(points.empty() ? OdGePoint3d::kOrigin : points.first()), m_cursor(m_first)
{
}

void CJxFrameTracker::Update(CJxInputPointManager* manager)
{
  if (manager)
    m_cursor = manager->GetFinalCursorPoint();
}

void CJxFrameTracker::DrawTracker(std::vector<OdGePoint3d>& segments) const
{
  std::vector<OdGePoint3d> corners;
  if (m_frameMode == kRectangle) {
    // The rectangle lies at the first point's z: (0,0) and (4,3) give (0,0), (4,0), (4,3), (0,3).
    corners = {m_first, OdGePoint3d(m_cursor.x, m_first.y, m_first.z), OdGePoint3d(m_cursor.x, m_cursor.y, m_first.z),
               OdGePoint3d(m_first.x, m_cursor.y, m_first.z)};
  } else {
    corners.assign(m_points.begin(), m_points.end());
    corners.push_back(m_cursor);
  }
  const size_t n = corners.size();
  // A fence stays open, the other modes close: three corners give two edges or three.
  const size_t edges = m_frameMode == kFence ? n - 1 : n;
  for (size_t i = 0; n > 1 && i < edges; ++i) {
    segments.push_back(corners[i]);
    segments.push_back(corners[(i + 1) % n]);
  }
}
