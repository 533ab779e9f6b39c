/*
 * Gives each test a fresh, shown main window over the shared application services and closes the
 * documents and the window afterwards. Drive lets a test answer prompts from timer ticks, because
 * the call that starts a command may not return until its prompts end.
 */
#pragma once
// A main window over the started application, with drawings opened from
// the sample and helpers to wait while a nested prompt loop runs.
#include "CJxApplication.h"
#include "CJxUserIOImpl.h"
#include "CJxCommandWindow.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxMainWindowImpl.h"
#include "JxMainWindowTestSupport.h"
#include "CJxSystemServicesImpl.h"
#include "DocumentTestSupport.h"
#include "JxSendCommand.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class ShellTest : public ::testing::Test {
protected:
  static CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
  static CJxDocumentManagerImpl& documents() { return *services().GetJxDocumentManagerImpl(); }
  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
    window->resize(1200, 800);
    window->show();
    QApplication::processEvents();
  }
  void TearDown() override
  {
    // Documents are destroyed while the window still exists; deleting the window first would
    // reverse that order.
    documents().Destroy();
    delete window;
    QApplication::processEvents();
  }
  CJxDocumentImpl* openPlan(const QString& name = QStringLiteral("plan.dxf"))
  {
    const QString path = dir.filePath(name);
    // QFile::copy does not overwrite, so a second call with the same name in one test opens the
    // earlier copy again. It also carries over the sample's permissions, hence the owner's write
    // right set next.
    QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
    QApplication::processEvents();
    return d;
  }
  CJxCommandWindow* commandWindow() const { return window->GetCommandWindow(); }
  CJxCommandLine* commandLine() const { return window->GetCommandLine(); }
  // Runs the steps in turn while prompts wait: a step runs once its
  // condition holds; a cancel ends the wait should a step never come.
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };
  static void Drive(std::vector<Step> steps, const std::function<void()>& start, int timeoutMs = 8000)
  {
    size_t next = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&]() {
      if (next < steps.size() && steps[next].ready()) {
        // The step counts as taken before it acts, so events processed inside the action find next
        // already past it.
        auto act = steps[next++].act;
        act();
      }
    });
    ticker.start(5);
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&]() {
      // Marks the steps left as done, so none acts on a prompt being cancelled.
      next = steps.size();
      if (CJxDocument* d = ACTIVE_DOCUMENT())
        for (int i = 0; i < 3; ++i)
          JxSendCommand(true, d, nullptr, -5002, 0);
    });
    safety.start(timeoutMs);
    start();
    // Serves steps still waiting when start returns early.
    while (next < steps.size() && safety.isActive())
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    ticker.stop();
    // A single-shot timer is inactive once fired, so this fails after a timeout, even one during
    // start with no step left.
    EXPECT_TRUE(safety.isActive()) << "a step never came";
  }
  static CJxString promptOf(CJxDocumentImpl* d) { return d->GetJxUserIOImpl()->GetCurrentPrompt(); }

  CJxMainWindowImpl* window = nullptr;
  // Removed with its files after TearDown has closed the drawings.
  QTemporaryDir dir;
};
