// The add-in manager dialog run by the application object.
#include "vqAddinMangerDlg.h"
#include "vqApplication_o.h"
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>

bool vqApplication_o::callAddInsMenu()
{
  vqApplication_o* application = GetVqApplication();
  if (!application)
    return false;
  application->showAddinMgrDlg();
  return true;
}

void vqApplication_o::showAddinMgrDlg()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  vqAddinMangerDlg dialog(&m_AddinMgr, frame ? frame->GetQWidget() : nullptr);
  dialog.run();
}
