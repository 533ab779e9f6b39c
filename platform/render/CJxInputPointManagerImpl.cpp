#include "CJxInputPointManagerImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxTracker.h>
#include <CJxView.h>
#include <OdDbDatabase.h>
#include <OdDbHostAppServices.h>
#include <OdError.h>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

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
    } else if (type == QEvent::DragMove || type == QEvent::Drop) {
      // A drag over the drawing window: the pointer moves with it (the
      // window gets no mouse moves meanwhile). Its position is the
      // document window's; the cursor is the view's.
      const QDropEvent* drop = static_cast<const QDropEvent*>(event);
      QWidget* viewWidget = m_document->GetOverallWindow();
      QWidget* window = m_document->GetDocumentWindow();
      QPointF at = drop->posF();
      if (viewWidget && window && viewWidget != window && window->isAncestorOf(viewWidget))
        at = QPointF(viewWidget->mapFrom(window, drop->pos())) + (drop->posF() - QPointF(drop->pos()));
      m_hitTest.SetPointerPosition(at.toPoint());
      if (CJxView* view = m_document->GetActiveJxView()) {
        m_cursor = view->PixelToWorld(at + QPointF(0.5, 0.5));
        m_cursorGiven = true;
      }
    }
  }
  m_updateActive = true;
  // A tracker may add or remove trackers while it is updated.
  const std::vector<CJxTracker*> trackers = m_trackers;
  for (CJxTracker* t : trackers)
    if (std::find(m_trackers.begin(), m_trackers.end(), t) != m_trackers.end())
      t->Update(this);
  m_updateActive = false;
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
  m_gripEntities.clear();
  m_hasHotGrip = false;
}

bool CJxInputPointManagerImpl::DispatchToMainTracker(QEvent* event, CJxHitTestInfoImpl::Event kind, int wheelDelta)
{
  if (!m_mainTracker || IsWaitingForInput() || !m_document)
    return false;
  m_hitTest.SetDocument(m_document);
  m_hitTest.SetEvent(kind);
  m_hitTest.SetWheelDelta(wheelDelta);
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  Qt::MouseButtons buttons = Qt::NoButton;
  if (event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      QMouseEvent* mouse = static_cast<QMouseEvent*>(event);
      modifiers = mouse->modifiers();
      buttons = mouse->buttons();
      UpdateTrackers(event);
      break;
    }
    case QEvent::Wheel: {
      QWheelEvent* wheel = static_cast<QWheelEvent*>(event);
      modifiers = wheel->modifiers();
      buttons = wheel->buttons();
      m_hitTest.SetPointerPosition(wheel->position().toPoint());
      if (CJxView* view = m_document->GetActiveJxView()) {
        m_cursor = view->PixelToWorld(wheel->position() + QPointF(0.5, 0.5));
        m_cursorGiven = true;
      }
      break;
    }
    case QEvent::KeyPress:
      modifiers = static_cast<QKeyEvent*>(event)->modifiers();
      break;
    default:
      break;
    }
  }
  m_hitTest.SetModifiers((modifiers & Qt::ShiftModifier) != 0, (modifiers & Qt::ControlModifier) != 0);
  m_hitTest.SetButtonsHeld((buttons & Qt::LeftButton) != 0, (buttons & Qt::RightButton) != 0);
  // The grip under the pointer is hot while the pointer is there.
  if (kind == CJxHitTestInfoImpl::kMove || kind == CJxHitTestInfoImpl::kLeftPress) {
    CJxGrip grip;
    const bool hot = !m_gripEntities.isEmpty() && FindGripAt(m_hitTest.GetPointerPosition(), grip);
    if (hot != m_hasHotGrip || (hot && (grip.id != m_hotGrip.id || grip.index != m_hotGrip.index))) {
      SetGripPoint(hot ? &grip : nullptr);
      refreshView();
    }
  }
  const bool handled = m_mainTracker->DoAction(m_hitTest);
  m_hitTest.SetEvent(CJxHitTestInfoImpl::kNoEvent);
  m_hitTest.ClearDragData();
  return handled;
}

void CJxInputPointManagerImpl::UpdateOnMainSelectionChanged(const OdArray<OdDbObjectId>& ids)
{
  m_gripEntities = ids;
  if (m_hasHotGrip && !ids.contains(m_hotGrip.id))
    m_hasHotGrip = false;
  refreshView();
}

std::vector<CJxGrip> CJxInputPointManagerImpl::GetGrips() const
{
  // GRIPS 0 shows none.
  OdDbDatabase* db = m_document && m_document->GetJxDatabase() ? m_document->GetJxDatabase() : nullptr;
  OdDbHostAppServices* host = db ? odDbHostServicesOf(db) : nullptr;
  if (host && host->getGRIPS() == 0)
    return {};
  return JxGripsOf(m_gripEntities);
}

bool CJxInputPointManagerImpl::FindGripAt(const QPoint& pixel, CJxGrip& found) const
{
  CJxView* view = m_document ? m_document->GetActiveJxView() : nullptr;
  if (!view)
    return false;
  OdDbDatabase* db = m_document->GetJxDatabase();
  OdDbHostAppServices* host = db ? odDbHostServicesOf(db) : nullptr;
  const int size = host ? host->getGRIPSIZE() : 5;
  double best = 0;
  bool any = false;
  for (const CJxGrip& grip : GetGrips()) {
    const QPointF at = view->WorldToPixel(grip.point);
    const double dx = std::fabs(at.x() - pixel.x()), dy = std::fabs(at.y() - pixel.y());
    if (dx > size + 1 || dy > size + 1)
      continue;
    const double d = dx * dx + dy * dy;
    if (!any || d < best) {
      best = d;
      found = grip;
      any = true;
    }
  }
  return any;
}

void CJxInputPointManagerImpl::SetGripPoint(const CJxGrip* grip)
{
  m_hasHotGrip = grip != nullptr;
  m_hotGrip = grip ? *grip : CJxGrip();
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
