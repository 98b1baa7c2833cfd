/*
 * Computes a security's prices and volumes from its record and a date alone, with no stored state,
 * so the same question gets the same answer in any order of calls. A day's close comes from two
 * sine waves and a little hashed noise around the base price; the opening starts from the previous
 * trading day's close. Nine turning points join the two, and both the minute prices and the
 * whole-day bar are built from them. Volumes follow a separate seven-point cycle that can be
 * summed without making the points.
 */
#include "market/price_path.h"

#include "market/market_calendar.h"
#include "market/tick_ladder.h"

#include <QtMath>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kSegments = 8;

// A number in [-1, 1] fixed by the three keys.
double noise(qint64 id, qint64 day, int slot) {
  // The slot keeps the draws of one day apart: dayClose uses -1, the opening 0 and the inner
  // turning points 1 to 7. Adding 1 keeps the factor from being negative.
  std::uint64_t x = std::uint64_t(id) * 0x9E3779B97F4A7C15ULL ^ std::uint64_t(day) * 0xC2B2AE3D27D4EB4FULL ^
                    std::uint64_t(slot + 1) * 0x165667B19E3779F9ULL;
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ULL;
  x ^= x >> 29;
  // The remainder runs from 0 to 20000, so the result moves in steps of 0.0001: 0 gives -1, 10000
  // gives 0 and 20000 gives 1.
  return double(x % 20001) / 10000.0 - 1.0;
}

double base(const UniverseRecord& s) { return s.closePrice > 0 ? s.closePrice : 10.0; }

struct Knots {
  QList<int> at;        // point index of each turning point
  QList<double> price;  // its price, on the ladder
};

Knots knotsOf(const UniverseRecord& s, const QDate& date, int pointCount) {
  const qint64 day = date.toJulianDay();
  const double previous = PricePath::previousClose(s, date);
  const double close = PricePath::dayClose(s, date);
  const double open = TickLadder::round(s, previous * (1 + 0.004 * noise(s.id, day, 0)));
  Knots k;
  for (int j = 0; j <= kSegments; ++j) {
    // The knots are spread evenly over the point indices, first and last included: 241 points
    // would put them at 0, 30, 60 and so on to 240.
    k.at << int(qRound64(double(j) * (pointCount - 1) / kSegments));
    if (j == 0) {
      k.price << open;
    } else if (j == kSegments) {
      k.price << close;
    } else {
      const double line = open + (close - open) * j / kSegments;
      // Inner knots stray from the straight line between open and close by at most 1.2% of the
      // previous close, before rounding to the ladder.
      k.price << TickLadder::round(s, line + previous * 0.012 * noise(s.id, day, j));
    }
  }
  return k;
}

int pointCount(const UniverseRecord& s, const QDate&) { return MarketCalendar::pointCount(s.type); }

// The per-point quantity: lot × base × (1 + (3i + seed) mod 7).
qint64 volumeBase(const UniverseRecord& s, qint64 day) {
  // For id 3, day 10 and a lot of 100 this is 100 x (20 + 151) = 17100.
  return PricePath::lotOf(s) * (20 + (s.id * 7 + day * 13) % 180);
}

int volumeSeed(const UniverseRecord& s, qint64 day) { return int((s.id + day) % 7); }

qint64 volumeSum(qint64 perUnit, int seed, int count) {
  // Every 7 consecutive points cover the residues 0..6 once (3 and 7 are coprime).
  qint64 units = qint64(count / 7) * (7 + 21);
  // The points after the last full seven are added singly. With count 10 and seed 2, the full
  // seven give 28 and points 7, 8 and 9 give 3, 6 and 2, so 39 units in all.
  for (int i = count - count % 7; i < count; ++i) units += 1 + (3 * i + seed) % 7;
  return perUnit * units;
}

}  // namespace

namespace PricePath {

int lotOf(const UniverseRecord& s) { return s.type == 2 ? 1 : 100; }

double dayClose(const UniverseRecord& s, const QDate& date) {
  const qint64 day = date.toJulianDay();
  const double phase = double(s.id % 97) / 97.0 * 2 * M_PI;
  // The swings add up to at most 0.17, so before rounding the close stays between 0.83 and 1.17
  // times the base price.
  const double level = 1 + 0.12 * std::sin(double(day) / 29.0 + phase) +
                       0.04 * std::sin(double(day) / 6.7 + 2 * phase) + 0.01 * noise(s.id, day, -1);
  return TickLadder::round(s, base(s) * level);
}

double previousClose(const UniverseRecord& s, const QDate& date) {
  return dayClose(s, MarketCalendar::previousTradingDate(date));
}

QList<double> prices(const UniverseRecord& s, const QDate& date) {
  const int n = pointCount(s, date);
  const Knots k = knotsOf(s, date, n);
  QList<double> out;
  out.reserve(n);
  for (int j = 0; j < kSegments; ++j) {
    const int from = k.at[j], to = k.at[j + 1];
    // The end knot is left to the next segment, and the last one is appended after the loops, so
    // no point is doubled and the list has exactly n prices.
    for (int i = from; i < to; ++i) {
      const double t = to == from ? 0 : double(i - from) / (to - from);
      out << TickLadder::round(s, k.price[j] + (k.price[j + 1] - k.price[j]) * t);
    }
  }
  out << k.price.last();
  return out;
}

QList<qint64> volumes(const UniverseRecord& s, const QDate& date) {
  const qint64 day = date.toJulianDay();
  const qint64 perUnit = volumeBase(s, day);
  const int seed = volumeSeed(s, day);
  const int n = pointCount(s, date);
  QList<qint64> out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) out << perUnit * (1 + (3 * i + seed) % 7);
  return out;
}

Bar dayBar(const UniverseRecord& s, const QDate& date) {
  const int n = pointCount(s, date);
  const Knots k = knotsOf(s, date, n);
  Bar bar;
  bar.open = k.price.first();
  bar.close = k.price.last();
  bar.high = *std::max_element(k.price.begin(), k.price.end());
  bar.low = *std::min_element(k.price.begin(), k.price.end());
  const qint64 day = date.toJulianDay();
  // This must give the same total as adding up volumes(), so the seven-point formula has to change
  // in both places together.
  bar.volume = volumeSum(volumeBase(s, day), volumeSeed(s, day), n);
  return bar;
}

Bar partialBar(const UniverseRecord& s, const QDate& date, int count) {
  const QList<double> p = prices(s, date);
  // A count of 0 or less is taken as 1 and one beyond the day as the whole day, which keeps the
  // index and the ranges below valid and non-empty.
  count = std::clamp(count, 1, int(p.size()));
  Bar bar;
  bar.open = p.first();
  bar.close = p[count - 1];
  bar.high = *std::max_element(p.begin(), p.begin() + count);
  bar.low = *std::min_element(p.begin(), p.begin() + count);
  const qint64 day = date.toJulianDay();
  bar.volume = volumeSum(volumeBase(s, day), volumeSeed(s, day), count);
  return bar;
}

}  // namespace PricePath
