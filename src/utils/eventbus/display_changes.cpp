/*
 * Wraps the bus's theme and language events in plain functions: followers pass a handler without
 * arguments, and announcing fires an empty event.
 */
#include "utils/eventbus/display_changes.h"

#include "utils/eventbus/display_events.h"
#include "utils/eventbus/event_bus.h"

namespace DisplayChanges {

EventSubscription onTheme(QObject* owner, std::function<void()> handler) {
  return EventBus::instance().on<EventNight>(owner, [handler = std::move(handler)](const EventNight&) { handler(); });
}

EventSubscription onLanguage(QObject* owner, std::function<void()> handler) {
  return EventBus::instance().on<EventLanguage>(owner,
                                                [handler = std::move(handler)](const EventLanguage&) { handler(); });
}

// Makes two independent subscriptions and drops their handles, so they cannot be cancelled singly
// and end with the owner.
void onThemeOrLanguage(QObject* owner, const std::function<void()>& handler) {
  onTheme(owner, handler);
  onLanguage(owner, handler);
}

void announceTheme() { EventBus::instance().fire(EventNight()); }

void announceLanguage() { EventBus::instance().fire(EventLanguage()); }

}  // namespace DisplayChanges
