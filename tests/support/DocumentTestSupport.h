#pragma once
// A started application (application object, hub, kit and its modules) in a
// private HOME, shared by the tests of one program.
#include "CJxHostAppServicesImpl.h"
#include "CJxApplication.h"
#include "JxTestHome.h"
#include "CJxModules.h"
#include <CJxResources.h>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class StartedApplication : public ::testing::Environment {
public:
  void SetUp() override { Start(); }
  void TearDown() override
  {
    app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl()->Destroy();
    app->UninitializeDWGDirect();
    delete app;
    app = nullptr;
    SetJxResources(nullptr);
    delete resources;
    delete home;
  }
  static CJxApplication* app;
  static QTemporaryDir* home;
  static CJxResourcesImpl* resources;
  CJxExtendedApiModule extended;
  CJxMFCUIImpl ui;
  CJxLISPModule lisp;

protected:
  // Starts it headless; with keepPlatform on the display the test was
  // started on instead.
  void Start(bool keepPlatform = false)
  {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    home = JxTest::UsePrivateHome();
    if (keepPlatform && !platform.isEmpty())
      qputenv("QT_QPA_PLATFORM", platform);
    static int argc = 1;
    static char arg0[] = TS_BIN_DIR "/test_document";
    static char* argv[] = {arg0, nullptr};
    QCoreApplication::setOrganizationName(QStringLiteral("NimbrelTest"));
    QCoreApplication::setApplicationName(QStringLiteral("TessarineTest"));
    app = new CJxApplication(argc, argv);
    SetApp(app);
    resources = new CJxResourcesImpl(CJxString(QStringLiteral(TS_BIN_DIR)));
    SetJxResources(resources);
    app->InitializeDWGDirect(&extended, &ui, &lisp);
    // Nobody answers questions here: a missing font maps to none, as in a
    // hidden run, instead of waiting for the font dialog.
    app->GetJxSystemServicesImpl()->GetHostAppServicesImpl()->SetStartedHidden(true);
  }
};
