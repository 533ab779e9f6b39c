#pragma once
// vqPromptForDouble: asks the host for a number (double).
#include "vqPromptForValue.h"
#include <CJxString.h>

class vqPromptForDouble : public vqPromptForValue<double>
{
public:
  explicit vqPromptForDouble(double defaultValue = 0)
    : vqPromptForValue<double>(defaultValue)
  {
  }
  ~vqPromptForDouble() override;

  int DoUserInput() override;
  CJxString MakeJxPrompt() const;
};
