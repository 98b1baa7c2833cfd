/*
 * Wraps four navigation events in plain functions: the announcing half packs its arguments into an
 * event and fires it, the following half subscribes a lambda that unpacks the event and calls the
 * handler. No state is kept here; everything passes through the one EventBus instance.
 */
#include "utils/eventbus/main_navigation.h"

#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/navigation_events.h"

namespace MainNavigation {

EventSubscription onPageChange(QObject* owner, std::function<void(int page, bool sameTab)> handler) {
  return EventBus::instance().on<EventPageViewChange>(
      owner, [handler = std::move(handler)](const EventPageViewChange& e) { handler(e.page, e.sameTab); });
}

void announcePageChange(int page, bool sameTab) { EventBus::instance().fire(EventPageViewChange(page, sameTab)); }

EventSubscription onJumpToPage(QObject* owner, std::function<void(int page)> handler) {
  return EventBus::instance().on<EventJumpPageView>(
      owner, [handler = std::move(handler)](const EventJumpPageView& e) { handler(e.page); });
}

void jumpToPage(int page) { EventBus::instance().fire(EventJumpPageView(page)); }

EventSubscription onKey(QObject* owner, std::function<void(const QKeyEvent& key)> handler) {
  return EventBus::instance().on<EventKeyBoard>(owner, [handler = std::move(handler)](const EventKeyBoard& e) {
    // The handler gets a reference into the event's own copy of the key, so one that needs the key
    // after it returns must clone it.
    if (e.event) handler(*e.event);
  });
}

void announceKey(const QKeyEvent& key) { EventBus::instance().fire(EventKeyBoard(key)); }

EventSubscription onChooseStock(
    QObject* owner, std::function<void(const std::shared_ptr<const StockInfo>& stock, StockChoice choice)> handler) {
  return EventBus::instance().on<EventChooseStock>(owner, [handler = std::move(handler)](const EventChooseStock& e) {
    // The event holds the choice as two separate flags, put together again here. A new field of
    // StockChoice must be added to the event, its constructor and this line, or it is lost on the
    // way.
    handler(e.stock, StockChoice{.onlyIfNone = e.onlyIfNone, .isIndex = e.isIndex});
  });
}

void chooseStock(std::shared_ptr<const StockInfo> stock, StockChoice choice) {
  EventBus::instance().fire(EventChooseStock(std::move(stock), choice));
}

}  // namespace MainNavigation
