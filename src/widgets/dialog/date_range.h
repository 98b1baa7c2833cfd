#pragma once

#include <QDate>
#include <QString>

// The date ranges of the history pages. A range is a pair of calendar dates,
// never two instants: a day is a day also across a daylight-saving change.
// Every page that keeps a start and an end date reads its default range, its
// span rule and its text form from here.
namespace DateRange {

// Which spans a page takes.
enum class SpanRule {
  kUpTo30Days,   // a span of 30 whole days is taken, 31 refused (capital flow)
  kBelow30Days,  // a span of 30 whole days or more is refused (statements)
};

inline constexpr int kMaxSpanDays = 30;

// Whole days from `start` to `end` (negative when `end` comes first).
qint64 wholeDays(const QDate& start, const QDate& end);
// Whether a page under `rule` takes the range; a range ending before it
// starts, or with an invalid date, is never taken.
bool accepts(SpanRule rule, const QDate& start, const QDate& end);

// "yyyy-MM-dd", the form requests carry and the date boxes show.
QString text(const QDate& date);
// The date of such a text; invalid for anything else.
QDate parse(const QString& text);

// Today's local date, by the clock seam.
QDate today();
// The first day the picker offers: the first of this month one year earlier.
QDate firstSelectable(const QDate& today);

}  // namespace DateRange
