#pragma once

#include <QString>

class LocalBroker;
class QuoteServer;
class TradingRules;
struct BookPosition;
struct BookUnit;
struct CustomerBook;
struct UniverseRecord;

// A customer's money as the client works it out from what the broker serves:
// the one rule for the unit records the broker serves, what its order checks
// let a buy spend (BuyingPower) and what its books cover after a trade.
//
// A unit counts the positions of its currency (Hong Kong shares in HKD, A
// shares in CNH, US shares in USD), each at the price the client holds it at
// (held), a suspended one at its last close, with its count negative for a
// short (as the client's position rule expects):
//   holdyk      = Σ (price − average cost) × count
//   wtbzj       = what open orders hold: each open buy its own margin, and
//                 each security the margin its open sales may still sell
//                 short (OpenClaims), in the unit's currency
//   wccash      = Σ |price × count| × margin rate + wtbzj
//   currentCash = cash + holdyk − frozen
//   fycash      = currentCash − wccash          (the available principal)
//   todayyk     = currentCash − the day's opening figure, less the day's
//                 deposits, withdrawals and transfers (frozen money aside)
//   totalyk     = currentCash − net deposits − net transfers (frozen aside)
// The wallet is the units' sum, CNH and USD taken to HKD at the stock SELL
// rates, as the client adds them up.
class AssetFigures {
 public:
  struct Figures {
    double realcash = 0;
    double frozencash = 0;
    double wtbzj = 0;
    double netIncome = 0;
    double totalTransfercash = 0;
    double lastdaycash = 0;
    double lastdayFrozenCash = 0;
    double todayDeposit = 0;
    double todayWithdrawal = 0;
    double transfercash = 0;
    double totalValue = 0;
    double totalValuecy = 0;
    double holdyk = 0;
    double wccash = 0;
    double currentCash = 0;
    double fycash = 0;
    double riskRate = 0;  // 0 while currentCash is 0
    double todayyk = 0;
    double totalyk = 0;
  };

  // One position as the positions list serves it and its unit counts it.
  struct Held {
    // What the client holds it at: the last quote's price (read at three
    // decimals, as the client reads quotes) once one was shown, else the
    // price the book last gave it (0 for a suspended security).
    double price = 0;
    // Its count at that price, or at its last close while the price is 0;
    // negative for a short.
    double value = 0;
    double result = 0;      // (that price − average cost) × count, a short's count negative
    double marginRate = 0;  // its security's, a test's change of its rules included
  };

  explicit AssetFigures(LocalBroker& broker);

  Held held(const BookPosition& position, const UniverseRecord& security) const;
  Figures unit(const CustomerBook& book, const BookUnit& unit) const;
  Figures wallet(const CustomerBook& book) const;
  // What the open orders of securities whose money sits in `currency` hold
  // there ("wtbzj").
  double heldByOrders(const CustomerBook& book, const QString& currency) const;

  // What one unit of `currency` counts in HKD in the wallet: the stock SELL
  // rate of CNH or USD, 1 for HKD.
  static double walletRate(const QString& currency);
  // The unit a security's money sits in: HKD for Hong Kong shares, CNH for
  // A shares (quoted in "CNY"), USD for US shares. An order's hold, its
  // deals, its position's figures and the order records all sit there.
  static QString unitCurrencyOf(const UniverseRecord& security);
  // The same by the currency a security is quoted in: "CNY" sits in CNH,
  // every other currency in its own unit.
  static QString unitCurrencyOf(const QString& currency);

 private:
  const QuoteServer& quotes_;
  const TradingRules& rules_;
};
