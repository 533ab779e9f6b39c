#pragma once
// vqPromptForString: asks for a text; with ignore-spaces a space is part of
// the text instead of ending it.
#include "vqPromptForValue.h"
#include <CJxString.h>

class vqPromptForString : public vqPromptForValue<QString>
{
public:
  explicit vqPromptForString(QString const& defaultValue = QString())
    : vqPromptForValue<QString>(defaultValue)
  {
  }
  ~vqPromptForString() override;

  int DoUserInput() override;
  CJxString MakeJxPrompt() const;

  bool m_ignoreSpaces = false;
};
