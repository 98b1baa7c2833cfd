#include "utils/socket/refresh_debouncer.h"
#include "support/fakes/fake_clock.h"

#include <gtest/gtest.h>

namespace {

class RefreshDebouncerTest : public ::testing::Test {
 protected:
  FakeClock clock;
  QObject context;
  RefreshDebouncer debouncer{&context};
  QList<qint64> fired;  // ms after the start
  qint64 start = clock.nowMs();

  void trigger(const QString& tag = "firePositionEvent") {
    debouncer.trigger(tag, [this] { fired.append(clock.nowMs() - start); });
  }
};

TEST_F(RefreshDebouncerTest, BurstGivesOneActionAQuietPeriodAndADelayAfterTheLastTrigger) {
  trigger();
  clock.advance(300);
  trigger();
  clock.advance(999);
  EXPECT_TRUE(fired.isEmpty());
  clock.advance(1);
  EXPECT_EQ(fired, QList<qint64>{1300});
  clock.advance(5000);
  EXPECT_EQ(fired.size(), 1);
}

TEST_F(RefreshDebouncerTest, TriggerDuringTheDelayGivesASecondAction) {
  trigger();
  clock.advance(700);  // in the delay
  trigger();
  clock.advance(5000);
  EXPECT_EQ(fired, (QList<qint64>{1000, 1700}));
}

TEST_F(RefreshDebouncerTest, AFloodKeepsOneTimerAndFiresOnceAfterItsLastTrigger) {
  for (int i = 0; i < 2000; ++i) {
    trigger();
    EXPECT_LE(clock.activeTimers(), 1);
    clock.advance(1);
  }
  EXPECT_EQ(context.children().size(), 1) << "no timer object per trigger";
  EXPECT_TRUE(fired.isEmpty());
  clock.advance(5000);
  EXPECT_EQ(fired, QList<qint64>{1999 + 1000});
}

TEST_F(RefreshDebouncerTest, TagsAreIndependent) {
  trigger("fireOrderEvent");
  clock.advance(400);
  trigger("fireAssetEvent");
  clock.advance(5000);
  EXPECT_EQ(fired, (QList<qint64>{1000, 1400}));
}

TEST_F(RefreshDebouncerTest, CancelAllForgetsQuietAndDelayedActionsAndLaterTriggersStillFire) {
  trigger("fireOrderEvent");
  clock.advance(700);  // in the delay
  trigger("fireAssetEvent");
  clock.advance(100);  // in the quiet period
  debouncer.cancelAll();
  clock.advance(5000);
  EXPECT_TRUE(fired.isEmpty());
  trigger("fireAssetEvent");
  clock.advance(1000);
  EXPECT_EQ(fired, QList<qint64>{5800 + 1000});
}

// The debouncer outlives clocks (the trade socket's lasts the process): a
// burst runs on the clock installed when it starts, whatever clock an
// earlier burst ran on, whether that burst ended or its clock went mid-way.
TEST_F(RefreshDebouncerTest, ABurstRunsOnTheClockInstalledWhenItStarts) {
  for (const bool earlierEnded : {true, false}) {
    SCOPED_TRACE(earlierEnded ? "earlier burst ended" : "earlier clock went mid-burst");
    fired.clear();
    {
      FakeClock earlier(clock.nowMs());
      trigger("fireOrderEvent");
      earlier.advance(earlierEnded ? 1000 : 100);
    }
    start = clock.nowMs();
    trigger("fireOrderEvent");
    clock.advance(1000);
    EXPECT_EQ(fired.size(), earlierEnded ? 2 : 1);
    EXPECT_EQ(fired.value(fired.size() - 1), 1000);
  }
}

}  // namespace
