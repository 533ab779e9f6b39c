// The editing clock followed step by step at instants of the test's own:
// what it counts while it runs, keeps while it stops and hands over.
#include "CJxEditingClock.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// An instant, minutes after a fixed start.
OdTimeStamp at(double minutes)
{
  OdTimeStamp t;
  t.setJulianDay(2460000);
  t.setMsecsPastMidnight(0);
  const OdUInt32 ms = OdUInt32(minutes * 60000.0);
  OdTimeStamp d;
  d.setJulianDay(ms / 86400000u);
  d.setMsecsPastMidnight(ms % 86400000u);
  return t + d;
}

double minutesOf(const OdTimeStamp& d) { return d.julianFraction() * 24.0 * 60.0; }

enum Op { Start, Stop, Take };
struct Step {
  Op op;
  double minute;
  double expected;   // the pending time after it (for Take: what it handed over)
};
struct ClockCase {
  const char* name;
  std::vector<Step> steps;
  double finalMinute, finalPending;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

const ClockCase kCases[] = {
  // Off at 10 minutes, on again an hour later: a minute later it holds 11.
  {"OffAndOnAgainKeepsWhatRan", {{Start, 0, 0}, {Stop, 10, 10}, {Start, 70, 10}}, 71, 11},
  // Stopped, it holds its time however long one waits.
  {"StoppedHoldsStill", {{Start, 0, 0}, {Stop, 5, 5}}, 500, 5},
  // Starting twice does not restart the span; stopping twice does not add.
  {"StartAndStopAreIdempotent", {{Start, 0, 0}, {Start, 3, 3}, {Stop, 4, 4}, {Stop, 9, 4}}, 20, 4},
  // Handing over empties it and it counts on from there while it runs.
  {"TakeHandsOverAndCountsOn", {{Start, 0, 0}, {Take, 7, 7}}, 9, 2},
  // A stopped clock hands over what it banked and stays stopped.
  {"TakeWhileStopped", {{Start, 0, 0}, {Stop, 4, 4}, {Take, 30, 4}}, 60, 0},
  // A clock set back never counts below what it had.
  {"ClockGoingBackCountsNothing", {{Start, 10, 0}}, 5, 0},
  {"NeverStartedCountsNothing", {}, 100, 0},
};

class EditingClockCases : public ::testing::TestWithParam<ClockCase> {};

TEST_P(EditingClockCases, CountsOnlyWhileRunning)
{
  CJxEditingClock clock;
  for (const Step& s : GetParam().steps) {
    switch (s.op) {
    case Start:
      clock.Start(at(s.minute));
      EXPECT_NEAR(minutesOf(clock.Pending(at(s.minute))), s.expected, 1e-6) << "start at " << s.minute;
      break;
    case Stop:
      clock.Stop(at(s.minute));
      EXPECT_NEAR(minutesOf(clock.Pending(at(s.minute))), s.expected, 1e-6) << "stop at " << s.minute;
      break;
    case Take:
      EXPECT_NEAR(minutesOf(clock.Take(at(s.minute))), s.expected, 1e-6) << "take at " << s.minute;
      break;
    }
  }
  EXPECT_NEAR(minutesOf(clock.Pending(at(GetParam().finalMinute))), GetParam().finalPending, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Steps, EditingClockCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
