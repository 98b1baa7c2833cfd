/*
 * Keeps simulated time and a list of the timers created from it. Arming a timer stores its due
 * time and a sequence number; advancing picks the earliest due timer, moves the time to it, fires
 * it and looks again.
 */
#include "support/fakes/fake_clock.h"

class FakeClockTimer final : public ClockTimer {
 public:
  FakeClockTimer(QObject* context, FakeClock* clock) : ClockTimer(context), clock_(clock) {
    clock_->timers_.append(this);
  }
  ~FakeClockTimer() override {
    if (clock_) clock_->timers_.removeOne(this);
  }

  void fire() {
    // Re-arm before the callback, which may stop, restart or delete us.
    if (isSingleShot())
      armed = false;
    else
      rearm(dueMs + qMax<qint64>(1, intervalMs()));
    expire();
  }

  FakeClock* clock_;
  bool armed = false;
  qint64 dueMs = 0;
  quint64 order = 0;

 protected:
  void arm(qint64 intervalMs, bool) override { rearm(clock_ ? clock_->now_ + intervalMs : 0); }
  void disarm() override { armed = false; }

 private:
  void rearm(qint64 due) {
    if (!clock_) return;
    armed = true;
    dueMs = due;
    order = clock_->sequence_++;
  }
};

FakeClock::FakeClock(qint64 startMs) : now_(startMs) {}

FakeClock::~FakeClock() {
  // A timer of a clock that has gone never fires: it reads stopped, so that
  // an owner living on (a process-wide socket's) makes a new one.
  for (FakeClockTimer* t : timers_) {
    t->stop();
    t->clock_ = nullptr;
  }
}

ClockTimer* FakeClock::createTimer(QObject* context) { return new FakeClockTimer(context, this); }

FakeClockTimer* FakeClock::nextDue(qint64 limit) const {
  FakeClockTimer* best = nullptr;
  for (FakeClockTimer* t : timers_) {
    if (!t->armed || t->dueMs > limit) continue;
    if (!best || t->dueMs < best->dueMs || (t->dueMs == best->dueMs && t->order < best->order)) best = t;
  }
  return best;
}

void FakeClock::advance(qint64 ms) { advanceTo(now_ + qMax<qint64>(0, ms)); }

void FakeClock::advanceTo(qint64 target) {
  while (FakeClockTimer* t = nextDue(target)) {
    now_ = qMax(now_, t->dueMs);
    t->fire();
  }
  now_ = qMax(now_, target);
}

int FakeClock::activeTimers() const {
  int n = 0;
  for (FakeClockTimer* t : timers_) n += t->armed ? 1 : 0;
  return n;
}

qint64 FakeClock::nextDueMs() const {
  const FakeClockTimer* t = nextDue(std::numeric_limits<qint64>::max());
  return t ? t->dueMs : -1;
}
