// A real drag from a second program onto a drawing window on an X server:
// the file dragged across becomes the drawing's command with its path.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include <OdEdCommand.h>
#include <OdEdUserIO.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// Takes the place of the command that a dropped drawing sends and keeps the one string it is
// given, so the test can compare the path without inserting anything.
class InsertProbe : public OdEdCommand {
public:
  const OdString groupName() const override { return L"DROP_SCREEN_TEST"; }
  const OdString globalName() const override { return L"_-INSERTBLOCK"; }
  void execute(OdEdCommandContext* ctx) override
  {
    taken << QString::fromStdWString(ctx->userIO()->getString(L"Value").str());
  }
  // Reference counting does nothing, because the probe is a member of the fixture and must not be
  // deleted by the command registry.
  void addRef() override {}
  void release() override {}
  QStringList taken;
};

class DropOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    // A skip in SetUp keeps the test body from running, but TearDown still runs, then with no
    // window made.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "no X server: nothing can be dragged (run_on_xvfb.sh runs this on one)";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
      GTEST_SKIP() << "xdotool not found (scripts/install-deps.sh installs it)";
    window = NewMainWindowAsAtFirstStart();
    // The window covers the screen from 0, 0 to 1100, 800, which leaves the space to its right for
    // the drag source at 1250, 100.
    window->resize(1100, 800);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    odedRegCmds()->addCommand(&probe);
  }
  void TearDown() override
  {
    // The registry refers to the probe, so the group is removed before the fixture and its member
    // are destroyed.
    odedRegCmds()->removeGroup(L"DROP_SCREEN_TEST");
    if (window)
      ShellTest::TearDown();
  }
  // Keeps this program's events running while it waits; a blocking wait would stop the very drop
  // it waits for. The condition is tested once more at the end, so one met just at the time limit
  // still counts.
  static bool waitFor(const std::function<bool()>& condition, int ms)
  {
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < ms)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
  }
  InsertProbe probe;
};

TEST_F(DropOnScreen, AFileDraggedFromAnotherProgramIsInserted)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  QWidget* view = d->GetOverallWindow();
  ASSERT_TRUE(waitFor([&]() { return view->isVisible(); }, 30000));
  const QString dragged = dir.filePath(QStringLiteral("PART.DXF"));
  QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), dragged);

  QProcess source;
  source.start(QStringLiteral(TS_BIN_DIR "/drag_source"), {dragged, QStringLiteral("1250"), QStringLiteral("100")});
  // Also ends when the source quits early, so that the next line fails at once and reports its
  // error output.
  ASSERT_TRUE(waitFor([&]() { return source.canReadLine() || source.state() == QProcess::NotRunning; }, 10000));
  ASSERT_TRUE(source.readLine().startsWith("READY")) << source.readAllStandardError().toStdString();
  QTest::qWait(300);

  const QPoint target = view->mapToGlobal(view->rect().center());
  const QString x = QString::number(target.x()), y = QString::number(target.y());
  // Notes which objects receive a drop, for the failure message only. Returning false lets each
  // event go on to its receiver.
  struct Spy : QObject {
    QStringList seen;
    bool eventFilter(QObject* o, QEvent* e) override
    {
      if (e->type() == QEvent::Drop)
        seen << QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(':') + o->objectName();
      return false;
    }
  } spy;
  qApp->installEventFilter(&spy);
  QProcess mouse;
  // Press on the source, move 20 left and 10 up so that the movement counts as a drag, go to the
  // middle of the view, move 5 further for one more motion over the target, and release. The
  // pauses give both programs time to answer each step.
  mouse.start(QStringLiteral("xdotool"),
              {QStringLiteral("mousemove"), QStringLiteral("1300"), QStringLiteral("150"), QStringLiteral("mousedown"),
               QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousemove"),
               QStringLiteral("1280"), QStringLiteral("140"), QStringLiteral("sleep"), QStringLiteral("0.3"),
               QStringLiteral("mousemove"), x, y, QStringLiteral("sleep"), QStringLiteral("0.3"),
               QStringLiteral("mousemove"), QString::number(target.x() + 5), y, QStringLiteral("sleep"),
               QStringLiteral("0.5"), QStringLiteral("mouseup"), QStringLiteral("1")});
  EXPECT_TRUE(waitFor([&]() { return !probe.taken.isEmpty(); }, 15000)) << "nothing was dropped";
  waitFor([&]() { return source.state() == QProcess::NotRunning; }, 5000);
  waitFor([&]() { return mouse.state() == QProcess::NotRunning; }, 5000);
  // A source still waiting is ended here, so that its QProcess is not destroyed with the program
  // running.
  if (source.state() != QProcess::NotRunning) {
    source.kill();
    source.waitForFinished(3000);
  }
  // The strings are joined, so a path delivered twice fails as well as a wrong one.
  EXPECT_EQ(probe.taken.join(QLatin1Char('|')).toStdString(), QFileInfo(dragged).absoluteFilePath().toStdString())
    << "the source said: " << source.readAll().toStdString() << source.readAllStandardError().toStdString()
    << mouse.readAllStandardError().toStdString() << spy.seen.join(QLatin1Char(' ')).toStdString() << "\nOUT:"
    << d->GetOutputContent().toPlainText().toStdString();
  qApp->removeEventFilter(&spy);
}

} // namespace
