/*
 * Works out, from a customer's served positions and rules and the orders attached to him, the
 * closable counts, lent shares and held margin the broker ought to serve, and words a difference
 * as a broken rule. start() records the lending lines and seeded shorts and has to run before
 * check(), which looks them up with at(). check() compares figures, while checkLargest() sends
 * trial orders through the caller's function. openQuantity() feeds soldShort(), on which both the
 * line check and the claimed margin rest.
 */
#include "broker/trade/book_run_claims.h"

#include "pages/main/position_map.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_figures.h"
#include "services/bean/trade/buy_cost.h"
#include "utils/common/qd_utils.h"

#include <algorithm>
#include <cmath>

namespace {

using BookRun::amountText;
using BookRun::sameAmount;

// What the customer's open orders of a security in one direction have yet to fill (closes only, or none of them).
qint64 openQuantity(const ServedCustomer& c, qint64 stockId, int direction, std::optional<bool> closes = {}) {
  qint64 sum = 0;
  for (const auto& [no, o] : c.orders)
    if (o.open() && o.stockId == stockId && o.direction == direction && (!closes || o.closes() == *closes))
      sum += o.remaining();
  return sum;
}

// What the open limit sales would sell short in the worst order of fills:
// their shares beyond what the closes (which sell the holding first, and
// never beyond it) leave of the long holding.
qint64 soldShort(const ServedCustomer& c, qint64 stockId) {
  // A long of 1,000 with 300 in open closes leaves 700, so ordinary sales of 900 sell 200 short. A
  // customer who is already short has a negative count, which the inner max turns into 0, so the
  // whole of his ordinary open sales counts.
  const qint64 left =
      std::max<qint64>(0, std::max<qint64>(0, c.holdCount(stockId)) - openQuantity(c, stockId, 2, true));
  return std::max<qint64>(0, openQuantity(c, stockId, 2, false) - left);
}

}  // namespace

BookRunClaims::BookRunClaims(QList<RunSecurity> securities, calculation_fund::RateTable rates)
    : securities_(std::move(securities)), rates_(std::move(rates)) {}

void BookRunClaims::start(const Served& served) {
  for (const auto& [uid, c] : served) {
    for (const RunSecurity& s : securities_) {
      // checkLines() expects kynum to shrink as shares are sold short, so the line has to be taken
      // from this first reading. A security without rules gets a line of 0.
      lines_[{uid, s.id}] = c.rules.count(s.id) ? c.rules.at(s.id).kynum : 0;
      seededShorts_[{uid, s.id}] = std::max<qint64>(0, -c.holdCount(s.id));
    }
  }
}

void BookRunClaims::check(const ServedCustomer& c, QStringList& broken) const {
  checkClosable(c, broken);
  checkLines(c, broken);
  checkHolds(c, broken);
}

void BookRunClaims::checkClosable(const ServedCustomer& c, QStringList& broken) const {
  for (const RunSecurity& s : securities_) {
    const StockPositionInfo* p = c.position(s.id);
    if (!p) continue;
    // Closes and ordinary orders both count here. Shorts are served as negative numbers: a short
    // of 500 with 200 in open buys must show -300. Open orders larger than the position give 0
    // rather than change its sign, and a count of 0 takes the second branch and expects 0.
    const qint64 expected = p->holdCount > 0 ? std::max<qint64>(0, p->holdCount - openQuantity(c, s.id, 2))
                                             : -std::max<qint64>(0, -p->holdCount - openQuantity(c, s.id, 1));
    if (p->availableCount != expected)
      broken << QStringLiteral("[closable] %1 holds %2 of %3 with open %4 of %5: served availableCount %6, not %7")
                    .arg(c.uid)
                    .arg(p->holdCount)
                    .arg(s.code)
                    .arg(p->holdCount > 0 ? QStringLiteral("sales") : QStringLiteral("buys"))
                    .arg(openQuantity(c, s.id, p->holdCount > 0 ? 2 : 1))
                    .arg(p->availableCount)
                    .arg(expected);
  }
}

// The short and the open sales beyond the long holding stay within the
// line (a short seeded beyond it may only shrink), and kynum serves what
// the line still lends.
void BookRunClaims::checkLines(const ServedCustomer& c, QStringList& broken) const {
  for (const RunSecurity& s : securities_) {
    const qint64 line = lines_.at({c.uid, s.id});
    const qint64 held = c.holdCount(s.id);
    const qint64 shortCount = std::max<qint64>(0, -held);
    const qint64 beyond = soldShort(c, s.id);
    const QString state = QStringLiteral("%1 on %2: line %3, short %4, open sales beyond the holding %5")
                              .arg(c.uid)
                              .arg(s.code)
                              .arg(line)
                              .arg(shortCount)
                              .arg(beyond);
    // With a line of 1,000 and a short of 400, open sales may go 600 beyond the holding. A short
    // seeded at 1,500 on that line passes the second test until it grows past 1,500, but leaves no
    // room in the first, so a single share sold beyond the holding breaks the rule.
    if (beyond > std::max<qint64>(0, line - shortCount) || shortCount > std::max(line, seededShorts_.at({c.uid, s.id})))
      broken << QStringLiteral("[short beyond the line] %1").arg(state);
    const qint64 rest = std::max<qint64>(0, line - shortCount - beyond);
    if (c.rules.count(s.id) && c.rules.at(s.id).kynum != rest)
      broken << QStringLiteral("[kynum] %1: served kynum %2, the line lends %3")
                    .arg(state)
                    .arg(c.rules.at(s.id).kynum)
                    .arg(rest);
  }
}

double BookRunClaims::buyRate(const RunSecurity& s) const {
  const QString currency = TradeFormFigures::rateCurrency(s.marketType);
  return currency.isEmpty() ? 1 : calculation_fund::getOptionRate(rates_, currency, QStringLiteral("BUY"));
}

double BookRunClaims::marginOf(const RunSecurity& s, const MinChangeInfo& rules, qint64 quantity, double price) const {
  const int decimals = BuyCost::priceDecimals(s.marketType, rules.stockType);
  const double rate = buyRate(s);
  // The unit cost is worked out with the rate, and dividing by it at the end brings the margin
  // back to the security's currency.
  return double(quantity) * BuyCost::unitCost(QDUtils::doubleToDouble(price, decimals), rate, decimals) *
         BuyCost::marginOrWhole(rules.marginRate) / rate;
}

// What the open orders of a unit's securities claim: each open buy its
// margin at its limit; per security, the margin of the shares the open
// sales would sell beyond the long holding, at those sales' own prices,
// dearest first (the worst order their fills may come in). Closes hold
// nothing and sell the holding first.
double BookRunClaims::claimedMargin(const ServedCustomer& c, const QString& unit) const {
  double claimed = 0;
  for (const RunSecurity& s : securities_) {
    // The security's own unit decides where its claim falls, so an order for the US stock counts
    // in USD whatever unit the request named.
    if (s.unit != unit || !c.rules.count(s.id)) continue;
    const MinChangeInfo& rules = c.rules.at(s.id);
    QList<PushedOrder> sales;
    for (const auto& [no, o] : c.orders) {
      if (!o.open() || o.stockId != s.id || o.closes()) continue;
      if (o.direction == 1)
        claimed += marginOf(s, rules, o.remaining(), o.price);
      else
        sales << o;
    }
    std::stable_sort(sales.begin(), sales.end(),
                     [](const PushedOrder& a, const PushedOrder& b) { return a.price > b.price; });
    // With 300 shares beyond the holding and sales of 200 at 10 and 200 at 9, the margin is taken
    // on 200 at 10 and 100 at 9. The count cannot exceed the sum of these sales, so the loop uses
    // it up, and sales after that add the margin of 0 shares.
    qint64 beyond = soldShort(c, s.id);
    for (const PushedOrder& o : sales) {
      const qint64 taken = std::min(beyond, o.remaining());
      claimed += marginOf(s, rules, taken, o.price);
      beyond -= taken;
    }
  }
  return claimed;
}

void BookRunClaims::checkHolds(const ServedCustomer& c, QStringList& broken) const {
  for (const UnitAssetInfo& u : c.units) {
    if (u.unitid == 0) continue;
    const double claimed = claimedMargin(c, u.currency);
    if (!sameAmount(u.wtbzj, claimed))
      broken << QStringLiteral("[hold] %1 %2: served wtbzj %3, the open orders claim %4")
                    .arg(c.uid)
                    .arg(u.currency, amountText(u.wtbzj), amountText(claimed));
  }
}

qint64 BookRunClaims::buyable(const ServedCustomer& c, qint64 stockId, double price) const {
  const RunSecurity* s = BookRun::find(securities_, stockId);
  // Without a known security, its rules or a wallet the answer is 0, which makes checkLargest()
  // skip its buy.
  if (!s || !c.rules.count(stockId) || !c.wallet()) return 0;
  const MinChangeInfo& rules = c.rules.at(stockId);
  const int decimals = BuyCost::priceDecimals(s->marketType, rules.stockType);
  return TradeFormFigures::canBuyCount(c.wallet()->fycash, buyRate(*s), rules, QString::number(price, 'f', decimals),
                                       decimals);
}

qint64 BookRunClaims::sellable(const ServedCustomer& c, qint64 stockId) {
  PositionMap positions;
  for (const StockPositionInfo& p : c.positions) positions.putIfAbsent(p);
  const StockPositionInfo* held = c.position(stockId);
  return TradeFormFigures::sellableCount(&positions, held ? held->innerCode : QString(),
                                         c.rules.count(stockId) ? c.rules.at(stockId).kynum : 0);
}

QStringList BookRunClaims::checkLargest(const ServedCustomer& c, qint64 stockId, double price,
                                        const TryOrder& tryOrder) const {
  const RunSecurity* s = BookRun::find(securities_, stockId);
  if (!s || !c.rules.count(stockId) || !c.rules.at(stockId).tradable()) return {};
  const MinChangeInfo& rules = c.rules.at(stockId);
  const qint64 hand = std::max<qint64>(1, rules.handsnum);
  QStringList broken;
  const auto expect = [&](bool accepted, const QString& what, int direction, int type, qint64 quantity) {
    const std::optional<QString> refusal = tryOrder(c.uid, stockId, direction, type, quantity, price);
    if (accepted && refusal)
      broken << QStringLiteral("[largest refused] %1 %2 is refused \"%3\"").arg(c.uid).arg(what, *refusal);
    if (!accepted && !refusal)
      broken << QStringLiteral("[one lot more accepted] %1 %2 is accepted").arg(c.uid).arg(what);
  };

  // The sell form's sellable quantity, in whole lots within the rules' limits.
  const StockPositionInfo* held = c.position(stockId);
  const qint64 available = held ? std::max<qint64>(0, held->availableCount) : 0;
  const qint64 sellable = BookRunClaims::sellable(c, stockId);
  // maxNum caps the order's amount: 1,000,000 at a price of 400 allows 2,500 shares. Without a
  // price the share limit stands in.
  const qint64 amountLimit = price > 0 ? qint64(double(rules.maxNum) / price) : rules.maxvalue;
  const qint64 sale = std::min({sellable, rules.maxvalue, amountLimit}) / hand * hand;
  const QString sold = QStringLiteral("selling %1 of %2 at %3 (sellable %4: %5 held, kynum %6)")
                           .arg(sale)
                           .arg(s->code)
                           .arg(price)
                           .arg(sellable)
                           .arg(available)
                           .arg(rules.kynum);
  if (sale >= std::max<qint64>(1, rules.minValue)) {
    // The money pays for it when what it adds to the claimed margin is within the wallet's available principal.
    ServedCustomer with = c;
    // The sale is added to a copy of the customer, with a status that has to count as open, and
    // the claim is worked out again in full. Its own margin alone would not do: a dearer sale
    // takes over shares beyond the holding from cheaper ones, so what it adds depends on the
    // orders already there.
    with.orders[-1] = PushedOrder{-1, stockId, 2, 5, price, sale, 0, 0, 2};
    const double added = (claimedMargin(with, s->unit) - claimedMargin(c, s->unit)) * buyRate(*s);
    // Leaving 1 of the wallet's money spare keeps borderline cases, where rounding could decide,
    // out of the test. A sale the money does not cover is not tried.
    if (c.wallet() && added <= c.wallet()->fycash - 1) expect(true, sold, 2, 5, sale);
  }
  // Tried whatever the money, since the extra lot goes past the sellable, share or amount limit
  // that set the sale.
  expect(false, QStringLiteral("%1, one lot more").arg(sold), 2, 5, sale + hand);

  // A close of what the position may still close.
  if (held) {
    const qint64 closable = qAbs(held->availableCount);
    const int direction = held->holdCount > 0 ? 2 : 1;
    const QString closed = QStringLiteral("closing %1 of %2 %3 of %4")
                               .arg(closable)
                               .arg(held->holdCount > 0 ? "long" : "short")
                               .arg(held->holdCount)
                               .arg(s->code);
    if (closable > 0) expect(true, closed, direction, 9, closable);
    expect(false, QStringLiteral("%1, one lot more").arg(closed), direction, 9, closable + hand);
  }

  // The buy form's buyable quantity.
  const qint64 buy = std::min(buyable(c, stockId, price), amountLimit / hand * hand);
  // Acceptance alone is checked for buys; nothing is claimed about one lot more.
  if (buy >= std::max<qint64>(1, rules.minValue))
    expect(true, QStringLiteral("buying the form's %1 of %2 at %3").arg(buy).arg(s->code).arg(price), 1, 5, buy);
  return broken;
}
