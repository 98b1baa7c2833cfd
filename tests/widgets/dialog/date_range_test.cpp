#include "widgets/dialog/date_range.h"
#include "support/fakes/fake_clock.h"
#include "support/scoped_time_zone.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using DateRange::SpanRule;

TEST(DateRangeTest, TheTwoSpanRulesDifferOnlyAtThirtyDays) {
  const QDate start(2026, 11, 13);
  struct Case {
    int days;
    bool upTo30;
    bool below30;
  };
  const Case cases[] = {{0, true, true},    {29, true, true},   {30, true, false},
                        {31, false, false}, {-1, false, false}, {365, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    const QDate end = start.addDays(c.days);
    EXPECT_EQ(DateRange::wholeDays(start, end), c.days);
    EXPECT_EQ(DateRange::accepts(SpanRule::kUpTo30Days, start, end), c.upTo30);
    EXPECT_EQ(DateRange::accepts(SpanRule::kBelow30Days, start, end), c.below30);
  }
  EXPECT_FALSE(DateRange::accepts(SpanRule::kUpTo30Days, QDate(), start));
}

TEST(DateRangeTest, TextsAndTheFirstSelectableDay) {
  EXPECT_EQ(DateRange::text(QDate(2026, 12, 6)), QStringLiteral("2026-12-06"));
  EXPECT_EQ(DateRange::parse(QStringLiteral("2026-12-06")), QDate(2026, 12, 6));
  EXPECT_FALSE(DateRange::parse(QStringLiteral("2026-13-06")).isValid());
  EXPECT_EQ(DateRange::firstSelectable(QDate(2026, 12, 13)), QDate(2025, 12, 1));
  EXPECT_EQ(DateRange::firstSelectable(QDate(2024, 2, 29)), QDate(2023, 2, 1));
}

// Just after the spring change a week holds 167 hours: taking seconds off the
// instant lands on the wrong day, calendar days do not.
TEST(DateRangeTest, DaysAcrossADaylightSavingChangeStayCalendarDays) {
  ScopedTimeZone london("Europe/London");
  // 2026-03-29 01:00 GMT the clocks went forward; 00:30 BST on the 30th.
  const QDateTime shortlyAfter(QDate(2026, 3, 30), QTime(0, 30), Qt::LocalTime);
  FakeClock clock(shortlyAfter.toMSecsSinceEpoch());
  const QDate today = DateRange::today();
  ASSERT_EQ(today, QDate(2026, 3, 30));
  EXPECT_EQ(today.addDays(-7), QDate(2026, 3, 23));
  // What an instant seven days of seconds earlier would have given.
  EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(clock.nowMs() - 7LL * 86400 * 1000).date(), QDate(2026, 3, 22));
  // A 30-day span across the change is still 30 days.
  EXPECT_TRUE(DateRange::accepts(SpanRule::kUpTo30Days, QDate(2026, 3, 15), QDate(2026, 4, 14)));
  EXPECT_FALSE(DateRange::accepts(SpanRule::kUpTo30Days, QDate(2026, 3, 15), QDate(2026, 4, 15)));
}

}  // namespace
