/*
 * Drives a ReconnectScheduler with a fake clock and records the time of each connect call, so that
 * immediate, delayed and cancelled attempts can be told apart without real waiting.
 */
#include "utils/socket/reconnect_scheduler.h"
#include "support/fakes/fake_clock.h"

#include <gtest/gtest.h>

namespace {

class ReconnectSchedulerTest : public ::testing::Test {
 protected:
  FakeClock clock;
  QObject context;
  QList<qint64> connects;  // ms after the start
  qint64 start = clock.nowMs();
  // Declared last, so `clock`, `context` and what the callback uses exist before it and outlive
  // it.
  ReconnectScheduler scheduler{&context, [this] { connects.append(clock.nowMs() - start); }};
};

TEST_F(ReconnectSchedulerTest, AtOnceUntilAttemptsKeepFailingThenOneWaitingAttempt) {
  scheduler.schedule();
  scheduler.recordFailure();
  scheduler.schedule();
  EXPECT_EQ(connects, (QList<qint64>{0, 0}));
  scheduler.recordFailure();
  scheduler.schedule();
  scheduler.schedule();  // already waiting: not a second timer
  EXPECT_TRUE(scheduler.scheduled());
  EXPECT_EQ(clock.activeTimers(), 1);
  clock.advance(999);
  EXPECT_EQ(connects.size(), 2);
  clock.advance(1);
  EXPECT_EQ(connects, (QList<qint64>{0, 0, 1000}));
  EXPECT_FALSE(scheduler.scheduled());
}

TEST_F(ReconnectSchedulerTest, CancelForgetsTheWaitingAttemptAndResetMakesTheNextImmediate) {
  scheduler.recordFailure();
  scheduler.recordFailure();
  scheduler.schedule();
  scheduler.cancel();
  clock.advance(60000);
  EXPECT_TRUE(connects.isEmpty());
  scheduler.reset();
  scheduler.schedule();
  // The two failures would have meant a wait of 1000 ms; after the reset the call comes at once,
  // at 60000.
  EXPECT_EQ(connects, (QList<qint64>{60000}));
}

}  // namespace
