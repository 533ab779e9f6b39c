// The scroll bars of a drawing window on an X server: "Scroll here" of a
// bar's menu, right-clicked with xdotool, moves the bar to the value a Qt
// scroll bar of the same size gives the same pixel with its own menu.
#include "ShellFixture.h"
#include "CJxDocumentWindow.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "JxMainWindowTestSupport.h"
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

class ScrollBarMenuOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "no X server: nothing can be clicked (run_on_xvfb.sh runs this on one)";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
      GTEST_SKIP() << "xdotool not found (scripts/install-deps.sh installs it)";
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
    return condition();
  }
  // The popup menu open now when its first entry is "Scroll here".
  static QMenu* scrollMenu()
  {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && !menu->actions().isEmpty() && menu->actions().first()->text() == QLatin1String("Scroll here") ? menu
                                                                                                                    : nullptr;
  }
  // Takes the first entry of the menu with the keys once it opens: the menu
  // runs a loop of its own, in which this timer goes on. Answers whether it
  // was taken.
  struct FirstEntryTaker {
    QTimer timer;
    bool taken = false;
    FirstEntryTaker()
    {
      QObject::connect(&timer, &QTimer::timeout, [this]() {
        if (QMenu* menu = scrollMenu()) {
          timer.stop();
          QTest::keyClick(menu, Qt::Key_Down);
          QTest::keyClick(menu, Qt::Key_Return);
          taken = true;
        }
      });
      timer.start(50);
    }
  };
};

TEST_F(ScrollBarMenuOnScreen, ScrollHereTakesTheValueOfAScrollBarsOwnMapping)
{
  CJxPreferencesDisplayImpl* display = services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetPreferences()->Display();
  display->SetDisplayScrollBars(true);
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxDocumentWindow* w = d->GetJxDocumentWindow();
  ASSERT_NE(w, nullptr);
  w->ShowScrollBars(true);
  ASSERT_TRUE(waitFor([&]() { return w->GetVerticalScroller()->isVisible() && w->GetHorizontalScroller()->isVisible(); }, 30000));
  QTest::qWait(200);
  struct Case {
    const char* name;
    QScrollBar* bar;
    double along;  // where along the bar the click is, from its start
  };
  const Case cases[] = {
    {"vertical, a quarter down", w->GetVerticalScroller(), 0.25},
    {"horizontal, a third along", w->GetHorizontalScroller(), 1.0 / 3},
    {"vertical, near the end", w->GetVerticalScroller(), 0.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QScrollBar* bar = c.bar;
    const bool horizontal = bar->orientation() == Qt::Horizontal;
    const QPoint at = horizontal ? QPoint(int(bar->width() * c.along), bar->height() / 2)
                                 : QPoint(bar->width() / 2, int(bar->height() * c.along));
    // The same pixel on a Qt scroll bar beside it, of the same size, range
    // and steps, through its own menu.
    QScrollBar twin(bar->orientation(), bar->parentWidget());
    twin.setGeometry(bar->geometry());
    twin.setRange(bar->minimum(), bar->maximum());
    twin.setPageStep(bar->pageStep());
    twin.setSingleStep(bar->singleStep());
    twin.setValue(bar->value());
    {
      FirstEntryTaker taker;
      QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, twin.mapToGlobal(at));
      QApplication::sendEvent(&twin, &menuEvent);
      ASSERT_TRUE(taker.taken) << "the Qt scroll bar showed no menu with \"Scroll here\"";
    }
    const int expected = twin.value();
    twin.hide();

    // The drawing's bar, clicked on the screen; its menu is pictured.
    const QString png = QDir(QStringLiteral(TS_BIN_DIR))
                          .filePath(QStringLiteral("scrollhere-screen-%1.png").arg(QLatin1String(horizontal ? "h" : "v")));
    QTimer picture;
    picture.setSingleShot(true);
    QObject::connect(&picture, &QTimer::timeout, [&]() {
      if (scrollMenu() && QGuiApplication::primaryScreen()->grabWindow(0).save(png))
        std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
      std::fflush(stdout);
    });
    FirstEntryTaker taker;
    taker.timer.stop();
    QTimer::singleShot(400, &taker.timer, [&]() {
      picture.start(0);
      taker.timer.start(50);
    });
    const QPoint global = bar->mapToGlobal(at);
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                                  QString::number(global.y()), QStringLiteral("click"), QStringLiteral("3")});
    ASSERT_TRUE(waitFor([&]() { return taker.taken; }, 10000)) << "no menu opened on the drawing's bar";
    ASSERT_TRUE(waitFor([&]() { return QApplication::activePopupWidget() == nullptr; }, 5000));
    EXPECT_EQ(bar->value(), expected) << "clicked at " << (horizontal ? at.x() : at.y()) << " of "
                                      << (horizontal ? bar->width() : bar->height()) << " pixels";
    // Back to the middle for the next case.
    bar->setValue(500);
    QApplication::processEvents();
  }
  display->SetDisplayScrollBars(false);
}

} // namespace
