#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Reads the quote socket's local time text "yyyy-MM-dd HH:mm:ss" (a "T" in
// place of the space and a fraction of a second are accepted) into epoch
// milliseconds. It runs for every quote, so it reads the digits by hand and
// keeps the local offset of the last hour it met instead of asking the time
// zone each time.
namespace QuoteTime {

std::optional<qint64> toEpochMs(const QString& text);

// The date part as yyyyMMdd (20240305), or nothing when it does not read.
std::optional<int> dateKey(const QString& text);

// 14-digit local form yyyyMMddHHmmss of epoch milliseconds, as the chart
// records carry it.
QString timeText14(qint64 epochMs);

}  // namespace QuoteTime
