/*
 * Paints a close mark in the current widget style and takes presses only inside ActiveSquare().
 * The constructor fixes the size; enter, leave and move events just ask for a repaint, and
 * paintEvent works out the hover state afresh from the cursor position.
 */
#include "CJxCloseButton.h"
#include "CJxUIImpl.h"
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStylePainter>

CJxCloseButton::CJxCloseButton(QWidget* parent) : QAbstractButton(parent)
{
  const QSize icon = CJxUIImpl::GetToolbarIconSize();
  m_height = qMax(icon.height(), 0);
  // Integer division: 24-pixel icons give a button 12 wide and 24 high, with a 12 by 12 active
  // square.
  m_width = m_height / 2;
  setFocusPolicy(Qt::NoFocus);
  // Without tracking, moves arrive only while a mouse button is held, and the raised frame would
  // not follow the cursor across the square's edge.
  setMouseTracking(true);
  setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  resize(m_width, m_height);
}

void CJxCloseButton::enterEvent(QEvent* event)
{
  if (isEnabled())
    update();
  QAbstractButton::enterEvent(event);
}

void CJxCloseButton::leaveEvent(QEvent* event)
{
  if (isEnabled())
    update();
  QAbstractButton::leaveEvent(event);
}

void CJxCloseButton::paintEvent(QPaintEvent*)
{
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  option.initFrom(this);
  option.rect = ActiveSquare();
  option.state |= QStyle::State_AutoRaise;
  if (style()->styleHint(QStyle::SH_DockWidget_ButtonsHaveFrame, nullptr, this)) {
    // underMouse() holds for the whole widget, so the position test keeps the part below the
    // square from raising the frame.
    if (underMouse() && ActiveSquare().contains(mapFromGlobal(QCursor::pos())) && isEnabled() && !isChecked() &&
        !isDown())
      option.state |= QStyle::State_Raised;
    if (isChecked())
      option.state |= QStyle::State_On;
    if (isDown())
      option.state |= QStyle::State_Sunken;
    painter.drawPrimitive(QStyle::PE_PanelButtonTool, option);
  }
  option.icon = icon();
  const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  option.iconSize = QSize(side, side);
  option.subControls = QStyle::SC_None;
  option.activeSubControls = QStyle::SC_None;
  option.features = QStyleOptionToolButton::None;
  option.arrowType = Qt::NoArrow;
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

void CJxCloseButton::mousePressEvent(QMouseEvent* event)
{
  // An ignored press goes on to the parent widget.
  if (ActiveSquare().contains(event->pos()))
    QAbstractButton::mousePressEvent(event);
  else
    event->ignore();
}

void CJxCloseButton::mouseReleaseEvent(QMouseEvent* event)
{
  // Releasing outside the square drops the pressed look without a click.
  if (ActiveSquare().contains(event->pos()))
    QAbstractButton::mouseReleaseEvent(event);
  else
    setDown(false);
}

void CJxCloseButton::mouseMoveEvent(QMouseEvent* event)
{
  update();
  QAbstractButton::mouseMoveEvent(event);
}
