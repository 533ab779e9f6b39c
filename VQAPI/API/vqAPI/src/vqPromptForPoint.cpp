/*
 * Asks for a point, with an optional default, base point and plane.
 */
#include "vqPromptForPoint.h"
#include <CJxUserIO.h>

vqPromptForPoint::~vqPromptForPoint() = default;

CJxString vqPromptForPoint::MakeJxPrompt() const
{
  CJxUserIO* io = GetJxUserIO();
  // If there is no host to format the text, the bare prompt is returned without the default.
  return io ? io->GetPromptPoint(CJxString(m_prompt), m_useDefault ? &m_default : nullptr) : CJxString(m_prompt);
}

int vqPromptForPoint::DoUserInput()
{
  CJxUserIO* io = GetJxUserIO();
  if (!io)
    return -5001;
  return io->GetPoint(MakeJxPrompt(), m_useDefault ? &m_default : nullptr, m_pPointBase, &m_result, nullptr,
                      CJxString(m_errorMessage), !m_rubberLine, GetTrackers(), m_pPlane);
}
