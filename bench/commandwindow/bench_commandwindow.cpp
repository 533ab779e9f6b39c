// Printing many lines through the command window, against inserting the
// same lines into a bare text document with a cursor, in one run: lines
// printed while a command runs (collected, shown in one piece when it ends)
// and lines printed for a drawing that is not shown (inserted at the end of
// its own history). Each is timed for 10,000 and 20,000 lines.
#include "CJxApplication.h"
#include "CJxCommandWindow.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxMainWindowImpl.h"
#include "CJxModules.h"
#include "CJxSystemServicesImpl.h"
#include "JxTestHome.h"
#include <CJxResources.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>

namespace {

QString lineText(int i) { return QStringLiteral("\nLine %1 of the output, with <b>some</b> text").arg(i); }

double best(int rounds, const std::function<double()>& run)
{
  double t = 1e300;
  for (int r = 0; r < rounds; ++r)
    t = std::min(t, run());
  return t;
}

double bare(int lines, int maxBlocks)
{
  QTextDocument document;
  document.setMaximumBlockCount(maxBlocks);
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < lines; ++i) {
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    if (!document.isEmpty())
      cursor.insertBlock();
    cursor.insertHtml(lineText(i).mid(1));
  }
  return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
  QTemporaryDir* home = JxTest::UsePrivateHome();
  QCoreApplication::setOrganizationName(QStringLiteral("NimbrelBench"));
  QCoreApplication::setApplicationName(QStringLiteral("TessarineBench"));
  static char arg0[] = TS_BIN_DIR "/bench_commandwindow";
  static char* args[] = {arg0, nullptr};
  int count = 1;
  (void)argc;
  (void)argv;
  auto* app = new CJxApplication(count, args);
  SetApp(app);
  auto* resources = new CJxResourcesImpl(CJxString(QStringLiteral(TS_BIN_DIR)));
  SetJxResources(resources);
  CJxExtendedApiModule extended;
  CJxMFCUIImpl ui;
  CJxLISPModule lisp;
  app->InitializeDWGDirect(&extended, &ui, &lisp);
  CJxCommandWindow::SetEchoToStdout(false);
  CJxDocumentManagerImpl& documents = *app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl();
  {
    CJxMainWindowImpl window(nullptr, Qt::WindowFlags());
    window.resize(1200, 800);
    auto* background = dynamic_cast<CJxDocumentImpl*>(documents.NewDocument(CJxString(), 0, OdString(), CJxString()));
    auto* shown = dynamic_cast<CJxDocumentImpl*>(documents.NewDocument(CJxString(), 0, OdString(), CJxString()));
    CJxCommandWindow* commandWindow = window.GetCommandWindow();
    const int maxBlocks = shown->GetOutputContent().maximumBlockCount();

    auto duringCommand = [&](int lines) {
      QElapsedTimer timer;
      timer.start();
      commandWindow->commandWillStart(OdString(L"_LIST"));
      for (int i = 0; i < lines; ++i)
        commandWindow->AddPrompt(CJxString(lineText(i)), shown);
      commandWindow->commandEnded(OdString(L"_LIST"));
      return timer.nsecsElapsed() / 1e6;
    };
    auto toBackground = [&](int lines) {
      QElapsedTimer timer;
      timer.start();
      for (int i = 0; i < lines; ++i)
        commandWindow->AddPrompt(CJxString(lineText(i)), background);
      // The lines are in the drawing's history once the event loop ran.
      QCoreApplication::processEvents();
      return timer.nsecsElapsed() / 1e6;
    };
    std::printf("history kept: %d lines per drawing\n", maxBlocks);
    bool ok = true;
    for (const auto& kind : {std::make_pair("during a command", std::function<double(int)>(duringCommand)),
                             std::make_pair("to a background drawing", std::function<double(int)>(toBackground))}) {
      const double t10 = best(3, [&]() { return kind.second(10000); });
      const double t20 = best(3, [&]() { return kind.second(20000); });
      const double b10 = best(3, [&]() { return bare(10000, maxBlocks); });
      const double ratio = t10 / b10, growth = t20 / t10;
      std::printf("%-24s 10,000 lines %8.1f ms, bare %8.1f ms: %.2f times (goal at most 4); 20,000 lines %8.1f ms: "
                  "%.2f times 10,000 (goal at most 2.2)\n",
                  kind.first, t10, b10, ratio, t20, growth);
      ok = ok && ratio <= 4 && growth <= 2.2;
    }
    std::printf("%s\n", ok ? "within the goals" : "OUTSIDE the goals");
    documents.Destroy();
  }
  app->UninitializeDWGDirect();
  delete app;
  SetJxResources(nullptr);
  delete resources;
  delete home;
  return 0;
}
