#pragma once

#include "utils/seams/clock.h"

// The real clock moved to another instant: time runs on at its own pace and
// timers fire as real ones do, but "now" reads `targetMs` at construction
// plus the time passed since. Installed while it lives, for flows whose
// outcome depends on the hour (trading sessions, order windows) that must
// run against real sockets, where a hand-driven clock would stall them.
class ShiftedClock final : public IClock {
 public:
  explicit ShiftedClock(qint64 targetMs) : previous_(&Seams::clock()), offset_(targetMs - previous_->nowMs()) {
    Seams::setClock(this);
  }
  ~ShiftedClock() override { Seams::setClock(previous_); }
  ShiftedClock(const ShiftedClock&) = delete;
  ShiftedClock& operator=(const ShiftedClock&) = delete;

  qint64 nowMs() const override { return previous_->nowMs() + offset_; }
  ClockTimer* createTimer(QObject* context) override { return previous_->createTimer(context); }

 private:
  IClock* previous_;
  qint64 offset_;
};
