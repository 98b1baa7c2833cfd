/*
 * Reads session texts into minutes of day. The list is split at each bar, each part at its dashes,
 * and both ends go through the same time reader; one unreadable part rejects the whole list, so
 * callers never get a partial result.
 */
#include "kline_chart/trade_session.h"

#include <QStringList>

std::optional<int> TradeSession::minuteOfText(const QString& hhmm) {
  const qsizetype first = hhmm.indexOf(u':');
  const qsizetype last = hhmm.lastIndexOf(u':');
  if (first < 0) return std::nullopt;
  bool hoursOk = false;
  bool minutesOk = false;
  // Text between the first and last colon is ignored: "9:30" gives 570, while "09:30:15" takes 9
  // and 15 and gives 555.
  const int hours = hhmm.left(first).trimmed().toInt(&hoursOk);
  const int minutes = hhmm.mid(last + 1).trimmed().toInt(&minutesOk);
  // A minute of day outside 0..1439 would index past the minute map.
  if (!hoursOk || !minutesOk || hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
    return std::nullopt;
  }
  return hours * 60 + minutes;
}

std::optional<std::vector<TradeSession>> TradeSession::parseList(const QString& tradeTimes) {
  std::vector<TradeSession> sessions;
  // Splitting an empty text still yields one empty part, which fails the dash test below; a
  // trailing bar fails in the same way.
  const QStringList parts = tradeTimes.split(u'|');
  sessions.reserve(parts.size());
  for (const QString& part : parts) {
    const qsizetype firstDash = part.indexOf(u'-');
    if (firstDash < 0) return std::nullopt;
    const std::optional<int> start = minuteOfText(part.left(firstDash));
    const std::optional<int> end = minuteOfText(part.mid(part.lastIndexOf(u'-') + 1));
    if (!start || !end) return std::nullopt;
    sessions.push_back(TradeSession{*start, *end, part});
  }
  return sessions;
}
