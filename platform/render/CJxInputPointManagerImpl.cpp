/*
 * Turns pointer events into a cursor point in the drawing and hands them to the trackers. A mouse
 * event sets the cursor, computeSnaps then works out the object snap and tracking point around it,
 * and only after that are the registered trackers and the main tracker updated.
 * GetFinalCursorPoint reads that shared state and falls back on grid snap and ortho. The grips
 * come from the main selection, and at most one of them is hot. Registered trackers are held as
 * plain pointers, so each must be removed before it is destroyed.
 */
#include "CJxInputPointManagerImpl.h"
#include "CJxDisplayDeviceImpl.h"
#include "CJxFrameTracker.h"
#include "CJxSnapGrid.h"
#include <OdDbDatabase.h>
#include <OdResBuf.h>
#include <OdSysVarDictionary.h>
#include <cmath>
#include <limits>
#include <CJxDatabase.h>
#include <CJxDisplayDevice.h>
#include <CJxDocument.h>
#include <CJxTracker.h>
#include <CJxView.h>
#include <OdDbDatabase.h>
#include <OdDbHostAppServices.h>
#include <OdError.h>
#include <QDropEvent>
#include <QKeyEvent>
#include <QGestureEvent>
#include <QGuiApplication>
#include <QNativeGestureEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

CJxInputPointManagerImpl::CJxInputPointManagerImpl(CJxDocument* document) : m_document(document) {}
CJxInputPointManagerImpl::~CJxInputPointManagerImpl() = default;

// Modes 1 and 2 take the entity out of the undrawn set and put it in; modes 4 and 3 do the same
// with the lit list. Repeating a mode changes nothing. The view is not refreshed here.
bool CJxInputPointManagerImpl::SetRedrawState(const OdDbObjectId& entity, int mode)
{
  OdDbStub* stub = static_cast<OdDbStub*>(entity);
  auto lit = std::find(m_redrawLit.begin(), m_redrawLit.end(), entity);
  switch (mode) {
  case 1: m_undrawn.erase(stub); break;
  case 2: m_undrawn.insert(stub); break;
  case 3:
    if (lit == m_redrawLit.end())
      m_redrawLit.push_back(entity);
    break;
  case 4:
    if (lit != m_redrawLit.end())
      m_redrawLit.erase(lit);
    break;
  default: return false;
  }
  return true;
}

void CJxInputPointManagerImpl::ClearRedrawStates()
{
  m_undrawn.clear();
  m_redrawLit.clear();
}

int CJxInputPointManagerImpl::SetDragMode(int mode, const OdGePoint3d* first, const OdGePoint3d* second)
{
  // Refused arguments leave the present mode and its band as they were. Modes 1 and 2 need a first
  // point because it is dereferenced below.
  if (mode < -1 || mode > 2 || (mode > 0 && !first))
    return -5001;
  // The old band leaves the tracker list before it is destroyed, or the list would keep a dangling
  // pointer.
  if (m_dragBand) {
    RemoveTracker(m_dragBand.get());
    m_dragBand.reset();
  }
  m_dragMode = mode;
  if (mode == 1) {
    OdArray<OdGePoint3d> points;
    points.push_back(*first);
    if (second)
      points.push_back(*second);
    m_dragBand.reset(new CJxFrameTracker(CJxFrameTracker::kFence, CJxFrameTracker::kSolid, points));
  } else if (mode == 2) {
    OdArray<OdGePoint3d> points;
    points.push_back(*first);
    m_dragBand.reset(new CJxFrameTracker(CJxFrameTracker::kRectangle, CJxFrameTracker::kSolid, points));
  }
  if (m_dragBand)
    AddTracker(m_dragBand.get());
  return 5100;
}

void CJxInputPointManagerImpl::AddTracker(CJxTracker* tracker, bool)
{
  if (!tracker || std::find(m_trackers.begin(), m_trackers.end(), tracker) != m_trackers.end())
    return;
  // Eager trackers go to the front, the newest first: adding eager A, plain B and eager C gives
  // the order C, A, B.
  if (tracker->IsEager())
    m_trackers.insert(m_trackers.begin(), tracker);
  else
    m_trackers.push_back(tracker);
  // Updated at once, so that it knows the present cursor without waiting for the next event.
  tracker->Update(this);
  refreshView();
}

void CJxInputPointManagerImpl::RemoveTracker(CJxTracker* tracker)
{
  auto it = std::find(m_trackers.begin(), m_trackers.end(), tracker);
  if (it == m_trackers.end())
    return;
  // The pointer is only forgotten; the tracker itself still belongs to whoever made it.
  m_trackers.erase(it);
  // What the tracker drew goes with it.
  refreshView();
}

void CJxInputPointManagerImpl::refreshView() const
{
  if (CJxDisplayDevice* device = m_document ? m_document->GetJxDisplayDevice() : nullptr)
    device->Refresh();
}

// A null event leaves the cursor where it is and still updates the registered trackers, but not
// the main tracker. SetCursorPoint relies on this after setting the point itself.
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
        // Comes before the trackers are updated, so that one asking for the final cursor point
        // gets the snaps of this event and not of the last.
        computeSnaps(m_cursor);
      }
    } else if (type == QEvent::DragMove || type == QEvent::Drop) {
      // A drag over the drawing window: the pointer moves with it (the
      // window gets no mouse moves meanwhile). Its position is the
      // document window's; the cursor is the view's.
      const QDropEvent* drop = static_cast<const QDropEvent*>(event);
      // The position is mapped only when the view is a widget inside the document window, as
      // mapFrom needs an ancestor. It works on whole pixels, so the fraction is added back:
      // (100.25, 50.25) in the window, with the view at (20, 30), gives (80, 20) and then (80.25,
      // 20.25).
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
  // What the trackers are told the event was, only while they are updated;
  // an event the main tracker is being handed keeps its own kind.
  const CJxHitTestInfoImpl::Event before = m_hitTest.GetEvent();
  const QString beforeText = m_hitTest.GetText();
  if (event && before == CJxHitTestInfoImpl::kNoEvent) {
    CJxHitTestInfoImpl::Event kind = CJxHitTestInfoImpl::kNoEvent;
    QString text;
    const bool twice = event->type() == QEvent::MouseButtonDblClick;
    switch (event->type()) {
    case QEvent::MouseMove: kind = CJxHitTestInfoImpl::kMove; break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      switch (static_cast<const QMouseEvent*>(event)->button()) {
      case Qt::MiddleButton: kind = twice ? CJxHitTestInfoImpl::kMiddleDoubleClick : CJxHitTestInfoImpl::kMiddlePress; break;
      // There is no event kind for a right double click, so its second press counts as another
      // right press.
      case Qt::RightButton: kind = CJxHitTestInfoImpl::kRightPress; break;
      default: kind = twice ? CJxHitTestInfoImpl::kLeftDoubleClick : CJxHitTestInfoImpl::kLeftPress; break;
      }
      break;
    case QEvent::KeyPress:
      kind = CJxHitTestInfoImpl::kKeyPress;
      text = static_cast<const QKeyEvent*>(event)->text();
      break;
    default: break;
    }
    m_hitTest.SetEvent(kind, text);
  }
  m_updateActive = true;
  // A tracker may add or remove trackers while it is updated.
  const std::vector<CJxTracker*> trackers = m_trackers;
  // The loop runs over the copy, since a change of the live list would invalidate its iterators.
  // The search in the live list skips a tracker that an earlier one removed in this round and
  // whose object may be gone. One added meanwhile was already updated by AddTracker.
  for (CJxTracker* t : trackers)
    if (std::find(m_trackers.begin(), m_trackers.end(), t) != m_trackers.end())
      t->Update(this);
  m_updateActive = false;
  // Puts back the kind that was there before, so that during DispatchToMainTracker the main
  // tracker still finds the event it is being handed.
  m_hitTest.SetEvent(before, beforeText);
  // The pointer over the view: the main tracker keeps the coordinate
  // display in step, whether a prompt waits or not.
  if (m_mainTracker && event && m_cursorGiven &&
      (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress ||
       event->type() == QEvent::MouseButtonRelease)) {
    // The cast holds because the condition above lets only mouse moves, presses and releases
    // through.
    const Qt::MouseButtons buttons = static_cast<const QMouseEvent*>(event)->buttons();
    m_hitTest.SetButtonsHeld((buttons & Qt::LeftButton) != 0, (buttons & Qt::RightButton) != 0);
    m_mainTracker->Update(this);
  }
}

// The markers are added as pairs of points in drawing coordinates, each pair one line segment,
// after whatever the trackers add.
std::vector<OdGePoint3d> CJxInputPointManagerImpl::GetTrackerSegments() const
{
  std::vector<OdGePoint3d> segments;
  for (const CJxTracker* t : m_trackers)
    t->DrawTracker(segments);
  // The markers of the snap point (a square) and of the tracking base
  // points (small crosses), a snap marker's size in pixels.
  const CJxView* view = m_document ? m_document->GetActiveJxView() : nullptr;
  const double pixel = view && view->GetPixelSize() > 0 ? view->GetPixelSize() : 0;
  // Without a pixel size the markers cannot be scaled, so only the trackers' own segments are
  // returned.
  if (!(pixel > 0))
    return segments;
  // Half the marker's side in drawing units: a size of 10 pixels at 0.5 units each gives 2.5, so a
  // square 5 units wide. The crosses of the base points are half as wide, 2.5 units.
  const double h = CJxOsnapPoint::GetOsnapSize() * pixel / 2;
  auto add = [&](const OdGePoint3d& at, double x0, double y0, double x1, double y1) {
    segments.push_back(at + OdGeVector3d(x0, y0, 0));
    segments.push_back(at + OdGeVector3d(x1, y1, 0));
  };
  if (m_osnap) {
    const OdGePoint3d at = m_osnap->GetPoint();
    add(at, -h, -h, h, -h);
    add(at, h, -h, h, h);
    add(at, h, h, -h, h);
    add(at, -h, h, -h, -h);
  }
  for (const CJxOsnapPointImpl& b : m_otrackBases) {
    add(b.GetPoint(), -h / 2, 0, h / 2, 0);
    add(b.GetPoint(), 0, -h / 2, 0, h / 2);
  }
  return segments;
}

void CJxInputPointManagerImpl::AddGrVecsVector(const CJxView* view, int color, const OdGePoint3d& from,
                                               const OdGePoint3d& to, bool highlight)
{
  // The vector is kept with or without a view; the view only decides whether a refresh is asked
  // for now.
  m_grVecs.push_back(GrVector{from, to, color, highlight});
  if (view)
    if (CJxDisplayDevice* device = m_document ? m_document->GetJxDisplayDevice() : nullptr)
      device->Refresh();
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
  // The snaps must be worked out before the trackers run, in the same order as for a mouse event.
  computeSnaps(point);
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
  // The flag tells whether there is a base point; the origin stored for a null one is only a
  // filler and is not given out by GetBasePoint.
  m_hasBasePoint = point != nullptr;
  m_basePoint = point ? *point : OdGePoint3d::kOrigin;
}

bool CJxInputPointManagerImpl::GetBasePoint(OdGePoint3d& point) const
{
  // Without a base point the caller's variable is left untouched, so the result must be tested
  // before the point is used.
  if (m_hasBasePoint)
    point = m_basePoint;
  return m_hasBasePoint;
}

void CJxInputPointManagerImpl::SetPrimaryPoint(const OdGePoint3d& point, bool explicitPick)
{
  if (CJxInputContext* c = GetCurrentInputContext())
    c->SetPrimaryPoint(point, explicitPick);
  // The snaps are worked out around this point even when no input context is there to store it.
  computeSnaps(point);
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
  const OdGePlane plane = GetWorkingPlane();
  plane.getCoordSystem(origin, x, y);
  OdGeMatrix3d toWorld;
  // The axes are made unit length because rigidInverse holds only for a matrix without scale. With
  // the plane's origin at (10, 0, 0) and its axes along the world's, the point (12, 3, 0) becomes
  // (2, 3, 0).
  toWorld.setCoordSystem(origin, OdGeMatrix3d::unit(x), OdGeMatrix3d::unit(y), plane.normal());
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

// Drops the state without telling the trackers and without refreshing the view.
void CJxInputPointManagerImpl::FinalRelease()
{
  m_trackers.clear();
  m_hasBasePoint = false;
  m_osnap.reset();
  m_otrackBases.clear();
  m_acquired.clear();
  m_hasOtrack = false;
  m_gripEntities.clear();
  m_hasHotGrip = false;
}

// Fills the shared hit-test record from the event, hands it to the main tracker and returns
// whether that handled it. When it refuses early, the record is left as it was. The event may be
// null; then no modifiers or buttons count as held.
bool CJxInputPointManagerImpl::DispatchToMainTracker(QEvent* event, CJxHitTestInfoImpl::Event kind, int wheelDelta,
                                                     double magnification)
{
  if (!m_mainTracker || !m_document)
    return false;
  // While a prompt waits only the right button reaches the tracker: its
  // context menu or Enter follows the prompt.
  if (IsWaitingForInput() && kind != CJxHitTestInfoImpl::kRightPress && kind != CJxHitTestInfoImpl::kRightRelease)
    return false;
  m_hitTest.SetDocument(m_document);
  // Must be set before UpdateTrackers is called below: finding a kind already there, that method
  // keeps it and does not derive its own.
  m_hitTest.SetEvent(kind);
  m_hitTest.SetWheelDelta(wheelDelta);
  m_hitTest.SetMagnification(magnification);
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
      // The wheel moves the pointer and the cursor point, so that the main tracker can act around
      // it, but runs neither the snaps nor the registered trackers.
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
    case QEvent::NativeGesture: {
      QNativeGestureEvent* gesture = static_cast<QNativeGestureEvent*>(event);
      modifiers = gesture->modifiers();
      m_hitTest.SetPointerPosition(gesture->localPos().toPoint());
      if (CJxView* view = m_document->GetActiveJxView()) {
        m_cursor = view->PixelToWorld(gesture->localPos() + QPointF(0.5, 0.5));
        m_cursorGiven = true;
      }
      break;
    }
    case QEvent::Gesture: {
      // A pan of the fingers on a trackpad, where the pointer last was.
      QGestureEvent* gestures = static_cast<QGestureEvent*>(event);
      // The event gives null when it holds no pan; the offset then stays as it was.
      if (auto* pan = static_cast<QPanGesture*>(gestures->gesture(Qt::PanGesture)))
        m_hitTest.SetPanOffset(pan->delta());
      // A gesture event carries no modifiers of its own, so the application is asked for them.
      modifiers = QGuiApplication::keyboardModifiers();
      break;
    }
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
    // Only a change of the hot grip redraws the view; moving about within the same grip costs no
    // refresh.
    if (hot != m_hasHotGrip || (hot && (grip.id != m_hotGrip.id || grip.index != m_hotGrip.index))) {
      SetGripPoint(hot ? &grip : nullptr);
      refreshView();
    }
  }
  // A definition the tracker runs (a button, a double-click action) may
  // close the drawing: it stays alive until the event is done with.
  const CJxDocumentPtr keep(m_document);
  const bool handled = m_mainTracker->DoAction(m_hitTest);
  // What belongs to this one event is cleared. With the kind back at none, the next direct call of
  // UpdateTrackers can name its own event again. Position, modifiers and held buttons stay.
  m_hitTest.SetEvent(CJxHitTestInfoImpl::kNoEvent);
  m_hitTest.SetPanOffset(QPointF());
  m_hitTest.ClearDragData();
  return handled;
}

void CJxInputPointManagerImpl::UpdateOnMainSelectionChanged(const OdArray<OdDbObjectId>& ids)
{
  m_gripEntities = ids;
  // A hot grip must belong to a selected entity; it stays hot when its entity is still among the
  // new ids.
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
  // The grips are asked for at each call and not stored here, so a caller that needs them several
  // times should keep the result.
  return JxGripsOf(m_gripEntities);
}

// Finds the nearest grip whose box holds the pixel. Without one it returns false and leaves the
// output untouched.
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
    // The box reaches one pixel past the grip size on each side: with size 5, a grip 6 pixels away
    // along an axis is still hit and one 7 away is not.
    if (dx > size + 1 || dy > size + 1)
      continue;
    const double d = dx * dx + dy * dy;
    // Squared distances suffice for comparing. The strict test keeps the earlier grip when two lie
    // equally near.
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
  // Without an input context each aid counts as off, and switching one does nothing.
  return context && context->IsCalculationEnabled(c);
}

// --- object snap and object tracking

OdGePoint3d CJxInputPointManagerImpl::GetFinalCursorPoint() const
{
  // An object snap wins over the grid snap and ortho.
  if (m_osnap)
    return m_osnap->GetPoint();
  // The tracking point comes second. Only with neither of the two do grid snap and ortho act on
  // the raw cursor.
  if (m_hasOtrack)
    return m_otrackPoint;
  return constrained(m_cursor, true);
}

// Leaves out object snap and tracking, unlike GetFinalCursorPoint.
OdGePoint3d CJxInputPointManagerImpl::GetRubberLinePoint() const { return constrained(m_cursor, true); }

bool CJxInputPointManagerImpl::GetSnappedCursorPoint(OdGePoint3d& point) const
{
  // The cross-hairs follow the lattice, not the ortho line.
  bool snapped = false;
  const OdGePoint3d on = constrained(m_cursor, false, &snapped);
  // The caller's point is written only when the grid snap took part.
  if (snapped)
    point = on;
  return snapped;
}

OdGePoint3d CJxInputPointManagerImpl::constrained(const OdGePoint3d& point, bool withOrtho, bool* snapped) const
{
  if (snapped)
    *snapped = false;
  // The aids place the points a prompt asks, not the objects a selection
  // picks, and only the pointer's.
  OdDbDatabase* db = m_document ? m_document->GetJxDatabase() : nullptr;
  if (!db || !m_cursorGiven || m_selectionPoints || !IsPointAsked())
    return point;
  const CJxSnapGrid grid(db);
  const bool snap = grid.IsSnapOn() && IsSnapCalculationEnabled();
  OdGePoint3d base;
  // Ortho needs a base point to draw its line from, so without one it does not apply. The base is
  // asked for last and stays unused when the ortho test fails.
  const bool square = withOrtho && grid.IsOrthoOn() && IsOrthoCalculationEnabled() && GetBasePoint(base);
  if (!snap && !square)
    return point;
  // In the plane of the current coordinate system (or of the prompt).
  const OdGeMatrix3d toPlane = WorldToWorkingPlaneMatrix();
  const OdGePoint3d inPlane = toPlane * point;
  const OdGePoint3d baseInPlane = toPlane * base;
  const OdGePoint2d from(baseInPlane.x, baseInPlane.y);
  const OdGePoint2d on = grid.Constrain(OdGePoint2d(inPlane.x, inPlane.y), snap, square ? &from : nullptr);
  if (snapped)
    *snapped = snap;
  // Only x and y are constrained and the height over the plane is kept: over a level plane at z 5,
  // a point at z 7 has height 2 there and comes back at z 7.
  return toPlane.inverse() * OdGePoint3d(on.x, on.y, inPlane.z);
}

void CJxInputPointManagerImpl::EnableOsnapOverride(bool on)
{
  m_override = on;
  // Curves taken up under the override end with it, so they offer no paths to the next pick.
  if (!on)
    m_acquired.clear();
}

// A snap already held is returned as it is; only without one is a search made around the primary
// point, and that may find nothing. The pointer belongs to the manager and holds only until the
// snap is next changed.
const CJxOsnapPoint* CJxInputPointManagerImpl::GetOsnapPoint(bool recompute)
{
  if (!m_osnap && recompute)
    computeSnaps(GetPrimaryPoint());
  return m_osnap.get();
}

void CJxInputPointManagerImpl::SetOsnapPoint(const CJxOsnapPoint* point)
{
  if (point)
    m_osnap.reset(new CJxOsnapPointImpl(*point));
  else
    m_osnap.reset();
}

void CJxInputPointManagerImpl::AddOtrackBasePoint(const CJxOsnapPoint* point, bool)
{
  if (!point)
    return;
  // Seven points at most, the oldest going first.
  for (auto it = m_otrackBases.begin(); it != m_otrackBases.end(); ++it)
    if (it->GetPoint().isEqualTo(point->GetPoint())) {
      // Adding a point that is already there makes it the newest: with A, B, C, adding A again
      // gives B, C, A. The loop must end here, as the erase invalidates its iterator.
      m_otrackBases.erase(it);
      break;
    }
  m_otrackBases.push_back(CJxOsnapPointImpl(*point));
  if (m_otrackBases.size() > 7)
    m_otrackBases.erase(m_otrackBases.begin());
}

void CJxInputPointManagerImpl::ClearOtrackBasePoints()
{
  m_otrackBases.clear();
  m_hasOtrack = false;
}

bool CJxInputPointManagerImpl::GetOtrackPointAndCurves(OdGePoint3d& point, const OtrackCurve*& first,
                                                      const OtrackCurve*& second) const
{
  // The pointers handed out lead into the manager's own members, so they must be read before the
  // snaps are next computed. The second stays null unless the paths of two base points cross.
  first = second = nullptr;
  if (!m_hasOtrack)
    return false;
  point = m_otrackPoint;
  first = &m_otrackFirst;
  if (m_otrackHasSecond)
    second = &m_otrackSecond;
  return true;
}

OdGeMatrix3d CJxInputPointManagerImpl::worldToEye() const
{
  const CJxView* view = m_document ? m_document->GetActiveJxView() : nullptr;
  // Without a view the identity matrix is used, so view distances are then measured on the
  // drawing's own coordinates.
  return view ? view->worldToEyeTransform() : OdGeMatrix3d();
}

CJxScene* CJxInputPointManagerImpl::SnapScene() const
{
  // An override's one search looks at the drawing as it is this moment,
  // entities still open for writing too: its graphics are made anew. The
  // running modes search at every move of the pointer, in what the view
  // shows: its graphics once they have taken in the changes heard so far.
  if (m_override)
    return nullptr;
  auto* device = m_document ? dynamic_cast<CJxDisplayDeviceImpl*>(m_document->GetJxDisplayDevice()) : nullptr;
  // Another kind of device fails the cast and gives null, the same answer as during an override.
  return device ? device->PointScene() : nullptr;
}

bool CJxInputPointManagerImpl::seen(const OdGePoint3d& point) const
{
  const CJxView* view = m_document ? m_document->GetActiveJxView() : nullptr;
  return !view || view->IsPointSeen(point);
}

double CJxInputPointManagerImpl::OsnapAperture() const
{
  OdDbDatabase* db = m_document ? m_document->GetJxDatabase() : nullptr;
  double pixels = 10;
  try {
    if (OdSysVarDictionary* dict = odSysVarDictionary()) {
      OdResBufPtr value = dict->getValue(OdString(L"APERTURE"), db);
      // Only a positive short value replaces the default of 10 pixels.
      if (!value.isNull() && value->restype() == 5003 && value->getInt16() > 0)
        pixels = value->getInt16();
    }
  } catch (...) {
    // A variable the session does not know: the default box.
  }
  const CJxView* view = m_document ? m_document->GetActiveJxView() : nullptr;
  // Without a usable view one pixel counts as one drawing unit. Otherwise 10 pixels at 0.5 units
  // each give an aperture of 5.
  const double pixel = view && view->GetPixelSize() > 0 ? view->GetPixelSize() : 1;
  return pixels * pixel;
}

// Works in three steps: the paths through the base points, the object snap of the running modes,
// then the extension and parallel paths of curves taken up. Tracking results start empty at each
// call, while the base points and the curves taken up last from one call to the next.
void CJxInputPointManagerImpl::computeSnaps(const OdGePoint3d& point)
{
  m_hasOtrack = false;
  m_otrackHasSecond = false;
  // Runs ahead of the tests below, so tracking from base points does not depend on them.
  trackBasePoints(point);
  // The running modes apply while a prompt asks a point; an override
  // waiting for its pick has made its own mode the running one.
  if (!m_override && (m_selectionPoints || !IsPointAsked())) {
    m_osnap.reset();
    return;
  }
  // Through a viewport of a sheet only what it shows is snapped to.
  if (!seen(point)) {
    m_osnap.reset();
    return;
  }
  OdDbDatabase* db = m_document ? m_document->GetJxDatabase() : nullptr;
  if (!db)
    return;
  const OdGeMatrix3d eye = worldToEye();
  const double aperture = OsnapAperture();
  const OdInt16 osmode = m_osmode;
  const OdInt16 extension = CJxOsnapPoint::ToOSMODE(CJxOsnapPoint::kExtension);
  const OdInt16 parallel = CJxOsnapPoint::ToOSMODE(CJxOsnapPoint::kParallel);
  m_osnap.reset();
  // Bit 0x4000 switches off both this search and the curve paths further down, whatever other
  // modes are set.
  if (IsOsnapCalculationEnabled() && osmode != 0 && !(osmode & 0x4000)) {
    CJxObjectSnap::Query query;
    query.database = db;
    query.pick = point;
    query.aperture = aperture;
    query.worldToEye = eye;
    query.scene = SnapScene();
    // The query keeps only the address of this variable, so it must live as long as the query is
    // used.
    OdGePoint3d base;
    if (GetBasePoint(base))
      query.base = &base;
    CJxOsnapPointImpl found;
    // The pick lies in the visible part, but the snap found may not, for instance an end hidden by
    // the viewport's border, so it is tested as well.
    if (CJxObjectSnap::Find(query, osmode, found) && seen(found.GetPoint()))
      m_osnap.reset(new CJxOsnapPointImpl(found));
  }
  if (!(osmode & (extension | parallel)) || (osmode & 0x4000))
    return;
  // A curve the cursor rests on is taken up for extension and parallel
  // paths (seven at most, the oldest going first).
  for (const CJxObjectSnap::Entity& e : CJxObjectSnap::EntitiesAt(db, point, aperture, SnapScene())) {
    const CJxObjectSnap::Curve* piece = CJxObjectSnap::PieceAt(e, point, eye);
    if (!piece || piece->kind == CJxObjectSnap::Curve::kRun)
      continue;
    bool known = false;
    // The same path with the same two ends is the same curve. Without this test, resting on one
    // curve would fill the list and push the others out.
    for (const auto& a : m_acquired)
      if (a.second == e.path && a.first.StartPoint().isEqualTo(piece->StartPoint()) &&
          a.first.EndPoint().isEqualTo(piece->EndPoint()))
        known = true;
    if (!known)
      m_acquired.emplace_back(*piece, e.path);
    if (m_acquired.size() > 7)
      m_acquired.erase(m_acquired.begin());
  }
  // A curve's path must be nearer to the cursor than the tracking point already found from the
  // base points.
  double best = m_hasOtrack ? CJxObjectSnap::ViewDistance(eye, m_otrackPoint, point)
                            : std::numeric_limits<double>::infinity();
  for (const auto& a : m_acquired) {
    const CJxObjectSnap::Curve& c = a.first;
    if ((osmode & extension) && c.HasEnds()) {
      const OdGePoint3d on = CJxObjectSnap::Closest(c, point, eye, true);
      const OdGePoint3d bounded = CJxObjectSnap::Closest(c, point, eye, false);
      const double d = CJxObjectSnap::ViewDistance(eye, on, point);
      // The nearest points on the extended and on the real curve differ only past an end. In plan
      // view, for a line from (0, 0) to (10, 0) and the cursor at (12, 1), they are (12, 0) and
      // (10, 0), so the path starts at the end (10, 0). The tolerance grows with the coordinates,
      // as rounding does.
      const bool beyond = on.distanceTo(bounded) > 1e-9 * std::max(1.0, on.asVector().length());
      if (beyond && d <= aperture && d < best) {
        best = d;
        const OdGePoint3d end = c.StartPoint().distanceTo(on) <= c.EndPoint().distanceTo(on) ? c.StartPoint()
                                                                                               : c.EndPoint();
        m_hasOtrack = true;
        m_otrackPoint = on;
        m_otrackFirst.origin = end;
        m_otrackFirst.direction = c.kind == CJxObjectSnap::Curve::kLine ? OdGeMatrix3d::unit(c.b - c.a)
                                                                         : OdGeMatrix3d::unit(on - c.center);
        m_otrackFirst.source = CJxOsnapPointImpl(CJxOsnapPoint::kExtension, end, a.second);
      }
    }
    OdGePoint3d base;
    if ((osmode & parallel) && c.kind == CJxObjectSnap::Curve::kLine && GetBasePoint(base)) {
      const OdGeVector3d dir = c.b - c.a;
      // A line without length gives no direction for a parallel path.
      if (!(dir.length() > 0))
        continue;
      CJxObjectSnap::Curve path;
      path.a = base;
      path.b = base + dir;
      // Open at both ends, so the path can be followed to either side of the base point. With
      // direction (1, 1) from (0, 0), the cursor at (6, 4) is led to (5, 5).
      path.openStart = path.openEnd = true;
      const OdGePoint3d on = CJxObjectSnap::Closest(path, point, true);
      const double d = CJxObjectSnap::ViewDistance(eye, on, point);
      // Away from the base point: a path needs a direction to follow.
      if (d <= aperture && d < best && CJxObjectSnap::ViewDistance(eye, on, base) > aperture) {
        best = d;
        m_hasOtrack = true;
        m_otrackPoint = on;
        m_otrackFirst.origin = base;
        m_otrackFirst.direction = OdGeMatrix3d::unit(dir);
        m_otrackFirst.source = CJxOsnapPointImpl(CJxOsnapPoint::kParallel, CJxObjectSnap::Closest(c, point), a.second);
      }
    }
  }
}

void CJxInputPointManagerImpl::trackBasePoints(const OdGePoint3d& point)
{
  if (m_otrackBases.empty() || !IsOtrackCalculationEnabled())
    return;
  const OdGeMatrix3d eye = worldToEye();
  const double aperture = OsnapAperture();
  // Horizontal and vertical paths through every base point; where paths of
  // two points cross, the point lies on both.
  struct Path {
    // Points into the list of base points, which must not change while these paths are in use.
    const CJxOsnapPointImpl* source;
    OdGeVector3d direction;
    OdGePoint3d on;
    double distance;
  };
  std::vector<Path> near;
  for (const CJxOsnapPointImpl& b : m_otrackBases)
    for (const OdGeVector3d& dir : {OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0)}) {
      CJxObjectSnap::Curve path;
      path.a = b.GetPoint();
      path.b = b.GetPoint() + dir;
      path.openStart = path.openEnd = true;
      const OdGePoint3d on = CJxObjectSnap::Closest(path, point, true);
      const double d = CJxObjectSnap::ViewDistance(eye, on, point);
      // Near the base point itself both its paths would be close and neither direction would stand
      // out, so a path counts only once the cursor is more than an aperture away. With base (0,
      // 0), aperture 1 and the cursor at (8, 0.4), the horizontal path is kept at distance 0.4 and
      // the vertical one dropped at distance 8.
      if (d <= aperture && CJxObjectSnap::ViewDistance(eye, on, b.GetPoint()) > aperture)
        near.push_back({&b, dir, on, d});
    }
  if (near.empty())
    return;
  for (size_t i = 0; i < near.size(); ++i)
    for (size_t j = i + 1; j < near.size(); ++j) {
      // Two paths of one point meet only at that point, and two of the same direction are
      // parallel. What passes is one horizontal and one vertical path of different points.
      if (near[i].source == near[j].source || near[i].direction.isEqualTo(near[j].direction))
        continue;
      // The horizontal path of one and the vertical path of the other.
      const Path& h = near[i].direction.x != 0 ? near[i] : near[j];
      const Path& v = near[i].direction.x != 0 ? near[j] : near[i];
      // Takes x from the vertical path and y from the horizontal one: with base points (0, 0) and
      // (10, 5) and the cursor at (10.2, 0.1), the crossing is (10, 0).
      const OdGePoint3d cross(v.source->GetPoint().x, h.source->GetPoint().y, point.z);
      // Both paths may be near while their crossing is not: 0.9 away from each, with aperture 1,
      // the crossing is about 1.27 away. The first crossing within reach wins over any single
      // path.
      if (CJxObjectSnap::ViewDistance(eye, cross, point) <= aperture) {
        m_hasOtrack = true;
        m_otrackPoint = cross;
        m_otrackFirst = {h.source->GetPoint(), h.direction, *h.source};
        m_otrackSecond = {v.source->GetPoint(), v.direction, *v.source};
        m_otrackHasSecond = true;
        return;
      }
    }
  const Path* best = &near.front();
  for (const Path& p : near)
    if (p.distance < best->distance)
      best = &p;
  // The flag for a second path is still false from computeSnaps, so one path alone is reported.
  m_hasOtrack = true;
  m_otrackPoint = best->on;
  m_otrackFirst = {best->source->GetPoint(), best->direction, *best->source};
}
