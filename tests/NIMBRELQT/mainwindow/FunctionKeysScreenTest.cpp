// The fixed function keys, the second command window and the shortcut keys
// of the user's interface file in the real program on a real X server
// (under Xvfb, through run_on_xvfb.sh): keys
// pressed and commands typed with xdotool, the saved drawing read back with
// ezdxf and the profile read as the program left it. Offscreen there are
// no keys to press and the test is skipped (FunctionKeysTest presses the
// same keys in the program's own process).
#include "JxProgramRun.h"
#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QDomDocument>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

class ScreenEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    static int argc = 1;
    static char name[] = "test_functionkeys_screen";
    static char* argv[] = {name, nullptr};
    m_app = new QApplication(argc, argv);
  }
  void TearDown() override { delete m_app; }

private:
  QApplication* m_app = nullptr;
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new ScreenEnvironment);

bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

// The windows of the process whose title holds the text.
QStringList windowsNamed(qint64 pid, const QString& title)
{
  QProcess p;
  p.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                     QString::number(pid), QStringLiteral("--name"), title});
  p.waitForFinished(10000);
  return QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n'), QString::SkipEmptyParts);
}

class FunctionKeysOnScreen : public ::testing::Test {
protected:
  void SetUp() override
  {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "keys of a real X server are needed (run_on_xvfb.sh)";
    if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) != 0)
      GTEST_SKIP() << "xdotool not found (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(run.valid());
  }
  void TearDown() override { program.reset(); }

  void start(const QString& drawing)
  {
    JxTest::RunOptions onScreen;
    onScreen.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QDir().mkpath(run.filePath(QStringLiteral("fonts")));
    run.writeFile(QStringLiteral("fonts/simplex.shx"), QByteArray("shapes"));
    program.emplace(run.startApplication({QStringLiteral("-s"), run.filePath(QStringLiteral("fonts")), drawing}, onScreen));
    ASSERT_TRUE(program->started()) << program->describe();
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                            QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                            QString::number(program->pid())});
    ASSERT_TRUE(search.waitForFinished(30000)) << "the program's window never showed";
    window = QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n')).first().trimmed();
    ASSERT_FALSE(window.isEmpty());
    QTest::qWait(2000);   // the drawing opens once the window shows
  }
  // Keys to the window that has the keyboard (the program's, once
  // focused).
  void keys(const QString& sequence)
  {
    ASSERT_TRUE(xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} +
                        sequence.split(QLatin1Char(' '))));
    QTest::qWait(400);
  }
  void type(const QString& text)
  {
    ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text}));
    keys(QStringLiteral("Return"));
  }
  void screen(const char* name)
  {
    QTest::qWait(600);
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QLatin1String(name) + QStringLiteral(".png"));
    if (QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
  }
  // Every setting of the current profile's file by its group path and name.
  std::map<QString, QString> profile()
  {
    std::map<QString, QString> values;
    QDirIterator it(run.home() + QStringLiteral("/.config"), {QStringLiteral("profile.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QString path;
    while (it.hasNext() && path.isEmpty()) {
      const QString next = it.next();
      if (next.endsWith(QLatin1String("/Profiles/Default/profile.xml")))
        path = next;
    }
    QFile file(path);
    QDomDocument document;
    if (file.open(QIODevice::ReadOnly) && document.setContent(&file))
      visit(document.documentElement(), QString(), values);
    return values;
  }
  static void visit(const QDomElement& group, const QString& prefix, std::map<QString, QString>& values)
  {
    for (QDomElement e = group.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
      const QString name = e.attribute(QStringLiteral("name"));
      if (e.tagName() == QLatin1String("group"))
        visit(e, prefix + name + QLatin1Char('/'), values);
      else if (e.tagName() == QLatin1String("setting"))
        values[prefix + name] = e.attribute(QStringLiteral("value"));
    }
  }
  // The value of a setting whose path ends with the name, empty when none.
  static QString settingNamed(const std::map<QString, QString>& values, const QString& name)
  {
    for (const auto& entry : values)
      if (entry.first.section(QLatin1Char('/'), -1).compare(name, Qt::CaseInsensitive) == 0)
        return entry.second;
    return QString();
  }

  JxTest::ProgramRun run;
  std::optional<JxTest::RunningProgram> program;
  QString window;
};

// F5 twice, F6, F4 and F2 in the drawing; then, with OSMODE 0, F3; then the
// drawing saved and the program left from the second window. The saved
// drawing keeps the isometric plane, the profile the coordinate display,
// the tablet mode and the second window's place.
TEST_F(FunctionKeysOnScreen, TheKeysSwitchTheirModesAndTheSecondWindowShowsTheHistory)
{
  const QString plan = run.filePath(QStringLiteral("plan.dxf"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), plan));
  QFile::setPermissions(plan, QFile::ReadOwner | QFile::WriteOwner);
  start(plan);
  const std::map<QString, QString> before = profile();
  ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
  type(QStringLiteral("TABMODE"));
  type(QStringLiteral("0"));
  keys(QStringLiteral("F5 F5 F6 F4"));
  // The docked command window's own native windows bear the title too:
  // the second window is the one that comes with F2.
  const QStringList docked = windowsNamed(program->pid(), QStringLiteral("^Command Window$"));
  keys(QStringLiteral("F2"));
  QStringList second;
  for (int i = 0; i < 20 && second.isEmpty(); ++i, QTest::qWait(200)) {
    second = windowsNamed(program->pid(), QStringLiteral("^Command Window$"));
    for (const QString& id : docked)
      second.removeAll(id);
  }
  ASSERT_EQ(second.size(), 1) << "F2 showed no second window\n" << program->describe();
  screen("functionkeys-second-window");

  // A right click on its history opens the panes' menu (a window more of
  // the program); Escape closes it.
  const int shownBefore = windowsNamed(program->pid(), QStringLiteral(".*")).size();
  QProcess where;
  where.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), second.first()});
  where.waitForFinished(10000);
  QMap<QString, int> g;
  for (const QString& line : QString::fromLatin1(where.readAllStandardOutput()).split(QLatin1Char('\n')))
    g[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1).toInt();
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(g.value(QStringLiteral("X")) + 120),
                       QString::number(g.value(QStringLiteral("Y")) + 60), QStringLiteral("click"), QStringLiteral("3")}));
  int shownWithMenu = shownBefore;
  for (int i = 0; i < 20 && shownWithMenu <= shownBefore; ++i, QTest::qWait(100))
    shownWithMenu = windowsNamed(program->pid(), QStringLiteral(".*")).size();
  EXPECT_GT(shownWithMenu, shownBefore) << "the right click showed no menu";
  screen("functionkeys-context-menu");
  keys(QStringLiteral("Escape"));
  ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), second.first()}));

  // The second window has the keyboard: what is typed there runs.
  type(QStringLiteral("OSMODE"));
  type(QStringLiteral("0"));
  keys(QStringLiteral("F3"));
  QStringList drafting;
  for (int i = 0; i < 20 && drafting.isEmpty(); ++i, QTest::qWait(200))
    drafting = windowsNamed(program->pid(), QStringLiteral("^Drafting Options$"));
  EXPECT_FALSE(drafting.isEmpty()) << "F3 with OSMODE 0 showed no drafting options";
  screen("functionkeys-drafting-options");
  if (!drafting.isEmpty())
    keys(QStringLiteral("Escape"));   // the dialog has the keyboard
  ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), second.value(0)}));
  // Lines pasted at once are typed one at a time: LINE reads its points
  // from its prompts.
  QApplication::clipboard()->setText(QStringLiteral("LINE\n500,7500\n5500,7500\n\n"));
  keys(QStringLiteral("ctrl+v"));
  QTest::qWait(1000);
  type(QStringLiteral("_QSAVE"));
  type(QStringLiteral("_EXIT"));
  const JxTest::RunResult exited = program->finish(30000);
  ASSERT_TRUE(exited.ended(0)) << exited.describe();

  const QString pair = run.python(QStringLiteral("import ezdxf, sys\n"
                                                 "doc = ezdxf.readfile(sys.argv[1])\n"
                                                 "print(doc.viewports.get('*Active')[0].dxf.snap_isopair)\n"),
                                  {plan}).trimmed();
  EXPECT_EQ(pair, QStringLiteral("2")) << "SNAPISOPAIR of the saved drawing's *Active viewport";
  const QString countLines = QStringLiteral("import ezdxf, sys\n"
                                            "doc = ezdxf.readfile(sys.argv[1])\n"
                                            "print(len([e for e in doc.modelspace() if e.dxftype() == 'LINE' and "
                                            "tuple(e.dxf.start)[:2] == (500, 7500) and tuple(e.dxf.end)[:2] == (5500, 7500)]))\n");
  EXPECT_EQ(run.python(countLines, {plan}).trimmed(), QStringLiteral("1")) << "the pasted LINE drew its line once";

  std::map<QString, QString> after = profile();
  EXPECT_EQ(settingNamed(after, QStringLiteral("COORDS")), QStringLiteral("2"))
    << "from " << settingNamed(before, QStringLiteral("COORDS")).toStdString();
  EXPECT_EQ(settingNamed(after, QStringLiteral("TABMODE")), QStringLiteral("1"));
  EXPECT_FALSE(after[QStringLiteral("window/second_cmdwnd_geometry")].isEmpty());
}

// The user's copy of the interface file binds Ctrl+Shift+R to a circle and
// then, in an obsolete element, to a line, and Ctrl+Shift+T to a line: in
// the program's window Ctrl+Shift+R runs nothing, since the obsolete
// element took the earlier binding's key and its going gave it to no one,
// and Ctrl+Shift+T draws its line. The saved drawing, read back, tells.
TEST_F(FunctionKeysOnScreen, AnObsoleteShortcutOfTheUsersFileLeavesItsKeysRunningNothing)
{
  run.writeFile(QStringLiteral("exit.scr"), QStringLiteral("_EXIT\n"));
  const JxTest::RunResult seeded = run.run({QStringLiteral("-b"), run.filePath(QStringLiteral("exit.scr"))});
  ASSERT_TRUE(seeded.ended(0)) << seeded.describe();
  QString file;
  QDirIterator it(run.home() + QStringLiteral("/.config"), {QStringLiteral("application.xml")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext() && file.isEmpty()) {
    const QString next = it.next();
    if (next.contains(QLatin1String("/UI/")))
      file = next;
  }
  ASSERT_FALSE(file.isEmpty()) << "the first start made no user copy of the interface file";
  QFile read(file);
  ASSERT_TRUE(read.open(QIODevice::ReadOnly));
  QByteArray text = read.readAll();
  read.close();
  ASSERT_TRUE(text.contains("<shortcut_keys>") && text.contains("<definitions>")) << file.toStdString();
  text.replace("<shortcut_keys>",
               "<shortcut_keys>\n"
               "<shortcut uid=\"MA_R1\" definition_ref=\"ID_KEYCIRCLE\" name=\"r1\" accelerator=\"Ctrl+Shift+R\"/>\n"
               "<shortcut uid=\"MA_R2\" definition_ref=\"ID_KEYLINE\" name=\"r2\" accelerator=\"Ctrl+Shift+R\" "
               "obsolete=\"True\"/>\n"
               "<shortcut uid=\"MA_T1\" definition_ref=\"ID_KEYLINE\" name=\"t1\" accelerator=\"Ctrl+Shift+T\"/>\n");
  text.replace("<definitions>",
               "<definitions>\n"
               "<definition id=\"ID_KEYCIRCLE\" name=\"Key circle\" command=\"^C^C_CIRCLE 321,654 7 \"/>\n"
               "<definition id=\"ID_KEYLINE\" name=\"Key line\" command=\"^C^C_LINE 123,456 789,456 ;\"/>\n");
  QFile write(file);
  ASSERT_TRUE(write.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
  ASSERT_EQ(write.write(text), text.size());
  write.close();

  const QString drawing = run.filePath(QStringLiteral("keys.dxf"));
  JxTest::RunResult made;
  run.python(QStringLiteral("import ezdxf, sys\n"
                            "doc = ezdxf.new('R2010')\n"
                            "doc.modelspace().add_point((0, 0))\n"
                            "doc.saveas(sys.argv[1])\n"),
             {drawing}, &made);
  ASSERT_TRUE(made.ended(0)) << made.describe();
  start(drawing);
  ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
  keys(QStringLiteral("ctrl+shift+r"));
  QTest::qWait(1000);
  keys(QStringLiteral("ctrl+shift+t"));
  QTest::qWait(1000);
  screen("functionkeys-obsolete-shortcut");
  type(QStringLiteral("_QSAVE"));
  type(QStringLiteral("_EXIT"));
  const JxTest::RunResult exited = program->finish(30000);
  ASSERT_TRUE(exited.ended(0)) << exited.describe();

  const QString kinds = run.python(QStringLiteral("import ezdxf, sys\n"
                                                  "doc = ezdxf.readfile(sys.argv[1])\n"
                                                  "print(' '.join(e.dxftype() for e in doc.modelspace()))\n"),
                                   {drawing})
                          .trimmed();
  EXPECT_EQ(kinds.toStdString(), "POINT LINE") << "Ctrl+Shift+R must run nothing, Ctrl+Shift+T its line";
}

} // namespace
