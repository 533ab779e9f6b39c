/*
 * Asks for a whole number, with an optional default.
 */
#include "vqPromptForInteger.h"
#include <CJxUserIO.h>

vqPromptForInteger::~vqPromptForInteger() = default;

CJxString vqPromptForInteger::MakeJxPrompt() const
{
  CJxUserIO* io = GetJxUserIO();
  return io ? io->GetPromptInt(CJxString(m_prompt), m_useDefault ? &m_default : nullptr) : CJxString(m_prompt);
}

int vqPromptForInteger::DoUserInput()
{
  CJxUserIO* io = GetJxUserIO();
  if (!io)
    return -5001;
  // Without a default a null pointer is passed, so the host has no value to offer on Enter.
  return io->GetInt(MakeJxPrompt(), m_useDefault ? &m_default : nullptr, &m_result, nullptr, nullptr,
                 CJxString(m_errorMessage), GetTrackers());
}
