// The program in its window on a virtual X server (run_on_xvfb.sh) with a
// drawing of 100,000 entities made by ezdxf at test time (lines, circles,
// arcs, polylines and texts on ten layers), used as a user would with keys
// and the wheel through xdotool: it opens and shows the drawing, zooms with
// the wheel, survives Escape during a regeneration, takes keys typed while
// it regenerates whole and in their order (a LINE typed then is drawn),
// deletes everything picked by a window (the picture then empty), undoes
// it (the picture shown again), saves and ends with status 0. The saved
// drawing, read by ezdxf, holds every entity where it was, and the line.
// The screen is saved beside the tests at each step.
#include "JxProgramRun.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <functional>
#include <cstdio>
#include <optional>
#include <thread>

namespace {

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

bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

QGuiApplication* gui()
{
  static int argc = 1;
  static char name[] = "test_large_drawing_screen";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  return app ? app : qobject_cast<QGuiApplication*>(QGuiApplication::instance());
}

// The drawing: n entities in a square of 1000 units, lines, circles, arcs,
// polylines and texts in turn, on the layers L0 to L9.
const char* const kMake = R"(import sys, ezdxf
n = int(sys.argv[2])
doc = ezdxf.new('R2010')
for k in range(10):
    doc.layers.add('L%d' % k, color=k + 1)
msp = doc.modelspace()
for i in range(n):
    x = (i * 37) % 1000 + 0.25
    y = (i * 91 // 7) % 1000 + 0.5
    a = {'layer': 'L%d' % (i % 10)}
    kind = i % 5
    if kind == 0:
        msp.add_line((x, y), (x + 3, y + 2), dxfattribs=a)
    elif kind == 1:
        msp.add_circle((x, y), 1.5, dxfattribs=a)
    elif kind == 2:
        msp.add_arc((x, y), 2, 10, 200, dxfattribs=a)
    elif kind == 3:
        msp.add_lwpolyline([(x, y), (x + 2, y), (x + 2, y + 2)], dxfattribs=a)
    else:
        msp.add_text('T%d' % i, height=1, dxfattribs=a).set_placement((x, y))
doc.set_modelspace_vport(height=1100, center=(500, 500))
doc.saveas(sys.argv[1])
)";

// What each entity is and where, one line each, sorted: two drawings that
// print the same hold the same entities at the same places.
const char* const kDigest = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
rows = []
r = lambda v: '%.4f' % v
for e in doc.modelspace():
    t = e.dxftype()
    k = [t, e.dxf.layer]
    if t == 'LINE':
        k += [r(e.dxf.start.x), r(e.dxf.start.y), r(e.dxf.end.x), r(e.dxf.end.y)]
    elif t == 'CIRCLE':
        k += [r(e.dxf.center.x), r(e.dxf.center.y), r(e.dxf.radius)]
    elif t == 'ARC':
        k += [r(e.dxf.center.x), r(e.dxf.center.y), r(e.dxf.radius), r(e.dxf.start_angle), r(e.dxf.end_angle)]
    elif t == 'LWPOLYLINE':
        k += [r(p[0]) + ',' + r(p[1]) for p in e.get_points('xy')]
    elif t == 'TEXT':
        k += [e.dxf.text, r(e.dxf.insert.x), r(e.dxf.insert.y), r(e.dxf.height)]
    rows.append(' '.join(k))
rows.sort()
print(len(rows))
print('\n'.join(rows))
)";

class LargeDrawingOnScreen : public ::testing::Test {
protected:
  void SetUp() override
  {
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qgetenv("DISPLAY").isEmpty())
      GTEST_SKIP() << "an X server is needed (run_on_xvfb.sh)";
    if (!xdotool({QStringLiteral("version")}))
      GTEST_SKIP() << "xdotool not found";
    ASSERT_TRUE(gui());
    ASSERT_TRUE(run.valid());
    onScreen.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  }
  void TearDown() override
  {
    if (program && program->running())
      program->stop(20000);
    program.reset();
  }

  // Python (ezdxf) on the drawing, given time for its size.
  JxTest::RunResult python(const char* code, const QStringList& args)
  {
    return run.runProgram(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(code)} + args,
                          300000 + entities / 2);
  }
  QString digest(const QString& path)
  {
    const JxTest::RunResult r = python(kDigest, {path});
    EXPECT_TRUE(r.ended()) << r.describe();
    return r.out;
  }
  // The program's main window: the largest of its visible windows.
  QString mainWindow(QRect* geometry = nullptr)
  {
    QString best;
    int largest = 0;
    for (const QString& id : xdotoolOut({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), QString::number(program->pid())})
                               .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      QHash<QString, int> shell;
      for (const QString& line : xdotoolOut({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id})
                                   .split(QLatin1Char('\n'))) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
          shell.insert(line.left(eq), line.mid(eq + 1).toInt());
      }
      const int width = shell.value(QStringLiteral("WIDTH")), height = shell.value(QStringLiteral("HEIGHT"));
      if (width > 400 && width * height > largest) {
        largest = width * height;
        best = id;
        if (geometry)
          *geometry = QRect(shell.value(QStringLiteral("X")), shell.value(QStringLiteral("Y")), width, height);
      }
    }
    return best;
  }
  // Keys as typed, "\n" an Enter; the program may be busy meanwhile.
  void type(const QString& text, int delayMs = 20)
  {
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
      if (!lines[i].isEmpty())
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMs), QStringLiteral("--"),
                 lines[i]});
      if (i + 1 < lines.size())
        key(QStringLiteral("Return"));
    }
  }
  void pointer(const QPoint& at) { xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}); }
  void click(const QString& button) { xdotool({QStringLiteral("click"), button}); }
  void key(const QString& name) { xdotool({QStringLiteral("key"), name}); }
  // The middle of the window, where the drawing view lies, as a picture.
  QImage middle()
  {
    const QRect area(frame.center() - QPoint(160, 110), QSize(320, 220));
    return gui()->primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
  }
  // The share of the middle's pixels that differ from its commonest colour:
  // near 0 for an empty view, large for the drawing.
  static double drawn(const QImage& image)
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
  // Waits until the middle shows a picture that stays as it is and whose
  // drawn share is what is waited for (the work done; a long paint shows
  // nothing new meanwhile); answers the share, the last one seen when the
  // time runs out.
  double settled(const std::function<bool(double)>& wanted, int timeoutMs = 300000)
  {
    QImage last;
    int same = 0;
    double share = -1;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs && program->running()) {
      const QImage now = middle();
      same = now == last ? same + 1 : 0;
      last = now;
      share = drawn(now);
      if (same >= 4 && wanted(share))
        return share;
      pause(500);
    }
    return share;
  }
  // The whole screen, saved beside the tests under the name.
  void screen(const QString& name)
  {
    const QImage picture = gui()->primaryScreen()->grabWindow(0).toImage();
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QStringLiteral("large-") + name + ".png");
    if (picture.save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
  }

  // 100,000; by hand another size: TS_LARGE_DRAWING_ENTITIES=1000000.
  const int entities = qEnvironmentVariableIntValue("TS_LARGE_DRAWING_ENTITIES") > 0
                         ? qEnvironmentVariableIntValue("TS_LARGE_DRAWING_ENTITIES")
                         : 100000;
  JxTest::ProgramRun run;
  JxTest::RunOptions onScreen;
  std::optional<JxTest::RunningProgram> program;
  QString window;
  QRect frame;
};

TEST_F(LargeDrawingOnScreen, IsShownZoomedEditedUndoneAndSavedWithTheKeysTypedWhileItWorks)
{
  const int kEntities = entities;
  const QString path = run.filePath(QStringLiteral("large.dxf"));
  const JxTest::RunResult made = python(kMake, {path, QString::number(kEntities)});
  ASSERT_TRUE(made.ended()) << made.describe();
  const QString before = digest(path);
  ASSERT_TRUE(before.startsWith(QString::number(kEntities) + QLatin1Char('\n'))) << before.left(200).toStdString();

  program.emplace(run.startApplication({path}, onScreen));
  ASSERT_TRUE(program->started()) << program->describe();
  for (int tries = 0; tries < 120 && window.isEmpty(); ++tries) {
    window = mainWindow(&frame);
    if (window.isEmpty())
      pause(500);
  }
  ASSERT_FALSE(window.isEmpty()) << "the program's window never showed\n" << program->describe();
  ASSERT_TRUE(program->waitUntil(
    [&] { return xdotoolOut({QStringLiteral("getwindowname"), window}).contains(QLatin1String("large.dxf")); },
    60000))
    << program->describe();
  const double shown = settled([](double d) { return d > 0.01; });
  screen(QStringLiteral("opened"));
  EXPECT_GT(shown, 0.01) << "the drawing does not show";

  // The wheel over the drawing: in twice and out once, each a redraw.
  const QPoint centre = frame.center();
  const QPoint aside(frame.left() + 5, frame.top() + 5);
  pointer(centre);
  for (const char* button : {"4", "4", "5"}) {
    click(QString::fromLatin1(button));
    pause(200);
  }
  // Out of the view again: the cross-hairs stay out of the pictures.
  pointer(aside);
  EXPECT_GT(settled([](double d) { return d > 0.01; }), 0.01);
  screen(QStringLiteral("zoomed"));

  // Escape while a regeneration runs; then a LINE typed while the next one
  // runs, whole and in its order.
  type(QStringLiteral("_REGEN\n"));
  key(QStringLiteral("Escape"));
  type(QStringLiteral("_REGEN\n"));
  type(QStringLiteral("_LINE\n-5,-7\n11,13\n\n"), 5);
  // The extents, then out at the middle until the drawing is small there.
  type(QStringLiteral("_ZOOM\n_E\n"));
  EXPECT_GT(settled([](double d) { return d > 0.01; }), 0.01);
  screen(QStringLiteral("extents"));
  pointer(centre);
  for (int i = 0; i < 6; ++i) {
    click(QStringLiteral("5"));
    pause(200);
  }
  pointer(aside);
  const double small = settled([](double d) { return d > 0.005; });
  EXPECT_GT(small, 0.005) << "the drawing does not show after the zoom";

  // Everything picked by a crossing window clicked around it (right to
  // left) and deleted: the view is empty; undone: the drawing shows again.
  type(QStringLiteral("_DELETE\n"));
  pointer(centre + QPoint(150, 120));
  click(QStringLiteral("1"));
  pause(300);
  pointer(centre - QPoint(150, 120));
  click(QStringLiteral("1"));
  pause(300);
  pointer(aside);
  type(QStringLiteral("\n"));
  const double empty = settled([](double d) { return d < 0.0005; });
  screen(QStringLiteral("deleted"));
  EXPECT_GE(empty, 0);
  EXPECT_LT(empty, 0.0005) << "the deleted drawing still shows";
  type(QStringLiteral("_U\n"));
  const double undone = settled([&](double d) { return std::abs(d - small) < small * 0.1; });
  screen(QStringLiteral("undone"));
  EXPECT_NEAR(undone, small, small * 0.1) << "the undone deletion does not show as it was";

  type(QStringLiteral("_QSAVE\n"));
  type(QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(program->ended(120000 + entities / 5)) << program->describe();
  const JxTest::RunResult ended = program->finish(1000);
  EXPECT_TRUE(ended.ended(0)) << ended.describe();

  // Every entity where it was, and the typed line.
  QStringList after = digest(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_FALSE(after.isEmpty());
  const QString line = QStringLiteral("LINE 0 -5.0000 -7.0000 11.0000 13.0000");
  EXPECT_EQ(after.first(), QString::number(kEntities + 1));
  EXPECT_EQ(after.removeAll(line), 1) << "the LINE typed while the drawing regenerated";
  after.removeFirst();
  QStringList was = before.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  was.removeFirst();
  EXPECT_TRUE(after == was) << "the saved drawing differs from the one opened";
}

} // namespace
