#pragma once
// vqPromptForFilename: asks for a file name, in the file dialog when the
// host's FILEDIA says so, else on the command line.
#include "vqPromptForValue.h"
#include <CJxString.h>

class vqPromptForFilename : public vqPromptForValue<QString>
{
public:
  explicit vqPromptForFilename(QString const& defaultValue = QString())
    : vqPromptForValue<QString>(defaultValue)
  {
  }
  ~vqPromptForFilename() override;

  int DoUserInput() override;
  CJxString MakeJxPrompt() const;
};
