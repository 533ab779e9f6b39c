#include "CJxUIImpl.h"
#include "CJxApplication.h"
#include "CJxHostAppServicesImpl.h"
#include <CJxLanguageManager.h>
#include <QDir>

CJxString CJxUIImpl::GetLanguage(int* language)
{
  int id = 0;
  if (language) {
    id = *language;
  } else if (GetApp() && GetApp()->GetJxSystemServicesImpl()->GetHostAppServicesImpl()) {
    id = GetApp()->GetJxSystemServicesImpl()->GetHostAppServicesImpl()->getLANGUAGE();
  }
  if (id == 0)
    id = GetLanguageManager()->GetSystemLangId();
  return CJxString(GetLanguageManager()->GetInfoByLangId(id).folder) + CJxString(QString(QDir::separator()));
}
