/*
 * Checks the time window of an algorithmic order and which refusal comes first. Each case puts its
 * window into the shared form and passes the current time as an argument, so no fake clock is
 * needed. The expected texts are Chinese, the locale the fixture sets.
 */
#include "pages/trade/pc/trade_stock/manager/algo_manager.h"
#include "pages/trade/pc/trade_stock/manager/buy_manager.h"

#include "order_check_fixture.h"

namespace {

using BuyAlgoJudgeTest = OrderCheckTest;

const QDate kJudgeDay(2026, 12, 15);

QDateTime judgeAt(int hour, int minute, int second = 0, int ms = 0) {
  return QDateTime(kJudgeDay, QTime(hour, minute, second, ms));
}

}  // namespace

TEST_F(BuyAlgoJudgeTest, WindowChecksInOrder) {
  struct Case {
    const char* what;
    qint64 market;
    QString start;
    QString end;
    QDateTime now;
    const char* refusal;  // "" for a pass
  };
  // Writes the times as the form holds them, through the same formatter the manager offers.
  auto t = [](int h, int m) { return AlgoManager::dateString(judgeAt(h, m)); };
  const QDateTime early = judgeAt(8, 0);
  // A-share windows need at least one minute outside the break: 11:29 to 12:50 has exactly 60
  // seconds, 11:35 to 12:50 none. The start must be a whole second ahead, so half a second is too
  // little.
  const Case cases[] = {
      {"A shares, a sound window", 3, t(9, 30), t(14, 55), early, ""},
      {"A shares, before the open", 3, t(9, 29), t(14, 55), early, "开始时间不能早于连续竞价开盘时间！"},
      {"A shares, ending judgeAt 14:56", 3, t(10, 0), t(14, 56), early, "结束时间最迟为收盘前5分钟！"},
      {"A shares, inside the break", 3, t(11, 35), t(12, 50), early, "所选时间段连续竞价时长不能少于1分钟！"},
      {"A shares, one minute before the break", 3, t(11, 29), t(12, 50), early, ""},
      {"elsewhere, 9:00 to 15:55", 1, t(9, 0), t(15, 55), early, ""},
      {"elsewhere, before 9:00", 1, t(8, 59), t(15, 55), early, "开始时间不能早于连续竞价开盘时间！"},
      {"elsewhere, ending judgeAt 15:56", 1, t(9, 0), t(15, 56), early, "结束时间最迟为收盘前5分钟！"},
      {"elsewhere, the break is trading", 1, t(11, 35), t(12, 50), early, ""},
      {"start is now", 1, t(10, 0), t(11, 0), judgeAt(10, 0), "开始时间须晚于当前时间！"},
      {"start half a second ahead", 1, t(10, 0), t(11, 0), judgeAt(9, 59, 59, 500), "开始时间须晚于当前时间！"},
      {"start a second ahead", 1, t(10, 0), t(11, 0), judgeAt(9, 59, 59), ""},
      {"end before start", 1, t(10, 0), t(9, 59), early, "结束时间不能比开始时间早!"},
      {"end equal to start", 1, t(10, 0), t(10, 0), early, ""},
      {"start unreadable", 1, QString(), t(10, 0), early, "开始时间须晚于当前时间！"},
      {"end unreadable", 3, t(10, 0), QStringLiteral("10:30"), early, "结束时间不能比开始时间早!"},
  };
  // Type 3 would be refused for its missing trigger price before the window is looked at.
  input.tradeTypeIndex = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input.marketType = c.market;
    input.startTime = c.start;
    input.endTime = c.end;
    const std::optional<Refusal> refusal = BuyManager::buyAlgoJudge(input, c.now);
    // A pass becomes an empty string, to match the table.
    EXPECT_EQ(refusal ? refusal->text() : QString(), QString::fromUtf8(c.refusal));
  }
}

TEST_F(BuyAlgoJudgeTest, TriggerNeedsItsPriceFirst) {
  input.tradeTypeIndex = 3;
  // The unreadable start would be refused too, so the price message shows which check runs first.
  input.startTime = QStringLiteral("nonsense");
  const std::optional<Refusal> refusal = BuyManager::buyAlgoJudge(input, judgeAt(8, 0));
  ASSERT_TRUE(refusal);
  EXPECT_EQ(texts(refusal),
            std::make_pair(QStringLiteral("请输入触发价"), QStringLiteral("Please enter trigger price")));
}
