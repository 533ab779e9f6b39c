/*
 * Connects a widget docked in the main frame with the API object through which an add-in names,
 * shows, measures and removes it. vqApplication_o makes the pair: the widget is docked first and
 * the control then wraps it. The two point at each other, and the control clears the widget's
 * pointer in its destructor and in Destroy, so a resize never reaches a control that is gone.
 * Methods that need the widget or its dock return 0 without it.
 */
#include "vqCustomPropertyControl_o.h"
#include "vqApplication_o.h"
#include "vqWindowHandle.h"
#include <CJxMainFrame.h>
#include <CJxString.h>
#include <CJxSystemServices.h>

namespace {

// Null when there are no system services, so callers test the result.
CJxMainFrame* mainFrame()
{
  CJxSystemServices* hub = GetJxSystemServices();
  return hub ? hub->GetMainFrame() : nullptr;
}

} // namespace

// Both tests are needed: the widget has no control until one is constructed around it, and a
// control has no sink until an add-in registers.
void vqCustomPropertyControlWidget::resizeRunner()
{
  if (m_pControl && m_pControl->sink())
    m_pControl->sink()->SizeChangedNotify();
}

void vqCustomPropertyControlWidget::resizeEvent(QResizeEvent* event)
{
  // Qt delivers this event after the new geometry is set, so a sink that calls GetSize from its
  // notice already gets the new size.
  resizeRunner();
  QWidget::resizeEvent(event);
}

vqCustomPropertyControl_o::vqCustomPropertyControl_o(vqObject* parent, vqCustomPropertyControlWidget* widget)
  : m_widget(widget)
{
  setVqType(vqCustomPropertyControlType);
  if (parent)
    setVqParent(parent);
  if (widget)
    widget->m_pControl = this;
}

vqCustomPropertyControl_o::~vqCustomPropertyControl_o()
{
  // The dock stays with the window; it no longer reports to this object.
  if (m_widget)
    m_widget->m_pControl = nullptr;
}

// Compares the widgets, not the addresses, so two API objects for one widget count as the same.
int vqCustomPropertyControl_o::IsSame(vqCustomPropertyControl* other)
{
  vqCustomPropertyControl_o* o = dynamic_cast<vqCustomPropertyControl_o*>(other);
  return o && o->m_widget == m_widget;
}

// One sink is held at a time; registering another replaces it.
int vqCustomPropertyControl_o::RegisterEvents(vqCustomPropertyControlEvents* sink)
{
  if (!m_widget)
    return 0;
  m_pSink = sink;
  return 1;
}

int vqCustomPropertyControl_o::UnRegisterEvents(vqCustomPropertyControlEvents*)
{
  m_pSink = nullptr;
  return 0;
}

int vqCustomPropertyControl_o::get_Name(QString* name)
{
  // The title belongs to the dock around the widget, so there is no name while the widget has no
  // parent.
  QWidget* dock = m_widget ? m_widget->parentWidget() : nullptr;
  if (!name || !dock)
    return 0;
  *name = dock->windowTitle();
  return 1;
}

int vqCustomPropertyControl_o::GetHWND(long* handle)
{
  if (!handle || !m_widget)
    return 0;
  *handle = vqWindowHandle(m_widget);
  return 1;
}

int vqCustomPropertyControl_o::get_Visible(bool* visible)
{
  if (!visible || !m_widget)
    return 0;
  *visible = m_widget->isVisible();
  return 1;
}

int vqCustomPropertyControl_o::put_Visible(bool visible)
{
  QWidget* dock = m_widget ? m_widget->parentWidget() : nullptr;
  if (!dock)
    return 0;
  if (visible) {
    dock->show();
    // Showing alone can leave the dock behind others; raising brings it to the front.
    dock->raise();
  } else {
    dock->hide();
  }
  return 1;
}

int vqCustomPropertyControl_o::GetSize(long* width, long* height)
{
  if (!width || !height || !m_widget)
    return 0;
  *width = m_widget->width();
  *height = m_widget->height();
  return 1;
}

int vqCustomPropertyControl_o::Destroy()
{
  if (!m_widget)
    return 0;
  // Read before the widget is deleted, because the dock can be reached only through it.
  QWidget* dock = m_widget->parentWidget();
  if (CJxMainFrame* frame = mainFrame())
    if (dock)
      frame->RemoveDockableWidget(dock);
  // Cut before the delete, so that a resize during the teardown does not call the sink.
  m_widget->m_pControl = nullptr;
  delete m_widget.data();
  m_widget = nullptr;
  m_pSink = nullptr;
  return 1;
}

namespace {

int makeControl(vqApplication_o* application, QString const& name, int area, int allowed,
                vqCustomPropertyControl** control)
{
  if (!control)
    return 0;
  *control = nullptr;
  CJxMainFrame* frame = mainFrame();
  if (!frame)
    return 0;
  vqCustomPropertyControlWidget* widget = new vqCustomPropertyControlWidget;
  if (!frame->AddDockableWidget(widget, area, allowed, CJxString(name), CJxString(name), 174, 142, -1, -1, -1, -1,
                                false)) {
    // A widget the frame did not take has no other owner and would leak.
    delete widget;
    return 0;
  }
  *control = new vqCustomPropertyControl_o(application, widget);
  return 1;
}

} // namespace

int vqApplication_o::CreateCustomPropertyControl(QString const& name, vqCustomPropertyControl** control)
{
  return makeControl(this, name, 2, 3, control);
}

int vqApplication_o::CreateCustomPropertyControl2(QString const& name, vqCustomPropertyControlArea_e area,
                                                  long allowedAreas, vqCustomPropertyControl** control)
{
  return makeControl(this, name, int(area), int(allowedAreas), control);
}
