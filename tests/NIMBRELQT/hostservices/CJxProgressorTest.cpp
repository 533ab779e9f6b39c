// The kit's progress meter in the main window's status bar, on a clock of
// the test's own: what the status bar shows for each limit, the first
// second after the start, steps from another thread, no status bar, and the
// progress display switched off through DEBUGMODE.
#include "DocumentTestSupport.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxMainWindowImpl.h"
#include "JxMainWindowTestSupport.h"
#include "CJxProgressor.h"
#include "CJxStatusBarImpl.h"
#include "CJxSystemServicesImpl.h"
#include <QApplication>
#include <QProgressBar>
#include <memory>
#include <thread>
#include <vector>

CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedApplication);

std::time_t g_now = 1000;
std::time_t testClock() { return g_now; }

CJxHostAppServicesImpl* host() { return StartedApplication::app->GetJxSystemServicesImpl()->GetHostAppServicesImpl(); }

// A main window, whose status bar the meter drives, and a meter on the
// test's clock; the values the progress bar took are recorded.
class ProgressFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    window.reset(NewMainWindowAsAtFirstStart());
    bar = window->GetStatusBarImpl();
    ASSERT_NE(bar, nullptr);
    QObject::connect(bar->GetProgressBar(), &QProgressBar::valueChanged, [this](int v) { shown.push_back(v); });
    g_now = 1000;
  }
  void TearDown() override { host()->setDEBUGMODE(0); }
  // Started, then a second later the steps.
  void run(int limit, int steps)
  {
    meter.setLimit(limit);
    meter.start(OdString(L"Loading"));
    ++g_now;
    for (int i = 0; i < steps; ++i)
      meter.meterProgress();
  }

  std::unique_ptr<CJxMainWindowImpl> window;
  CJxStatusBarImpl* bar = nullptr;
  CJxProgressor meter{&testClock};
  std::vector<int> shown;
};

struct LimitCase {
  const char* name;
  int limit, steps;
  std::vector<int> shown;
};

class ProgressLimits : public ProgressFixture, public ::testing::WithParamInterface<LimitCase> {};

// The status bar hears of a whole percentage only when it changes; a limit
// of 0 or less shows no percentage at all (the steps still count).
TEST_P(ProgressLimits, ShowWholePercentagesAsTheyChange)
{
  const LimitCase& c = GetParam();
  run(c.limit, c.steps);
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(meter.count(), c.steps);
  EXPECT_FALSE(bar->GetProgressBar()->isHidden()) << "shown from the start";
  EXPECT_EQ(bar->GetText(true).toQString(), QStringLiteral("Loading"));
}

INSTANTIATE_TEST_SUITE_P(Limits, ProgressLimits, ::testing::Values(
  LimitCase{"TwoHundredStepsOnePercentPerTwo", 200, 8, {1, 2, 3, 4}},
  LimitCase{"HundredStepsOnePercentEach", 100, 3, {1, 2, 3}},
  LimitCase{"ThreeStepsAThirdEach", 3, 3, {33, 66, 100}},
  LimitCase{"ZeroShowsNoPercentage", 0, 5, {}},
  LimitCase{"NegativeShowsNoPercentage", -4, 5, {}}),
  [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(ProgressFixture, StepsOfTheFirstSecondAreNotCounted)
{
  meter.setLimit(2);
  meter.start(OdString(L"Loading"));
  for (int i = 0; i < 5; ++i)
    meter.meterProgress();
  EXPECT_EQ(meter.count(), 0);
  EXPECT_TRUE(shown.empty());
  ++g_now;
  meter.meterProgress();
  EXPECT_EQ(meter.count(), 1);
  EXPECT_EQ(shown, std::vector<int>{50});
  meter.setLimit(4);
  EXPECT_EQ(meter.count(), 0) << "a new limit counts afresh";
}

TEST_F(ProgressFixture, StepsFromAnotherThreadChangeNothingButTheLimitMaySet)
{
  run(200, 2);
  ASSERT_EQ(meter.count(), 2);
  std::thread worker([this]() {
    meter.meterProgress();
    meter.stop();
    meter.start(OdString(L"elsewhere"));
  });
  worker.join();
  EXPECT_EQ(meter.count(), 2);
  EXPECT_EQ(shown, std::vector<int>{1});
  EXPECT_FALSE(bar->GetProgressBar()->isHidden()) << "a stop from another thread is ignored";
  EXPECT_EQ(bar->GetText(true).toQString(), QStringLiteral("Loading"));
  std::thread setter([this]() { meter.setLimit(7); });
  setter.join();
  EXPECT_EQ(meter.limit(), 7);
  EXPECT_EQ(meter.count(), 0);
}

TEST_F(ProgressFixture, StopBringsBackTheNormalPanel)
{
  QWidget* panel = bar->findChild<QWidget*>(QStringLiteral("right_label"));
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->isHidden());
  run(100, 1);
  EXPECT_TRUE(panel->isHidden()) << "the progress bar takes the coordinate display's place";
  meter.stop();
  EXPECT_TRUE(bar->GetProgressBar()->isHidden());
  EXPECT_FALSE(panel->isHidden());
  EXPECT_EQ(bar->GetText(true).toQString(), QStringLiteral(" "));
}

TEST_F(ProgressFixture, DebugModeSwitchesTheDisplayOffUntilTheNextStart)
{
  host()->setDEBUGMODE(0x10000000);
  run(100, 3);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(bar->GetProgressBar()->isHidden());
  EXPECT_EQ(meter.count(), 3) << "the meter still counts";
  host()->setDEBUGMODE(0);
  meter.start(OdString(L"Again"));
  EXPECT_FALSE(bar->GetProgressBar()->isHidden());
}

TEST(ProgressWithoutStatusBar, StartStillTakesTheTimeAndStepsStillCount)
{
  ASSERT_EQ(GetJxSystemServices()->GetMainFrame(), nullptr) << "no main window in this test";
  g_now = 5000;
  CJxProgressor meter(&testClock);
  meter.setLimit(3);
  meter.start(OdString(L"Loading"));
  meter.meterProgress();
  EXPECT_EQ(meter.count(), 0) << "the start time was taken";
  ++g_now;
  meter.meterProgress();
  meter.meterProgress();
  meter.stop();
  EXPECT_EQ(meter.count(), 2);
}

} // namespace
