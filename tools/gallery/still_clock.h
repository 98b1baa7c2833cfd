#pragma once

#include "utils/seams/qt_clock.h"

#include <QList>
#include <QPointer>

// The gallery's clock: time stands at one instant, moved only by a scene,
// so that no picture shows when it was taken (a flash half-way, a countdown,
// today's date); timers still run on the real clock, so scenes that wait for
// one settle as before.
class StillClock final : public IClock {
 public:
  // 2026-12-15 10:31:10 local time, a trading day's morning session.
  static qint64 instant();

  // A single-shot timer of at most this runs a view's next frame: a refresh
  // coalesced after a change, a page built a frame after another.
  static constexpr qint64 kFrameMs = 16;

  qint64 nowMs() const override { return now_; }
  ClockTimer* createTimer(QObject* context) override;

  void reset() { now_ = instant(); }
  void advance(qint64 ms) { now_ += ms; }
  // Whether a frame's work is still to run (a timer as above is running).
  bool frameDue() const;

 private:
  qint64 now_ = instant();
  QtClock timers_;
  // The timers made, those gone (a single shot deletes itself once fired)
  // forgotten now and then.
  QList<QPointer<ClockTimer>> made_;
};
