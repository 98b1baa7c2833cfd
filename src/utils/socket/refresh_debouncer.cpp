#include "utils/socket/refresh_debouncer.h"

#include "utils/seams/clock.h"

#include <utility>

void RefreshDebouncer::trigger(const QString& tag, std::function<void()> action) {
  Pending& pending = pending_[tag];
  pending.action = std::move(action);
  // A burst's first trigger makes its quiet timer from the clock installed
  // now; one left by an earlier burst (fired, cancelled, or of a clock since
  // replaced) is never armed again.
  if (!pending.quiet || !pending.quiet->isActive()) {
    if (pending.quiet) pending.quiet->deleteLater();
    pending.quiet = Seams::clock().createTimer(context_);
    pending.quiet->setSingleShot(true);
    pending.quiet->setDeleteAfterFiring(true);
    pending.quiet->setCallback([this, tag] { quietEnded(tag); });
  }
  pending.quiet->start(kQuietMs);  // moves the burst's one deadline; no timer is made or deleted
}

void RefreshDebouncer::quietEnded(const QString& tag) {
  delays_.removeAll(nullptr);
  delays_.append(Seams::clock().singleShot(context_, kDelayMs, pending_[tag].action));
}

void RefreshDebouncer::cancelAll() {
  for (Pending& pending : pending_)
    if (pending.quiet) {
      pending.quiet->stop();
      pending.quiet->deleteLater();
      pending.quiet.clear();
    }
  for (const QPointer<ClockTimer>& delay : std::exchange(delays_, {})) delete delay.data();
}
