#include "CJxApplicationsImpl.h"
#include "CJxAppInfoImpl.h"
#include <algorithm>
#include "CJxApplication.h"
#include "CJxStartupSwitches.h"
#include <CJxDocument.h>
#include "CJxDocumentImpl.h"

void CJxApplicationsImpl::ExecuteDocumentStartup(CJxDocument* document)
{
  if (!document || !document->GetJxDatabase() || !GetApp())
    return;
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
  if (!command.empty()) {
    CJxSystemServices::CJxExpressionParserData data;
    data.m_bSuppressSystemOutput = true;
    data.m_bSuppressCommandOutput = true;
    GetApp()->GetJxSystemServicesImpl()->SendStringToExecute(command, &data);
  }
  if (!switches->IsHidden())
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
