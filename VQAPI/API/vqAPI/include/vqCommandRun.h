#pragma once
// Runs a command given as a chain of the kit's result buffers in a document,
// synchronously, without an undo record of its own.
#include <vqEnums.h>
#include <OdResBuf.h>

class CJxDocument;

class vqCommandRun
{
public:
  // 0 at once without an API application object or with a document
  // without a drawing. Otherwise runs the chain through the host's command
  // processing (the host ends it) with no undo record of the API document;
  // hidden keeps the command out of the history and its names and echo off
  // (CMDECHO 0, else 1), quiet suppresses its output. The echo and the
  // no-undo flag are put back on every path, also when the command throws.
  // A cancelled run sets the error to Canceled and answers 1; the normal end
  // (5000) sets it to Succeeded and answers 1; a name that is no command or
  // another result sets it to InvalidCommand and answers 0; no result
  // answers 0 and leaves the error alone.
  static int runCommand(CJxDocument* document, OdResBufPtr chain, bool hidden, vqRunCommandError_e* error,
                        bool quiet);
};
