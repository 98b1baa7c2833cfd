/*
 * Exercises the event bus through its one shared instance: firing queues an event for the
 * subscriptions that match it at that moment, and handlers run later, when the event loop turns or
 * an open batch closes. A typical test subscribes with a QObject context, fires, lets the loop run
 * and then compares what the handlers recorded in the test's locals. The bus outlives the tests,
 * so subscriptions have to end with their context or by cancel(). Later tests disturb the queue
 * from inside a handler, by cancelling, firing, deleting a context or running a nested loop, and
 * use contexts and batches on another thread.
 */
#include "utils/eventbus/event_bus.h"
#include "support/event_loop_wait.h"
#include "utils/eventbus/finance_events.h"

#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace {

EventBus& bus() { return EventBus::instance(); }

// Events of this file only, so other tests' subscriptions never interfere.
struct TestEvent : BusEvent {
  // The default lets tests that only count deliveries fire TestEvent() without a number.
  explicit TestEvent(int n = 0) : n(n) {}
  int n;
};
// Inherits the constructor and adds nothing, so only its type tells it from TestEvent; listeners
// for TestEvent hear it too.
struct DerivedTestEvent : TestEvent {
  using TestEvent::TestEvent;
};
// Unrelated to TestEvent except through BusEvent, which makes it the foreign event in tests on
// type matching and on order.
struct OtherTestEvent : BusEvent {};

}  // namespace

class EventBusTest : public ::testing::Test {
 protected:
  // The listeners' context ends with the test's body, before what is still
  // queued runs: their handlers write into the body's locals.
  void TearDown() override {
    context.reset();
    // Draining after the reset empties the queue without reaching the test's handlers, so the next
    // test does not start with leftovers.
    drainEvents();
  }
  // Many tests ignore the EventSubscription that on() returns and still get their events, so
  // dropping the handle does not cancel. Such subscriptions last until this object is destroyed.
  std::unique_ptr<QObject> context = std::make_unique<QObject>();
};

TEST_F(EventBusTest, DeliversLaterNeverInsideFire) {
  QList<int> got;
  bus().on<TestEvent>(context.get(), [&](const TestEvent& e) { got.append(e.n); });
  bus().fire(TestEvent(7));
  EXPECT_TRUE(got.isEmpty());
  drainEvents();
  EXPECT_EQ(got, QList<int>{7});
}

TEST_F(EventBusTest, FanOutIsFixedAtFiringTime) {
  QList<int> early, late;
  bus().on<TestEvent>(context.get(), [&](const TestEvent& e) { early.append(e.n); });
  bus().fire(TestEvent(1));
  // Event 1 is still queued here, yet this listener must not get it: the receivers were settled
  // when fire() ran.
  bus().on<TestEvent>(context.get(), [&](const TestEvent& e) { late.append(e.n); });
  drainEvents();
  EXPECT_EQ(early, QList<int>{1});
  EXPECT_TRUE(late.isEmpty());  // no replay
}

// A burst of one type reuses the matching subscriptions found for the
// previous event; a subscription or cancel in between must still count.
TEST_F(EventBusTest, BackToBackEventsOfOneTypeSeeSubscriptionChanges) {
  QList<int> first, second;
  EventSubscription early = bus().on<TestEvent>(context.get(), [&](const TestEvent& e) { first.append(e.n); });
  bus().fire(TestEvent(1));
  bus().fire(TestEvent(2));
  drainEvents();
  EventSubscription late = bus().on<TestEvent>(context.get(), [&](const TestEvent& e) { second.append(e.n); });
  bus().fire(TestEvent(3));
  drainEvents();
  // Cancelling has to wait until event 3 is drained, because a cancel also drops deliveries still
  // in the queue and first would then end at 2.
  early.cancel();
  bus().fire(TestEvent(4));
  // An event of another type splits the run of TestEvents, so 5 has to find its listeners again
  // after the change of type.
  bus().fire(OtherTestEvent());
  bus().fire(TestEvent(5));
  drainEvents();
  late.cancel();
  // Events 1 and 2 had only the early listener, 3 had both, and 4 and 5 came after the early one
  // was cancelled.
  EXPECT_EQ(first, (QList<int>{1, 2, 3}));
  EXPECT_EQ(second, (QList<int>{3, 4, 5}));
}

TEST_F(EventBusTest, CancelDropsQueuedDeliveries) {
  int calls = 0;
  EventSubscription sub = bus().on<TestEvent>(context.get(), [&](const TestEvent&) { ++calls; });
  bus().fire(TestEvent());
  // The first event is already queued for sub and the second is fired after the cancel, so the
  // zero below covers both cases.
  sub.cancel();
  EXPECT_FALSE(sub.isActive());
  bus().fire(TestEvent());
  drainEvents();
  EXPECT_EQ(calls, 0);
}

TEST_F(EventBusTest, EachSubscriptionGetsTheEventOnceAndInOrder) {
  QObject secondDialog;
  QList<int> first, second;
  bus().on<TestEvent>(context.get(), [&](const TestEvent& e) { first.append(e.n); });
  bus().on<TestEvent>(&secondDialog, [&](const TestEvent& e) { second.append(e.n); });
  QList<int> expected;
  for (int i = 0; i < 100; ++i) {
    bus().fire(TestEvent(i));
    expected.append(i);
  }
  drainEvents();
  EXPECT_EQ(first, expected);
  EXPECT_EQ(second, expected);
}

TEST_F(EventBusTest, AFailingHandlerLeavesTheOthersServed) {
  QList<int> got;
  bus().on<TestEvent>(context.get(), [&](const TestEvent& e) {
    // The exception must not leave the delivery: the other listener still gets event 1, and this
    // handler is called again for event 2.
    if (e.n == 1) throw std::runtime_error("handler failure");
    got.append(e.n * 10);
  });
  bus().on<TestEvent>(context.get(), [&](const TestEvent& e) { got.append(e.n); });
  bus().fire(TestEvent(1));
  bus().fire(TestEvent(2));
  drainEvents();
  // Event 1 gives only the second listener's 1; event 2 gives 20 from the first and then 2 from
  // the second. Delivery goes event by event, and within an event in order of subscription.
  EXPECT_EQ(got, QList<int>({1, 20, 2}));
}

TEST_F(EventBusTest, ADestroyedContextGetsNothingAndIsUnsubscribed) {
  int calls = 0;
  // The bus is shared, so the count is compared with its value before this test's subscription,
  // not with a fixed number.
  const int before = bus().subscriptionCount();
  auto* controller = new QObject;
  EventSubscription sub = bus().on<TestEvent>(controller, [&](const TestEvent&) { ++calls; });
  bus().fire(TestEvent());  // queued before the context goes
  delete controller;
  bus().fire(TestEvent());
  drainEvents();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(sub.isActive());
  EXPECT_EQ(bus().subscriptionCount(), before);
  sub.cancel();  // harmless afterwards
}

TEST_F(EventBusTest, TypesMatchThemselvesSubtypesAndTheBase) {
  int tests = 0, derived = 0, all = 0;
  bus().on<TestEvent>(context.get(), [&](const TestEvent&) { ++tests; });
  bus().on<DerivedTestEvent>(context.get(), [&](const DerivedTestEvent&) { ++derived; });
  // Subscribing to the base type catches every event fired below, whatever its own type.
  EventSubscription any = bus().on<BusEvent>(context.get(), [&](const BusEvent&) { ++all; });
  bus().fire(TestEvent());
  bus().fire(DerivedTestEvent());
  bus().fire(OtherTestEvent());
  drainEvents();
  any.cancel();
  // TestEvent listeners hear the plain and the derived event, the derived listener hears only its
  // own type, and the base listener hears all three.
  EXPECT_EQ(tests, 2);
  EXPECT_EQ(derived, 1);
  EXPECT_EQ(all, 3);
}

TEST_F(EventBusTest, UnheardEventsAreDroppedAndPayloadsShared) {
  bus().fire(OtherTestEvent());  // nobody listens: nothing happens
  drainEvents();

  // Only addresses are kept, for comparison after delivery; they must not be dereferenced then, as
  // the event may be gone.
  const void* seen[2] = {nullptr, nullptr};
  bus().on<EventPopPeriodResult>(context.get(), [&](const EventPopPeriodResult& e) { seen[0] = &e; });
  bus().on<EventPopPeriodResult>(context.get(), [&](const EventPopPeriodResult& e) {
    seen[1] = &e;
    EXPECT_EQ(e.content, "3个月");
    EXPECT_EQ(e.id, "90");
  });
  bus().fire(EventPopPeriodResult("3个月", "90"));
  drainEvents();
  ASSERT_NE(seen[0], nullptr);
  EXPECT_EQ(seen[0], seen[1]);  // one event object for every listener
}

TEST_F(EventBusTest, AHandlerCancellingAnotherStopsItsQueuedEventsAtOnce) {
  QList<int> second;
  EventSubscription later;
  // The handler captures later by reference, so it cancels the subscription assigned on the next
  // line. It has to subscribe first to run first: on event 1 it cancels before the second listener
  // is served, which drops both 1 and 2 for that listener.
  bus().on<TestEvent>(context.get(), [&](const TestEvent&) { later.cancel(); });
  later = bus().on<TestEvent>(context.get(), [&](const TestEvent& e) { second.append(e.n); });
  bus().fire(TestEvent(1));
  bus().fire(TestEvent(2));
  drainEvents();
  EXPECT_TRUE(second.isEmpty());
}

TEST_F(EventBusTest, EventsFiredByAHandlerComeAfterTheHandlerAndReachOnlyCurrentListeners) {
  QList<QString> log;
  bool subscribedLate = false;
  bus().on<TestEvent>(context.get(), [&](const TestEvent& e) {
    log.append(QStringLiteral("test %1").arg(e.n));
    if (e.n == 1) {
      bus().fire(OtherTestEvent());
      log.append(QStringLiteral("fired"));
    }
    // Without the flag each TestEvent would add one more late listener, and event 3 would be
    // logged several times.
    if (!subscribedLate) {
      subscribedLate = true;
      bus().on<TestEvent>(context.get(),
                          [&](const TestEvent& late) { log.append(QStringLiteral("late %1").arg(late.n)); });
    }
  });
  bus().on<OtherTestEvent>(context.get(), [&](const OtherTestEvent&) { log.append(QStringLiteral("other")); });
  bus().fire(TestEvent(1));
  bus().fire(TestEvent(2));
  drainEvents();
  // "fired" comes before "other" because a fire inside a handler only queues. "other" also follows
  // "test 2", which was queued earlier. No "late 2" appears, since event 2 was fired before the
  // late listener existed.
  EXPECT_EQ(log, QList<QString>({"test 1", "fired", "test 2", "other"}));
  bus().fire(TestEvent(3));
  drainEvents();
  // mid(4) skips the four entries checked above; event 3 was fired after the late subscription, so
  // both listeners log it.
  EXPECT_EQ(log.mid(4), QList<QString>({"test 3", "late 3"}));
}

TEST_F(EventBusTest, ANestedEventLoopInAHandlerServesWhatIsQueuedInOrder) {
  QList<int> first, second;
  bool nested = false;
  bus().on<TestEvent>(context.get(), [&](const TestEvent& e) {
    first.append(e.n);
    if (e.n == 1 && !nested) {
      nested = true;  // as a modal dialog would
      // The second listener has not seen event 1 yet when this inner drain starts. The drain
      // serves it that delivery first, then 2 and 3 for both listeners, so the outer drain finds
      // nothing left and repeats nothing.
      drainEvents();
      EXPECT_EQ(second, QList<int>({1, 2, 3}));
    }
  });
  bus().on<TestEvent>(context.get(), [&](const TestEvent& e) { second.append(e.n); });
  for (int n = 1; n <= 3; ++n) bus().fire(TestEvent(n));
  drainEvents();
  EXPECT_EQ(first, QList<int>({1, 2, 3}));
  EXPECT_EQ(second, QList<int>({1, 2, 3}));
}

TEST_F(EventBusTest, AHandlerDeletingAnotherContextDropsItsQueuedEvents) {
  auto* dialog = new QObject;
  int dialogCalls = 0;
  bus().on<TestEvent>(context.get(), [&](const TestEvent&) {
    delete dialog;
    // This handler also runs for event 2; the null pointer turns that second delete into a no-op.
    dialog = nullptr;
  });
  // Subscribed after the deleting handler, so the context dies during event 1 while its own
  // deliveries of 1 and 2 are still waiting.
  bus().on<TestEvent>(dialog, [&](const TestEvent&) { ++dialogCalls; });
  bus().fire(TestEvent(1));
  bus().fire(TestEvent(2));
  drainEvents();
  EXPECT_EQ(dialogCalls, 0);
}

TEST_F(EventBusTest, AContextOnAnotherThreadIsServedOnItsThread) {
  QThread worker;
  worker.start();
  QObject remote;
  remote.moveToThread(&worker);
  // Atomic because the handler writes it on the worker thread while the test polls it from its
  // own.
  std::atomic<QThread*> ranOn{nullptr};
  EventSubscription sub = bus().on<TestEvent>(&remote, [&](const TestEvent&) { ranOn = QThread::currentThread(); });
  bus().fire(TestEvent());
  drainEvents();
  EXPECT_TRUE(waitUntil([&] { return ranOn.load() != nullptr; }));
  EXPECT_EQ(ranOn.load(), &worker);
  sub.cancel();
  worker.quit();
  // The worker must have stopped before the locals go: Qt aborts when a running QThread is
  // destroyed, and remote, which lives on that thread, is destroyed here on the test's thread.
  worker.wait();
}

// A batch: events fired while it is open reach their handlers when it
// closes, in firing order and without any trip through the event loop.
TEST_F(EventBusTest, ABatchDeliversWhenItsOutermostScopeCloses) {
  QList<QString> log;
  bus().on<TestEvent>(context.get(), [&](const TestEvent& e) { log.append(QStringLiteral("a %1").arg(e.n)); });
  bus().on<OtherTestEvent>(context.get(), [&](const OtherTestEvent&) { log.append(QStringLiteral("other")); });
  bus().fire(OtherTestEvent());  // queued before the batch: it keeps its place
  {
    EventBus::Batch outer;
    bus().fire(TestEvent(1));
    {
      EventBus::Batch inner;
      bus().fire(TestEvent(2));
    }
    EXPECT_TRUE(log.isEmpty()) << "an inner batch delivers nothing";
    bus().fire(TestEvent(3));
    EXPECT_TRUE(log.isEmpty()) << "never inside fire";
  }
  // No drain comes before this check, so closing the outer batch has itself served the queue,
  // including the older "other" event ahead of the batch's own.
  EXPECT_EQ(log, QList<QString>({"other", "a 1", "a 2", "a 3"}));
  drainEvents();
  EXPECT_EQ(log.size(), 4) << "nothing is delivered twice";
}

TEST_F(EventBusTest, EventsFiredByABatchHandlerFollowTheBatch) {
  QList<QString> log;
  bus().on<TestEvent>(context.get(), [&](const TestEvent& e) {
    log.append(QStringLiteral("test %1").arg(e.n));
    if (e.n == 1) bus().fire(OtherTestEvent());
  });
  bus().on<OtherTestEvent>(context.get(), [&](const OtherTestEvent&) { log.append(QStringLiteral("other")); });
  {
    EventBus::Batch batch;
    bus().fire(TestEvent(1));
    bus().fire(TestEvent(2));
  }
  drainEvents();
  // The event fired while handling 1 goes behind 2, which the batch already held. The check comes
  // after a drain, so it fixes the order, not whether "other" arrives at the close or later.
  EXPECT_EQ(log, QList<QString>({"test 1", "test 2", "other"}));
}

// As a modal dialog opened by a quote handler would: the loop it runs
// serves the rest of the batch, in order.
TEST_F(EventBusTest, ANestedEventLoopInABatchHandlerServesTheRestOfTheBatch) {
  QList<int> first, second;
  bool nested = false;
  // Points to the inner loop only while that loop runs. It is cleared afterwards so that the
  // second handler cannot call quit() on a loop that no longer exists.
  QEventLoop* running = nullptr;
  bus().on<TestEvent>(context.get(), [&](const TestEvent& e) {
    first.append(e.n);
    if (e.n != 1 || nested) return;
    nested = true;
    QEventLoop loop;
    running = &loop;
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);  // a guard, not a wait
    loop.exec();
    running = nullptr;
    EXPECT_EQ(second, QList<int>({1, 2, 3}));
  });
  bus().on<TestEvent>(context.get(), [&](const TestEvent& e) {
    second.append(e.n);
    // The third event ends the inner loop; if the rest of the batch were not served there, the
    // timer would end it and the check after exec() would fail.
    if (second.size() == 3 && running) running->quit();
  });
  {
    EventBus::Batch batch;
    for (int n = 1; n <= 3; ++n) bus().fire(TestEvent(n));
  }
  EXPECT_EQ(first, QList<int>({1, 2, 3}));
  EXPECT_EQ(second, QList<int>({1, 2, 3}));
}

TEST_F(EventBusTest, ABatchOnAnotherThreadChangesNothing) {
  QList<int> got;
  bus().on<TestEvent>(context.get(), [&](const TestEvent& e) { got.append(e.n); });
  QThread* worker = QThread::create([] {
    EventBus::Batch batch;
    EventBus::instance().fire(TestEvent(5));
  });
  worker->start();
  // Waiting blocks this thread without running its event loop, so the event fired on the worker
  // stays queued for the context here and got is still empty below. The thread must also have
  // finished before it is deleted.
  worker->wait();
  delete worker;
  EXPECT_TRUE(got.isEmpty());
  EXPECT_TRUE(waitUntil([&] { return got == QList<int>{5}; }));
}
