#pragma once
// The family's assertion reporter: a failed internal expectation, named by
// its source file, its line and the text of the condition, goes to the log
// unless the user asked to ignore assertions (or the call site's own flag
// says so); the caller then goes on as it would without it.
#include "JxKernelExport.h"

JXKERNEL_API void NimbrelAssertFuncW(const wchar_t* expression, const wchar_t* fileName, int lineNumber);
// The narrow form: the file and line first, then the condition, an optional
// message, and the call site's flag (true: this site is ignored), which
// may be null.
JXKERNEL_API void NimbrelAssertFuncA(const char* fileName, int lineNumber, const char* expression,
                                     const char* message, bool* ignoreThis);

#define NIMBREL_ASSERT(cond)                                                   \
  do {                                                                         \
    if (!(cond))                                                               \
      NimbrelAssertFuncW(L## #cond, L"" __FILE__, __LINE__);                   \
  } while (0)
