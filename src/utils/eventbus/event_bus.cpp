#include "utils/eventbus/event_bus.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace {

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
  std::vector<std::shared_ptr<EventSubscriptionState>> targets;
  {
    QMutexLocker lock(&mutex_);
    for (const auto& sub : subscriptions_)
      if (sub->active && sub->matches(*event)) targets.push_back(sub);
  }
  for (auto& sub : targets) {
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

EventSubscription EventBus::subscribe(QObject* context, std::shared_ptr<EventSubscriptionState> state) {
  if (!context) context = QCoreApplication::instance();
  state->context = context;
  std::weak_ptr<EventSubscriptionState> weak = state;
  state->contextGone = QObject::connect(context, &QObject::destroyed, [weak] {
    if (auto s = weak.lock()) EventSubscription(s).cancel();
  });
  QMutexLocker lock(&mutex_);
  subscriptions_.push_back(state);
  return EventSubscription(std::move(state));
}

void EventBus::remove(const std::shared_ptr<EventSubscriptionState>& state) {
  QMutexLocker lock(&mutex_);
  subscriptions_.erase(std::remove(subscriptions_.begin(), subscriptions_.end(), state), subscriptions_.end());
}

int EventBus::subscriptionCount() const {
  QMutexLocker lock(&mutex_);
  return int(subscriptions_.size());
}

void EventSubscription::cancel() {
  if (!state_ || !state_->active) return;
  state_->active = false;
  QObject::disconnect(state_->contextGone);
  EventBus::instance().remove(state_);
}

bool EventSubscription::isActive() const { return state_ && state_->active; }
