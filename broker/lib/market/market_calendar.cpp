/*
 * Derives trading days and minute points from one fixed session table per market type. points
 * expands the table into timestamps, and the other functions count or compare against those. Only
 * weekends are left out; holidays are not known here. sessionText states the same hours as text,
 * so it must change together with the table.
 */
#include "market/market_calendar.h"

namespace {

struct Session {
  int startMinute;
  int endMinute;
  int dayOffset;  // days after the trading date
};

QList<Session> sessionsOf(int type) {
  switch (type) {
    case 1: return {{9 * 60 + 30, 12 * 60, 0}, {13 * 60, 16 * 60, 0}};
    // The night is split at midnight, the second part falling on the next date: 150 points and 241
    // points, 391 in all.
    case 2: return {{21 * 60 + 30, 23 * 60 + 59, 0}, {0, 4 * 60, 1}};
    default: return {{9 * 60 + 30, 11 * 60 + 30, 0}, {13 * 60, 15 * 60, 0}};
  }
}

QDateTime at(const QDate& date, int dayOffset, int minute) {
  return QDateTime(date.addDays(dayOffset), QTime(minute / 60, minute % 60));
}

}  // namespace

namespace MarketCalendar {

QString sessionText(int type) {
  switch (type) {
    case 1: return QStringLiteral("09:30-12:00|13:00-16:00");
    case 2: return QStringLiteral("21:30-23:59|00:00-04:00");
    default: return QStringLiteral("09:30-11:30|13:00-15:00");
  }
}

bool isTradingDate(const QDate& date) { return date.dayOfWeek() <= 5; }

QDate previousTradingDate(const QDate& date) {
  QDate d = date.addDays(-1);
  while (!isTradingDate(d)) d = d.addDays(-1);
  return d;
}

QDate nextTradingDate(const QDate& date) {
  QDate d = date.addDays(1);
  while (!isTradingDate(d)) d = d.addDays(1);
  return d;
}

QList<QDateTime> points(int type, const QDate& date) {
  QList<QDateTime> out;
  for (const Session& s : sessionsOf(type))
    for (int m = s.startMinute; m <= s.endMinute; ++m) out << at(date, s.dayOffset, m);
  return out;
}

int pointCount(int type) {
  int count = 0;
  // Both ends count, so type 1 has 151 + 181 = 332 points.
  for (const Session& s : sessionsOf(type)) count += s.endMinute - s.startMinute + 1;
  return count;
}

QList<bool> breakStarts(int type, const QDate& date) {
  QList<bool> out;
  const QList<QDateTime> all = points(type, date);
  // 23:59 to 00:00 is exactly 60 seconds, so the US night stays one run in spite of its two table
  // rows.
  for (qsizetype i = 0; i < all.size(); ++i) out << (i == 0 || all[i - 1].secsTo(all[i]) != 60);
  return out;
}

// Until the first point is reached the previous trading day still counts: for type 1, Monday 09:00
// gives Friday.
QDate currentTradingDate(int type, const QDateTime& now) {
  const Session first = sessionsOf(type).first();
  QDate date = now.date();
  while (!isTradingDate(date) || at(date, 0, first.startMinute) > now) date = date.addDays(-1);
  return date;
}

int pointsUpTo(int type, const QDate& date, const QDateTime& now) {
  int count = 0;
  for (const QDateTime& p : points(type, date)) {
    if (p > now) break;
    ++count;
  }
  return count;
}

bool isOpen(int type, const QDateTime& now) {
  const QDate date = currentTradingDate(type, now);
  for (const Session& s : sessionsOf(type)) {
    const QDateTime start = at(date, s.dayOffset, s.startMinute);
    // The closing minute still counts as open: type 1 is open at 12:00:30 and on its break at
    // 12:01.
    const QDateTime end = at(date, s.dayOffset, s.endMinute).addSecs(59);
    if (start <= now && now <= end) return true;
  }
  return false;
}

}  // namespace MarketCalendar
