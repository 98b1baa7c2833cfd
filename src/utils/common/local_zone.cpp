#include "utils/common/local_zone.h"

#include <QDateTime>
#include <QTime>

#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

namespace {

constexpr qint64 kZoneHourMs = 3'600'000;
constexpr qint64 kZoneDayMs = 86'400'000;
constexpr qint64 kZoneMinuteMs = 60'000;
constexpr qint64 kJulianDayOfEpoch = 2'440'588;
// Instants from 1970 up to the end of 32-bit time: the C library converts
// them as they are, so the hour's offset is its own. Others go to Qt each time.
constexpr qint64 kKeptFromMs = 0;
constexpr qint64 kKeptToMs = qint64(std::numeric_limits<qint32>::max()) * 1000;
// Quotes, their candles and the day before: a few hours are met at once.
constexpr size_t kKeptHours = 4;

qint64 floorDivision(qint64 value, qint64 divisor) {
  const qint64 q = value / divisor;
  return (value % divisor < 0) ? q - 1 : q;
}

qint64 offsetFromQt(qint64 epochMs) {
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(epochMs, Qt::LocalTime);
  return QDateTime(local.date(), local.time(), Qt::UTC).toMSecsSinceEpoch() - epochMs;
}

// What tells one zone from another: TZ as set, and what the C library's
// tzset() loaded last (Qt calls it at each conversion, so a new zone file shows).
struct ZoneKey {
  bool tzSet = false;
  std::string tz;
  long zone = 0;
  int daylight = 0;
  std::string standardName;
  std::string summerName;

  static ZoneKey now() {
    ZoneKey key;
    const char* tz = std::getenv("TZ");
    key.tzSet = tz != nullptr;
    if (tz) key.tz = tz;
    key.zone = ::timezone;
    key.daylight = ::daylight;
    key.standardName = ::tzname[0] ? ::tzname[0] : "";
    key.summerName = ::tzname[1] ? ::tzname[1] : "";
    return key;
  }

  bool holdsNow() const {
    const char* current = std::getenv("TZ");
    if ((current != nullptr) != tzSet || (current && tz != current)) return false;
    if (zone != ::timezone || daylight != ::daylight) return false;
    return standardName == (::tzname[0] ? ::tzname[0] : "") && summerName == (::tzname[1] ? ::tzname[1] : "");
  }
};

struct KeptHour {
  qint64 hour = std::numeric_limits<qint64>::min();
  qint64 offsetMs = 0;
};

struct KeptOffsets {
  ZoneKey key;
  std::array<KeptHour, kKeptHours> hours{};
};

KeptOffsets& keptOffsets() {
  thread_local KeptOffsets kept{ZoneKey::now(), {}};
  return kept;
}

bool kept(qint64 epochMs) { return epochMs >= kKeptFromMs && epochMs < kKeptToMs; }

qint64 localMs(qint64 epochMs) { return epochMs + LocalZone::offsetMs(epochMs); }

void writeDigits(char* out, int value, int count) {
  for (int i = count - 1; i >= 0; --i, value /= 10) out[i] = char('0' + value % 10);
}

}  // namespace

qint64 LocalZone::offsetMs(qint64 epochMs) {
  if (!kept(epochMs)) return offsetFromQt(epochMs);
  KeptOffsets& cache = keptOffsets();
  if (!cache.key.holdsNow()) cache = KeptOffsets{ZoneKey::now(), {}};
  const qint64 hour = epochMs / kZoneHourMs;
  KeptHour& slot = cache.hours[static_cast<size_t>(hour) % kKeptHours];
  if (slot.hour == hour) return slot.offsetMs;
  const qint64 start = hour * kZoneHourMs;
  const qint64 first = offsetFromQt(start);
  const qint64 last = offsetFromQt(start + kZoneHourMs - 1);
  // Converting may have loaded another zone: what was kept belongs to the old one.
  if (!cache.key.holdsNow()) cache = KeptOffsets{ZoneKey::now(), {}};
  if (first != last) return offsetFromQt(epochMs);
  cache.hours[static_cast<size_t>(hour) % kKeptHours] = KeptHour{hour, first};
  return first;
}

int LocalZone::minuteOfDay(qint64 epochMs) {
  const qint64 local = localMs(epochMs);
  return static_cast<int>((local - floorDivision(local, kZoneDayMs) * kZoneDayMs) / kZoneMinuteMs);
}

QDate LocalZone::date(qint64 epochMs) {
  return QDate::fromJulianDay(floorDivision(localMs(epochMs), kZoneDayMs) + kJulianDayOfEpoch);
}

QString LocalZone::text14(qint64 epochMs) {
  if (!kept(epochMs))
    return QDateTime::fromMSecsSinceEpoch(epochMs, Qt::LocalTime).toString(QStringLiteral("yyyyMMddHHmmss"));
  const qint64 local = localMs(epochMs);
  const qint64 day = floorDivision(local, kZoneDayMs);
  const qint64 msOfDay = local - day * kZoneDayMs;
  int year = 0, month = 0, dayOfMonth = 0;
  QDate::fromJulianDay(day + kJulianDayOfEpoch).getDate(&year, &month, &dayOfMonth);
  const int seconds = static_cast<int>(msOfDay / 1000);
  char text[14];
  writeDigits(text, year, 4);
  writeDigits(text + 4, month, 2);
  writeDigits(text + 6, dayOfMonth, 2);
  writeDigits(text + 8, seconds / 3600, 2);
  writeDigits(text + 10, seconds / 60 % 60, 2);
  writeDigits(text + 12, seconds % 60, 2);
  return QString::fromLatin1(text, sizeof text);
}
