// The program once its last drawing is closed, and the main window's
// answer to a read-only drawing's save. On a real X server (under Xvfb,
// run_on_xvfb.sh) the keys and clicks are the server's own (xdotool):
// Ctrl+N and the toolbar's Open (FILEDIA 0, the file's name typed into
// the command line) each leave a drawing shown, File > Exit ends the
// program with status 0, and a read-only drawing's refused save offers
// Save As. Pictures of the screen are saved beside the tests and their
// paths printed. Offscreen, where no one types, the command line's
// question without a drawing is answered and ended through the command
// engine itself.
#include "CJxHostAppServicesImpl.h"
#include "JxMainWindowTestSupport.h"
#include "ShellFixture.h"
#include "JxProgramRun.h"
#include "JxCommandVariables.h"
#include <CJxFileData.h>
#include <CJxFileDialog.h>
#include <CJxSessionInput.h>
#include <CJxView.h>
#include <QDir>
#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <optional>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QMap>
#include <cstdio>
#include <sys/stat.h>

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
    static char arg0[] = TS_BIN_DIR "/test_nodrawing_screen";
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

bool onRealScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Runs xdotool with the arguments; false when it failed.
bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

// Waits (bounded) while the events are handled, until the condition holds.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
{
  for (int waited = 0; waited < timeoutMs; waited += 10) {
    if (condition())
      return true;
    QTest::qWait(10);
  }
  return condition();
}

int colourNear(const QImage& image, const QPoint& at, QRgb colour, int radius)
{
  int hits = 0;
  for (int y = at.y() - radius; y <= at.y() + radius; ++y)
    for (int x = at.x() - radius; x <= at.x() + radius; ++x)
      if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == colour)
        ++hits;
  return hits;
}

class WindowOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    if (!onRealScreen())
      GTEST_SKIP() << "keys and clicks of a real X server are needed (run_on_xvfb.sh)";
    if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) != 0)
      GTEST_SKIP() << "xdotool not found";
    window = NewMainWindowAsAtFirstStart();
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    JxCommandVariables::SetInt(L"FILEDIA", 0);
  }
  void TearDown() override
  {
    JxCommandVariables::SetInt(L"FILEDIA", 1);
    if (window)
      ShellTest::TearDown();
  }
  // The window has the X server's keyboard.
  void focus()
  {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window->winId())});
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  void type(const QString& text)
  {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
  }
  void clickAt(QWidget* widget)
  {
    const QPoint middle = widget->mapToGlobal(widget->rect().center());
    xdotool({QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
             QStringLiteral("click"), QStringLiteral("1")});
  }
  // The whole screen, saved beside the tests under the name.
  QImage screen(const char* name)
  {
    QApplication::processEvents();
    QTest::qWait(300);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QLatin1String(name) + QStringLiteral(".png"));
    if (picture.save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
    return picture;
  }
};

// A drawing that another program's lock keeps read-only: QSAVE is refused
// with the reason, and the box it shows offers Save As, which saves the
// drawing under the name typed into the command line.
TEST_F(WindowOnScreen, AReadOnlyDrawingsRefusedSaveOffersSaveAs)
{
  const QString path = dir.filePath(QStringLiteral("plan.dxf"));
  QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  const QString lockFile = path + QStringLiteral(".lck");
  ::mkfifo(QFile::encodeName(lockFile).constData(), 0644);
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->GetJxDatabase()->GetFileData()->IsReadOnly());
  const QString copy = dir.filePath(QStringLiteral("copy.dxf"));
  focus();
  QString boxText;
  Drive({{[]() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
          [&]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            boxText = box->text();
            screen("nodrawing-readonly-box");
            clickAt(box->button(QMessageBox::Yes));
          }},
         {[&]() { return promptOf(d).toQString().contains(QStringLiteral("Save drawing as")); },
          [&]() { type(copy); }},
         {[&]() { return QFileInfo::exists(copy); }, []() {}}},
        [&]() { type(QStringLiteral("_QSAVE")); }, 15000);
  EXPECT_TRUE(boxText.contains(QStringLiteral("read-only"))) << boxText.toStdString();
  EXPECT_TRUE(boxText.contains(QStringLiteral("which is not a lock file of this program"))) << boxText.toStdString();
  EXPECT_TRUE(QFileInfo::exists(copy)) << "Save As wrote nothing";
  EXPECT_TRUE(d->GetOutputContent().toPlainText().contains(
    QStringLiteral("Unable to save the drawing to %1: it is locked by %2").arg(path, lockFile)))
    << d->GetOutputContent().toPlainText().toStdString();
  EXPECT_EQ(d->GetJxDatabase()->GetFileData()->GetFileName().toQString(), copy);
  QFile::remove(lockFile);
}

// --- the program itself on the X server

// Where the image shows on the screen (its opaque pixels exactly), its
// middle; a null point when it is not in the rows searched.
QPoint findOnScreen(const QImage& screen, const QImage& image, int top, int bottom)
{
  const QImage icon = image.convertToFormat(QImage::Format_ARGB32);
  const QImage picture = screen.convertToFormat(QImage::Format_RGB32);
  std::vector<QPoint> opaque;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x)
      if (qAlpha(icon.pixel(x, y)) == 255)
        opaque.push_back(QPoint(x, y));
  if (opaque.empty())
    return QPoint();
  for (int y = std::max(0, top); y + icon.height() <= std::min(bottom, picture.height()); ++y)
    for (int x = 0; x + icon.width() <= picture.width(); ++x) {
      bool all = true;
      for (const QPoint& p : opaque)
        if ((picture.pixel(x + p.x(), y + p.y()) & 0xFFFFFF) != (icon.pixel(p) & 0xFFFFFF)) {
          all = false;
          break;
        }
      if (all)
        return QPoint(x + icon.width() / 2, y + icon.height() / 2);
    }
  return QPoint();
}

// The program started on a drawing, its window found on the X server, and
// keys, clicks and pictures of the screen for it.
class ProgramOnScreen : public ::testing::Test {
protected:
  void SetUp() override
  {
    if (!onRealScreen())
      GTEST_SKIP() << "keys and clicks of a real X server are needed (run_on_xvfb.sh)";
    if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) != 0)
      GTEST_SKIP() << "xdotool not found";
    ASSERT_TRUE(run.valid());
  }
  void TearDown() override { program.reset(); }  // a program still running is killed
  QString copyOfSample(const QString& name)
  {
    const QString path = run.filePath(name);
    QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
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
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                            QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                            QString::number(program->pid())});
    ASSERT_TRUE(search.waitForFinished(30000)) << "the program's window never showed";
    window = QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n')).first().trimmed();
    ASSERT_FALSE(window.isEmpty());
    QTest::qWait(2000);   // the drawing opens once the window shows
  }
  void keys(const QStringList& args)
  {
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool(args);
    QTest::qWait(300);
  }
  void type(const QString& text)
  {
    keys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    keys({QStringLiteral("key"), QStringLiteral("Return")});
  }
  // The window's place on the screen.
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
  QImage screen(const char* name)
  {
    QTest::qWait(800);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QLatin1String(name) + QStringLiteral(".png"));
    if (picture.save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
    return picture;
  }
  // A drawing shows in the window: the drawing view's black background in
  // the middle of the drawing area (without a drawing the area is grey).
  bool drawingShown(const QImage& picture)
  {
    const QRect g = geometry();
    return colourNear(picture, QPoint(g.center().x(), g.top() + g.height() * 2 / 5), 0x000000, 4) > 40;
  }
  int whiteIn(const QImage& picture)
  {
    const QRect g = geometry();
    int n = 0;
    for (int y = g.top(); y < g.top() + g.height() * 3 / 5; ++y)
      for (int x = g.left(); x < g.right(); ++x)
        if (picture.valid(x, y) && (picture.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
          ++n;
    return n;
  }

  JxTest::ProgramRun run;
  std::optional<JxTest::RunningProgram> program;
  QString window;
};

// The last drawing closed by typing CLOSE: Ctrl+N makes a drawing that
// shows (and that QSAVE writes under a typed name); the toolbar's Open,
// found on the screen by its image, asks on the command line for the
// file (FILEDIA 0) and the typed name opens it; File > Exit (the menu's
// keys) ends the program with status 0.
TEST_F(ProgramOnScreen, WithoutADrawingCtrlNOpenAndExitWork)
{
  const QString plan = copyOfSample(QStringLiteral("plan.dxf"));
  const QString other = copyOfSample(QStringLiteral("other.dxf"));
  start({plan});
  type(QStringLiteral("FILEDIA"));
  type(QStringLiteral("0"));
  type(QStringLiteral("_CLOSE"));
  EXPECT_FALSE(drawingShown(screen("nodrawing-closed"))) << "the drawing did not close";

  keys({QStringLiteral("key"), QStringLiteral("ctrl+n")});
  EXPECT_TRUE(drawingShown(screen("nodrawing-new"))) << "Ctrl+N showed no drawing";
  const QString made = run.filePath(QStringLiteral("made"));
  type(QStringLiteral("_QSAVE"));
  type(made);
  for (int i = 0; i < 600 && !QFileInfo::exists(made + QStringLiteral(".dxf")); ++i)
    QTest::qWait(100);
  EXPECT_TRUE(QFileInfo::exists(made + QStringLiteral(".dxf"))) << "Ctrl+N left no drawing to save";
  type(QStringLiteral("_CLOSE"));

  const QImage closed = screen("nodrawing-closed-again");
  ASSERT_FALSE(drawingShown(closed));
  const QRect g = geometry();
  const QPoint open = findOnScreen(closed, QImage(QStringLiteral(TS_OPEN_ICON)), g.top(), g.top() + 160);
  ASSERT_FALSE(open.isNull()) << "the toolbar's Open is not on the screen";
  xdotool({QStringLiteral("mousemove"), QString::number(open.x()), QString::number(open.y()), QStringLiteral("click"),
           QStringLiteral("1")});
  screen("nodrawing-open-asks");
  type(other);
  const QImage opened = screen("nodrawing-opened");
  EXPECT_TRUE(drawingShown(opened)) << "the toolbar's Open showed no drawing";
  EXPECT_GT(whiteIn(opened), 500) << "the sample's walls are not drawn";
  EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral(".lck"))) << "the typed name was not opened";

  type(QStringLiteral("_CLOSE"));
  keys({QStringLiteral("key"), QStringLiteral("alt+f")});
  keys({QStringLiteral("key"), QStringLiteral("x")});
  const JxTest::RunResult exited = program->finish(30000);
  ASSERT_FALSE(exited.timedOut) << "File > Exit did not end the program";
  EXPECT_TRUE(exited.ended(0)) << exited.describe();
  EXPECT_FALSE(QFileInfo::exists(other + QStringLiteral(".lck"))) << "the drawing was closed before";
}

// Offscreen no one types: the question a command asks while no drawing is
// open is answered here through the command engine as the command line
// hands it a line, and ended by any other input, which then runs.
class NoDrawingQuestion : public ::testing::Test {
protected:
  void SetUp() override
  {
    CJxSessionInput::SetListener([this]() { ++changes; });
  }
  void TearDown() override
  {
    CJxSessionInput::SetListener(nullptr);
    StartedApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl()->Destroy();
  }
  // Asks once the event loop runs and, while the question waits, sends the
  // input as the command line or a menu would.
  int ask(const std::function<void()>& input, CJxString& answer)
  {
    int code = 0;
    QTimer::singleShot(0, [&]() {
      QTimer::singleShot(0, input);
      code = CJxSessionInput::GetString(CJxString(L"Select file: "), answer);
    });
    waitFor([&]() { return code != 0; });
    return code;
  }
  int changes = 0;
};

TEST_F(NoDrawingQuestion, ATypedLineAnswersAndOtherInputEndsItAndThenRuns)
{
  CJxString answer;
  EXPECT_EQ(ask([]() { JxSendCommand(true, nullptr, nullptr, 1000, L"plan two.dxf\n", 5000); }, answer), 5100);
  EXPECT_EQ(answer, CJxString(L"plan two.dxf"));
  EXPECT_EQ(changes, 2) << "the command window hears the question begin and end";
  EXPECT_FALSE(CJxSessionInput::IsWaiting());

  // A menu's macro ends the question, then makes its drawing.
  EXPECT_EQ(ask([]() { JxSendMacro(nullptr, nullptr, CJxString(L"^C^C_NEW")); }, answer), -5002);
  EXPECT_TRUE(waitFor([]() { return ACTIVE_DOCUMENT() != nullptr; })) << "the macro did not run after the question";

  // Escape ends it; so does the command window going away.
  EXPECT_EQ(ask([]() { JxSendCommand(true, nullptr, nullptr, -5002, 5000); }, answer), -5002);
  EXPECT_EQ(ask([]() { CJxSessionInput::SetListener(nullptr); }, answer), -5002);
  EXPECT_EQ(CJxSessionInput::GetString(CJxString(L"Select file: "), answer), -5001) << "no one left to answer";
}

// With FILEDIA 1 the file dialog asks (answered here by its answerer, as
// a headless run's is): it offers DXF first, for opening without a drawing
// and for saving, and the file it gives is the one opened and written.
TEST_F(NoDrawingQuestion, TheFileDialogOffersDxfFirst)
{
  QTemporaryDir dir;
  const QString other = dir.filePath(QStringLiteral("other.dxf"));
  const QString copy = dir.filePath(QStringLiteral("copy.dxf"));
  QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), other);
  QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
  std::vector<CJxFileDialog::Request> asked;
  QString give = other;
  CJxFileDialog::SetAnswerer([&](const CJxFileDialog::Request& request) {
    asked.push_back(request);
    return std::vector<CJxString>{CJxString(give)};
  });
  struct Restore {
    ~Restore()
    {
      CJxFileDialog::SetAnswerer(nullptr);
      JxCommandVariables::SetInt(L"FILEDIA", 1);
    }
  } restore;
  JxCommandVariables::SetInt(L"FILEDIA", 1);
  ASSERT_EQ(ACTIVE_DOCUMENT(), nullptr);
  JxSendCommand(true, nullptr, nullptr, 1000, L"_OPEN\n", 5000);
  CJxDocument* opened = ACTIVE_DOCUMENT();
  ASSERT_NE(opened, nullptr) << "OPEN without a drawing opened nothing";
  EXPECT_EQ(opened->GetJxDatabase()->GetFileData()->GetFileName().toQString(), other);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].type, CJxUserIO::eFileNameOpen);
  EXPECT_EQ(asked[0].filter.toQString(),
            QStringLiteral("DXF drawing (*.dxf);;DWG drawing or template (*.dwg *.dwt);;All files (*)"));

  give = copy;
  JxSendCommand(true, opened, nullptr, 1000, L"_SAVEAS\n", 5000);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].type, CJxUserIO::eFileNameSave);
  EXPECT_EQ(asked[1].filter.toQString(), QStringLiteral("DXF drawing (*.dxf);;DWG drawing (*.dwg)"));
  EXPECT_EQ(asked[1].defaultExtension, CJxString(L"dxf"));
  EXPECT_TRUE(QFileInfo::exists(copy));
}

} // namespace
