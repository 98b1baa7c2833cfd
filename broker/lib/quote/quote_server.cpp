/*
 * Builds market quotes, frames them and writes them to the attached connections, while remembering
 * the last book pushed per code. Figures for a known security come from a snapshot cached per code
 * and minute; quoteAt lays a chosen last price over them, and other codes get a demo quote. Quotes
 * from the timer's rounds and from outside callers meet in pushQuote, which stores the book,
 * writes to subscribers and then tells the listener. Odd bodies and raw bytes go through writeRaw
 * instead, which touches neither the books nor the listener.
 */
#include "quote/quote_server.h"

#include "quote/quote_connection_handler.h"

#include "broker_clock.h"
#include "market/market_figures.h"
#include "market/tick_ladder.h"
#include "universe/security_master.h"

#include "utils/seams/clock.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

QuoteServer::QuoteServer() {
  QObject::connect(&timer_, &QTimer::timeout, [this] { streamStep(); });
}

QuoteServer::~QuoteServer() { timer_.stop(); }

double QuoteServer::changeRate(double lastPrice, double preClose) {
  // Scaling by 10000 before rounding and dividing by 100 after leaves a percentage with two
  // decimals: 101.234 over 100 gives 123.4, rounded to 123, hence 1.23.
  return preClose != 0 ? std::round((lastPrice - preClose) / preClose * 10000) / 100 : 0;
}

QByteArray QuoteServer::frame(const QByteArray& body) {
  QByteArray out(8, '\0');
  // The size goes big-endian into bytes 4 to 7 and the first four stay zero, so a body of 300
  // bytes is preceded by 00 00 00 00 00 00 01 2C. The size excludes the header itself.
  qToBigEndian<quint32>(quint32(body.size()), reinterpret_cast<uchar*>(out.data()) + 4);
  return out + body;
}

HqMsg::YsHqInfo QuoteServer::demoQuote(const QString& code, double lastPrice) {
  HqMsg::YsHqInfo quote;
  const QStringList parts = code.split('_');
  quote.set_contractno1(code.toStdString());
  // QStringList::value answers an empty string past the end, so a code without an underscore gets
  // an empty exchange rather than an out-of-range access.
  quote.set_commodityno(parts.value(0).toStdString());
  quote.set_exchangeid(parts.value(1).toStdString());
  quote.set_currencyno("CNY");
  quote.set_tapidtstamp(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz").toStdString());
  const double preClose = 100;
  quote.set_qlastprice(lastPrice);
  quote.set_qpreclosingprice(preClose);
  quote.set_qopeningprice(preClose);
  quote.set_qhighprice(std::max(lastPrice, preClose));
  quote.set_qlowprice(std::min(lastPrice, preClose));
  quote.set_qchangevalue(lastPrice - preClose);
  quote.set_qchangerate(changeRate(lastPrice, preClose));
  for (int level = 0; level < 5; ++level) {
    quote.add_qbidprice(lastPrice - 0.01 * (level + 1));
    quote.add_qbidqty(100 * (level + 1));
    quote.add_qaskprice(lastPrice + 0.01 * (level + 1));
    quote.add_qaskqty(100 * (level + 1));
  }
  quote.set_qtotalqty(1000000);
  quote.set_qtotalturnover(lastPrice * 1000000);
  return quote;
}

namespace {

template <typename T, typename Repeated>
QList<T> shownLevels(const Repeated& values) {
  return QList<T>(values.begin(), values.begin() + std::min(values.size(), QuoteServer::kShownLevels));
}

}  // namespace

qint64 QuoteServer::nowMs() const { return clock_ ? clock_->nowMs() : Seams::clock().nowMs(); }

struct QuoteServer::CachedSnapshot {
  const UniverseRecord* security;
  qint64 minute;
  MarketFigures::Snapshot snapshot;
};

// Answers the shared cache entry, not a copy, so a caller that wants to alter the figures must
// copy the snapshot first. Unknown codes return before the hash is touched and leave no entry
// behind.
std::shared_ptr<QuoteServer::CachedSnapshot> QuoteServer::snapshotOf(const QString& code) const {
  const UniverseRecord* s = SecurityMaster::instance().byInnerCode(code);
  if (!s) return nullptr;
  const qint64 now = nowMs();
  std::shared_ptr<CachedSnapshot>& cached = snapshots_[code];
  // Comparing for a different minute, not a later one, also rebuilds the figures when the clock is
  // set back. With 60000 ms to a minute, times 119999 and 120000 fall in minutes 1 and 2.
  if (!cached || cached->minute != now / 60000) {
    cached = std::make_shared<CachedSnapshot>(CachedSnapshot{s, now / 60000, MarketFigures::snapshot(*s, now)});
  }
  // The time is renewed on each call, so quotes made within one cached minute still carry the
  // current milliseconds.
  cached->snapshot.at = QDateTime::fromMSecsSinceEpoch(now);
  return cached;
}

std::optional<double> QuoteServer::priceOf(const QString& code) const {
  const auto cached = snapshotOf(code);
  return cached ? std::optional<double>(cached->snapshot.last) : std::nullopt;
}

std::optional<double> QuoteServer::previousCloseOf(const QString& code) const {
  const auto cached = snapshotOf(code);
  return cached ? std::optional<double>(cached->snapshot.preClose) : std::nullopt;
}

HqMsg::YsHqInfo QuoteServer::quoteAt(const QString& code, double lastPrice) const {
  const auto cached = snapshotOf(code);
  if (!cached) {
    HqMsg::YsHqInfo quote = demoQuote(code, lastPrice);
    // demoQuote stamps the real time; this replaces it with the server's clock, which may be set
    // to another time.
    quote.set_tapidtstamp(QDateTime::fromMSecsSinceEpoch(nowMs()).toString("yyyy-MM-dd HH:mm:ss.zzz").toStdString());
    return quote;
  }
  const UniverseRecord* s = cached->security;
  // A copy, because fillLevels writes the levels around this lastPrice into it, and the cached
  // snapshot must keep its own for shownBookOf.
  MarketFigures::Snapshot snap = cached->snapshot;
  MarketFigures::fillLevels(*s, lastPrice, snap);
  HqMsg::YsHqInfo quote;
  quote.set_contractno1(code.toStdString());
  quote.set_commodityno(s->code.toStdString());
  quote.set_exchangeid(code.section(u'_', 1).toStdString());
  quote.set_currencyno(SecurityMaster::currencyOf(s->type).toStdString());
  quote.set_qmoneytype(SecurityMaster::currencyOf(s->type).toStdString());
  quote.set_tapidtstamp(snap.at.toString("yyyy-MM-dd HH:mm:ss.zzz").toStdString());
  quote.set_qlastprice(lastPrice);
  quote.set_qpreclosingprice(snap.preClose);
  quote.set_qopeningprice(snap.open);
  // The range is widened for this quote alone. With a snapshot high of 105, a lastPrice of 107
  // shows a high of 107, but the next quote starts from 105 again.
  quote.set_qhighprice(std::max(snap.high, lastPrice));
  quote.set_qlowprice(std::min(snap.low, lastPrice));
  quote.set_qlimitupprice(snap.limitUp);
  quote.set_qlimitdownprice(snap.limitDown);
  quote.set_qchangevalue(lastPrice - snap.preClose);
  quote.set_qchangerate(changeRate(lastPrice, snap.preClose));
  // The bid prices set the number of levels; the other three lists must be at least as long.
  for (int level = 0; level < snap.bidPrices.size(); ++level) {
    quote.add_qbidprice(snap.bidPrices[level]);
    quote.add_qbidqty(snap.bidQtys[level]);
    quote.add_qaskprice(snap.askPrices[level]);
    quote.add_qaskqty(snap.askQtys[level]);
  }
  quote.set_qtotalqty(snap.totalQty);
  quote.set_qtotalturnover(snap.turnover);
  // Without traded quantity there is no average to divide out, so the last price stands in.
  quote.set_qaverageprice(snap.totalQty > 0 ? snap.turnover / double(snap.totalQty) : lastPrice);
  const MarketFigures::Ratios r = MarketFigures::ratios(*s, snap);
  quote.set_qlastqty(r.lastQty);
  quote.set_qturnoverratio(r.turnoverRatio);
  quote.set_qamplitude(r.amplitude);
  quote.set_qperate(r.peRate);
  quote.set_qdynpbrate(r.dynPbRate);
  quote.set_qvolratio(r.volRatio);
  quote.set_qcirculationamount(qint64(r.circulationAmount));
  quote.set_qtotalshares(qint64(r.totalShares));
  quote.set_qmarketvalue(r.totalShares * lastPrice);
  quote.set_qentrustrate(r.entrustRate);
  return quote;
}

// The book is stored before the writes and the listener is called last, so a listener that asks
// for the book of this code finds the new quote. The listener is called even when no connection
// took the quote or its price was not fit to show.
int QuoteServer::pushQuote(const HqMsg::YsHqInfo& quote) {
  HqMsg::HqMsgReq message;
  *message.mutable_yshqinfo() = quote;
  const QByteArray bytes = frame(QByteArray::fromStdString(message.SerializeAsString()));
  const QString code = QString::fromStdString(quote.contractno1());
  // The client passes on only a quote with a last price, and then replaces
  // each side whole: an empty side shows nothing, not the levels before.
  if (quote.qlastprice() != 0 && std::isfinite(quote.qlastprice())) {
    ShownBook book;
    book.last = quote.qlastprice();
    book.bidPrices = shownLevels<double>(quote.qbidprice());
    book.askPrices = shownLevels<double>(quote.qaskprice());
    book.bidQtys = shownLevels<qint64>(quote.qbidqty());
    book.askQtys = shownLevels<qint64>(quote.qaskqty());
    // Incremented before use, so the first stored book carries 1. Quotes that are not stored leave
    // the count alone.
    book.shown = ++pushed_;
    lastBooks_.insert(code, book);
  }
  int written = 0;
  // Iterates over a copy of the list, so attaching or detaching a handler during a write does not
  // disturb the loop.
  for (QuoteConnectionHandler* handler : QList(handlers_)) {
    if (handler->isSubscribed(code)) written += handler->write(bytes) ? 1 : 0;
  }
  if (quoteListener_) quoteListener_(code);
  return written;
}

std::optional<QuoteServer::TopOfBook> QuoteServer::lastTopOfBook(const QString& code) const {
  const auto found = lastBooks_.constFind(code);
  if (found == lastBooks_.constEnd()) return std::nullopt;
  return TopOfBook{found->bidPrices.value(0), found->askPrices.value(0)};
}

std::optional<QuoteServer::ShownBook> QuoteServer::lastBookOf(const QString& code) const {
  const auto found = lastBooks_.constFind(code);
  if (found == lastBooks_.constEnd()) return std::nullopt;
  return *found;
}

std::optional<QuoteServer::ShownBook> QuoteServer::shownBookOf(const QString& code) const {
  // A pushed book wins over the snapshot however long ago it was pushed; the clock's minute
  // matters only to codes without one.
  if (auto pushed = lastBookOf(code)) return pushed;
  const auto cached = snapshotOf(code);
  if (!cached) return std::nullopt;
  const MarketFigures::Snapshot& snap = cached->snapshot;
  // Pushed quotes are counted from 1: a snapshot's stamps lie far beyond.
  constexpr quint64 kSnapshotStamp = quint64(1) << 62;
  // The stamp stays equal within a minute and grows by one with the next, so a reader comparing
  // stamps sees a fresh book once a minute.
  return ShownBook{snap.last,    snap.bidPrices, snap.askPrices,
                   snap.bidQtys, snap.askQtys,   kSnapshotStamp + quint64(cached->minute)};
}

int QuoteServer::pushBody(const QByteArray& body) { return writeRaw(frame(body)); }

int QuoteServer::pushCtpOnly(double lastPrice) {
  HqMsg::HqMsgReq message;
  message.mutable_ctphqinfo()->set_lastprice(lastPrice);
  return pushBody(QByteArray::fromStdString(message.SerializeAsString()));
}

int QuoteServer::writeRaw(const QByteArray& bytes) {
  int written = 0;
  for (QuoteConnectionHandler* handler : QList(handlers_)) written += handler->write(bytes) ? 1 : 0;
  return written;
}

int QuoteServer::closeAll() {
  // Closing may detach handlers, so the loop and the returned count use the list as it was at the
  // start.
  const QList<QuoteConnectionHandler*> handlers = handlers_;
  for (QuoteConnectionHandler* handler : handlers) handler->close();
  return int(handlers.size());
}

void QuoteServer::startStreaming(int intervalMs) { timer_.start(qMax(1, intervalMs)); }

void QuoteServer::stopStreaming() { timer_.stop(); }

void QuoteServer::streamStep() {
  ++ticks_;
  // Collecting into a set sends one quote per round for a code that is both subscribed and a
  // market key, or subscribed by several connections.
  QSet<QString> codes;
  for (QuoteConnectionHandler* handler : handlers_) codes.unite(handler->subscribedKeys());
  if (marketKeys_)
    for (const QString& code : marketKeys_()) codes.insert(code);
  for (const QString& code : codes) {
    // A gentle wave around the security's price so that it moves both ways.
    const double phase = double(ticks_) / 5.0 + double(qHash(code) % 100);
    const auto cached = snapshotOf(code);
    if (!cached) {
      pushQuote(quoteAt(code, 100 + 2 * std::sin(phase)));
      continue;
    }
    const double price = cached->snapshot.last;
    // The wave swings 0.2% around the snapshot's price, not around the last pushed one, so it does
    // not drift: 50 moves between 49.9 and 50.1 before rounding to the tick ladder.
    pushQuote(quoteAt(code, TickLadder::round(*cached->security, price * (1 + 0.002 * std::sin(phase)))));
  }
}

void QuoteServer::clearRecords() {
  subscriptions.clear();
  protocolErrors.clear();
}

// An unknown connection id gives an empty set, the same answer as a connection without
// subscriptions.
QSet<QString> QuoteServer::subscribed(qint64 connection) const {
  for (QuoteConnectionHandler* handler : handlers_) {
    if (handler->connectionId() == connection) return handler->subscribedKeys();
  }
  return {};
}

QStringList QuoteServer::subscribedKeys() const {
  QSet<QString> keys;
  for (QuoteConnectionHandler* handler : handlers_) keys.unite(handler->subscribedKeys());
  QStringList sorted(keys.begin(), keys.end());
  sorted.sort();
  return sorted;
}
