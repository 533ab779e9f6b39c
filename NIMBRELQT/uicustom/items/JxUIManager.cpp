#include "JxUIManager.h"
#include "CJxApplication.h"
#include "CJxSystemServicesImpl.h"
#include <CJxString.h>
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <QUuid>

CJxUI* JxGetUI()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxUI() : nullptr;
}

CJxUIImpl* JxGetUIImpl() { return GetApp() ? GetApp()->GetJxSystemServicesImpl()->GetJxUIImpl() : nullptr; }

CJxString JxCreateUniqueID()
{
  if (CJxUI* ui = JxGetUI())
    return ui->CreateUniqueID();
  return CJxString(QUuid::createUuid().toString());
}
