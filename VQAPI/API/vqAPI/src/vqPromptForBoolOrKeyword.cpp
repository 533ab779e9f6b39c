/*
 * Asks a yes-or-no question that also accepts further keywords, and reports yes or no as a value
 * and the others as keywords.
 */
#include "vqPromptForBoolOrKeyword.h"

vqPromptForBoolOrKeyword::vqPromptForBoolOrKeyword(QString const& trueText, QString const& falseText,
                                                   QList<vqKeyword> const& keywords, bool defaultAnswer)
{
  m_defaultAnswer = defaultAnswer;
  m_keywords = keywords;
  for (vqKeyword const& keyword : keywords) {
    const QString text = vqKeyword::ToUser(keyword.global);
    if (text == trueText)
      m_trueKeyword = keyword;
    if (text == falseText)
      m_falseKeyword = keyword;
  }
  m_defaultKeyword = defaultAnswer ? m_trueKeyword.global : m_falseKeyword.global;
}

void vqPromptForBoolOrKeyword::SetJxReturnCode(int code)
{
  // The base sets m_answer from m_resultKeyword, so it must run before the keyword is cleared
  // below. With Yes, No and Undo, Yes ends as a value, while Undo stays a keyword.
  vqPromptForBool::SetJxReturnCode(code);
  if (m_resultType == vqPromptResultType_Keyword &&
      (m_resultKeyword.compare(m_trueKeyword.global, Qt::CaseInsensitive) == 0 ||
       m_resultKeyword.compare(m_falseKeyword.global, Qt::CaseInsensitive) == 0)) {
    m_resultType = vqPromptResultType_Value;
    m_resultKeyword.clear();
  }
}
