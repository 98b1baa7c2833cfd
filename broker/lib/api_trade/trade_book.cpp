/*
 * Keeps each customer's orders, deals, positions and currency units in memory and pushes messages
 * when they change. Access goes through customer(), which seeds a missing book and opens a new day
 * once the old one has ended. addOrder(), fill() and cancel() share one pattern: note the rest of
 * the lending line, change the book, push what changed, and push the line's rest if it moved.
 * addOrder() and fill() call cover() before pushing, so that shortages are balanced between units
 * before clients are told.
 */
#include "api_trade/trade_book.h"

#include "api_trade/asset_figures.h"
#include "api_trade/open_claims.h"
#include "api_trade/trade_seed.h"
#include "api_trade/trading_rules.h"
#include "broker_clock.h"
#include "local_broker.h"
#include "market/market_figures.h"
#include "universe/security_master.h"

#include "services/protobuf/trade_message.pb.h"
#include "utils/seams/clock.h"

#include <algorithm>
#include <cmath>

TradeBook& TradeBook::of(LocalBroker& broker) {
  TradeBook& book = broker.component<TradeBook>();
  if (!book.clock_) {
    book.broker_ = &broker;
    book.clock_ = &BrokerClock::of(broker);
  }
  return book;
}

qint64 TradeBook::now() const { return clock_ ? clock_->nowMs() : Seams::clock().nowMs(); }

// Days open lazily, at the first access at or after dayEndsMs. A book left idle for several days
// is opened once, for the present day, as openDay() sets the end from the current time.
CustomerBook& TradeBook::customer(qint64 uid) {
  auto it = books_.find(uid);
  if (it == books_.end())
    it = books_.insert(uid, TradeSeed::forCustomer(uid, now()));
  else if (now() >= it->dayEndsMs)
    openNewDay(*it);
  return *it;
}

// The closes are renewed first, because openDay() values the holdings at lastClose. A position
// with valuedAt 0 keeps the close it has.
void TradeBook::openNewDay(CustomerBook& book) {
  const qint64 nowMs = now();
  // Each priced holding opens the day at its security's previous close.
  for (BookPosition& p : book.positions)
    if (const UniverseRecord* s = SecurityMaster::instance().byId(p.stockId); s && p.valuedAt != 0)
      p.lastClose = MarketFigures::snapshot(*s, nowMs).preClose;
  book.openDay(nowMs);
}

namespace {

// The state a lending-quota push names for a line that still lends (the
// client toasts only an expired one, 3).
constexpr int kLineInForce = 1;

// The unit currency of a book's security (HKD when the universe lacks it).
QString unitCurrencyOfId(qint64 stockId) {
  const UniverseRecord* s = SecurityMaster::instance().byId(stockId);
  return s ? AssetFigures::unitCurrencyOf(*s) : QStringLiteral("HKD");
}

BookUnit* unitOfCurrency(CustomerBook& book, const QString& currency) {
  for (BookUnit& u : book.units)
    if (u.currency == currency) return &u;
  return nullptr;
}

}  // namespace

// Fixes the opening figures. A long of 1000 with average 50 and last close 52 adds 2000 to its
// unit, a short of the same size takes 2000 away; with cash 100000 and 500 frozen, the long gives
// a lastDayCash of 101500.
void CustomerBook::openDay(qint64 nowMs) {
  QHash<QString, double> resultAtOpen;  // by unit currency
  for (BookPosition& p : positions) {
    p.beginCount = p.signedCount();
    p.todayBuyValue = 0;
    resultAtOpen[unitCurrencyOfId(p.stockId)] += (p.lastClose - p.avgPrice) * double(p.beginCount);
  }
  for (BookUnit& u : units) {
    u.lastDayCash = u.cash + resultAtOpen.value(u.currency) - u.frozen;
    u.lastDayFrozen = u.frozen;
    u.todayDeposits = u.todayWithdrawals = u.todayTransfers = 0;
  }
  const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
  // The next local midnight, past nowMs, so that customer() doesn't open the same day again.
  dayEndsMs = QDateTime(today.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
}

QList<qint64> TradeBook::customerIds() const {
  QList<qint64> ids = books_.keys();
  std::sort(ids.begin(), ids.end());
  return ids;
}

double TradeBook::feeOf(double amount) { return std::round(std::max(kMinimumFee, amount * kFeeRate) * 100) / 100; }

void TradeBook::push(qint64 uid, quint8 type, const QByteArray& body) {
  if (pusher_) pusher_(uid, type, body);
}

void TradeBook::pushOrder(qint64 uid, const BookOrder& o) {
  OrderInfo info;
  const UniverseRecord* s = SecurityMaster::instance().byId(o.stockId);
  info.set_unitid(o.unitId);
  info.set_orderdirection(int(o.tradeFlag));
  info.set_stockcode(s ? s->code.toStdString() : std::string());
  info.set_orderprice(o.price);
  info.set_orderno(o.orderNo);
  info.set_ordertype(int(o.orderType));
  info.set_dealprice(o.avgPrice);
  info.set_orderamount(int(o.amount));
  info.set_dealamount(int(o.dealt));
  // Statuses 8 and 9 are the two cancel() sets. An order for 1000 with 300 dealt then reports 700
  // cancelled; in other states the undealt rest isn't counted.
  const bool cancelled = o.status == QLatin1String("8") || o.status == QLatin1String("9");
  info.set_canceledamount(cancelled ? int(o.amount - o.dealt) : 0);
  info.set_createtime(o.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
  info.set_lastdealtime(o.modified.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
  info.set_orderstatus(o.status.toInt());
  info.set_stockid(o.stockId);
  info.set_ordermemo(o.memo.toStdString());
  info.set_userid(uid);
  push(uid, ST_MSG_ORDER, QByteArray::fromStdString(info.SerializeAsString()));
}

qint64 TradeBook::addOrder(qint64 uid, BookOrder order) {
  CustomerBook& book = customer(uid);
  // Read before the order is in the book, since the order itself may use up part of the line.
  const std::optional<qint64> restBefore = lineRestOf(uid, order.stockId);
  if (order.orderNo == 0) order.orderNo = nextOrderNo_++;
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(now());
  if (!order.created.isValid()) order.created = at;
  if (!order.modified.isValid()) order.modified = at;
  if (order.status.isEmpty()) order.status = QStringLiteral("2");
  book.orders << order;
  const BookOrder& added = book.orders.last();
  // What it holds, or adds to its security's short-sale hold, may take a
  // unit under zero.
  cover(book);
  pushOrder(uid, added);
  pushClaimed(uid, added);
  push(uid, ST_MSG_ASSET);
  pushLineRest(uid, added.stockId, restBefore);
  return added.orderNo;
}

std::optional<qint64> TradeBook::lineRestOf(qint64 uid, qint64 stockId) const {
  const CustomerBook& book = customer(uid);
  for (const LendingLine& line : book.lending)
    if (line.stockId == stockId) return OpenClaims(book, stockId).lineRest();
  return std::nullopt;
}

void TradeBook::pushLineRest(qint64 uid, qint64 stockId, std::optional<qint64> before) {
  if (!before || lineRestOf(uid, stockId) == before) return;
  RqChangeMsg change;
  change.set_stockid(stockId);
  change.set_rqstate(kLineInForce);
  if (const UniverseRecord* s = SecurityMaster::instance().byId(stockId)) {
    change.set_stockcode(s->code.toStdString());
    change.set_stockname(s->name.toStdString());
  }
  push(uid, ST_MSG_RQ_CHANGE, QByteArray::fromStdString(change.SerializeAsString()));
}

void TradeBook::pushClaimed(qint64 uid, const BookOrder& o) {
  const BookPosition* held = position(uid, o.stockId);
  // A sell against a long or a buy against a short claims held shares, so the position is pushed;
  // an order on the holding's own side isn't a reason to.
  if (held && held->openType != o.tradeFlag) push(uid, ST_MSG_POSITION);
}

void TradeBook::releaseHold(BookOrder& o, qint64 shares) {
  if (o.held == 0 || shares <= 0) return;
  // The hold shrinks in proportion: 1000 held for 400 shares gives up 250 when 100 are released.
  // Taking the whole at or above heldFor leaves no rounding residue and avoids dividing by zero.
  const double part = shares >= o.heldFor ? o.held : o.held * double(shares) / double(o.heldFor);
  o.held -= part;
  o.heldFor = std::max<qint64>(0, o.heldFor - shares);
}

void TradeBook::cover(CustomerBook& book) {
  if (!broker_) return;
  const AssetFigures figures(*broker_);
  for (BookUnit& needy : book.units) {
    const double lacking = -figures.unit(book, needy).fycash;
    if (lacking <= 0) continue;
    // Whole cents into the needy unit, so that it shows no "-0.00".
    double wantedHkd = std::ceil(lacking * 100 - 1e-6) / 100 * AssetFigures::walletRate(needy.currency);
    for (BookUnit& giver : book.units) {
      if (&giver == &needy || wantedHkd <= 0) continue;
      const double spareHkd = figures.unit(book, giver).fycash * AssetFigures::walletRate(giver.currency);
      const double movedHkd = std::min(wantedHkd, spareHkd);
      if (movedHkd <= 0) continue;
      // Both sides move the same HKD value, each in its own currency: 780 HKD is 100 in a unit
      // whose wallet rate is 7.8. The giver's transfer totals fall by what it gives.
      for (auto [unit, sign] : {std::pair{&giver, -1.0}, std::pair{&needy, 1.0}}) {
        const double amount = sign * movedHkd / AssetFigures::walletRate(unit->currency);
        unit->cash += amount;
        unit->transfersIn += amount;
        unit->todayTransfers += amount;
      }
      wantedHkd -= movedHkd;
    }
  }
}

const BookOrder* TradeBook::order(qint64 uid, qint64 orderNo) const {
  for (const BookOrder& o : customer(uid).orders)
    if (o.orderNo == orderNo) return &o;
  return nullptr;
}

const BookPosition* TradeBook::position(qint64 uid, qint64 stockId) const {
  for (const BookPosition& p : customer(uid).positions)
    if (p.stockId == stockId) return &p;
  return nullptr;
}

const BookUnit* TradeBook::unitFor(qint64 uid, const QString& currency) const {
  const QString wanted = AssetFigures::unitCurrencyOf(currency);
  for (const BookUnit& u : customer(uid).units)
    if (u.currency == wanted) return &u;
  return nullptr;
}

// Sums orders by the algo's uid, cancelled ones included. The price is weighted by dealt shares:
// 200 at 10 and 100 at 13 average 11. Without a deal avgPrice keeps its default.
CustomerBook::AlgoProgress CustomerBook::progressOf(const BookAlgo& algo) const {
  AlgoProgress progress;
  double paid = 0;
  for (const BookOrder& o : orders) {
    if (o.algoId != algo.uid()) continue;
    progress.ordered += o.amount;
    progress.filled += o.dealt;
    paid += o.avgPrice * double(o.dealt);
  }
  if (progress.filled > 0) progress.avgPrice = paid / double(progress.filled);
  return progress;
}

std::optional<QString> TradeBook::stopAlgo(qint64 uid, std::optional<qint64> id, bool cancelOrders) {
  CustomerBook& book = customer(uid);
  BookAlgo* algo = nullptr;
  for (BookAlgo& a : book.algos)
    if (id && a.idKnown && a.id == *id) algo = &a;
  if (!algo) return QStringLiteral("算法单不存在");
  if (algo->status != QLatin1String("1") && algo->status != QLatin1String("2"))
    return QStringLiteral("算法单已结束，不能终止");
  algo->status = cancelOrders ? QStringLiteral("5") : QStringLiteral("4");
  algo->statusName = cancelOrders ? QStringLiteral("已终止并撤单") : QStringLiteral("已终止");
  if (cancelOrders && algo->uidKnown) {
    // The numbers are gathered before cancelling, because cancel() changes the orders this loop
    // tests.
    QList<qint64> open;
    for (const BookOrder& o : book.orders)
      if (o.algoId == algo->uid() && o.isOpen()) open << o.orderNo;
    for (qint64 orderNo : open) cancel(uid, orderNo, QStringLiteral("算法单终止撤单"));
  }
  return std::nullopt;
}

// Books one execution: order, deal, position, then cash, then the pushes. A closed or unknown
// order, or a quantity outside 1 to the undealt rest, returns nothing and leaves the order as it
// was. The deal may be smaller than asked when a close meets a smaller position.
std::optional<BookDeal> TradeBook::fill(qint64 uid, qint64 orderNo, qint64 quantity, double price) {
  CustomerBook& book = customer(uid);
  BookOrder* o = nullptr;
  for (BookOrder& candidate : book.orders)
    if (candidate.orderNo == orderNo) o = &candidate;
  if (!o || !o->isOpen() || quantity <= 0 || quantity > o->amount - o->dealt) return std::nullopt;
  const std::optional<qint64> restBefore = lineRestOf(uid, o->stockId);
  if (o->closes()) {
    // At most what the position holds on the side the close reduces.
    const OpenClaims claims(book, o->stockId);
    quantity = std::min(quantity, o->tradeFlag == 2 ? claims.longCount() : claims.shortCount());
    if (quantity <= 0) {
      cancelSpentCloses(uid, o->stockId);
      return std::nullopt;
    }
  }
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(now());
  // Must run before dealt grows. With 100 dealt at 10, another 300 at 12 gives 11.5.
  o->avgPrice = (o->avgPrice * double(o->dealt) + price * double(quantity)) / double(o->dealt + quantity);
  o->dealt += quantity;
  o->status = o->dealt == o->amount ? QStringLiteral("7") : QStringLiteral("3");
  o->modified = at;

  BookDeal deal;
  deal.dealNo = nextDealNo_++;
  deal.orderNo = orderNo;
  deal.stockId = o->stockId;
  deal.tradeFlag = o->tradeFlag;
  deal.quantity = quantity;
  deal.price = price;
  // The fee is per deal, so each partial fill pays at least the minimum.
  deal.fee = feeOf(price * double(quantity));
  deal.time = at;
  book.deals << deal;

  // The position: a buy adds to a long one, a sell takes from it (or opens a short one).
  const qint64 signedQuantity = o->tradeFlag == 1 ? quantity : -quantity;
  BookPosition* held = nullptr;
  for (BookPosition& p : book.positions)
    if (p.stockId == o->stockId) held = &p;
  if (!held) {
    BookPosition p;
    p.stockId = o->stockId;
    p.no = QStringLiteral("P%1").arg(deal.dealNo);
    p.openType = signedQuantity > 0 ? 1 : 2;
    p.avgPrice = price;
    p.valuedAt = price;
    const UniverseRecord* s = SecurityMaster::instance().byId(o->stockId);
    p.lastClose = s ? MarketFigures::snapshot(*s, now()).preClose : price;
    if (s) p.stockType = TradingRules::stockTypeOf(*s);
    book.positions << p;
    held = &book.positions.last();
  }
  const qint64 before = held->signedCount();
  const qint64 after = before + signedQuantity;
  // What the deal closes of the position realises its result against the
  // average, once; what it takes beyond zero opens the other side at its price.
  const bool reduces = before != 0 && (before > 0) != (signedQuantity > 0);
  // Selling 500 from a long of 300 gives before 300, after -200 and closed 300; the other 200 open
  // a short.
  const qint64 closed = reduces ? std::min(qAbs(before), quantity) : 0;
  if (closed > 0) {
    book.deals.last().profit =
        std::round((price - held->avgPrice) * double(closed) * (before > 0 ? 1 : -1) * 100) / 100;
  }
  // Adding averages by size: 100 at 10 plus 100 at 12 gives 11. A reduction that stays on its side
  // keeps the average, and one that crosses zero restarts it at the deal price.
  if (!reduces)
    held->avgPrice = (held->avgPrice * double(qAbs(before)) + price * double(quantity)) / double(qAbs(after));
  else if (closed < quantity)
    held->avgPrice = price;
  held->todayBuyValue += price * double(signedQuantity);
  held->count = qAbs(after);
  held->openType = after >= 0 ? 1 : 2;
  held->valuedAt = price;
  // Removal comes after the last use of held, which points into this list.
  if (after == 0) book.positions.removeIf([&](const BookPosition& p) { return p.stockId == o->stockId; });
  releaseHold(*o, o->dealt == o->amount ? o->heldFor : quantity);

  // The money, on the unit of the security's money: the fee, and what the
  // deal realised; the position's margin leaves the available principal
  // through the figures worked out from it.
  if (BookUnit* unit = unitOfCurrency(book, unitCurrencyOfId(o->stockId)))
    unit->cash += book.deals.last().profit - deal.fee;
  cover(book);
  pushOrder(uid, *o);
  push(uid, ST_MSG_POSITION);
  push(uid, ST_MSG_ASSET);
  pushLineRest(uid, o->stockId, restBefore);
  const BookDeal booked = book.deals.last();
  // Comes last, so each cancel measures the lending rest from the state already pushed.
  cancelSpentCloses(uid, booked.stockId);
  return booked;
}

// Cancels open closes in a security whose side has no shares left: sells when the long is gone,
// buys when the short is.
void TradeBook::cancelSpentCloses(qint64 uid, qint64 stockId) {
  const OpenClaims claims(customer(uid), stockId);
  QList<qint64> spent;
  for (const BookOrder& o : customer(uid).orders)
    if (o.stockId == stockId && o.closes() && o.isOpen() &&
        (o.tradeFlag == 2 ? claims.longCount() : claims.shortCount()) == 0)
      spent << o.orderNo;
  for (qint64 orderNo : spent) cancel(uid, orderNo, QStringLiteral("持仓已平"));
}

bool TradeBook::cancel(qint64 uid, qint64 orderNo, const QString& memo) {
  for (BookOrder& o : customer(uid).orders) {
    if (o.orderNo != orderNo) continue;
    if (!o.isOpen()) return false;
    // Read while the order is still open, because the status change below may alter what it
    // claims.
    const std::optional<qint64> restBefore = lineRestOf(uid, o.stockId);
    // A sale's cancel may give back part of its security's short-sale hold.
    const bool held = o.held != 0 || o.tradeFlag == 2;
    releaseHold(o, o.heldFor);
    // Set before pushOrder(), which reads it for the cancelled amount; 9 means part was dealt, 8
    // none.
    o.status = o.dealt > 0 ? QStringLiteral("9") : QStringLiteral("8");
    o.memo = memo;
    o.modified = QDateTime::fromMSecsSinceEpoch(now());
    push(uid, ST_MSG_STATE);
    pushOrder(uid, o);
    pushClaimed(uid, o);
    if (held) push(uid, ST_MSG_ASSET);
    pushLineRest(uid, o.stockId, restBefore);
    return true;
  }
  return false;
}

// Raises frozen and leaves cash alone; 12345 cents freeze 123.45. False when the customer has no
// unit in that exact currency.
bool TradeBook::withhold(qint64 uid, const QString& currency, qint64 cents) {
  BookUnit* unit = unitOfCurrency(customer(uid), currency);
  if (!unit) return false;
  unit->frozen += double(cents) / 100;
  push(uid, ST_MSG_ASSET);
  return true;
}

// A delta of -500 lowers cash and netDeposits by 500 and raises todayWithdrawals by 500, as both
// day totals count up.
bool TradeBook::changeCash(qint64 uid, qint64 unitId, double delta) {
  for (BookUnit& u : customer(uid).units) {
    if (u.unitId != unitId) continue;
    u.cash += delta;
    u.netDeposits += delta;
    (delta >= 0 ? u.todayDeposits : u.todayWithdrawals) += std::abs(delta);
    push(uid, ST_MSG_ASSET);
    return true;
  }
  return false;
}
