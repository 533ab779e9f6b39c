#pragma once
// vqCommandMessage_o: the command-line messages and prompts of the
// automation interface (type id 20); a service object of the application.
#include <vqCommandMessage_d.h>

class vqCommandMessage_o : public vqCommandMessage_d
{
public:
  explicit vqCommandMessage_o(vqObject* parent);
  ~vqCommandMessage_o() override;

  int IsSame(vqCommandMessage* other) override;
  // Writes the text as one line on the command line of the active document;
  // 0, writing nothing, when no document is active.
  int PrintLine(QString const& text) override;
};
