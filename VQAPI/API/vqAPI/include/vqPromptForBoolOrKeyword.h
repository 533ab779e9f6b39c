#pragma once
// vqPromptForBoolOrKeyword: a yes/no question among further keywords; the
// true and false words are found among the keywords by their global text.
#include "vqPromptForBool.h"

class vqPromptForBoolOrKeyword : public vqPromptForBool
{
public:
  vqPromptForBoolOrKeyword(QString const& trueText, QString const& falseText, QList<vqKeyword> const& keywords,
                           bool defaultAnswer);

  // The true or the false word gives a value answer; another keyword stays
  // a keyword answer with the answer false.
  void SetJxReturnCode(int code) override;
};
