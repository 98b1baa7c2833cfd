#pragma once

#include <limits>

class LocalBroker;

// How far back the broker's candle history reaches, per broker: a test sets
// a depth to see a chart ask for more and get fewer candles than asked (the
// end of the history). Unset, every request gets what it asks for, up to the
// market data's own maximum.
class CandleHistory {
 public:
  static CandleHistory& of(LocalBroker& broker);

  void setDepth(int candles) { depth_ = candles; }
  void reset() { depth_ = std::numeric_limits<int>::max(); }
  // The number of candles to answer for `limit` asked.
  int answerFor(int limit) const { return limit < depth_ ? limit : depth_; }

 private:
  int depth_ = std::numeric_limits<int>::max();
};
