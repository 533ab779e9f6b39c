/*
 * Asks for a distance, typed or measured from an optional base point.
 */
#include "vqPromptForDistance.h"
#include <CJxUserIO.h>

vqPromptForDistance::~vqPromptForDistance() = default;

void vqPromptForDistance::SetKrtFlags(int flags)
{
  // The flag is added whatever the caller passes, so negative distances are refused even with
  // flags of 0. The default handling stays with the base.
  vqPrompt::SetKrtFlags(flags | vqPromptInit_NoNeg);
}

CJxString vqPromptForDistance::MakeJxPrompt() const
{
  CJxUserIO* io = GetJxUserIO();
  return io ? io->GetPromptDist(CJxString(m_prompt), m_useDefault ? &m_default : nullptr) : CJxString(m_prompt);
}

int vqPromptForDistance::DoUserInput()
{
  CJxUserIO* io = GetJxUserIO();
  if (!io)
    return -5001;
  return io->GetDist(MakeJxPrompt(), m_useDefault ? &m_default : nullptr, m_pBasePoint, &m_result, nullptr, nullptr,
                     CJxString(m_errorMessage), !m_rubberLine, GetTrackers(), nullptr);
}
