#pragma once

#include "universe/universe_generator.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

// The market data of one security at a moment of the broker's clock, all
// made from its price path (PricePath) and the market's sessions: the
// snapshot of "GetTick" and of the quote stream, the candles of
// "GetCurrentKline" and the points of "GetCurrentFenShi".
namespace MarketFigures {

struct Snapshot {
  QDate tradingDate;
  QDateTime at;  // the clock
  double preClose = 0;
  double open = 0;
  double high = 0;
  double low = 0;
  double last = 0;
  qint64 totalQty = 0;
  double turnover = 0;
  double limitUp = 0;  // A shares only, else 0
  double limitDown = 0;
  QList<double> bidPrices, askPrices;
  QList<qint64> bidQtys, askQtys;
};

Snapshot snapshot(const UniverseRecord& security, qint64 nowMs);

// The figures of a snapshot besides prices: ratios, shares, imbalance.
struct Ratios {
  double turnoverRatio = 0;
  double amplitude = 0;
  double peRate = 0;
  double dynPbRate = 0;
  double volRatio = 0;
  double lastQty = 0;
  double circulationAmount = 0;
  double totalShares = 0;
  double entrustRate = 0;  // of the snapshot's levels (entrustRate below)
};
Ratios ratios(const UniverseRecord& security, const Snapshot& snapshot);
// The order-book ratio (委比) of the levels shown, in percent as the client
// shows it, rounded to two decimals as the quote servers send it: (bid
// volume - ask volume) / (bid volume + ask volume) x 100, positive when bids
// outweigh asks; 0 for an empty book.
double entrustRate(const QList<qint64>& bidQtys, const QList<qint64>& askQtys);
// The five bid and ask levels around `last`, on the security's ladder.
void fillLevels(const UniverseRecord& security, double last, Snapshot& into);

// One "GetTick" entry.
QJsonObject tick(const UniverseRecord& security, qint64 nowMs);

// Candle periods: 1, 5, 10, 30, 60 minutes, 24 day, 168 week, 720 month.
bool isKlineType(int klineType);
inline constexpr int kMaxKlines = 20000;
// `limit` candles of `klineType` (at most kMaxKlines), newest first, the
// newest one holding the clock (each labelled with its period's end).
QJsonArray kLines(const UniverseRecord& security, int klineType, int limit, qint64 nowMs);

// The time-sharing text of the trading day at the clock, as the single
// element: the day's points up to the clock (the whole day once closed, the
// previous day before the open); the first record carries the previous close.
QJsonArray minutes(const UniverseRecord& security, qint64 nowMs);

// A number as the quote service writes it: plain decimals, no exponent.
QString number(double value);

}  // namespace MarketFigures
