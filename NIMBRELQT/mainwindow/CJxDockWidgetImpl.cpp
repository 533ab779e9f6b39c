#include "CJxDockWidgetImpl.h"

CJxDockWidgetImpl::CJxDockWidgetImpl(const QString& title, QWidget* parent) : QDockWidget(title, parent)
{
  // Qt tells a dock when it is shown or hidden and when it comes to the
  // front of its tab group or goes behind another one.
  connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) { m_onTop = visible; });
}
