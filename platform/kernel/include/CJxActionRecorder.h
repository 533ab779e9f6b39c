#pragma once
// A document's action recorder as the framework sees it.
#include "JxKernelExport.h"

class JXKERNEL_API CJxActionRecorder {
public:
  virtual ~CJxActionRecorder() = default;
  virtual bool IsRecording() const = 0;
  virtual bool IsPlaying() const = 0;
};
