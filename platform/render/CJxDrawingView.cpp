/*
 * Passes Qt's paint, size, pointer, wheel, gesture and key events to the bound device and handles
 * what the device's main tracker does not take. A true result from MainTrackerEvent means the
 * event was taken; otherwise most handlers fall back to a pan or zoom of their own, or to QWidget.
 * Press, move and release share m_panning and m_panFrom, which hold a drag with the middle button
 * between events. The device may be null at any time, so each use of it is guarded.
 */
#include "CJxDrawingView.h"
#include "CJxDisplayDeviceImpl.h"
#include "CJxHitTestInfoImpl.h"
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

CJxDrawingView::CJxDrawingView(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("DrawingView"));
  // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
  // exposed rectangle itself, with or without a device.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, Qt sends moves only while a button is held, and the device would not follow
  // a free pointer.
  setMouseTracking(true);
  // Escape reaches keyPressEvent only while the view has the keyboard focus, which a click gives
  // it.
  setFocusPolicy(Qt::ClickFocus);
  // The right button is the main tracker's (its context menus): no context
  // menu event goes to the windows around the view.
  setContextMenuPolicy(Qt::PreventContextMenu);
  // Two fingers on a trackpad pan the drawing.
  grabGesture(Qt::PanGesture);
}

CJxDrawingView::~CJxDrawingView()
{
  // The device is not deleted here, only unbound, so that it does not go on using a destroyed
  // widget.
  if (m_device)
    m_device->Bind(nullptr);
}

void CJxDrawingView::OSWakeup()
{
  if (m_device)
    m_device->Redraw();
  else
    update();
}

bool CJxDrawingView::event(QEvent* event)
{
  if (event->type() == QEvent::NativeGesture && m_device) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    // A value of -0.2 is passed on as the factor 0.8. The event is accepted whatever the tracker
    // answers.
    if (gesture->gestureType() == Qt::ZoomNativeGesture) {
      // The gesture gives the change of scale: 0.5 for half as large again.
      m_device->MainTrackerEvent(event, CJxHitTestInfoImpl::kMagnifyGesture, 0, 1 + gesture->value());
      event->accept();
      return true;
    }
  }
  if (event->type() == QEvent::Gesture && m_device) {
    auto* gestures = static_cast<QGestureEvent*>(event);
    // A cancelled pan moves nothing but is still accepted, so the gesture is not offered to the
    // parent widgets.
    if (QGesture* pan = gestures->gesture(Qt::PanGesture)) {
      // Each step of the pan moves the drawing with the fingers.
      if (pan->state() != Qt::GestureCanceled)
        m_device->MainTrackerEvent(event, CJxHitTestInfoImpl::kPanGesture);
      gestures->accept(pan);
      return true;
    }
  }
  return QWidget::event(event);
}

void CJxDrawingView::paintEvent(QPaintEvent* event)
{
  QPainter painter(this);
  if (m_device)
    m_device->Paint(painter, event->rect());
  else
    painter.fillRect(event->rect(), Qt::black);
}

void CJxDrawingView::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  if (m_device)
    m_device->WindowResized();
}

void CJxDrawingView::wheelEvent(QWheelEvent* event)
{
  // A purely sideways scroll has a y of 0 and gives no zoom, so it goes to the base class.
  if (!m_device || event->angleDelta().y() == 0) {
    QWidget::wheelEvent(event);
    return;
  }
  // With no prompt waiting the document's main tracker zooms.
  if (!m_device->MainTrackerEvent(event, CJxHitTestInfoImpl::kWheel, event->angleDelta().y()))
    m_device->Wheel(event->position(), event->angleDelta().y());
  event->accept();
}

namespace {
// Other buttons, such as back and forward, give kNoEvent, which the callers never send to the
// tracker.
int pressKind(Qt::MouseButton button)
{
  switch (button) {
  case Qt::LeftButton:
    return CJxHitTestInfoImpl::kLeftPress;
  case Qt::MiddleButton:
    return CJxHitTestInfoImpl::kMiddlePress;
  case Qt::RightButton:
    return CJxHitTestInfoImpl::kRightPress;
  default:
    return CJxHitTestInfoImpl::kNoEvent;
  }
}
int releaseKind(Qt::MouseButton button)
{
  switch (button) {
  case Qt::LeftButton:
    return CJxHitTestInfoImpl::kLeftRelease;
  case Qt::MiddleButton:
    return CJxHitTestInfoImpl::kMiddleRelease;
  case Qt::RightButton:
    return CJxHitTestInfoImpl::kRightRelease;
  default:
    return CJxHitTestInfoImpl::kNoEvent;
  }
}
} // namespace

void CJxDrawingView::mousePressEvent(QMouseEvent* event)
{
  // The device learns the pointer's position before the tracker sees the press.
  if (m_device)
    m_device->PointerMoved(event);
  const int kind = pressKind(event->button());
  if (m_device && kind != CJxHitTestInfoImpl::kNoEvent && m_device->MainTrackerEvent(event, kind)) {
    // The pan command the middle button sent pans while it is held.
    if (event->button() == Qt::MiddleButton && m_device->TakeRealtimePan()) {
      m_panning = true;
      m_panFrom = event->pos();
    }
    event->accept();
    return;
  }
  // A middle press that the tracker did not take starts a pan directly.
  if (event->button() == Qt::MiddleButton) {
    m_panning = true;
    m_panFrom = event->pos();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void CJxDrawingView::keyPressEvent(QKeyEvent* event)
{
  // An Escape that the tracker does not take goes to the base class, which lets it travel on to
  // the parent.
  if (event->key() == Qt::Key_Escape && m_device && m_device->MainTrackerEvent(event, CJxHitTestInfoImpl::kEscape)) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CJxDrawingView::mouseMoveEvent(QMouseEvent* event)
{
  if (m_panning && (event->buttons() & Qt::MiddleButton)) {
    const QPoint delta = event->pos() - m_panFrom;
    // The start moves along with the pointer, so each delta is one step and not the whole drag:
    // from x 100 to 110 and then 115 the device pans by 10, then by 5.
    m_panFrom = event->pos();
    if (m_device && !delta.isNull())
      m_device->Pan(delta);
  }
  if (m_device) {
    m_device->PointerMoved(event);
    // During a pan the tracker gets no moves, though the device still follows the pointer.
    if (!m_panning)
      m_device->MainTrackerEvent(event, CJxHitTestInfoImpl::kMove);
  }
  QWidget::mouseMoveEvent(event);
}

void CJxDrawingView::mouseReleaseEvent(QMouseEvent* event)
{
  // Cleared before the tracker is asked, so the pan ends even when the tracker takes the release.
  if (event->button() == Qt::MiddleButton)
    m_panning = false;
  const int kind = releaseKind(event->button());
  if (m_device && kind != CJxHitTestInfoImpl::kNoEvent && m_device->MainTrackerEvent(event, kind)) {
    event->accept();
    return;
  }
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void CJxDrawingView::mouseDoubleClickEvent(QMouseEvent* event)
{
  const int kind = event->button() == Qt::MiddleButton ? CJxHitTestInfoImpl::kMiddleDoubleClick
                   : event->button() == Qt::LeftButton ? CJxHitTestInfoImpl::kLeftDoubleClick
                                                       : CJxHitTestInfoImpl::kNoEvent;
  if (m_device && kind != CJxHitTestInfoImpl::kNoEvent && m_device->MainTrackerEvent(event, kind)) {
    event->accept();
    return;
  }
  if (event->button() == Qt::MiddleButton && m_device) {
    m_device->ZoomExtents();
    event->accept();
    return;
  }
  // QWidget's default hands a double click to mousePressEvent, so one not handled above, such as
  // the right button's, counts as a second press.
  QWidget::mouseDoubleClickEvent(event);
}

void CJxDrawingView::leaveEvent(QEvent* event)
{
  if (m_device)
    m_device->PointerLeft();
  QWidget::leaveEvent(event);
}
