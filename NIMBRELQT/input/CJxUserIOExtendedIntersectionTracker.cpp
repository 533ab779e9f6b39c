/*
 * Runs a two-pick snap on top of another tracker: Update refreshes the wrapped tracker, then
 * UpdateInternal either remembers the single curve under the cursor or crosses it with a second
 * one. The flag set by SetSecondStage chooses which, and from then on the first curve and its pick
 * point stay frozen. A crossing goes to m_found and m_point and to the input point manager as a
 * snap point. DrawTracker works from the state the last Update left.
 */
#include "CJxUserIOExtendedIntersectionTracker.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxObjectSnap.h>
#include <CJxView.h>
#include <OdDbCurve.h>
#include <OdDbDatabase.h>
#include <cmath>
#include <limits>

namespace {
bool ready(const CJxView* view) { return view && view->GetWidth() > 0 && view->GetHeight() > 0; }
}

CJxUserIOExtendedIntersectionTracker::CJxUserIOExtendedIntersectionTracker(CJxTracker* wrapped,
                                                                           CJxOsnapPoint::OsnapMode mode)
  : m_mode(mode), m_wrapped(wrapped)
{
}

CJxUserIOExtendedIntersectionTracker::~CJxUserIOExtendedIntersectionTracker() = default;

bool CJxUserIOExtendedIntersectionTracker::_IsSelectionAvailable(const OdDbObject* object)
{
  return object && !OdDbCurve::cast(object).isNull();
}

void CJxUserIOExtendedIntersectionTracker::Update(CJxInputPointManager* manager)
{
  CJxInputPointManagerImpl* points = dynamic_cast<CJxInputPointManagerImpl*>(manager);
  CJxView* view = points && points->GetJxDocument() ? points->GetJxDocument()->GetActiveJxView() : nullptr;
  // Kept for DrawTracker too: a missing view or one of zero width or height stops the update here,
  // before the wrapped tracker, and hides the marker.
  m_ready = ready(view);
  if (!m_ready)
    return;
  if (m_wrapped)
    m_wrapped->Update(manager);
  UpdateInternal(points, view);
}

OdDbFullSubentPath CJxUserIOExtendedIntersectionTracker::GetEntityFromSSet(CJxInputPointManagerImpl* manager,
                                                                           const OdGePoint3d& point)
{
  OdDbFullSubentPath result;
  CJxDocument* document = manager ? manager->GetJxDocument() : nullptr;
  OdDbDatabase* db = document ? document->GetJxDatabase() : nullptr;
  if (!db)
    return result;
  const double aperture = manager->OsnapAperture();
  const CJxView* view = document->GetActiveJxView();
  const OdGeMatrix3d eye = view ? view->worldToEyeTransform() : OdGeMatrix3d();
  for (const CJxObjectSnap::Entity& e : CJxObjectSnap::EntitiesAt(db, point, aperture, manager->SnapScene())) {
    if (!e.isCurve)
      continue;
    // An entity inside a block instance counts where it lies itself, and a
    // curve where the view shows it: one off the view's plane is under the
    // cursor where it is drawn.
    const CJxObjectSnap::Curve* piece = CJxObjectSnap::PieceAt(e, point, eye);
    if (!piece || CJxObjectSnap::ViewDistance(eye, CJxObjectSnap::Closest(*piece, point, eye), point) > aperture)
      continue;
    if (!result.isEmpty()) {
      // Two curves give no answer.
      result.clear();
      // The same empty path as for no curve at all, so callers cannot tell the two cases apart.
      return result;
    }
    result = e.path;
  }
  return result;
}

void CJxUserIOExtendedIntersectionTracker::UpdateInternal(CJxInputPointManagerImpl* manager, CJxView* view)
{
  if (!manager || (m_mode != CJxOsnapPoint::kIntersection && m_mode != CJxOsnapPoint::kApparentIntersection))
    return;
  const OdGePoint3d primary = manager->GetPrimaryPoint();
  m_primary = primary;
  m_pixel = view ? view->GetPixelSize() : 0;
  m_eye = view ? view->worldToEyeTransform() : OdGeMatrix3d();
  if (!m_secondStage) {
    m_first.clear();
    m_found = false;
    // A snap already at hand settles the pick alone: m_first stays empty, so no curve is
    // remembered and no marker is drawn.
    if (const CJxOsnapPoint* snap = manager->GetOsnapPoint(false)) {
      m_found = true;
      m_point = snap->GetPoint();
      return;
    }
    m_first = GetEntityFromSSet(manager, primary);
    m_firstPoint = primary;
    return;
  }
  // A crossing once found is kept while the point stays the same, which saves repeating the search
  // and the intersection.
  if (m_found && primary.isEqualTo(m_secondPoint))
    return;
  m_second = GetEntityFromSSet(manager, primary);
  m_secondPoint = primary;
  if (m_second.isEmpty())
    return;
  CJxObjectSnap::Entity first, second;
  if (!CJxObjectSnap::CollectPath(m_first, first) || !CJxObjectSnap::CollectPath(m_second, second))
    return;
  const OdGeMatrix3d& eye = m_eye;
  // Each piece is chosen at its own pick, so moving the cursor in the second stage cannot change
  // the piece of the first curve.
  const CJxObjectSnap::Curve* a = CJxObjectSnap::PieceAt(first, m_firstPoint, eye);
  const CJxObjectSnap::Curve* b = CJxObjectSnap::PieceAt(second, m_secondPoint, eye);
  if (!a || !b)
    return;
  std::vector<OdGePoint3d> points;
  CJxObjectSnap::Intersect(*a, *b, true, m_mode == CJxOsnapPoint::kApparentIntersection, eye, points);
  if (points.empty())
    return;
  // The crossing nearest the cursor on the screen (the first of equals).
  const double pixel = view && view->GetPixelSize() > 0 ? view->GetPixelSize() : 1;
  // Distances are taken in eye coordinates without z, as the sum of both offsets and not the
  // straight line: offsets of 3 and 4 pixels count 7 and lose to 6 and 0. The fallback pixel of 1
  // scales all candidates alike and leaves the choice unchanged.
  const OdGePoint3d at = eye * primary;
  double best = std::numeric_limits<double>::infinity();
  for (const OdGePoint3d& p : points) {
    const OdGePoint3d e = eye * p;
    const double d = std::fabs(e.x - at.x) / pixel + std::fabs(e.y - at.y) / pixel;
    if (d < best) {
      best = d;
      m_point = p;
    }
  }
  m_found = true;
  const CJxOsnapPointImpl snap(m_mode, m_point, m_first, m_second);
  manager->SetOsnapPoint(&snap);
}

void CJxUserIOExtendedIntersectionTracker::DrawTracker(std::vector<OdGePoint3d>& segments) const
{
  if (m_wrapped)
    m_wrapped->DrawTracker(segments);
  // The marker belongs to the first stage; the wrapped tracker's lines are added even when these
  // tests fail.
  if (!m_ready || m_secondStage || m_first.isEmpty() || !(m_pixel > 0))
    return;
  CJxObjectSnap::Entity first;
  if (!CJxObjectSnap::CollectPath(m_first, first))
    return;
  const CJxObjectSnap::Curve* piece = CJxObjectSnap::PieceAt(first, m_primary, m_eye);
  if (!piece)
    return;
  // The track marker on the first curve where the view shows it nearest
  // the cursor: a cross for the intersection, a cross in a box for the
  // apparent one.
  const OdGePoint3d at = CJxObjectSnap::Closest(*piece, m_primary, m_eye);
  // Half the marker's side in drawing units: a snap size of 10 with 0.5 units per pixel gives 2.5,
  // so the marker spans 5 units, or 10 pixels.
  const double h = CJxOsnapPoint::GetOsnapSize() * m_pixel / 2;
  // Segments are stored as consecutive point pairs, so both ends must be pushed together.
  auto add = [&](double x0, double y0, double x1, double y1) {
    segments.push_back(at + OdGeVector3d(x0, y0, 0));
    segments.push_back(at + OdGeVector3d(x1, y1, 0));
  };
  add(-h, -h, h, h);
  add(-h, h, h, -h);
  if (m_mode == CJxOsnapPoint::kApparentIntersection) {
    add(-h, -h, h, -h);
    add(h, -h, h, h);
    add(h, h, -h, h);
    add(-h, h, -h, -h);
  }
}

void CJxUserIOExtendedIntersectionTracker::DrawGraphics(CJxTrackerDrawer& drawer) const
{
  if (m_wrapped)
    m_wrapped->DrawGraphics(drawer);
}
