#pragma once
// The family's assertion reporter: a failed internal expectation, named by
// its source file and the text of the condition. The report goes to the
// kit's assertion hook; the caller then goes on as it would without it.
#include "JxKernelExport.h"

JXKERNEL_API void NimbrelAssertFuncW(const wchar_t* expression, const wchar_t* fileName, int lineNumber);

#define NIMBREL_ASSERT(cond)                                                   \
  do {                                                                         \
    if (!(cond))                                                               \
      NimbrelAssertFuncW(L## #cond, L"" __FILE__, __LINE__);                   \
  } while (0)
