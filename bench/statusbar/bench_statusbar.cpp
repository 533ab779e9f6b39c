// Coordinate refreshes of the status bar of a shown main window with a
// drawing (the point formatted in the drawing's units and shown), against
// setting the text of a shown bare QLabel as often, in one run: 10,000
// each (--smoke: 1,000, once). Each pass checks that the display ends with
// the last point. Goal: at most 2 times the bare label, by the medians of
// five paired rounds.
//
//   bench_statusbar [--smoke]
#include "CJxApplication.h"
#include "CJxCommandWindow.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxMainWindowImpl.h"
#include "CJxModules.h"
#include "CJxStatusBarImpl.h"
#include "CJxSystemServicesImpl.h"
#include "JxBenchApplication.h"
#include "JxBenchCheck.h"
#include "JxTestHome.h"
#include <CJxResources.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <algorithm>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
  JxBench::TakeSmoke(argc, argv);
  if (argc > 1) {
    std::fprintf(stderr, "usage: %s [--smoke]\n", argv[0]);
    return 2;
  }
  const int rounds = JxBench::Smoke() ? 1 : 5;
  const int refreshes = JxBench::Smoke() ? 1000 : 10000;
  // Shown windows on the display the program was started on.
  JxBenchApplication started("bench_statusbar", false);
  CJxApplication* app = started.App();
  CJxCommandWindow::SetEchoToStdout(false);
  CJxDocumentManagerImpl& documents = *app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl();
  {
    CJxMainWindowImpl window(nullptr, Qt::WindowFlags());
    window.resize(1200, 800);
    window.show();
    documents.NewDocument(CJxString(), 0, OdString(), CJxString());
    QCoreApplication::processEvents();
    CJxStatusBarImpl* bar = window.GetStatusBarImpl();
    auto refresh = [&]() {
      QElapsedTimer timer;
      timer.start();
      for (int i = 0; i < refreshes; ++i)
        bar->RefreshCoords(OdGePoint3d(i * 0.5, 1000.25 - i, 0), false, nullptr);
      QCoreApplication::processEvents();
      const double ms = timer.nsecsElapsed() / 1e6;
      const QString last = bar->GetText(false).toQString();
      JxBench::Check(last.startsWith(QString::number((refreshes - 1) * 0.5, 'f', 4)),
                     "status bar: the display does not show the last point");
      return ms;
    };
    QLabel label;
    label.show();
    auto bare = [&]() {
      QElapsedTimer timer;
      timer.start();
      for (int i = 0; i < refreshes; ++i)
        label.setText(QStringLiteral("%1,%2,0.0000").arg(i * 0.5, 0, 'f', 4).arg(1000.25 - i, 0, 'f', 4));
      QCoreApplication::processEvents();
      const double ms = timer.nsecsElapsed() / 1e6;
      JxBench::Check(label.text().startsWith(QString::number((refreshes - 1) * 0.5, 'f', 4)),
                     "bare label: it does not show the last text");
      return ms;
    };
    const JxBench::Paired p = JxBench::Interleave(rounds, refresh, bare);
    JxBench::AtMost(std::to_string(refreshes) + " coordinate refreshes", p.figure, "bare QLabel", p.reference, 2,
                    p.ratio);
    documents.Destroy();
  }
  return JxBench::Status();
}
