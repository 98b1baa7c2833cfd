#pragma once

// Time arithmetic of the runner's loop, free of windows.h so the main tree's
// native tests cover it. Times are nanoseconds of a monotonic clock.

#include <cstdint>
#include <limits>

namespace runner_core {

// Stands for "no time": no engine task is pending.
inline constexpr int64_t kNoTime = std::numeric_limits<int64_t>::max();
// The wait without limit (INFINITE of the wait call).
inline constexpr uint32_t kWaitForever = 0xFFFFFFFFu;

// Nanoseconds from a performance-counter reading. The common 10-MHz counter
// is converted exactly by one multiplication; other frequencies split the
// counter so that counter * 10^9 never overflows.
inline int64_t nanosFromCounter(int64_t counter, int64_t frequency) {
  constexpr int64_t kNanosPerSecond = 1'000'000'000;
  if (frequency == 10'000'000) return counter * 100;
  return (counter / frequency) * kNanosPerSecond + (counter % frequency) * kNanosPerSecond / frequency;
}

inline int64_t earliestTime(int64_t a, int64_t b) { return a < b ? a : b; }

// A task `delay` nanoseconds after `now`; a delay of "no time" stays none.
inline int64_t timeAfter(int64_t now, int64_t delay) {
  if (delay == kNoTime) return kNoTime;
  if (delay > 0 && now > kNoTime - delay) return kNoTime - 1;
  return now + delay;
}

// The wait until `next`, in whole milliseconds rounded up: a task 0.9 ms
// ahead must not become a 0-ms wait that spins until it is due. A time that
// has passed waits 0; no time waits without limit; a finite time never
// turns into the unlimited wait.
inline uint32_t waitMillisUntil(int64_t next, int64_t now) {
  if (next == kNoTime) return kWaitForever;
  if (next <= now) return 0;
  const uint64_t nanos = static_cast<uint64_t>(next) - static_cast<uint64_t>(now);
  const uint64_t millis = nanos / 1'000'000 + (nanos % 1'000'000 != 0 ? 1 : 0);
  return millis >= kWaitForever ? kWaitForever - 1 : static_cast<uint32_t>(millis);
}

}  // namespace runner_core
