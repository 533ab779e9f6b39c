#include "CJxMatrixToolbar.h"
#include "CJxApplication.h"
#include "CJxDockWidgetImpl.h"
#include "CJxDocumentWindowManager.h"
#include "CJxMainWindowImpl.h"

CJxMatrixToolbar::CJxMatrixToolbar(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("MatrixToolbar"));
}

bool CJxMatrixToolbar::isAcceptingToolbars() const
{
  CJxMainWindowImpl* window = GetApp() ? GetApp()->GetMainFrameImpl() : nullptr;
  if (window && window->GetDocumentWindowManager() && window->GetDocumentWindowManager()->IsTopLevelMode())
    return true;
  if (!isVisible())
    return false;
  for (QWidget* above = parentWidget(); above; above = above->parentWidget())
    if (auto* dock = qobject_cast<CJxDockWidgetImpl*>(above))
      return dock->IsOnTop();
  return true;
}
