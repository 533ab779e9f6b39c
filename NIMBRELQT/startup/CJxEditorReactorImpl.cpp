#include "CJxEditorReactorImpl.h"
#include <CJxFileData.h>
#include "CJxApplication.h"
#include "CJxCommandContextImpl.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentWindow.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxMainSelectionSet.h"
#include "CJxMainWindowImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxStatusBarImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxUIImpl.h"
#include "CJxUserIOImpl.h"
#include "CKRTWrapper.h"
#include "JxCustomEvents.h"
#include <CJxCommandToken.h>
#include <CJxDocumentManager.h>
#include <CJxPropertiesWindow.h>
#include <OdDbDictionary.h>
#include <OdDbProxyEntity.h>
#include <OdError.h>
#include <OdRxDynamicLinker.h>
#include <CJxLanguageManager.h>
#include <CJxUtils.h>
#include <CJxVQAPIManager.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>

namespace {

CJxSystemServicesImpl* hub() { return GetApp() ? GetApp()->GetJxSystemServicesImpl() : nullptr; }

CJxHostAppServicesImpl* host()
{
  CJxSystemServicesImpl* services = hub();
  return services ? services->GetHostAppServicesImpl() : nullptr;
}

// The status bar; null without a main window or in automation mode, where
// nobody sees it.
CJxStatusBarImpl* statusBar()
{
  if (!GetApp() || GetApp()->IsActiveX())
    return nullptr;
  CJxMainWindowImpl* window = GetApp()->GetMainFrameImpl();
  return window ? window->GetStatusBarImpl() : nullptr;
}

CJxDocumentManager* documents()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxDocumentManager() : nullptr;
}

CJxDocumentImpl* documentOf(const OdDbDatabase* db)
{
  CJxDocumentManager* manager = documents();
  return manager && db ? dynamic_cast<CJxDocumentImpl*>(manager->GetJxDocument(db)) : nullptr;
}

CJxUserIOImpl* inputOf(CJxDocumentImpl* document) { return document ? document->GetJxUserIOImpl() : nullptr; }

// OSMODE's bit that suppresses the running object snaps, keeping them.
const OdInt16 kOsnapSuppressed = 0x4000;

CJxPropertiesWindow* propertiesWindow()
{
  CJxMainWindowImpl* window = GetApp() ? GetApp()->GetMainFrameImpl() : nullptr;
  return window ? window->GetPropertiesWindowImpl() : nullptr;
}

// DGN underlays: their definitions stand in the named-objects dictionary
// under this key, and each lists the references that show it as its
// persistent reactors. The kit keeps both as the file names them.
const wchar_t kDgnDefinitions[] = L"ACAD_DGNDEFINITIONS";
const wchar_t kDgnReference[] = L"DGNUNDERLAY";

// Every DGN reference of the drawing is marked changed, so that it is
// drawn again with or without its frame.
void touchDgnReferences(OdDbDatabase* db)
{
  if (!db)
    return;
  OdDbDictionaryPtr named = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject().get());
  if (named.isNull() || !named->has(kDgnDefinitions))
    return;
  OdDbDictionaryPtr definitions = OdDbDictionary::cast(named->getAt(kDgnDefinitions, OdDb::kForRead).get());
  if (definitions.isNull() || definitions->numEntries() == 0)
    return;
  for (OdDbDictionaryIteratorPtr it = definitions->newIterator(true); !it->done(); it->next()) {
    OdDbObjectPtr definition = it->objectId().openObject();
    if (definition.isNull())
      continue;
    for (const OdDbObjectId& id : definition->getPersistentReactors()) {
      try {
        OdDbObjectPtr reference = id.openObject(OdDb::kForWrite);
        auto* proxy = dynamic_cast<OdDbProxyEntity*>(reference.get());
        if (proxy && proxy->originalDxfName().iCompare(kDgnReference) == 0)
          proxy->assertWriteEnabled(true, true);
      } catch (const OdError&) {
        // A reference that cannot be opened (erased, on a locked layer) is
        // left as it is.
      }
    }
  }
}

} // namespace

CJxDocumentImpl* CJxEditorReactorImpl::DocumentOf(OdEdCommandContext* context)
{
  if (CJxDocumentImpl* document = dynamic_cast<CJxDocumentImpl*>(context))
    return document;
  return ACTIVE_DOCUMENTIMPL();
}

// --- variables

void CJxEditorReactorImpl::sysVarChanged(OdDbDatabase* db, const OdString& name)
{
  if (!GetApp())
    return;
  CJxHostAppServicesImpl* services = host();
  // The names as registered: one that differs in case runs no handler.
  if (name == L"OSMODE") {
    const OdInt16 osmode = services ? services->getOSMODE() : 0;
    if (CJxStatusBarImpl* status = statusBar())
      status->OnOSNAPChanged(osmode != 0 && !(osmode & kOsnapSuppressed), osmode != 0);
    if (CJxUserIOImpl* input = inputOf(ACTIVE_DOCUMENTIMPL()))
      input->SetCurrentOSMODE(osmode);
  } else if (name == L"ORTHOMODE") {
    orthoChanged(db);
  } else if (name == L"LANGUAGE") {
    languageChanged();
  } else if (name == L"DYNASNAP") {
    polarChanged();
  } else if (name == L"DYNMODE") {
    if (CJxStatusBarImpl* status = statusBar())
      status->OnDYNChanged(services && OdInt16(services->getDYNMODE()) > 0);
  } else if (name == L"LOCKUI") {
    if (!GetApp()->IsActiveX())
      if (CJxMainWindowImpl* window = GetApp()->GetMainFrameImpl())
        window->OnLOCKUIChanged();
    if (CJxSystemServicesImpl* services = hub())
      services->GetJxUIImpl()->OnLOCKUIChanged();
  } else if (name == L"PICKADD") {
    if (CJxPropertiesWindow* properties = propertiesWindow())
      properties->On_PICKADD_Changed();
  } else if (name == L"FIELDDISPLAY" || name == L"TRANSPARENCYDISPLAY" || name == L"LAYLOCKFADECTL") {
    // The active drawing's graphics are made anew with the new setting.
    CJxDocumentImpl* active = ACTIVE_DOCUMENTIMPL();
    if (CJxDisplayDevice* device = active ? active->GetJxDisplayDevice() : nullptr)
      device->Regenerate();
  } else if (name == L"DGNFRAME") {
    touchDgnReferences(db);
  }

  if (CJxMainWindowImpl* window = GetApp()->GetMainFrameImpl())
    if (CJxStatusBarImpl* status = window->GetStatusBarImpl())
      status->sysVarChanged(db, name);

  // Multi-threaded regeneration needs the kit's thread pool.
  if (name == L"MtMode" && services && (services->getMtMode() & 1))
    CJxSystemServicesImpl::SetUpThreadPool();
}

void CJxEditorReactorImpl::orthoChanged(OdDbDatabase* db)
{
  auto* database = dynamic_cast<CJxDatabase*>(db);
  if (!database)
    return;
  const bool ortho = database->getORTHOMODE();
  CJxDocumentImpl* document = documentOf(db);
  // The status bar shows the active drawing's switch.
  if (CJxStatusBarImpl* status = statusBar())
    if (!document || document == ACTIVE_DOCUMENTIMPL())
      status->OnORTHOChanged(ortho);
  // Ortho and polar tracking exclude each other.
  if (ortho)
    if (CJxHostAppServicesImpl* services = host())
      if (services->getDYNASNAP() & 8)
        services->setDYNASNAP(short(services->getDYNASNAP() & ~8));
  // The pointer aids of the drawing's own input.
  if (CJxUserIOImpl* input = inputOf(document ? document : ACTIVE_DOCUMENTIMPL()))
    input->EnableOrthoCalculation(ortho);
  CJxSystemServices* services = GetJxSystemServices();
  if (CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr)
    if (QWidget* widget = frame->GetQWidget())
      QCoreApplication::postEvent(widget, new CJxCustomEvent(QEvent::Type(kJxEventOrthoChanged), document));
}

void CJxEditorReactorImpl::polarChanged()
{
  CJxHostAppServicesImpl* services = host();
  const short dynasnap = services ? short(services->getDYNASNAP()) : 0;
  const bool polar = dynasnap & 8;
  const bool tracking = dynasnap & 0x10;
  CJxStatusBarImpl* status = statusBar();
  if (status)
    status->OnPOLARChanged(polar);
  if (polar) {
    // Polar tracking turns ortho off in every open drawing.
    if (CJxDocumentManager* manager = documents()) {
      std::vector<OdSmartPtr<CJxDatabase>> drawings;
      for (CJxDocumentIteratorPtr it = manager->CreateDocumentIterator(); !it->Done(); it->Step())
        if (CJxDatabase* database = it->Document()->GetJxDatabase())
          drawings.push_back(database);
      for (const OdSmartPtr<CJxDatabase>& database : drawings)
        if (database->getORTHOMODE())
          database->setORTHOMODE(false);
    }
  }
  if (status)
    status->OnENTTRACKChanged(tracking);
  if (CJxUserIOImpl* input = inputOf(ACTIVE_DOCUMENTIMPL())) {
    input->EnableOtrackCalculation(tracking);
    if (polar)
      input->EnableOrthoCalculation(false);
  }
}

void CJxEditorReactorImpl::languageChanged()
{
  CJxMainWindowImpl* window = GetApp()->GetMainFrameImpl();
  if (!window) {
    // During the kit's start: the translations of the language.
    CJxHostAppServicesImpl* services = host();
    LoadTranslators(services ? services->getLANGUAGE() : 0);
    return;
  }
  // While the window exists the translations stay; the user interface is
  // kept and the profile's menu file emptied, so that the next start
  // builds the menus in the new language.
  CJxSystemServicesImpl* services = hub();
  if (!services)
    return;
  services->GetJxUIImpl()->SaveInterface();
  if (CJxProfileImpl* profile = services->GetJxProfileManagerImpl()->ProfileGetCurrent())
    profile->GetSystemFiles()->SetMenuFile(CJxString());
}

// --- saves, modeless operations, external references

void CJxEditorReactorImpl::saveComplete(OdDbDatabase* db, const OdString& fileName)
{
  // The saved name becomes the window's (a save under a new name). The
  // host C interface hears of the save from the save itself.
  CJxDocumentImpl* active = ACTIVE_DOCUMENTIMPL();
  if (!active || !db || active->GetJxDatabase() != db)
    return;
  if (CJxDocumentWindow* window = active->GetJxDocumentWindow()) {
    const QString name = QString::fromStdWString(std::wstring(fileName.c_str()));
    // Read-only as the drawing's file data says (opened so, or locked by
    // another user), not only as the file's rights say.
    CJxFileData* data = active->GetJxDatabase()->GetFileData();
    window->setCurrentFile(name, data ? data->IsReadOnly() : !QFileInfo(name).isWritable());
  }
}

void CJxEditorReactorImpl::modelessOperationWillStart(const OdString&)
{
  if (CJxDocumentImpl* active = ACTIVE_DOCUMENTIMPL())
    active->SetInsideModelessOperation(true);
}

void CJxEditorReactorImpl::modelessOperationEnded(const OdString&)
{
  if (CJxDocumentImpl* active = ACTIVE_DOCUMENTIMPL())
    active->SetInsideModelessOperation(false);
}

void CJxEditorReactorImpl::beginAttach(OdDbDatabase* toDb, const OdString& fileName, OdDbDatabase*)
{
  if (m_attachDepth == 0)
    m_xrefRootDatabase = dynamic_cast<CJxDatabase*>(toDb);
  ++m_attachDepth;
  if (CJxAPI* api = JXAPI())
    api->krti_notify(15, fileName.c_str());
}

void CJxEditorReactorImpl::leaveAttach()
{
  // An end without a beginning leaves the depth at 0.
  if (m_attachDepth > 0 && --m_attachDepth == 0)
    m_xrefRootDatabase = nullptr;
}

void CJxEditorReactorImpl::abortAttach(OdDbDatabase*) { leaveAttach(); }

void CJxEditorReactorImpl::endAttach(OdDbDatabase*)
{
  leaveAttach();
  if (CJxAPI* api = JXAPI())
    api->krti_notify(16, L"");
}

// --- commands

void CJxEditorReactorImpl::CommandReactor::startUndoStep(CJxDocumentImpl* document, OdEdCommand* command)
{
  if (command->flags() & OdEdCommand::kNoUndoMarker)
    return;
  CJxVQAPIManager* vqapi = GetJxVQAPIManager();
  if (vqapi && vqapi->fCJxEditorReactorImpl_commandWillStart_SkipUndoRecording(command, document))
    return;
  CJxDatabase* db = document->GetJxDatabase();
  if (db && !document->IsTransparentCommandActive())
    db->StartUndoRecord(CJxString(command->localName()));
}

void CJxEditorReactorImpl::CommandReactor::commandWillStart(OdEdCommand* command, OdEdCommandContext* context)
{
  CJxDocumentImpl* document = DocumentOf(context);
  if (!document || !command)
    return;
  startUndoStep(document, command);
  clearPreSelection(document, command);
}

// A top-level command (or one LISP runs at depth 3) that the command parser
// runs and that takes no pick-set starts with nothing pre-selected.
void CJxEditorReactorImpl::CommandReactor::clearPreSelection(CJxDocumentImpl* document, OdEdCommand* command)
{
  const CJxCommandContextImpl* commands = CJxCommandContextImpl::FromDocument(document);
  const CJxCommandToken* token = commands ? commands->GetActiveCommandToken() : nullptr;
  if (!token || !token->IsRunByParser())
    return;
  const unsigned depth = commands->GetCommandStackDepth();
  if (!(depth == 1 || (depth == 3 && commands->IsLISPActive())) || (command->flags() & OdEdCommand::kUsePickSet))
    return;
  CJxMainSelectionSet* selection = document->GetJxMainSelectionSet();
  if (!selection)
    return;
  const bool wasEmpty = selection->IsEmpty();
  selection->Clear();
  if (!wasEmpty)
    if (CJxPropertiesWindow* properties = propertiesWindow())
      properties->ForcedUpdate();
}

void CJxEditorReactorImpl::CommandReactor::commandEnded(OdEdCommand* command, OdEdCommandContext* context)
{
  // The drawing's view shows what the command left; the pick that builds
  // the main selection has no after-command step of its own.
  CJxDocumentImpl* document = DocumentOf(context);
  CJxDisplayDevice* device = document ? document->GetJxDisplayDevice() : nullptr;
  if (!device)
    return;
  if (!command || !QString::fromStdWString(command->globalName().c_str()).contains(QLatin1String("_MAINSELECT")))
    device->AfterCommand();
  device->Update();
}

void CJxEditorReactorImpl::CommandReactor::commandFailed(OdEdCommand*, OdEdCommandContext*)
{
  if (CJxSystemServices* services = GetJxSystemServices())
    services->WriteLine(CJxUtils::getBaseString(3), nullptr);
}

// --- LISP

void CJxEditorReactorImpl::LispReactor::lispWillStart(OdEdCommandContext* context, const OdString&)
{
  CJxDocumentImpl* document = DocumentOf(context);
  if (CKRTWrapper* wrapper = document ? document->GetKRTWrapper() : nullptr)
    wrapper->BeginLISP();
}

// A cancelled evaluation is ended too (the parser tells both): the
// wrapper's bracket counts, so it is closed once, here.
void CJxEditorReactorImpl::LispReactor::lispEnded(OdEdCommandContext* context)
{
  CJxDocumentImpl* document = DocumentOf(context);
  if (CKRTWrapper* wrapper = document ? document->GetKRTWrapper() : nullptr)
    wrapper->EndLISP();
}

// --- translations

void CJxEditorReactorImpl::LoadTranslators(int languageId)
{
  CJxLanguageManager* languages = GetLanguageManager();
  const int id = languageId ? languageId : languages->GetSystemLangId();
  const CJxLanguageManager::Info& info = languages->GetInfoByLangId(id);
  QLocale::setDefault(QLocale(info.language, QLocale::AnyCountry));

  const QString messages = CJxUtils::applicationDirPath().toQString() + QDir::separator() + QStringLiteral("messages");
  QString folder = QDir::toNativeSeparators(messages + QString::fromWCharArray(info.folder));
  if (!QDir(folder).exists()) {
    folder = messages;
    if (!QDir(folder).exists())
      return;
  }
  OdArray<QTranslator*> translators;
  for (const char* file : {"radozu", "commands", "gui", "properties", "qt", "extcommands", "thirdparty"}) {
    auto* translator = new QTranslator;
    translator->load(QString::fromLatin1(file), folder);
    translators.push_back(translator);
  }
  if (GetApp())
    GetApp()->SetTranslators(translators);
  else
    for (QTranslator* t : translators) delete t;
}
