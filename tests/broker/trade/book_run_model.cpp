/*
 * Keeps a second set of books for each customer and reports where the broker's served records
 * differ from it. The opening positions and cash come from the broker's own first answer, so the
 * run tests changes, not the starting state. Quotes, deposits and fills then update the books,
 * each fill being judged against the latest quote before it is booked. The check compares the
 * served positions, cash, available principal and open orders with these books and the pushed
 * orders, and returns a line of text per mismatch instead of stopping.
 */
#include "broker/trade/book_run_model.h"

#include "pages/main/asset_calculation.h"
#include "pages/main/main_state.h"

#include <algorithm>
#include <cmath>

namespace {

using BookRun::amountText;
using BookRun::sameAmount;

// Each deal's fee: 0.03 % of its amount, at least 5, in cents.
constexpr double kFeeRate = 0.0003;
// The minimum decides the fee up to an amount of about 16,667: a deal of 2,000 would give 0.60 by
// rate and costs 5.
constexpr double kMinimumFee = 5;
// Prices of deals read back from the orders' averages.
constexpr double kPriceTolerance = 1e-6;

// Halves round away from zero, so a gain and a loss of the same size round to the same number of
// cents.
double toCents(double v) { return std::round(v * 100) / 100; }

}  // namespace

BookRunModel::BookRunModel(QList<RunSecurity> securities, calculation_fund::RateTable rates)
    : securities_(std::move(securities)), rates_(std::move(rates)) {}

// Every served customer gets an entry here, even one without positions, because the checks look
// customers up with at(), which throws for an unknown one. The unit with id 0 is the wallet and
// gets no cash entry.
void BookRunModel::start(const Served& served) {
  for (const auto& [uid, c] : served) {
    Customer& mine = customers_[uid];
    for (const StockPositionInfo& p : c.positions) mine.positions[p.stockId] = {p.holdCount, p.avgPrice};
    for (const UnitAssetInfo& u : c.units)
      if (u.unitid != 0) mine.money[u.currency] = {u.realcash, u.totalTransfercash, 0, 0};
  }
}

// The whole quote is replaced, along with what was taken from its levels. Fills of the previous
// quote must therefore be booked before the next one arrives, or they are judged against the wrong
// levels.
void BookRunModel::quoted(qint64 stockId, const Quote& quote) { quotes_[stockId] = quote; }

void BookRunModel::deposited(qint64 uid, const QString& currency, double amount) {
  customers_[uid].money[currency].deposited += amount;
}

// A broken rule is reported but the deal is still booked, so that one bad fill does not make each
// later check fail too. Only a deal in an unknown security is left out of the books.
QStringList BookRunModel::filled(qint64 uid, const PushedOrder& order, qint64 quantity, double price) {
  QStringList broken;
  const RunSecurity* s = BookRun::find(securities_, order.stockId);
  if (!s)
    return {QStringLiteral("[deal] %1 dealt in %2, a security the run never ordered").arg(uid).arg(order.stockId)};
  const QString deal = QStringLiteral("%1's %2 #%3 dealt %4 of %5 at %6")
                           .arg(uid)
                           .arg(order.closes() ? QStringLiteral("close") : QStringLiteral("limit order"))
                           .arg(order.orderNo)
                           .arg(quantity)
                           .arg(s->code)
                           .arg(price);
  // At a level the latest quote showed on the order's side, within what it showed.
  auto q = quotes_.find(s->id);
  // A buy (direction 1) meets the asks, anything else the bids; without a quote there is no side,
  // and the deal counts as at a level not shown.
  QList<Level>* side = q == quotes_.end() ? nullptr : order.direction == 1 ? &q->second.asks : &q->second.bids;
  Level* level = nullptr;
  if (side)
    for (Level& l : *side)
      if (std::abs(l.price - price) <= kPriceTolerance) level = &l;
  if (!level) {
    QStringList shown;
    if (side)
      for (const Level& l : *side) shown << QStringLiteral("%1×%2").arg(l.price).arg(l.shown);
    broken << QStringLiteral("[deal at a level not shown] %1; the latest quote shows %2 %3")
                  .arg(deal, order.direction == 1 ? QStringLiteral("asks") : QStringLiteral("bids"),
                       shown.isEmpty() ? QStringLiteral("none") : shown.join(u' '));
  } else {
    if (level->taken + quantity > level->shown)
      broken << QStringLiteral("[deal beyond the level] %1; the level showed %2, of which %3 were dealt before")
                    .arg(deal)
                    .arg(level->shown)
                    .arg(level->taken);
    // Deals on one level add up: with 300 shown, fills of 200 and 200 break the rule at the
    // second, though each alone would fit.
    level->taken += quantity;
    // From here the level's exact price is used, which drops the rounding noise of a price read
    // back from an average.
    price = level->price;
  }
  if (!order.closes() &&
      (order.direction == 1 ? price > order.price + kPriceTolerance : price < order.price - kPriceTolerance))
    broken << QStringLiteral("[deal beyond the limit] %1; its limit is %2").arg(deal).arg(order.price);

  Customer& mine = customers_[uid];
  Position& p = mine.positions[s->id];
  const qint64 before = p.count;
  const qint64 moved = order.direction == 1 ? quantity : -quantity;
  // True when the deal goes against the held side, such as a sell from a long position or a buy
  // against a short one.
  const bool reduces = before != 0 && (before > 0) != (moved > 0);
  if (order.closes() && (!reduces || quantity > qAbs(before)))
    broken << QStringLiteral("[close crosses zero] %1; the position was %2, is now %3")
                  .arg(deal)
                  .arg(before)
                  .arg(before + moved);
  // The deal's result against the average of the side it closes, once; what
  // crosses zero opens the other side at the deal's price.
  const qint64 closed = reduces ? std::min(qAbs(before), quantity) : 0;
  // The last factor turns the sign for shorts: 200 short at 10, bought back at 9, gives (9 - 10) *
  // 200 * -1 = 200.
  const double realised = closed > 0 ? toCents((price - p.avgPrice) * double(closed) * (before > 0 ? 1 : -1)) : 0;
  const qint64 after = before + moved;
  // Adding to a side blends the averages: 100 at 10 plus 300 at 12 gives 11.5. Selling 500 out of
  // 300 held leaves 200 short at the deal's price, and a partial close keeps the old average.
  if (!reduces)
    p.avgPrice = (p.avgPrice * double(qAbs(before)) + price * double(quantity)) / double(qAbs(after));
  else if (closed < quantity)
    p.avgPrice = price;
  p.count = after;
  // A flat position must go, since checkPositions compares a missing served position with count 0
  // and average 0, and the old average would not match. `p` refers to the erased entry and must
  // not be used after this.
  if (after == 0) mine.positions.erase(s->id);
  mine.money[s->unit].realised += realised - toCents(std::max(kMinimumFee, price * double(quantity) * kFeeRate));
  return broken;
}

QStringList BookRunModel::check(const Served& served) const {
  QStringList broken;
  for (const auto& [uid, c] : served) {
    for (const QString& path : c.unreadable)
      broken << QStringLiteral("[unreadable record] the client cannot read %1's reply of %2").arg(uid).arg(path);
    checkPositions(c, broken);
    checkPrincipal(c, broken);
    checkCash(c, broken);
    checkListed(c, broken);
  }
  return broken;
}

// Each position is what its deals made it.
void BookRunModel::checkPositions(const ServedCustomer& c, QStringList& broken) const {
  const Customer& mine = customers_.at(c.uid);
  std::map<qint64, std::pair<qint64, double>> servedPositions;
  for (const StockPositionInfo& p : c.positions) servedPositions[p.stockId] = {p.holdCount, p.avgPrice};
  std::map<qint64, std::pair<qint64, double>> dealt;
  for (const auto& [id, p] : mine.positions) dealt[id] = {p.count, p.avgPrice};
  for (const auto& [id, p] : dealt) {
    const auto found = servedPositions.find(id);
    const auto [count, average] = found == servedPositions.end() ? std::pair<qint64, double>{0, 0} : found->second;
    // The tolerance is relative above an average of 1 and absolute below it: 0.00025 for an
    // average of 250, 0.000001 for one of 0.5.
    if (count != p.first || std::abs(average - p.second) > 1e-6 * std::max(1.0, std::abs(p.second)))
      broken << QStringLiteral("[position] %1 holds %2 of %3 at %4 as served; its deals make %5 at %6")
                    .arg(c.uid)
                    .arg(count)
                    .arg(nameOf(id))
                    .arg(average)
                    .arg(p.first)
                    .arg(p.second);
  }
  // The loop above starts from the model's positions, so served ones the model lacks are found
  // only here.
  for (const auto& [id, p] : servedPositions)
    if (!dealt.count(id))
      broken << QStringLiteral("[position] %1 holds %2 of %3 as served; its deals leave none")
                    .arg(c.uid)
                    .arg(p.first)
                    .arg(nameOf(id));
}

QString BookRunModel::nameOf(qint64 stockId) const {
  const RunSecurity* s = BookRun::find(securities_, stockId);
  return s ? s->code : QString::number(stockId);
}

// The client's own asset computation over the served positions and units.
void BookRunModel::checkPrincipal(const ServedCustomer& c, QStringList& broken) const {
  MainState state;
  for (const StockPositionInfo& p : c.positions) state.positionMap.putIfAbsent(p);
  for (const UnitAssetInfo& u : c.units) state.storeUnit(u);
  if (!AssetCalculation::calculationStockInitYK(state, rates_))
    AssetCalculation::dynamicCalculationAssets(state, rates_);
  // The computed members are references into `state`, which must outlive the rows. A unit the
  // customer lacks is a null pointer, and its row is skipped.
  const struct {
    const char* name;
    const UnitAssetInfo& computed;
    const UnitAssetInfo* served;
  } rows[] = {{"HKD", state.stockUnitAssetInfoHKD, c.unit(QStringLiteral("HKD"))},
              {"CNH", state.stockUnitAssetInfoCNH, c.unit(QStringLiteral("CNH"))},
              {"wallet", state.stockUnitAssetInfoWallet, c.wallet()}};
  for (const auto& row : rows)
    if (row.served && !sameAmount(row.served->fycash, row.computed.fycash))
      broken << QStringLiteral("[available principal] %1 %2: served fycash %3, the client computes %4")
                    .arg(c.uid)
                    .arg(QLatin1String(row.name), amountText(row.served->fycash), amountText(row.computed.fycash));
}

// Cash moves by fees, realised results, deposits and transfers between
// units alone, and the transfers cancel out at the wallet's rates.
void BookRunModel::checkCash(const ServedCustomer& c, QStringList& broken) const {
  const Customer& mine = customers_.at(c.uid);
  double transfersInHkd = 0;
  for (const UnitAssetInfo& u : c.units) {
    if (u.unitid == 0 || !mine.money.count(u.currency)) continue;
    const Money& m = mine.money.at(u.currency);
    // Transfers are taken from the served record itself, so a wrong one can still balance its own
    // unit; the sum over all units below is what catches it.
    const double transfers = u.totalTransfercash - m.startTransfers;
    const double expected = m.startCash + m.realised + m.deposited + transfers;
    if (!sameAmount(u.realcash, expected))
      broken << QStringLiteral(
                    "[cash] %1 %2: served realcash %3; the start's %4, results less fees %5, deposits %6 "
                    "and transfers %7 make %8")
                    .arg(c.uid)
                    .arg(u.currency, amountText(u.realcash), amountText(m.startCash), amountText(m.realised),
                         amountText(m.deposited), amountText(transfers), amountText(expected));
    const double rate = u.currency == QLatin1String("HKD")
                            ? 1
                            : calculation_fund::getOptionRate(rates_, u.currency, QStringLiteral("SELL"));
    // For example, 1,090 HKD out and 1,000 CNH in cancel out at a rate of 1.09.
    transfersInHkd += transfers * rate;
  }
  if (!sameAmount(transfersInHkd, 0))
    broken << QStringLiteral("[cash] %1's transfers between units add up to %2 HKD")
                  .arg(c.uid)
                  .arg(amountText(transfersInHkd));
}

// The open-orders list shows every order the pushes left open, with what is left of it.
void BookRunModel::checkListed(const ServedCustomer& c, QStringList& broken) const {
  // The list is optional in a reading; when it was not read, there is nothing to compare.
  if (!c.listed) return;
  std::map<qint64, qint64> listed;
  for (const EntrustInfo& e : *c.listed)
    if (EntrustInfo::isCancelableStatus(e.status)) listed[e.orderNo] = e.orderAmount - e.dealAmount;
  std::map<qint64, qint64> pushed;
  for (const auto& [no, o] : c.orders)
    if (o.open()) pushed[no] = o.remaining();
  // The maps are compared whole, so a missing order, an extra one and a wrong remainder all show
  // up.
  if (listed != pushed) {
    QStringList l, p;
    for (const auto& [no, left] : listed) l << QStringLiteral("#%1 (%2 left)").arg(no).arg(left);
    for (const auto& [no, left] : pushed) p << QStringLiteral("#%1 (%2 left)").arg(no).arg(left);
    broken << QStringLiteral("[open orders] %1's list shows %2 open; the pushes left %3 open")
                  .arg(c.uid)
                  .arg(l.isEmpty() ? QStringLiteral("none") : l.join(u' '),
                       p.isEmpty() ? QStringLiteral("none") : p.join(u' '));
  }
}
