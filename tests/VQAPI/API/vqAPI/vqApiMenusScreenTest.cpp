// The module's own menus, toolbar and dialogs in the program on a virtual X
// server (run_on_xvfb.sh), driven with xdotool as a user would: the Tools
// menu ends with "Add-Ins...", "Load application..." and the "Macro"
// submenu (Record, Stop) however often it opens, Help carries the module's
// two entries once, the hidden Macro toolbar is there to be listed, an add-in's
// sub-menu opens beside its menu with its entries, ADDINS shows the
// configured add-in and unticking Active then OK disconnects it (its menu
// and toolbar go), Cancel leaves it, INSPECTOR shows its one window, whose
// tree takes a second item with Ctrl+click. The whole screen is saved
// beside the tests at each step.
#include "JxProgramRun.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <csignal>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

// QStrings in failure messages as text.
inline void PrintTo(QString const& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

const QString kUuid = QStringLiteral("{94529619-a2b0-463e-96fe-b828e05a5156}");

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

QString xdotoolOut(QStringList const& args)
{
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForFinished(15000)) {
    p.kill();
    p.waitForFinished(1000);
    return QString();
  }
  return QString::fromLatin1(p.readAllStandardOutput());
}

bool xdotool(QStringList const& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

QRect geometryOf(QString const& window)
{
  QMap<QString, int> values;
  for (QString const& line : xdotoolOut({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
                               .split(QLatin1Char('\n')))
    if (line.contains(QLatin1Char('=')))
      values[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1).toInt();
  return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
               values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

QGuiApplication* gui()
{
  static int argc = 1;
  static char name[] = "test_vqapi_menus_screen";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  return app ? app : qobject_cast<QGuiApplication*>(QGuiApplication::instance());
}

class ApiMenusOnScreen : public ::testing::Test {
protected:
  // Starts the program on a drawing with the probe configured for start-up;
  // APITEST then runs the calls, and the probe's going runs atDisconnect.
  void start(QString const& calls, QString const& atDisconnect = QString())
  {
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qgetenv("DISPLAY").isEmpty())
      GTEST_SKIP() << "an X server is needed (run_on_xvfb.sh)";
    if (!xdotool({QStringLiteral("version")}))
      GTEST_SKIP() << "xdotool not found";
    if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
      GTEST_SKIP() << "the API module that loads add-ins is not built";
    ASSERT_TRUE(gui());
    ASSERT_TRUE(run.valid());
    const QString drawing = run.filePath(QStringLiteral("menus.dxf"));
    JxTest::RunResult made;
    run.python(QStringLiteral("import sys, ezdxf\n"
                              "doc = ezdxf.new('R2010')\n"
                              "doc.modelspace().add_line((0, 0), (40, 20))\n"
                              "doc.saveas(sys.argv[1])\n"),
               {drawing}, &made);
    ASSERT_TRUE(made.ended()) << made.describe();
    run.listAddin(QStringLiteral("probe.xml"), QStringLiteral(TS_VQAPI_ADDIN_DIR "/libvqApiTestProbe.so"), true,
                  QStringLiteral("Probe"));
    JxTest::RunOptions onScreen;
    onScreen.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QString body = calls;
    onScreen.env.insert(QStringLiteral("TESS_APITEST"),
                        run.writeFile(QStringLiteral("calls.txt"), body.replace(QStringLiteral("%U"), kUuid)));
    if (!atDisconnect.isEmpty()) {
      body = atDisconnect;
      onScreen.env.insert(QStringLiteral("TESS_APITEST_DISCONNECT"),
                          run.writeFile(QStringLiteral("going.txt"), body.replace(QStringLiteral("%U"), kUuid)));
    }
    program.emplace(run.startApplication({drawing}, onScreen));
    ASSERT_TRUE(program->started()) << program->describe();
    // The main window is the largest of the program's windows.
    for (int tries = 0; tries < 60 && window.isEmpty(); ++tries) {
      int largest = 0;
      for (QString const& id : windows()) {
        const QRect g = geometryOf(id);
        if (g.width() > 400 && g.width() * g.height() > largest) {
          largest = g.width() * g.height();
          window = id;
        }
      }
      if (window.isEmpty())
        pause(500);
    }
    ASSERT_FALSE(window.isEmpty()) << "the program's window never showed\n" << program->describe();
    pause(2500);
    bare = top(screen(QStringLiteral("bare")), geometryOf(window));
    type(QStringLiteral("APITEST"));
    ASSERT_TRUE(program->waitUntil([&] { return probeLines().size() >= calls.count(QLatin1Char('\n')); }, 30000))
      << program->describe();
    pause(500);
  }
  void TearDown() override
  {
    if (program && program->running())
      program->kill();
    program.reset();
  }

  // The program's visible windows (popup menus and dialogs among them).
  QStringList windows()
  {
    return xdotoolOut({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                       QString::number(program->pid())})
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  // The visible windows of the program whose title is the text.
  QStringList named(QString const& title)
  {
    QStringList found;
    const QStringList mine = windows();
    for (QString const& id : xdotoolOut({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QLatin1Char('^') +
                                           QRegularExpression::escape(title) + QLatin1Char('$')})
                               .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      if (mine.contains(id))
        found << id;
    return found;
  }
  bool waitForWindow(QString const& title, int ms = 15000)
  {
    for (int waited = 0; waited < ms; waited += 250) {
      if (!named(title).isEmpty())
        return true;
      pause(250);
    }
    return false;
  }
  void keys(QString const& keys)
  {
    for (QString const& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      xdotool({QStringLiteral("key"), key});
      pause(250);
    }
  }
  void type(QString const& text)
  {
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    pause(800);
  }
  // The popup that a key opened: the windows that came with it, the
  // largest (a submenu opens beside it).
  QRect openPopup(QString const& withKeys, QString const& picture)
  {
    const QStringList shown = windows();
    const QSet<QString> before(shown.begin(), shown.end());
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    keys(withKeys);
    pause(500);
    QRect popup;
    for (QString const& id : windows())
      if (!before.contains(id)) {
        const QRect g = geometryOf(id);
        if (g.width() * g.height() > popup.width() * popup.height())
          popup = g;
      }
    screen(picture);
    return popup;
  }
  // The whole screen, saved beside the tests under the name.
  QImage screen(QString const& name)
  {
    const QImage picture = gui()->primaryScreen()->grabWindow(0).toImage();
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QStringLiteral("apimenus-") + name + ".png");
    if (picture.save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
    return picture;
  }
  QStringList probeLines()
  {
    QStringList lines;
    for (QString const& line : program->out().split(QLatin1Char('\n')))
      if (line.startsWith(QLatin1String("APITEST ")))
        lines << line.mid(8).trimmed();
    return lines;
  }
  // The menu bar and the toolbar row from the layer list on (the undo
  // buttons before it change with the drawing's history).
  static QImage top(QImage const& picture, QRect const& main)
  {
    return picture.copy(main.x() + 170, main.y(), main.width() - 170, 70);
  }

  // The first check box of the dialog's tree (the first row's Active),
  // found on the screen as a small square of grey lines; null when there
  // is none.
  static QPoint checkBoxIn(QImage const& picture, QRect const& area)
  {
    auto dark = [&](int x, int y) {
      const QRgb c = picture.pixel(x, y);
      return qRed(c) < 215 && qGreen(c) < 215 && qBlue(c) < 215;
    };
    for (int y = area.top() + 20; y < area.top() + 260 && y + 22 < picture.height(); ++y)
      for (int x = area.left() + 2; x < area.left() + 90 && x + 22 < picture.width(); ++x) {
        int arm = 0;
        while (arm < 22 && dark(x + arm, y) && dark(x, y + arm))
          ++arm;
        if (arm < 9)
          continue;
        for (int side = arm - 1; side >= 8; --side) {
          bool square = true;
          for (int k = 0; k <= side && square; ++k)
            square = dark(x + side, y + k) && dark(x + k, y + side);
          if (square)
            return QPoint(x + side / 2, y + side / 2);
        }
      }
    return QPoint();
  }
  // Opens ADDINS from the command line and unticks the first add-in's
  // Active box; the dialog's window, empty when it did not show.
  QString addinsUnticked(QString const& picture)
  {
    type(QStringLiteral("ADDINS"));
    if (!waitForWindow(QStringLiteral("Vellmark Add-Ins")))
      return QString();
    pause(800);
    const QString dialog = named(QStringLiteral("Vellmark Add-Ins")).value(0);
    const QRect area = geometryOf(dialog);
    const QPoint box = checkBoxIn(screen(picture + QStringLiteral("-ticked")), area);
    if (box.isNull())
      return QString();
    xdotool({QStringLiteral("mousemove"), QString::number(box.x()), QString::number(box.y()), QStringLiteral("click"),
             QStringLiteral("1")});
    pause(600);
    screen(picture + QStringLiteral("-unticked"));
    return dialog;
  }

  JxTest::ProgramRun run;
  std::optional<JxTest::RunningProgram> program;
  QString window;
  QImage bare;
};

// The probe's menu with one entry and its toolbar with one button.
const QString kAddinInterface = QStringLiteral(
  "app.CreateUserCommand \"%U\" \"W3UC\" \"_LINE\" \"\" \"\" \"\" 2\n"
  "$1 = app.AddMenu \"%U\" 2 1 \"W3Menu\"\n"
  "$2 = $1.InsertMenuItem \"%U\" 2 1 \"Line item\" \"ID_W3UC\"\n"
  "$3 = app.AddToolbar \"%U\" 2 \"W3Bar\"\n"
  "$4 = $3.InsertToolbarItem \"%U\" 1 1 \"Btn\" \"ID_W3UC\"\n");
// What the probe does as it goes: it takes its interface back.
const QString kAddinGoing = QStringLiteral("app.RemoveUserInterface \"%U\"\n$1.get_Name\n$3.get_Name\n");

// Alt+T opens Tools with its first row current: Add-Ins... (Return opens
// the add-in manager), then Load application..., then Macro with Record and
// Stop beside it. Opened three times it keeps its height: nothing joins
// twice. Alt+H opens Help with four rows. The toolbar area's context menu
// lists the Macro group with its hidden Macro toolbar; ticking it shows it.
TEST_F(ApiMenusOnScreen, ToolsAndHelpCarryTheEntriesOnceAndTheMacroToolbarIsListed)
{
  start(QStringLiteral("app.GetVersion\n"));
  if (HasFatalFailure() || IsSkipped())
    return;
  const QRect first = openPopup(QStringLiteral("alt+t"), QStringLiteral("tools-1"));
  ASSERT_FALSE(first.isEmpty()) << "Alt+T opened no menu\n" << program->describe();
  keys(QStringLiteral("Escape"));
  const QRect second = openPopup(QStringLiteral("alt+t"), QStringLiteral("tools-2"));
  keys(QStringLiteral("Escape"));
  const QRect third = openPopup(QStringLiteral("alt+t"), QStringLiteral("tools-3"));
  EXPECT_EQ(second.size(), first.size()) << "the Tools menu grew on its second opening";
  EXPECT_EQ(third.size(), first.size()) << "the Tools menu grew on its third opening";
  // Four rows (a separator and three entries) are more than one and fewer
  // than eight entries' height.
  EXPECT_GT(first.height(), 50);
  EXPECT_LT(first.height(), 220);

  // The third row opens the Macro submenu to the right (the menu opens
  // with its first row current).
  keys(QStringLiteral("Escape"));
  const QStringList beforeMacro = windows();
  keys(QStringLiteral("alt+t Down Down Right"));
  pause(500);
  screen(QStringLiteral("tools-macro"));
  QRect macro;
  for (QString const& id : windows())
    if (!beforeMacro.contains(id) && geometryOf(id).left() >= first.left() + first.width() / 2)
      macro = geometryOf(id);
  EXPECT_FALSE(macro.isEmpty()) << "Macro has no submenu beside Tools";
  EXPECT_LT(macro.height(), first.height()) << "the submenu has two rows, Tools three";
  keys(QStringLiteral("Escape Escape Escape"));
  pause(500);

  // The second row runs "_LOADAPPLICATION": its file dialog comes (the
  // picture shows it), Escape cancels it.
  keys(QStringLiteral("alt+t Down Return"));
  EXPECT_TRUE(waitForWindow(QStringLiteral("Load Application"))) << "Load application... showed no file dialog";
  screen(QStringLiteral("tools-load"));
  keys(QStringLiteral("Escape"));
  pause(500);

  // The first row is Add-Ins...
  keys(QStringLiteral("alt+t Return"));
  EXPECT_TRUE(waitForWindow(QStringLiteral("Vellmark Add-Ins"))) << "Add-Ins... did not open the add-in manager";
  screen(QStringLiteral("tools-addins"));
  keys(QStringLiteral("Escape"));
  pause(800);
  EXPECT_TRUE(named(QStringLiteral("Vellmark Add-Ins")).isEmpty());

  // Help: the shipped Help and About entries and the module's two.
  const QRect help = openPopup(QStringLiteral("alt+h"), QStringLiteral("help-1"));
  keys(QStringLiteral("Escape"));
  const QRect helpAgain = openPopup(QStringLiteral("alt+h"), QStringLiteral("help-2"));
  keys(QStringLiteral("Escape"));
  ASSERT_FALSE(help.isEmpty()) << "Alt+H opened no menu";
  EXPECT_EQ(helpAgain.size(), help.size()) << "the Help menu grew on its second opening";
  EXPECT_GT(help.height(), first.height()) << "Help has four rows, Tools three and a separator";
  EXPECT_LT(help.height(), first.height() * 3 / 2) << "Help has four rows, Tools three and a separator";

  // The application's toolbar list (the toolbar area's context menu):
  // the fifth row is the Macro group, its submenu the hidden Macro toolbar;
  // ticking it shows the toolbar.
  const QRect main = geometryOf(window);
  const QImage hidden = top(screen(QStringLiteral("macro-hidden")), main);
  const QStringList beforeList = windows();
  xdotool({QStringLiteral("mousemove"), QString::number(main.x() + 600), QString::number(main.y() + 42),
           QStringLiteral("click"), QStringLiteral("3")});
  pause(800);
  QRect list;
  for (QString const& id : windows())
    if (!beforeList.contains(id))
      list = geometryOf(id);
  ASSERT_FALSE(list.isEmpty()) << "the toolbar area has no context menu";
  const QStringList beforeGroup = windows();
  keys(QStringLiteral("Down Down Down Down Down Right"));
  pause(500);
  screen(QStringLiteral("toolbars-macro"));
  QRect group;
  for (QString const& id : windows())
    if (!beforeGroup.contains(id) && geometryOf(id).left() >= list.left() + list.width() / 2)
      group = geometryOf(id);
  ASSERT_FALSE(group.isEmpty()) << "the fifth row of the toolbar list opens no group";
  keys(QStringLiteral("Return"));
  pause(1000);
  const QImage shown = top(screen(QStringLiteral("macro-shown")), main);
  EXPECT_NE(shown, hidden) << "ticking the Macro toolbar showed nothing";
}

// The probe's menu, appended after Help, holds a sub-menu with two entries
// a separator and two entries of its own; a second toolbar has no buttons. Alt+H then
// Right opens the menu with the sub-menu's row current, Right again opens
// the sub-menu beside it, shorter than the menu (two rows, the menu three
// and a separator).
TEST_F(ApiMenusOnScreen, TheAddinsSubMenuOpensBesideItsMenuWithItsEntries)
{
  start(QStringLiteral("app.CreateUserCommand \"%U\" \"W3UC\" \"_LINE\" \"\" \"\" \"\" 2\n"
                       "$1 = app.AddMenu \"%U\" 2 1 \"W3Menu\"\n"
                       "$2 = $1.InsertMenuItem \"%U\" 1 1 \"Sub\" \"\"\n"
                       "$3 = $2.InsertMenuItem \"%U\" 2 1 \"Line item\" \"ID_W3UC\"\n"
                       "$4 = $2.InsertMenuItem \"%U\" 2 2 \"Second item\" \"ID_W3UC\"\n"
                       "$5 = $1.InsertMenuItem \"%U\" 2 2 \"Entry\" \"ID_W3UC\"\n"
                       "$6 = $1.InsertMenuItem \"%U\" 3 2 \"\" \"\"\n"
                       "$1.InsertMenuItem \"%U\" 2 3 \"Other\" \"ID_W3UC\"\n"
                       "$2.GetType\n"
                       "$7 = app.AddToolbar \"%U\" 2 \"W3Bare\"\n"
                       "$8 = app.AddToolbar \"%U\" 2 \"W3Bar\"\n"
                       "$9 = $8.InsertToolbarItem \"%U\" 1 1 \"Btn\" \"ID_W3UC\"\n"));
  if (HasFatalFailure() || IsSkipped())
    return;
  const QStringList lines = probeLines();
  ASSERT_TRUE(lines.contains(QStringLiteral("GetType 1 1"))) << "the sub-menu is no menu:\n"
                                                             << lines.join('\n').toStdString();
  screen(QStringLiteral("submenu-interface"));
  const QStringList beforeMenu = windows();
  keys(QStringLiteral("alt+h Right"));
  pause(500);
  QRect menu;
  for (QString const& id : windows())
    if (!beforeMenu.contains(id))
      menu = geometryOf(id);
  screen(QStringLiteral("submenu-menu"));
  ASSERT_FALSE(menu.isEmpty()) << "Right from Help opened no menu\n" << program->describe();
  const QStringList beforeSub = windows();
  keys(QStringLiteral("Right"));
  pause(500);
  QRect sub;
  for (QString const& id : windows())
    if (!beforeSub.contains(id) && geometryOf(id).left() >= menu.left() + menu.width() / 2)
      sub = geometryOf(id);
  screen(QStringLiteral("submenu-open"));
  keys(QStringLiteral("Escape Escape Escape"));
  ASSERT_FALSE(sub.isEmpty()) << "the sub-menu's row opens nothing beside the menu";
  EXPECT_LT(sub.height(), menu.height()) << "the sub-menu has two rows, its menu three and a separator";
  EXPECT_GT(sub.height(), menu.height() / 2) << "the sub-menu has two rows, its menu three and a separator";
}

// ADDINS lists the probe ticked; unticking Active and OK disconnects it:
// as it goes it removes its interface (its menu and toolbar objects answer
// 2), the menu bar and toolbars are as before it added them, and APITEST is
// no command any more.
TEST_F(ApiMenusOnScreen, UntickingActiveAndOkDisconnectsTheAddinAndItsInterfaceGoes)
{
  start(kAddinInterface, kAddinGoing);
  if (HasFatalFailure() || IsSkipped())
    return;
  const QRect main = geometryOf(window);
  const QImage withAddin = top(screen(QStringLiteral("addin-interface")), main);
  EXPECT_NE(withAddin, bare) << "the add-in's menu and toolbar did not show";
  const int before = probeLines().size();
  const QString dialog = addinsUnticked(QStringLiteral("addins-ok"));
  ASSERT_FALSE(dialog.isEmpty()) << "ADDINS showed no add-in to untick\n" << program->describe();
  keys(QStringLiteral("Return"));
  ASSERT_TRUE(program->waitUntil([&] { return probeLines().size() >= before + 3; }, 15000))
    << "the add-in was not disconnected\n" << program->describe();
  pause(800);
  EXPECT_TRUE(named(QStringLiteral("Vellmark Add-Ins")).isEmpty());
  const QStringList going = probeLines().mid(before);
  EXPECT_TRUE(going.value(0).startsWith(QLatin1String("RemoveUserInterface 1"))) << going.join('\n').toStdString();
  EXPECT_TRUE(going.value(1).startsWith(QLatin1String("get_Name 2"))) << going.join('\n').toStdString();
  EXPECT_TRUE(going.value(2).startsWith(QLatin1String("get_Name 2"))) << going.join('\n').toStdString();
  const QImage after = top(screen(QStringLiteral("addin-gone")), main);
  EXPECT_EQ(after, bare) << "the add-in's menu or toolbar is still shown";
  type(QStringLiteral("APITEST"));
  pause(1000);
  EXPECT_EQ(probeLines().size(), before + 3) << "APITEST still ran after the add-in went";
}

// Cancel drops the unticked box: the add-in stays, APITEST runs again,
// and nothing of its interface went.
TEST_F(ApiMenusOnScreen, CancelLeavesTheAddinConnected)
{
  start(kAddinInterface, kAddinGoing);
  if (HasFatalFailure() || IsSkipped())
    return;
  const QRect main = geometryOf(window);
  const QImage withAddin = top(screen(QStringLiteral("cancel-interface")), main);
  const int before = probeLines().size();
  const QString dialog = addinsUnticked(QStringLiteral("addins-cancel"));
  ASSERT_FALSE(dialog.isEmpty()) << "ADDINS showed no add-in to untick\n" << program->describe();
  keys(QStringLiteral("Escape"));
  pause(1500);
  EXPECT_TRUE(named(QStringLiteral("Vellmark Add-Ins")).isEmpty()) << "Escape did not cancel the dialog";
  EXPECT_EQ(probeLines().size(), before) << "the add-in went on Cancel";
  EXPECT_EQ(top(screen(QStringLiteral("cancel-after")), main), withAddin);
  type(QStringLiteral("APITEST"));
  EXPECT_TRUE(program->waitUntil([&] { return probeLines().size() >= 2 * before; }, 15000))
    << "APITEST is gone after Cancel\n" << program->describe();
}

// INSPECTOR opens one window "Vq Object Inspector" (its tree holds the
// application object alone at the top, as the headless run counts); a
// second INSPECTOR shows the same window again.
// Tools > Load application... with FILEDIA 0 asks for the file on the
// command line: the LISP file typed there loads and makes its line, which
// the saved drawing holds. F1, and Help > Help, open the installed help in
// the help viewer, whose window comes.
TEST_F(ApiMenusOnScreen, LoadApplicationLoadsALispFileAndHelpOpensTheViewer)
{
  start(QStringLiteral("app.GetVersion\n"));
  if (HasFatalFailure() || IsSkipped())
    return;
  const QString lisp = run.writeFile(QStringLiteral("maker.lsp"),
                                     QStringLiteral("(entmake '((0 . \"LINE\") (10 7.0 8.0 0.0) (11 70.0 80.0 0.0)))\n"));
  type(QStringLiteral("FILEDIA"));
  type(QStringLiteral("0"));
  keys(QStringLiteral("alt+t Down Return"));
  pause(800);
  type(lisp);
  pause(800);
  screen(QStringLiteral("tools-load-lisp"));
  type(QStringLiteral("_QSAVE"));
  pause(1500);
  const QString drawing = run.filePath(QStringLiteral("menus.dxf"));
  JxTest::RunResult read;
  const QString lines = run.python(QStringLiteral("import sys, ezdxf\n"
                                                  "print(sum(1 for e in ezdxf.readfile(sys.argv[1]).modelspace().query('LINE')\n"
                                                  "          if e.dxf.start.isclose((7, 8, 0)) and e.dxf.end.isclose((70, 80, 0))))\n"),
                                   {drawing}, &read)
                          .trimmed();
  EXPECT_EQ(lines, QStringLiteral("1")) << "the LISP file did not load\n" << read.describe() << program->describe();

  if (QStandardPaths::findExecutable(QStringLiteral("assistant")).isEmpty())
    GTEST_SKIP() << "Qt's help viewer is not installed (scripts/install-deps.sh installs qt5-assistant)";
  // The viewer that came, waited for; it is a process of its own and goes
  // once seen.
  auto viewerCame = [&](QString const& picture) {
    QString viewer;
    for (int waited = 0; waited < 30000 && viewer.isEmpty(); waited += 500, pause(500))
      viewer = xdotoolOut({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                           QStringLiteral("^assistant$")})
                 .section(QLatin1Char('\n'), 0, 0)
                 .trimmed();
    screen(picture);
    const qint64 pid = viewer.isEmpty() ? 0 : xdotoolOut({QStringLiteral("getwindowpid"), viewer}).trimmed().toLongLong();
    if (pid > 0 && pid != program->pid()) {
      ::kill(pid_t(pid), SIGTERM);
      for (int waited = 0; waited < 5000 && ::kill(pid_t(pid), 0) == 0; waited += 250)
        pause(250);
    }
    return !viewer.isEmpty();
  };
  xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
  keys(QStringLiteral("F1"));
  EXPECT_TRUE(viewerCame(QStringLiteral("help-f1"))) << "F1 showed no help viewer\n" << program->describe();
  xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
  keys(QStringLiteral("alt+h Return"));
  EXPECT_TRUE(viewerCame(QStringLiteral("help-viewer"))) << "Help > Help showed no help viewer\n" << program->describe();
}

TEST_F(ApiMenusOnScreen, InspectorShowsItsWindowOnce)
{
  start(QStringLiteral("app.GetVersion\n"));
  if (HasFatalFailure() || IsSkipped())
    return;
  type(QStringLiteral("INSPECTOR"));
  ASSERT_TRUE(waitForWindow(QStringLiteral("Vq Object Inspector"))) << program->describe();
  pause(800);
  screen(QStringLiteral("inspector"));
  type(QStringLiteral("INSPECTOR"));
  pause(1000);
  screen(QStringLiteral("inspector-again"));
  EXPECT_EQ(named(QStringLiteral("Vq Object Inspector")).size(), 1);
}

// In the inspector's tree a click selects an item and Ctrl+click adds
// another: both rows stay marked together.
TEST_F(ApiMenusOnScreen, InspectorSelectsSeveralItemsWithCtrlClick)
{
  start(QStringLiteral("app.GetVersion\n"));
  if (HasFatalFailure() || IsSkipped())
    return;
  type(QStringLiteral("INSPECTOR"));
  ASSERT_TRUE(waitForWindow(QStringLiteral("Vq Object Inspector"))) << program->describe();
  pause(800);
  const QRect dialog = geometryOf(named(QStringLiteral("Vq Object Inspector")).value(0));
  // The application object heads the tree, expanded; its two children
  // follow in the rows below it.
  const int x = dialog.x() + 72;
  const int first = dialog.y() + 67;
  const int second = dialog.y() + 88;
  xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(first), QStringLiteral("click"),
           QStringLiteral("1")});
  pause(500);
  xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")});
  xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(second), QStringLiteral("click"),
           QStringLiteral("1")});
  xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")});
  pause(800);
  const QImage picture = screen(QStringLiteral("inspector-two-selected"));
  // A marked row is drawn in the selection colour (blue) across the
  // address column.
  auto marked = [&](int y) {
    int blue = 0;
    for (int px = dialog.x() + 120; px < dialog.x() + 230 && px < picture.width(); ++px) {
      const QRgb c = picture.pixel(px, y);
      if (qBlue(c) > 140 && qRed(c) < 120 && qBlue(c) > qRed(c) + 60)
        ++blue;
    }
    return blue > 20;
  };
  EXPECT_FALSE(marked(dialog.y() + 46)) << "the top row is marked";
  EXPECT_TRUE(marked(first)) << "the first clicked row is no longer marked";
  EXPECT_TRUE(marked(second)) << "the Ctrl+clicked row is not marked";
}

} // namespace
