// Trading-session time arithmetic: minute of day, the session of a time, and
// the end of the candle period that contains a time for each chart type.

#include "kline_chart/jw_data_util.h"
#include "kline_chart/trade_session.h"
#include "utils/common/local_zone.h"

namespace {

constexpr qint64 kMinuteMs = 60'000;
constexpr int kMinutesPerDay = 1440;
constexpr int kDayChart = 6;
constexpr int kUsStock = 2;

qint64 plusMinutes(qint64 time, qint64 minutes) { return time + minutes * kMinuteMs; }

qint64 floorToMinute(qint64 time) {
  qint64 rest = time % kMinuteMs;
  if (rest < 0) rest += kMinuteMs;
  return time - rest;
}

int positiveMod(int value, int divisor) {
  const int rest = value % divisor;
  return rest < 0 ? rest + divisor : rest;
}

std::optional<qint64> jiaoYi(const std::vector<TradeSession>& sessions, qint64 time) {
  const int m = JWDataUtil::getMinuteCountByMilliseconds(time);
  qint64 remembered = 0;
  for (const TradeSession& session : sessions) {
    if (session.contains(m)) return time;
    if (m >= session.start) remembered = plusMinutes(time, session.end - m);
  }
  return remembered;
}

// Index in text order of the last session containing the minute, 0 if none.
int lastSessionIndexOf(const std::vector<TradeSession>& sessions, int minute) {
  int index = 0;
  for (size_t i = 0; i < sessions.size(); ++i) {
    if (sessions[i].contains(minute)) index = static_cast<int>(i);
  }
  return index;
}

// Index of the session whose run of slots holds the slot (the last session
// that starts at or before it; slots past the end belong to the last one).
int sessionOfSlot(const std::vector<TradeSession>& sessions, int slot) {
  int index = 0;
  int firstSlot = 0;
  for (size_t i = 0; i < sessions.size(); ++i) {
    const int length = std::max(0, sessions[i].end - sessions[i].start + 1);
    if (length > 0 && firstSlot <= slot) index = static_cast<int>(i);
    firstSlot += length;
  }
  return index;
}

// The end slot, or the map's last slot when the end slot names no minute.
std::optional<int> keyOrLast(const MinuteMap& map, int endSlot) {
  if (map.key(endSlot) != 0) return map.key(endSlot);
  const std::optional<int> last = map.lastSlot();
  if (!last) return std::nullopt;
  return map.key(*last);
}

}  // namespace

int JWDataUtil::periodMinutes(int kType) {
  switch (kType) {
    case 2: return 5;
    case 3: return 10;
    case 4: return 30;
    case 5: return 60;
    default: return 1;
  }
}

std::optional<int> JWDataUtil::getTimeMinuteCount(const QString& hhmm) { return TradeSession::minuteOfText(hhmm); }

int JWDataUtil::getMinuteCountByMilliseconds(qint64 time) { return LocalZone::minuteOfDay(time); }

std::optional<MinuteMap> JWDataUtil::buildMinuteMap(const QString& tradeTimes) {
  return MinuteMap::fromSessions(tradeTimes);
}

std::optional<bool> JWDataUtil::isTimeOut(const QString& tradeTimes, qint64 time) {
  const auto sessions = TradeSession::parseList(tradeTimes);
  if (!sessions) return std::nullopt;
  const int m = getMinuteCountByMilliseconds(time);
  return std::none_of(sessions->begin(), sessions->end(), [m](const TradeSession& s) { return s.contains(m); });
}

std::optional<QString> JWDataUtil::getChangci(const QString& tradeTimes, qint64 time) {
  const auto sessions = TradeSession::parseList(tradeTimes);
  if (!sessions) return std::nullopt;
  const int m = getMinuteCountByMilliseconds(time);
  QString found;
  for (const TradeSession& session : *sessions) {
    if (session.contains(m)) found = session.text;
  }
  return found;
}

std::optional<qint64> JWDataUtil::getJiaoYi(const QString& tradeTimes, qint64 time) {
  const auto sessions = TradeSession::parseList(tradeTimes);
  if (!sessions) return std::nullopt;
  return jiaoYi(*sessions, time);
}

std::optional<int> JWDataUtil::getStartTime(const QString& tradeTimes, qint64 time, int period, int stockType) {
  const auto sessions = TradeSession::parseList(tradeTimes);
  if (!sessions || period <= 0) return std::nullopt;
  const int m = getMinuteCountByMilliseconds(time);
  int result = 0;
  for (const TradeSession& session : *sessions) {
    if (!session.contains(m)) continue;
    const int offset = m - session.start;
    const int periodEnd = m + period - offset % period;
    // US sessions end at 23:59 before a session from 00:00: the period may
    // close at midnight.
    const int limit = stockType == kUsStock ? session.end + 1 : session.end;
    result = periodEnd <= limit ? offset : session.end - session.start;
  }
  return result;
}

std::optional<qint64> JWDataUtil::calTime(const QString& tradeTimes, qint64 time, int kType, int stockType) {
  const auto sessions = TradeSession::parseList(tradeTimes);
  if (!sessions) return std::nullopt;
  if (kType == kDayChart) return time;
  const int period = periodMinutes(kType);
  const std::optional<int> start = getStartTime(tradeTimes, time, period, stockType);
  if (!start) return std::nullopt;
  const int d = positiveMod(*start, period);
  return jiaoYi(*sessions, floorToMinute(plusMinutes(time, period - d)));
}

std::optional<qint64> JWDataUtil::calTime2(const QString& tradeTimes, const MinuteMap& map, qint64 time, int kType) {
  const auto sessions = TradeSession::parseList(tradeTimes);
  if (!sessions) return std::nullopt;
  const int period = periodMinutes(kType);
  const int m = getMinuteCountByMilliseconds(time);
  const std::optional<int> slot = map.slotOf(m);
  if (!slot) return std::nullopt;
  const int s = lastSessionIndexOf(*sessions, m);
  // Each earlier session's end minute holds a slot of its own, hence "- s".
  int endSlot = *slot + period - positiveMod(*slot - s, period);
  // A period that runs into a later session (the lunch break) would end one
  // slot per crossed boundary too early for its minutes before the break;
  // shift it so every minute of that period shares one end.
  const int fromSession = sessionOfSlot(*sessions, *slot);
  for (int crossed = 0;;) {
    const int now = sessionOfSlot(*sessions, endSlot) - fromSession;
    if (now <= crossed) break;
    endSlot += now - crossed;
    crossed = now;
  }
  const std::optional<int> g = keyOrLast(map, endSlot);
  if (!g) return std::nullopt;
  return floorToMinute(plusMinutes(time, *g - m));
}

std::optional<qint64> JWDataUtil::calTime3(const MinuteMap& map, qint64 time, int kType) {
  const int period = periodMinutes(kType);
  const int m = getMinuteCountByMilliseconds(time);
  const std::optional<int> slot = map.slotOf(m);
  if (!slot) return std::nullopt;
  const int endSlot = *slot + period - positiveMod(*slot, period);
  std::optional<int> g = keyOrLast(map, endSlot);
  if (!g) return std::nullopt;
  if (*g < m) *g += kMinutesPerDay;  // the period ends on the next day
  return floorToMinute(plusMinutes(time, *g - m));
}
