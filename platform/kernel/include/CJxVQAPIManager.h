#pragma once
// The automation module's manager, registered by the module when it loads.
#include "JxKernelExport.h"
#include "CJxString.h"

class OdEdCommand;
class CJxDocument;

class JXKERNEL_API CJxVQAPIManager {
public:
  virtual ~CJxVQAPIManager();
  virtual bool InitVqApi() = 0;
  virtual void UninitVqApi() = 0;
  virtual bool IsVqApiEnabled() const = 0;
  virtual bool fCJxStartupSwitches_GetValue_SetActivexMode() = 0;
  virtual bool fCJxCommandOpenVq_processDllFile(const CJxString& path) = 0;
  virtual bool fCJxEditorReactorImpl_commandWillStart_SkipUndoRecording(OdEdCommand* cmd, CJxDocument* doc) = 0;
};

JXKERNEL_API void SetJxVQAPIManager(CJxVQAPIManager* manager);
JXKERNEL_API CJxVQAPIManager* GetJxVQAPIManager();

class JXKERNEL_API CJxVQAPIHelper {
public:
  virtual ~CJxVQAPIHelper();
};
JXKERNEL_API void SetVQAPIHelper(CJxVQAPIHelper* helper);
JXKERNEL_API CJxVQAPIHelper* GetVQAPIHelper();
