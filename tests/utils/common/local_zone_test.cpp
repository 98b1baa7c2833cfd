#include "utils/common/local_zone.h"

#include "support/scoped_time_zone.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr qint64 kSweepStepMs = 433'517;  // odd seconds and milliseconds on every step
constexpr qint64 kSweepSpanMs = 26 * 3'600'000LL;

qint64 utcMs(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toMSecsSinceEpoch();
}

// What every caller did before: ask Qt for the local time of the instant.
void expectAsQt(qint64 ms, const char* zone) {
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
  SCOPED_TRACE(testing::Message() << zone << " at " << ms);
  EXPECT_EQ(LocalZone::minuteOfDay(ms), local.time().hour() * 60 + local.time().minute());
  EXPECT_EQ(LocalZone::date(ms), local.date());
  EXPECT_EQ(LocalZone::text14(ms), local.toString(QStringLiteral("yyyyMMddHHmmss")));
  EXPECT_EQ(LocalZone::offsetMs(ms), qint64(local.offsetFromUtc()) * 1000);
}

struct ZoneSwitches {
  const char* zone;
  std::vector<const char*> switches;  // UTC instants of its 2024 offset changes
};

TEST(LocalZoneTest, AgreesWithQtAroundEveryOffsetChange) {
  const std::vector<ZoneSwitches> zones = {
      {"Europe/London", {"2024-03-31T01:00:00Z", "2024-10-27T01:00:00Z"}},
      {"America/New_York", {"2024-03-10T07:00:00Z", "2024-11-03T06:00:00Z"}},
      // Half-hour daylight saving, switching at half past a UTC hour.
      {"Australia/Lord_Howe", {"2024-04-06T15:00:00Z", "2024-10-05T15:30:00Z"}},
      {"EST5EDT,M3.2.0,M11.1.0", {"2024-03-10T07:00:00Z", "2024-11-03T06:00:00Z"}},
      {"Asia/Kolkata", {"2024-01-01T00:00:00Z"}},
  };
  for (const ZoneSwitches& z : zones) {
    const ScopedTimeZone zone(z.zone);
    for (const char* at : z.switches) {
      const qint64 change = utcMs(at);
      for (qint64 ms = change - kSweepSpanMs; ms < change + kSweepSpanMs; ms += kSweepStepMs) expectAsQt(ms, z.zone);
      for (const qint64 ms : {change - 1, change, change + 1, change - 1800'000, change + 1800'000 - 1})
        expectAsQt(ms, z.zone);
    }
  }
}

TEST(LocalZoneTest, AgreesWithQtOutsideTheKeptYears) {
  const ScopedTimeZone zone("America/New_York");
  for (const char* at :
       {"1969-12-31T23:59:59Z", "1950-07-01T12:34:56Z", "2038-01-19T03:14:08Z", "2100-06-30T12:00:00Z"})
    expectAsQt(utcMs(at), at);
}

// The offset of an hour is kept: another zone in the same hour must not get it.
TEST(LocalZoneTest, AnotherZoneInTheSameHourIsAskedAfresh) {
  const qint64 ms = utcMs("2024-07-01T10:15:00Z");
  {
    const ScopedTimeZone zone("Asia/Shanghai");
    EXPECT_EQ(LocalZone::text14(ms), QStringLiteral("20240701181500"));
  }
  for (const char* other : {"Europe/London", "Europe/Lisbon", "UTC"}) {
    const ScopedTimeZone zone(other);
    expectAsQt(ms, other);
  }
}

}  // namespace
