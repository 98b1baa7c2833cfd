#pragma once

#include "utils/seams/clock_timer.h"

#include <QObject>

#include <functional>

// Wall-clock time and timers. Code that waits (delays, heartbeats,
// debounces, countdowns, time-outs) asks this seam, so that tests drive time
// by hand with the fake clock instead of waiting.
class IClock {
 public:
  virtual ~IClock() = default;

  // Milliseconds since the Unix epoch.
  virtual qint64 nowMs() const = 0;

  // A stopped timer owned by `context` (must not be null; the application
  // object is used when it is).
  virtual ClockTimer* createTimer(QObject* context) = 0;

  // Runs `callback` once after `delayMs`; the timer deletes itself after
  // firing. Keep the answer in a QPointer to cancel it (`stop` or delete).
  ClockTimer* singleShot(QObject* context, qint64 delayMs, std::function<void()> callback);
  // Runs `callback` every `intervalMs` until stopped or the context goes.
  ClockTimer* repeating(QObject* context, qint64 intervalMs, std::function<void()> callback);
};

namespace Seams {
// The default is the real clock (QtClock).
IClock& clock();
IClock* setClock(IClock* instance);
}  // namespace Seams
