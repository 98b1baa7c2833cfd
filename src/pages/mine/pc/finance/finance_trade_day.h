#pragma once

#include <QString>

// The one-day rule of the financing actions: the last trading date (local
// ISO 8601; a date alone is local midnight) lies at least one whole day
// after now. Whole days truncate toward zero, so 33 hours hold and 9 hours
// do not; an empty or unparsable text never holds.
namespace FinanceTradeDay {

bool holds(const QString& lastTradeDate, qint64 nowMs);

}  // namespace FinanceTradeDay
