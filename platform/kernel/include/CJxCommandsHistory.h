#pragma once
// What a document's input histories tell the parts below the document (the
// drawing's variables): the names of the commands run in it.
#include "JxKernelExport.h"
#include "CJxString.h"

class JXKERNEL_API CJxCommandsHistory {
public:
  virtual ~CJxCommandsHistory() = default;
  // newest false: the last command name (an empty line repeats it); true:
  // the newest of the command names, after which a walk of them ends.
  virtual CJxString GetLastCommandName(bool newest) = 0;
};
