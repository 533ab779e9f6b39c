// The real file dialogs of OPEN, SAVEAS and LOADSCRIPT on an X server
// (under Xvfb, run_on_xvfb.sh): where each one starts, read from the
// dialog on the screen, and the names typed into it with the server's own
// keys (xdotool). A name typed without a folder is taken in the folder
// the dialog shows, so the drawing that opens tells where it started too;
// that is how the program's own dialog, two runs apart, is seen to start
// where the first run's ended. Skipped offscreen, where there is no dialog.
#include "ShellFixture.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxSystemFilesImpl.h"
#include "JxCommandVariables.h"
#include "JxProgramRun.h"
#include <CJxFileData.h>
#include <QFileDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <optional>

CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

class StartedOnTheScreen : public StartedApplication {
public:
  void SetUp() override
  {
    // The display the test was started on, not the offscreen default.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    home = JxTest::UsePrivateHome();
    if (!platform.isEmpty())
      qputenv("QT_QPA_PLATFORM", platform);
    static int argc = 1;
    static char arg0[] = TS_BIN_DIR "/test_initialdir_screen";
    static char* argv[] = {arg0, nullptr};
    QCoreApplication::setOrganizationName(QStringLiteral("NimbrelTest"));
    QCoreApplication::setApplicationName(QStringLiteral("TessarineTest"));
    app = new CJxApplication(argc, argv);
    SetApp(app);
    resources = new CJxResourcesImpl(CJxString(QStringLiteral(TS_BIN_DIR)));
    SetJxResources(resources);
    app->InitializeDWGDirect(&extended, &ui, &lisp);
    // Nobody answers questions here: a missing font maps to none, as in a
    // hidden run, instead of waiting for the font dialog.
    app->GetJxSystemServicesImpl()->GetHostAppServicesImpl()->SetStartedHidden(true);
  }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedOnTheScreen);

bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

CJxHostAppServicesImpl& host() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetHostAppServicesImpl(); }
QString variable(OdString (CJxHostAppServicesImpl::*get)() const)
{
  return QString::fromStdWString((host().*get)().c_str());
}

class DialogOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "a real X server is needed (run_on_xvfb.sh)";
    if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) != 0)
      GTEST_SKIP() << "xdotool not found";
    ShellTest::SetUp();
    JxCommandVariables::SetInt(L"FILEDIA", 1);
    // A fresh run that starts in the working folder.
    host().setREMEMBERFOLDERS(1);
    host().setLASTOPENFOLDER(OdString());
    host().setLASTSCRIPTFOLDER(OdString());
    services().StartInitialDirsAfresh();
    CJxSystemFilesImpl* files = services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetSystemFiles();
    m_support = files->GetSupportPath();
    QDir().mkpath(dir.filePath(QStringLiteral("support")));
    files->SetSupportPath({CJxString(dir.filePath(QStringLiteral("support")))});
  }
  void TearDown() override
  {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      return;
    services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetSystemFiles()->SetSupportPath(m_support);
    ShellTest::TearDown();
  }
  QString plan(const QString& relative)
  {
    const QString path = dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
  }
  // Runs the command in the drawing (none: without one); once its file
  // dialog shows, notes the folder it shows and types the answer into it
  // (empty: Escape). A dialog still open after 20 s is closed and the
  // test fails. The folder the dialog showed, or "no dialog".
  QString answerDialog(CJxDocument* document, const wchar_t* command, const QString& answer)
  {
    QString shown = QStringLiteral("no dialog");
    bool typed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&]() {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog || typed || !dialog->isVisible())
        return;
      typed = true;
      shown = dialog->directory().absolutePath();
      QTest::qWait(300);
      xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(dialog->winId())});
      if (answer.isEmpty()) {
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
      } else {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), answer});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
      }
    });
    watch.start(50);
    bool stuck = false;
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&]() {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        stuck = true;
        dialog->reject();
      }
    });
    safety.start(20000);
    JxSendCommand(true, document, nullptr, 1000, command, 5000);
    watch.stop();
    EXPECT_FALSE(stuck) << "the dialog was still open after 20 s";
    QApplication::processEvents();
    return shown;
  }
  std::vector<CJxString> m_support;
};

// OPEN starts in the working folder, then where the last OPEN ended; an
// untitled drawing's SAVEAS starts there too; LOADSCRIPT starts in the
// first support folder, and a cancelled one remembers nothing.
TEST_F(DialogOnScreen, EachStartsWhereTheLastOfItsKindEnded)
{
  const QString first = plan(QStringLiteral("one/first.dxf"));
  const QString second = plan(QStringLiteral("one/second.dxf"));
  EXPECT_EQ(answerDialog(nullptr, L"_OPEN\n", first), QDir::currentPath());
  CJxDocument* opened = ACTIVE_DOCUMENT();
  ASSERT_NE(opened, nullptr) << "OPEN opened nothing";
  EXPECT_EQ(opened->GetJxDatabase()->GetFileData()->GetFileName().toQString(), first);
  EXPECT_EQ(variable(&CJxHostAppServicesImpl::getLASTOPENFOLDER), dir.filePath(QStringLiteral("one/")));

  // The name alone: taken in the folder the dialog starts in.
  EXPECT_EQ(answerDialog(opened, L"_OPEN\n", QStringLiteral("second.dxf")), dir.filePath(QStringLiteral("one")));
  CJxDocument* next = ACTIVE_DOCUMENT();
  ASSERT_NE(next, opened) << "the second OPEN opened nothing";
  EXPECT_EQ(next->GetJxDatabase()->GetFileData()->GetFileName().toQString(), second);

  JxSendCommand(true, next, nullptr, 1000, L"_NEW\n", 5000);
  QApplication::processEvents();
  CJxDocument* untitled = ACTIVE_DOCUMENT();
  ASSERT_NE(untitled, next);
  ASSERT_TRUE(untitled->GetJxDatabase()->GetFileData()->IsUntitled());
  EXPECT_EQ(answerDialog(untitled, L"_SAVEAS\n", QStringLiteral("third.dxf")), dir.filePath(QStringLiteral("one")));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("one/third.dxf")))) << "SAVEAS wrote nothing there";
  EXPECT_EQ(variable(&CJxHostAppServicesImpl::getSAVENAME), dir.filePath(QStringLiteral("one/third.dxf")));

  EXPECT_EQ(answerDialog(untitled, L"_LOADSCRIPT\n", QString()), dir.filePath(QStringLiteral("support")));
  EXPECT_EQ(variable(&CJxHostAppServicesImpl::getLASTSCRIPTFOLDER), QString());
}

// The program on the X server, its window found, keys typed into it and
// into its dialogs.
class ProgramDialogs : public ::testing::Test {
protected:
  void SetUp() override
  {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "a real X server is needed (run_on_xvfb.sh)";
    if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) != 0)
      GTEST_SKIP() << "xdotool not found";
    ASSERT_TRUE(run.valid());
  }
  void TearDown() override { program.reset(); }  // a program still running is killed
  QString plan(const QString& relative)
  {
    const QString path = run.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
  }
  // The first visible window the search finds within 30 s, or empty.
  static QString findWindow(const QStringList& criteria)
  {
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 QStringList{QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible")} +
                   criteria);
    if (!search.waitForFinished(30000)) {
      search.kill();
      search.waitForFinished(5000);
      return QString();
    }
    return QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n')).first().trimmed();
  }
  void start(const QStringList& args)
  {
    JxTest::RunOptions onScreen;
    onScreen.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The alternate font in a support folder: a new drawing's standard font
    // takes it instead of asking which font to use.
    QDir().mkpath(run.filePath(QStringLiteral("fonts")));
    run.writeFile(QStringLiteral("fonts/simplex.shx"), QByteArray("shapes"));
    const QStringList withFonts = QStringList{QStringLiteral("-s"), run.filePath(QStringLiteral("fonts"))} + args;
    program.emplace(run.startApplication(withFonts, onScreen));
    ASSERT_TRUE(program->started()) << program->describe();
    window = findWindow({QStringLiteral("--pid"), QString::number(program->pid())});
    ASSERT_FALSE(window.isEmpty()) << "the program's window never showed";
    QTest::qWait(2000);  // the drawing opens once the window shows
  }
  void typeInto(const QString& target, const QString& text)
  {
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), target});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QTest::qWait(300);
  }
  void type(const QString& text) { typeInto(window, text); }
  // Types the name into the open dialog once it shows; false when none did.
  bool answerOpen(const QString& name)
  {
    const QString dialog = findWindow({QStringLiteral("--name"), QStringLiteral("^Open Drawing$")});
    if (dialog.isEmpty())
      return false;
    QTest::qWait(300);
    typeInto(dialog, name);
    return true;
  }
  // Whether the program holds the drawing open (its lock file), within 15 s.
  static bool heldOpen(const QString& path)
  {
    for (int i = 0; i < 150 && !QFileInfo::exists(path + QStringLiteral(".lck")); ++i)
      QTest::qWait(100);
    return QFileInfo::exists(path + QStringLiteral(".lck"));
  }

  JxTest::ProgramRun run;
  std::optional<JxTest::RunningProgram> program;
  QString window;
};

// Without REMEMBERFOLDERS the open dialog of a new run starts where the
// last run's ended: a name alone typed into it opens the drawing of that
// folder.
TEST_F(ProgramDialogs, TheOpenDialogStartsWhereTheLastRunEnded)
{
  const QString begin = plan(QStringLiteral("begin.dxf"));
  const QString first = plan(QStringLiteral("one/first.dxf"));
  const QString second = plan(QStringLiteral("one/second.dxf"));
  start({begin});
  type(QStringLiteral("REMEMBERFOLDERS"));
  type(QStringLiteral("0"));
  type(QStringLiteral("_OPEN"));
  ASSERT_TRUE(answerOpen(first)) << "no open dialog showed";
  ASSERT_TRUE(heldOpen(first)) << "the first run did not open " << first.toStdString();
  type(QStringLiteral("_QUIT"));
  const JxTest::RunResult ended = program->finish(30000);
  ASSERT_TRUE(ended.ended()) << ended.describe();

  start({begin});
  type(QStringLiteral("_OPEN"));
  ASSERT_TRUE(answerOpen(QStringLiteral("second.dxf"))) << "no open dialog showed in the second run";
  EXPECT_TRUE(heldOpen(second)) << "the second run's dialog did not start in " << QFileInfo(second).path().toStdString();
  type(QStringLiteral("_QUIT"));
  const JxTest::RunResult again = program->finish(30000);
  EXPECT_TRUE(again.ended()) << again.describe();
}

} // namespace
