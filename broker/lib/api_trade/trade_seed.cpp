#include "api_trade/trade_seed.h"

#include "api_trade/asset_figures.h"
#include "api_trade/trading_rules.h"
#include "market/market_calendar.h"
#include "market/market_figures.h"
#include "market/price_path.h"
#include "market/tick_ladder.h"
#include "universe/security_master.h"

#include <cmath>
#include <functional>

namespace {

const SecurityMaster& master() { return SecurityMaster::instance(); }

// The first listed Hong Kong stock from `fromCode` on that `matches`.
const UniverseRecord& firstHongKong(const QString& fromCode,
                                    const std::function<bool(const UniverseRecord&)>& matches) {
  for (const UniverseRecord& s : master().all())
    if (s.kind == UniverseRecord::Kind::Stock && s.type == 1 && s.state == 1 && s.code >= fromCode && matches(s))
      return s;
  return *master().byInnerCode(QStringLiteral("00700_XHKG"));
}

double round2(double v) { return std::round(v * 100) / 100; }

BookPosition position(const UniverseRecord& s, const char* no, qint64 openType, qint64 count, double avgShare,
                      qint64 nowMs) {
  const MarketFigures::Snapshot snap = MarketFigures::snapshot(s, nowMs);
  BookPosition p;
  p.stockId = s.id;
  p.no = QString::fromLatin1(no);
  p.openType = openType;
  p.count = count;
  p.valuedAt = snap.last;
  p.lastClose = snap.preClose;
  p.avgPrice = TickLadder::round(s, snap.last * avgShare);
  p.stockType = TradingRules::stockTypeOf(s);
  return p;
}

BookOrder order(qint64 orderNo, const UniverseRecord& s, qint64 tradeFlag, const char* status, qint64 amount,
                qint64 dealt, double price, const QDateTime& at, qint64 unitId) {
  BookOrder o;
  o.orderNo = orderNo;
  o.unitId = unitId;
  o.stockId = s.id;
  o.tradeFlag = tradeFlag;
  o.status = QString::fromLatin1(status);
  o.amount = amount;
  o.dealt = dealt;
  o.price = price;
  o.avgPrice = dealt > 0 ? price : 0;
  o.created = at;
  o.modified = at.addSecs(60);
  return o;
}

qint64 unitOf(const CustomerBook& book, const UniverseRecord& s) {
  const QString currency = AssetFigures::unitCurrencyOf(s);
  for (const BookUnit& u : book.units)
    if (u.currency == currency) return u.unitId;
  return 0;
}

// Today's orders in the statuses the two above leave out, on the three
// markets (Hong Kong 103, Shanghai 101, Nasdaq 106), buys so that no
// holding is tied up (an open buy of the short A share would claim what a
// close of it may buy back, so the open Shanghai one is of another share);
// the filled ones with their deals and an average price.
void seedTodaysStatuses(CustomerBook& book, qint64 nowMs, qint64& orderNo, qint64& dealNo) {
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs);
  const UniverseRecord& hk = TradeSeed::heldHongKong();
  const UniverseRecord& cn = TradeSeed::shortMainland();
  const UniverseRecord& otherCn = *master().byInnerCode(QStringLiteral("600000_XSHG"));
  const UniverseRecord& us = TradeSeed::heldUs();
  struct Row {
    const UniverseRecord* s;
    const char* status;
    qint64 hands, dealtHands;
    int minutes;  // after the open
    qint64 algoId;
  };
  const Row rows[] = {
      {&hk, "1", 1, 0, 10, 0},
      {&otherCn, "4", 2, 0, 12, 0},
      {&us, "5", 1, 0, 14, 0},
      {&hk, "6", 1, 0, 16, TradeSeed::kAlgoWithOrders},
      {&cn, "7", 1, 1, 18, 0},
      {&us, "8", 2, 0, 20, 0},
      {&hk, "9", 2, 1, 22, TradeSeed::kAlgoWithOrders},
  };
  for (const Row& r : rows) {
    const UniverseRecord& s = *r.s;
    const qint64 hand = TradingRules::handOf(s);
    const double price = TickLadder::round(s, MarketFigures::snapshot(s, nowMs).last * 0.97);
    const QDateTime at(now.date(), QTime(9, 30).addSecs(60 * r.minutes));
    BookOrder o = order(orderNo++, s, 1, r.status, r.hands * hand, r.dealtHands * hand, price, at, unitOf(book, s));
    o.algoId = r.algoId;
    book.orders << o;
    if (o.dealt == 0) continue;
    BookDeal d;
    d.dealNo = dealNo++;
    d.orderNo = o.orderNo;
    d.stockId = s.id;
    d.tradeFlag = 1;
    d.quantity = o.dealt;
    d.price = price;
    d.fee = TradeBook::feeOf(price * double(o.dealt));
    d.time = o.modified;
    book.deals << d;
  }
}

// About kHistoryDays trading days of filled (and a few cancelled) orders,
// then today's: two open orders, one filled.
void seedHistory(CustomerBook& book, qint64 nowMs) {
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs);
  const QList<const UniverseRecord*> traded{&TradeSeed::heldHongKong(), &TradeSeed::heldUs(),
                                            &TradeSeed::shortMainland()};
  QList<QDate> days;
  for (QDate d = MarketCalendar::previousTradingDate(now.date()); days.size() < TradeSeed::kHistoryDays;
       d = MarketCalendar::previousTradingDate(d))
    days.prepend(d);
  qint64 orderNo = 700001;
  qint64 dealNo = 800001;
  for (qsizetype i = 0; i < days.size(); ++i) {
    const UniverseRecord& s = *traded[i % traded.size()];
    const qint64 flag = i % 2 == 0 ? 1 : 2;
    const qint64 quantity = TradingRules::handOf(s) * (1 + i % 3);
    const double price = PricePath::dayClose(s, days[i]);
    const QDateTime at(days[i], QTime(10 + int(i % 4), int(7 * i % 60)));
    const bool cancelled = i % 7 == 6;
    BookOrder o = order(orderNo++, s, flag, cancelled ? "8" : "7", quantity, cancelled ? 0 : quantity, price, at,
                        unitOf(book, s));
    book.orders << o;
    if (cancelled) continue;
    BookDeal d;
    d.dealNo = dealNo++;
    d.orderNo = o.orderNo;
    d.stockId = s.id;
    d.tradeFlag = flag;
    d.quantity = quantity;
    d.price = price;
    d.fee = TradeBook::feeOf(price * double(quantity));
    d.profit = flag == 2 ? round2(price * double(quantity) * 0.02) : 0;
    d.time = at.addSecs(30);
    book.deals << d;
  }
  const QDate today = now.date();
  const QDateTime morning(today, QTime(9, 35));
  const UniverseRecord& hk = TradeSeed::heldHongKong();
  const UniverseRecord& us = TradeSeed::heldUs();
  const double hkPrice = MarketFigures::snapshot(hk, nowMs).last;
  const double usPrice = MarketFigures::snapshot(us, nowMs).last;
  BookOrder open =
      order(orderNo++, hk, 1, "2", 1000, 0, TickLadder::round(hk, hkPrice * 0.98), morning, unitOf(book, hk));
  open.algoId = TradeSeed::kAlgoWithOrders;
  book.orders << open;
  BookOrder part = order(orderNo++, us, 2, "3", 200, 100, TickLadder::round(us, usPrice * 1.01), morning.addSecs(120),
                         unitOf(book, us));
  book.orders << part;
  BookDeal partDeal;
  partDeal.dealNo = dealNo++;
  partDeal.orderNo = part.orderNo;
  partDeal.stockId = us.id;
  partDeal.tradeFlag = 2;
  partDeal.quantity = 100;
  partDeal.price = part.price;
  partDeal.fee = 5;
  partDeal.time = part.modified;
  book.deals << partDeal;
  seedTodaysStatuses(book, nowMs, orderNo, dealNo);
}

// Algorithmic orders in each state the list tells apart: running with
// stock orders of its own ("2", the one today's seeded orders belong to),
// finished, waiting for its trigger ("1"), one without a status and without
// a uid, one without an id.
void seedAlgos(CustomerBook& book, qint64 nowMs) {
  const UniverseRecord& s = TradeSeed::heldHongKong();
  const double price = MarketFigures::snapshot(s, nowMs).last;
  const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
  struct Algo {
    qint64 id, type;
    const char *name, *status, *statusName;
    qint64 tradeType;
    bool idKnown, uidKnown;
  };
  const Algo all[] = {{1, 1, "TWAP", "2", "执行中", 1, true, true},
                      {2, 2, "VWAP", "3", "已完成", 1, true, true},
                      {3, 3, "Trigger", "1", "待触发", 1, true, true},
                      {4, 3, "Trigger", "", "已失效", 2, true, false},
                      {5, 2, "VWAP", "1", "待执行", 2, false, true}};
  for (const Algo& a : all) {
    BookAlgo algo;
    algo.id = a.id;
    algo.type = a.type;
    algo.name = QString::fromLatin1(a.name);
    algo.status = QString::fromLatin1(a.status);
    algo.statusName = QString::fromUtf8(a.statusName);
    algo.stockId = s.id;
    algo.price = price;
    algo.quantity = 1000;
    algo.tradeType = a.tradeType;
    algo.start = QDateTime(today, QTime(9, 35));
    algo.end = QDateTime(today, QTime(15, 55));
    algo.created = QDateTime(today, QTime(9, 30, 12));
    algo.idKnown = a.idKnown;
    algo.uidKnown = a.uidKnown;
    if (a.type == 3) {
      algo.triggerCondition = QStringLiteral(">=");
      algo.triggerPrice = MarketFigures::number(TickLadder::round(s, price * 1.01));
    }
    book.algos << algo;
  }
}

}  // namespace

namespace TradeSeed {

const UniverseRecord& heldHongKong() { return *master().byInnerCode(QStringLiteral("00700_XHKG")); }

const UniverseRecord& heldUs() {
  for (const UniverseRecord& s : master().all())
    if (s.kind == UniverseRecord::Kind::Stock && s.type == 2 && s.state == 1 && s.marketNo == QLatin1String("106") &&
        s.closePrice > 20)
      return s;
  return heldHongKong();
}

const UniverseRecord& shortMainland() { return *master().byInnerCode(QStringLiteral("600519_XSHG")); }

const UniverseRecord& receipt() {
  static const UniverseRecord& found = firstHongKong(
      QStringLiteral("01000"), [](const UniverseRecord& s) { return !s.stockTypeNull && s.stockType == 4; });
  return found;
}

const UniverseRecord& suspended() {
  static const UniverseRecord& found = firstHongKong(QStringLiteral("00999"), [](const UniverseRecord& s) {
    return s.id != receipt().id && s.closePrice > 1 && s.closePrice < 50;
  });
  return found;
}

const UniverseRecord& freeShares() { return *master().byInnerCode(QStringLiteral("00005_XHKG")); }

QList<const UniverseRecord*> lendingPool() {
  return {&heldHongKong(), master().byInnerCode(QStringLiteral("00005_XHKG")),
          master().byInnerCode(QStringLiteral("00388_XHKG"))};
}

CustomerBook forCustomer(qint64 uid, qint64 nowMs) {
  CustomerBook book;
  const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
  if (uid == 42) {
    book.accountNo = QStringLiteral("880001");
    book.units = {{1001, QStringLiteral("HKD"), 300000},
                  {1002, QStringLiteral("CNH"), 150000},
                  {1003, QStringLiteral("USD"), 50000}};
    book.positions = {position(heldHongKong(), "P0001", 1, 1000, 0.95, nowMs),
                      position(heldUs(), "P0002", 1, 200, 0.93, nowMs),
                      position(shortMainland(), "P0003", 2, 100, 1.02, nowMs),
                      position(receipt(), "P0004", 1, 500, 0.96, nowMs),
                      position(suspended(), "P0005", 1, 2000, 1.0, nowMs),
                      position(freeShares(), "P0006", 1, TradingRules::handOf(freeShares()) * 2, 0, nowMs)};
    BookPosition& halted = book.positions[4];
    halted.avgPrice = TickLadder::round(suspended(), halted.lastClose * 1.17);
    halted.valuedAt = 0;
    halted.stockType = 1;
    book.positions[3].stockType = 4;
    seedHistory(book, nowMs);
    seedAlgos(book, nowMs);
  } else {
    book.accountNo = QStringLiteral("88%1").arg(uid, 4, 10, QLatin1Char('0'));
    const qint64 base = uid * 100;
    // The trader's holding takes a maintenance margin of about 840,000: his
    // HKD unit holds enough for his buys to go on after it. Every other
    // customer's covers the margin of its 500 shares.
    book.units = {{base + 1, QStringLiteral("HKD"), uid == 47 ? 1500000.0 : 300000.0},
                  {base + 2, QStringLiteral("CNH"), 50000},
                  {base + 3, QStringLiteral("USD"), 20000}};
    // Every customer holds some of the Hong Kong stock, so that any main window has a position.
    book.positions = {position(heldHongKong(), "P0001", 1, uid == 47 ? 3000 : 500, 0.97, nowMs)};
  }
  // What the units hold is what was paid in; the day opens with the book as seeded.
  for (BookUnit& unit : book.units) unit.netDeposits = unit.cash;
  book.openDay(nowMs);
  for (const UniverseRecord* s : lendingPool()) {
    LendingLine line;
    line.stockId = s->id;
    line.totalCredit = 50000;
    line.available = uid == 47 && s->id == heldHongKong().id ? kTraderLending : 0;
    // The pool has lent more of the last one than its credit (the list shows
    // it below zero), and lists the middle one without its market code.
    if (s == lendingPool().last()) line.available = kOverLent;
    line.marketCodeKnown = s != lendingPool().value(1);
    line.start = today.addDays(-14);
    line.end = today.addMonths(3);
    book.lending << line;
  }
  return book;
}

}  // namespace TradeSeed
