/*
 * Hands out real timers and keeps guarded pointers to them, so that a deleted timer reads as null
 * in frameDue.
 */
#include "gallery/still_clock.h"

#include "utils/seams/clock_timer.h"

#include <QDateTime>

qint64 StillClock::instant() { return QDateTime(QDate(2026, 12, 15), QTime(10, 31, 10)).toMSecsSinceEpoch(); }

ClockTimer* StillClock::createTimer(QObject* context) {
  constexpr qsizetype kForgetEvery = 256;
  // Sweeps at 255 entries, 511 and so on; if 55 of 255 are gone, 200 stay.
  if (made_.size() % kForgetEvery == kForgetEvery - 1)
    made_.removeIf([](const QPointer<ClockTimer>& timer) { return timer.isNull(); });
  ClockTimer* timer = timers_.createTimer(context);
  made_.append(timer);
  return timer;
}

bool StillClock::frameDue() const {
  for (const QPointer<ClockTimer>& timer : made_)
    if (timer && timer->isActive() && timer->isSingleShot() && timer->intervalMs() <= kFrameMs) return true;
  return false;
}
