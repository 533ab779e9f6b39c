// Printing many lines through the command window, against inserting the
// same lines into a bare text document with a cursor, in one run: lines
// printed while a command runs (collected, shown in one piece when it ends)
// and lines printed for a drawing that is not shown (inserted at the end of
// its own history). Each is timed for 10,000 and 20,000 lines (--smoke:
// 1,000 and 2,000, once), and each pass checks that the drawing's history
// ends with the last line printed. Goals: 10,000 lines within 4 times the
// bare document, 20,000 within 2.2 times 10,000 (medians of five paired
// rounds).
//
//   bench_commandwindow [--smoke]
#include "CJxApplication.h"
#include "CJxCommandWindow.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxMainWindowImpl.h"
#include "CJxModules.h"
#include "CJxSystemServicesImpl.h"
#include "JxBenchCheck.h"
#include "JxTestHome.h"
#include <CJxResources.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

QString lineText(int i) { return QStringLiteral("\nLine %1 of the output, with <b>some</b> text").arg(i); }

// Whether the history ends with line i as shown (the markup gone).
bool endsWithLine(const QTextDocument& history, int i)
{
  return history.lastBlock().text().endsWith(QStringLiteral("Line %1 of the output, with some text").arg(i));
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
  const double ms = timer.nsecsElapsed() / 1e6;
  JxBench::Check(endsWithLine(document, lines - 1), "bare: the document does not end with the last line");
  return ms;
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
  JxBench::TakeSmoke(argc, argv);
  if (argc > 1) {
    std::fprintf(stderr, "usage: %s [--smoke]\n", argv[0]);
    return 2;
  }
  const int rounds = JxBench::Smoke() ? 1 : 5;
  const int lines1 = JxBench::Smoke() ? 1000 : 10000;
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
      const double ms = timer.nsecsElapsed() / 1e6;
      JxBench::Check(endsWithLine(shown->GetOutputContent(), lines - 1),
                     "during a command: the drawing's history does not end with the last line");
      return ms;
    };
    auto toBackground = [&](int lines) {
      QElapsedTimer timer;
      timer.start();
      for (int i = 0; i < lines; ++i)
        commandWindow->AddPrompt(CJxString(lineText(i)), background);
      // The lines are in the drawing's history once the event loop ran.
      QCoreApplication::processEvents();
      const double ms = timer.nsecsElapsed() / 1e6;
      JxBench::Check(endsWithLine(background->GetOutputContent(), lines - 1),
                     "to a background drawing: its history does not end with the last line");
      return ms;
    };
    std::printf("history kept: %d lines per drawing\n", maxBlocks);
    // What the start left for the event loop (the drawings' first showing and
    // their deferred steps) runs before anything is timed, and each kind of
    // output is run once untimed, so that the first round measures lines too.
    QCoreApplication::processEvents();
    duringCommand(lines1);
    toBackground(lines1);
    for (const auto& kind : {std::make_pair("during a command", std::function<double(int)>(duringCommand)),
                             std::make_pair("to a background drawing", std::function<double(int)>(toBackground))}) {
      const std::string named = std::string(kind.first) + ": ";
      const JxBench::Paired once = JxBench::Interleave(
        rounds, [&]() { return kind.second(lines1); }, [&]() { return bare(lines1, maxBlocks); });
      const JxBench::Paired twice = JxBench::Interleave(
        rounds, [&]() { return kind.second(2 * lines1); }, [&]() { return kind.second(lines1); });
      JxBench::AtMost(named + std::to_string(lines1) + " lines", once.figure, "bare document", once.reference, 4,
                      once.ratio);
      JxBench::AtMost(named + std::to_string(2 * lines1) + " lines", twice.figure, std::to_string(lines1) + " lines",
                      twice.reference, 2.2, twice.ratio);
    }
    documents.Destroy();
  }
  app->UninitializeDWGDirect();
  delete app;
  SetJxResources(nullptr);
  delete resources;
  delete home;
  return JxBench::Status();
}
