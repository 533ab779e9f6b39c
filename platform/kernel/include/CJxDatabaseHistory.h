#pragma once
// A drawing's table of named history stacks.
#include "JxKernelExport.h"
#include "CJxString.h"

class CJxHistoryStack;

class JXKERNEL_API CJxDatabaseHistory {
public:
  virtual ~CJxDatabaseHistory() = default;
  // The stack stored under the name; null when none.
  virtual CJxHistoryStack* Get(const CJxString& name) = 0;
  // Stores the stack under the name (owned), replacing what was there.
  virtual void Add(const CJxString& name, CJxHistoryStack* stack) = 0;
};
