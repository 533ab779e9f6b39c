#pragma once
// Runs a command given as a chain of the kit's result buffers in a document,
// synchronously, without an undo record of its own.
#include <vqEnums.h>
#include <OdResBuf.h>

class CJxDocument;

class vqCommandRun
{
public:
  // 0 at once without an API application object or without a drawing in
  // the document. Otherwise runs the chain through the host's command
  // processing (the host ends it); with hidden set the command echo is off
  // while it runs. A cancelled run sets the error to Canceled and answers 1;
  // another result sets it to Succeeded and answers 1 only for the normal
  // end (5000); no result answers 0 and leaves the error alone.
  static int runCommand(CJxDocument* document, OdResBufPtr chain, bool hidden, vqRunCommandError_e* error,
                        bool suppressNames);
};
