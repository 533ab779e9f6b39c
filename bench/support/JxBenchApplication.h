#pragma once
// A started application for the benchmark programs that need one: a
// private home (HOME, XDG folders, runtime folder and TMPDIR of its own),
// the kit with its modules started, and everything ended in order when the
// object goes (drawings, kit, application, resources, home).
#include "CJxApplication.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxModules.h"
#include "CJxSystemServicesImpl.h"
#include "JxTestHome.h"
#include <CJxResources.h>
#include <CJxUtils.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>
#include <string>

class JxBenchApplication {
public:
  // program: the program's file name in the binary folder; offscreen: the
  // windows go to no display (a run by hand may want its own).
  explicit JxBenchApplication(const char* program, bool offscreen = true)
    : m_home(JxTest::UsePrivateHome()), m_arg0(std::string(TS_BIN_DIR "/") + program)
  {
    if (offscreen)
      qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setOrganizationName(QStringLiteral("NimbrelBench"));
    QCoreApplication::setApplicationName(QStringLiteral("TessarineBench"));
    m_args[0] = &m_arg0[0];
    m_app = new CJxApplication(m_count, m_args);
    SetApp(m_app);
    m_resources = new CJxResourcesImpl(CJxString(QStringLiteral(TS_BIN_DIR)));
    SetJxResources(m_resources);
    m_app->InitializeDWGDirect(&m_extended, &m_ui, &m_lisp);
    SetApplicationDirPath(CJxString(QCoreApplication::applicationDirPath()));
  }
  ~JxBenchApplication()
  {
    m_app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl()->Destroy();
    m_app->UninitializeDWGDirect();
    delete m_app;
    SetJxResources(nullptr);
    delete m_resources;
    // A LISP engine the program loaded goes after the application.
    m_lisp.Unload();
  }
  JxBenchApplication(const JxBenchApplication&) = delete;
  JxBenchApplication& operator=(const JxBenchApplication&) = delete;

  CJxApplication* App() const { return m_app; }
  CJxSystemServicesImpl& Hub() const { return *m_app->GetJxSystemServicesImpl(); }
  CJxLISPModule& Lisp() { return m_lisp; }

private:
  std::unique_ptr<QTemporaryDir> m_home;
  std::string m_arg0;
  char* m_args[2] = {nullptr, nullptr};
  int m_count = 1;
  CJxExtendedApiModule m_extended;
  CJxMFCUIImpl m_ui;
  CJxLISPModule m_lisp;
  CJxApplication* m_app = nullptr;
  CJxResourcesImpl* m_resources = nullptr;
};
