// The sample dialog as a real window of the real program on an X server
// (under Xvfb, through run_on_xvfb.sh): text typed into "name" with xdotool
// and OK pressed gives 1 and the text, Cancel gives 0; hiding and showing a
// palette changes what the screen shows. The LISP script writes what it got
// to a file the test reads. Offscreen there is no window and the test is
// skipped (HostDialogRunTest runs the dialog headless).
#include "JxProgramRun.h"
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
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
    static char name[] = "test_hostapi_screen";
    static char* argv[] = {name, nullptr};
    m_app = new QApplication(argc, argv);
  }
  void TearDown() override { delete m_app; }

private:
  QApplication* m_app = nullptr;
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new ScreenEnvironment);

bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

// The visible windows of the process whose title matches.
QStringList windowsNamed(qint64 pid, const QString& title)
{
  QProcess p;
  p.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--pid"),
                                     QString::number(pid), QStringLiteral("--name"), title});
  p.waitForFinished(10000);
  return QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n'), QString::SkipEmptyParts);
}

class HostDialogOnScreen : public ::testing::Test {
protected:
  void SetUp() override
  {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "a real X server is needed (run_on_xvfb.sh)";
    if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) != 0)
      GTEST_SKIP() << "xdotool not found (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(run.valid());
  }

  // Waits for the dialog to show and gives it the keyboard.
  QString dialog(const QString& title = QStringLiteral("^Hello$"))
  {
    QStringList found;
    for (int i = 0; i < 150 && found.isEmpty() && program->running(); ++i, QTest::qWait(200))
      found = windowsNamed(program->pid(), title);
    if (found.isEmpty())
      return QString();
    QTest::qWait(500);
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), found.first()});
    QTest::qWait(300);
    return found.first();
  }
  void keys(const QString& sequence)
  {
    ASSERT_TRUE(xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} +
                        sequence.split(QLatin1Char(' '))));
    QTest::qWait(300);
  }
  // The screen above the dialogs, which stand low at the right.
  QImage top(const char* name)
  {
    QTest::qWait(800);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QLatin1String(name) + QStringLiteral(".png"));
    if (shot.save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
    return shot.copy(0, 0, shot.width(), 500);
  }

  JxTest::ProgramRun run;
  std::optional<JxTest::RunningProgram> program;
};

TEST_F(HostDialogOnScreen, TypedTextComesBackWithOkCancelGivesZeroAndPalettesShowAndHide)
{
  const QString results = run.filePath(QStringLiteral("results.txt"));
  const QString script = QStringLiteral(
    "(setq id (load_dialog \"" TS_SOURCE_DIR "/samples/dialogs/hello.dcl\"))\n"
    "(setq out (open \"%1\" \"w\"))\n"
    "(new_dialog \"hello\" id)\n"
    "(action_tile \"accept\" \"(setq typed (get_tile \\\"name\\\")) (done_dialog 1)\")\n"
    "(write-line (strcat \"ok \" (itoa (start_dialog)) \" [\" typed \"]\") out)\n"
    "(new_dialog \"hello\" id)\n"
    "(write-line (strcat \"cancel \" (itoa (start_dialog))) out)\n"
    "(write-line (strcat \"hide \" (if (palhide \"Standard\") \"T\" \"nil\")) out)\n"
    "(new_dialog \"hello\" id \"\" '(1100 700))\n"
    "(start_dialog)\n"
    "(write-line (strcat \"show \" (if (palshow \"Standard\") \"T\" \"nil\")) out)\n"
    "(new_dialog \"hello\" id \"\" '(1100 700))\n"
    "(start_dialog)\n"
    "(write-line (strcat \"tbconfig \" (if (palopendlg) \"T\" \"nil\")) out)\n"
    "(close out)\n"
    "_EXIT\n").arg(results);
  run.writeFile(QStringLiteral("run.scr"), script);
  const QString plan = run.filePath(QStringLiteral("plan.dxf"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), plan));
  QFile::setPermissions(plan, QFile::ReadOwner | QFile::WriteOwner);
  JxTest::RunOptions onScreen;
  onScreen.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  program.emplace(run.startApplication({QStringLiteral("-b"), QStringLiteral("run.scr"), plan}, onScreen));
  ASSERT_TRUE(program->started()) << program->describe();

  // OK after typing into "name" (it has the focus as the dialog opens).
  ASSERT_FALSE(dialog().isEmpty()) << "the dialog never showed\n" << program->describe();
  ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                       QStringLiteral("typed text")}));
  QTest::qWait(300);
  keys(QStringLiteral("Return"));
  // Cancel: the third tile along from the name field.
  ASSERT_FALSE(dialog().isEmpty()) << "the second dialog never showed\n" << program->describe();
  keys(QStringLiteral("Tab Tab space"));
  // The palette hidden, then shown, each with a dialog waiting out of its way.
  ASSERT_FALSE(dialog().isEmpty()) << program->describe();
  const QImage hidden = top("hostapi-palette-hidden");
  keys(QStringLiteral("Escape"));
  ASSERT_FALSE(dialog().isEmpty()) << program->describe();
  const QImage shown = top("hostapi-palette-shown");
  keys(QStringLiteral("Escape"));
  // The toolbar list is a real dialog too; Escape closes it.
  ASSERT_FALSE(dialog(QStringLiteral("^Toolbars$")).isEmpty()) << "no toolbar list showed\n" << program->describe();
  top("hostapi-toolbar-list");
  keys(QStringLiteral("Escape"));
  const JxTest::RunResult r = program->finish(60000);
  EXPECT_TRUE(r.ended()) << r.describe();

  QFile f(results);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.describe();
  EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("ok 1 [typed text]\ncancel 0\nhide T\nshow T\ntbconfig T\n"));
  EXPECT_NE(hidden, shown) << "hiding the Standard toolbar changed nothing on the screen";
}

} // namespace
