/*
 * Pins down the time and quantity rules for algorithmic orders: the default and query windows, the
 * length of continuous trading without the lunch break, and the number of shares a window can
 * carry in sub-orders. The functions are static; those that depend on the present read it from the
 * clock, so a fake one is set up before the call, while the others take their times as arguments.
 * Quantity limits build on the continuous seconds, divided by an interval and multiplied by a
 * limit per sub-order. Diagnostics are part of the expected behaviour and are captured from the
 * console.
 */
#include "pages/trade/pc/trade_stock/manager/algo_manager.h"

#include "support/fakes/console_capture.h"
#include "support/fakes/fake_clock.h"

#include <gtest/gtest.h>

namespace {

const QDate kAlgoDay(2026, 12, 15);

// Builds local time. The fake clock is fed the matching milliseconds since the epoch, so the
// results do not depend on the machine's time zone.
QDateTime algoAt(int hour, int minute, int second = 0, int ms = 0) {
  return QDateTime(kAlgoDay, QTime(hour, minute, second, ms));
}

QString algoText(int hour, int minute) { return AlgoManager::dateString(algoAt(hour, minute)); }

QStringList algoWindow(int h1, int m1, int h2, int m2) { return {algoText(h1, m1), algoText(h2, m2)}; }

}  // namespace

// While trading, the start is the current minute plus three: 9:31:10 is cut to 9:31 and gives
// 9:34. Up to and including the opening it is one minute after the opening, and during the A-share
// break, up to and including 13:00, it is 13:01. Once the last permitted minute has passed, start
// and end are both that minute. One millisecond after 9:30 already counts as trading, hence 9:33
// instead of 9:31.
TEST(AlgoManager, DefaultWindowOfAShares) {
  struct Case {
    QDateTime now;
    qint64 market;
    QStringList expected;
  };
  const Case cases[] = {
      {algoAt(9, 30), 3, algoWindow(9, 31, 14, 55)},
      {algoAt(9, 30, 0, 1), 3, algoWindow(9, 33, 14, 55)},
      {algoAt(9, 31, 10), 3, algoWindow(9, 34, 14, 55)},
      {algoAt(10, 58, 40), 3, algoWindow(11, 1, 14, 55)},
      {algoAt(11, 29), 3, algoWindow(11, 32, 14, 55)},  // lands in the break: kept
      {algoAt(12, 0), 3, algoWindow(13, 1, 14, 55)},
      {algoAt(13, 0), 3, algoWindow(13, 1, 14, 55)},
      {algoAt(13, 0, 30), 3, algoWindow(13, 3, 14, 55)},
      {algoAt(14, 54), 3, algoWindow(14, 57, 14, 55)},  // past the close: kept
      {algoAt(14, 56), 3, algoWindow(14, 55, 14, 55)},
      {algoAt(12, 0), 0, algoWindow(13, 1, 14, 55)},  // no market counts as A shares
      {algoAt(7, 0), 0, algoWindow(9, 31, 14, 55)},
      {algoAt(16, 0), 1, algoWindow(15, 55, 15, 55)},
      {algoAt(9, 0), 1, algoWindow(9, 1, 15, 55)},
      {algoAt(12, 0), 1, algoWindow(12, 3, 15, 55)},  // no break elsewhere
      {algoAt(15, 55, 0, 1), 2, algoWindow(15, 55, 15, 55)},
  };
  for (const Case& c : cases) {
    // The function takes only the market and reads the time itself, so each case needs its own
    // clock, alive during the call.
    FakeClock clock(c.now.toMSecsSinceEpoch());
    EXPECT_EQ(AlgoManager::onInitTimeArea(c.market), c.expected)
        << c.now.toString(Qt::ISODateWithMs).toStdString() << " market " << c.market;
  }
}

// Adds fifteen minutes and drops the seconds: 14:39:59 becomes 14:54:59 and so 14:54. At 14:40:30
// the sum is 14:55:30, which gives 14:55, the A-share limit.
TEST(AlgoManager, OptionOrderTimeIsAQuarterAheadUpToTheClose) {
  ConsoleCapture console;
  {
    // The inner scope ends this clock before the next one is set up.
    FakeClock clock(algoAt(14, 40, 30).toMSecsSinceEpoch());
    EXPECT_EQ(AlgoManager::getQueryTimeArea(3), algoWindow(14, 55, 14, 55));
    EXPECT_EQ(AlgoManager::getQueryTimeArea(0), algoWindow(14, 55, 15, 55));  // 0 is not A shares here
  }
  FakeClock clock(algoAt(14, 39, 59).toMSecsSinceEpoch());
  EXPECT_EQ(AlgoManager::getQueryTimeArea(3), algoWindow(14, 54, 14, 55));
  EXPECT_TRUE(console.contains(QStringLiteral("最后的时间范围: ")));
}

// Fractions are cut toward zero: -1.999 seconds gives -1 and 60.999 gives 60. Half a second either
// way therefore counts as no difference.
TEST(AlgoManager, TimeDifferencesCountWholeSeconds) {
  EXPECT_TRUE(AlgoManager::differenceTime(algoAt(10, 0, 0, 500), algoAt(10, 0)));
  EXPECT_TRUE(AlgoManager::differenceTime(algoAt(10, 0), algoAt(10, 0, 0, 500)));
  EXPECT_FALSE(AlgoManager::differenceTime(algoAt(10, 0), algoAt(10, 0, 1)));
  EXPECT_EQ(AlgoManager::getTimeSeconds(algoAt(10, 0), algoAt(10, 0, 1, 999)), -1);
  EXPECT_EQ(AlgoManager::getTimeSeconds(algoAt(10, 1, 0, 999), algoAt(10, 0)), 60);
  EXPECT_EQ(AlgoManager::formatTime(QStringLiteral("2026-12-15 09:05")), "09:05");
  // Text that is no date gives an empty string, not an error.
  EXPECT_EQ(AlgoManager::formatTime(QStringLiteral("nine")), "");
}

// The break runs from 11:30 to 13:00. From 11:00 to 13:30 there are 1800 seconds before it and
// 1800 after it, 3600 in all; from 11:40 to 13:01 only the last 60 count.
TEST(AlgoManager, ContinuousSecondsLeaveOutTheLunchBreak) {
  struct Case {
    QDateTime start;
    QDateTime end;
    qint64 seconds;
    // Null means that nothing at all may be printed.
    const char* diagnostic;
  };
  const Case cases[] = {
      {algoAt(10, 0), algoAt(11, 0), 3600, "第1种:"},
      {algoAt(11, 0), algoAt(12, 0), 1800, "第2种:"},
      {algoAt(11, 0), algoAt(13, 30), 3600, "第3种:"},
      {algoAt(11, 40), algoAt(12, 50), 0, "第4种提示报错"},
      {algoAt(11, 40), algoAt(11, 20), 0, nullptr},
      {algoAt(11, 40), algoAt(13, 1), 60, "第5种:"},
      {algoAt(13, 10), algoAt(14, 0), 3000, "第6种:"},
      {algoAt(10, 0, 59), algoAt(10, 1, 1), 60, "第1种:"},  // seconds dropped first
      {algoAt(11, 0), algoAt(10, 0), -3600, "第1种:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.toString().toStdString() + " - " + c.end.toString().toStdString());
    ConsoleCapture console;
    // The end is passed before the start; swapping them would turn the sign.
    EXPECT_EQ(AlgoManager::continuousSeconds(c.end, c.start, true), c.seconds);
    if (c.diagnostic) {
      EXPECT_TRUE(console.contains(QString::fromUtf8(c.diagnostic)));
    } else {
      EXPECT_TRUE(console.lines().isEmpty());
    }
    // Any length but 0 counts, even a negative one: 11:00 back to 10:00 gives -3600 and still
    // true.
    EXPECT_EQ(AlgoManager::canContinueOrder(c.end, c.start), c.seconds != 0);
  }
}

// By default ten minutes hold 600 / 20 = 30 sub-orders of 30,000, so 900,000 shares pass and
// 900,001 do not. Over the break 3600 / 20 = 180 sub-orders allow 5,400,000. A Trigger order goes
// out whole, so its 300,000 holds whatever the window. A window without trading time, or one that
// ends before it starts, sets no limit and passes even 999,999,999.
TEST(AlgoManager, SubOrderLimits) {
  struct Case {
    const char* what;
    std::optional<AlgoTimeInfo> config;
    QDateTime start;
    QDateTime end;
    qint64 market;
    qint64 quantity;
    qint64 algoType;
    bool within;
  };
  AlgoTimeInfo vwapEveryMinute;
  // At 60 seconds ten minutes give only 10 sub-orders, so the limit drops to 300,000.
  vwapEveryMinute.vwaptime = QStringLiteral("60");
  AlgoTimeInfo unusable;
  unusable.twaptime = QStringLiteral("");
  // Reading just the leading 3 would make the limit 3 shares and refuse the 900,000 that must
  // pass.
  unusable.twapNumLimit = QStringLiteral("3万");
  AlgoTimeInfo zeroInterval;
  // Zero cannot serve as a divisor, so the default of 20 seconds is used, while the Trigger limit
  // from the same configuration still applies.
  zeroInterval.twaptime = QStringLiteral("0");
  zeroInterval.triggerNumLimit = QStringLiteral("10");
  const Case cases[] = {
      {"TWAP, 30 sub-orders of 30,000", std::nullopt, algoAt(10, 0), algoAt(10, 10), 1, 900000, 1, true},
      {"TWAP, one share more", std::nullopt, algoAt(10, 0), algoAt(10, 10), 1, 900001, 1, false},
      {"TWAP over the break, 180 sub-orders", std::nullopt, algoAt(11, 0), algoAt(13, 30), 3, 5400000, 1, true},
      {"TWAP over the break, one share more", std::nullopt, algoAt(11, 0), algoAt(13, 30), 3, 5400001, 1, false},
      {"Trigger, whole quantity", std::nullopt, algoAt(10, 0), algoAt(14, 0), 3, 300000, 3, true},
      {"Trigger, one share more", std::nullopt, algoAt(10, 0), algoAt(10, 0), 1, 300001, 3, false},
      {"TWAP inside the break", std::nullopt, algoAt(11, 40), algoAt(12, 50), 3, 999999999, 1, true},
      {"TWAP ending before it starts", std::nullopt, algoAt(10, 10), algoAt(10, 0), 1, 999999999, 2, true},
      {"VWAP every minute, 10 sub-orders", vwapEveryMinute, algoAt(10, 0), algoAt(10, 10), 1, 300000, 2, true},
      {"VWAP every minute, one share more", vwapEveryMinute, algoAt(10, 0), algoAt(10, 10), 1, 300001, 2, false},
      {"unusable values take the defaults", unusable, algoAt(10, 0), algoAt(10, 10), 1, 900001, 1, false},
      {"unusable values take the defaults, within", unusable, algoAt(10, 0), algoAt(10, 10), 1, 900000, 1, true},
      {"an interval of 0 takes the default", zeroInterval, algoAt(10, 0), algoAt(10, 10), 1, 900000, 1, true},
      {"a configured Trigger limit", zeroInterval, algoAt(10, 0), algoAt(10, 10), 1, 11, 3, false},
      {"another type: 20 s and 30,000", std::nullopt, algoAt(10, 0), algoAt(10, 10), 1, 900001, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AlgoManager::getTWapSubOrdersNum(c.config, AlgoManager::dateString(c.end),
                                               AlgoManager::dateString(c.start), c.market, c.quantity, c.algoType),
              c.within);
  }
  // Times that cannot be read leave nothing to count, so the quantity passes.
  EXPECT_TRUE(AlgoManager::getTWapSubOrdersNum(std::nullopt, "later", "", 1, 999999999, 1));
  EXPECT_EQ(AlgoManager::subOrderRule(zeroInterval, 1).interval, 20);
  EXPECT_EQ(AlgoManager::subOrderRule(std::nullopt, 3).limit, 300000);
}

TEST(AlgoManager, SubOrderDiagnosticsGoToTheConsoleForAShares) {
  ConsoleCapture console;
  // Called only for what it prints; the result is covered by the table above.
  AlgoManager::getTWapSubOrdersNum(std::nullopt, algoText(13, 30), algoText(11, 0), 3, 5400000, 1);
  EXPECT_TRUE(console.contains(QStringLiteral("第3种:")));
  EXPECT_TRUE(console.contains(QStringLiteral("每隔20秒下30000股")));
}
