#pragma once

#include "utils/seams/clock.h"

// The real clock: QDateTime for the time, QTimer for the timers.
class QtClock final : public IClock {
 public:
  qint64 nowMs() const override;
  ClockTimer* createTimer(QObject* context) override;
};
