// An add-in built against the exported headers only, loaded into the real
// program by (vqapiload ...) on a drawing ezdxf wrote, defines CHKSVC; the
// script types it and the add-in reports what the service objects answer
// for null pointers and empty lists, its LISP function's call, a custom
// property and the printers. On a virtual X server (run_on_xvfb.sh) the
// same add-in's panel reports its size at each change and a tracker
// attached to a point prompt reports the cursor as xdotool moves it.
#include "JxProgramRun.h"
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace {

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The add-in's lines, in order, without their prefix.
QStringList linesOf(const QString& out)
{
  QStringList lines;
  for (const QString& line : out.split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("chksvc: ")))
      lines << line.mid(8).trimmed();
  return lines;
}

QString drawingByEzdxf(JxTest::ProgramRun& run)
{
  const QString path = run.filePath(QStringLiteral("services.dxf"));
  JxTest::RunResult made;
  run.python(QStringLiteral("import sys, ezdxf\n"
                            "doc = ezdxf.new('R2010')\n"
                            "doc.modelspace().add_circle((20, 20), 4)\n"
                            "doc.saveas(sys.argv[1])\n"),
             {path}, &made);
  EXPECT_TRUE(made.ended()) << made.describe();
  return path;
}

TEST(ServicesAddin, ItsSourceCompilesWithTheSdkFolderAlone)
{
  JxTest::ProgramRun run;
  const JxTest::RunResult r = run.runProgram(
    QStringLiteral(TS_CXX),
    {QStringLiteral("-std=c++17"), QStringLiteral("-fsyntax-only"), QStringLiteral("-Wall"), QStringLiteral("-Wextra"),
     QStringLiteral("-Werror"), QStringLiteral("-I" TS_SDK_INCLUDE_DIR),
     QStringLiteral(TS_SOURCE_DIR "/tests/VQAPI/API/vqInterface/addins/vqTestAddinServices.cpp")},
    120000);
  ASSERT_FALSE(r.timedOut) << r.describe();
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

TEST(ServicesAddin, NullsEmptyListsLispPropertiesAndPrintersInAHeadlessRun)
{
  if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
    GTEST_SKIP() << "the API module that loads add-ins is not built";
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString drawing = drawingByEzdxf(run);
  run.listAddin(QStringLiteral("services.xml"), QStringLiteral(TS_SERVICES_ADDIN), false, QStringLiteral("Services"));
  // A prompt that ran would take the line after CHKSVC as its answer.
  const QString script = QStringLiteral("(* 101 42)\n(vqapiload \"%1\")\nCHKSVC\n(princ (strcat \"after-\" \"77\"))\n_EXIT\n")
                           .arg(QStringLiteral(TS_SERVICES_ADDIN));
  const JxTest::RunResult r = run.runScript(drawing, script, 120000);
  ASSERT_FALSE(r.timedOut) << r.describe();
  const QString out = r.out;
  EXPECT_EQ(r.exitCode, 0) << qPrintable(out) << qPrintable(r.err);
  if (!out.contains(QStringLiteral("4242")))
    GTEST_SKIP() << "LISP does not run at the command line here:\n" << qPrintable(out);
  const QStringList lines = linesOf(out);
  ASSERT_TRUE(lines.contains(QStringLiteral("command CHKSVC defined"))) << qPrintable(out);
  ASSERT_FALSE(lines.contains(QStringLiteral("no drawing to work on"))) << qPrintable(out);
  const QStringList expected = {
    QStringLiteral("highlight AddEntities [] 0, HasEntity null 0, get_Highlight null 0, HasEntity line 1 true"),
    QStringLiteral("helper GetLayer null 0 kept, SetTransparency null 0, CompareObjects null 0, GetLayer line 1 0"),
    QStringLiteral("register null hook 0"),
    QStringLiteral("chkfun called with its user data"),
    QStringLiteral("InvokeLisp 1, chkfun calls 1"),
    QStringLiteral("SetToList [] 0"),
    QStringLiteral("GetCustomPropertyAt 0 1 \"K\" \"V\""),
    QStringLiteral("SetElementColor null 0, AddTemporaryEntity null 0, Execute null 0, "
                   "PromptForAngleOrKeyword2 null 0 kept 42.000000"),
    QStringLiteral("element colour twice 1 1, IsSame 1"),
  };
  for (const QString& line : expected)
    EXPECT_TRUE(lines.contains(line)) << qPrintable(line) << "\n" << qPrintable(lines.join(QLatin1Char('\n')));
  EXPECT_EQ(lines.filter(QStringLiteral("chkfun called")).size(), 1) << "the hook runs once per call";
  // The printers only: the stale entry is gone, PDF among them.
  const QStringList printers = lines.filter(QRegularExpression(QStringLiteral("^printers ")));
  ASSERT_EQ(printers.size(), 1) << qPrintable(out);
  const QStringList names = printers[0].section(QLatin1Char(' '), 2).split(QLatin1Char('|'));
  EXPECT_TRUE(printers[0].startsWith(QLatin1String("printers 1 "))) << qPrintable(printers[0]);
  EXPECT_TRUE(names.contains(QStringLiteral("PDF"))) << qPrintable(printers[0]);
  EXPECT_FALSE(names.contains(QStringLiteral("stale"))) << qPrintable(printers[0]);
  // No prompt ran: its text never showed and the script's next line was
  // LISP, not an answer.
  EXPECT_FALSE(out.contains(QStringLiteral("CHKANGLE"))) << qPrintable(out);
  EXPECT_TRUE(out.contains(QStringLiteral("after-77"))) << qPrintable(out);
}

// ------------------------------------------------------------ on a screen

bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

class ServicesAddinOnScreen : public ::testing::Test
{
protected:
  // Starts the program on a drawing with the add-in in the mode given.
  void start(const QString& mode)
  {
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qgetenv("DISPLAY").isEmpty())
      GTEST_SKIP() << "an X server is needed (run_on_xvfb.sh)";
    if (!xdotool({QStringLiteral("version")}))
      GTEST_SKIP() << "xdotool not found";
    if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
      GTEST_SKIP() << "the API module that loads add-ins is not built";
    ASSERT_TRUE(run.valid());
    const QString drawing = drawingByEzdxf(run);
    run.listAddin(QStringLiteral("services.xml"), QStringLiteral(TS_SERVICES_ADDIN), true, QStringLiteral("Services"));
    JxTest::RunOptions onScreen;
    onScreen.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    onScreen.env.insert(QStringLiteral("VQ_CHKSVC_SCREEN"), mode);
    program.emplace(run.startApplication({drawing}, onScreen));
    ASSERT_TRUE(program->started()) << program->describe();
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                            QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                            QString::number(program->pid())});
    ASSERT_TRUE(search.waitForFinished(30000)) << "the program's window never showed";
    // The main window is the largest of the program's windows (its drawing
    // view has one of its own).
    int largest = 0;
    for (const QString& id : QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n'))) {
      if (id.trimmed().isEmpty())
        continue;
      window = id.trimmed();
      const QRect g = geometry();
      if (g.width() * g.height() > largest) {
        largest = g.width() * g.height();
        main = window;
      }
    }
    window = main;
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(program->waitForOutput(QStringLiteral("chksvc: command CHKSVC defined"), 30000))
      << program->describe();
    pause(1500);
  }
  // CHKSVC typed into the window.
  void chksvc()
  {
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("CHKSVC")});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
  }
  void TearDown() override
  {
    if (program && program->running())
      program->kill();
    program.reset();
  }
  QStringList lines(const QString& prefix) { return linesOf(program->out()).filter(QRegularExpression("^" + prefix)); }
  // Waits until more lines with the prefix than `than` came.
  bool waitForMore(const QString& prefix, int than, int ms = 10000)
  {
    return program->waitUntil([&] { return lines(prefix).size() > than; }, ms);
  }
  // Waits until a second passes without a new line with the prefix (at most
  // ten); how many there are then.
  int quiet(const QString& prefix)
  {
    int count = lines(prefix).size();
    for (int i = 0; i < 10; ++i) {
      pause(1000);
      const int now = lines(prefix).size();
      if (now == count)
        break;
      count = now;
    }
    return count;
  }
  QRect geometry()
  {
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    p.waitForFinished(10000);
    QMap<QString, int> values;
    for (const QString& line : QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n')))
      if (line.contains(QLatin1Char('=')))
        values[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1).toInt();
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
  }

  JxTest::ProgramRun run;
  std::optional<JxTest::RunningProgram> program;
  QString window;
  QString main;
};

TEST_F(ServicesAddinOnScreen, APanelReportsEachResizeWidthFirstWithItsUserData)
{
  start(QStringLiteral("panel"));
  if (HasFatalFailure() || IsSkipped())
    return;
  ASSERT_TRUE(program->waitForOutput(QStringLiteral("chksvc: panel made"), 10000)) << program->describe();
  chksvc();
  ASSERT_TRUE(program->waitForOutput(QStringLiteral("chksvc: window normal 1 1 1 visible"), 10000)) << program->describe();
  ASSERT_TRUE(waitForMore(QStringLiteral("panel size "), 0)) << "the panel's size was not reported\n"
                                                             << program->describe();
  auto widthHeight = [](const QString& s) {
    const QStringList f = s.split(QLatin1Char(' '));
    return QPair<int, int>(f.value(3).toInt(), f.value(4).toInt());
  };
  // Each CHKSVC makes the window 60 columns wider. A layout pass may report a
  // size on its way to the settled one, and a loaded machine may settle late,
  // so the first step, long after the window became normal, is the baseline
  // and every later one waits for the panel to have followed the window: the
  // panel docked at the bottom keeps its distance to the window's edges and
  // its height.
  int seen = 0;
  QPair<int, int> base;
  int baseWindow = 0;
  for (int step = 1; step <= 3; ++step) {
    chksvc();
    ASSERT_TRUE(waitForMore(QStringLiteral("window width "), step - 1)) << program->describe();
    EXPECT_TRUE(lines(QStringLiteral("window width ")).last().endsWith(QLatin1String(" 1"))) << program->describe();
    int windowWidth = 0;
    if (step == 1) {
      quiet(QStringLiteral("panel size "));
      windowWidth = geometry().width();
    } else {
      EXPECT_TRUE(program->waitUntil(
        [&] {
          windowWidth = geometry().width();
          const auto last = widthHeight(lines(QStringLiteral("panel size ")).last());
          return windowWidth - baseWindow == 60 * (step - 1) && last.first - base.first == windowWidth - baseWindow;
        },
        10000))
        << "the width, first, follows the window's: window " << windowWidth << " from " << baseWindow << "\n"
        << program->describe();
    }
    const QStringList all = lines(QStringLiteral("panel size "));
    for (const QString& s : all)
      EXPECT_TRUE(s.startsWith(QLatin1String("panel size 1 ")) && s.endsWith(QLatin1String("with its user data")))
        << qPrintable(s);
    for (int i = std::max(seen, 1); i < all.size(); ++i)
      EXPECT_NE(all[i], all[i - 1]) << "a report without a change of size\n" << program->describe();
    seen = all.size();
    const auto last = widthHeight(all.last());
    if (step == 1) {
      base = last;
      baseWindow = windowWidth;
    } else {
      EXPECT_EQ(last.second, base.second) << "the height, second, stays";
    }
  }
}

TEST_F(ServicesAddinOnScreen, ATrackerGetsAPointAtEachCursorMoveWhileAPointIsAskedFor)
{
  start(QStringLiteral("tracker"));
  if (HasFatalFailure() || IsSkipped())
    return;
  chksvc();
  ASSERT_TRUE(program->waitForOutput(QStringLiteral("chksvc: waiting for a point"), 15000)) << program->describe();
  EXPECT_TRUE(lines(QStringLiteral("AddTracker 1")).size() == 1) << program->describe();
  pause(500);
  const QRect g = geometry();
  const QPoint middle(g.left() + g.width() * 2 / 5, g.top() + g.height() * 2 / 5);
  int seen = lines(QStringLiteral("tracker update ")).size();
  QStringList points;
  for (int step = 0; step < 3; ++step) {
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(middle.x() + 40 * step),
                         QString::number(middle.y() + 25 * step)}));
    ASSERT_TRUE(waitForMore(QStringLiteral("tracker update "), seen)) << "no update after move " << step << "\n"
                                                                      << program->describe();
    pause(300);
    const QStringList now = lines(QStringLiteral("tracker update "));
    seen = now.size();
    points << now.last();
  }
  for (const QString& p : points) {
    const QStringList f = p.split(QLatin1Char(' '));
    EXPECT_EQ(f.value(3), QStringLiteral("1")) << "a live point wrapper: " << qPrintable(p);
    EXPECT_TRUE(p.endsWith(QLatin1String("with its user data"))) << qPrintable(p);
  }
  auto xy = [](const QString& p) { return p.section(QLatin1Char(' '), 4, 5); };
  EXPECT_NE(xy(points[0]), xy(points[1])) << "each move its own point";
  EXPECT_NE(xy(points[1]), xy(points[2]));
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
  EXPECT_TRUE(program->waitForOutput(QStringLiteral("chksvc: point 1 given"), 15000)) << program->describe();
}

} // namespace
