/*
 * Makes up a past trading record for the demo customer and keeps it. The accessor of attaches the
 * broker's clock, customer seeds a user's records on first request and returns the stored ones
 * afterwards, and seed builds the orders together with their deals around each day's close.
 * Security, direction, size and outcome follow from the order's index rather than from chance.
 */
#include "api_trade/history_archive.h"

#include "api_trade/trade_seed.h"
#include "api_trade/trading_rules.h"
#include "broker_clock.h"
#include "local_broker.h"
#include "market/market_calendar.h"
#include "market/price_path.h"
#include "market/tick_ladder.h"
#include "universe/security_master.h"

#include <algorithm>
#include <cmath>

namespace {

double archiveRound2(double v) { return std::round(v * 100) / 100; }

QList<const UniverseRecord*> archiveSecurities() {
  return {&TradeSeed::shortMainland(), &TradeSeed::heldHongKong(), &TradeSeed::heldUs(),
          &HistoryArchive::typeSixSecurity()};
}

}  // namespace

HistoryArchive& HistoryArchive::of(LocalBroker& broker) {
  HistoryArchive& archive = broker.component<HistoryArchive>();
  if (!archive.clock_) archive.clock_ = &BrokerClock::of(broker);
  return archive;
}

// The reference points into the hash, so a later call for another customer, which may insert, can
// invalidate it.
const HistoryArchive::Records& HistoryArchive::customer(qint64 uid) {
  auto it = records_.find(uid);
  if (it == records_.end()) it = records_.insert(uid, seed(uid, clock_ ? clock_->nowMs() : 0));
  return *it;
}

const UniverseRecord& HistoryArchive::typeSixSecurity() {
  static const UniverseRecord* found = [] {
    for (const UniverseRecord& s : SecurityMaster::instance().all())
      if (s.kind == UniverseRecord::Kind::Stock && s.type == 1 && s.state == 1 && !s.stockTypeNull &&
          s.stockType == 6 && s.closePrice > 1)
        return &s;
    // Without a match the Hong Kong stock is used, so found is never null.
    return &TradeSeed::heldHongKong();
  }();
  return *found;
}

HistoryArchive::Records HistoryArchive::seed(qint64 uid, qint64 nowMs) {
  Records out;
  if (uid != 42) return out;
  const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
  QList<QDate> days;  // the trading days of the kDays calendar days before today
  // Walking backwards and prepending leaves the days oldest first, which the index into them below
  // relies on.
  for (QDate d = MarketCalendar::previousTradingDate(today); today.addDays(-kDays) <= d;
       d = MarketCalendar::previousTradingDate(d))
    days.prepend(d);
  if (days.isEmpty()) return out;
  const QList<const UniverseRecord*> traded = archiveSecurities();
  qint64 orderNo = 600001;
  qint64 dealNo = 650001;
  for (int i = 0; i < kOrders; ++i) {
    const UniverseRecord& s = *traded[i % traded.size()];
    // Spreads the orders evenly: with 25 days, orders 0 to 9 fall on the oldest day and 240 to 249
    // on the latest.
    const QDate day = days[qsizetype(i) * days.size() / kOrders];
    const double close = PricePath::dayClose(s, day);
    // Four buys, one per entry of traded, are followed by four sales.
    const qint64 flag = (i / traded.size()) % 2 == 0 ? 1 : 2;
    const int fills = 5 + i % 5;
    const qint64 lot = TradingRules::handOf(s) * (1 + i % 3);
    BookOrder o;
    o.orderNo = orderNo++;
    o.stockId = s.id;
    o.tradeFlag = flag;
    o.amount = lot * fills;
    o.price = TickLadder::round(s, close * (flag == 1 ? 1.002 : 0.998));
    o.created = QDateTime(day, QTime(9, 30).addSecs(900 * (i % 20)));
    const bool unfilled = i % 10 == 9;  // cancelled before any fill
    const bool partly = i % 10 == 8;    // cancelled after some fills
    // Order 8 plans 8 fills and gets 4; order 9 plans 9 and gets none.
    const int done = unfilled ? 0 : partly ? fills / 2 : fills;
    double value = 0;
    for (int k = 0; k < done; ++k) {
      BookDeal d;
      d.dealNo = dealNo++;
      d.orderNo = o.orderNo;
      d.stockId = s.id;
      d.tradeFlag = flag;
      d.quantity = lot;
      d.price = TickLadder::round(s, close * (1 + 0.0007 * (k - 2)));
      // The fee is 0.03% of the deal's value but at least 3, so the minimum applies below 10,000.
      d.fee = archiveRound2(std::max(3.0, d.price * double(lot) * 0.0003));
      // Sales gain, lose or break even; purchases book nothing.
      d.profit = flag == 2 ? archiveRound2(double((k + i) % 3 - 1) * d.price * double(lot) * 0.015) : 0;
      d.time = o.created.addSecs(37 * (k + 1));
      value += d.price * double(lot);
      out.deals << d;
    }
    o.dealt = lot * done;
    o.avgPrice = done > 0 ? value / double(o.dealt) : 0;
    o.status = done == fills ? QStringLiteral("7") : QStringLiteral("8");
    // With fills this equals the last deal's time, since deals come 37 seconds apart.
    o.modified = done > 0 ? o.created.addSecs(37 * done) : o.created.addSecs(300);
    out.orders << o;
  }
  return out;
}
