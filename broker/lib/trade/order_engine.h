#pragma once

#include "services/protobuf/trade_message.pb.h"
#include "trade/order_checks.h"

#include <QString>

#include <functional>
#include <optional>

class LocalBroker;
struct BookOrder;
struct UniverseRecord;

// The trade server's order engine on the broker's one trading book and
// trading rules (one per broker: `OrderEngine::of`). Limit orders are checked
// as the server checks them, booked open with their money held at their
// limit, and meet the market (MarketMatcher) at once and on every later move;
// closing orders meet it the same way but take every level shown, whatever
// price they name; cancels take back what is left of an open order. Every change reaches the customer's trade
// connections through the book's pushes.
class OrderEngine {
 public:
  static OrderEngine& of(LocalBroker& broker);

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

  // A stock order of the customer's algorithmic order `algoUid`, booked and
  // met with the market like one from the trade server; nothing when the
  // customer cannot hold its money or shares now.
  std::optional<qint64> placeForAlgo(qint64 uid, qint64 algoUid, const UniverseRecord& security, int direction,
                                     qint64 quantity, double price);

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
  // What the checks know of the customer and the security now: rules,
  // rates, money, and what the position and the open orders claim.
  OrderChecks::Context contextFor(qint64 uid, const UniverseRecord& security) const;
  // An open order of the customer at the market; a buy that `holds` holds
  // the margin of its shares at its price.
  BookOrder bookable(qint64 uid, const UniverseRecord& security, const OrderChecks::Order& order,
                     const OrderChecks::Context& context, bool holds) const;

  LocalBroker* broker_ = nullptr;
};
