#pragma once

#include "broker/trade/book_run_model.h"
#include "broker/trade/book_run_steps.h"

#include "services/bean/trade/min_change_info.h"

#include <QString>

#include <map>

class LocalBroker;

// The market of the invariant run: the quotes of its securities, pushed
// through the broker's quote server (the moves its open orders meet), and
// the broker's clock. Prices walk the ladders of the securities' served
// rules, the steps the client's forms take.
class BookRunMarket {
 public:
  explicit BookRunMarket(LocalBroker& broker) : broker_(broker) {}

  // The securities' rules as served at the start (their ladders and lots),
  // and their prices at the clock.
  void start(const std::map<qint64, MinChangeInfo>& rules);
  qint64 handOf(qint64 stockId) const;
  double lastOf(qint64 stockId) const { return lastPrices_.at(stockId); }
  // The last price moved `steps` steps along the ladder.
  double priceOf(qint64 stockId, int steps) const { return stepped(stockId, lastOf(stockId), steps); }
  // `price` put on the ladder, down to a step.
  double onLadder(qint64 stockId, double price) const;

  // A quote whose last price moves a few steps, with levels by the
  // variant; the model hears of it before the market meets it.
  QString quote(qint64 stockId, const BookRunSteps::Step& step, BookRunModel& model);
  // The clock moved by the step; the algorithmic orders catch up with it.
  QString moveClock(const BookRunSteps::Step& step);
  // The clock to the next minute the security trades (nothing when it
  // trades now), or to the first minute it no longer does.
  QString open(qint64 stockId);
  QString shut(qint64 stockId);

 private:
  double stepped(qint64 stockId, double price, int steps) const;
  QString moveClockTo(qint64 ms);
  QString clockUntil(qint64 stockId, bool trading);

  LocalBroker& broker_;
  std::map<qint64, MinChangeInfo> rules_;
  std::map<qint64, double> startPrices_;
  std::map<qint64, double> lastPrices_;
};
