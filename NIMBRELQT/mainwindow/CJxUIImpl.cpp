#include "CJxUIImpl.h"
#include "CJxApplication.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxMainWindowImpl.h"
#include <CJxLanguageManager.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemServices.h>
#include <QDir>
#include <QToolBar>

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

int CJxUIImpl::GetToolbarIconSize() const
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  if (!preferences)
    return -1;
  CJxPreferencesDisplay* display = preferences->Display();
  return display->GetUseLargeToolbarsButtons() ? display->GetLargeToolbarsIconSize() : display->GetSmallToolbarsIconSize();
}

void CJxUIImpl::UpdateToolbarsInternals()
{
  CJxMainWindowImpl* window = GetApp() ? GetApp()->GetMainFrameImpl() : nullptr;
  if (!window)
    return;
  const int size = GetToolbarIconSize();
  if (size <= 0)
    return;
  window->setIconSize(QSize(size, size));
  for (QToolBar* toolbar : window->findChildren<QToolBar*>())
    toolbar->setIconSize(QSize(size, size));
}
