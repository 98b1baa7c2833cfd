/*
 * Places, on each tick, the quantity by which a customer's algorithmic order is behind its plan.
 * step() picks the orders still running, and run() compares the plan or the trigger with what the
 * trading book says was ordered, finds a price and hands the difference to OrderEngine. The amount
 * due is worked out anew each time, so a tick that finds no price leaves its quantity to a later
 * one. The runner does nothing until of() has given it its broker.
 */
#include "trade/algo_runner.h"

#include "api_trade/algo_config.h"
#include "api_trade/algo_order_checks.h"
#include "api_trade/trade_book.h"
#include "api_trade/trading_rules.h"
#include "broker_clock.h"
#include "local_broker.h"
#include "market/market_calendar.h"
#include "market/price_path.h"
#include "quote/quote_server.h"
#include "trade/market_matcher.h"
#include "trade/order_engine.h"
#include "universe/security_master.h"

#include <QDateTime>
#include <QJsonObject>

#include <algorithm>

namespace {

constexpr qint64 kTwap = 1;
constexpr qint64 kVwap = 2;
constexpr qint64 kTrigger = 3;

// The market's traded quantity over the minute points in (from, to].
qint64 volumeBetween(const UniverseRecord& s, const QDateTime& from, const QDateTime& to) {
  // The trading date comes from `from` alone, so a window is measured on one day's curve. The
  // range leaves out `from` and takes in `to`, so that adjoining windows never count a minute
  // twice.
  const QDate date = MarketCalendar::currentTradingDate(s.type, from);
  const QList<QDateTime> points = MarketCalendar::points(s.type, date);
  const QList<qint64> volumes = PricePath::volumes(s, date);
  qint64 sum = 0;
  for (qsizetype i = 0; i < points.size() && i < volumes.size(); ++i)
    if (points[i] > from && points[i] <= to) sum += volumes[i];
  return sum;
}

// The moment `seconds` of trading after `start`: an A share's lunch break
// (11:30-13:00) does not count.
QDateTime tradedUntil(const UniverseRecord& s, const QDateTime& start, qint64 seconds) {
  const QDateTime end = start.addSecs(seconds);
  const QDateTime lunch(start.date(), QTime(11, 30));
  // From 11:00, 3600 seconds would end at 12:00, inside the break, and so end at 13:30: half an
  // hour on each side.
  if (s.type == 3 && start < lunch && end > lunch) return end.addSecs(90 * 60);
  return end;
}

void setStatus(BookAlgo& algo, const char* status, const char* name) {
  algo.status = QString::fromLatin1(status);
  algo.statusName = QString::fromUtf8(name);
}

}  // namespace

AlgoRunner& AlgoRunner::of(LocalBroker& broker) {
  AlgoRunner& runner = broker.component<AlgoRunner>();
  // A null broker marks the first call. Connecting again on later calls would run step() several
  // times a tick.
  if (!runner.broker_) {
    runner.broker_ = &broker;
    QObject::connect(&runner.timer_, &QTimer::timeout, [&runner] { runner.step(); });
  }
  return runner;
}

// At least 1 ms, as a QTimer with interval 0 fires on every turn of the event loop.
void AlgoRunner::start(int intervalMs) { timer_.start(std::max(1, intervalMs)); }

// Counts the step under way as already due, so the first part is planned at the window's start.
// With 1000 shares, lots of 100, a window of 60 seconds and an interval of 20 there are 3 steps:
// at 25 seconds step 2 plans 1000 * 2 / 3 = 666, cut to 600, and from 40 seconds the plan is 1000.
qint64 AlgoRunner::plannedBy(const BookAlgo& algo, const UniverseRecord& s, qint64 hand, qint64 interval,
                             qint64 nowMs) {
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs);
  if (now < algo.start) return 0;
  if (now >= algo.end) return algo.quantity;
  interval = std::max<qint64>(1, interval);
  const qint64 window = AlgoOrderChecks::tradingSeconds(s, algo.start, algo.end);
  // A window shorter than the interval still has one step, which plans everything at the start. A
  // remainder lengthens the last step: 95 seconds at 20 give 4 steps, the last from second 60.
  const qint64 steps = std::max<qint64>(1, window / interval);
  // The step under way: the first one at the window's start.
  const qint64 step = std::min(steps, AlgoOrderChecks::tradingSeconds(s, algo.start, now) / interval + 1);
  // The last step takes what rounding to lots left over.
  if (step >= steps) return algo.quantity;
  // Whole numbers throughout: a share of 4/5 must plan four lots of five, not three.
  qint64 part = step, whole = steps;
  if (algo.type == kVwap) {
    const qint64 volume = volumeBetween(s, algo.start, algo.end);
    // Without any volume on the curve the even split above stands.
    if (volume > 0) {
      // The curve is read up to the end of the step under way: if 5000 of 20000 trade by then,
      // 1000 shares plan 250, cut to 200 in lots of 100.
      part = volumeBetween(s, algo.start, tradedUntil(s, algo.start, window * step / steps));
      whole = volume;
    }
  }
  return algo.quantity * part / whole / hand * hand;
}

qint64 AlgoRunner::intervalSeconds(const BookAlgo& algo) const {
  const QJsonValue value = AlgoConfig::of(*broker_).data.toObject().value(
      algo.type == kVwap ? QLatin1String("vwaptime") : QLatin1String("twaptime"));
  // The setting may be text or a number; a missing, unreadable or non-positive one gives 20
  // seconds.
  const qint64 seconds = value.isString() ? value.toString().toLongLong() : value.toInteger();
  return seconds > 0 ? seconds : 20;
}

std::optional<double> AlgoRunner::priceFor(const BookAlgo& algo, const UniverseRecord& s) const {
  if (algo.priceType != 2) return algo.price;
  // A market order takes its level of the other side as the market shows it
  // now; while the latest quote shows no such level it waits for one that does.
  const QList<OrderMatching::Level> levels = MarketMatcher::of(*broker_).levels(s, int(algo.tradeType));
  // Levels count from 1, and a lower number is read as 1. An index past the list's end yields a
  // default level rather than failing.
  const double price = levels.value(int(std::max<qint64>(1, algo.level)) - 1).price;
  return price > 0 ? std::optional<double>(price) : std::nullopt;
}

bool AlgoRunner::triggered(const BookAlgo& algo, const UniverseRecord& s) const {
  const auto shown = broker_->component<QuoteServer>().shownBookOf(s.innerCode);
  if (!shown) return false;
  const double last = shown->last;
  const double at = algo.triggerPrice.toDouble();
  const QString& sign = algo.triggerCondition;
  // The tolerance makes prices that differ only by floating-point rounding count as equal: at a
  // trigger of 10.1, a last price of 10.1 meets ">=" but not ">". An unknown sign never triggers.
  if (sign == QLatin1String(">=")) return last >= at - 1e-9;
  if (sign == QLatin1String(">")) return last > at + 1e-9;
  if (sign == QLatin1String("<=")) return last <= at + 1e-9;
  if (sign == QLatin1String("<")) return last < at - 1e-9;
  return false;
}

void AlgoRunner::run(qint64 uid, BookAlgo& algo, qint64 nowMs) {
  const UniverseRecord* s = SecurityMaster::instance().byId(algo.stockId);
  if (!s) return;
  TradeBook& book = TradeBook::of(*broker_);
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs);
  const qint64 hand = TradingRules::handOf(*s);
  const CustomerBook::AlgoProgress progress = book.customer(uid).progressOf(algo);
  qint64 due = 0;
  if (algo.type == kTrigger) {
    // Nothing may have been ordered yet, so that a trigger whose condition still holds does not
    // place its quantity again.
    const bool armed = progress.ordered == 0 && now >= algo.start && now <= algo.end;
    due = armed && triggered(algo, *s) ? algo.quantity : 0;
  } else {
    // A plan of 600 with 400 ordered leaves 200 due; an order ahead of its plan waits.
    due = std::max<qint64>(0, plannedBy(algo, *s, hand, intervalSeconds(algo), nowMs) - progress.ordered);
  }
  const std::optional<double> price = due > 0 ? priceFor(algo, *s) : std::nullopt;
  if (price && OrderEngine::of(*broker_).placeForAlgo(uid, algo.uid(), *s, int(algo.tradeType), due, *price))
    setStatus(algo, "2", "执行中");
  // Progress is read again because the order just placed may have been filled at once.
  if (book.customer(uid).progressOf(algo).filled >= algo.quantity) setStatus(algo, "3", "已完成");
}

void AlgoRunner::step() {
  if (!broker_) return;
  TradeBook& book = TradeBook::of(*broker_);
  // One reading of the clock serves the whole pass, so that all orders are planned for the same
  // moment.
  const qint64 nowMs = BrokerClock::of(*broker_).nowMs();
  for (qint64 uid : book.customerIds()) {
    // By id: placing an order adds to the customer's book, never to its algorithmic orders.
    QList<qint64> running;
    for (const BookAlgo& algo : book.customer(uid).algos)
      if (algo.runs && (algo.status == QLatin1String("1") || algo.status == QLatin1String("2"))) running << algo.id;
    for (qint64 id : running)
      for (BookAlgo& algo : book.customer(uid).algos)
        if (algo.id == id) run(uid, algo, nowMs);
  }
}
