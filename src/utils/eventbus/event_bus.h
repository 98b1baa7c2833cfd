#pragma once

#include "utils/eventbus/bus_event.h"
#include "utils/eventbus/event_subscription.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

struct EventSubscriptionState {
  std::function<bool(const BusEvent&)> matches;
  std::function<void(const BusEvent&)> handler;
  QPointer<QObject> context;
  QMetaObject::Connection contextGone;
  bool active = true;
};

// The process-wide event bus: a typed broadcast between controllers that do
// not know each other.
//
//   EventSubscription sub = EventBus::instance().on<EventNight>(this, [this](const EventNight&) { ... });
//   EventBus::instance().fire(EventJumpPageView(2));
//   sub.cancel();   // in the close step
//
// Delivery rules:
//   - `fire` returns at once; each handler runs later on the context's
//     thread's event loop (the GUI loop), never inside `fire`.
//   - Fan-out is fixed at firing time: subscriptions made afterwards do not
//     get the event; there is no replay. An event nobody listens to is dropped.
//   - Per subscription, events arrive in firing order.
//   - `on<T>` receives events of type T and of types derived from T;
//     `on<BusEvent>` receives every event.
//   - Every subscription has a context object: once it is destroyed the
//     subscription is cancelled and pending deliveries are dropped silently.
//   - A handler that throws is logged; other handlers and later events are
//     still delivered.
//   - One fired event object is shared by every listener (never copied per
//     listener), so large payloads cost one allocation per fire.
//
// Events fired on the GUI thread for contexts on the GUI thread wait in the
// bus's own queue, which one posted call empties in firing order; a burst of
// quotes therefore costs one event-loop call, not one per event and listener.
// A handler may fire, cancel, delete contexts or run a nested event loop:
// what is still queued keeps its order. Other threads' contexts get a queued
// call each.
//
// A producer that the event loop itself calls and that fires per call (the
// quote socket's read) can spare even that call with a batch:
//
//   { EventBus::Batch batch;  ...fire, fire...  }   // delivered here, in order
//
// While a batch is open on the GUI thread its events wait without a posted
// call; closing the outermost batch delivers everything queued, in firing
// order, before it returns. Handlers then run inside the producer's call, so
// close the batch where the producer's state is consistent. A handler that
// runs a nested event loop (a modal dialog) gets the rest served there once
// that loop waits for events.
class EventBus {
 public:
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    bool opened_;
  };

  static EventBus& instance();

  template <class T>
  void fire(T event) {
    static_assert(std::is_base_of_v<BusEvent, T>, "events derive from BusEvent");
    fireShared(std::make_shared<const T>(std::move(event)));
  }
  void fireShared(std::shared_ptr<const BusEvent> event);

  template <class T, class Handler>
  EventSubscription on(QObject* context, Handler&& handler) {
    static_assert(std::is_base_of_v<BusEvent, T>, "events derive from BusEvent");
    auto state = std::make_shared<EventSubscriptionState>();
    state->matches = [](const BusEvent& e) {
      if constexpr (std::is_same_v<T, BusEvent>)
        return true;
      else
        return dynamic_cast<const T*>(&e) != nullptr;
    };
    state->handler = [h = std::forward<Handler>(handler)](const BusEvent& e) { h(static_cast<const T&>(e)); };
    return subscribe(context, std::move(state));
  }

  // Subscriptions still active (for tests and diagnostics).
  int subscriptionCount() const;

 private:
  friend class EventSubscription;
  EventBus() = default;
  EventSubscription subscribe(QObject* context, std::shared_ptr<EventSubscriptionState> state);
  void remove(const std::shared_ptr<EventSubscriptionState>& state);

  using Targets = std::vector<std::shared_ptr<EventSubscriptionState>>;
  // One fired event and the subscriptions it goes to; `next` is the first
  // not yet served.
  struct Queued {
    std::shared_ptr<const BusEvent> event;
    std::shared_ptr<const Targets> targets;
    size_t next = 0;
  };

  // The subscriptions matching events of `type`, built once per type and
  // kept until the subscriptions change. Called with the mutex held.
  std::shared_ptr<const Targets> targetsFor(const BusEvent& event);
  // Drops the cached targets (subscriptions changed). Mutex held.
  void forgetTargets();
  void postEach(const std::shared_ptr<const BusEvent>& event, const Targets& targets);
  void postDrain();
  void drainQueue();
  // Serves the queue until it is empty. A nested event loop in a handler
  // gets the rest from a drain posted before each handler runs, or, when
  // `lazyForNestedLoops`, from one posted only once such a loop waits.
  void serveQueue(bool lazyForNestedLoops);
  bool openBatch();
  void closeBatch();
  void onLoopAboutToBlock();

  mutable QMutex mutex_;
  std::vector<std::shared_ptr<EventSubscriptionState>> subscriptions_;
  std::unordered_map<std::type_index, std::shared_ptr<const Targets>> targetsByType_;
  // The type fired last and its targets: a burst of one event type skips
  // hashing the type's name. Cleared with the map.
  const std::type_info* lastType_ = nullptr;
  std::shared_ptr<const Targets> lastTargets_;
  // Touched only on the GUI thread.
  std::deque<Queued> queue_;
  QPointer<QCoreApplication> drainPostedTo_;  // the application a drain is posted to
  int batchDepth_ = 0;
  int batchDeliveries_ = 0;  // handlers of a closing batch now running
  QMetaObject::Connection aboutToBlock_;
};
