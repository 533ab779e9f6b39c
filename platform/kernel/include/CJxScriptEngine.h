#pragma once
// A document's script engine: runs script files as typed input.
#include "JxKernelExport.h"
#include "CJxString.h"

class JXKERNEL_API CJxScriptEngine {
public:
  virtual ~CJxScriptEngine() = default;
  // Reads the file and leaves its lines to run after the current command;
  // false when the file cannot be opened.
  virtual bool LoadScript(const CJxString& path) = 0;
  virtual void PauseScript() = 0;
  virtual void ResumeScript() = 0;
  // Loads the last script again.
  virtual void Restart() = 0;
  // A script runs.
  virtual bool IsActive() const = 0;
};
