/*
 * Turns a kind of push into its event type, so that callers can follow or fire it by an enum
 * value. Both `on` and `announce` go through the same switch, which keeps the two sides on the
 * same event. Quotes have their own pair of functions because they carry data.
 */
#include "utils/eventbus/socket_pushes.h"

#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/socket_events.h"

namespace SocketPushes {
namespace {

// Calls `f` with an event of the type that carries `push`: the one place
// that pairs the kinds with their events.
template <class F>
auto withEvent(Push push, F&& f) {
  // The call of `f` must return the same type in every case, as the return type is deduced: a
  // subscription for `on`, void for `announce`.
  switch (push) {
    case Push::kLoginOutRefresh: return f(EventLoginOutRefresh());
    case Push::kAssetRefresh: return f(EventAssetRefresh());
    case Push::kOrderRefresh: return f(EventOrderRefresh());
    case Push::kPositionRefresh: return f(EventPositionRefresh());
    case Push::kPositionRefreshOver: return f(EventPositionRefreshOver());
    case Push::kPositionRefreshRate: return f(EventPositionRefreshRate());
    case Push::kRQChange: return f(EventRQChange());
    case Push::kMessageRefresh: return f(EventMessageRefresh());
    case Push::kMarginRate: return f(EventMarginRate());
    case Push::kMQConnected: return f(EventMQConnected());
    case Push::kConnectionChanged: return f(EventSocketConnectionChanged());
  }
  // Gives an empty value of whatever `f` returns, which is also valid for void; the event named
  // here serves only to find that type and is never built.
  return decltype(f(EventMQConnected()))();  // not a kind of push
}

}  // namespace

EventSubscription onQuote(QObject* owner, std::function<void(const YsHqInfo&)> handler) {
  return EventBus::instance().on<EventMarket>(owner, [handler = std::move(handler)](const EventMarket& e) {
    // A quote event without a record is dropped, so handlers can take a reference.
    if (e.info) handler(*e.info);
  });
}

EventSubscription on(QObject* owner, Push push, std::function<void()> handler) {
  return withEvent(push, [&](auto event) {
    using Event = decltype(event);
    // Moving the handler out of the captured reference is sound because one call of `withEvent`
    // runs `f` at most once, before `on` returns.
    return EventBus::instance().on<Event>(owner, [handler = std::move(handler)](const Event&) { handler(); });
  });
}

void announceQuote(std::shared_ptr<const YsHqInfo> quote) { EventBus::instance().fire(EventMarket(std::move(quote))); }

void announce(Push push) {
  withEvent(push, [](auto event) { EventBus::instance().fire(std::move(event)); });
}

}  // namespace SocketPushes
