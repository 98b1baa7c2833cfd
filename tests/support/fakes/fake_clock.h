#pragma once

#include "support/fakes/installed_fake.h"
#include "utils/seams/clock.h"

#include <QList>

class FakeClockTimer;

// A hand-driven clock, installed while it lives. Time stands still until a
// test calls `advance`, which moves time forward and fires, in due order,
// every timer that falls due on the way (timers due at the same instant in
// the order they were armed). A timer never fires before its due time;
// timers started by a callback fire within the same `advance` if they fall
// due inside it. Its timers outliving it are stopped and never fire.
class FakeClock final : public InstalledFake<IClock, &Seams::setClock> {
 public:
  explicit FakeClock(qint64 startMs = 1700000000000);
  ~FakeClock() override;

  qint64 nowMs() const override { return now_; }
  ClockTimer* createTimer(QObject* context) override;

  void advance(qint64 ms);
  // Moves to `ms` (never backwards) the same way.
  void advanceTo(qint64 ms);
  // How many timers are armed.
  int activeTimers() const;
  // Time of the next armed timer, or -1.
  qint64 nextDueMs() const;

 private:
  friend class FakeClockTimer;
  FakeClockTimer* nextDue(qint64 limit) const;

  qint64 now_;
  quint64 sequence_ = 0;
  QList<FakeClockTimer*> timers_;
};
