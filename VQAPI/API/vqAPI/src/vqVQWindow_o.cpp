/*
 * Wraps a Qt widget as an API window and passes position, size, visibility and state through to
 * it. Methods return 1 on success and 0 when the widget or an output pointer is missing, in which
 * case the outputs are not written. Frame methods include the title bar and borders, while
 * geometry methods mean the client area inside them.
 */
#include "vqVQWindow_o.h"
#include "vqWindowHandle.h"

vqVQWindow_o::vqVQWindow_o(vqObject* parent, QWidget* widget)
  : m_widget(widget)
{
  setVqType(vqVQWindowType);
  if (parent)
    setVqParent(parent);
}

// Two wrappers are the same when they hold the same widget; wrappers without one never match.
int vqVQWindow_o::IsSame(vqVQWindow* other)
{
  vqVQWindow_o* o = dynamic_cast<vqVQWindow_o*>(other);
  return o && m_widget && o->m_widget && o->m_widget == m_widget;
}

int vqVQWindow_o::GetHWND(long* handle)
{
  if (!handle || !m_widget)
    return 0;
  *handle = vqWindowHandle(m_widget);
  return 1;
}

int vqVQWindow_o::GetFramePosition(long* x, long* y)
{
  if (!x || !y || !m_widget)
    return 0;
  const QRect frame = m_widget->frameGeometry();
  *x = frame.left();
  *y = frame.top();
  return 1;
}

int vqVQWindow_o::SetFramePosition(long x, long y)
{
  if (!m_widget)
    return 0;
  m_widget->move(int(x), int(y));
  return 1;
}

// QRect's bottom and right are the last pixels inside, hence the + 1: top 100 and bottom 149 make
// a height of 50.
int vqVQWindow_o::GetFrameSize(long* height, long* width)
{
  if (!height || !width || !m_widget)
    return 0;
  const QRect frame = m_widget->frameGeometry();
  *height = frame.bottom() - frame.top() + 1;
  *width = frame.right() - frame.left() + 1;
  return 1;
}

int vqVQWindow_o::SetFrameSize(long height, long width)
{
  if (!m_widget)
    return 0;
  const QRect frame = m_widget->frameGeometry();
  const QRect client = m_widget->geometry();
  // resize() sets the client area, so the borders are taken off first. With a frame 816 wide
  // around a client of 800, a request for 1016 resizes to 1000.
  const long w = width - (frame.width() - client.width());
  const long h = height - (frame.height() - client.height());
  // A size smaller than the borders themselves is refused.
  if (w < 0 || h < 0)
    return 0;
  m_widget->resize(int(w), int(h));
  return 1;
}

int vqVQWindow_o::GetGeometryPosition(long* x, long* y)
{
  if (!x || !y || !m_widget)
    return 0;
  const QRect client = m_widget->geometry();
  *x = client.left();
  *y = client.top();
  return 1;
}

int vqVQWindow_o::SetGeometryPosition(long x, long y)
{
  if (!m_widget)
    return 0;
  const QRect frame = m_widget->frameGeometry();
  const QRect client = m_widget->geometry();
  // move() places the frame, so the client's offset within it is subtracted. With the frame at x
  // 100 and the client at 108, a request for 208 moves the frame to 200.
  m_widget->move(int(x) + frame.x() - client.x(), int(y) + frame.y() - client.y());
  return 1;
}

int vqVQWindow_o::GetGeometrySize(long* height, long* width)
{
  if (!height || !width || !m_widget)
    return 0;
  *height = m_widget->height();
  *width = m_widget->width();
  return 1;
}

int vqVQWindow_o::SetGeometrySize(long height, long width)
{
  if (!m_widget || height < 0 || width < 0)
    return 0;
  m_widget->resize(int(width), int(height));
  return 1;
}

int vqVQWindow_o::get_Visible(bool* visible)
{
  if (!visible || !m_widget)
    return 0;
  *visible = m_widget->isVisible();
  return 1;
}

int vqVQWindow_o::put_Visible(bool visible)
{
  if (!m_widget)
    return 0;
  m_widget->setVisible(visible);
  return 1;
}

int vqVQWindow_o::get_WindowState(vqWindowState_e* state)
{
  if (!state || !m_widget)
    return 0;
  // Minimized is tested first, so it wins over a maximized state kept underneath. Full screen is
  // reported as maximized.
  if (m_widget->isMinimized())
    *state = vqWindowState_Min;
  else if (m_widget->isMaximized() || m_widget->isFullScreen())
    *state = vqWindowState_Max;
  else
    *state = vqWindowState_Norm;
  return 1;
}

int vqVQWindow_o::put_WindowState(vqWindowState_e state)
{
  if (!m_widget)
    return 0;
  switch (state) {
  case vqWindowState_Min: m_widget->showMinimized(); break;
  case vqWindowState_Max: m_widget->showMaximized(); break;
  case vqWindowState_Norm: m_widget->showNormal(); break;
  // An unknown state changes nothing, yet the call still returns 1.
  default: break;
  }
  return 1;
}
