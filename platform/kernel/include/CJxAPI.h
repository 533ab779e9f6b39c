#pragma once
// The host C interface as the command engine sees it: the notifications
// sent to its client around every command.
#include "JxKernelExport.h"

class JXKERNEL_API CJxAPI {
public:
  virtual ~CJxAPI();
  virtual int krti_notify(int code, const wchar_t* text) = 0;
  virtual int krti_notify_short(int code, int value) = 0;
};

// The registered host interface object; null when none exists.
JXKERNEL_API CJxAPI* JXAPI();
JXKERNEL_API void SetJXAPI(CJxAPI* api);
