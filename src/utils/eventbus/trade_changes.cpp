/*
 * Joins the trade page's senders and listeners through the event bus. Signals without data are
 * mapped to event types by one switch, used for both subscribing and firing, while the two events
 * that carry values have functions of their own. A new signal needs its enum value, its event and
 * a case in that switch.
 */
#include "utils/eventbus/trade_changes.h"

#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/trade_events.h"

namespace TradeChanges {
namespace {

// Calls `f` with an event of the type that carries `signal`: the one place
// that pairs the signals with their events.
template <class F>
auto withChangeEvent(Signal signal, F&& f) {
  switch (signal) {
    case Signal::kRefreshAlgorithmPage: return f(EventRefreshAlgorithmPage());
    case Signal::kTradeTypeRefresh: return f(EventTradeTypeRefresh());
    case Signal::kAlgorithmSwitch: return f(EventAlgorithmSwitch());
    case Signal::kSuccessInquiryOption: return f(EventSuccessInquiryOption());
  }
  // A value outside the enum subscribes to nothing and fires nothing: the caller of `on` gets a
  // default-made subscription.
  return decltype(f(EventAlgorithmSwitch()))();  // not a signal
}

}  // namespace

EventSubscription onListPage(QObject* owner, std::function<void(int page, qint64 algorithmId)> handler) {
  // An id of 0 is passed on like any other, so the handler itself must treat it as no filter.
  return EventBus::instance().on<EventTradePageViewChange>(
      owner, [handler = std::move(handler)](const EventTradePageViewChange& e) { handler(e.page, e.algorithmId); });
}

void announceListPage(int page, qint64 algorithmId) {
  EventBus::instance().fire(EventTradePageViewChange(page, algorithmId));
}

EventSubscription onSkipToOrderPage(QObject* owner, std::function<void(qint64 algorithmId)> handler) {
  return EventBus::instance().on<EventSkipToOrderPage>(
      owner, [handler = std::move(handler)](const EventSkipToOrderPage& e) { handler(e.algorithmId); });
}

// Fires only the request; the page change is a separate event, which a listener has to announce
// with `announceListPage`.
void skipToOrderPage(qint64 algorithmId) { EventBus::instance().fire(EventSkipToOrderPage(algorithmId)); }

EventSubscription on(QObject* owner, Signal signal, std::function<void()> handler) {
  // The event passed in is used for its type alone. With kAlgorithmSwitch, `Event` becomes
  // EventAlgorithmSwitch and the handler is subscribed to that type.
  return withChangeEvent(signal, [&](auto event) {
    using Event = decltype(event);
    return EventBus::instance().on<Event>(owner, [handler = std::move(handler)](const Event&) { handler(); });
  });
}

void announce(Signal signal) {
  withChangeEvent(signal, [](auto event) { EventBus::instance().fire(std::move(event)); });
}

}  // namespace TradeChanges
