/*
 * Fills open orders from the book last shown for their security and remembers what the fills took
 * from it. levels() answers the shown quantities less that record, match() meets them with one
 * order, and moved() runs match() over a security's open orders by order number, so that each
 * finds what earlier ones left. The record lasts as long as the shown book it belongs to.
 */
#include "trade/market_matcher.h"

#include "api_trade/trade_book.h"
#include "api_trade/trading_rules.h"
#include "broker_clock.h"
#include "local_broker.h"
#include "quote/quote_server.h"
#include "universe/security_master.h"

#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Rounded to a whole number so that a price makes a dependable hash key: 10.1 gives 101000
// whatever its last binary digits.
qint64 priceKey(double price) { return qRound64(price * 10000); }

}  // namespace

MarketMatcher& MarketMatcher::of(LocalBroker& broker) {
  MarketMatcher& matcher = broker.component<MarketMatcher>();
  matcher.broker_ = &broker;
  return matcher;
}

MarketMatcher::Taken& MarketMatcher::takenOf(const QString& innerCode, quint64 shown) {
  Taken& taken = taken_[innerCode];
  // Another shown number means a new book, whose quantities start untouched. The caller gets a
  // reference into the hash, so it must not be kept across a change to `taken_`.
  if (taken.shown != shown) taken = Taken{shown, {}};
  return taken;
}

QList<OrderMatching::Level> MarketMatcher::levels(const UniverseRecord& s, int direction) {
  const std::optional<QuoteServer::ShownBook> book = broker_->component<QuoteServer>().shownBookOf(s.innerCode);
  if (!book) return {};
  // A buy (1) takes the asks, any other direction the bids.
  const QList<double>& prices = direction == 1 ? book->askPrices : book->bidPrices;
  const QList<qint64>& quantities = direction == 1 ? book->askQtys : book->bidQtys;
  const Taken& taken = takenOf(s.innerCode, book->shown);
  QList<OrderMatching::Level> out;
  // A level showing 500 of which 300 were taken offers 200. One used up stays in the list with 0,
  // since AlgoRunner::priceFor picks levels by their position.
  for (qsizetype i = 0; i < prices.size() && i < quantities.size(); ++i)
    out << OrderMatching::Level{prices[i],
                                std::max<qint64>(0, quantities[i] - taken.quantities.value(priceKey(prices[i])))};
  return out;
}

void MarketMatcher::match(qint64 uid, qint64 orderNo) {
  TradeBook& book = TradeBook::of(*broker_);
  const BookOrder* o = book.order(uid, orderNo);
  if (!o || !o->atMarket || (o->status != QLatin1String("2") && o->status != QLatin1String("3"))) return;
  const UniverseRecord* s = SecurityMaster::instance().byId(o->stockId);
  if (!s || !TradingRules::of(*broker_).tradesAt(*s, BrokerClock::of(*broker_).nowMs())) return;
  const qint64 hand = TradingRules::handOf(*s);
  const int direction = int(o->tradeFlag);
  const double limit = o->takesAnyPrice() ? OrderMatching::anyPrice(direction) : o->price;
  const QList<OrderMatching::Level> shown = levels(*s, direction);
  // Only the part not yet dealt is asked for. The order is last read here, before the fills below
  // write to the book.
  const QList<OrderMatching::Fill> fills = OrderMatching::against(direction, limit, o->amount - o->dealt, hand, shown);
  // The margin held at acceptance pays for the fills: an accepted buy takes
  // every level its limit reaches, whatever the customer's cash.
  // A level loses what the deal took, which for a close cut at its position
  // is less than the fill asked.
  for (const OrderMatching::Fill& fill : fills) {
    const std::optional<BookDeal> deal = book.fill(uid, orderNo, fill.quantity, fill.price);
    if (!deal) break;
    // Passing the number already recorded keeps takenOf() from emptying the record between two
    // fills of the same book.
    takenOf(s->innerCode, taken_.value(s->innerCode).shown).quantities[priceKey(deal->price)] += deal->quantity;
  }
}

void MarketMatcher::moved(const QString& innerCode) {
  const UniverseRecord* s = SecurityMaster::instance().byInnerCode(innerCode);
  if (!s) return;
  TradeBook& book = TradeBook::of(*broker_);
  // Time priority across customers: the older order meets the levels first.
  QList<std::pair<qint64, qint64>> open;  // (order number, customer)
  // Collected before any is matched, as match() writes to the orders walked here. Pairs sort by
  // order number first; match() checks each status again.
  for (qint64 uid : book.customerIds())
    for (const BookOrder& o : book.customer(uid).orders)
      if (o.stockId == s->id && o.atMarket && o.isOpen()) open.append({o.orderNo, uid});
  std::sort(open.begin(), open.end());
  for (const auto& [orderNo, uid] : open) match(uid, orderNo);
}

QStringList MarketMatcher::keysWithOpenOrders() const {
  const TradeBook& book = TradeBook::of(*broker_);
  QSet<QString> keys;
  for (qint64 uid : book.customerIds())
    for (const BookOrder& o : book.customer(uid).orders)
      if (o.atMarket && o.isOpen())
        if (const UniverseRecord* s = SecurityMaster::instance().byId(o.stockId)) keys.insert(s->innerCode);
  QStringList sorted(keys.begin(), keys.end());
  // QSet has no fixed order, so sorting makes the answer repeatable.
  sorted.sort();
  return sorted;
}
