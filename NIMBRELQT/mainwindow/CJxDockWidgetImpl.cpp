#include "CJxDockWidgetImpl.h"
#include "CJxMainWindowImpl.h"
#include "CJxUIImpl.h"

CJxDockWidgetImpl::CJxDockWidgetImpl(const QString& title, QWidget* parent) : QDockWidget(title, parent)
{
  // Qt tells a dock when it is shown or hidden and when it comes to the
  // front of its tab group or goes behind another one.
  connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    m_onTop = visible;
    // The workspace in use records what the user shows and hides; a window
    // that is itself hidden, minimised or closing hides its docks with it,
    // which is no choice of the user's.
    CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
    CJxUIImpl* ui = CJxUIImpl::GetInstance();
    if (window && ui && window->isVisible() && !window->isMinimized() && !ui->GetCleanScreenState())
      ui->OnDockWidgetVisibilityChanged(GetObjectName(), visible);
  });
}
