/*
 * Shows or hides the toolbars of the no-document group to match the action's tick.
 */
#include "CJxToolbarAction.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIModelHook.h"
#include "JxUIManager.h"

CJxToolbarAction::CJxToolbarAction(const CJxString& text, const CJxString& tooltip) : QAction(text.toQString(), nullptr)
{
  setToolTip(tooltip.toQString());
  setCheckable(true);
}

void CJxToolbarAction::OnTriggered(bool)
{
  CJxUIModelHook* ui = CJxUIModelHook::Get();
  if (!ui || !JxGetMainFrame())
    return;
  CJxUIGroupImpl* group = ui->GetNoDocumentGroup();
  CJxUIToolbarItemCollection* toolbars = group ? group->GetToolbars() : nullptr;
  // Qt flips the tick of a checkable action before it emits triggered, so isChecked already gives
  // the new state.
  for (unsigned int i = 0; toolbars && i < toolbars->GetCount(); ++i)
    ui->SetVisible(toolbars->GetItem(i), isChecked());
}
