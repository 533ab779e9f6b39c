/*
 * Asks for an angle in radians, with an optional default, base point and rubber line.
 */
#include "vqPromptForAngle.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxUserIO.h>
#include <cmath>

vqPromptForAngle::~vqPromptForAngle() = default;

bool vqPromptForAngle::ValidateParams()
{
  // One full turn either way is the limit: -6.28 passes, 6.3 fails. Execute stops on false, so the
  // result type is set here.
  if (std::fabs(m_default) > 6.283185307179586) {
    m_resultType = vqPromptResultType_Failed;
    return false;
  }
  return true;
}

CJxString vqPromptForAngle::MakeJxPrompt() const
{
  CJxUserIO* io = GetJxUserIO();
  if (!io)
    return CJxString(m_prompt);
  // The user sees the default in the drawing's angle convention.
  CJxDocument* document = GetJxDocument();
  const double base = document && document->GetJxDatabase() ? document->GetJxDatabase()->getANGBASE() : 0.0;
  // Only the text is shifted: with ANGBASE 1.57 and a default of 0.79 the user reads 2.36, while
  // GetAngle still receives 0.79.
  const double shown = base + m_default;
  return io->GetPromptAngle(CJxString(m_prompt), m_useDefault ? &shown : nullptr, false);
}

int vqPromptForAngle::DoUserInput()
{
  CJxUserIO* io = GetJxUserIO();
  if (!io)
    return -5001;
  return io->GetAngle(MakeJxPrompt(), m_useDefault ? &m_default : nullptr, m_pBasePoint, &m_result, nullptr, nullptr,
                      CJxString(m_errorMessage), !m_rubberLine, GetTrackers(), nullptr);
}
