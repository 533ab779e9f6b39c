#include "CODASystemServices.h"
#include <CJxSystemServices.h>
#include <CJxMainFrame.h>
#include <OdKit.h>
#include <OdRxModule.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <QWidget>
#include <unistd.h>
#include "CJxApplication.h"
#include "CJxMainWindowImpl.h"

CODASystemServices::CODASystemServices() = default;
CODASystemServices::~CODASystemServices() { m_modules.clear(); }

bool CODASystemServices::accessFile(const OdString& name, int accessMode)
{
  return OdRxSystemServices::accessFile(name, accessMode);
}

OdCodePageId CODASystemServices::systemCodePage() const
{
  CJxSystemServices* hub = GetJxSystemServices();
  return hub ? hub->GetSystemCodepage() : CP_UNDEFINED;
}

OdRxModule* CODASystemServices::loadModule(const OdString& moduleName, bool silent)
{
  const OdString key = createModuleName(CJxString(moduleName)).toOdString();
  auto it = m_modules.find(key);
  if (it != m_modules.end())
    return it->second;

  CJxStatusBar* statusBar = nullptr;
  QWidget* statusWidget = nullptr;
  if (CJxSystemServices* hub = GetJxSystemServices()) {
    if (CJxMainFrame* frame = hub->GetMainFrame()) {
      statusBar = frame->GetStatusBar();
      if (GetApp() && GetApp()->GetMainFrameImpl())
        statusWidget = GetApp()->GetMainFrameImpl()->GetStatusBarWidget();
    }
  }
  const bool announce = statusBar && QCoreApplication::instance() &&
                        QThread::currentThread() == QCoreApplication::instance()->thread();
  CJxString saved;
  if (announce) {
    saved = statusBar->GetText(true);
    statusBar->SetText(CJxString(QCoreApplication::translate("CODASystemServices", "Loading %1...")
                                   .arg(QString::fromStdWString(key.str()))), true);
    if (statusWidget)
      statusWidget->repaint();
  }
  const OdAssertFuncPtr previous = odSetAssertFunc(nullptr);
  OdRxModule* module = nullptr;
  try {
    module = OdRxSystemServices::loadModule(key, silent);
  } catch (...) {
    odSetAssertFunc(previous);
    if (announce) {
      statusBar->SetText(saved, true);
      if (statusWidget) statusWidget->repaint();
    }
    throw;
  }
  odSetAssertFunc(previous);
  if (announce) {
    statusBar->SetText(saved, true);
    if (statusWidget)
      statusWidget->repaint();
  }
  m_modules[key] = module;
  return module;
}

void CODASystemServices::unloadModule(OdRxModule* module)
{
  if (!module)
    return;
  const OdString key = createModuleName(CJxString(module->moduleName())).toOdString();
  if (m_modules.erase(key) == 0) {
    const QString fileName = QFileInfo(QString::fromStdWString(key.str())).fileName();
    m_modules.erase(OdString(fileName.toStdWString()));
  }
  OdRxSystemServices::unloadModule(module);
}

void CODASystemServices::warning(const char* group, const OdString& message)
{
  if (group && *group && std::string(group) == "FNTSUBST")
    return;
  OdString text = message + L"\n";
  text.replace(L"AcDb", L"");
  text.replace(L"AUDIT", L"CHECK");
  if (CJxSystemServices* hub = GetJxSystemServices())
    hub->WriteLine(CJxString(text), nullptr);
}
