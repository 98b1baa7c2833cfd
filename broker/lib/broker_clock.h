#pragma once

#include <QtGlobal>

#include <functional>

class LocalBroker;

// The broker's one clock, read by the REST core (the date window), the market
// data, the trading rules, the quote server and the trade server. It follows
// the process clock seam (the real clock) until a test sets it.
//
// Its wall reading may be stepped, back or forward, as a system's clock is
// set; durations that must neither stretch nor shrink then (password locks,
// e-mail codes) are measured on steadyMs(), which never steps.
class BrokerClock {
 public:
  static BrokerClock& of(LocalBroker& broker);

  qint64 nowMs() const;
  // Milliseconds from an arbitrary start, never going back. While the broker
  // follows the real clock: the system's monotonic clock, which no setting
  // of the wall clock moves. Under a test's clock (a fixed instant, a source,
  // a fake process clock): how far that clock moved forward, as time
  // passing; a move back, and a step made with stepWall, are no time.
  qint64 steadyMs() const;
  // A fixed instant, or a source read at every call; reset() goes back to
  // the process clock.
  void setFixed(qint64 nowMs);
  void setSource(std::function<qint64()> nowMs) { source_ = std::move(nowMs); }
  void advance(qint64 ms);
  // The wall clock set `ms` later (earlier when negative) with no time
  // passing: the reading jumps, steadyMs() stays.
  void stepWall(qint64 ms);
  void reset() { source_ = nullptr; }

 private:
  std::function<qint64()> source_;
  // steadyMs() takes up what passed since its last reading.
  mutable bool read_ = false;
  mutable qint64 steady_ = 0;
  mutable qint64 lastWallMs_ = 0;
  mutable qint64 lastMonotonicMs_ = 0;
};
