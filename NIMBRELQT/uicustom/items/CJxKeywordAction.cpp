/*
 * Passes the keyword to the main frame as input when the entry is triggered, then the blank in a
 * second call; without services or a main frame nothing is sent.
 */
#include "CJxKeywordAction.h"
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>

CJxKeywordAction::CJxKeywordAction(const CJxString& label, CJxString keyword)
  : QAction(label.toQString(), nullptr), m_label(label), m_keyword(std::move(keyword))
{
  connect(this, &QAction::triggered, this, &CJxKeywordAction::OnTriggered);
}

void CJxKeywordAction::OnTriggered(bool)
{
  CJxSystemServices* services = GetJxSystemServices();
  if (CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr) {
    frame->SetInput(m_keyword);
    frame->SetInput(CJxString(L" "));
  }
}
