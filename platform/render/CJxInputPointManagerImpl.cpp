#include "CJxInputPointManagerImpl.h"
#include <CJxDocument.h>
#include <CJxTracker.h>
#include <CJxView.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

CJxInputPointManagerImpl::CJxInputPointManagerImpl(CJxDocument* document) : m_document(document) {}
CJxInputPointManagerImpl::~CJxInputPointManagerImpl() = default;

void CJxInputPointManagerImpl::AddTracker(CJxTracker* tracker, bool)
{
  if (!tracker || std::find(m_trackers.begin(), m_trackers.end(), tracker) != m_trackers.end())
    return;
  if (tracker->IsEager())
    m_trackers.insert(m_trackers.begin(), tracker);
  else
    m_trackers.push_back(tracker);
  tracker->Update(this);
  refreshView();
}

void CJxInputPointManagerImpl::RemoveTracker(CJxTracker* tracker)
{
  auto it = std::find(m_trackers.begin(), m_trackers.end(), tracker);
  if (it == m_trackers.end())
    return;
  m_trackers.erase(it);
  // What the tracker drew goes with it.
  refreshView();
}

void CJxInputPointManagerImpl::refreshView() const
{
  if (CJxDisplayDevice* device = m_document ? m_document->GetJxDisplayDevice() : nullptr)
    device->Refresh();
}

void CJxInputPointManagerImpl::UpdateTrackers(QEvent* event)
{
  // The pointer over the drawing view: the cursor is the drawing point
  // under the middle of its pixel.
  if (event && m_document) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick) {
      const QMouseEvent* mouse = static_cast<const QMouseEvent*>(event);
      m_hitTest.SetPointerPosition(mouse->pos());
      if (CJxView* view = m_document->GetActiveJxView()) {
        m_cursor = view->PixelToWorld(mouse->localPos() + QPointF(0.5, 0.5));
        m_cursorGiven = true;
      }
    }
  }
  // What the trackers are told the event was; only while they are updated.
  CJxHitTestInfoImpl::EventKind kind = CJxHitTestInfoImpl::kNoEvent;
  QString text;
  if (event) {
    switch (event->type()) {
    case QEvent::MouseMove: kind = CJxHitTestInfoImpl::kPointerMoved; break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: kind = CJxHitTestInfoImpl::kButtonPressed; break;
    case QEvent::KeyPress:
      kind = CJxHitTestInfoImpl::kKeyPressed;
      text = static_cast<const QKeyEvent*>(event)->text();
      break;
    default: break;
    }
  }
  m_hitTest.SetEvent(kind, text);
  m_updateActive = true;
  // A tracker may add or remove trackers while it is updated.
  const std::vector<CJxTracker*> trackers = m_trackers;
  for (CJxTracker* t : trackers)
    if (std::find(m_trackers.begin(), m_trackers.end(), t) != m_trackers.end())
      t->Update(this);
  m_updateActive = false;
  m_hitTest.SetEvent(CJxHitTestInfoImpl::kNoEvent);
}

std::vector<OdGePoint3d> CJxInputPointManagerImpl::GetTrackerSegments() const
{
  std::vector<OdGePoint3d> segments;
  for (const CJxTracker* t : m_trackers)
    t->DrawTracker(segments);
  return segments;
}

void CJxInputPointManagerImpl::DrawTrackerGraphics(CJxTrackerDrawer& drawer) const
{
  for (const CJxTracker* t : m_trackers)
    t->DrawGraphics(drawer);
}

void CJxInputPointManagerImpl::SetCursorPoint(const OdGePoint3d& point)
{
  m_cursor = point;
  m_cursorGiven = true;
  UpdateTrackers(nullptr);
}

bool CJxInputPointManagerImpl::IsPickInView(const QPoint& windowPosition) const
{
  if (CJxView* view = m_document ? m_document->GetActiveJxView() : nullptr)
    return view->IsPixelInView(windowPosition);
  QWidget* window = m_document ? m_document->GetOverallWindow() : nullptr;
  return window && window->rect().contains(windowPosition);
}

void CJxInputPointManagerImpl::SetBasePoint(const OdGePoint3d* point)
{
  m_hasBasePoint = point != nullptr;
  m_basePoint = point ? *point : OdGePoint3d::kOrigin;
}

bool CJxInputPointManagerImpl::GetBasePoint(OdGePoint3d& point) const
{
  if (m_hasBasePoint)
    point = m_basePoint;
  return m_hasBasePoint;
}

void CJxInputPointManagerImpl::SetPrimaryPoint(const OdGePoint3d& point, bool explicitPick)
{
  if (CJxInputContext* c = GetCurrentInputContext())
    c->SetPrimaryPoint(point, explicitPick);
}

OdGePoint3d CJxInputPointManagerImpl::GetPrimaryPoint() const
{
  const CJxInputContext* c = GetCurrentInputContext();
  return c ? c->GetPrimaryPoint() : OdGePoint3d::kOrigin;
}

OdGeMatrix3d CJxInputPointManagerImpl::WorldToWorkingPlaneMatrix() const
{
  OdGePoint3d origin;
  OdGeVector3d x, y;
  m_plane.getCoordSystem(origin, x, y);
  OdGeMatrix3d toWorld;
  toWorld.setCoordSystem(origin, OdGeMatrix3d::unit(x), OdGeMatrix3d::unit(y), m_plane.normal());
  return toWorld.rigidInverse();
}

void CJxInputPointManagerImpl::AddReactor(CJxInputContextReactor* reactor)
{
  if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
    m_reactors.push_back(reactor);
}

void CJxInputPointManagerImpl::RemoveReactor(CJxInputContextReactor* reactor)
{
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

void CJxInputPointManagerImpl::FinalRelease()
{
  m_trackers.clear();
  m_hasBasePoint = false;
}

void CJxInputPointManagerImpl::enable(CJxInputContext::Calculation c, bool on)
{
  if (CJxInputContext* context = GetCurrentInputContext())
    context->EnableCalculation(c, on);
}

bool CJxInputPointManagerImpl::enabled(CJxInputContext::Calculation c) const
{
  const CJxInputContext* context = GetCurrentInputContext();
  return context && context->IsCalculationEnabled(c);
}
