#pragma once
// vqPromptForValueOrKeyword<P>: the value prompt P accepting keywords too.
// The host asks for P's value; a typed keyword (or other text that is no
// value) comes back as -5005 and is fetched as the result keyword; Enter
// alone with no default offered is no answer at all.
#include "vqPromptForKeyword.h"
#include <CJxString.h>
#include <CJxUserIO.h>

template <class P>
class vqPromptForValueOrKeyword : public vqPromptForKeyword, public P
{
public:
  explicit vqPromptForValueOrKeyword(QList<vqKeyword> const& keywords)
    : vqPromptForKeyword(keywords)
  {
  }

  void SetKrtFlags(int flags) override { P::SetKrtFlags(flags); }
  bool ValidateParams() override { return P::ValidateParams(); }
  int DoUserInput() override { return P::DoUserInput(); }
  void InitGet() override { vqPromptForKeyword::InitGet(); }
  // Enter where no default is offered comes back as -5005 with nothing
  // typed: no keyword, and no value either, so the prompt got none.
  void SetJxReturnCode(int code) override
  {
    if (code == -5005) {
      CJxString text;
      if (CJxUserIO* io = this->GetJxUserIO())
        io->GetUserInput(&text);
      if (text.isEmpty())
        code = 5000;
      else
        this->m_resultKeyword = text.toQString();
    }
    vqPrompt::SetJxReturnCode(code);
  }
};
