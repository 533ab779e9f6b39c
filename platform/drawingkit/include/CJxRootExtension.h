#pragma once
// The root extension: the host's say on vetoes of a starting command and
// its log of the kit's errors. The command stack lets its reactors veto a
// command (AllowVeto before it tells them a command will start, IsVeto
// after); every OdError the kit raises is handed to ExceptionCallback.
// Without an installed extension nothing is vetoed and nothing logged.
#include "OdArray.h"
#include "OdRxObject.h"
#include "OdString.h"

class OdError;

// The reactors a command start was told to: the command stack's and then
// the editor's (the host's editor reactors are among the latter).
typedef OdArray<OdRxObjectPtr> OdRxObjectPtrArray;

class ODKIT_API CJxRootExtension {
public:
  CJxRootExtension() = default;
  virtual ~CJxRootExtension();

  // Whether one of the reactors vetoed the command; false by default.
  virtual bool IsVeto(const OdRxObjectPtrArray& reactors);
  // Lets the reactors veto the next command; answers whether vetoes are
  // heard (false by default: nobody is asked).
  virtual bool AllowVeto(const OdRxObjectPtrArray& reactors);
  // An error raised (file and line of the raise when known; null when not).
  virtual void ExceptionCallback(const OdError* error, const OdString* file, const OdString* line);
  virtual void ExceptionCallback(const OdString* message, const OdString* file, const OdString* line);

private:
  CJxRootExtension(const CJxRootExtension&) = delete;
  CJxRootExtension& operator=(const CJxRootExtension&) = delete;
};

// Installed at the start of the kit, removed (null) at its end.
ODKIT_API void SetJxRootExtension(CJxRootExtension* extension);
ODKIT_API CJxRootExtension* GetJxRootExtension();
