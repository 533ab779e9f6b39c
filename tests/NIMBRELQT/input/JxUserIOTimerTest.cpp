#include "JxUserIOTimer.h"
#include <gtest/gtest.h>

// The stamp is set back instead of waiting.
TEST(UserIOTimer, TrueOncePerIntervalAndAcrossTheWrap)
{
  ResetTimer();
  EXPECT_FALSE(IsTimerSet(100000));
  gl_Counter = JxTimerNow() - 200000;
  EXPECT_TRUE(IsTimerSet(100000));
  EXPECT_FALSE(IsTimerSet(100000));
  // A stamp just ahead of now reads as a span of nearly 2^32 ms.
  gl_Counter = JxTimerNow() + 1000;
  EXPECT_TRUE(IsTimerSet(100000));
  EXPECT_FALSE(IsTimerSet(100000));
  // A stamp from before the count wrapped.
  gl_Counter = 0xFFFFFF00u;
  const uint32_t sinceWrap = JxTimerNow() - gl_Counter;
  EXPECT_EQ(IsTimerSet(100000), sinceWrap > 100000);
  SetTimer(false);
  EXPECT_FALSE(gl_bTimer);
  SetTimer(true);
}
