#include "support/fast_clock.h"

FastClock::FastClock(qint64 startMs, qint64 stepMs) : clock_(startMs), stepMs_(stepMs) {
  tick_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick_, &QTimer::timeout, [this] { step(); });
  tick_.start(1);
}

FastClock::~FastClock() { tick_.stop(); }

void FastClock::step() {
  if (stepping_) return;
  stepping_ = true;
  clock_.advance(stepMs_);
  if (onStep_) onStep_();
  stepping_ = false;
}
