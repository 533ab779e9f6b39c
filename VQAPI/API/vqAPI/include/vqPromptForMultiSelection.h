#pragma once
// vqPromptForMultiSelection: any number of entities, selected as the host's
// interactive selection offers (picks, windows, fences, the selection
// keywords) until the user ends it.
#include "vqPromptForSelectionBase.h"

class vqPromptForMultiSelection : public vqPromptForSelectionBase
{
public:
  int DoSelection() override;
};
