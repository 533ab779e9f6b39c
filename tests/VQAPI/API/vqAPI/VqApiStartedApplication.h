#pragma once
// A started application (application object, hub, kit and its modules, the
// LISP engine) in a
// private home, as the program has it when its main window exists: the kit
// loaded the API module by name, and the automation interface is started
// through the module's manager. The add-in folder holds the logging add-in,
// marked for start-up, and a file that is no configuration file.
#include "CJxApplication.h"
#include "CJxModules.h"
#include "JxTestHome.h"
#include "VqApiTestSupport.h"
#include <CJxResources.h>
#include <CJxVQAPIManager.h>
#include <vqApplication.h>
#include <vqinterface.h>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

class VqApiStartedApplication : public ::testing::Environment {
public:
  void SetUp() override
  {
    home = JxTest::UsePrivateHome();
    static int argc = 1;
    static char arg0[] = TS_BIN_DIR "/test_vqapi_app";
    static char* argv[] = {arg0, nullptr};
    QCoreApplication::setOrganizationName(QStringLiteral("NimbrelTest"));
    QCoreApplication::setApplicationName(QStringLiteral("TessarineTest"));
    folder = new VqAddinFolder;
    folder->write(QStringLiteral("logging.xml"), VqAddinFolder::document(VqAddinFolder::addin(testAddin("logging"))));
    folder->write(QStringLiteral("broken.xml"), QStringLiteral("no XML at all"));
    log = new QTemporaryFile;
    log->open();
    log->close();
    qputenv("VQ_TEST_ADDIN_LOG", log->fileName().toLocal8Bit());
    app = new CJxApplication(argc, argv);
    SetApp(app);
    resources = new CJxResourcesImpl(CJxString(QStringLiteral(TS_BIN_DIR)));
    SetJxResources(resources);
    app->InitializeDWGDirect(&extended, &ui, &lisp);
    lisp.Load();
    if (CJxVQAPIManager* manager = GetJxVQAPIManager())
      started = manager->InitVqApi();
  }
  void TearDown() override
  {
    if (CJxVQAPIManager* manager = GetJxVQAPIManager())
      manager->UninitVqApi();
    app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl()->Destroy();
    app->UninitializeDWGDirect();
    delete app;
    app = nullptr;
    lisp.Unload();
    SetJxResources(nullptr);
    delete resources;
    delete folder;
    delete log;
    delete home;
  }

  // The API application object, under which the interface library hangs
  // its own application object.
  static vqApplication* Application()
  {
    vqInterface_x* face = getVqInterface();
    return face ? static_cast<vqApplication*>(face->getVqApplicationI()->getVqParent()) : nullptr;
  }
  static QStringList LogLines()
  {
    QFile f(log->fileName());
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  static CJxApplication* app;
  static QTemporaryDir* home;
  static CJxResourcesImpl* resources;
  static VqAddinFolder* folder;
  static QTemporaryFile* log;
  static bool started;
  CJxExtendedApiModule extended;
  CJxMFCUIImpl ui;
  CJxLISPModule lisp;
};
