#pragma once

#include <memory>

struct EventSubscriptionState;

// Handle of one listener on the event bus. Keep it in a field and `cancel`
// it in the close step; cancelling also drops events already queued for it.
// Copies refer to the same subscription. Destroying the handle does not
// cancel (the context object bounds the subscription's life).
class EventSubscription {
 public:
  EventSubscription() = default;
  explicit EventSubscription(std::shared_ptr<EventSubscriptionState> state) : state_(std::move(state)) {}

  void cancel();
  bool isActive() const;

 private:
  std::shared_ptr<EventSubscriptionState> state_;
};
