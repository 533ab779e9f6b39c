#include "CJxApplicationsImpl.h"
#include "CJxAppInfoImpl.h"
#include "CJxApplication.h"
#include "CJxStartupSwitches.h"
#include "CJxDocumentImpl.h"
#include "CJxLISPRadozuImpl.h"
#include "CJxScriptEngineImpl.h"
#include <CJxAPI.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxFile.h>
#include <CJxDocumentManager.h>
#include <CJxFileData.h>
#include <CJxMessageBox.h>
#include <CJxResources.h>
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIIterator.h>
#include <JxResBufTwins.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QWidget>
#include <algorithm>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CJxApplicationsImpl", text); }

CJxDocumentManager* documentManager()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxDocumentManager() : nullptr;
}

CJxDocument* activeDocument()
{
  CJxDocumentManager* manager = documentManager();
  return manager ? manager->GetActiveDocument() : nullptr;
}

bool startedHidden() { return GetApp() && GetApp()->GetStartupSwitches()->IsHidden(); }

// The text as a LISP string literal: a backslash before every backslash and
// double quote, so that it can only be one string.
CJxString lispString(const CJxString& text)
{
  std::wstring quoted = L"\"";
  for (wchar_t c : text.str()) {
    if (c == L'\\' || c == L'"')
      quoted += L'\\';
    quoted += c;
  }
  return CJxString(quoted + L"\"");
}

// The drawing's LSPALOAD text, asked of its host interface.
CJxString lspaload(CJxAPI* api)
{
  krt_resbufW item{};
  if (!api || api->krt_getvarW(L"LSPALOAD", &item) != kRtNormal)
    return CJxString();
  CJxString value;
  if (item.restype == kRtString && item.resval.rstring) {
    value = CJxString(std::wstring(item.resval.rstring));
    api->krt_strfreeW(item.resval.rstring);
  }
  return value;
}

} // namespace

// --- the mapping

bool App2DocMapping::contains(CJxDocument* document, CJxAppInfo* entry) const
{
  return std::find(m_pairs.begin(), m_pairs.end(), Pair(document, entry)) != m_pairs.end();
}

void App2DocMapping::remove(CJxDocument* document, CJxAppInfo* entry)
{
  auto found = std::find(m_pairs.begin(), m_pairs.end(), Pair(document, entry));
  if (found != m_pairs.end())
    m_pairs.erase(found);
}

void App2DocMapping::removeApp(const CJxAppInfo* entry)
{
  m_pairs.erase(std::remove_if(m_pairs.begin(), m_pairs.end(), [entry](const Pair& p) { return p.second == entry; }),
                m_pairs.end());
}

void App2DocMapping::removeDoc(CJxDocument* document)
{
  m_pairs.erase(std::remove_if(m_pairs.begin(), m_pairs.end(), [document](const Pair& p) { return p.first == document; }),
                m_pairs.end());
}

std::vector<CJxAppInfo*> App2DocMapping::findAppsByDoc(CJxDocument* document) const
{
  std::vector<CJxAppInfo*> apps;
  for (const Pair& p : m_pairs)
    if (p.first == document)
      apps.push_back(p.second);
  return apps;
}

std::vector<CJxDocument*> App2DocMapping::findDocsByApp(const CJxAppInfo* entry) const
{
  std::vector<CJxDocument*> documents;
  for (const Pair& p : m_pairs)
    if (p.second == entry)
      documents.push_back(p.first);
  return documents;
}

// --- the manager

CJxApplicationsImpl::CJxApplicationsImpl() = default;

CJxApplicationsImpl::~CJxApplicationsImpl()
{
  if (m_recorderRegistered)
    if (CJxCIP* service = GetJxCIP()) {
      m_pluginRecorder.StopRecording();
      service->RemoveRecorder(&m_pluginRecorder);
    }
  Clear();
}

void CJxApplicationsImpl::GetStartupSuite(std::vector<CJxAppInfo*>& out) const
{
  out.clear();
  for (const auto& entry : m_entries)
    if (entry->GetLoadReasons() & CJxAppInfo::kStartup)
      out.push_back(entry.get());
}

void CJxApplicationsImpl::GetApplicationsByDocument(CJxDocument* document, std::vector<CJxAppInfo*>& out) const
{
  out = m_mapping.findAppsByDoc(document);
}

void CJxApplicationsImpl::GetExtendedApiModules(std::vector<CJxAppInfo*>& out) const
{
  out.clear();
  for (const auto& entry : m_entries)
    if (entry->GetType() == CJxAppInfo::kExtendedApi)
      out.push_back(entry.get());
}

CJxAppInfoImpl* CJxApplicationsImpl::Add(const CJxString& path)
{
  m_entries.emplace_back(new CJxAppInfoImpl(path));
  return m_entries.back().get();
}

void CJxApplicationsImpl::Remove(const CJxAppInfo* entry)
{
  auto found = std::find_if(m_entries.begin(), m_entries.end(),
                            [entry](const std::unique_ptr<CJxAppInfoImpl>& e) { return e.get() == entry; });
  if (found == m_entries.end())
    return;
  m_mapping.removeApp(entry);
  m_entries.erase(found);
}

void CJxApplicationsImpl::RemoveAll(int reasonMask)
{
  for (;;) {
    auto found = std::find_if(m_entries.begin(), m_entries.end(), [reasonMask](const std::unique_ptr<CJxAppInfoImpl>& e) {
      return (e->GetLoadReasons() & reasonMask) != 0;
    });
    if (found == m_entries.end())
      return;
    m_mapping.removeApp(found->get());
    m_entries.erase(found);
  }
}

void CJxApplicationsImpl::Clear()
{
  m_entries.clear();
  m_mapping.clear();
}

void CJxApplicationsImpl::updateMapping(CJxDocument* document, CJxAppInfo* entry)
{
  if (!m_mapping.contains(document, entry))
    m_mapping.add(document, entry);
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

CJxCIPPluginRecorder* CJxApplicationsImpl::GetPluginRecorder()
{
  CJxCIP* service = GetJxCIP();
  if (!service)
    return nullptr;
  if (!m_recorderRegistered) {
    service->AddRecorder(&m_pluginRecorder);
    m_recorderRegistered = true;
    m_pluginRecorder.StartRecording();
  }
  return &m_pluginRecorder;
}

CJxAppInfo* CJxApplicationsImpl::LoadApplication(CJxDocument* document, const CJxString& name)
{
  CJxAppInfo* entry = FindApplication(name);
  const bool fresh = !entry;
  if (fresh)
    entry = Add(name);
  const bool loaded = entry->Load(document);
  updateMapping(document, entry);
  if (loaded && GetJxCIP())
    if (CJxCIPPluginRecorder* recorder = GetPluginRecorder())
      recorder->OnPluginLoaded(entry);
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
  m_mapping.remove(document, entry);
  return unloaded;
}

void CJxApplicationsImpl::LoadModules(CJxDocument* document, int typeMask, int reasonMask)
{
  if (!m_initialized)
    return;
  // A load may run LISP that loads more: the list is walked by index.
  for (size_t i = 0; i < m_entries.size(); ++i) {
    CJxAppInfoImpl* entry = m_entries[i].get();
    if ((entry->GetType() & typeMask) && (entry->GetLoadReasons() & reasonMask)) {
      entry->Load(document);
      if (i < m_entries.size() && m_entries[i].get() == entry)
        updateMapping(document, entry);
    }
  }
}

void CJxApplicationsImpl::UnloadModules(CJxDocument* document, int typeMask, int reasonMask)
{
  if (!m_initialized)
    return;
  for (size_t i = m_entries.size(); i-- > 0;) {
    if (i >= m_entries.size())
      continue;
    CJxAppInfoImpl* entry = m_entries[i].get();
    if ((entry->GetType() & typeMask) && (entry->GetLoadReasons() & reasonMask)) {
      entry->Unload(document);
      m_mapping.remove(document, entry);
    }
  }
}

void CJxApplicationsImpl::Uninitialize()
{
  UnloadModules(activeDocument(), 15, 63);
  m_initialized = false;
}

bool CJxApplicationsImpl::Load(CJxSettings* settings, const CJxString& group)
{
  RemoveAll(59);
  if (settings) {
    CJxDocument* document = activeDocument();
    for (const CJxString& item : settings->GetGroups(group)) {
      const CJxString path = group + L"/" + item;
      CJxAppInfoImpl* entry = Add(CJxString(CJxAppInfoImpl::ReadText(settings, path, CJxAppInfoImpl::GetAppNameKey())));
      entry->Load(settings, path);
      updateMapping(document, entry);
    }
  }
  LoadStartupRx(nullptr);
  return true;
}

bool CJxApplicationsImpl::Save(CJxSettings* settings, const CJxString& group)
{
  if (!settings)
    return true;
  settings->RemoveGroup(CJxString(L"/applications"));
  int counter = 1;
  for (const auto& entry : m_entries) {
    if (entry->GetLoadReasons() == CJxAppInfo::kCommand)
      continue;
    entry->Save(settings, group + L"/Item" + CJxString(std::to_wstring(counter)));
    ++counter;
  }
  return true;
}

void CJxApplicationsImpl::LoadRxList(const CJxDatabase* database, const wchar_t* listName, const QString& extension,
                                     int type)
{
  CJxSystemServices* services = GetJxSystemServices();
  if (!services)
    return;
  const bool report = database != nullptr;
  const CJxString listPath = services->FindFile(CJxString(listName), report, nullptr, 0);
  if (listPath.empty())
    return;
  // Only a regular file is read: a named pipe of the list's name in a
  // support folder would hold the start.
  QFile file;
  if (!CJxFile::OpenRegularFile(file, listPath, QIODevice::ReadOnly | QIODevice::Text))
    return;
  QTextStream stream(&file);
  while (!stream.atEnd()) {
    QString line = stream.readLine();
    const QString suffix = QFileInfo(line).suffix();
    if (suffix.isEmpty() || suffix.compare(extension, Qt::CaseInsensitive) != 0)
      line += QLatin1Char('.') + extension;
    const CJxString entryName(QFileInfo(line).fileName());
    const CJxString located = services->FindFile(CJxString(line), report, nullptr, 0);
    if (located.empty() || FindApplication(entryName))
      continue;
    CJxAppInfoImpl* entry = Add(entryName);
    entry->SetType(type);
    entry->SetLoadReasons(CJxAppInfo::kLoad);
    entry->SetFileName(located);
  }
}

void CJxApplicationsImpl::LoadStartupRx(const CJxDatabase* database)
{
  if (startedHidden())
    return;
  LoadRxList(database, L"startup.rx", QStringLiteral("tx"), CJxAppInfo::kKitModule);
}

void CJxApplicationsImpl::LoadAcadRx(const CJxDatabase* database)
{
  LoadRxList(database, L"acad.rx", QStringLiteral("arx"), CJxAppInfo::kExtendedApi);
}

// --- profile changes

namespace {
template <class F> void forEachDocument(F f)
{
  CJxDocumentManager* manager = documentManager();
  if (!manager)
    return;
  for (OdUInt16 i = 0; i < manager->GetDocumentCount(); ++i)
    f(manager->GetDocumentByIndex(i));
}
} // namespace

void CJxApplicationsImpl::currentProfileWillChange(const CJxString&)
{
  forEachDocument([this](CJxDocument* d) { UnloadModules(d, 15, CJxAppInfo::kStartup); });
}

void CJxApplicationsImpl::currentProfileWillBeReset(const CJxString& name) { currentProfileWillChange(name); }

void CJxApplicationsImpl::currentProfileChanged(const CJxString&)
{
  forEachDocument([this](CJxDocument* d) { LoadModules(d, 15, CJxAppInfo::kStartup); });
}

void CJxApplicationsImpl::currentProfileReset(const CJxString& name) { currentProfileChanged(name); }

void CJxApplicationsImpl::currentProfileWillBeSaved(const CJxString&, CJxSettings* settings)
{
  Save(settings, GetKeyName());
}

void CJxApplicationsImpl::currentProfileWillBeLoaded(const CJxString&, CJxSettings* settings)
{
  Load(settings, GetKeyName());
}

// --- documents

void CJxApplicationsImpl::DocumentCreated(CJxDocument* document)
{
  if (QWidget* window = document ? document->GetDocumentWindow() : nullptr)
    window->setCursor(Qt::ArrowCursor);
}

void CJxApplicationsImpl::DocumentToBeDestroyed(CJxDocument* document)
{
  if (!document)
    return;
  CJxDatabase* database = document->GetJxDatabase();
  CJxAPI* api = document->GetJxAPI();
  if (database && api)
    api->krti_notify(6, database->GetFileData()->GetFileName().c_str());
  OnDocumentToBeDestroyed(document);
}

void CJxApplicationsImpl::DocumentDestroyed(CJxDocument* document, const CJxString& fileName)
{
  CJxAPI* api = document ? document->GetJxAPI() : nullptr;
  removeFromMapping(document);
  if (api)
    api->krti_notify(7, fileName.c_str());
}

// --- file dialog texts

CJxString CJxApplicationsImpl::FormatsFilterString() const
{
  QString filter = tr("Lisp Files (*.lsp *.mnl)") + QStringLiteral("&*.lsp;*.mnl&");
  // Add-in libraries are ".so" files here (".dylib" on the Mac).
  if (GetJxResources() && GetJxResources()->IsAutomationModuleEnabled())
    filter += tr("Add-ins (*.so *.dylib)") + QStringLiteral("&*.so;*.dylib&");
  return CJxString(filter + QLatin1Char('&'));
}

CJxString CJxApplicationsImpl::DefaultFormat() const { return CJxString(L"lsp"); }

CJxString CJxApplicationsImpl::FileDescription(const CJxString& path) const
{
  const QString suffix = QFileInfo(path.toQString()).suffix();
  auto is = [&suffix](const char* s) { return suffix.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; };
  if (is("lsp") || is("mnl") || is("vlx") || is("fas"))
    return CJxString(tr("Lisp file"));
  if (is("dylib"))
    return CJxString(tr("KRT dylib library"));
  if (is("so"))
    return CJxString(tr("KRT shared library"));
  if (is("tx"))
    return CJxString(tr("TX file"));
  return CJxString(suffix);
}

// --- the document start-up

void CJxApplicationsImpl::ExecuteDocumentStartup(CJxDocument* document)
{
  if (!document || !document->GetJxDatabase() || !GetApp())
    return;
  const CJxDocumentPtr keep(document);
  CJxStartupSwitches* switches = GetApp()->GetStartupSwitches();
  CJxSystemServicesImpl* services = GetApp()->GetJxSystemServicesImpl();
  const bool hidden = switches->IsHidden();
  // The drawing's LISP start-up (S::STARTUP).
  if (!hidden)
    if (CJxDocumentImpl* impl = dynamic_cast<CJxDocumentImpl*>(document))
      impl->GetJxLISPRadozu()->RunStartup();
  if (!hidden && keep->IsValid()) {
    CJxApplicationsImpl* manager = services->GetJxApplicationsImpl();
    // The LISP files of the start-up list (the add-in libraries on it are
    // the process's, not a drawing's: they are not loaded here).
    manager->LoadModules(document, CJxAppInfo::kLisp, CJxAppInfo::kStartup);
    if (keep->IsValid() && keep->GetJxDatabase()) {
      manager->LoadStartupRx(keep->GetJxDatabase());
      manager->LoadModules(document, CJxAppInfo::kKitModule, CJxAppInfo::kLoad);
    }
    CJxAPI* api = keep->IsValid() ? document->GetJxAPI() : nullptr;
    const CJxString file = lspaload(api);
    if (api && !file.empty()) {
      const CJxString expression = CJxString(L"(load ") + lispString(file) + L")";
      krt_resbufW* result = nullptr;
      api->krt_invoke_lispW(expression.c_str(), &result);
      api->krt_relrbW(result);
    }
  }

  CJxString command;
  const CJxString script = switches->GetScript();
  if (!script.empty()) {
    command = CJxString(L"_LOADSCRIPT ") + script + L"\n";
    switches->SetScript(CJxString());
  }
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
    // The script's loading is no input of the user's: not echoed either.
    data.m_bSuppressCommandNames = true;
    services->SendStringToExecute(command, &data);
    if (batch && !services->IsApplicationExiting()) {
      // A quit request that came while the script ran has ended it: the run
      // ends as that quit does, not as a script that failed.
      if (CJxScriptEngineImpl::StoppedScripts() != stoppedBefore && !services->IsQuitRequested()) {
        services->WriteLine(CJxString(QCoreApplication::translate(
                              "CJxApplicationsImpl", "The script did not run to its end: a line failed or a command was cancelled.")),
                            nullptr);
        services->SetFailureStatus(CJxSystemServicesImpl::kExitScriptStopped);
      }
      // The quit's own questions have no one to answer them either.
      CJxScriptEngineImpl::NoteRunInputEnded();
      services->RequestQuit();
    }
  }
  // The script may have closed the drawing.
  if (!hidden && keep->IsValid())
    LoadMNL(document);
}

void CJxApplicationsImpl::LoadMNL(CJxDocument* document)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxUI* ui = services ? services->GetJxUI() : nullptr;
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui ? ui->CreateGroupIterator() : nullptr);
  if (!groups || !document)
    return;
  const CJxDocumentPtr keep(document);
  // Menu LISP files of the loaded groups: beside the group's file, its base
  // name up to the first dot with ".mnl".
  for (; !groups->Done() && keep->IsValid(); groups->Next()) {
    CJxUIGroup* group = groups->GetItem();
    if (!group)
      continue;
    const QFileInfo info(group->GetFileName().toQString());
    if (group->GetFileName().empty())
      continue;
    const QString mnl =
      QDir::toNativeSeparators(info.path() + QDir::separator() + info.baseName() + QStringLiteral(".mnl"));
    CJxAPI* api = document->GetJxAPI();
    if (QFileInfo(mnl).isFile() && api && api->GetJxDatabase())
      api->krt_loadW(CJxString(mnl).c_str());
  }
}
