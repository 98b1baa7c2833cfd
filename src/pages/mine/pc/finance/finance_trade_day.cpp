#include "pages/mine/pc/finance/finance_trade_day.h"

#include <QDateTime>

namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

}  // namespace

bool FinanceTradeDay::holds(const QString& lastTradeDate, qint64 nowMs) {
  const QString text = lastTradeDate.trimmed();
  if (text.isEmpty()) return false;
  QDateTime moment;
  // "yyyy-MM-dd" alone: the parse of a date would also take a longer text.
  const QDate dateOnly = text.size() == 10 ? QDate::fromString(text, Qt::ISODate) : QDate();
  if (dateOnly.isValid())
    moment = dateOnly.startOfDay();
  else
    moment = QDateTime::fromString(text, Qt::ISODate);
  if (!moment.isValid()) return false;
  // Integer division truncates toward zero: a past moment never reaches 1.
  return (moment.toMSecsSinceEpoch() - nowMs) / kDayMs >= 1;
}
