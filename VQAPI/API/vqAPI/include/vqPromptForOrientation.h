#pragma once
// vqPromptForOrientation: asks for an orientation, measured from the prompt's base
// point when there is one. A default beyond a full turn either way is
// refused before the host is asked.
#include "vqPromptForValue.h"
#include <CJxString.h>

class vqPromptForOrientation : public vqPromptForValue<double>
{
public:
  explicit vqPromptForOrientation(double defaultValue = 0)
    : vqPromptForValue<double>(defaultValue)
  {
  }
  ~vqPromptForOrientation() override;

  bool ValidateParams() override;
  int DoUserInput() override;
  CJxString MakeJxPrompt() const;
};
