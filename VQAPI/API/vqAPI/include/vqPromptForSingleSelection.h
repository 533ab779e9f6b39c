#pragma once
// vqPromptForSingleSelection: one entity, picked.
#include "vqPromptForSelectionBase.h"

class vqPromptForSingleSelection : public vqPromptForSelectionBase
{
public:
  int DoSelection() override;
};
