#include "vqPromptTracker.h"
#include "vqTracker_o.h"
#include <CJxInputPointManager.h>

vqPromptTracker::vqPromptTracker(vqTracker_o* tracker)
  : m_pTracker(tracker)
{
}

vqPromptTracker::~vqPromptTracker() = default;

void vqPromptTracker::Update(CJxInputPointManager* manager)
{
  if (m_pTracker && manager)
    m_pTracker->SetValue(manager->GetFinalCursorPoint());
}

void vqPromptTracker::DrawTracker(std::vector<OdGePoint3d>&) const {}

CJxString vqPromptTracker::GetName() const
{
  return CJxString(L"vqPromptTracker");
}
