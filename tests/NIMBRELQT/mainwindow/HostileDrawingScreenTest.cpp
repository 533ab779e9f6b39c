// The program in its window on a virtual X server (run_on_xvfb.sh) with
// drawings whose structure or size is hostile, made by the test as DXF
// files: blocks placing blocks in a fan ten wide and nine deep, 200,000
// layers (the toolbars' layer list fills with them), a text and a note of
// four million characters zoomed in until they are readable. Each shows,
// a text is saved whole by a script run in the window, and the quit request
// (SIGTERM) ends the program with status 0, also one that comes while the
// window is still at work on the first picture. The screen is saved beside
// the tests for each.
#include "JxCheckedRun.h"
#include "JxHostileDrawings.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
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

QGuiApplication* gui()
{
  static int argc = 1;
  static char name[] = "test_hostile_drawing_screen";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  return app ? app : qobject_cast<QGuiApplication*>(QGuiApplication::instance());
}

struct Hostile {
  const char* name;
  std::function<bool(const QString& path)> make;
  const char* script;      // run in the window once the drawing is open (none when empty); it saves
  bool quitAtOnce;         // the quit request as soon as the window shows, while it works
  double shown;            // the share of the view's middle drawn at least
  QByteArray text;         // a text the saved drawing holds whole
  const char* read;        // Python giving it back from doc
};

void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }

const QByteArray& fourMillion()
{
  static const QByteArray text = JxTest::LongText(4 << 20);
  return text;
}

const char kZoomIn[] = "_ZOOM\n_W\n-1,-12\n80,8\n_QSAVE\n";

std::vector<Hostile> hostileDrawings()
{
  auto fan = [](const QString& p) { return JxTest::NestedFan(9, 10, 7).write(p); };
  auto layers = [](const QString& p) { return JxTest::ManyLayers(200000).write(p); };
  return {
    {"NestedFan", fan, "", false, 0.002, {}, nullptr},
    {"NestedFanQuitWhileItWorks", fan, "", true, 0, {}, nullptr},
    // The last layer made current: the toolbar's list shows it.
    {"ManyLayers", layers, "_SETVAR\nCLAYER\nL199999\n_QSAVE\n", false, 0.0003, {}, nullptr},
    {"ManyLayersQuitWhileItWorks", layers, "", true, 0, {}, nullptr},
    {"LongText", [](const QString& p) { return JxTest::DrawingWithText("TEXT", fourMillion()).write(p); }, kZoomIn,
     false, 0.002, fourMillion(), "doc.modelspace().query('TEXT')[0].dxf.text"},
    {"LongNote", [](const QString& p) { return JxTest::DrawingWithText("MTEXT", fourMillion()).write(p); }, kZoomIn,
     false, 0.002, fourMillion(), "doc.modelspace().query('MTEXT')[0].text"},
  };
}

class HostileDrawingOnScreen : public ::testing::TestWithParam<Hostile> {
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

  static bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

  // The program's main window: the largest of its visible windows.
  QString mainWindow(QRect* geometry)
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
        *geometry = QRect(shell.value(QStringLiteral("X")), shell.value(QStringLiteral("Y")), width, height);
      }
    }
    return best;
  }
  // The middle of the window, where the drawing view lies.
  QImage middle()
  {
    const QRect area(frame.center() - QPoint(160, 110), QSize(320, 220));
    return gui()->primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
  }
  // The share of the pixels that differ from the commonest colour.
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
  // Waits until the middle shows a picture that stays as it is with more
  // than the share drawn; answers the share last seen.
  double settled(double atLeast, int timeoutMs = 240000)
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
      if (same >= 4 && share > atLeast)
        return share;
      pause(500);
    }
    return share;
  }
  void screen(const QString& name)
  {
    const QImage picture = gui()->primaryScreen()->grabWindow(0).toImage();
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QStringLiteral("hostile-") + name + ".png");
    if (picture.save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
  }

  JxTest::ProgramRun run;
  JxTest::RunOptions onScreen;
  std::optional<JxTest::RunningProgram> program;
  QString window;
  QRect frame;
};

TEST_P(HostileDrawingOnScreen, ShowsAndTheQuitRequestEndsTheProgram)
{
  const Hostile& c = GetParam();
  const QString path = run.filePath(QStringLiteral("hostile.dxf"));
  ASSERT_TRUE(c.make(path));
  QStringList args{path};
  if (*c.script)
    args << QStringLiteral("-b") << run.writeFile(QStringLiteral("show.scr"), QString::fromLatin1(c.script));
  program.emplace(run.startApplication(args, onScreen));
  ASSERT_TRUE(program->started()) << program->describe();
  ASSERT_TRUE(program->waitForHandler(SIGTERM, 60000)) << program->describe();
  for (int tries = 0; tries < 240 && window.isEmpty() && program->running(); ++tries) {
    window = mainWindow(&frame);
    if (window.isEmpty())
      pause(250);
  }
  ASSERT_FALSE(window.isEmpty()) << "the program's window never showed\n" << program->describe();
  if (!c.quitAtOnce) {
    ASSERT_TRUE(program->waitUntil(
      [&] { return xdotoolOut({QStringLiteral("getwindowname"), window}).contains(QLatin1String("hostile.dxf")); },
      120000))
      << program->describe();
    // The script's save keeps the file read as hostile.bak.
    if (*c.script)
      ASSERT_TRUE(program->waitUntil([&] { return QFile::exists(run.filePath(QStringLiteral("hostile.bak"))); }, 120000))
        << "the script did not save the drawing\n" << program->describe();
    const double shown = settled(c.shown);
    screen(QString::fromLatin1(c.name));
    EXPECT_GT(shown, c.shown) << "the drawing does not show";
  }
  program->signal(SIGTERM);
  const JxTest::RunResult ended = program->finish(120000);
  screen(QString::fromLatin1(c.name) + QStringLiteral("-ended"));
  EXPECT_TRUE(ended.ended(0)) << "the quit request did not end the program: " << ended.describe();
  if (c.read) {
    const QString saved = JxTest::CheckedPython(run, QStringLiteral("import ezdxf, hashlib, sys\n"
                                                                   "doc = ezdxf.readfile(sys.argv[1])\n"
                                                                   "t = %1\n"
                                                                   "print(len(t), hashlib.sha1(t.encode('utf-8')).hexdigest())\n")
                                                                  .arg(QLatin1String(c.read)),
                                                {path});
    EXPECT_EQ(saved.trimmed().toStdString(),
              std::to_string(c.text.size()) + " " + QCryptographicHash::hash(c.text, QCryptographicHash::Sha1).toHex().toStdString());
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, HostileDrawingOnScreen, ::testing::ValuesIn(hostileDrawings()),
                         [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

} // namespace
