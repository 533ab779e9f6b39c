/*
 * Asks the user to choose one keyword from a list. InitGet registers the keywords with the host,
 * DoUserInput asks, and SetJxReturnCode reports a choice as a keyword result.
 */
#include "vqPromptForKeyword.h"
#include "vqCommandMessage_o.h"
#include <CJxString.h>
#include <CJxUserIO.h>

void vqPromptForKeyword::InitGet()
{
  CJxUserIO* io = GetJxUserIO();
  if (!io)
    return;
  std::vector<CJxString> global;
  std::vector<CJxString> local;
  for (vqKeyword const& keyword : m_keywords) {
    global.emplace_back(keyword.global);
    local.emplace_back(keyword.local);
  }
  // Both lists are filled in one loop, so the same index names the same keyword in each.
  io->Initget(m_initgetFlags, global, local);
  if (m_initgetFlags & vqPromptInit_UsePromptExplanation)
    if (vqCommandMessage_o* message = GetCommandMessage())
      io->SetPromptExplanation(CJxString(message->promptExplanation()));
}

int vqPromptForKeyword::DoUserInput()
{
  CJxUserIO* io = GetJxUserIO();
  if (!io)
    return -5001;
  const vqKeyword found = vqKeyword::FindByGlobal(m_keywords, m_defaultKeyword);
  const CJxString local(found.local);
  const CJxString text(m_prompt);
  // The prompt shows the default by its local name, while GetKeyword below receives the global
  // one.
  const CJxString rich = io->GetPromptKeyword(m_useDefault ? &local : nullptr, m_prompt.isEmpty() ? nullptr : &text);
  CJxString result;
  const int code =
    io->GetKeyword(rich, m_useDefault ? CJxString(found.global) : CJxString(), &result, nullptr, GetTrackers());
  m_resultKeyword = result.toQString();
  // Enter where no default is offered: the host hands it back as typed
  // input that is empty. That is no keyword: nothing was given.
  if (code == -5005 && result.empty())
    return 5000;
  return code;
}

void vqPromptForKeyword::SetJxReturnCode(int code)
{
  vqPrompt::SetJxReturnCode(code);
  // GetKeyword reports a chosen keyword with 5100, which the base would file as a plain value.
  if (code == 5100)
    m_resultType = vqPromptResultType_Keyword;
  else
    m_resultKeyword.clear();
}
