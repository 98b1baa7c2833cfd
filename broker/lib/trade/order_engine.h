#pragma once

#include "services/protobuf/trade_message.pb.h"

#include <QString>

#include <functional>

class LocalBroker;
struct UniverseRecord;

// The trade server's order engine on the broker's one trading book and
// trading rules (one per broker: `OrderEngine::of`). Limit orders are checked
// as the server checks them, booked open with their money held, and filled at
// once when they meet the current quote; closing orders fill at once; cancels
// take back what is left of an open order. Every change reaches the
// customer's trade connections through the book's pushes.
class OrderEngine {
 public:
  static OrderEngine& of(LocalBroker& broker);

  // How much of a limit order that meets the quote fills at once.
  enum class Fill { All, None, Half };
  Fill fill = Fill::All;

  // The reply's fields, and the booking of an accepted request: run it once
  // the reply is on its way, so the pushes follow the reply.
  struct Answer {
    qint64 orderId = 0;
    int errorCode = 0;
    QString errorMsg;
    std::function<void()> book;
  };
  Answer order(qint64 uid, const OrderReq& request);
  Answer cancel(qint64 uid, const CancelReq& request);

  // A new margin rate for a security's rules, announced to every trade
  // connection with a margin-rate push.
  void changeMarginRate(qint64 stockId, double rate);

  // The best bid and ask an order meets: the last quote pushed for the
  // security, else its snapshot at the broker's clock.
  struct Top {
    double bid = 0;
    double ask = 0;
  };
  Top topOf(const UniverseRecord& security) const;

 private:
  bool frozen(qint64 uid) const;

  LocalBroker* broker_ = nullptr;
};
