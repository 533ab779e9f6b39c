#pragma once
// vqPromptForAngle: asks for an angle, measured from the prompt's base
// point when there is one. A default beyond a full turn either way is
// refused before the host is asked.
#include "vqPromptForValue.h"
#include <CJxString.h>

class vqPromptForAngle : public vqPromptForValue<double>
{
public:
  explicit vqPromptForAngle(double defaultValue = 0)
    : vqPromptForValue<double>(defaultValue)
  {
  }
  ~vqPromptForAngle() override;

  bool ValidateParams() override;
  int DoUserInput() override;
  CJxString MakeJxPrompt() const;
};
