// The program in its window on a virtual X server (run_on_xvfb.sh), with the
// keys typed through xdotool as a user would: a drawing handed over while a
// command waits for input, what is typed while a request to a loopback
// server is waited for, the About and Quit entries of the menus on a
// desktop that has no application menu to take them, the service hub's
// message boxes closed or left with Escape and the user break's key handler
// (an add-in built against the kernel's interfaces calls them), and a
// termination signal while a changed drawing is open. The screen is saved
// beside the tests at each step.
#include "JxLoopbackHttpServer.h"
#include "JxProgramRun.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <gtest/gtest.h>

#include <chrono>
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
  static char name[] = "test_handover_screen";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  return app ? app : qobject_cast<QGuiApplication*>(QGuiApplication::instance());
}

class ProgramWindowOnScreen : public ::testing::Test {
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

  QString drawing(const QString& name)
  {
    const QString path = run.filePath(name);
    JxTest::RunResult made;
    run.python(QStringLiteral("import sys, ezdxf\n"
                              "doc = ezdxf.new('R2010')\n"
                              "doc.modelspace().add_line((0, 0), (40, 20))\n"
                              "doc.saveas(sys.argv[1])\n"),
               {path}, &made);
    EXPECT_TRUE(made.ended()) << made.describe();
    return path;
  }
  // The lines of a drawing as ezdxf reads them: "x0,y0-x1,y1" each.
  QString linesOf(const QString& path)
  {
    return run
      .python(QStringLiteral("import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "print(' '.join('%g,%g-%g,%g' % (l.dxf.start.x, l.dxf.start.y, l.dxf.end.x, l.dxf.end.y)"
                             " for l in doc.modelspace().query('LINE')))\n"),
              {path})
      .trimmed();
  }
  // The program's main window: the largest of its visible windows.
  QString mainWindow()
  {
    QString best;
    int largest = 0;
    for (const QString& id : xdotoolOut({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), QString::number(program->pid())})
                               .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      int width = 0, height = 0;
      for (const QString& line : xdotoolOut({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id})
                                   .split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("WIDTH=")))
          width = line.mid(6).toInt();
        if (line.startsWith(QLatin1String("HEIGHT=")))
          height = line.mid(7).toInt();
      }
      if (width > 400 && width * height > largest) {
        largest = width * height;
        best = id;
      }
    }
    return best;
  }
  void type(const QString& text)
  {
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    pause(600);
  }
  QString title() { return xdotoolOut({QStringLiteral("getwindowname"), window}); }
  // Starts the program in its window on the drawing and waits until the
  // drawing shows.
  void start(const QString& drawing)
  {
    program.emplace(run.startApplication({drawing}, onScreen));
    ASSERT_TRUE(program->started()) << program->describe();
    for (int tries = 0; tries < 60 && window.isEmpty(); ++tries) {
      window = mainWindow();
      if (window.isEmpty())
        pause(500);
    }
    ASSERT_FALSE(window.isEmpty()) << "the program's window never showed\n" << program->describe();
    const QString name = QFileInfo(drawing).fileName();
    ASSERT_TRUE(program->waitUntil([&] { return title().contains(name); }, 30000)) << title().toStdString();
    pause(1500);
  }
  void keys(const QString& keys)
  {
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      xdotool({QStringLiteral("key"), key});
      pause(300);
    }
  }
  // The program's visible window of that title, empty when none shows.
  QString named(const QString& title)
  {
    const QStringList mine = xdotoolOut({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), QString::number(program->pid())})
                               .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : mine)
      if (xdotoolOut({QStringLiteral("getwindowname"), id}) == title)
        return id;
    return QString();
  }
  // The whole screen, saved beside the tests under the name.
  void screen(const QString& name)
  {
    const QImage picture = gui()->primaryScreen()->grabWindow(0).toImage();
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QStringLiteral("window-") + name + ".png");
    if (picture.save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
  }

  JxTest::ProgramRun run;
  JxTest::RunOptions onScreen;
  std::optional<JxTest::RunningProgram> program;
  QString window;
};

// The program runs with a drawing, LINE waits for its second point, and a
// second start with another drawing ends with 0: the waiting LINE is
// cancelled (nobody presses Escape), the drawing opens and its window is
// the one shown. A point typed afterwards draws nothing in the first
// drawing.
TEST_F(ProgramWindowOnScreen, AWaitingCommandIsCancelledAndTheDrawingOpensAtOnce)
{
  const QString first = drawing(QStringLiteral("first.dxf"));
  const QString second = drawing(QStringLiteral("second.dxf"));
  start(first);
  if (HasFatalFailure())
    return;

  // LINE waits for its second point.
  type(QStringLiteral("_LINE"));
  type(QStringLiteral("1,1"));
  screen(QStringLiteral("line-waits"));

  // The second start hands its drawing over and ends; nobody presses a key.
  const JxTest::RunResult handing = run.runProgram(run.application(), {QStringLiteral("-nologo"), second}, 30000, onScreen);
  ASSERT_TRUE(handing.ended()) << handing.describe();
  EXPECT_TRUE(program->waitUntil([&] { return QFile::exists(second + QStringLiteral(".lck")); }, 20000))
    << "the handed-over drawing did not open while LINE waited\n" << program->describe();
  EXPECT_TRUE(program->waitUntil([&] { return title().contains(QLatin1String("second.dxf")); }, 10000))
    << "the window shows " << title().toStdString();
  screen(QStringLiteral("opened"));

  // LINE is over: back in the first drawing, a point typed draws nothing,
  // and what is saved holds the drawing's own line only.
  type(QStringLiteral("_CLOSE"));
  ASSERT_TRUE(program->waitUntil([&] { return title().contains(QLatin1String("first.dxf")); }, 10000))
    << "the window shows " << title().toStdString();
  type(QStringLiteral("4,4"));
  type(QStringLiteral("_QSAVE"));
  screen(QStringLiteral("after"));
  const JxTest::RunResult ended = program->stop(30000);
  EXPECT_TRUE(ended.ended()) << ended.describe();
  EXPECT_EQ(linesOf(first), QStringLiteral("0,0-40,20"));
}

// Help > About opens the About box (its text, the version --version
// prints, is checked headless by HeadlessRun); a menu entry of the user's own group file defined as
// ID_QUIT (File > Quit, with a command of its own) quits the program.
TEST_F(ProgramWindowOnScreen, HelpAboutShowsTheVersionAndAUsersQuitEntryQuits)
{
  // A first run leaves the user's copy of the shipped group; its File menu
  // gets a Quit entry, defined as ID_QUIT with a command of its own.
  const QString plain = drawing(QStringLiteral("plain.dxf"));
  const JxTest::RunResult once = run.runScript(plain, QStringLiteral("_EXIT\n"), 30000);
  ASSERT_TRUE(once.ended()) << once.describe();
  QString group;
  for (QDirIterator it(run.home() + QStringLiteral("/.config"), {QStringLiteral("application.xml")}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    group = it.next();
  ASSERT_FALSE(group.isEmpty()) << "no user copy of the shipped group";
  QFile file(group);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray text = file.readAll();
  file.close();
  const QByteArray exit = "<menu UID=\"PMI_7\" name=\"E&amp;xit\" definition_ref=\"ID_EXIT\"/>";
  ASSERT_TRUE(text.contains(exit));
  text.replace(exit, "<menu UID=\"PMI_90\" name=\"&amp;Quit\" definition_ref=\"ID_QUIT\"/>\n" + exit);
  text.replace("<definitions>", "<definitions>\n<definition id=\"ID_QUIT\" name=\"Quit\" command=\"^C^C_QUIT\" "
                                "iconRecource=\"\" iconName=\"\" smallIconName=\"\" description=\"Quits\"/>");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
  file.close();

  start(plain);
  if (HasFatalFailure())
    return;
  // Help, then its About entry by its letter.
  keys(QStringLiteral("alt+h"));
  screen(QStringLiteral("help-menu"));
  keys(QStringLiteral("a"));
  QString about;
  for (int waited = 0; waited < 15000 && about.isEmpty(); waited += 250) {
    about = named(QStringLiteral("About Tessarine"));
    if (about.isEmpty())
      pause(250);
  }
  ASSERT_FALSE(about.isEmpty()) << "Help > About showed no About box\n" << program->describe();
  pause(500);
  screen(QStringLiteral("about"));
  xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), about});
  xdotool({QStringLiteral("key"), QStringLiteral("Return")});
  for (int waited = 0; waited < 10000 && !named(QStringLiteral("About Tessarine")).isEmpty(); waited += 250)
    pause(250);
  EXPECT_TRUE(named(QStringLiteral("About Tessarine")).isEmpty()) << "the About box did not close";

  // File > Quit ends the program.
  keys(QStringLiteral("alt+f"));
  screen(QStringLiteral("file-menu"));
  keys(QStringLiteral("q"));
  EXPECT_TRUE(program->ended(30000)) << "File > Quit did not end the program\n" << program->describe();
  const JxTest::RunResult ended = program->finish(1000);
  EXPECT_TRUE(ended.ended()) << ended.describe();
}

// The hub's message box left without a button, through its window or with
// Escape: a box without Cancel answers 1 (a Yes/No box among them, whose
// No Qt would take); a box with Cancel takes Cancel (2), so that leaving it
// never goes on as a button would. Then the user break's key handler,
// installed by name, reports each key typed into the window.
TEST_F(ProgramWindowOnScreen, AMessageBoxLeftWithoutAButtonAnswersOneUnlessItHasCancel)
{
  struct Case {
    const char* caption;
    int flags;
    bool closed;  // else Escape is typed into it
    int answer;
  };
  const Case cases[] = {
    {"BoxYesNoClosed", 0x14, true, 1},
    {"BoxYesNoEscape", 4, false, 1},
    {"BoxOkClosed", 0, true, 1},
    {"BoxYesNoCancelEscape", 3, false, 2},
    {"BoxSaveCancelDiscardClosed", 9, true, 2},
  };
  QString script = QStringLiteral("(xload \"%1\")\n").arg(QStringLiteral(TS_SERVICES_APP));
  for (const Case& c : cases) {
    if (c.closed)
      script += QStringLiteral("(svcboxclose 1500)\n");
    script += QStringLiteral("(svcbox \"Answer me\" \"%1\" %2)\n").arg(QString::fromLatin1(c.caption)).arg(c.flags);
  }
  script += QStringLiteral("(princ (strcat \"\\nBREAK \" (svcsym \"installUserBreak\")))\n");
  const QString scriptFile = run.writeFile(QStringLiteral("boxes.scr"), script);
  const QString plain = drawing(QStringLiteral("boxes.dxf"));
  program.emplace(run.startApplication({plain, QStringLiteral("-b"), scriptFile}, onScreen));
  ASSERT_TRUE(program->started()) << program->describe();
  for (const Case& c : cases) {
    const QString caption = QString::fromLatin1(c.caption);
    if (!c.closed) {
      QString box;
      ASSERT_TRUE(program->waitUntil([&] { return !(box = named(caption)).isEmpty(); }, 60000))
        << caption.toStdString() << " never showed\n" << program->describe();
      pause(500);
      screen(caption);
      xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
      xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    }
    const QString answered = QStringLiteral("SVCBOX %1 ").arg(caption);
    ASSERT_TRUE(program->waitForOutput(answered, 60000)) << caption.toStdString() << "\n" << program->describe();
    EXPECT_TRUE(program->out().contains(answered + QString::number(c.answer) + QLatin1Char('\n')))
      << caption.toStdString() << "\n" << program->describe();
  }

  // The key handler is installed; a key typed into the window is reported.
  for (int tries = 0; tries < 60 && window.isEmpty(); ++tries) {
    window = mainWindow();
    if (window.isEmpty())
      pause(500);
  }
  ASSERT_FALSE(window.isEmpty()) << program->describe();
  pause(1000);
  keys(QStringLiteral("a"));
  EXPECT_TRUE(program->waitForOutput(QStringLiteral("...got a pressed key <97>\n"), 20000)) << program->describe();
  EXPECT_TRUE(program->out().contains(QLatin1String("key!!\n"))) << program->describe();
}

// A termination signal (SIGTERM) to the program in its window, a changed
// drawing open: nobody is there to answer a save question, so none waits.
// A drawing with a file of its own is saved there and the program ends with
// 0; a new drawing, which no one can name, is kept as a recovery copy in the
// user's autosave folder and the program ends with 1.
struct SignalledQuit {
  const char* name;
  const char* before;     // typed before the line is drawn
  int status;             // the program's exit status
  const char* saved;      // the lines the drawing's own file then holds
};

void PrintTo(const SignalledQuit& c, std::ostream* os) { *os << c.name; }

class ProgramWindowSignalledQuitOnScreen : public ProgramWindowOnScreen,
                                           public ::testing::WithParamInterface<SignalledQuit> {};

TEST_P(ProgramWindowSignalledQuitOnScreen, TheChangedDrawingIsKeptAndTheProgramEnds)
{
  const SignalledQuit& c = GetParam();
  const QString path = drawing(QStringLiteral("plan.dxf"));
  start(path);
  if (HasFatalFailure())
    return;
  ASSERT_TRUE(program->waitForHandler(SIGTERM, 30000)) << program->describe();
  if (*c.before) {
    type(QString::fromLatin1(c.before));
    ASSERT_TRUE(program->waitUntil([&] { return !title().contains(QLatin1String("plan.dxf")); }, 20000))
      << "the window shows " << title().toStdString();
  }
  type(QStringLiteral("_LINE"));
  type(QStringLiteral("1,1"));
  type(QStringLiteral("5,5"));
  xdotool({QStringLiteral("key"), QStringLiteral("Return")});
  pause(1000);
  screen(QStringLiteral("signalled-") + QString::fromLatin1(c.name));

  program->signal(SIGTERM);
  const JxTest::RunResult ended = program->finish(60000);
  screen(QStringLiteral("signalled-") + QString::fromLatin1(c.name) + QStringLiteral("-ended"));
  ASSERT_FALSE(ended.timedOut) << "the program waited after SIGTERM (a question no one answers?)\n" << ended.describe();
  EXPECT_TRUE(ended.ended(c.status)) << ended.describe();
  EXPECT_EQ(linesOf(path), QString::fromLatin1(c.saved));
  if (c.status == 0)
    return;
  QStringList copies;
  for (QDirIterator it(run.filePath(QStringLiteral("home/.cache")), {QStringLiteral("*_recover_*.dxf")}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    copies << it.next();
  ASSERT_EQ(copies.size(), 1) << copies.join(QLatin1Char(' ')).toStdString() << "\n" << ended.describe();
  EXPECT_TRUE(QFileInfo(copies.first()).absolutePath().endsWith(QLatin1String("_autosave"))) << copies.first().toStdString();
  EXPECT_EQ(linesOf(copies.first()), QStringLiteral("1,1-5,5"));
}

INSTANTIATE_TEST_SUITE_P(
  Drawings, ProgramWindowSignalledQuitOnScreen,
  ::testing::Values(SignalledQuit{"ItsOwnFile", "", 0, "0,0-40,20 1,1-5,5"},
                    SignalledQuit{"NewDrawing", "_NEW", 1, "0,0-40,20"}),
  [](const ::testing::TestParamInfo<SignalledQuit>& info) { return std::string(info.param.name); });

// LISP waits for a GET (an add-in's call of the application's network
// access manager) that a loopback server holds; what the user types
// meanwhile runs at once. A LISP line sends a request of its own, and the
// waiting call then gets its answer and goes on; _CLOSE closes the drawing
// and the wait ends with it, its request given up; _EXIT ends the program.
struct TypedDuringWait {
  const char* name;
  const char* typed;  // %1: the server's address
  enum { Runs, ClosesTheDrawing, Quits } outcome;
};

void PrintTo(const TypedDuringWait& c, std::ostream* os) { *os << c.name; }

class ProgramWindowWaitOnScreen : public ProgramWindowOnScreen, public ::testing::WithParamInterface<TypedDuringWait> {
protected:
  bool seen(const JxTest::LoopbackHttpServer& server, const QString& key, const QString& value)
  {
    for (const QJsonObject& entry : server.requests())
      if (entry.value(key).toString() == value)
        return true;
    return false;
  }
};

TEST_P(ProgramWindowWaitOnScreen, WhatIsTypedDuringAWaitedRequestRuns)
{
  const TypedDuringWait& c = GetParam();
  JxTest::LoopbackHttpServer server;
  ASSERT_TRUE(server.start({QStringLiteral("http")})) << server.error().toStdString();
  const QString address = server.url(QString());
  run.useSanitizedProgram();
  const QString path = drawing(QStringLiteral("plan.dxf"));
  start(path);
  if (HasFatalFailure())
    return;
  type(QStringLiteral("(xload \"%1\")").arg(QStringLiteral(TS_SERVICES_APP)));
  type(QStringLiteral("(progn (setq r (svcnet \"GET\" \"%1/hold/w\" 1)) "
                      "(svcnet \"GET\" (if (= r \"err=0 body=released w\") \"%1/after/answered\" \"%1/after/other\") 1))")
         .arg(address));
  ASSERT_TRUE(program->waitUntil([&] { return seen(server, QStringLiteral("path"), QStringLiteral("/hold/w")); }, 30000))
    << "the request to wait for was not sent\n" << program->describe();
  type(QString::fromLatin1(c.typed).arg(address));
  screen(QStringLiteral("wait-") + QString::fromLatin1(c.name));

  switch (c.outcome) {
  case TypedDuringWait::Runs: {
    EXPECT_TRUE(program->waitUntil([&] { return seen(server, QStringLiteral("path"), QStringLiteral("/typed")); }, 30000))
      << "the line typed during the wait did not run\n" << program->describe();
    EXPECT_FALSE(seen(server, QStringLiteral("gone"), QStringLiteral("/hold/w")));
    ASSERT_TRUE(server.release(QStringLiteral("w")));
    EXPECT_TRUE(program->waitUntil(
      [&] { return seen(server, QStringLiteral("path"), QStringLiteral("/after/answered")); }, 30000))
      << "the waiting call did not go on with its answer\n" << program->describe();
    EXPECT_FALSE(seen(server, QStringLiteral("path"), QStringLiteral("/after/other")));
    screen(QStringLiteral("wait-") + QString::fromLatin1(c.name) + QStringLiteral("-answered"));
    const JxTest::RunResult ended = program->stop(30000);
    EXPECT_TRUE(ended.ended()) << ended.describe();
    break;
  }
  case TypedDuringWait::ClosesTheDrawing: {
    EXPECT_TRUE(program->waitUntil([&] { return seen(server, QStringLiteral("gone"), QStringLiteral("/hold/w")); }, 30000))
      << "the wait did not end with its drawing\n" << program->describe();
    EXPECT_TRUE(program->waitUntil([&] { return !title().contains(QLatin1String("plan.dxf")); }, 10000))
      << "the window shows " << title().toStdString();
    screen(QStringLiteral("wait-") + QString::fromLatin1(c.name) + QStringLiteral("-closed"));
    EXPECT_TRUE(program->running()) << program->describe();
    EXPECT_FALSE(seen(server, QStringLiteral("path"), QStringLiteral("/after/answered")));
    const JxTest::RunResult ended = program->stop(30000);
    EXPECT_TRUE(ended.ended()) << ended.describe();
    break;
  }
  case TypedDuringWait::Quits: {
    EXPECT_TRUE(program->ended(30000)) << "the program did not end during the wait\n" << program->describe();
    const JxTest::RunResult ended = program->finish(1000);
    EXPECT_TRUE(ended.ended()) << ended.describe();
    EXPECT_FALSE(seen(server, QStringLiteral("path"), QStringLiteral("/after/answered")));
    break;
  }
  }
}

INSTANTIATE_TEST_SUITE_P(
  Lines, ProgramWindowWaitOnScreen,
  ::testing::Values(TypedDuringWait{"Lisp", "(svcnet \"GET\" \"%1/typed\" 1)", TypedDuringWait::Runs},
                    TypedDuringWait{"Close", "_CLOSE", TypedDuringWait::ClosesTheDrawing},
                    TypedDuringWait{"Exit", "_EXIT", TypedDuringWait::Quits}),
  [](const ::testing::TestParamInfo<TypedDuringWait>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The program with every drawing in a window of its own (the profile's
// top-level mode): three drawings, the current one closed with Ctrl+F4.
// The activation of the next window that closing asks for arrives after the
// switch to another drawing; it must not start a switch back, or the two
// windows left take the activation in turn for ever. Sampled for a few
// seconds after the close, the focus stays on one window and no drawing
// switch runs any more.
TEST_F(ProgramWindowOnScreen, ClosingTheCurrentOfThreeTopLevelDrawingsSettlesOnOneWindow)
{
  // A first run writes the profile, which then asks for top-level windows.
  const JxTest::RunResult made = run.runScript(QString(), QStringLiteral("_EXIT\n"), 60000);
  ASSERT_EQ(made.exitCode, 0) << made.describe();
  QString profile;
  QDirIterator it(run.home() + QStringLiteral("/.config"), {QStringLiteral("profile.xml")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext() && profile.isEmpty()) {
    const QString path = it.next();
    if (path.contains(QLatin1String("/Profiles/Default/")))
      profile = path;
  }
  ASSERT_FALSE(profile.isEmpty()) << "the first run wrote no profile";
  QFile file(profile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray xml = file.readAll();
  file.close();
  const QByteArray off("<setting name=\"toplevelmode\" type=\"int\" value=\"0\"/>");
  ASSERT_TRUE(xml.contains(off)) << "the profile names no top-level mode";
  xml.replace(off, QByteArray("<setting name=\"toplevelmode\" type=\"int\" value=\"1\"/>"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(xml);
  file.close();

  const QString first = drawing(QStringLiteral("first.dxf"));
  program.emplace(run.startApplication({first}, onScreen));
  ASSERT_TRUE(program->started()) << program->describe();
  const QString pid = QString::number(program->pid());
  auto focusName = [&] {
    return xdotoolOut({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")});
  };
  auto drawingWindows = [&] {
    QStringList names;
    for (const QString& id : xdotoolOut({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), pid})
                               .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      const QString name = xdotoolOut({QStringLiteral("getwindowname"), id});
      if (name.contains(QLatin1String(".dxf")) || name.contains(QLatin1String("Drawing")))
        names << name;
    }
    return names;
  };
  ASSERT_TRUE(program->waitUntil([&] { return focusName().contains(QLatin1String("first.dxf")); }, 60000))
    << "the drawing's window never took the focus (focus on \"" << focusName().toStdString() << "\")\n"
    << program->describe();
  pause(1500);

  auto press = [&](const QString& key) {
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key});
    pause(400);
  };
  for (int i = 0; i < 2; ++i) {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("_NEW")});
    press(QStringLiteral("Return"));
    pause(2000);
  }
  ASSERT_TRUE(program->waitUntil([&] { return drawingWindows().size() == 3; }, 30000))
    << "three drawing windows did not show: " << drawingWindows().join(QLatin1String(", ")).toStdString() << "\n"
    << program->describe();
  const QString closing = focusName();
  screen(QStringLiteral("toplevel-three"));

  press(QStringLiteral("ctrl+F4"));
  ASSERT_TRUE(program->waitUntil([&] { return drawingWindows().size() == 2; }, 30000))
    << "the current drawing did not close: " << drawingWindows().join(QLatin1String(", ")).toStdString() << "\n"
    << program->describe();
  pause(2000);

  // Sampled for four seconds: one focused window throughout, no switch.
  const int switchesBefore = program->out().count(QLatin1String("_SETACTIVEDOCUMENT"));
  QStringList focus;
  for (int i = 0; i < 16; ++i) {
    focus << focusName();
    pause(250);
  }
  const int switchesAfter = program->out().count(QLatin1String("_SETACTIVEDOCUMENT"));
  screen(QStringLiteral("toplevel-settled"));
  focus.removeDuplicates();
  EXPECT_EQ(focus.size(), 1) << "the focus went between " << focus.join(QLatin1String(" | ")).toStdString();
  EXPECT_NE(focus.value(0), closing) << "the closed drawing still has the focus";
  EXPECT_EQ(switchesAfter, switchesBefore) << "drawing switches still ran\n" << program->describe();
  EXPECT_TRUE(program->running()) << program->describe();
}

} // namespace
