#pragma once
// vqPromptForBool: a yes/no question asked as two keywords, the true one
// first; the answer is whether the true keyword was chosen.
#include "vqPromptForKeyword.h"

class vqPromptForBool : public vqPromptForKeyword
{
public:
  vqPromptForBool();
  vqPromptForBool(vqKeyword const& trueKeyword, vqKeyword const& falseKeyword, bool defaultAnswer);

  void SetJxReturnCode(int code) override;

  bool m_answer = false;
  bool m_defaultAnswer = false;
  vqKeyword m_trueKeyword;
  vqKeyword m_falseKeyword;
};
