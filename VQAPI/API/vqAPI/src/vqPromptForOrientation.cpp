/*
 * Asks for an orientation in radians, with an optional default and base point.
 */
#include "vqPromptForOrientation.h"
#include <CJxUserIO.h>
#include <cmath>

vqPromptForOrientation::~vqPromptForOrientation() = default;

bool vqPromptForOrientation::ValidateParams()
{
  // Exactly one full turn still passes, in both directions. Execute returns on false without
  // setting a result, so Failed is set here.
  if (std::fabs(m_default) > 6.283185307179586) {
    m_resultType = vqPromptResultType_Failed;
    return false;
  }
  return true;
}

CJxString vqPromptForOrientation::MakeJxPrompt() const
{
  CJxUserIO* io = GetJxUserIO();
  return io ? io->GetPromptAngle(CJxString(m_prompt), m_useDefault ? &m_default : nullptr, true) : CJxString(m_prompt);
}

int vqPromptForOrientation::DoUserInput()
{
  CJxUserIO* io = GetJxUserIO();
  if (!io)
    return -5001;
  return io->GetOrient(MakeJxPrompt(), m_useDefault ? &m_default : nullptr, m_pBasePoint, &m_result, nullptr,
                       nullptr, CJxString(m_errorMessage), !m_rubberLine, GetTrackers(), nullptr);
}
