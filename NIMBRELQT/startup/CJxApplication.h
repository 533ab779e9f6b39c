#pragma once
// The Qt application object of the program: owns the service hub, the
// start-up switches, the custom-event filter and the translators; guards
// every event dispatch; runs idle work; opens the start-up document.
#include "CJxSingleApplication.h"
#include "CJxCommandAppHook.h"
#include "CJxEventFilter.h"
#include "CJxMainWindowAppHook.h"
#include "CJxSystemServicesImpl.h"
#include "CJxStartupSwitches.h"
#include <OdArray.h>
#include <OdResBuf.h>
#include <QAbstractNativeEventFilter>
#include <list>

class CJxMainWindowImpl;
class CJxMainFrame;
class CJxExtendedApiModule;
class CJxMFCUIImpl;
class CJxLISPModule;
class CJxAxControl;
class QTranslator;
class QMainWindow;

class CJxApplication : public CJxSingleApplication,
                       public QAbstractNativeEventFilter,
                       public CJxMainWindowAppHook,
                       public CJxCommandAppHook {
  Q_OBJECT
public:
  CJxApplication(int& argc, char** argv);
  ~CJxApplication() override;

  CJxStartupSwitches* GetStartupSwitches() { return &m_switches; }
  const CJxStartupSwitches* GetStartupSwitches() const { return &m_switches; }
  bool IsAutomation() const { return m_switches.IsAutomation(); }
  bool IsActiveX() const { return false; }
  CJxSystemServicesImpl* GetJxSystemServicesImpl() { return &m_services; }
  void SetMainFrameImpl(CJxMainWindowImpl* w) override { m_mainWindow = w; }
  CJxMainWindowImpl* GetMainFrameImpl() const override { return m_mainWindow; }
  CJxMainFrame* GetMainFrame() const;
  CJxEventFilter* GetJxEventFilter() override { return &m_eventFilter; }
  void SetAxWidget(CJxAxControl* w) { m_axWidget = w; }
  CJxAxControl* GetAxWidget() const { return m_axWidget; }
  static void SetIsOutOfMemory(bool on) { s_outOfMemory = on; }
  static bool IsOutOfMemory() { return s_outOfMemory; }
  void SetTranslators(const OdArray<QTranslator*>& translators);
  const OdArray<QTranslator*>& GetTranslators() const { return m_translators; }

  virtual void InitializeDWGDirect(CJxExtendedApiModule* extended, CJxMFCUIImpl* ui, CJxLISPModule* lisp);
  virtual void UninitializeDWGDirect();
  virtual void MainWindowCreated(QMainWindow* window);
  virtual void MainWindowAboutToDestroy(QMainWindow* window);
  virtual void ArxDllInitialized();
  virtual void ArxDllUninitialized();
  bool nativeEventFilter(const QByteArray&, void*, long*) override { return false; }
  virtual void OnIdle();

  void Startup(const CJxString& drawing) override;
  bool notify(QObject* receiver, QEvent* event) override;

  // The queue of posted expressions, oldest first.
  void QueuePostedExpr(OdResBufPtr chain) { m_postedExpressions.push_back(chain); }
  OdResBufPtr GetPostedExpr() override;
  bool HasPostedExpr() const override { return !m_postedExpressions.empty(); }
  bool IsQuitPending() const override;

  // What a crash runs before the crash manager's own report: the report
  // files, then the recovery copies of the changed drawings (not when the
  // program ran out of memory). Answers 1.
  static int CrashCallback(void* context);

public slots:
  void OnAboutToBlock();
  void OnAwake() {}

protected:
  bool event(QEvent* e) override;

private:
  CJxEventFilter m_eventFilter;
  CJxMainWindowImpl* m_mainWindow = nullptr;
  CJxSystemServicesImpl m_services;
  OdArray<QTranslator*> m_translators;
  CJxStartupSwitches m_switches;
  CJxAxControl* m_axWidget = nullptr;
  std::list<OdResBufPtr> m_postedExpressions;
  bool m_inIdle = false;
  static bool s_outOfMemory;
};

// The application object, once the program entry has registered it. The
// registration also makes the application answer the layers below (the
// main window, the command engine, the user-interface model, the
// preferences, the documents and the profiles' start-up switches) through
// the hooks they declare; null withdraws it from them.
CJxApplication* GetApp();
void SetApp(CJxApplication* app);
