#include "CJxApplicationsImpl.h"
#include "CJxAppInfoImpl.h"
#include <algorithm>
#include "CJxApplication.h"
#include "CJxStartupSwitches.h"
#include <CJxDocument.h>
#include "CJxDocumentImpl.h"
#include "CJxLISPRadozuImpl.h"
#include "CJxScriptEngineImpl.h"
#include <CJxMessageBox.h>
#include <QCoreApplication>

void CJxApplicationsImpl::ExecuteDocumentStartup(CJxDocument* document)
{
  if (!document || !document->GetJxDatabase() || !GetApp())
    return;
  const CJxDocumentPtr keep(document);
  CJxStartupSwitches* switches = GetApp()->GetStartupSwitches();
  // The drawing's LISP start-up (S::STARTUP).
  if (CJxDocumentImpl* impl = dynamic_cast<CJxDocumentImpl*>(document))
    impl->GetJxLISPRadozu()->RunStartup();

  CJxString command;
  const CJxString script = switches->GetScript();
  if (!script.empty()) {
    command = CJxString(L"_LOADSCRIPT ") + script + L"\n";
    switches->SetScript(CJxString());
  }
  CJxSystemServicesImpl* services = GetApp()->GetJxSystemServicesImpl();
  // Headless, the script is the run's only input: one that cannot be read
  // ends the run (its message is out), and so does the end of one that ran.
  const bool batch = CJxMessageBox::isHeadless() && (!command.empty() || switches->IsScriptMissing());
  if (batch && command.empty()) {
    services->ExitApplication(CJxSystemServicesImpl::kExitStartupFileUnusable);
    return;
  }
  if (!command.empty()) {
    const int stoppedBefore = CJxScriptEngineImpl::StoppedScripts();
    CJxSystemServices::CJxExpressionParserData data;
    data.m_bSuppressSystemOutput = true;
    data.m_bSuppressCommandOutput = true;
    services->SendStringToExecute(command, &data);
    if (batch && !services->IsApplicationExiting()) {
      if (CJxScriptEngineImpl::StoppedScripts() != stoppedBefore) {
        services->WriteLine(CJxString(QCoreApplication::translate(
                              "CJxApplicationsImpl", "The script did not run to its end: a line failed or a command was cancelled.")),
                            nullptr);
        services->SetFailureStatus(CJxSystemServicesImpl::kExitScriptStopped);
      }
      services->RequestQuit();
    }
  }
  // The script may have closed the drawing.
  if (!switches->IsHidden() && keep->IsValid())
    LoadMNL(document);
}

void CJxApplicationsImpl::LoadMNL(CJxDocument*)
{
  // Menu LISP files belong to the loaded user-interface groups; none are
  // loaded in this build.
}

CJxApplicationsImpl::CJxApplicationsImpl() = default;
CJxApplicationsImpl::~CJxApplicationsImpl() = default;

CJxAppInfoImpl* CJxApplicationsImpl::Add(const CJxString& path)
{
  m_entries.emplace_back(new CJxAppInfoImpl(path));
  return m_entries.back().get();
}

CJxAppInfo* CJxApplicationsImpl::GetAppInfo(int index) const
{
  return index >= 0 && index < GetAppCount() ? m_entries[size_t(index)].get() : nullptr;
}

CJxAppInfo* CJxApplicationsImpl::FindApplication(const CJxString& name) const
{
  for (const auto& entry : m_entries)
    if (entry->GetFileName().equalNoCase(name))
      return entry.get();
  for (const auto& entry : m_entries)
    if (entry->GetType() == CJxAppInfo::kKitModule &&
        (entry->GetAppName().equalNoCase(name) || entry->GetAppName().equalNoCase(name + L".TX")))
      return entry.get();
  return nullptr;
}

CJxAppInfo* CJxApplicationsImpl::LoadApplication(CJxDocument* document, const CJxString& name)
{
  CJxAppInfo* entry = FindApplication(name);
  const bool fresh = !entry;
  if (fresh)
    entry = Add(name);
  entry->Load(document);
  const auto pair = std::make_pair(document, entry);
  if (std::find(m_mapping.begin(), m_mapping.end(), pair) == m_mapping.end())
    m_mapping.push_back(pair);
  if (fresh)
    entry->SetLoadReasons(CJxAppInfo::kCommand);
  return entry;
}

bool CJxApplicationsImpl::UnloadApplication(CJxDocument* document, const CJxString& name)
{
  CJxAppInfo* entry = FindApplication(name);
  if (!entry)
    return false;
  const bool unloaded = entry->Unload(document);
  m_mapping.erase(std::remove(m_mapping.begin(), m_mapping.end(), std::make_pair(document, entry)), m_mapping.end());
  return unloaded;
}

std::vector<CJxAppInfo*> CJxApplicationsImpl::GetApplicationsByDocument(CJxDocument* document) const
{
  std::vector<CJxAppInfo*> apps;
  for (const auto& pair : m_mapping)
    if (pair.first == document)
      apps.push_back(pair.second);
  return apps;
}

void CJxApplicationsImpl::RemoveFromMapping(CJxDocument* document)
{
  m_mapping.erase(std::remove_if(m_mapping.begin(), m_mapping.end(),
                                 [document](const std::pair<CJxDocument*, CJxAppInfo*>& p) { return p.first == document; }),
                  m_mapping.end());
}
