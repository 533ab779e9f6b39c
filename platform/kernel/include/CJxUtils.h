#pragma once
// Process-wide helpers of the framework: folders, environment, assertions.
#include "JxKernelExport.h"
#include "CJxString.h"

class JXKERNEL_API CJxUtilsBase {
public:
  // The value of an environment variable; found says whether it is set.
  static CJxString getenv(const char* name, bool* found);
};

class JXKERNEL_API CJxUtils : public CJxUtilsBase {
public:
  // The application folder published with SetApplicationDirPath (else the
  // folder of the running program).
  static CJxString applicationDirPath();
  static CJxString applicationFilePath();
  static CJxString workingDirPath();
};

JXKERNEL_API void SetApplicationDirPath(const CJxString& path);
JXKERNEL_API void SetApplicationFilePath(const CJxString& path);
// The folder that relative file names of the family's libraries start from.
JXKERNEL_API void SetWorkingDirPath(const CJxString& path);

// Assertion reports of the family's libraries.
JXKERNEL_API void SetIgnoreAll(bool ignore);
JXKERNEL_API bool IsIgnoreAll();
JXKERNEL_API void UseCustomAssert(bool use);
JXKERNEL_API bool IsCustomAssert();

class JXKERNEL_API CJxUtilsMacNative {
public:
  // Hides or shows every top-level window of the process.
  static void ShowHideThisProcess(bool show);
};

namespace NJxLanguageUtilsMacNative {
// The user's preferred language as a locale name ("en_US").
JXKERNEL_API CJxString getLanguagePList();
// The numeric language code of the user interface for a locale name.
JXKERNEL_API int convertToLanguageProfile(const CJxString& localeName);
}

class JXKERNEL_API CJxAssistant {
public:
  static CJxAssistant* Instance();
  // Ends the assistant's background work before the modules go.
  void terminate() { m_terminated = true; }
  bool isTerminated() const { return m_terminated; }
private:
  bool m_terminated = false;
};
