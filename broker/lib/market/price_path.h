#pragma once

#include "universe/universe_generator.h"

#include <QDate>
#include <QList>

// The deterministic prices of a security, made from its id and the date, so
// that every answer of the broker (snapshot, candles, time-sharing, quotes,
// holdings) agrees and tests can state expected values. Each trading day
// walks from an opening price near the previous close to the day's close
// through a few turning points; between them the price moves linearly, on
// the security's tick ladder, so the turning points are the day's extremes.
namespace PricePath {

// One day (or part of one) summed up.
struct Bar {
  double open = 0;
  double high = 0;
  double low = 0;
  double close = 0;
  qint64 volume = 0;
};

double dayClose(const UniverseRecord& security, const QDate& date);
// The close of the trading day before `date`.
double previousClose(const UniverseRecord& security, const QDate& date);

// The price and traded quantity at every minute point of the trading day
// `date` (MarketCalendar::points).
QList<double> prices(const UniverseRecord& security, const QDate& date);
QList<qint64> volumes(const UniverseRecord& security, const QDate& date);

// The whole day from its turning points (cheap: no minute is made).
Bar dayBar(const UniverseRecord& security, const QDate& date);
// The day up to and including point `count - 1`.
Bar partialBar(const UniverseRecord& security, const QDate& date, int count);

// Shares of one board lot in the order book and the quantities: 100 in Hong
// Kong and A shares, 1 in the US.
int lotOf(const UniverseRecord& security);

}  // namespace PricePath
