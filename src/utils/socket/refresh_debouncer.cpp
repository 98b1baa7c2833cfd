#include "utils/socket/refresh_debouncer.h"

#include "utils/seams/clock.h"

#include <utility>

void RefreshDebouncer::trigger(const QString& tag, std::function<void()> action) {
  Pending& pending = pending_[tag];
  pending.action = std::move(action);
  if (!pending.quiet) {
    pending.quiet = Seams::clock().createTimer(context_);
    pending.quiet->setSingleShot(true);
    pending.quiet->setCallback([this, tag] { quietEnded(tag); });
  }
  pending.quiet->start(kQuietMs);  // moves the one deadline; no timer is made or deleted
}

void RefreshDebouncer::quietEnded(const QString& tag) {
  delays_.removeAll(nullptr);
  delays_.append(Seams::clock().singleShot(context_, kDelayMs, pending_[tag].action));
}

void RefreshDebouncer::cancelAll() {
  for (Pending& pending : pending_)
    if (pending.quiet) pending.quiet->stop();
  for (const QPointer<ClockTimer>& delay : std::exchange(delays_, {})) delete delay.data();
}
