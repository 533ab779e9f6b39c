// The UI manager's part in the docks: a new dock takes its kept state, and
// the dock menu follows the menus.
#include "CJxDockMenu.h"
#include "CJxDockWidgetImpl.h"
#include "CJxUIImpl.h"

bool CJxUIImpl::ApplyProfileToDockWidget(CJxDockWidgetImpl* dock)
{
  if (!dock || dock->GetObjectName().empty())
    return false;
  auto kept = m_dockWidgetStates.find(dock->GetObjectName());
  if (kept == m_dockWidgetStates.end())
    return false;
  // A kept state that is no dock state counts as none.
  return dock->RestoreState(kept->second);
}

void CJxUIImpl::UpdateDockMenu() { CJxUIImplDockMenu::instance()->update(this); }
