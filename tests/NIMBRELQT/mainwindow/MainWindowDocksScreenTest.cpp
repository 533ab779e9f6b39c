// The main window on an X server: a file dragged from a second program
// onto the window outside any drawing opens, and the question before the
// command window closes can be answered Cancel, which keeps it.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include "CJxDockWidgetImpl.h"
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>


namespace {

// Runs the main window on a real X server and drives it from outside its own code: through a
// second process with synthetic mouse input, and through timers that answer a modal question. The
// fixture builds and shows the window itself, and each test then triggers an action and pumps the
// event loop until a condition holds or a time limit passes. Waiting this way matters because the
// drop is handled in this process, which must keep processing events while the other programs run.
class DocksOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    // GoogleTest still calls TearDown after a skip here, with no window made yet, which is why
    // TearDown checks the pointer first.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "no X server (run_on_xvfb.sh runs this on one)";
    window = NewMainWindowAsAtFirstStart();
    window->resize(1100, 800);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  void TearDown() override
  {
    if (window)
      ShellTest::TearDown();
  }
  static bool waitFor(const std::function<bool()>& condition, int ms)
  {
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < ms)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so a condition met by the last round of events still counts.
    // The condition may therefore run again after it was true and must not change anything.
    return condition();
  }
};

TEST_F(DocksOnScreen, AFileDraggedOntoTheWindowOutsideDrawingsOpens)
{
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "xdotool not found (scripts/install-deps.sh installs it)";
  ASSERT_EQ(documents().GetDocumentCount(), 0);
  const QString dragged = dir.filePath(QStringLiteral("dragged.dxf"));
  QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), dragged);
  QFile::setPermissions(dragged, QFile::ReadOwner | QFile::WriteOwner);

  QProcess source;
  source.start(QStringLiteral(TS_BIN_DIR "/drag_source"), {dragged, QStringLiteral("1250"), QStringLiteral("100")});
  // An exit also ends the wait, so a drag source that fails to start is reported by the next check
  // without using up the 10 seconds.
  ASSERT_TRUE(waitFor([&]() { return source.canReadLine() || source.state() == QProcess::NotRunning; }, 10000));
  ASSERT_TRUE(source.readLine().startsWith("READY")) << source.readAllStandardError().toStdString();
  QTest::qWait(300);

  // The empty drawing area: no drawing is under it.
  QWidget* area = window->GetWorkspace();
  ASSERT_NE(area, nullptr);
  const QPoint target = area->mapToGlobal(area->rect().center());
  const QString x = QString::number(target.x()), y = QString::number(target.y());
  QProcess mouse;
  // The press at (1300, 150) is right of the window, which was sized 1100 wide at x 0. The pointer
  // first moves a little with the button held, then to the target, then 5 pixels further before
  // the release. The pauses give both programs time to react to each step.
  mouse.start(QStringLiteral("xdotool"),
              {QStringLiteral("mousemove"), QStringLiteral("1300"), QStringLiteral("150"), QStringLiteral("mousedown"),
               QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousemove"),
               QStringLiteral("1280"), QStringLiteral("140"), QStringLiteral("sleep"), QStringLiteral("0.3"),
               QStringLiteral("mousemove"), x, y, QStringLiteral("sleep"), QStringLiteral("0.3"),
               QStringLiteral("mousemove"), QString::number(target.x() + 5), y, QStringLiteral("sleep"),
               QStringLiteral("0.5"), QStringLiteral("mouseup"), QStringLiteral("1")});
  EXPECT_TRUE(waitFor([&]() { return documents().GetDocumentCount() == 1; }, 15000)) << "nothing was opened";
  waitFor([&]() { return source.state() == QProcess::NotRunning; }, 5000);
  waitFor([&]() { return mouse.state() == QProcess::NotRunning; }, 5000);
  if (source.state() != QProcess::NotRunning) {
    source.kill();
    source.waitForFinished(3000);
  }
  CJxDocument* opened = documents().GetActiveDocument();
  ASSERT_NE(opened, nullptr) << source.readAll().toStdString();
  EXPECT_EQ(QFileInfo(opened->GetJxDatabase()->GetFileData()->GetFileName().toQString()).fileName(),
            QStringLiteral("dragged.dxf"));
}

TEST_F(DocksOnScreen, CancelKeepsTheCommandWindowOpen)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  auto* dock = dynamic_cast<CJxDockWidgetImpl*>(window->GetDockWidget(window->GetCommandWindow()));
  ASSERT_NE(dock, nullptr);
  dock->GetQWidget()->show();
  ASSERT_TRUE(waitFor([&]() { return dock->GetQWidget()->isVisible(); }, 30000));

  // Cancel comes first because OK closes the dock, and the second round needs it still open.
  struct Answer {
    QMessageBox::StandardButton button;
    bool stays;
  } answers[] = {{QMessageBox::Cancel, true}, {QMessageBox::Ok, false}};
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.stays ? "Cancel" : "OK");
    QString asked;
    QTimer press;
    // close() blocks while the question is up, so the answer has to come from a timer firing
    // inside the box's own event loop. It repeats every 50 ms until a box is there.
    QObject::connect(&press, &QTimer::timeout, [&]() {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        asked = box->windowTitle() + QLatin1Char('|') + box->text();
        box->button(answer.button)->click();
      }
    });
    press.start(50);
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, []() {
      if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    });
    safety.start(8000);
    const bool closed = dock->GetQWidget()->close();
    press.stop();
    // The safety timer is single-shot, so it is inactive only if its 8 seconds ran out.
    EXPECT_TRUE(safety.isActive()) << "the question was never answered";
    EXPECT_TRUE(asked.startsWith(QLatin1String("Close Command Window|"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QKeySequence(QStringLiteral("CTRL+9")).toString(QKeySequence::NativeText)))
      << asked.toStdString();
    EXPECT_EQ(closed, !answer.stays);
    QApplication::processEvents();
    EXPECT_EQ(dock->GetQWidget()->isVisible(), answer.stays);
  }
}

} // namespace
