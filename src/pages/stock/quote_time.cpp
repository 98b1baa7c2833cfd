/*
 * Parses time text at fixed positions into epoch milliseconds or a date number. readDate checks
 * the first ten characters, and readFields adds the time of day and the fraction. toEpochMs counts
 * the fields as if they were UTC, then subtracts the local offset, which each thread remembers for
 * one hour.
 */
#include "pages/stock/quote_time.h"

#include "utils/common/local_zone.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <ctime>

namespace {

constexpr qint64 kSecondMs = 1000;
constexpr qint64 kDaySeconds = 86400;

// The caller must have checked that the text reaches from + count. `out` is written only when all
// the characters are digits.
bool readDigits(const QString& text, qsizetype from, qsizetype count, int& out) {
  int value = 0;
  for (qsizetype i = from; i < from + count; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + (c - u'0');
  }
  out = value;
  return true;
}

// Days from 1970-01-01 of a proleptic Gregorian date.
qint64 daysFromCivil(int y, int m, int d) {
  // The year starts in March here, so a leap day falls at its end. 2024-03-05 gives era 5, yoe 24,
  // doy 4 and doe 8770, hence day 19787.
  y -= m <= 2;
  const qint64 era = (y >= 0 ? y : y - 399) / 400;
  const qint64 yoe = y - era * 400;
  const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Fields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
};

bool readDate(const QString& text, Fields& f) {
  if (text.size() < 10 || text[4] != u'-' || text[7] != u'-') return false;
  if (!readDigits(text, 0, 4, f.year) || !readDigits(text, 5, 2, f.month) || !readDigits(text, 8, 2, f.day))
    return false;
  // The month is checked before QDate gets it. 2023-02-29 then fails on the next line, as that
  // February has 28 days.
  if (f.month < 1 || f.month > 12 || f.day < 1) return false;
  return f.day <= QDate(f.year, f.month, 1).daysInMonth();
}

bool readFields(const QString& text, Fields& f) {
  if (text.size() < 19 || !readDate(text, f)) return false;
  if ((text[10] != u' ' && text[10] != u'T') || text[13] != u':' || text[16] != u':') return false;
  if (!readDigits(text, 11, 2, f.hour) || !readDigits(text, 14, 2, f.minute) || !readDigits(text, 17, 2, f.second))
    return false;
  if (f.hour > 23 || f.minute > 59 || f.second > 59) return false;
  if (text.size() == 19) return true;
  if (text[19] != u'.' || text.size() == 20) return false;
  // The fraction: milliseconds from its first three digits, the rest checked only.
  int scale = 100;
  for (qsizetype i = 20; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return false;
    // The scale runs 100, 10, 1, then 0: ".5" gives 500 and ".1239" gives 123.
    f.millis += (c - u'0') * scale;
    scale /= 10;
  }
  return true;
}

// Local offset (local minus UTC, ms) at the start of the given local hour;
// one hour is remembered, with the zone it was computed in.
qint64 localOffsetMs(const Fields& f, qint64 naiveHourMs) {
  struct Cached {
    // No hour starts at -1, so the first call misses the cache.
    qint64 naiveHourMs = -1;
    long zone = 0;
    int daylight = 0;
    qint64 offsetMs = 0;
  };
  thread_local Cached cached;
  if (cached.naiveHourMs == naiveHourMs && cached.zone == ::timezone && cached.daylight == ::daylight)
    return cached.offsetMs;
  const QDateTime local(QDate(f.year, f.month, f.day), QTime(f.hour, 0), Qt::LocalTime);
  // At UTC+8 this is 28800000.
  const qint64 offset = naiveHourMs - local.toMSecsSinceEpoch();
  cached = Cached{naiveHourMs, ::timezone, ::daylight, offset};
  return offset;
}

}  // namespace

std::optional<qint64> QuoteTime::toEpochMs(const QString& text) {
  Fields f;
  if (!readFields(text, f)) return std::nullopt;
  const qint64 naiveHourMs = (daysFromCivil(f.year, f.month, f.day) * kDaySeconds + f.hour * 3600) * kSecondMs;
  const qint64 offset = localOffsetMs(f, naiveHourMs);
  // 2024-03-05 09:30:15.5 at UTC+8 becomes 1709602215500.
  return naiveHourMs - offset + (f.minute * 60 + f.second) * kSecondMs + f.millis;
}

std::optional<int> QuoteTime::dateKey(const QString& text) {
  Fields f;
  if (!readDate(text, f)) return std::nullopt;
  return f.year * 10000 + f.month * 100 + f.day;
}

QString QuoteTime::timeText14(qint64 epochMs) { return LocalZone::text14(epochMs); }
