#pragma once
// vqPromptForKeyword: asks for one of the prompt's keywords; the host
// answers a chosen keyword with 5100, reported as a keyword result.
#include "vqKeyword.h"
#include "vqPrompt.h"

class vqPromptForKeyword : public virtual vqPrompt
{
public:
  vqPromptForKeyword() = default;
  explicit vqPromptForKeyword(QList<vqKeyword> const& keywords)
    : m_keywords(keywords)
  {
  }

  bool ValidateParams() override { return true; }
  int DoUserInput() override;
  void SetJxReturnCode(int code) override;
  // The flags with both keyword lists, then the explanation when asked.
  void InitGet() override;

  QList<vqKeyword> m_keywords;
  // Global forms.
  QString m_defaultKeyword;
  QString m_resultKeyword;
};
