/*
 * Checks that timers taken from Seams::clock() fire only as FakeClock::advance() moves time, in
 * due order and at their due times, and that they survive restarts, a deleted context and a
 * throwing callback. Constructing a FakeClock is enough to make it the clock behind the seam. The
 * last test runs QtClock on the real event loop instead.
 */
#include "support/fakes/fake_clock.h"
#include "support/event_loop_wait.h"

#include <QCoreApplication>
#include "utils/seams/qt_clock.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <stdexcept>

TEST(FakeClock, FiresTimersInDueOrderAndNeverEarly) {
  FakeClock clock(1000);
  QObject context;
  QStringList fired;
  // Notes the clock's reading at the moment of firing, as in "a@1100", so the lists below check
  // time as well as order.
  auto record = [&](const char* name) {
    return [&, name] { fired.append(QString("%1@%2").arg(name).arg(Seams::clock().nowMs())); };
  };
  Seams::clock().singleShot(&context, 300, record("c"));
  Seams::clock().singleShot(&context, 100, record("a"));
  Seams::clock().singleShot(&context, 100, record("b"));  // same instant: armed after "a"
  ClockTimer* tick = Seams::clock().repeating(&context, 120, record("tick"));

  clock.advance(99);
  EXPECT_TRUE(fired.isEmpty());
  EXPECT_EQ(clock.nowMs(), 1099);
  clock.advance(1);
  EXPECT_EQ(fired, QStringList({"a@1100", "b@1100"}));
  // Moves from 1100 to 1500 in one step, yet each callback reads its own due time: the 120 ms
  // timer armed at 1000 gives 1120, 1240, 1360 and 1480, with "c" between them at 1300.
  clock.advance(400);
  EXPECT_EQ(fired, QStringList({"a@1100", "b@1100", "tick@1120", "tick@1240", "c@1300", "tick@1360", "tick@1480"}));
  EXPECT_EQ(clock.nowMs(), 1500);
  tick->stop();
  clock.advance(1000);
  EXPECT_EQ(fired.size(), 7);
  EXPECT_EQ(clock.activeTimers(), 0);
}

TEST(FakeClock, RestartStopAndContextDestruction) {
  FakeClock clock;
  int debounced = 0;
  auto* context = new QObject;
  ClockTimer* debounce = Seams::clock().createTimer(context);
  debounce->setSingleShot(true);
  debounce->setCallback([&] { ++debounced; });
  debounce->start(500);
  clock.advance(400);
  // At 400 the due time moves from 500 to 900, keeping the 500 ms interval: nothing at 800, one
  // call at 900.
  debounce->start();  // restarting moves the due time
  clock.advance(400);
  EXPECT_EQ(debounced, 0);
  clock.advance(100);
  EXPECT_EQ(debounced, 1);

  int ticks = 0;
  QPointer<ClockTimer> heartbeat = Seams::clock().repeating(context, 30, [&] { ++ticks; });
  clock.advance(60);
  EXPECT_EQ(ticks, 2);
  // The context owns the timer, so deleting it also ends the ticking.
  delete context;
  EXPECT_TRUE(heartbeat.isNull());
  clock.advance(1000);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(clock.activeTimers(), 0);
}

TEST(FakeClock, CallbacksMayStartTimersAndThrow) {
  FakeClock clock(0);
  QObject context;
  QStringList fired;
  Seams::clock().singleShot(&context, 10, [&] {
    fired.append("first");
    Seams::clock().singleShot(&context, 5, [&] { fired.append("chained"); });
    throw std::runtime_error("handler failure");
  });
  Seams::clock().singleShot(&context, 14, [&] { fired.append("other"); });
  // The exception at 10 must neither leave advance() nor stop later timers. "chained" is armed at
  // 10 for 15, hence after "other" at 14.
  clock.advance(20);
  EXPECT_EQ(fired, QStringList({"first", "other", "chained"}));
  // Fired single-shots delete themselves.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(context.findChildren<ClockTimer*>().size(), 0);
}

TEST(QtClock, SingleShotFiresOnTheEventLoop) {
  QtClock clock;
  QObject context;
  const qint64 before = clock.nowMs();
  bool fired = false;
  clock.singleShot(&context, 5, [&] { fired = true; });
  EXPECT_TRUE(waitUntil([&] { return fired; }, 2000));
  EXPECT_GE(clock.nowMs() - before, 5);
}
