/*
 * Two cursor shapes that share one pattern: Update takes the pointer position and pixel size from
 * the active view, and DrawTracker turns them into pairs of end points in drawing units. A zoom
 * therefore needs a new Update before the size on screen is right again.
 */
#include "CJxCursorTrackers.h"
#include "CJxInputPointManagerImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxView.h>
#include <OdDbHostAppServices.h>

namespace {
const CJxView* viewOf(CJxInputPointManager* manager, OdDbDatabase** db)
{
  CJxInputPointManagerImpl* points = dynamic_cast<CJxInputPointManagerImpl*>(manager);
  CJxDocument* document = points ? points->GetJxDocument() : nullptr;
  if (db)
    *db = document ? document->GetJxDatabase() : nullptr;
  return document ? document->GetActiveJxView() : nullptr;
}
}

void CJxPickboxCursor::Update(CJxInputPointManager* manager)
{
  OdDbDatabase* db = nullptr;
  const CJxView* view = viewOf(manager, &db);
  // A null manager yields a null view, so the test stops before manager is used.
  m_shown = view && view->GetPixelSize() > 0 && manager->HasCursorPoint();
  if (!m_shown)
    return;
  OdDbHostAppServices* host = db ? odDbHostServicesOf(db) : nullptr;
  // PICKBOX 3 at a pixel size of 0.5 gives 1.5, a square 3 units wide.
  m_half = (host ? host->getPICKBOX() : 3) * view->GetPixelSize();
  m_at = manager->GetFinalCursorPoint();
}

void CJxPickboxCursor::DrawTracker(std::vector<OdGePoint3d>& segments) const
{
  if (!m_shown || !(m_half > 0))
    return;
  const OdGePoint3d c[4] = {m_at + OdGeVector3d(-m_half, -m_half, 0), m_at + OdGeVector3d(m_half, -m_half, 0),
                            m_at + OdGeVector3d(m_half, m_half, 0), m_at + OdGeVector3d(-m_half, m_half, 0)};
  // The remainder closes the square: the last side runs from c[3] back to c[0].
  for (int i = 0; i < 4; ++i) {
    segments.push_back(c[i]);
    segments.push_back(c[(i + 1) % 4]);
  }
}

void CJxBigCrossCursor::Update(CJxInputPointManager* manager)
{
  const CJxView* view = viewOf(manager, nullptr);
  m_shown = view && view->GetPixelSize() > 0 && manager->HasCursorPoint();
  if (!m_shown)
    return;
  // Past the edges of the view from wherever the pointer is in it.
  m_halfWidth = view->GetWidth() * view->GetPixelSize();
  // With 600 pixels of 0.5 units each arm is 300, the whole view height, so a pointer at the
  // bottom edge still reaches the top.
  m_halfHeight = view->GetHeight() * view->GetPixelSize();
  m_at = manager->GetFinalCursorPoint();
}

void CJxBigCrossCursor::DrawTracker(std::vector<OdGePoint3d>& segments) const
{
  if (!m_shown)
    return;
  segments.push_back(m_at + OdGeVector3d(-m_halfWidth, 0, 0));
  segments.push_back(m_at + OdGeVector3d(m_halfWidth, 0, 0));
  segments.push_back(m_at + OdGeVector3d(0, -m_halfHeight, 0));
  segments.push_back(m_at + OdGeVector3d(0, m_halfHeight, 0));
}
