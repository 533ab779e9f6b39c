// The user-activity monitor: which kinds of input from the window system
// it notes, that it notes nothing the program makes for itself, and the
// user-interface manager's pointer test in front of it.
#include "CJxSystemServicesImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIImplEventHandler.h"
#include "DocumentTestSupport.h"
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

struct ActivityCase {
  const char* name;
  std::function<QEvent*()> make;
  bool spontaneous;
  // CheckEvents asked for one kind at a time: mouse, wheel, motion, key.
  bool mouse, wheel, motion, key;
};
void PrintTo(const ActivityCase& c, std::ostream* os) { *os << c.name; }

QEvent* mouse(QEvent::Type type)
{
  return new QMouseEvent(type, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
}

const ActivityCase kCases[] = {
  {"KeyPress", [] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")); },
   true, false, false, false, true},
  {"KeyRelease", [] { return new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier); },
   true, false, false, false, true},
  {"ShiftAloneIsNoKey", [] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier); },
   true, false, false, false, false},
  {"ButtonPress", [] { return mouse(QEvent::MouseButtonPress); }, true, true, false, false, false},
  {"PointerMove", [] { return mouse(QEvent::MouseMove); }, true, true, false, true, false},
  {"Wheel",
   [] {
     return new QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
   },
   true, true, true, false, false},
  {"TabletProximityIsNone", [] { return new QEvent(QEvent::TabletEnterProximity); }, true, false, false, false,
   false},
  {"AMoveTheProgramMadeIsNone", [] { return mouse(QEvent::MouseMove); }, false, false, false, false, false},
  {"AKeyTheProgramMadeIsNone",
   [] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")); },
   false, false, false, false, false},
};

class UserActivity : public ::testing::TestWithParam<ActivityCase> {};

TEST_P(UserActivity, SetsTheFlagsOfItsKind)
{
  const ActivityCase& c = GetParam();
  CJxUIImplEventHandlerImpl monitor;
  QWidget target;
  std::unique_ptr<QEvent> event(c.make());
  if (c.spontaneous)
    QSpontaneKeyEvent::setSpontaneous(event.get());
  // Delivered as the window system delivers (sendEvent would mark it the
  // program's own).
  qApp->notify(&target, event.get());
  EXPECT_EQ(monitor.CheckEvents(true, false, false, false), c.mouse);
  EXPECT_EQ(monitor.CheckEvents(false, true, false, false), c.wheel);
  EXPECT_EQ(monitor.CheckEvents(false, false, true, false), c.motion);
  EXPECT_EQ(monitor.CheckEvents(false, false, false, true), c.key);
  monitor.ResetEvents();
  EXPECT_FALSE(monitor.CheckEvents(true, true, true, true)) << "a reset clears everything";
}

INSTANTIATE_TEST_SUITE_P(Events, UserActivity, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ActivityCase>& info) { return std::string(info.param.name); });

// Another filter that swallows input (as the break poll does) is no
// blind spot after a reset.
TEST(UserActivityMonitor, SeesInputThatALaterFilterSwallows)
{
  struct Swallow : QObject {
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::KeyPress; }
  };
  CJxUIImplEventHandlerImpl monitor;
  Swallow swallow;
  qApp->installEventFilter(&swallow);
  monitor.ResetEvents();
  QWidget target;
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QSpontaneKeyEvent::setSpontaneous(&key);
  qApp->notify(&target, &key);
  qApp->removeEventFilter(&swallow);
  EXPECT_TRUE(monitor.CheckEvents(false, false, false, true));
}

// The manager's own test: a pointer that stands elsewhere than at the
// reset is mouse and motion activity, never a key.
TEST(UserActivityMonitor, TheManagerTakesAMovedPointerAsMouseActivity)
{
  CJxUIImpl& ui = *StartedApplication::app->GetJxSystemServicesImpl()->GetJxUIImpl();
  QCursor::setPos(QPoint(10, 10));
  ui.ResetEvents();
  EXPECT_FALSE(ui.CheckEvents(true, true, true, true));
  QCursor::setPos(QPoint(40, 30));
  if (QCursor::pos() == QPoint(10, 10))
    GTEST_SKIP() << "the platform keeps the pointer where it is";
  EXPECT_TRUE(ui.CheckEvents(true, false, false, false));
  EXPECT_TRUE(ui.CheckEvents(false, false, true, false));
  EXPECT_FALSE(ui.CheckEvents(false, true, false, true));
  ui.ResetEvents();
  EXPECT_FALSE(ui.CheckEvents(true, false, true, false));
}

} // namespace
