#include "core/loop_time.h"
#include "core/dpi_geometry.h"

#include <gtest/gtest.h>

using namespace runner_core;

TEST(RunnerClock, NanosecondsFromTheCounter) {
  const struct {
    int64_t counter;
    int64_t frequency;
    int64_t nanos;
  } cases[] = {
      {12'345, 10'000'000, 1'234'500},  // the common 10-MHz counter, exactly
      {3, 3, 1'000'000'000},            // whole seconds
      {4, 3, 1'333'333'333},            // the remainder in integers
      {2'400'000'000, 2'400'000'000, 1'000'000'000},
      // Nine days on a 3-GHz counter: counter * 10^9 would overflow.
      {2'332'800'000'000'000, 3'000'000'000, 777'600'000'000'000},
      {2'332'800'000'000'001, 3'000'000'000, 777'600'000'000'000},
      {2'332'800'000'000'003, 3'000'000'000, 777'600'000'000'001},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nanosFromCounter(c.counter, c.frequency), c.nanos) << c.counter << " at " << c.frequency;
  }
}

TEST(RunnerClock, EarliestCandidateIgnoresNoTime) {
  EXPECT_EQ(earliestTime(kNoTime, kNoTime), kNoTime);
  EXPECT_EQ(earliestTime(kNoTime, 5), 5);
  EXPECT_EQ(earliestTime(7, kNoTime), 7);
  EXPECT_EQ(earliestTime(7, 5), 5);
  EXPECT_EQ(timeAfter(100, kNoTime), kNoTime);
  EXPECT_EQ(timeAfter(100, 16'000'000), 16'000'100);
  EXPECT_LT(timeAfter(kNoTime - 10, 1'000), kNoTime);  // far, but still a time
}

TEST(RunnerClock, WaitInWholeMillisecondsRoundedUp) {
  const int64_t now = 5'000'000'000;
  const struct {
    int64_t next;
    uint32_t millis;
  } cases[] = {
      {kNoTime, kWaitForever},
      {now - 1, 0},
      {now, 0},
      {now + 1, 1},
      {now + 900'000, 1},  // 0.9 ms ahead: no 0-ms spin
      {now + 1'000'000, 1},
      {now + 16'000'000, 16},
      {now + 16'000'001, 17},
      // Further ahead than the wait call can express: the longest finite wait.
      {kNoTime - 1, kWaitForever - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(waitMillisUntil(c.next, now), c.millis) << c.next - now;
  EXPECT_EQ(waitMillisUntil(kNoTime - 1, -kNoTime), kWaitForever - 1);  // no overflow of the difference
}

TEST(RunnerGeometry, LogicalPixelsScaleWithTheMonitorDpi) {
  const WindowGeometry logical{10, 10, 1280, 720};
  EXPECT_EQ(scaleForDpi(logical, 96), (WindowGeometry{10, 10, 1280, 720}));
  EXPECT_EQ(scaleForDpi(logical, 120), (WindowGeometry{12, 12, 1600, 900}));
  EXPECT_EQ(scaleForDpi(logical, 144), (WindowGeometry{15, 15, 1920, 1080}));
  EXPECT_EQ(scaleForDpi({11, 3, 101, 7}, 120), (WindowGeometry{13, 3, 126, 8}));  // truncated
}
