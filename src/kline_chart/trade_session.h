#pragma once

#include <QString>
#include <optional>
#include <vector>

// One trading session of a session text "HH:mm-HH:mm|HH:mm-HH:mm", as minutes
// of day. Both ends belong to the session; an end before the start holds no
// minute.
struct TradeSession {
  int start = 0;
  int end = 0;
  QString text;  // the session as written, e.g. "13:00-15:00"

  bool contains(int minuteOfDay) const { return start <= minuteOfDay && minuteOfDay <= end; }

  // Minute of day of "H:m" (hours before the first ':', minutes after the
  // last), or nothing when either part is not a number in range.
  static std::optional<int> minuteOfText(const QString& hhmm);

  // Every session of a session text in text order; nothing when any part does
  // not read (an empty text included).
  static std::optional<std::vector<TradeSession>> parseList(const QString& tradeTimes);
};
