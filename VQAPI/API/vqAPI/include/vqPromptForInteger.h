#pragma once
// vqPromptForInteger: asks the host for a number (int).
#include "vqPromptForValue.h"
#include <CJxString.h>

class vqPromptForInteger : public vqPromptForValue<int>
{
public:
  explicit vqPromptForInteger(int defaultValue = 0)
    : vqPromptForValue<int>(defaultValue)
  {
  }
  ~vqPromptForInteger() override;

  int DoUserInput() override;
  CJxString MakeJxPrompt() const;
};
