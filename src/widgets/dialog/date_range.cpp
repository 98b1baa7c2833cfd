/*
 * Stateless calendar arithmetic, span checks and text conversion for date ranges; only today()
 * reads a clock.
 */
#include "widgets/dialog/date_range.h"

#include "utils/seams/clock.h"

#include <QDateTime>

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
}  // namespace

qint64 DateRange::wholeDays(const QDate& start, const QDate& end) { return start.daysTo(end); }

bool DateRange::accepts(SpanRule rule, const QDate& start, const QDate& end) {
  if (!start.isValid() || !end.isValid()) return false;
  const qint64 span = wholeDays(start, end);
  if (span < 0) return false;
  // 2024-01-01 to 2024-01-31 spans 30 days: kUpTo30Days takes it, kBelow30Days does not. Equal
  // dates span 0 and pass under both.
  return rule == SpanRule::kUpTo30Days ? span <= kMaxSpanDays : span < kMaxSpanDays;
}

QString DateRange::text(const QDate& date) { return date.toString(kDateFormat); }

QDate DateRange::parse(const QString& text) { return QDate::fromString(text, kDateFormat); }

QDate DateRange::today() { return QDateTime::fromMSecsSinceEpoch(Seams::clock().nowMs()).date(); }

QDate DateRange::firstSelectable(const QDate& today) {
  // From 2024-02-29 this gives 2023-02-28, still February, so the result is 2023-02-01.
  const QDate yearEarlier = today.addYears(-1);
  return QDate(yearEarlier.year(), yearEarlier.month(), 1);
}
