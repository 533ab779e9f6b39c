/*
 * DrawGraphics is const and draws with the matrix the latest Update stored, so the entities on
 * screen follow the scan function's last answer.
 */
#include "CJxKRTDragGenTracker.h"
#include "JxCommandVariables.h"
#include <CJxAPI.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxSelectionSet.h>
#include <CJxTrackerDrawer.h>
#include <OdDbEntity.h>

void CJxKRTDragGenTracker::Update(CJxInputPointManager* manager)
{
  if (!manager)
    return;
  // The cursor stays hidden for as long as the drag runs; the prompt's end
  // shows it again.
  if (m_cursorOff)
    if (auto* points = dynamic_cast<CJxInputPointManagerImpl*>(manager))
      points->GetHitTestInfo().DisableCursor();
  if (!m_scan)
    return;
  double point[3], matrix[4][4];
  CJxAPI::GetPointKRT(manager->GetFinalCursorPoint(), point);
  // The matrix starts as the identity at each call, so the scan function gives the whole
  // transformation from the set's original place; moves do not add up.
  CJxAPI::GetMatrixKRT(OdGeMatrix3d::kIdentity, matrix);
  m_scanResult = m_scan(point, matrix);
  m_point = CJxAPI::GetPoint3D(point);
  m_matrix = CJxAPI::GetMatrix3D(matrix);
}

void CJxKRTDragGenTracker::DrawGraphics(CJxTrackerDrawer& drawer) const
{
  if (!m_set || JxCommandVariables::GetInt(L"DRAGMODE", 2) <= 1)
    return;
  for (int i = 0; i < m_set->GetLength(); ++i) {
    // An id that does not open, or opens as something other than an entity, gives null and is
    // passed over.
    OdDbEntityPtr entity = OdDbEntity::cast(m_set->GetId(i).openObject().get());
    if (!entity.isNull())
      drawer.drawEntity(*entity, m_matrix);
  }
}
