// The keys and names a drafter reaches for first, in the real program on a
// real X server (under Xvfb, through run_on_xvfb.sh): a window drawn with
// the mouse over the drawing and Delete, Ctrl+Z and Ctrl+Y pressed, ERASE
// typed with ALL at its selection prompt, the history copied from the
// command window's menu, the status bar's settings entries and LINEWEIGHT's
// dialog. The saved drawing is read back with ezdxf each time; the screen
// is saved beside the tests at each step. Offscreen there are no keys to
// press and the test is skipped.
#include "JxProgramRun.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

namespace {

class ScreenEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    static int argc = 1;
    static char name[] = "test_editkeys_screen";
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

// The visible windows of the process whose title matches.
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

class EditKeysOnScreen : public ::testing::Test {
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

  // Two lines 40 long, 20 apart, on layer 0; the layer "Walls" beside it.
  QString drawing()
  {
    const QString path = run.filePath(QStringLiteral("edit.dxf"));
    JxTest::RunResult made;
    run.python(QStringLiteral("import sys, ezdxf\n"
                              "doc = ezdxf.new('R2010')\n"
                              "doc.layers.add('Walls')\n"
                              "msp = doc.modelspace()\n"
                              "msp.add_line((0, 0), (40, 0))\n"
                              "msp.add_line((0, 20), (40, 20))\n"
                              "doc.saveas(sys.argv[1])\n"),
               {path}, &made);
    EXPECT_TRUE(made.ended()) << made.describe();
    return path;
  }
  void start(const QString& path)
  {
    JxTest::RunOptions onScreen;
    onScreen.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.emplace(run.startApplication({path}, onScreen));
    ASSERT_TRUE(program->started()) << program->describe();
    for (int tries = 0; tries < 60 && window.isEmpty(); ++tries) {
      for (const QString& id : windowsNamed(program->pid(), QStringLiteral("edit.dxf")))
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
  }
  void keys(const QString& sequence)
  {
    ASSERT_TRUE(xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} +
                        sequence.split(QLatin1Char(' '))));
    QTest::qWait(600);
  }
  void type(const QString& text)
  {
    ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text}));
    keys(QStringLiteral("Return"));
  }
  // A point of the window given as parts of its width and height.
  QPoint at(double x, double y) const
  {
    return QPoint(frame.x() + int(frame.width() * x), frame.y() + int(frame.height() * y));
  }
  void click(const QPoint& p, int button = 1)
  {
    xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    QTest::qWait(200);
    xdotool({QStringLiteral("click"), QString::number(button)});
    QTest::qWait(500);
  }
  // A window clicked from the top left to the bottom right of the view:
  // everything drawn in its middle half is picked.
  void pickAll()
  {
    click(frame.topLeft() + QPoint(180, 150));
    click(frame.topLeft() + QPoint(840, 470));
  }
  // A window drawn with the left button from one point to the other.
  void drag(const QPoint& from, const QPoint& to)
  {
    xdotool({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())});
    QTest::qWait(200);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    QTest::qWait(200);
    for (int step = 1; step <= 4; ++step) {
      const QPoint p = from + (to - from) * step / 4;
      xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
      QTest::qWait(100);
    }
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    QTest::qWait(600);
  }
  void screen(const char* name)
  {
    QTest::qWait(400);
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QLatin1String(name) + QStringLiteral(".png"));
    if (QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
  }
  // The drawing saved and read back: its lines as "layer:x0,y0-x1,y1".
  QString saved(const QString& path)
  {
    type(QStringLiteral("_QSAVE"));
    QTest::qWait(800);
    return run
      .python(QStringLiteral("import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "print(' '.join('%s:%g,%g-%g,%g' % (l.dxf.layer, l.dxf.start.x, l.dxf.start.y, "
                             "l.dxf.end.x, l.dxf.end.y) for l in doc.modelspace().query('LINE')))\n"),
              {path})
      .trimmed();
  }
  // The command window's history as its context menu's "Copy History"
  // puts it on the clipboard (the menu's second entry, under the pointer).
  QString history()
  {
    QApplication::clipboard()->clear();
    const QPoint pane = frame.topLeft() + QPoint(500, 625);
    click(pane, 3);
    click(pane + QPoint(82, 42));
    QString text;
    for (int i = 0; i < 30 && text.isEmpty(); ++i, QTest::qWait(100))
      text = QApplication::clipboard()->text();
    focus();
    return text;
  }
  void focus() { xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}); }
  // A status bar button's context menu and its "Settings..." entry.
  void settingsOf(const QPoint& button)
  {
    click(frame.topLeft() + button, 3);
    click(frame.topLeft() + button + QPoint(71, 73));
    QTest::qWait(800);
  }
  // Whether a visible window of the program bears the title.
  bool shows(const QString& title) { return !windowsNamed(program->pid(), title).isEmpty(); }

  JxTest::ProgramRun run;
  std::optional<JxTest::RunningProgram> program;
  QString window;
  QRect frame;
  QPoint historyPoint;
};

static const QString kBoth = QStringLiteral("0:0,0-40,0 0:0,20-40,20");

// A window drawn over both lines selects them; Delete erases them; Ctrl+Z
// brings them back, one step only; ERASE with ALL typed at its prompt erases
// them again, Ctrl+Z and Ctrl+Y take it back and put it back. The history
// shows each prompt and its answer apart.
TEST_F(EditKeysOnScreen, DeleteCtrlZCtrlYAndEraseAllWorkAsADrafterExpects)
{
  const QString path = drawing();
  start(path);
  if (HasFatalFailure())
    return;
  // The lines fill the middle half of the view.
  type(QStringLiteral("_ZOOM"));
  type(QStringLiteral("_E"));
  type(QStringLiteral("_ZOOM"));
  type(QStringLiteral("0.5x"));
  screen("editkeys-start");
  ASSERT_EQ(saved(path), kBoth);
  // The Edit menu names the keys.
  click(frame.topLeft() + QPoint(84, 11));
  screen("editkeys-edit-menu");
  keys(QStringLiteral("Escape"));
  focus();

  pickAll();
  screen("editkeys-picked");
  keys(QStringLiteral("Delete"));
  screen("editkeys-deleted");
  EXPECT_EQ(saved(path), QString()) << "Delete erased the picked lines";

  keys(QStringLiteral("ctrl+z"));
  screen("editkeys-undone");
  EXPECT_EQ(saved(path), kBoth) << "Ctrl+Z brought them back";

  type(QStringLiteral("ERASE"));
  type(QStringLiteral("ALL"));
  keys(QStringLiteral("Return"));
  screen("editkeys-erased");
  EXPECT_EQ(saved(path), QString()) << "ERASE with ALL erased everything";
  keys(QStringLiteral("ctrl+z"));
  keys(QStringLiteral("ctrl+y"));
  EXPECT_EQ(saved(path), QString()) << "Ctrl+Y put back what Ctrl+Z took back";
  keys(QStringLiteral("ctrl+z"));
  EXPECT_EQ(saved(path), kBoth);
  screen("editkeys-end");

  const QString shown = history();
  EXPECT_TRUE(shown.contains(QLatin1String("ERASE\n"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QLatin1String("Select objects: ALL"))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QLatin1String("ERASEALL"))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QLatin1String("Invalid selection"))) << shown.toStdString();

  type(QStringLiteral("_EXIT"));
  const JxTest::RunResult exited = program->finish(30000);
  EXPECT_TRUE(exited.ended(0)) << exited.describe();
}

// The status bar's settings entries open the object snaps and the
// line-weight settings; what the line-weight dialog and the toolbar's layer
// list change is each an undo step of its own; keys typed after a double
// click on the properties palette's rows become no command.
TEST_F(EditKeysOnScreen, SettingsToolbarsAndPalettesChangeInStepsOfTheirOwn)
{
  const QString path = drawing();
  start(path);
  if (HasFatalFailure())
    return;
  type(QStringLiteral("_ZOOM"));
  type(QStringLiteral("_E"));
  type(QStringLiteral("_ZOOM"));
  type(QStringLiteral("0.5x"));

  // ESnap's settings: the drafting options, on their object snaps.
  settingsOf(QPoint(431, 744));
  screen("editkeys-esnap-settings");
  EXPECT_TRUE(shows(QStringLiteral("^Drafting Options$"))) << "ESnap's Settings... opened no drafting options";
  keys(QStringLiteral("Escape"));
  focus();

  // LWeight's settings: the dialog; its first switch turned on and OK.
  settingsOf(QPoint(596, 744));
  screen("editkeys-lineweight-settings");
  EXPECT_TRUE(shows(QStringLiteral("^Lineweight Settings$"))) << "LWeight's Settings... opened no dialog";
  keys(QStringLiteral("space Return"));
  focus();
  const QString lwdisplay = QStringLiteral("import sys, ezdxf\n"
                                           "print(ezdxf.readfile(sys.argv[1]).header.get('$LWDISPLAY'))\n");
  EXPECT_EQ(saved(path), kBoth);
  EXPECT_EQ(run.python(lwdisplay, {path}).trimmed(), QStringLiteral("1"));

  // A line drawn, everything picked and put on Walls from the layer list;
  // one Ctrl+Z takes back the layer alone, the next the line.
  type(QStringLiteral("_LINE"));
  type(QStringLiteral("5,10"));
  type(QStringLiteral("35,10"));
  keys(QStringLiteral("Return"));
  pickAll();
  click(frame.topLeft() + QPoint(321, 44));
  click(frame.topLeft() + QPoint(230, 102));
  screen("editkeys-layer-list");
  focus();
  keys(QStringLiteral("Escape"));
  EXPECT_EQ(saved(path), QStringLiteral("Walls:0,0-40,0 Walls:0,20-40,20 Walls:5,10-35,10"));
  keys(QStringLiteral("ctrl+z"));
  EXPECT_EQ(saved(path), kBoth + QStringLiteral(" 0:5,10-35,10")) << "the layer change alone was taken back";
  keys(QStringLiteral("ctrl+z"));
  EXPECT_EQ(saved(path), kBoth);
  keys(QStringLiteral("ctrl+z"));
  EXPECT_EQ(run.python(lwdisplay, {path}).trimmed(), QStringLiteral("1")) << "not yet saved";
  EXPECT_EQ(saved(path), kBoth);
  EXPECT_EQ(run.python(lwdisplay, {path}).trimmed(), QStringLiteral("0")) << "the line-weight settings taken back";

  // The palette: a double click on the layer's value, then 1 and Enter.
  type(QStringLiteral("_PROPERTIES"));
  QTest::qWait(800);
  xdotool({QStringLiteral("mousemove"), QString::number(frame.x() + 1000), QString::number(frame.y() + 197),
           QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
           QStringLiteral("80"), QStringLiteral("1")});
  QTest::qWait(500);
  ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("1")}));
  keys(QStringLiteral("Return"));
  screen("editkeys-palette");
  keys(QStringLiteral("Escape"));
  focus();
  const QString shown = history();
  EXPECT_TRUE(shown.contains(QLatin1String("Undo LAYER"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QLatin1String("Undo LINEWEIGHT"))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QLatin1String("Unrecognized command"))) << shown.toStdString();

  type(QStringLiteral("_EXIT"));
  const JxTest::RunResult exited = program->finish(30000);
  EXPECT_TRUE(exited.ended(0)) << exited.describe();
}

} // namespace
