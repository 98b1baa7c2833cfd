#pragma once

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// The slots of a trading day: each session minute gets the running count of
// session minutes before it. A minute already entered by an earlier session
// keeps its slot, but still takes a count. Each chart pipeline owns its own
// map, built from the session text of its security.
class MinuteMap {
 public:
  MinuteMap() { slotByMinute_.fill(-1); }

  // Nothing when the session text does not read.
  static std::optional<MinuteMap> fromSessions(const QString& tradeTimes);

  // Slot of a minute of day, or nothing when the minute is in no session.
  std::optional<int> slotOf(int minuteOfDay) const;
  // First minute of day (in entry order) with that slot, or 0 when none has
  // it; minute 00:00 therefore also reads as none.
  int key(int slot) const;

  // Entries (minute of day, slot) in entry order.
  const std::vector<std::pair<int, int>>& entries() const { return entries_; }
  int size() const { return static_cast<int>(entries_.size()); }
  bool isEmpty() const { return entries_.empty(); }
  // Number of slots: the final count, which counts overlapping minutes twice.
  int totalMinutes() const { return totalMinutes_; }
  // Slot of the last entry, or nothing for an empty map.
  std::optional<int> lastSlot() const;

 private:
  static constexpr int kMinutesPerDay = 1440;
  std::array<int, kMinutesPerDay> slotByMinute_{};
  std::vector<std::pair<int, int>> entries_;
  int totalMinutes_ = 0;
};
