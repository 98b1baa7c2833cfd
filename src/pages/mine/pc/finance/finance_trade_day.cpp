#include "pages/mine/pc/finance/finance_trade_day.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

// The moment of a last trading date in local time: "yyyy-MM-dd", optionally
// followed by "T" or a space and "HH", "HH:mm", "HH:mm:ss" or "HH:mm:ss.fraction".
// Qt's ISO readers take any punctuation between the date's parts, so the
// shape is checked before either reads a part.
QDateTime lastTradeMoment(const QString& text) {
  static const QRegularExpression shape(
      QString::fromLatin1("\\A([0-9]{4}-[0-9]{2}-[0-9]{2})"
                          "(?:[T ]([0-9]{2}(?::[0-9]{2}(?::[0-9]{2}(?:\\.[0-9]{1,9})?)?)?))?\\z"));
  const QRegularExpressionMatch match = shape.match(text);
  if (!match.hasMatch()) return {};
  const QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
  if (!date.isValid()) return {};
  // A date alone is local midnight.
  if (!match.hasCaptured(2)) return date.startOfDay();
  const QTime time = QTime::fromString(match.captured(2), Qt::ISODate);
  return time.isValid() ? QDateTime(date, time) : QDateTime();
}

}  // namespace

bool FinanceTradeDay::holds(const QString& lastTradeDate, qint64 nowMs) {
  const QDateTime moment = lastTradeMoment(lastTradeDate.trimmed());
  if (!moment.isValid()) return false;
  // Integer division truncates toward zero: a past moment never reaches 1.
  return (moment.toMSecsSinceEpoch() - nowMs) / kDayMs >= 1;
}
