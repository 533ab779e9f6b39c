/*
 * Reaches the manager, the main window and the host through the registered system services, so a
 * model used without them gets null pointers or values made locally.
 */
#include "JxUIManager.h"
#include <CJxHostAppServices.h>
#include <CJxLanguageManager.h>
#include <CJxMainFrame.h>
#include <CJxString.h>
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <QDir>
#include <QUuid>

CJxUI* JxGetUI()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxUI() : nullptr;
}

CJxMainFrame* JxGetMainFrame()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetMainFrame() : nullptr;
}

CJxString JxCreateUniqueID()
{
  if (CJxUI* ui = JxGetUI())
    return ui->CreateUniqueID();
  return CJxString(QUuid::createUuid().toString());
}

CJxString JxGetLanguageFolder(int* language)
{
  int id = 0;
  if (language) {
    id = *language;
  } else if (CJxSystemServices* services = GetJxSystemServices()) {
    // The cast yields null for another kind of host; the id then stays 0 and falls to the system
    // language below.
    if (auto* host = dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()))
      id = host->getLANGUAGE();
  }
  if (id == 0)
    id = GetLanguageManager()->GetSystemLangId();
  return CJxString(GetLanguageManager()->GetInfoByLangId(id).folder) + CJxString(QString(QDir::separator()));
}
