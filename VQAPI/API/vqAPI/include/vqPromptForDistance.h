#pragma once
// vqPromptForDistance: asks for a distance, measured from the prompt's base
// point when there is one; distances are never negative.
#include "vqPromptForValue.h"
#include <CJxString.h>

class vqPromptForDistance : public vqPromptForValue<double>
{
public:
  explicit vqPromptForDistance(double defaultValue = 0)
    : vqPromptForValue<double>(defaultValue)
  {
  }
  ~vqPromptForDistance() override;

  // The API's flags with NoNeg added.
  void SetKrtFlags(int flags) override;
  int DoUserInput() override;
  CJxString MakeJxPrompt() const;
};
