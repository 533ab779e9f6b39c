#include "CJxAppInfoImpl.h"
#include <CJxAPI.h>
#include <CJxDocument.h>
#include <CJxResources.h>
#include <CJxVQAPIManager.h>
#include <QFileInfo>

CJxAppInfoImpl::CJxAppInfoImpl(const CJxString& path) : m_fileName(path)
{
  const QFileInfo info(path.toQString());
  QString suffix = info.suffix();
  if (!suffix.isEmpty())
    suffix.prepend(QLatin1Char('.'));
  m_appName = CJxString((info.completeBaseName() + suffix).toUpper());
  m_type = TypeOfPath(path);
}

int CJxAppInfoImpl::TypeOfPath(const CJxString& path)
{
  const QString suffix = QFileInfo(path.toQString()).suffix().toLower();
  if (suffix == QLatin1String("lsp") || suffix == QLatin1String("mnl"))
    return kLisp;
  // Add-in libraries: ".so" here, as ".dylib" on the Mac.
  if (suffix == QLatin1String("so") || suffix == QLatin1String("dylib"))
    return kAddIn;
  if (suffix == QLatin1String("tx"))
    return kKitModule;
  return kNone;
}

bool CJxAppInfoImpl::Load(CJxDocument* document)
{
  bool loaded = false;
  switch (m_type) {
  case kAddIn: {
    CJxResources* resources = GetJxResources();
    CJxVQAPIManager* manager = GetJxVQAPIManager();
    loaded = resources && resources->IsAutomationModuleEnabled() && manager &&
             manager->fCJxCommandOpenVq_processDllFile(m_fileName);
    break;
  }
  case kLisp: {
    CJxAPI* api = document ? document->GetJxAPI() : nullptr;
    loaded = !api || api->krt_loadW(m_fileName.c_str()) == 5100;
    break;
  }
  default:
    loaded = false;
    break;
  }
  m_status = loaded ? kLoaded : kLoadFailed;
  return loaded;
}

bool CJxAppInfoImpl::Unload(CJxDocument*)
{
  if (m_status != kLoaded)
    return true;
  if (m_type == kLisp) {
    m_status = kNotLoaded;
    return true;
  }
  return false;
}
