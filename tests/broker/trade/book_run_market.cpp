#include "broker/trade/book_run_market.h"

#include "api_trade/trading_rules.h"
#include "broker_clock.h"
#include "local_broker.h"
#include "quote/quote_server.h"
#include "trade/algo_runner.h"
#include "universe/security_master.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Quotes walk back once the price strayed this far from where the run started.
constexpr double kLargestStray = 0.15;

QString levelsText(const QList<BookRunModel::Level>& side) {
  QStringList parts;
  for (const BookRunModel::Level& level : side) parts << QStringLiteral("%1×%2").arg(level.price).arg(level.shown);
  return parts.isEmpty() ? QStringLiteral("none") : parts.join(u' ');
}

}  // namespace

void BookRunMarket::start(const std::map<qint64, MinChangeInfo>& rules) {
  rules_ = rules;
  for (const auto& [id, r] : rules_) {
    const UniverseRecord* s = SecurityMaster::instance().byId(id);
    const auto last = broker_.component<QuoteServer>().priceOf(s ? s->innerCode : QString());
    startPrices_[id] = lastPrices_[id] = last.value_or(100);
  }
}

qint64 BookRunMarket::handOf(qint64 stockId) const { return std::max<qint64>(1, rules_.at(stockId).handsnum); }

double BookRunMarket::stepped(qint64 stockId, double price, int steps) const {
  const MinChangeInfo& rules = rules_.at(stockId);
  for (int i = 0; i < qAbs(steps); ++i) {
    // Down from a band's edge, the step of the band below.
    const double tick = rules.tick(steps > 0 ? price : price - 1e-9).value_or(0.01);
    price = std::round((steps > 0 ? price + tick : price - tick) * 1000) / 1000;
  }
  return price;
}

double BookRunMarket::onLadder(qint64 stockId, double price) const {
  const double tick = rules_.at(stockId).tick(price).value_or(0.01);
  return std::round(std::floor(price / tick + 1e-9) * tick * 1000) / 1000;
}

// By the variant: five levels each side, one thin level each side, bids
// only, asks only, or none; the volumes in whole lots.
QString BookRunMarket::quote(qint64 stockId, const BookRunSteps::Step& step, BookRunModel& model) {
  const UniverseRecord& s = *SecurityMaster::instance().byId(stockId);
  double& last = lastPrices_[stockId];
  int move = step.ticks / 2;
  if (std::abs(last / startPrices_[stockId] - 1) > kLargestStray)
    move = last > startPrices_[stockId] ? -qAbs(move) - 1 : qAbs(move) + 1;
  last = stepped(stockId, last, move);
  const int form = step.variant % 6;
  const int levels = form == 5 ? 0 : form == 2 ? 1 : 5;
  BookRunModel::Quote shown;
  shown.last = last;
  for (int i = 0; i < levels; ++i) {
    const qint64 quantity = handOf(stockId) * (form == 2 ? 1 + step.lots % 2 : 1 + (step.lots + 3 * i) % 8);
    if (form != 4) shown.bids << BookRunModel::Level{stepped(stockId, last, -1 - i), quantity, 0};
    if (form != 3) shown.asks << BookRunModel::Level{stepped(stockId, last, 1 + i), quantity, 0};
  }
  // The day's figures as the quote server makes them, the levels ours.
  QuoteServer& quotes = broker_.component<QuoteServer>();
  HqMsg::YsHqInfo message = quotes.quoteAt(s.innerCode, last);
  message.clear_qbidprice();
  message.clear_qbidqty();
  message.clear_qaskprice();
  message.clear_qaskqty();
  for (const BookRunModel::Level& level : shown.bids) {
    message.add_qbidprice(level.price);
    message.add_qbidqty(level.shown);
  }
  for (const BookRunModel::Level& level : shown.asks) {
    message.add_qaskprice(level.price);
    message.add_qaskqty(level.shown);
  }
  model.quoted(stockId, shown);
  quotes.pushQuote(message);
  return QStringLiteral("quote %1 last %2, bids %3, asks %4")
      .arg(s.code)
      .arg(last)
      .arg(levelsText(shown.bids), levelsText(shown.asks));
}

// Half the time a few minutes on; else to the next session boundary (an
// edge of the lunch break, a close, the US open), into the evening's US
// session (whose night crosses the book's day end), or to the next
// weekday's morning. The algorithmic orders then catch up with the clock,
// as the running broker's timer makes them.
QString BookRunMarket::moveClock(const BookRunSteps::Step& step) {
  BrokerClock& clock = BrokerClock::of(broker_);
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(clock.nowMs());
  QDateTime next = now.addSecs(60 * step.lots);
  if (step.variant == 6 || step.variant == 7) {
    next = QDateTime(now.date().addDays(1), QTime(9, 30));
    for (const QTime& t :
         {QTime(9, 30), QTime(11, 30), QTime(12, 0), QTime(13, 0), QTime(15, 0), QTime(16, 0), QTime(21, 30)}) {
      if (QDateTime(now.date(), t) > now) {
        next = QDateTime(now.date(), t);
        break;
      }
    }
  } else if (step.variant == 8 || step.variant == 9) {
    next = std::max(now.addSecs(60), QDateTime(now.date(), QTime(21, 35)));
  } else if (step.variant >= 10) {
    QDate day = now.date().addDays(1);
    while (day.dayOfWeek() > 5) day = day.addDays(1);
    next = QDateTime(day, QTime(9, 25 + step.lots % 10));
  }
  return moveClockTo(next.toMSecsSinceEpoch());
}

QString BookRunMarket::moveClockTo(qint64 ms) {
  BrokerClock& clock = BrokerClock::of(broker_);
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(clock.nowMs());
  clock.setFixed(ms);
  AlgoRunner::of(broker_).step();
  const QString format = QStringLiteral("ddd MM-dd HH:mm");
  return QStringLiteral("clock %1 -> %2")
      .arg(now.toString(format), QDateTime::fromMSecsSinceEpoch(ms).toString(format));
}

QString BookRunMarket::open(qint64 stockId) { return clockUntil(stockId, true); }

QString BookRunMarket::shut(qint64 stockId) { return clockUntil(stockId, false); }

// Minute by minute, within a week (a long weekend included).
QString BookRunMarket::clockUntil(qint64 stockId, bool trading) {
  constexpr qint64 kMinute = 60'000;
  constexpr qint64 kWeek = 7 * 24 * 60 * kMinute;
  const UniverseRecord& s = *SecurityMaster::instance().byId(stockId);
  const TradingRules& rules = TradingRules::of(broker_);
  const qint64 now = BrokerClock::of(broker_).nowMs();
  const QString what = trading ? QStringLiteral("%1 opens").arg(s.code) : QStringLiteral("%1 shuts").arg(s.code);
  if (trading && rules.tradesAt(s, now)) return QStringLiteral("%1: it trades now").arg(what);
  for (qint64 at = now / kMinute * kMinute + kMinute; at <= now + kWeek; at += kMinute)
    if (rules.tradesAt(s, at) == trading) return QStringLiteral("%1: %2").arg(what, moveClockTo(at));
  return QStringLiteral("%1: not within a week").arg(what);
}
