// The first full picture of a large drawing in the program's window, as a
// user waits for it: tessarine started on the dense drawing of bench/dxf
// (lines, circles, arcs, polylines and texts on ten layers) in its window on
// an X server, from its start until the middle of its window shows the
// drawing, read from the screen every 10 ms. The reference is the program's
// own headless open of the same drawing (offscreen, a -b script that exits
// at once), from its start to its end. Rounds take turns, window first.
// Judged: the window's first full picture within 6.5 times the headless
// open. The window does what the headless open never does: it starts its
// window and builds the graphics of every entity once, then paints them
// once (5.5 times the open at 1,000,000 entities); a second build of the
// graphics or a paint started again inside the first adds some 4 times
// the open and misses the goal.
// Checked every round: the picture first shown is the one that stays (the
// first picture is the whole drawing, not a part of it), the program asked
// to end by SIGTERM (the quit request) ends with status 0, the headless run
// ends with 0.
//
//   bench_window [--entities N] [--runs N] [--smoke]
//
// Run it on an X server, e.g. tests/NIMBRELQT/mainwindow/run_on_xvfb.sh
// build/bin/bench_window. A full run: 1,000,000 entities, three rounds (a
// smaller size prints the goal without judging it). --smoke: 20,000
// entities, one round, judged with the brief runs' loose bound.
#include "BenchDrawing.h"
#include "JxBenchCheck.h"
#include "JxProgramRun.h"
#include <OdDbHostAppServices.h>
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <OdError.h>
#include <OdKit.h>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

const int kGoalEntities = 1000000;

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

QString xdotoolOut(const QStringList& args)
{
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForFinished(15000)) {
    p.kill();
    p.waitForFinished(1000);
    return QString();
  }
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The program's main window on the screen: the largest of its visible
// windows; empty while none shows.
QRect mainWindow(qint64 pid)
{
  QRect best;
  for (const QString& id : xdotoolOut({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                       QString::number(pid)})
                             .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    QHash<QString, int> shell;
    for (const QString& line :
         xdotoolOut({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}).split(QLatin1Char('\n'))) {
      const int eq = line.indexOf(QLatin1Char('='));
      if (eq > 0)
        shell.insert(line.left(eq), line.mid(eq + 1).toInt());
    }
    const QRect r(shell.value(QStringLiteral("X")), shell.value(QStringLiteral("Y")), shell.value(QStringLiteral("WIDTH")),
                  shell.value(QStringLiteral("HEIGHT")));
    if (r.width() > 400 && r.width() * r.height() > best.width() * best.height())
      best = r;
  }
  return best;
}

// The share of the picture's pixels that differ from its commonest colour.
double drawn(const QImage& image)
{
  QHash<QRgb, int> count;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ++count[image.pixel(x, y)];
  int most = 0;
  for (int c : count)
    most = std::max(most, c);
  const int all = image.width() * image.height();
  return all ? double(all - most) / all : 0;
}

struct Round {
  bool ok = false;
  double ms = 0;
};

// The window's round: from the start to the first picture of the drawing in
// the middle of the window.
Round windowRound(JxTest::ProgramRun& run, const QString& drawing, int timeoutMs)
{
  Round round;
  JxTest::RunOptions onScreen;
  onScreen.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  QElapsedTimer clock;
  clock.start();
  JxTest::RunningProgram program = run.startApplication({drawing}, onScreen);
  if (!JxBench::Check(program.started(), "the program's start in its window: " + program.describe()))
    return round;
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect frame, area;
  QImage first;
  while (clock.elapsed() < timeoutMs && program.running()) {
    if (frame.isNull()) {
      frame = mainWindow(program.pid());
      if (frame.isNull()) {
        pause(10);
        continue;
      }
      area = QRect(frame.center() - QPoint(160, 110), QSize(320, 220));
    }
    const QImage now = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    if (drawn(now) > 0.05) {
      round.ms = double(clock.elapsed());
      first = now;
      break;
    }
    pause(10);
  }
  if (!JxBench::Check(!first.isNull(), "the window showed no drawing within " + std::to_string(timeoutMs / 1000) +
                                          " s: " + program.describe()))
    return round;
  // The picture first shown stays: it was the whole drawing.
  pause(1500);
  const QImage later = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
  const bool whole = JxBench::Check(later == first, "the first picture in the window is the whole drawing");
  const JxTest::RunResult ended = program.stop(timeoutMs);
  const bool quit = JxBench::Check(ended.ended(0), "the window's run ends with 0 on SIGTERM: " + ended.describe());
  round.ok = whole && quit;
  return round;
}

// The reference: the headless open of the drawing, start to end.
Round headlessRound(JxTest::ProgramRun& run, const QString& drawing, const QString& script, int timeoutMs)
{
  Round round;
  QElapsedTimer clock;
  clock.start();
  const JxTest::RunResult r = run.run({QStringLiteral("-b"), script, drawing}, timeoutMs);
  round.ms = double(clock.elapsed());
  round.ok = JxBench::Check(r.ended(0), "the headless open ends with 0: " + r.describe());
  return round;
}

} // namespace

int main(int argc, char** argv)
{
  const bool smoke = JxBench::TakeSmoke(argc, argv);
  int entities = smoke ? 20000 : kGoalEntities;
  int runs = smoke ? 1 : 3;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--entities" && i + 1 < argc)
      entities = std::max(1, std::atoi(argv[++i]));
    else if (a == "--runs" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "usage: %s [--entities N] [--runs N] [--smoke]\n", argv[0]);
      return 2;
    }
  }
  if (qgetenv("DISPLAY").isEmpty()) {
    std::fprintf(stderr, "bench_window: an X server is needed (tests/NIMBRELQT/mainwindow/run_on_xvfb.sh)\n");
    return 77;
  }
  if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) != 0) {
    std::fprintf(stderr, "bench_window: xdotool not found\n");
    return 77;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  JxTest::ProgramRun run;
  if (!JxBench::Check(run.valid(), "a private folder for the runs"))
    return JxBench::Status();
  const QString drawing = run.filePath(QStringLiteral("dense.dxf"));
  odInitialize(OdRxSystemServicesPtr(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach));
  bool made = true;
  {
    OdStaticRxObject<OdDbHostAppServices> services;
    try {
      OdDbDatabasePtr db = BenchDrawing::MakeDense(services, entities);
      // Shown whole: the drawing's square of 1000 units in the middle.
      OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
      OdDbViewportTableRecordPtr active =
        table.isNull() ? OdDbViewportTableRecordPtr()
                       : OdDbViewportTableRecord::cast(table->getAt(L"*Active").openObject(OdDb::kForWrite).get());
      if (!active.isNull()) {
        active->setCenterPoint(OdGePoint2d(500, 500));
        active->setHeight(1100);
      }
      db->writeFile(OdString(drawing.toUtf8().constData()), OdDb::kDxf, OdDb::vAC27);
    } catch (const OdError& e) {
      JxBench::Fail("generating the drawing: OdError " + std::to_string(int(e.code())));
      made = false;
    }
  }
  odUninitialize();
  if (!made)
    return JxBench::Status();
  const QString script = run.writeFile(QStringLiteral("exit.scr"), QStringLiteral("_EXIT\n"));
  const int timeoutMs = 120000 + entities / 10;
  std::printf("dense drawing: %d entities, %.1f MB; %d rounds, medians\n", entities,
              double(QFile(drawing).size()) / 1e6, runs);
  std::fflush(stdout);
  // The first start makes the user's files; it is not timed.
  headlessRound(run, drawing, script, timeoutMs);
  std::vector<double> window, headless;
  for (int r = 0; r < runs && !JxBench::Failed(); ++r) {
    const Round w = windowRound(run, drawing, timeoutMs);
    const Round h = headlessRound(run, drawing, script, timeoutMs);
    if (!w.ok || !h.ok)
      break;
    window.push_back(w.ms);
    headless.push_back(h.ms);
    std::printf("round %d: window %.0f ms, headless %.0f ms\n", r + 1, w.ms, h.ms);
    std::fflush(stdout);
  }
  if (!window.empty()) {
    JxBench::Goal goal;
    goal.what = "first full picture in the window, " + std::to_string(entities) + " entities";
    goal.figure = JxBench::Median(window);
    goal.reference = "the headless open";
    goal.referenceFigure = JxBench::Median(headless);
    goal.bound = 6.5;
    if (!smoke && entities < kGoalEntities)
      goal.unjudged = "set for 1,000,000 entities";
    JxBench::Judge(goal);
  }
  return JxBench::Status();
}
