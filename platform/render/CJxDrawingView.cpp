#include "CJxDrawingView.h"
#include "CJxDisplayDeviceImpl.h"
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

CJxDrawingView::CJxDrawingView(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("DrawingView"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

CJxDrawingView::~CJxDrawingView()
{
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
  if (!m_device || event->angleDelta().y() == 0) {
    QWidget::wheelEvent(event);
    return;
  }
  m_device->Wheel(event->position(), event->angleDelta().y());
  event->accept();
}

void CJxDrawingView::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::MiddleButton) {
    m_panning = true;
    m_panFrom = event->pos();
    event->accept();
    return;
  }
  if (m_device)
    m_device->PointerMoved(event);
  QWidget::mousePressEvent(event);
}

void CJxDrawingView::mouseMoveEvent(QMouseEvent* event)
{
  if (m_panning && (event->buttons() & Qt::MiddleButton)) {
    const QPoint delta = event->pos() - m_panFrom;
    m_panFrom = event->pos();
    if (m_device && !delta.isNull())
      m_device->Pan(delta);
  }
  if (m_device)
    m_device->PointerMoved(event);
  QWidget::mouseMoveEvent(event);
}

void CJxDrawingView::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::MiddleButton) {
    m_panning = false;
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void CJxDrawingView::mouseDoubleClickEvent(QMouseEvent* event)
{
  if (event->button() == Qt::MiddleButton && m_device) {
    m_device->ZoomExtents();
    event->accept();
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

void CJxDrawingView::leaveEvent(QEvent* event)
{
  if (m_device)
    m_device->PointerLeft();
  QWidget::leaveEvent(event);
}
