#pragma once

// Following and announcing the display changes (the day/night theme and the
// language) without naming their events. Views that only restyle include this
// small header instead of the event types, so a change to the display events
// recompiles the few sources that define and fire them, not every view.
//
//   DisplayChanges::onThemeOrLanguage(this, [this] { restyle(); });

#include "utils/eventbus/event_subscription.h"

#include <functional>

class QObject;

namespace DisplayChanges {

// `handler` runs after each theme change for as long as `owner` lives.
EventSubscription onTheme(QObject* owner, std::function<void()> handler);

// `handler` runs after each language change for as long as `owner` lives.
EventSubscription onLanguage(QObject* owner, std::function<void()> handler);

// One handler for both changes.
void onThemeOrLanguage(QObject* owner, const std::function<void()>& handler);

// Tells every follower that the theme or the language changed.
void announceTheme();
void announceLanguage();

}  // namespace DisplayChanges
