#pragma once
// vqVQAPIManager: the manager through which the host starts and stops the
// automation interface and asks it at three points of its own work.
#include <CJxVQAPIManager.h>

class vqVQAPIManager : public CJxVQAPIManager
{
public:
  vqVQAPIManager();
  ~vqVQAPIManager() override;

  bool InitVqApi() override;
  bool UninitVqApi() override;
  bool IsVqApiEnabled() const override;
  bool fCJxEditorReactorImpl_commandWillStart_SkipUndoRecording(OdEdCommand* cmd, CJxDocument* doc) override;
  bool fCJxStartupSwitches_GetValue_SetActivexMode() override;
  bool fCJxCommandOpenVq_processDllFile(const CJxString& path) override;
};
