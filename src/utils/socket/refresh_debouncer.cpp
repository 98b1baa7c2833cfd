#include "utils/socket/refresh_debouncer.h"

#include "utils/seams/clock.h"

void RefreshDebouncer::trigger(const QString& tag, std::function<void()> action) {
  if (ClockTimer* running = quiet_.value(tag)) {
    running->stop();
    running->deleteLater();
  }
  QObject* context = context_;
  quiet_.insert(tag, Seams::clock().singleShot(context, kQuietMs, [context, action = std::move(action)] {
    Seams::clock().singleShot(context, kDelayMs, action);
  }));
}
