/*
 * Holds one earlier input and, when triggered, passes it with a blank added to the main frame's
 * SetInput; without services or a frame the click is ignored.
 */
#include "CJxRecentInputAction.h"
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>

CJxRecentInputAction::CJxRecentInputAction(const CJxString& input) : QAction(input.toQString(), nullptr), m_input(input)
{
  connect(this, &QAction::triggered, this, &CJxRecentInputAction::OnTriggered);
}

void CJxRecentInputAction::OnTriggered(bool)
{
  CJxSystemServices* services = GetJxSystemServices();
  if (CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr)
    frame->SetInput(m_input + CJxString(L" "));
}
