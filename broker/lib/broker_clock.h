#pragma once

#include <QtGlobal>

#include <functional>

class LocalBroker;

// The broker's one clock, read by the REST core (the date window), the market
// data, the trading rules, the quote server and the trade server. It follows
// the process clock seam (the real clock) until a test sets it.
class BrokerClock {
 public:
  static BrokerClock& of(LocalBroker& broker);

  qint64 nowMs() const;
  // A fixed instant, or a source read at every call; reset() goes back to
  // the process clock.
  void setFixed(qint64 nowMs);
  void setSource(std::function<qint64()> nowMs) { source_ = std::move(nowMs); }
  void advance(qint64 ms);
  void reset() { source_ = nullptr; }

 private:
  std::function<qint64()> source_;
};
