/*
 * Polled interval timer over a shared time stamp.
 */
#include "JxUserIOTimer.h"
#include <time.h>

bool gl_bTimer = true;
uint32_t gl_Counter = 0;

uint32_t JxTimerNow()
{
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const uint64_t nanoseconds = uint64_t(ts.tv_sec) * 1000000000ULL + uint64_t(ts.tv_nsec);
  return uint32_t(nanoseconds / 1000000ULL);
}

void SetTimer(bool on) { gl_bTimer = on; }
void ResetTimer() { gl_Counter = JxTimerNow(); }

bool IsTimerSet(unsigned int interval)
{
  const uint32_t now = JxTimerNow();
  // Unsigned subtraction survives the wrap: with now at 5 and the stamp at 4294967290, elapsed is
  // 11.
  const uint32_t elapsed = now - gl_Counter;
  if (elapsed > interval) {
    gl_Counter = now;
    return true;
  }
  return false;
}
