/*
 * Asks for a real number, with an optional default.
 */
#include "vqPromptForDouble.h"
#include <CJxUserIO.h>

vqPromptForDouble::~vqPromptForDouble() = default;

CJxString vqPromptForDouble::MakeJxPrompt() const
{
  CJxUserIO* io = GetJxUserIO();
  return io ? io->GetPromptReal(CJxString(m_prompt), m_useDefault ? &m_default : nullptr) : CJxString(m_prompt);
}

int vqPromptForDouble::DoUserInput()
{
  CJxUserIO* io = GetJxUserIO();
  if (!io)
    return -5001;
  // Without a default a null pointer is passed, so the host has no value to offer on Enter.
  return io->GetDouble(MakeJxPrompt(), m_useDefault ? &m_default : nullptr, &m_result, nullptr, nullptr,
                 CJxString(m_errorMessage), GetTrackers());
}
