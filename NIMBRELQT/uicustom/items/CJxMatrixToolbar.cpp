#include "CJxMatrixToolbar.h"
#include "JxUIManager.h"
#include <CJxDockWidget.h>
#include <CJxMainFrame.h>

CJxMatrixToolbar::CJxMatrixToolbar(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("MatrixToolbar"));
}

bool CJxMatrixToolbar::isAcceptingToolbars() const
{
  // The main window has no drawing-window area while every drawing has a
  // window of its own.
  CJxMainFrame* window = JxGetMainFrame();
  if (window && !window->GetWorkspace())
    return true;
  if (!isVisible())
    return false;
  for (QWidget* above = parentWidget(); above; above = above->parentWidget())
    if (auto* dock = dynamic_cast<CJxDockWidget*>(above))
      return dock->IsOnTop();
  return true;
}
