/*
 * Asks a yes-or-no question as a choice between two keywords and stores the answer as a bool.
 */
#include "vqPromptForBool.h"

vqPromptForBool::vqPromptForBool()
  : m_trueKeyword(vqKeyword::FromUser(QString(), QString()))
  , m_falseKeyword(vqKeyword::FromUser(QString(), QString()))
{
}

vqPromptForBool::vqPromptForBool(vqKeyword const& trueKeyword, vqKeyword const& falseKeyword, bool defaultAnswer)
  : vqPromptForKeyword(QList<vqKeyword>{trueKeyword, falseKeyword})
  , m_defaultAnswer(defaultAnswer)
  , m_trueKeyword(trueKeyword)
  , m_falseKeyword(falseKeyword)
{
  m_defaultKeyword = defaultAnswer ? trueKeyword.global : falseKeyword.global;
}

void vqPromptForBool::SetJxReturnCode(int code)
{
  // The base call comes first, as it clears m_resultKeyword for codes other than 5100. For those,
  // m_answer keeps its former value.
  vqPromptForKeyword::SetJxReturnCode(code);
  // A default taken with Enter comes back in upper case.
  if (code == 5100)
    m_answer = m_resultKeyword.compare(m_trueKeyword.global, Qt::CaseInsensitive) == 0;
}
