// The program entry: prints the version, hands a drawing to a running
// instance, or becomes the application: starts the kit, creates the main
// window, posts the start-up event, runs the event loop and tears down in
// its fixed order.
#include "CJxApplication.h"
#include "CJxAppDataManager.h"
#include "CJxMainWindowImpl.h"
#include "CJxModules.h"
#include "CJxNIMBRELQTGateImpl.h"
#include "CJxProfileImpl.h"
#include "CJxPreferencesImpl.h"
#include "CJxSplashScreenEventFilter.h"
#include "CJxSystemFilesImpl.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxEditorReactorImpl.h"
#include "CJxDocumentWindowManager.h"
#include "CJxUIImpl.h"
#include "JxCustomEvents.h"
#include "JxEnvironmentArgs.h"
#include "JxHandOverMessage.h"
#include "JxStartupChecks.h"
#include "JxTestUtils.h"
#include <CJxTestUtils.h>
#include <CJxDriverBlacklist.h>
#include <CJxFileLockManager.h>
#include <CJxIncrementalTimer.h>
#include <CJxMessageBox.h>
#include <CJxRegularFile.h>
#include <CJxRenderBaseGateImpl.h>
#include <CJxReplacingFile.h>
#include <CJxResources.h>
#include <CJxUtils.h>
#include <CJxVQAPIManager.h>
#include <CJxLanguageManager.h>
#include <CJxCrashHandler.h>
#include <CJxCrashManager.h>
#include <OdKit.h>
#include "CJxCrashReport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QResource>
#include <QSocketNotifier>
#include <QSplashScreen>
#include <QTextCodec>
#include <QtPlugin>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

// The gates of the render base and of the command library, each
// registered with its library before main runs and kept to the process's
// end; global, so that libraries can bind to them by name.
CJxRenderBaseGateImpl g_RenderBaseImpl;
CJxNIMBRELQTGateImpl g_NIMBRELQTImpl;

// PNG files read without a round of every image plug-in (JxPngImagePlugin).
Q_IMPORT_PLUGIN(JxPngImagePlugin)

namespace {

// A termination signal asks the application to quit as the platform's quit
// request does: what runs is cancelled and the drawings are closed. It is
// acted on from the event loop; one that comes during the start waits. The
// kit hears of it at once, so that long work under way (a file read, a
// regeneration, the measuring of a save) makes room for the quit.
int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
  odSetQuitRequested(true);
  const char byte = 1;
  if (g_signalPipe[1] >= 0)
    (void)!::write(g_signalPipe[1], &byte, 1);
}

void installTerminationHandlers()
{
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
    return;
  struct sigaction sa = {};
  sa.sa_handler = onTerminationSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP})
    ::sigaction(sig, &sa, nullptr);
}

void watchTerminationSignals(CJxApplication& app)
{
  if (g_signalPipe[0] < 0)
    return;
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app]() {
    char byte;
    (void)!::read(g_signalPipe[0], &byte, 1);
    // No one answers a question now: the drawings are closed as a quit
    // without a display closes them (saved, else kept as recovery copies).
    CJxMessageBox::setUnattended();
    app.GetJxSystemServicesImpl()->RequestQuit();
  });
}

// The graphics driver's verdict may change display options or stop the start.
void checkGraphicsDriver(CJxSystemServicesImpl& services, const CJxStartupSwitches& switches)
{
  CJxProfileImpl* profile = services.GetJxProfileManagerImpl()->ProfileGetCurrent();
  const bool checkFlag = profile && profile->GetPreferences()->System()->GetCheckBackBufferIssues();
  CJxHostAppServicesImpl* host = services.GetHostAppServicesImpl();
  CJxDriverBlacklist drivers;
  if (drivers.IsDriverBlackListed() && host) {
    const int flags = drivers.DriverFlags();
    if (flags != 0 && flags != -1) {
      host->setDISPLAYOPTIONS(host->getDISPLAYOPTIONS() | flags);
    } else {
      QString text = QCoreApplication::translate("CJxOverallWindowGL",
        "The video card driver %1 is out-dated and can cause display and stability problems. Please update the driver.")
          .arg(drivers.GetBlackListedDriverInfo());
      if (flags == 0)
        host->setDISPLAYOPTIONS(host->getDISPLAYOPTIONS() | 0x10000);
      const CJxString help = GetJxResources() ? GetJxResources()->GetHelpWebAddress() : CJxString();
      if (!help.empty())
        text += QCoreApplication::translate("CJxOverallWindowGL", "<p>Visit for help: <a href=\"%1\">%1</a></p>")
                  .arg(help.toQString());
      bool aborted = false;
      if (checkFlag && !switches.IsIgnoreBlacklist()) {
        aborted = CJxMessageBox::critical(nullptr, QCoreApplication::translate("CJxOverallWindowGL", "Driver incompatibility"),
                                          text, QMessageBox::Abort | QMessageBox::Ignore, QMessageBox::Abort) ==
                  QMessageBox::Abort;
      }
      if (aborted)
        services.ExitApplication(0);
      else if (profile)
        profile->GetPreferences()->System()->SetCheckBackBufferIssues(false);
    }
  }
  if (drivers.IsBackBufferProblem() && checkFlag && host) {
    host->setDISPLAYOPTIONS((host->getDISPLAYOPTIONS() & ~3) | 1);
    if (profile)
      profile->GetPreferences()->System()->SetCheckBackBufferIssues(false);
  }
  if (drivers.IsIntelProblem() && host && (host->getDEVOPTIONS() & 8) == 0)
    host->setDEVOPTIONS(host->getDEVOPTIONS() | 8);
  if (drivers.IsIntelAtomProblem() && host) {
    host->setDISPLAYOPTIONS(host->getDISPLAYOPTIONS() | 0x110000);
    if (host->getHIGHLIGHTCOLOR() == 0)
      host->setHIGHLIGHTCOLOR(short(host->getWINDOWAREACOLOR()));
  }
  // The description is written again only when it changed: truncating the
  // file at every start waits on the disk for nothing.
  const QByteArray description = drivers.platformDescription().toUtf8();
  // Read only from a regular file of its own: a named pipe there would hold
  // the start.
  QByteArray held;
  const bool same = CJxRegularFile::ReadOwn(QDir::temp().filePath(QStringLiteral("glinfo.txt")),
                                            description.size(), held) &&
                    held == description;
  drivers.WriteGLInfoFile(!same);
}

// The crash manager, with what its report names; the crash call-back
// writes the application's report files and the recovery copies. (Its
// report is text on standard error: it needs no message folder, and there
// is no proxy configuration or usage text to name in this build.)
void installCrashManager(CJxSystemServicesImpl& services, const char* program)
{
  CJxCrashManager* manager = GetCrashManager();
  if (!manager)
    return;
  const CJxResources* resources = GetJxResources();
  auto text = [resources](int i) {
    return resources ? resources->GetCrashReportText(i).toQString().toUtf8() : QByteArray();
  };
  const QByteArray name = QFile::encodeName(QFileInfo(QString::fromLatin1(program)).baseName());
  const QByteArray version = services.GetVersion().toQString().toUtf8();
  const QByteArray product = text(0), vendor = text(1), address = text(2);
  CJxCrashManager::Identity identity;
  identity.program = name.constData();
  identity.version = version.constData();
  identity.product = product.constData();
  identity.vendor = vendor.constData();
  identity.address = address.constData();
  if (manager->Install(identity, &CJxApplication::CrashCallback, nullptr))
    CJxCrashReport::Instance().Install();
}

void uninstallCrashManager()
{
  CJxCrashManager* manager = GetCrashManager();
  if (!manager || !manager->IsInstalled())
    return;
  manager->Uninstall();
  CJxCrashReport::Instance().Uninstall();
}

using Timer = CJxIncrementalTimerHelper;
std::unique_ptr<Timer> scope(const wchar_t* name) { return std::make_unique<Timer>(CJxString(name), true, true, false); }

} // namespace

int main(int argc, char** argv)
{
  installTerminationHandlers();
  CJxFileLockManager::Instance()->initialize();
  JxTestUtilsInitialize();

  CJxExtendedApiModule extendedModule;
  CJxMFCUIImpl uiModule;
  CJxLISPModule lispModule;
  auto startupScope = scope(L"main::startup");

  // "NimbrelArgs" replaces the command line; the program path stays first.
  int argCount = argc;
  char** argVector = argv;
  char** envVector = nullptr;
  int envCount = 0;
  bool envSet = false;
  const CJxString envArgs = CJxUtilsBase::getenv("NimbrelArgs", &envSet);
  if (envSet) {
    JxEnvironmentArgs::getArgumentsByEnv(std::getenv("NimbrelArgs"), argc > 0 ? argv[0] : "", envCount, envVector);
    argCount = envCount;
    argVector = envVector;
  }

  const QString appFolder = argc < 1 ? QStringLiteral(".") : QFileInfo(QString::fromLatin1(argv[0])).absolutePath();
  auto* resources = new CJxResourcesImpl(CJxString(appFolder));
  SetJxResources(resources);
  const CJxString appName = resources->GetApplicationName();
  const CJxString domain = resources->GetOrganizationDomain();
  const CJxString orgName = resources->GetOrganizationName();
  QCoreApplication::setOrganizationName(CJxUtilsResources::resourceStringSimplified(orgName).toQString());
  QCoreApplication::setOrganizationDomain(CJxUtilsResources::resourceStringUrl4PList(domain).toQString());
  QCoreApplication::setApplicationName(CJxUtilsResources::resourceStringSimplified(appName).toQString());

  // The version needs no display: it is printed before the application,
  // a GUI application, exists.
  if (CJxStartupSwitches(argCount, argVector, QStringList()).ShowVersionInformation()) {
    std::puts("Version Information:");
    printfVersionInformation();
    CJxFileLockManager::Instance()->uninitialize();
    startupScope.reset();
    SetJxResources(nullptr);
    delete resources;
    JxEnvironmentArgs::freeArguments(envCount, envVector);
    return 0;
  }

  int result = 0;
  // The rcc file of the program's resources, while registered.
  QString resourceFile;
  {
    auto app = std::make_unique<CJxApplication>(argCount, argVector);
    const CJxStartupSwitches& switches = *app->GetStartupSwitches();
    CJxSystemServicesImpl& services = *app->GetJxSystemServicesImpl();

    auto earlyExit = [&]() {
      CJxFileLockManager::Instance()->uninitialize();
      app.reset();
      startupScope.reset();
      SetJxResources(nullptr);
      delete resources;
      JxEnvironmentArgs::freeArguments(envCount, envVector);
      return 0;
    };

    if (switches.IsHidden())
      CJxUtilsMacNative::ShowHideThisProcess(false);
    SetApplicationDirPath(CJxString(QCoreApplication::applicationDirPath()));
    SetApplicationFilePath(CJxString(QCoreApplication::applicationFilePath()));

    const CJxString drawing = switches.GetDrawingFile();
    // A start that runs a script is a run of its own: what the script says
    // and the status it ends with belong to whoever started it, so it is
    // never handed to an instance that already runs.
    if (!drawing.empty() && switches.GetScriptAsGiven().empty()) {
      const QStringList qtArgs = QCoreApplication::arguments();
      QStringList arguments;
      // The running instance has a working folder of its own: the drawing
      // goes to it by its absolute name.
      const QString absolute = QFileInfo(drawing.toQString()).absoluteFilePath();
      for (int i = 0; i < argCount; ++i) {
        QString arg = i < qtArgs.size() ? qtArgs.at(i) : QTextCodec::codecForLocale()->toUnicode(argVector[i]);
        if (i > 0 && QFileInfo(arg).absoluteFilePath() == absolute && !arg.isEmpty())
          arg = QFileInfo(arg).absoluteFilePath();
        arguments << arg;
      }
      if (app->sendMessage(JxHandOverMessage::Compose(arguments), 5000))
        return earlyExit();
    }

    if (switches.IsPerformanceMonitor())
      CJxIncrementalTimerManager::enable(true);

    if (switches.IsMigration()) {
      const QString marker = CJxSystemFilesImpl::GetPath(0, false, false, false).toQString() + QDir::separator() +
                             QStringLiteral(".migration");
      // Made at its name itself: a link there is replaced, never followed.
      if (!QFileInfo(marker).isFile() || QFileInfo(marker).isSymLink()) {
        QDir().mkpath(QFileInfo(marker).absolutePath());
        CJxReplacingFile::Write(marker, QByteArray());
      }
    }

    { auto s = scope(L"main::application.initialize"); app->initialize(false); }

    QString offending;
    if (!checkConfigPathIsAccessable(offending)) {
      CJxMessageBox box(QMessageBox::Critical, QCoreApplication::translate("main", "Configuration path error"),
                        QCoreApplication::translate("main", "Make following folder write enabled:\n") + offending,
                        QMessageBox::Abort, nullptr);
      box.exec();
      return earlyExit();
    }

    SetIgnoreAll(switches.IsIgnoreAllAsserts());
    {
      auto s = scope(L"main::registerResource");
      SetApp(app.get());
      resourceFile = CJxUtils::applicationDirPath().toQString() + QDir::separator() + QStringLiteral("resource.rcc");
      if (!QResource::registerResource(resourceFile, QString()))
        resourceFile.clear();
    }
    CJxEditorReactorImpl::LoadTranslators(0);

    auto splash = std::make_unique<QSplashScreen>(QPixmap());
    auto splashFilter = std::make_unique<CJxSplashScreenEventFilter>(splash.get());
    app->installEventFilter(splashFilter.get());
    if (!switches.IsNoLogo() && !switches.IsAutomation()) {
      auto s = scope(L"main::doSplash");
      doSplash(*splash);
    }
    if (!switches.IsAutomation()) {
      auto s = scope(L"main::splash.showMessage");
      splash->showMessage(QString(), Qt::AlignLeft | Qt::AlignBottom, Qt::black);
      CJxAppDataManager::get()->setSplashScreen(splash.get());
    }

    { auto s = scope(L"main::InitializeDWGDirect"); app->InitializeDWGDirect(&extendedModule, &uiModule, &lispModule); }
    UseCustomAssert(true);
    // No outside test runner here: "TESS_ATF=1" installs the default test
    // context, so every document offers the test functions.
    const bool testContext = qgetenv("TESS_ATF") == "1" && GetJxTestUtils();
    if (testContext)
      GetJxTestUtils()->InstallDefaultContext();

    if (CJxHostAppServicesImpl* host = services.GetHostAppServicesImpl()) {
      const int language = NJxLanguageUtilsMacNative::convertToLanguageProfile(NJxLanguageUtilsMacNative::getLanguagePList());
      if (language != host->getLANGUAGE())
        host->setLANGUAGE(language);
    }

    {
      auto s = scope(L"main::jxMFCUIImpl, jxExtendedApiImpl");
      CJxProfileImpl* profile = services.GetJxProfileManagerImpl()->ProfileGetCurrent();
      if (profile && profile->GetPreferences()->System()->GetLoadMFCUI())
        uiModule.Load();
      extendedModule.Load();
      lispModule.Load();
    }

    CJxMainWindowImpl* window = nullptr;
    bool runLoop = !services.IsApplicationExiting();
    if (runLoop) {
      {
        auto s = scope(L"main::pMainWindow");
        window = new CJxMainWindowImpl(nullptr, Qt::WindowFlags());
        if (switches.IsHidden()) {
          window->hide();
          window->hideApplicationWindows(true);
        } else {
          app->MainWindowCreated(window);
          QObject::connect(app.get(), &CJxApplication::messageReceived, window, &CJxMainWindowImpl::handleMessage);
          app->setActivationWindow(window);
          QObject::connect(window, &CJxMainWindowImpl::needToShow, app.get(), &CJxApplication::activateWindow);
        }
      }
      { auto s = scope(L"main::CJxDriverBlacklist"); checkGraphicsDriver(services, switches); }
      {
        auto s = scope(L"main::jxMFCUIImpl.Initialize");
        uiModule.Initialize();
        extendedModule.Initialize();
        app->ArxDllInitialized();
      }
      if (CJxVQAPIManager* vqapi = GetJxVQAPIManager())
        vqapi->InitVqApi();
      {
        auto s = scope(L"main::pMainWindow->show");
        if (!window->GetDocumentWindowManager()->IsTopLevelMode()) {
          if (services.GetJxUIImpl()->IsGeometryEmpty()) {
            if (switches.IsMinimized()) window->showMinimized(); else window->showMaximized();
          } else if (switches.IsHidden()) {
            window->hide();
          } else if (switches.IsMinimized()) {
            window->showMinimized();
          } else {
            window->show();
          }
        }
        window->SetInitialized(true);
        // A splash that shows has to wait for the window to appear; one that
        // never showed has nothing to wait for.
        if (!switches.IsAutomation())
          splash->finish(splash->isVisible() ? window : nullptr);
      }
      CJxProfileImpl* profile = services.GetJxProfileManagerImpl()->ProfileGetCurrent();
      if (!CJxIncrementalTimerManager::isEnabled() && profile &&
          profile->GetPreferences()->System()->GetUsePerformanceMonitor())
        CJxIncrementalTimerManager::enable(true);
      QObject::connect(app.get(), &QGuiApplication::lastWindowClosed, app.get(), &QCoreApplication::quit);

      runLoop = !services.IsApplicationExiting();
      if (runLoop) {
        installCrashManager(services, argCount > 0 ? argVector[0] : "");
        QCoreApplication::postEvent(services.GetMainFrame()->GetQWidget(), new QEvent(QEvent::Type(kJxEventStartup)));
        // A quit request that came during the start is acted on now.
        watchTerminationSignals(*app);
        result = QApplication::exec();
      }

      // Shutdown, in its fixed order.
      window->hide();
      if (CJxVQAPIManager* vqapi = GetJxVQAPIManager())
        vqapi->UninitVqApi();
      uninstallCrashManager();
      CJxAssistant::Instance()->terminate();
      app->ArxDllUninitialized();
      extendedModule.Uninitialize();
      uiModule.Uninitialize();
      app->MainWindowAboutToDestroy(window);
      delete window;
    }

    UseCustomAssert(false);
    if (testContext)
      GetJxTestUtils()->RemoveDefaultContext();
    app->UninitializeDWGDirect();
    app->removeEventFilter(splashFilter.get());
    splashFilter.reset();
    splash.reset();
    app.reset();
    startupScope.reset();
  }
  // The resource file goes with the application that used it.
  if (!resourceFile.isEmpty())
    QResource::unregisterResource(resourceFile);

  extendedModule.Unload();
  uiModule.Unload();
  lispModule.Unload();
  SetJxResources(nullptr);
  delete resources;
  JxTestUtilsUninitialize();
  CJxFileLockManager::Instance()->uninitialize();
  JxEnvironmentArgs::freeArguments(envCount, envVector);
  if (CJxIncrementalTimerManager::isEnabled())
    CJxIncrementalTimerManager::report();
  return result;
}
