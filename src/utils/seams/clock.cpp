/*
 * Builds one-shot and repeating timers on top of createTimer, so a clock only has to supply plain
 * stopped ones, and gives access to the clock slot, which falls back to QtClock.
 */
#include "utils/seams/clock.h"

#include "utils/seams/qt_clock.h"
#include "utils/seams/seam_slot.h"

ClockTimer* IClock::singleShot(QObject* context, qint64 delayMs, std::function<void()> callback) {
  ClockTimer* timer = createTimer(context);
  timer->setSingleShot(true);
  timer->setDeleteAfterFiring(true);
  timer->setCallback(std::move(callback));
  // Started last, because start passes the single-shot flag to arm as it stands at that moment.
  timer->start(delayMs);
  return timer;
}

ClockTimer* IClock::repeating(QObject* context, qint64 intervalMs, std::function<void()> callback) {
  ClockTimer* timer = createTimer(context);
  timer->setCallback(std::move(callback));
  timer->start(intervalMs);
  return timer;
}

IClock& Seams::clock() { return seamSlot<IClock, QtClock>().get(); }
IClock* Seams::setClock(IClock* instance) { return seamSlot<IClock, QtClock>().set(instance); }
