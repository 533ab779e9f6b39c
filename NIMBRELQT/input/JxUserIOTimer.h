#pragma once
// The millisecond timer that the family's libraries poll to do slow work at
// most once per interval. Exported by name.
#include <cstdint>

extern "C" {
__attribute__((visibility("default"))) extern bool gl_bTimer;
// The time stamp of the last reset, in milliseconds of the monotonic clock.
__attribute__((visibility("default"))) extern uint32_t gl_Counter;
__attribute__((visibility("default"))) void SetTimer(bool on);
__attribute__((visibility("default"))) void ResetTimer();
// True, and the timer reset, when more than the interval has passed since
// the last reset; the count may wrap past 2^32 without harm.
__attribute__((visibility("default"))) bool IsTimerSet(unsigned int interval);
}

// Now, in milliseconds of the monotonic clock, cut to 32 bits.
uint32_t JxTimerNow();
