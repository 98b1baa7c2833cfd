#include "api_trade/trade_book.h"

#include "api_trade/trade_seed.h"
#include "broker_clock.h"
#include "local_broker.h"
#include "universe/security_master.h"

#include "services/protobuf/trade_message.pb.h"
#include "utils/seams/clock.h"

#include <algorithm>
#include <cmath>

TradeBook& TradeBook::of(LocalBroker& broker) {
  TradeBook& book = broker.component<TradeBook>();
  if (!book.clock_) book.clock_ = &BrokerClock::of(broker);
  return book;
}

qint64 TradeBook::now() const { return clock_ ? clock_->nowMs() : Seams::clock().nowMs(); }

CustomerBook& TradeBook::customer(qint64 uid) {
  auto it = books_.find(uid);
  if (it == books_.end()) it = books_.insert(uid, TradeSeed::forCustomer(uid, now()));
  return *it;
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
  if (order.orderNo == 0) order.orderNo = nextOrderNo_++;
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(now());
  if (!order.created.isValid()) order.created = at;
  if (!order.modified.isValid()) order.modified = at;
  if (order.status.isEmpty()) order.status = QStringLiteral("2");
  book.orders << order;
  BookOrder& added = book.orders.last();
  moveHold(book, added, 1, 1);
  pushOrder(uid, added);
  push(uid, ST_MSG_ASSET);
  return added.orderNo;
}

void TradeBook::moveHold(CustomerBook& book, BookOrder& o, double fraction, int sign) {
  if (o.heldHkd == 0 && o.heldLocal == 0) return;
  const double hkd = o.heldHkd * fraction;
  const double local = o.heldLocal * fraction;
  for (BookUnit& u : book.units) {
    if (u.unitId == 0)
      u.held += sign * hkd;
    else if (u.unitId == o.unitId)
      u.held += sign * local;
  }
  if (sign < 0) {
    o.heldHkd -= hkd;
    o.heldLocal -= local;
  }
}

const BookOrder* TradeBook::order(qint64 uid, qint64 orderNo) const {
  for (const BookOrder& o : customer(uid).orders)
    if (o.orderNo == orderNo) return &o;
  return nullptr;
}

const BookUnit* TradeBook::wallet(qint64 uid) const {
  for (const BookUnit& u : customer(uid).units)
    if (u.unitId == 0) return &u;
  return nullptr;
}

const BookPosition* TradeBook::position(qint64 uid, qint64 stockId) const {
  for (const BookPosition& p : customer(uid).positions)
    if (p.stockId == stockId) return &p;
  return nullptr;
}

namespace {

qint64 longHolding(const CustomerBook& book, qint64 stockId) {
  for (const BookPosition& p : book.positions)
    if (p.stockId == stockId && p.openType == 1) return p.count;
  return 0;
}

}  // namespace

qint64 CustomerBook::openSellQuantity(qint64 stockId) const {
  qint64 selling = 0;
  for (const BookOrder& o : orders)
    if (o.stockId == stockId && o.tradeFlag == 2 && o.isOpen()) selling += o.amount - o.dealt;
  return selling;
}

qint64 CustomerBook::availableToSell(qint64 stockId) const {
  return std::max<qint64>(0, longHolding(*this, stockId) - openSellQuantity(stockId));
}

qint64 CustomerBook::borrowedByOpenSells(qint64 stockId) const {
  return std::max<qint64>(0, openSellQuantity(stockId) - longHolding(*this, stockId));
}

const BookUnit* TradeBook::unitFor(qint64 uid, const QString& currency) const {
  const QString wanted = currency == QLatin1String("CNY") ? QStringLiteral("CNH") : currency;
  for (const BookUnit& u : customer(uid).units)
    if (u.unitId != 0 && u.currency == wanted) return &u;
  return nullptr;
}

qint64 TradeBook::lendingAvailable(qint64 uid, qint64 stockId) const {
  for (const LendingLine& line : customer(uid).lending)
    if (line.stockId == stockId) return std::max<qint64>(0, line.available);
  return 0;
}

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
    QList<qint64> open;
    for (const BookOrder& o : book.orders)
      if (o.algoId == algo->uid() && o.isOpen()) open << o.orderNo;
    for (qint64 orderNo : open) cancel(uid, orderNo, QStringLiteral("算法单终止撤单"));
  }
  return std::nullopt;
}

std::optional<BookDeal> TradeBook::fill(qint64 uid, qint64 orderNo, qint64 quantity, double price) {
  CustomerBook& book = customer(uid);
  BookOrder* o = nullptr;
  for (BookOrder& candidate : book.orders)
    if (candidate.orderNo == orderNo) o = &candidate;
  if (!o || !o->isOpen() || quantity <= 0 || quantity > o->amount - o->dealt) return std::nullopt;
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(now());
  moveHold(book, *o, double(quantity) / double(o->amount - o->dealt), -1);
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
    p.lastClose = price;
    book.positions << p;
    held = &book.positions.last();
  }
  const qint64 before = held->openType == 1 ? held->count : -held->count;
  const qint64 after = before + signedQuantity;
  // What the deal closes of the holding realises its result against the average cost.
  const qint64 closed = (before > 0) == (signedQuantity > 0) ? 0 : std::min(qAbs(before), quantity);
  if (closed > 0) {
    book.deals.last().profit =
        std::round((price - held->avgPrice) * double(closed) * (before > 0 ? 1 : -1) * 100) / 100;
  }
  if (before == 0 || (before > 0) == (signedQuantity > 0))
    held->avgPrice = (held->avgPrice * double(qAbs(before)) + price * double(quantity)) / double(qAbs(after));
  held->count = qAbs(after);
  held->openType = after >= 0 ? 1 : 2;
  held->valuedAt = price;
  if (after == 0) book.positions.removeIf([&](const BookPosition& p) { return p.stockId == o->stockId; });

  // The money moves on the order's unit and, in HKD, on the wallet.
  const double paid = double(signedQuantity) * price + deal.fee;
  for (BookUnit& u : book.units) {
    if (u.unitId == o->unitId)
      u.cash -= paid * o->rateToUnit;
    else if (u.unitId == 0)
      u.cash -= paid * o->rateToHkd;
  }
  pushOrder(uid, *o);
  push(uid, ST_MSG_POSITION);
  push(uid, ST_MSG_ASSET);
  return deal;
}

bool TradeBook::cancel(qint64 uid, qint64 orderNo, const QString& memo) {
  for (BookOrder& o : customer(uid).orders) {
    if (o.orderNo != orderNo) continue;
    if (!o.isOpen()) return false;
    const bool held = o.heldHkd != 0 || o.heldLocal != 0;
    moveHold(customer(uid), o, 1, -1);
    o.status = o.dealt > 0 ? QStringLiteral("9") : QStringLiteral("8");
    o.memo = memo;
    o.modified = QDateTime::fromMSecsSinceEpoch(now());
    push(uid, ST_MSG_STATE);
    pushOrder(uid, o);
    if (held) push(uid, ST_MSG_ASSET);
    return true;
  }
  return false;
}

bool TradeBook::withhold(qint64 uid, const QString& currency, qint64 cents) {
  for (BookUnit& u : customer(uid).units) {
    if (u.unitId == 0 || u.currency != currency) continue;
    u.held += double(cents) / 100;
    push(uid, ST_MSG_ASSET);
    return true;
  }
  return false;
}

bool TradeBook::changeCash(qint64 uid, qint64 unitId, double delta) {
  for (BookUnit& u : customer(uid).units) {
    if (u.unitId != unitId) continue;
    u.cash += delta;
    push(uid, ST_MSG_ASSET);
    return true;
  }
  return false;
}
