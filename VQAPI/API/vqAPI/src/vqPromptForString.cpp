/*
 * Asks for a text, with an optional default, and stores it only on success.
 */
#include "vqPromptForString.h"
#include <CJxUserIO.h>

vqPromptForString::~vqPromptForString() = default;

CJxString vqPromptForString::MakeJxPrompt() const
{
  CJxUserIO* io = GetJxUserIO();
  const CJxString value(m_default);
  return io ? io->GetPromptString(CJxString(m_prompt), m_useDefault ? &value : nullptr) : CJxString(m_prompt);
}

int vqPromptForString::DoUserInput()
{
  CJxUserIO* io = GetJxUserIO();
  if (!io)
    return -5001;
  CJxString text;
  // The default goes in by value here, so having none is expressed as an empty string, while the
  // prompt text gets a null pointer.
  const int code = io->GetString(m_ignoreSpaces, MakeJxPrompt(), m_useDefault ? CJxString(m_default) : CJxString(),
                                 &text, nullptr, GetTrackers());
  if (code == 5100)
    m_result = text.toQString();
  return code;
}
