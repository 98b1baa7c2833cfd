/*
 * Delivers fired events to their subscribers later, through the event loop or at the close of a
 * batch. fireShared fixes the list of targets under the mutex, then either queues the event once,
 * when called on the application's thread, or posts one call per target. serveQueue empties that
 * queue, one delivery per turn. The mutex guards the subscriptions and the cached target lists;
 * the queue and batch counters have no lock and rely on staying on the application's thread.
 */
#include "utils/eventbus/event_bus.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace {

// Swallows every exception, so one failing handler stops neither the remaining deliveries nor the
// counting around them in serveQueue.
void deliver(const EventSubscriptionState& sub, const BusEvent& event) {
  try {
    sub.handler(event);
  } catch (const std::exception& e) {
    qWarning() << "event handler failed for" << typeid(event).name() << ":" << e.what();
  } catch (...) {
    qWarning() << "event handler failed for" << typeid(event).name();
  }
}

}  // namespace

EventBus& EventBus::instance() {
  static EventBus bus;
  return bus;
}

void EventBus::fireShared(std::shared_ptr<const BusEvent> event) {
  if (!event) return;
  std::shared_ptr<const Targets> targets;
  {
    // The lock covers only the lookup. The list is never altered once built, so it can be used
    // unlocked while others subscribe or cancel.
    QMutexLocker lock(&mutex_);
    targets = targetsFor(*event);
  }
  if (targets->empty()) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) {
    postEach(event, *targets);
    return;
  }
  queue_.push_back(Queued{std::move(event), std::move(targets)});
  if (batchDepth_ == 0) postDrain();
}

std::shared_ptr<const EventBus::Targets> EventBus::targetsFor(const BusEvent& event) {
  const std::type_info& type = typeid(event);
  // Comparing addresses is only a shortcut: a miss falls through to the map, which compares the
  // types themselves.
  if (&type == lastType_) return lastTargets_;
  std::shared_ptr<const Targets>& cached = targetsByType_[std::type_index(type)];
  if (!cached) {
    auto targets = std::make_shared<Targets>();
    for (const auto& sub : subscriptions_)
      if (sub->active && sub->matches(event)) targets->push_back(sub);
    cached = std::move(targets);
  }
  lastType_ = &type;
  lastTargets_ = cached;
  return cached;
}

// Events already queued hold their own reference to the old list and keep their targets.
void EventBus::forgetTargets() {
  targetsByType_.clear();
  lastType_ = nullptr;
  lastTargets_.reset();
}

void EventBus::postEach(const std::shared_ptr<const BusEvent>& event, const Targets& targets) {
  for (const auto& sub : targets) {
    QObject* context = sub->context.data();
    if (!context) continue;
    // Posted to the context: Qt drops the call if the context is destroyed
    // first; `active` covers a cancel in between.
    QMetaObject::invokeMethod(
        context,
        [sub, event] {
          if (sub->active && sub->context) deliver(*sub, *event);
        },
        Qt::QueuedConnection);
  }
}

void EventBus::postDrain() {
  QCoreApplication* app = QCoreApplication::instance();
  // At most one drain is pending per application. The pointer clears itself if that application is
  // destroyed, so a later one gets its own drain.
  if (!app || drainPostedTo_ == app) return;
  drainPostedTo_ = app;
  QMetaObject::invokeMethod(
      app, [this] { drainQueue(); }, Qt::QueuedConnection);
}

void EventBus::drainQueue() {
  // Cleared before serving, so that handlers can have a new drain posted for a nested event loop.
  drainPostedTo_.clear();
  serveQueue(false);
}

void EventBus::serveQueue(bool lazyForNestedLoops) {
  QThread* const thread = QThread::currentThread();
  while (!queue_.empty()) {
    // Take what this delivery needs before the handler runs: it may fire,
    // cancel, or drain the queue itself from a nested event loop. The last
    // delivery of an event takes the entry's references over (most events
    // have one listener): no reference count moves for it.
    Queued& head = queue_.front();
    const size_t index = head.next++;
    std::shared_ptr<const Targets> targets;
    std::shared_ptr<const BusEvent> event;
    // With two targets, the first turn moves next from 0 to 1 and copies the references; the
    // second moves it to 2, the list's size, takes them over and removes the entry. head must not
    // be used after that.
    if (head.next == head.targets->size()) {
      targets = std::move(head.targets);
      event = std::move(head.event);
      queue_.pop_front();
    } else {
      targets = head.targets;
      event = head.event;
    }
    const std::shared_ptr<EventSubscriptionState>& sub = (*targets)[index];
    // A nested event loop in the handler serves the rest, as it would
    // serve posted calls.
    if (!queue_.empty() && !lazyForNestedLoops) postDrain();
    QObject* context = sub->context.data();
    if (!sub->active || !context) continue;
    // The context lives on another thread, so its handler is posted there instead of being run
    // here.
    if (context->thread() != thread) {
      postEach(event, Targets{sub});
      continue;
    }
    if (lazyForNestedLoops) ++batchDeliveries_;
    deliver(*sub, *event);
    if (lazyForNestedLoops) --batchDeliveries_;
  }
}

bool EventBus::openBatch() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) return false;
  if (!aboutToBlock_) {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(app->thread()))
      aboutToBlock_ =
          QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, app, [this] { onLoopAboutToBlock(); });
  }
  ++batchDepth_;
  return true;
}

void EventBus::closeBatch() {
  // With nested batches, going from 2 to 1 leaves the events queued, and only going from 1 to 0
  // serves them.
  if (--batchDepth_ > 0) return;
  serveQueue(true);
}

void EventBus::onLoopAboutToBlock() {
  // Only a loop nested in a batch's handler waits while its events are queued.
  if (batchDeliveries_ > 0 && !queue_.empty()) postDrain();
}

EventBus::Batch::Batch() : opened_(EventBus::instance().openBatch()) {}

EventBus::Batch::~Batch() {
  if (opened_) EventBus::instance().closeBatch();
}

EventSubscription EventBus::subscribe(QObject* context, std::shared_ptr<EventSubscriptionState> state) {
  if (!context) context = QCoreApplication::instance();
  state->context = context;
  // A strong reference in the lambda would keep the state and its handler alive until the context
  // is destroyed, even after a cancel.
  std::weak_ptr<EventSubscriptionState> weak = state;
  state->contextGone = QObject::connect(context, &QObject::destroyed, [weak] {
    if (auto s = weak.lock()) EventSubscription(s).cancel();
  });
  QMutexLocker lock(&mutex_);
  subscriptions_.push_back(state);
  forgetTargets();
  return EventSubscription(std::move(state));
}

void EventBus::remove(const std::shared_ptr<EventSubscriptionState>& state) {
  QMutexLocker lock(&mutex_);
  subscriptions_.erase(std::remove(subscriptions_.begin(), subscriptions_.end(), state), subscriptions_.end());
  forgetTargets();
}

int EventBus::subscriptionCount() const {
  QMutexLocker lock(&mutex_);
  return int(subscriptions_.size());
}

void EventSubscription::cancel() {
  if (!state_ || !state_->active) return;
  // Cleared first, because target lists already handed out still contain this state and check the
  // flag before delivering. A second cancel, also through a copy of the handle, does nothing.
  state_->active = false;
  QObject::disconnect(state_->contextGone);
  EventBus::instance().remove(state_);
}

bool EventSubscription::isActive() const { return state_ && state_->active; }
