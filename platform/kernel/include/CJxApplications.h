#pragma once
// The add-in applications manager as the framework and the host C interface
// see it: an application loaded or unloaded for a document by name. The
// application implements it; the system services hand out the one instance.
#include "JxKernelExport.h"
#include "CJxString.h"

class CJxAppInfo;
class CJxDocument;

class JXKERNEL_API CJxApplications {
public:
  virtual ~CJxApplications() = default;
  // Loads the application of that name for the document, entering it in
  // the manager's list first when it is not there; never null.
  virtual CJxAppInfo* LoadApplication(CJxDocument* document, const CJxString& name) = 0;
  // Unloads it for the document: true when it was found and unloaded.
  virtual bool UnloadApplication(CJxDocument* document, const CJxString& name) = 0;
};
