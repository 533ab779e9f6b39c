// Ortho (F8), Snap (F9) and Grid (F7) in the real program on a real X
// server (under Xvfb, through run_on_xvfb.sh), as a drafter uses them:
// lines drawn by clicks in the drawing window and read back with ezdxf end
// on the horizontal or vertical through their start with Ortho on, on the
// snap lattice with Snap on (its unit, base, angle and isometric style), an
// object snap wins over the lattice, typed coordinates stay as typed; the
// grid shows in the screen's picture at its spacing, inside the limits,
// and goes again with F7. The screen is saved beside the tests at each
// step. Offscreen there are no keys to press and the test is skipped.
#include "JxProgramRun.h"
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

class ScreenEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    static int argc = 1;
    static char name[] = "test_draftingaids_screen";
    static char* argv[] = {name, nullptr};
    m_app = new QApplication(argc, argv);
  }
  void TearDown() override { delete m_app; }

private:
  QApplication* m_app = nullptr;
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new ScreenEnvironment);

bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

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

QStringList windowsNamed(qint64 pid, const QString& title)
{
  return xdotoolOut({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(pid), QStringLiteral("--name"), title})
    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QRect geometryOf(const QString& window)
{
  QMap<QString, int> g;
  for (const QString& line : xdotoolOut({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
                               .split(QLatin1Char('\n')))
    g[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1).toInt();
  return QRect(g.value(QStringLiteral("X")), g.value(QStringLiteral("Y")), g.value(QStringLiteral("WIDTH")),
               g.value(QStringLiteral("HEIGHT")));
}

struct Line {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

std::string text(const Line& l)
{
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "(%.9g,%.9g)-(%.9g,%.9g)", l.x0, l.y0, l.x1, l.y1);
  return buffer;
}

// Whether the value is a whole multiple of the step.
bool whole(double value, double step) { return std::fabs(value / step - std::round(value / step)) < 1e-6; }

// Whether the point lies on the snap lattice: rectangular of the unit
// about the base turned by the angle, or isometric of the y unit.
struct Lattice {
  double ux = 0.5, uy = 0.5, bx = 0, by = 0, degrees = 0;
  bool isometric = false;
  bool holds(double x, double y) const
  {
    const double a = degrees * M_PI / 180;
    const double dx = x - bx, dy = y - by;
    const double u = dx * std::cos(a) + dy * std::sin(a), v = -dx * std::sin(a) + dy * std::cos(a);
    if (!isometric)
      return whole(u, ux) && whole(v, uy);
    const double i = u / (uy * std::sqrt(3.0) / 2);
    return whole(i, 1) && whole(v - std::round(i) * uy / 2, uy);
  }
};

class DraftingAidsOnScreen : public ::testing::Test {
protected:
  void SetUp() override
  {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "keys of a real X server are needed (run_on_xvfb.sh)";
    if (!xdotool({QStringLiteral("version")}))
      GTEST_SKIP() << "xdotool not found (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(run.valid());
  }
  void TearDown() override
  {
    if (HasFailure() && program)
      std::printf("%s\n", program->describe().c_str());
    if (program && program->running())
      program->stop(20000);
    program.reset();
  }

  // A new drawing with the lines and the limits given, in Python.
  QString drawing(const QString& content)
  {
    path = run.filePath(QStringLiteral("aids.dxf"));
    JxTest::RunResult made;
    run.python(QStringLiteral("import sys, ezdxf\n"
                              "doc = ezdxf.new('R2010')\n"
                              "msp = doc.modelspace()\n") +
                 content + QStringLiteral("doc.saveas(sys.argv[1])\n"),
               {path}, &made);
    EXPECT_TRUE(made.ended()) << made.describe();
    return path;
  }
  void start()
  {
    JxTest::RunOptions onScreen;
    onScreen.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.emplace(run.startApplication({path}, onScreen));
    ASSERT_TRUE(program->started()) << program->describe();
    for (int tries = 0; tries < 60 && window.isEmpty(); ++tries) {
      for (const QString& id : windowsNamed(program->pid(), QStringLiteral("aids.dxf")))
        if (geometryOf(id).width() > 400)
          window = id;
      if (window.isEmpty())
        QTest::qWait(500);
    }
    ASSERT_FALSE(window.isEmpty()) << "the program's window never showed\n" << program->describe();
    QTest::qWait(2000);
    ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    frame = geometryOf(window);
    ASSERT_EQ(frame.size(), QSize(1024, 768)) << "the places clicked are those of a new profile's window";
    // No running object snap: the clicks land where the aids put them.
    type(QStringLiteral("OSMODE"));
    type(QStringLiteral("0"));
  }
  void keys(const QString& sequence)
  {
    ASSERT_TRUE(xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} +
                        sequence.split(QLatin1Char(' '))));
    QTest::qWait(600);
  }
  void type(const QString& line)
  {
    ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("--"), line}));
    keys(QStringLiteral("Return"));
  }
  // A point of the window.
  QPoint at(int x, int y) const { return frame.topLeft() + QPoint(x, y); }
  void click(const QPoint& p)
  {
    // The pointer comes in steps, as a hand moves it.
    xdotool({QStringLiteral("mousemove"), QString::number(p.x() - 7), QString::number(p.y() - 5)});
    QTest::qWait(100);
    xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    QTest::qWait(200);
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    QTest::qWait(500);
  }
  // The pointer over the status bar: no cross-hairs in the drawing window.
  void pointerAway()
  {
    const QPoint p = at(500, 757);
    xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    QTest::qWait(600);
  }
  QImage screen(const char* name)
  {
    QTest::qWait(500);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QLatin1String(name) + QStringLiteral(".png"));
    if (shot.save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
    return shot.convertToFormat(QImage::Format_RGB32);
  }
  // Saved and read back: the drawing's lines in the order they were made.
  std::vector<Line> lines()
  {
    type(QStringLiteral("_QSAVE"));
    QTest::qWait(800);
    const QString out = run
                          .python(QStringLiteral("import sys, ezdxf\n"
                                                 "doc = ezdxf.readfile(sys.argv[1])\n"
                                                 "for l in doc.modelspace().query('LINE'):\n"
                                                 "    print(repr(l.dxf.start.x), repr(l.dxf.start.y), "
                                                 "repr(l.dxf.end.x), repr(l.dxf.end.y))\n"),
                                  {path})
                          .trimmed();
    std::vector<Line> found;
    for (const QString& row : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      const QStringList v = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      if (v.size() == 4)
        found.push_back({v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble()});
    }
    return found;
  }
  // The lines drawn since the drawing had that many.
  std::vector<Line> drawnSince(size_t before)
  {
    std::vector<Line> all = lines();
    return all.size() > before ? std::vector<Line>(all.begin() + long(before), all.end()) : std::vector<Line>();
  }
  // LINE from click to click, ended with Enter.
  void lineByClicks(const std::vector<QPoint>& points)
  {
    type(QStringLiteral("_LINE"));
    for (const QPoint& p : points)
      click(p);
    keys(QStringLiteral("Return"));
  }
  // The map from the screen to the drawing, from a line drawn by two
  // clicks with no aid on: drawing units per pixel along x and y, and the
  // drawing point of the first pixel.
  void calibrate(const QPoint& a, const QPoint& b)
  {
    const size_t before = lines().size();
    lineByClicks({a, b});
    const std::vector<Line> drawn = drawnSince(before);
    ASSERT_EQ(drawn.size(), 1u) << "two clicks drew no line";
    const Line& l = drawn.front();
    origin = a;
    x0 = l.x0;
    y0 = l.y0;
    sx = (l.x1 - l.x0) / (b.x() - a.x());
    sy = (l.y1 - l.y0) / (b.y() - a.y());
    ASSERT_GT(sx, 0);
    ASSERT_LT(sy, 0) << "the drawing's y runs up the screen";
    EXPECT_GT(std::fabs(l.y1 - l.y0), 10 * std::fabs(sy)) << "without ortho the line goes where clicked";
  }
  // The screen pixel of a drawing point.
  QPoint pixelOf(double x, double y) const
  {
    return origin + QPoint(int(std::lround((x - x0) / sx)), int(std::lround((y - y0) / sy)));
  }
  QRect pixelsOf(double xa, double ya, double xb, double yb) const
  {
    return QRect(pixelOf(xa, ya), pixelOf(xb, yb)).normalized();
  }

  JxTest::ProgramRun run;
  std::optional<JxTest::RunningProgram> program;
  QString path;
  QString window;
  QRect frame;
  QPoint origin;
  double x0 = 0, y0 = 0, sx = 1, sy = -1;
};

// The pixels of the region that are not the background's colour, and the
// gaps between the runs of them along the row of the region with the
// fewest (one that no line along it covers).
struct Painted {
  int pixels = 0;
  std::vector<int> gaps;
};
Painted paintedIn(const QImage& shot, const QRect& region, QRgb background)
{
  Painted p;
  const QRect r = region.intersected(shot.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if ((shot.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF))
        ++p.pixels;
  int row = r.center().y();
  int fewest = r.width() + 1;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    int n = 0;
    for (int x = r.left(); x <= r.right(); ++x)
      n += (shot.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF);
    if (n < fewest) {
      fewest = n;
      row = y;
    }
  }
  int last = -1;
  bool inRun = false;
  for (int x = r.left(); x <= r.right(); ++x) {
    const bool painted = (shot.pixel(x, row) & 0xFFFFFF) != (background & 0xFFFFFF);
    if (painted && !inRun) {
      if (last >= 0)
        p.gaps.push_back(x - last);
      last = x;
    }
    inRun = painted;
  }
  return p;
}

// With Ortho on (F8) the end of each segment picked lies on the horizontal
// or vertical through its start, the rubber band's too; a typed point stays
// as typed, and a point picked after a typed one is square to it. With
// Snap on (F9) both ends lie on the lattice of SNAPUNIT; an object snap
// (OSMODE END) wins over the lattice; with both on the end is on the
// lattice and square to the start; a selection still picks the object
// under the pointer.
TEST_F(DraftingAidsOnScreen, OrthoAndSnapPlaceTheClickedPointsAndLeaveTypedOnes)
{
  // A line whose end lies off the lattice.
  drawing(QStringLiteral("msp.add_line((3.3, 2.7), (3.3, 9.7))\n"));
  start();
  if (HasFatalFailure())
    return;
  type(QStringLiteral("_ZOOM"));
  type(QStringLiteral("_W"));
  type(QStringLiteral("0,0"));
  type(QStringLiteral("30,20"));
  calibrate(at(300, 250), at(700, 450));
  if (HasFatalFailure())
    return;
  screen("aids-calibrated");

  // Ortho: a segment mostly across, then one mostly up.
  keys(QStringLiteral("F8"));
  size_t before = lines().size();
  lineByClicks({at(320, 300), at(620, 360), at(660, 140)});
  std::vector<Line> drawn = drawnSince(before);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_NEAR(drawn[0].y1, drawn[0].y0, 1e-9) << "across: " << text(drawn[0]);
  EXPECT_GT(std::fabs(drawn[0].x1 - drawn[0].x0), 250 * sx) << text(drawn[0]);
  EXPECT_NEAR(drawn[1].x1, drawn[1].x0, 1e-9) << "up: " << text(drawn[1]);
  EXPECT_NEAR(drawn[1].x0, drawn[0].x1, 1e-9) << "the second starts where the first ends";

  // Typed points stay; a point picked after a typed one is square to it.
  before = lines().size();
  type(QStringLiteral("_LINE"));
  type(QStringLiteral("1.23,4.56"));
  type(QStringLiteral("7.89,0.12"));
  click(at(700, 330));
  keys(QStringLiteral("Return"));
  drawn = drawnSince(before);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(text(drawn[0]), "(1.23,4.56)-(7.89,0.12)");
  EXPECT_NEAR(drawn[1].y1, 0.12, 1e-9) << text(drawn[1]);
  EXPECT_GT(drawn[1].x1, 9.0) << text(drawn[1]);

  // Snap alone: both picked ends on the half-unit lattice.
  keys(QStringLiteral("F8"));
  keys(QStringLiteral("F9"));
  before = lines().size();
  lineByClicks({at(333, 277), at(611, 419)});
  screen("aids-snap");
  drawn = drawnSince(before);
  ASSERT_EQ(drawn.size(), 1u);
  const Lattice half;
  EXPECT_TRUE(half.holds(drawn[0].x0, drawn[0].y0) && half.holds(drawn[0].x1, drawn[0].y1)) << text(drawn[0]);
  EXPECT_GT(std::fabs(drawn[0].y1 - drawn[0].y0), 1.0) << "snap alone keeps the line's slant: " << text(drawn[0]);
  // Exactly, not near it.
  for (double v : {drawn[0].x0, drawn[0].y0, drawn[0].x1, drawn[0].y1})
    EXPECT_EQ(v, std::round(v * 2) / 2) << text(drawn[0]);

  // The end of the line, picked two pixels off, wins over the lattice.
  type(QStringLiteral("OSMODE"));
  type(QStringLiteral("1"));
  before = lines().size();
  lineByClicks({pixelOf(3.3, 2.7) + QPoint(2, -1), at(560, 470)});
  drawn = drawnSince(before);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(drawn[0].x0, 3.3, 1e-9) << text(drawn[0]);
  EXPECT_NEAR(drawn[0].y0, 2.7, 1e-9) << text(drawn[0]);
  EXPECT_TRUE(half.holds(drawn[0].x1, drawn[0].y1)) << "away from any end the lattice: " << text(drawn[0]);
  type(QStringLiteral("OSMODE"));
  type(QStringLiteral("0"));

  // Snap and ortho: on the lattice, square to the start.
  keys(QStringLiteral("F8"));
  before = lines().size();
  lineByClicks({at(333, 277), at(611, 301)});
  screen("aids-snap-ortho");
  drawn = drawnSince(before);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(half.holds(drawn[0].x0, drawn[0].y0) && half.holds(drawn[0].x1, drawn[0].y1)) << text(drawn[0]);
  EXPECT_NEAR(drawn[0].y1, drawn[0].y0, 1e-9) << text(drawn[0]);

  // The objects a selection picks are where the pointer is: the line off
  // the lattice is picked with Snap on.
  auto offLattice = [this]() {
    int found = 0;
    for (const Line& l : lines())
      found += std::fabs(l.x0 - 3.3) < 1e-9 && std::fabs(l.x1 - 3.3) < 1e-9 && std::fabs(l.y1 - 9.7) < 1e-9;
    return found;
  };
  ASSERT_EQ(offLattice(), 1);
  type(QStringLiteral("_ERASE"));
  click(pixelOf(3.3, 6.1));
  keys(QStringLiteral("Return"));
  EXPECT_EQ(offLattice(), 0) << "the pick missed the line off the lattice";

  type(QStringLiteral("_QSAVE"));
  type(QStringLiteral("_EXIT"));
  const JxTest::RunResult exited = program->finish(30000);
  EXPECT_TRUE(exited.ended(0)) << exited.describe();
}

// The lattice follows SNAPUNIT, SNAPBASE, SNAPANG and SNAPSTYL (the
// isometric lattice of the y unit), and ortho the snap angle's axes.
TEST_F(DraftingAidsOnScreen, TheSnapLatticeFollowsItsUnitBaseAngleAndStyle)
{
  drawing(QString());
  start();
  if (HasFatalFailure())
    return;
  type(QStringLiteral("_ZOOM"));
  type(QStringLiteral("_W"));
  type(QStringLiteral("0,0"));
  type(QStringLiteral("30,20"));
  keys(QStringLiteral("F9"));
  const struct {
    const char* unit;
    const char* base;
    const char* angle;
    const char* style;
    Lattice lattice;
  } cases[] = {
    {"0.25,0.75", "0.1,0.2", "0", "0", {0.25, 0.75, 0.1, 0.2, 0, false}},
    {"1,1", "0,0", "30", "0", {1, 1, 0, 0, 30, false}},
    {"0.5,0.5", "0,0", "0", "1", {0.5, 0.5, 0, 0, 0, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " base " + c.base + " angle " + c.angle + " style " + c.style);
    for (const auto& setting : {std::make_pair("SNAPUNIT", c.unit), std::make_pair("SNAPBASE", c.base),
                                std::make_pair("SNAPANG", c.angle), std::make_pair("SNAPSTYL", c.style)}) {
      type(QString::fromLatin1(setting.first));
      type(QString::fromLatin1(setting.second));
    }
    size_t before = lines().size();
    lineByClicks({at(341, 263), at(597, 431), at(402, 199)});
    std::vector<Line> drawn = drawnSince(before);
    ASSERT_EQ(drawn.size(), 2u);
    for (const Line& l : drawn)
      EXPECT_TRUE(c.lattice.holds(l.x0, l.y0) && c.lattice.holds(l.x1, l.y1)) << text(l);
    // With ortho too: along one of the axes of the snap angle (the
    // isometric left plane's: 90 and 150 degrees).
    keys(QStringLiteral("F8"));
    before = lines().size();
    lineByClicks({at(341, 263), at(597, 331)});
    drawn = drawnSince(before);
    keys(QStringLiteral("F8"));
    ASSERT_EQ(drawn.size(), 1u);
    const Line& l = drawn.front();
    const double direction = std::atan2(l.y1 - l.y0, l.x1 - l.x0) * 180 / M_PI;
    const double from = c.lattice.isometric ? 90.0 : c.lattice.degrees;
    const double step = c.lattice.isometric ? 60.0 : 90.0;
    const double turns = (direction - from) / step;
    EXPECT_NEAR(turns, std::round(turns), 1e-6) << text(l);
    EXPECT_TRUE(c.lattice.holds(l.x0, l.y0)) << text(l);
  }
  screen("aids-lattices");
  type(QStringLiteral("_QSAVE"));
  type(QStringLiteral("_EXIT"));
  const JxTest::RunResult exited = program->finish(30000);
  EXPECT_TRUE(exited.ended(0)) << exited.describe();
}

// F7 shows the grid of GRIDUNIT (SNAPUNIT where it is 0) beyond the limits
// as GRIDDISPLAY's default has it, inside them only without its bit 2, and
// takes it away again.
TEST_F(DraftingAidsOnScreen, TheGridShowsWithF7AtItsSpacingInsideTheLimits)
{
  drawing(QStringLiteral("doc.header['$LIMMIN'] = (0, 0)\n"
                         "doc.header['$LIMMAX'] = (10, 7.5)\n"));
  start();
  if (HasFatalFailure())
    return;
  type(QStringLiteral("_ZOOM"));
  type(QStringLiteral("_W"));
  type(QStringLiteral("-10,-5"));
  type(QStringLiteral("20,15"));
  calibrate(at(300, 250), at(700, 450));
  if (HasFatalFailure())
    return;
  // The line of the calibration goes again; the view stays.
  type(QStringLiteral("_U"));
  pointerAway();
  const QRect inside = pixelsOf(1, 1, 9, 6.5);
  const QRect beyond = pixelsOf(-8, 1, -2, 6.5);
  ASSERT_GT(inside.width(), 100) << "the limits are too small on the screen to count in";
  QImage shot = screen("grid-none");
  const QRgb background = shot.pixel(inside.center());
  EXPECT_EQ(paintedIn(shot, inside, background).pixels, 0) << "nothing is drawn there yet";

  // Half a unit apart, beyond the limits too.
  keys(QStringLiteral("F7"));
  pointerAway();
  shot = screen("grid-on");
  Painted in = paintedIn(shot, inside, background);
  EXPECT_GT(in.pixels, inside.width() * 4) << "no grid inside the limits";
  EXPECT_GT(paintedIn(shot, beyond, background).pixels, beyond.width() * 2) << "no grid beyond the limits";

  // Inside the limits only with GRIDDISPLAY 1.
  type(QStringLiteral("GRIDDISPLAY"));
  type(QStringLiteral("1"));
  pointerAway();
  shot = screen("grid-inside");
  in = paintedIn(shot, inside, background);
  EXPECT_GT(in.pixels, inside.width() * 4) << "no grid inside the limits";
  EXPECT_EQ(paintedIn(shot, beyond, background).pixels, 0) << "grid beyond the limits";
  const double half = 0.5 / sx;
  ASSERT_GE(in.gaps.size(), 5u);
  for (int gap : in.gaps)
    EXPECT_NEAR(gap, half, 1.01) << "lines not half a unit apart";

  // Two units apart with GRIDUNIT 2,2; one apart from SNAPUNIT with 0,0.
  const struct {
    const char* variable;
    const char* value;
    double spacing;
  } spacings[] = {{"GRIDUNIT", "2,2", 2}, {"SNAPUNIT", "1,1", 2}, {"GRIDUNIT", "0,0", 1}};
  for (const auto& s : spacings) {
    SCOPED_TRACE(std::string(s.variable) + " " + s.value);
    type(QString::fromLatin1(s.variable));
    type(QString::fromLatin1(s.value));
    pointerAway();
    shot = screen("grid-spacing");
    in = paintedIn(shot, inside, background);
    ASSERT_GE(in.gaps.size(), 2u);
    for (int gap : in.gaps)
      EXPECT_NEAR(gap, s.spacing / sx, 1.01);
  }

  // Beyond the limits with GRIDDISPLAY 3.
  type(QStringLiteral("GRIDDISPLAY"));
  type(QStringLiteral("3"));
  pointerAway();
  shot = screen("grid-beyond");
  EXPECT_GT(paintedIn(shot, beyond, background).pixels, beyond.width() * 2) << "no grid beyond the limits";

  // F7 takes it away.
  keys(QStringLiteral("F7"));
  pointerAway();
  shot = screen("grid-off");
  EXPECT_EQ(paintedIn(shot, inside, background).pixels, 0) << "the grid stayed";
  EXPECT_EQ(paintedIn(shot, beyond, background).pixels, 0) << "the grid stayed";

  type(QStringLiteral("_QSAVE"));
  type(QStringLiteral("_EXIT"));
  const JxTest::RunResult exited = program->finish(30000);
  EXPECT_TRUE(exited.ended(0)) << exited.describe();
}

} // namespace
