#pragma once

#include "api_trade/open_claims.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The checks the trade server runs on an order before it books it, over the
// security's trading rules record and what the book knows of the customer.
// Each refusal is the (errorCode, errorMsg) of the order's reply.
namespace OrderChecks {

struct Refusal {
  int errorCode = 0;
  QString errorMsg;
};

enum Code : int {
  kNoFunds = 7,
  kUnknownSecurity = 101,
  kFrozen = 102,
  kWrongUnit = 103,
  kClosedNow = 104,
  kBadQuantity = 105,
  kBadPrice = 106,
  kOverAmount = 108,
  kNotSellable = 109,
  kNothingToClose = 110,
  kNotCancellable = 111,
};

Refusal unknownSecurity();
Refusal notCancellable();

// What the server knows when the order arrives.
struct Context {
  QJsonObject rules;           // the security's rules record, test overrides included
  bool frozen = false;         // the customer may not trade
  bool unitMatches = false;    // the order's unit is the customer's for the security's currency
  bool tradable = false;       // the security trades at the broker's clock
  double rateToHkd = 1;        // the buy rate the client takes for the security's market
  int priceDecimals = 3;       // what the client's order forms round its price to
  double walletAvailable = 0;  // what the customer may spend on margin (BuyingPower), in HKD
  OpenClaims claims;           // what the position and the open orders of the security claim
};

struct Order {
  int direction = 1;  // 1 buy, 2 sell
  qint64 quantity = 0;
  double price = 0;
};

// A limit order (type 5), checked in this order: the customer and the
// unit, the trading time, the quantity (hands, minimum, maximum; a STAR
// share in single shares, a sell of the whole odd holding as it is), the
// price on the tick ladder, the amount limit, then sharesAndMoney.
std::optional<Refusal> limitOrder(const Order& order, const Context& context);
// What the customer has for an order: a buy within the buyable quantity; a
// sale within what the open claims leave sellable and lendable, and what it
// adds to its security's short-sale hold within the available principal.
std::optional<Refusal> sharesAndMoney(const Order& order, const Context& context);
// A closing order (type 9): the customer, the unit and the trading time as
// above; then only a quantity within what the open claims leave the
// position to close and a positive price (a close may be an odd lot or the
// whole holding).
std::optional<Refusal> closingOrder(const Order& order, const Context& context);

// Whether `price` is its ladder entry's lower bound plus a whole number of
// steps ("lower,upper,step" entries joined by ";").
bool onLadder(const QString& ladder, double price);
// The quantity the buy form shows as buyable at `price`, before it takes
// whole hands, worked out by the form's own arithmetic (BuyCost): the wallet
// over the margin rate (0 counts as 1) over the unit cost, which is the price
// rounded to the form's decimals times the rate, rounded again. So the
// quantity shown is accepted and one hand more refused, whatever the price
// and the rate make of the roundings. 0 when that cost is not above 0.
qint64 buyableQuantity(double price, const Context& context);
// The buy's cost in HKD against the wallet, what an accepted buy holds:
// quantity × that unit cost × margin rate. A buy within the buyable quantity
// therefore never holds more than the wallet has.
double buyCost(const Order& order, const Context& context);
// What a sale adds to its security's short-sale hold, in HKD (0 for a buy).
double saleHoldIncrease(const Order& order, const Context& context);

}  // namespace OrderChecks
