#pragma once

#include "utils/seams/qt_clock.h"

// The gallery's clock: time stands at one instant, moved only by a scene,
// so that no picture shows when it was taken (a flash half-way, a countdown,
// today's date); timers still run on the real clock, so scenes that wait for
// one settle as before.
class StillClock final : public IClock {
 public:
  // 2026-12-15 10:31:10 local time, a trading day's morning session.
  static qint64 instant();

  qint64 nowMs() const override { return now_; }
  ClockTimer* createTimer(QObject* context) override { return timers_.createTimer(context); }

  void reset() { now_ = instant(); }
  void advance(qint64 ms) { now_ += ms; }

 private:
  qint64 now_ = instant();
  QtClock timers_;
};
