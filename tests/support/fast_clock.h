#pragma once

#include "support/fakes/fake_clock.h"

#include <QTimer>

#include <functional>

// The hand-driven clock moving on by itself while the event loop turns: a
// real timer due every millisecond moves it `stepMs` on, so that minutes of
// the client's waiting (time-outs, back-off) pass in seconds. Time moves
// only between turns of the loop, one step at a time however late the real
// timer comes, so that the work of a turn (a round trip over loopback in
// one thread) sees at most a step go by on a busy machine. Installed while
// it lives (as FakeClock); `onStep` runs after each step, with time still.
class FastClock {
 public:
  explicit FastClock(qint64 startMs, qint64 stepMs = 50);
  ~FastClock();
  FastClock(const FastClock&) = delete;
  FastClock& operator=(const FastClock&) = delete;

  qint64 nowMs() const { return clock_.nowMs(); }
  void setOnStep(std::function<void()> onStep) { onStep_ = std::move(onStep); }

 private:
  void step();

  FakeClock clock_;
  qint64 stepMs_;
  QTimer tick_;
  std::function<void()> onStep_;
  bool stepping_ = false;  // a timer's callback may turn the loop again
};
