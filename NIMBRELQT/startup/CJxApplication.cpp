#include "CJxApplication.h"
#include "CJxMigrationUIHook.h"
#include "CJxUIMigrationPort.h"
#include "CJxDocumentUIHook.h"
#include "CJxMainWindowImpl.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxMacStyle.h"
#include "CJxPreferencesEffectsImpl.h"
#include "CJxUIModelHook.h"
#include "JxProfileStartupSwitches.h"
#include "JxCustomEvents.h"
#include "JxSendCommand.h"
#include "CJxCrashReport.h"
#include <CJxCrashHandler.h>
#include <CJxCrashManager.h>
#include <CJxDatabase.h>
#include <CJxDimPaleteManager.h>
#include <CJxDocument.h>
#include <CJxMessageBox.h>
#include <OdEdCommand.h>
#include <OdError.h>
#include <OdKit.h>
#include <QAbstractEventDispatcher>
#include <QThread>
#include <QCloseEvent>
#include <QFont>
#include <QTranslator>
#include <clocale>
#include <cstdio>

static CJxApplication* g_app = nullptr;
bool CJxApplication::s_outOfMemory = false;

namespace {
CJxMainWindowAppHook* mainWindowApp() { return g_app; }
CJxCommandAppHook* commandApp() { return g_app; }
CJxUIModelHook* uiManager() { return g_app ? g_app->GetJxSystemServicesImpl()->GetJxUIImpl() : nullptr; }
} // namespace

CJxApplication* GetApp() { return g_app; }

void SetApp(CJxApplication* app)
{
  static CJxPreferencesEffectsImpl effects;
  g_app = app;
  CJxMainWindowAppHook::SetProvider(&mainWindowApp);
  CJxCommandAppHook::SetProvider(&commandApp);
  CJxUIModelHook::SetProvider(&uiManager);
  JxSetStartupSwitches(app ? app->GetStartupSwitches() : nullptr);
  CJxPreferencesEffects::Register(app ? &effects : nullptr);
  CJxDocumentUIHook::Register(app ? CJxMainWindowImpl::GetDocumentUIHook() : nullptr);
  CJxMigrationUIHook::Register(app ? &JxPortUIGroupFile : nullptr, app ? &JxPortUIWorkspaceFile : nullptr);
}

CJxApplication::CJxApplication(int& argc, char** argv)
  : CJxSingleApplication(QStringLiteral("CAD Application"), argc, argv),
    m_switches(argc, argv, QStringList())
{
  std::setlocale(LC_NUMERIC, "POSIX");
  std::setlocale(LC_CTYPE, "C.UTF-8");
  QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath());
  QApplication::setStyle(new CJxMacStyle);
  QApplication::setFont(QFont(QStringLiteral("Lucida Grande")));
}

CJxApplication::~CJxApplication()
{
  m_postedExpressions.clear();
  if (g_app == this)
    SetApp(nullptr);
}

CJxMainFrame* CJxApplication::GetMainFrame() const { return m_mainWindow; }

void CJxApplication::SetTranslators(const OdArray<QTranslator*>& translators)
{
  for (QTranslator* t : m_translators) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  m_translators = translators;
  for (QTranslator* t : m_translators)
    QCoreApplication::installTranslator(t);
}

void CJxApplication::InitializeDWGDirect(CJxExtendedApiModule* extended, CJxMFCUIImpl* ui, CJxLISPModule* lisp)
{
  m_services.InitializeDWGDirect(extended, ui, lisp);
  installEventFilter(&m_eventFilter);
}

void CJxApplication::UninitializeDWGDirect()
{
  removeEventFilter(&m_eventFilter);
  m_services.UninitializeDWGDirect();
}

// Editor reactors hear about the main window over a snapshot of the list.
template <class F> static void forEachAppEditorReactor(F f)
{
  OdEditorImpl* editor = odedEditor();
  if (!editor)
    return;
  for (const OdRxEventReactorPtr& r : editor->reactors())
    if (CJxEditorReactor* er = dynamic_cast<CJxEditorReactor*>(r.get()))
      f(er);
}

void CJxApplication::MainWindowCreated(QMainWindow* window)
{
  m_services.OnMainFrameCreated();
  forEachAppEditorReactor([window](CJxEditorReactor* r) { r->mainFrameCreated(window); });
  CJxDimPaleteManager::getInstance()->Initialize();
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CJxApplication::OnAboutToBlock);
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, &CJxApplication::OnAwake);
  }
}

void CJxApplication::MainWindowAboutToDestroy(QMainWindow* window)
{
  forEachAppEditorReactor([window](CJxEditorReactor* r) { r->mainFrameDestroyed(window); });
  m_services.OnMainFrameAboutToDestroy();
  CJxDimPaleteManager::getInstance()->UnInitialize();
}

void CJxApplication::ArxDllInitialized() { m_services.OnArxDllInitialized(); }
void CJxApplication::ArxDllUninitialized() { m_services.OnArxDllUninitialized(); }

void CJxApplication::OnAboutToBlock()
{
  // Idle work may itself run a nested loop; it does not start again inside.
  if (m_inIdle)
    return;
  m_inIdle = true;
  OnIdle();
  m_inIdle = false;
}

void CJxApplication::OnIdle()
{
  m_services.OnIdle();
  // The loop waits: what a crash would report is made ready.
  CJxCrashReport::Instance().UpdateWhileIdle();
}

OdResBufPtr CJxApplication::GetPostedExpr()
{
  if (m_postedExpressions.empty())
    return OdResBufPtr();
  OdResBufPtr expr = m_postedExpressions.front();
  m_postedExpressions.pop_front();
  return expr;
}

namespace {
// How deep the dispatches of this thread are nested (a dispatch inside a
// handler, or inside a loop a handler runs, is deeper).
struct DispatchDepth {
  DispatchDepth() { ++CJxEventFilter::DispatchDepth(); }
  ~DispatchDepth() { --CJxEventFilter::DispatchDepth(); }
};

// A kit's cancel or error that no caller is left to take: from a dispatch
// of the outermost event loop itself, not from one a handler started or
// runs a loop inside (whose caller takes it).
bool reachesTheOutermostLoop()
{
  return CJxEventFilter::DispatchDepth() == 1 && QThread::currentThread()->loopLevel() <= 1 &&
         QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Said on the command line of the active drawing.
void reportDropped(const CJxString& text)
{
  if (CJxSystemServices* services = GetJxSystemServices())
    services->WriteLine(text, nullptr);
  else
    std::fprintf(stderr, "%s\n", text.toQString().toLocal8Bit().constData());
}
} // namespace

bool CJxApplication::notify(QObject* receiver, QEvent* event)
{
  CJxDocumentPtr active;
  if (GetJxSystemServices())
    active = ACTIVE_DOCUMENT();
  const DispatchDepth depth;
  try {
    return QApplication::notify(receiver, event);
  } catch (const OdEdCancel&) {
    // Leaving the outermost loop would end the program, leaving a poll of a
    // running evaluation would pass through the poll's loop: said and
    // dropped.
    if (!reachesTheOutermostLoop() && !m_eventFilter.DropsHandlerErrors())
      throw;
    reportDropped(CJxString(QCoreApplication::translate("CJxApplication", "*Cancel*")));
    return false;
  } catch (const OdError& error) {
    if (!reachesTheOutermostLoop() && !m_eventFilter.DropsHandlerErrors())
      throw;
    reportDropped(CJxString(error.description()));
    return false;
  } catch (...) {
    CJxCrashHandler::instance()->raiseSignal();
    return false;
  }
}

void CJxApplication::Startup(const CJxString& drawing)
{
  CJxDocumentManagerImpl* documents = m_services.GetJxDocumentManagerImpl();
  if (!drawing.empty()) {
    CJxDocumentManager::StartRecord options;
    options.mode = 32;
    // The drawing's start-up runs the script, which may make, activate or
    // close drawings: the open answers null when another one ends active.
    const bool scriptPending = !m_switches.GetScript().empty();
    const int before = documents->GetDocumentCount();
    const bool opened = documents->OpenDocument(drawing, nullptr, reinterpret_cast<unsigned long>(&options), OdString());
    if (opened || documents->GetDocumentCount() > before || (scriptPending && m_switches.GetScript().empty())) {
      m_bOpenFileOnStartUp = false;
      return;
    }
  }
  const bool openRequestPending = m_bOpenFileOnStartUp;
  m_bOpenFileOnStartUp = false;
  // Headless, a drawing named on the command line that cannot be opened ends
  // the run (its message is out): a new empty drawing in its place would run
  // the script on the wrong drawing and save it under names the script meant
  // as answers.
  // A script run by the drawing's start-up may already have ended the run.
  // A read the quit request stopped ends the run as that quit does.
  if (openRequestPending || m_services.IsApplicationExiting() || odIsQuitRequested())
    return;
  if (CJxMessageBox::isHeadless() && (!drawing.empty() || m_switches.IsDrawingFileMissing())) {
    m_services.ExitApplication(CJxSystemServicesImpl::kExitStartupFileUnusable);
    return;
  }
  CJxHostAppServicesImpl* host = m_services.GetHostAppServicesImpl();
  const CJxString lastTemplate = documents->GetLastNewFileTemplatePath();
  if (host && host->getAUTONEW() && !lastTemplate.empty())
    documents->NewDocument(lastTemplate, 0, OdString(), CJxString());
  else
    documents->NewDocument(CJxString(), 0, OdString(), CJxString());
}

bool CJxApplication::IsQuitPending() const { return m_services.IsQuitRequested(); }

bool CJxApplication::event(QEvent* e)
{
  if (e->type() == QEvent::Close) {
    // The whole application is asked to quit: cancel what runs and "_EXIT";
    // a cancelled chain (the user kept a drawing open) refuses the quit.
    // The kit's long work made room for it; the quit's own saves run whole.
    odSetQuitRequested(false);
    CJxDocument* document = ACTIVE_DOCUMENT();
    if (!document) {
      m_services.ExitApplication(0);
      return false;
    }
    CJxSystemServices::CJxExpressionParserData data;
    OdResBufPtr answer = JxSendCommand(true, document, &data, -5002, -5002, 5005, L"_EXIT", 5000);
    if (!answer.isNull() && answer->restype() == -5002 && !m_services.IsApplicationExiting()) {
      // Refused (the user kept a drawing open): scripts run on as before.
      m_services.ClearQuitRequest();
      e->ignore();
    }
    return false;
  }
  return CJxSingleApplication::event(e);
}

namespace {
// Out of memory, the crash gives back what it can before it writes: the
// raster preview is switched off and the drawings' undo dropped. (This
// build has no raster image cache, no graphics model holding drawings and
// no memory pools to shrink.)
void relieveMemory(CJxSystemServicesImpl& services)
{
  CJxHostAppServicesImpl* host = services.GetHostAppServicesImpl();
  const bool preview = host && host->getRASTERPREVIEW();
  try {
    if (host)
      host->setRASTERPREVIEW(false);
    CJxDocumentManagerImpl* documents = services.GetJxDocumentManagerImpl();
    for (OdUInt16 i = 0; i < documents->GetDocumentCount(); ++i) {
      CJxDocument* document = documents->GetDocumentByIndex(i);
      if (CJxDatabase* db = document ? document->GetJxDatabase() : nullptr)
        db->clearUndo();
    }
  } catch (...) {
  }
  try {
    if (host)
      host->setRASTERPREVIEW(preview);
  } catch (...) {
  }
}
} // namespace

// Runs in the crash manager's signal handler. The report files are plain
// writes of texts prepared beforehand; the recovery copies need the kit
// (allocation, the DXF writer), which a signal handler cannot promise: the
// manager's time limit bounds them, and when it runs out the crash's signal
// ends the process where the save stands (a copy cut short is left as a
// ".part" file, never under its recovery name).
int CJxApplication::CrashCallback(void*)
{
  CJxSystemServicesImpl* services = g_app ? g_app->GetJxSystemServicesImpl() : nullptr;
  if (s_outOfMemory && services)
    relieveMemory(*services);
  CJxCrashReport::Instance().Write(GetCrashManager());
  if (!s_outOfMemory && services)
    services->SaveEmergency();
  return 1;
}
