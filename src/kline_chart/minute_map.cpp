/*
 * Builds a two-way map between minutes of the day and chart slots: an array answers slotOf
 * directly, and a vector in rising slot order lets key search backwards.
 */
#include "kline_chart/minute_map.h"

#include <algorithm>

#include "kline_chart/trade_session.h"

std::optional<MinuteMap> MinuteMap::fromSessions(const QString& tradeTimes) {
  const auto sessions = TradeSession::parseList(tradeTimes);
  if (!sessions) return std::nullopt;
  MinuteMap map;
  int count = 0;
  for (const TradeSession& session : *sessions) {
    // Both ends are included, so a session from 570 to 690 takes 121 slots, 0 to 120.
    for (int minute = session.start; minute <= session.end; ++minute) {
      if (map.slotByMinute_[minute] < 0) {
        map.slotByMinute_[minute] = count;
        map.entries_.emplace_back(minute, count);
      }
      // Counting a repeated minute too leaves a slot without an entry; key returns 0 for such a
      // slot.
      ++count;
    }
  }
  map.totalMinutes_ = count;
  return map;
}

std::optional<int> MinuteMap::slotOf(int minuteOfDay) const {
  if (minuteOfDay < 0 || minuteOfDay >= kMinutesPerDay) return std::nullopt;
  const int slot = slotByMinute_[minuteOfDay];
  if (slot < 0) return std::nullopt;
  return slot;
}

int MinuteMap::key(int slot) const {
  // Slots grow along the entries, so the first entry with the slot is the
  // only one and a binary search finds it.
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), slot,
                                   [](const std::pair<int, int>& e, int s) { return e.second < s; });
  if (it == entries_.end() || it->second != slot) return 0;
  return it->first;
}

std::optional<int> MinuteMap::lastSlot() const {
  if (entries_.empty()) return std::nullopt;
  return entries_.back().second;
}
