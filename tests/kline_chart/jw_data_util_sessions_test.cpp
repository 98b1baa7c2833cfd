/*
 * Checks the trading-hours arithmetic: reading session texts, numbering session minutes as slots,
 * and finding the time at which a candle's period ends. buildMinuteMap turns a text into a
 * MinuteMap, which the tests pass on to calTime2 and calTime3, while calTime works from the text
 * alone. Optional results separate unreadable input or a time without a slot from ordinary answers
 * such as false, 0 or an empty string. The dates come from onDay and onNextDay, which matters
 * where a session crosses midnight.
 */
#include <gtest/gtest.h>

#include "chart_test_time.h"
#include "kline_chart/jw_data_util.h"

namespace {

const QString kAShares = QStringLiteral("09:30-11:30|13:00-15:00");
const QString kHongKong = QStringLiteral("09:30-12:00|13:00-16:00");
// Minutes count from midnight, so a session running overnight is written as two that meet there.
const QString kUs = QStringLiteral("21:30-23:59|00:00-04:00");

int minuteOf(int hour, int minute) { return hour * 60 + minute; }

// A text that does not parse marks the test as failed but still yields an empty map, so the caller
// never reads an empty optional.
MinuteMap mapOf(const QString& text) {
  auto map = JWDataUtil::buildMinuteMap(text);
  EXPECT_TRUE(map) << text.toStdString();
  return map.value_or(MinuteMap{});
}

}  // namespace

TEST(MinuteMap, CountsEverySessionMinuteFromZero) {
  struct Case {
    QString text;
    int slots;
    std::vector<std::pair<int, int>> minuteToSlot;
  };
  // Both ends of a session count: 09:30-11:30 has 121 minutes and so does 13:00-15:00, which makes
  // 242 slots. Numbering goes straight on over the break, so 11:30 is slot 120 and 13:00 is slot
  // 121.
  const Case cases[] = {
      {kAShares, 242, {{minuteOf(9, 30), 0}, {minuteOf(11, 30), 120}, {minuteOf(13, 0), 121}, {minuteOf(15, 0), 241}}},
      {kHongKong, 332, {{minuteOf(12, 0), 150}, {minuteOf(13, 0), 151}, {minuteOf(16, 0), 331}}},
      {kUs, 391, {{minuteOf(21, 30), 0}, {minuteOf(23, 59), 149}, {minuteOf(0, 0), 150}, {minuteOf(4, 0), 390}}},
      // 11:30 is entered once but counted twice.
      {"09:30-11:30|11:30-12:00", 152, {{minuteOf(11, 30), 120}, {minuteOf(11, 31), 122}, {minuteOf(12, 0), 151}}},
      {"10:00-09:00|09:00-09:01", 2, {{minuteOf(9, 0), 0}, {minuteOf(9, 1), 1}}},  // a reversed session holds nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const MinuteMap map = mapOf(c.text);
    EXPECT_EQ(map.totalMinutes(), c.slots);
    for (const auto& [minute, slot] : c.minuteToSlot) EXPECT_EQ(map.slotOf(minute), slot) << minute;
  }
  const MinuteMap overlap = mapOf("09:30-11:30|11:30-12:00");
  // One entry fewer than slots: 11:30 keeps slot 120 and the number 121 is used up without an
  // entry.
  EXPECT_EQ(overlap.size(), 151);
  EXPECT_EQ(overlap.entries().front(), std::make_pair(minuteOf(9, 30), 0));
  EXPECT_EQ(overlap.entries().back(), std::make_pair(minuteOf(12, 0), 151));
  EXPECT_FALSE(mapOf(kAShares).slotOf(minuteOf(12, 0)));
}

TEST(MinuteMap, GetKeyReadsZeroForNoneAndForMidnight) {
  const MinuteMap us = mapOf(kUs);
  EXPECT_EQ(JWDataUtil::getKey(us, 0), minuteOf(21, 30));
  EXPECT_EQ(JWDataUtil::getKey(us, 149), minuteOf(23, 59));
  EXPECT_EQ(JWDataUtil::getKey(us, 150), 0);  // 00:00
  EXPECT_EQ(JWDataUtil::getKey(us, 151), 1);
  // Slots run from 0 to 390, so 391 is just past the end. The 0 returned here cannot be told from
  // the midnight of slot 150.
  EXPECT_EQ(JWDataUtil::getKey(us, 391), 0);
  EXPECT_EQ(JWDataUtil::getKey(mapOf("09:30-11:30|11:30-12:00"), 121), 0);  // counted, not entered
}

TEST(Sessions, UnreadableSessionTextsGiveNoResult) {
  const QString bad[] = {"", "09:30", "0930-1130", "09:3x-11:30", "09:30-11:30|", "25:00-26:00", "09:30-11:60"};
  // This time lies inside the good first session of the text with the trailing bar, so a missing
  // result comes from the text and not from the hour. calTime2 gets a valid map for the same
  // reason.
  const qint64 t = onDay(10, 0);
  for (const QString& text : bad) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_FALSE(JWDataUtil::buildMinuteMap(text));
    EXPECT_FALSE(JWDataUtil::isTimeOut(text, t));
    EXPECT_FALSE(JWDataUtil::getChangci(text, t));
    EXPECT_FALSE(JWDataUtil::getJiaoYi(text, t));
    EXPECT_FALSE(JWDataUtil::getStartTime(text, t, 5, 3));
    EXPECT_FALSE(JWDataUtil::calTime(text, t, 1, 3));
    EXPECT_FALSE(JWDataUtil::calTime(text, t, 6, 3));
    EXPECT_FALSE(JWDataUtil::calTime2(text, mapOf(kHongKong), t, 5));
  }
}

TEST(Sessions, MinuteOfDay) {
  EXPECT_EQ(JWDataUtil::getTimeMinuteCount("09:30"), 570);
  EXPECT_EQ(JWDataUtil::getTimeMinuteCount("9:5"), 545);
  EXPECT_EQ(JWDataUtil::getTimeMinuteCount("23:59"), 1439);
  EXPECT_FALSE(JWDataUtil::getTimeMinuteCount("930"));
  // Seconds and milliseconds are cut off, not rounded: 13:07:59.999 is still minute 787.
  EXPECT_EQ(JWDataUtil::getMinuteCountByMilliseconds(onDay(13, 7, 59) + 999), minuteOf(13, 7));
  EXPECT_EQ(JWDataUtil::getMinuteCountByMilliseconds(onNextDay(0, 0)), 0);
}

TEST(Sessions, TimeOutSessionTextAndJiaoYi) {
  // Compared with false rather than tested by EXPECT_FALSE, which would also pass if there were no
  // result at all. The closing minute belongs to the session until its last second.
  EXPECT_EQ(JWDataUtil::isTimeOut(kAShares, onDay(11, 30, 59)), false);
  EXPECT_EQ(JWDataUtil::isTimeOut(kAShares, onDay(11, 31, 0)), true);
  EXPECT_EQ(JWDataUtil::isTimeOut(kAShares, onDay(9, 29, 59)), true);
  // The text is readable but no session covers 12:00, so the result is present and holds an empty
  // string.
  EXPECT_EQ(JWDataUtil::getChangci(kAShares, onDay(12, 0)), QString());
  EXPECT_EQ(JWDataUtil::getChangci(kAShares, onDay(13, 0)), "13:00-15:00");
  // A minute shared by two sessions goes to the later one.
  EXPECT_EQ(JWDataUtil::getChangci("09:30-11:30|11:30-12:00", onDay(11, 30)), "11:30-12:00");
  // A time in the break goes back to the end of the session before it and keeps its seconds.
  // Before the first session there is nothing to go back to and the result is 0.
  EXPECT_EQ(JWDataUtil::getJiaoYi(kAShares, onDay(12, 15, 7)), onDay(11, 30, 7));
  EXPECT_EQ(JWDataUtil::getJiaoYi(kAShares, onDay(8, 0)), 0);
  EXPECT_EQ(JWDataUtil::getJiaoYi(kAShares, onDay(14, 0, 1)), onDay(14, 0, 1));
  EXPECT_EQ(JWDataUtil::getJiaoYi(kAShares, onDay(16, 0)), onDay(15, 0));
}

TEST(CalTime, ASharePeriodEndsForEveryChartType) {
  struct Row {
    int h, m, s;
    // One end for each chart type from 1 to 6. The rows show periods of 1, 5, 10, 30 and 60
    // minutes; type 6 gives the time back unchanged, seconds included.
    qint64 ends[6];
  };
  // A period starts on its boundary, so 09:35:10 already belongs to the five minutes ending at
  // 09:40. Ends past the session are cut: 11:29 gives 11:30 for the first five types. At 12:00
  // types 1 to 4 give 11:30, but type 5 gives 13:00.
  const Row rows[] = {
      {9, 30, 20, {onDay(9, 31), onDay(9, 35), onDay(9, 40), onDay(10, 0), onDay(10, 30), onDay(9, 30, 20)}},
      {9, 35, 10, {onDay(9, 36), onDay(9, 40), onDay(9, 40), onDay(10, 0), onDay(10, 30), onDay(9, 35, 10)}},
      {11, 29, 0, {onDay(11, 30), onDay(11, 30), onDay(11, 30), onDay(11, 30), onDay(11, 30), onDay(11, 29)}},
      {11, 30, 30, {onDay(11, 30), onDay(11, 30), onDay(11, 30), onDay(11, 30), onDay(11, 30), onDay(11, 30, 30)}},
      {12, 0, 0, {onDay(11, 30), onDay(11, 30), onDay(11, 30), onDay(11, 30), onDay(13, 0), onDay(12, 0)}},
      {13, 0, 0, {onDay(13, 1), onDay(13, 5), onDay(13, 10), onDay(13, 30), onDay(14, 0), onDay(13, 0)}},
      {15, 10, 0, {onDay(15, 0), onDay(15, 0), onDay(15, 0), onDay(15, 0), onDay(15, 0), onDay(15, 10)}},
      {9, 0, 0, {0, 0, 0, onDay(9, 30), onDay(10, 0), onDay(9, 0)}},
  };
  for (const Row& row : rows) {
    for (int kType = 1; kType <= 6; ++kType) {
      SCOPED_TRACE(testing::Message() << row.h << ":" << row.m << ":" << row.s << " type " << kType);
      EXPECT_EQ(JWDataUtil::calTime(kAShares, onDay(row.h, row.m, row.s), kType, 3), row.ends[kType - 1]);
    }
  }
  // An unknown chart type is the one-minute chart.
  EXPECT_EQ(JWDataUtil::calTime(kAShares, onDay(9, 30, 20), 9, 3), onDay(9, 31));
  EXPECT_EQ(JWDataUtil::calTime(kAShares, onDay(9, 30, 20), 0, 0), onDay(9, 31));
}

TEST(CalTime, PeriodsAreCutAtTheSessionEnd) {
  struct Case {
    QString text;
    qint64 time;
    int kType;
    int stockType;
    qint64 end;
  };
  // Half an hour from 23:45 reaches 00:00, one minute past the session's written end of 23:59.
  // Stock type 2 accepts that midnight and dates it to the next day, while stock type 3 gives
  // 23:46.
  const Case cases[] = {
      {kHongKong, onDay(11, 45), 4, 1, onDay(12, 0)},
      {kHongKong, onDay(13, 0), 4, 1, onDay(13, 30)},
      {kHongKong, onDay(15, 45), 4, 1, onDay(16, 0)},
      {kUs, onDay(23, 45), 4, 2, onNextDay(0, 0)},  // US periods may close at midnight
      {kUs, onDay(23, 45), 4, 3, onDay(23, 46)},
      {kUs, onDay(23, 59), 1, 2, onNextDay(0, 0)},
      {kUs, onDay(23, 59), 1, 0, onNextDay(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text.toStdString() << " " << c.time << " type " << c.kType);
    EXPECT_EQ(JWDataUtil::calTime(c.text, c.time, c.kType, c.stockType), c.end);
  }
}

TEST(CalTime2, HongKongHours) {
  const MinuteMap map = mapOf(kHongKong);
  struct Case {
    int h, m;
    qint64 end;
  };
  // Hours are counted from the open, so 10:29 still ends at 10:30 and 10:30 begins the next one.
  // The last period has only half an hour left and ends at 16:00, which is also the answer for
  // 16:00 itself.
  const Case cases[] = {
      {9, 30, onDay(10, 30)},  {10, 29, onDay(10, 30)}, {10, 30, onDay(11, 30)},
      {13, 30, onDay(14, 30)}, {15, 30, onDay(16, 0)},  {16, 0, onDay(16, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << ":" << c.m);
    EXPECT_EQ(JWDataUtil::calTime2(kHongKong, map, onDay(c.h, c.m, 25), 5), c.end);
  }
  EXPECT_FALSE(JWDataUtil::calTime2(kHongKong, map, onDay(12, 30), 5));  // lunch break: no slot
  EXPECT_FALSE(JWDataUtil::calTime2(kHongKong, map, onDay(8, 0), 5));
}

TEST(CalTime2, EveryMinuteOfAnHourEndsAtTheSameTimeAcrossTheLunchBreak) {
  const MinuteMap map = mapOf(kHongKong);
  // The conditions go upwards in time, so the first match is the right hour. The one across the
  // break covers slots 120 to 180, which is 61 and not 60, because 12:00 and 13:00 each have their
  // own slot.
  auto expectedEnd = [](int minute) {
    if (minute < minuteOf(10, 30)) return onDay(10, 30);
    if (minute < minuteOf(11, 30)) return onDay(11, 30);
    if (minute < minuteOf(13, 30)) return onDay(13, 30);  // 11:30-12:00 and 13:00-13:29
    if (minute < minuteOf(14, 30)) return onDay(14, 30);
    if (minute < minuteOf(15, 30)) return onDay(15, 30);
    return onDay(16, 0);
  };
  // Walking the map's own entries tests the session minutes and leaves out the break, which has no
  // slots.
  for (const auto& [minute, slot] : map.entries()) {
    SCOPED_TRACE(testing::Message() << minute / 60 << ":" << minute % 60 << " slot " << slot);
    EXPECT_EQ(JWDataUtil::calTime2(kHongKong, map, onDay(minute / 60, minute % 60, 41), 5), expectedEnd(minute));
  }
}

TEST(CalTime3, UsHoursRunIntoTheNextDay) {
  const MinuteMap map = mapOf(kUs);
  struct Case {
    qint64 time;
    qint64 end;
  };
  // 23:30 is slot 120 and its hour ends at slot 180, which is 00:30, so the end moves to the next
  // date. A time already past midnight keeps its own date. From 03:30, slot 360, a full hour would
  // pass the last slot, 390, so the end is 04:00.
  const Case cases[] = {
      {onDay(21, 30), onDay(22, 30)}, {onDay(23, 30), onNextDay(0, 30)}, {onDay(23, 59, 59), onNextDay(0, 30)},
      {onDay(0, 0), onDay(0, 30)},    {onDay(3, 30), onDay(4, 0)},       {onDay(4, 0, 30), onDay(4, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(JWDataUtil::calTime3(map, c.time, 5), c.end);
  }
  EXPECT_FALSE(JWDataUtil::calTime3(map, onDay(5, 0), 5));
  // An empty map has no slot for any time, so there is no result either.
  EXPECT_FALSE(JWDataUtil::calTime3(MinuteMap{}, onDay(22, 0), 5));
}

TEST(CalTime2, EachPipelineKeepsItsOwnMinuteMap) {
  // The detail page shows a Hong Kong stock while the trade page loads an
  // A share: each asks with its own map and keeps its own candle ends.
  const MinuteMap detail = mapOf(kHongKong);
  const MinuteMap trade = mapOf(kAShares);
  const qint64 t = onDay(13, 15);
  // The same moment has two right answers. Hong Kong is halfway through the hour that began at
  // 11:30, while the A-share morning is exactly two hours long and a new hour starts at 13:00.
  EXPECT_EQ(JWDataUtil::calTime2(kHongKong, detail, t, 5), onDay(13, 30));
  EXPECT_EQ(JWDataUtil::calTime2(kAShares, trade, t, 5), onDay(14, 0));
  // The Hong Kong stock read against the other page's map would lose its
  // hour boundary.
  EXPECT_NE(JWDataUtil::calTime2(kHongKong, trade, t, 5), onDay(13, 30));
  // 15:30 has a slot in only one of the two maps, so the first call finds no end and the second
  // still does.
  EXPECT_FALSE(JWDataUtil::calTime2(kAShares, trade, onDay(15, 30), 5));
  EXPECT_EQ(JWDataUtil::calTime2(kHongKong, detail, onDay(15, 30), 5), onDay(16, 0));
}
