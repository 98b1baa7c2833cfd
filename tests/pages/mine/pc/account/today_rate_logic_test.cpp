/*
 * Checks how a reply to the rate request lands in two places: the controller's own rows, and the
 * rate table it shares through SplashState. answer() or refuse() sets the reply, load() runs the
 * controller until rows or a toast appear, and the test then reads both places. A reply with rates
 * replaces the shared table as a whole, while an empty or refused one leaves it alone.
 */
#include "../mine_rest_fixture.h"

#include "pages/mine/pc/account/today_rate/today_rate_logic.h"
#include "pages/splash/splash_state.h"
#include "services/bean/common/resp_rate.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

class TodayRateLogicTest : public MineRestFixture {
 protected:
  static inline const QString kRates = QStringLiteral("FinanceAppAPI/trade/queryRate");

  void SetUp() override {
    MineRestFixture::SetUp();
    // The table starts with one rate that none of the replies below contains. Finding it
    // afterwards means the table was kept, and missing it means the table was replaced.
    splash.rateMaps.putIfAbsent(QStringLiteral("RATE_CNH_HKD_STOCK_SELL"),
                                RateInfo{QStringLiteral("RATE_CNH_HKD_STOCK_SELL"), QStringLiteral("1.08")});
  }

  static QJsonObject rate(const char* name, const char* value) { return QJsonObject{{"name", name}, {"value", value}}; }

  // Loads once with the broker answering `data`; answers the controller.
  std::unique_ptr<TodayRateLogic> load() {
    auto logic = std::make_unique<TodayRateLogic>(new TodayRateState(), &splash);
    // The spy and the toast count are taken before onInit() sends the request, so the reply can't
    // slip by unseen. Either one ends the wait, because a load may end in a toast without
    // rowsChanged.
    QSignalSpy rows(logic.get(), &TodayRateLogic::rowsChanged);
    const int toastsBefore = int(toasts.texts.size());
    logic->onInit();
    EXPECT_TRUE(waitUntil([&] { return rows.count() == 1 || toasts.texts.size() > toastsBefore; }));
    return logic;
  }

  QStringList shown(const TodayRateLogic& logic) const {
    QStringList out;
    for (int row = 0; row < TodayRateState::kRows; ++row) out << logic.state()->shown(row);
    return out;
  }

  // Controllers hold a pointer to it. As a fixture member it outlives those made in a test body.
  SplashState splash;
};

namespace {

// The name picks the row: this one goes to row 4, and the rows without a rate show "0.0". A table
// size of 1 means the rate from SetUp() is gone, so the reply was not merged into the old table.
TEST_F(TodayRateLogicTest, OneRateFillsItsRowAndBecomesTheWholeTable) {
  answer(kRates, QJsonArray{rate("RATE_USD_HKD_STOCK_SELL", "7.8123")});
  auto logic = load();
  EXPECT_EQ(shown(*logic), (QStringList{"0.0", "0.0", "0.0", "0.0", "7.8123", "0.0", "0.0", "0.0"}));
  ASSERT_EQ(splash.rateMaps.size(), 1);
  EXPECT_EQ(splash.rateMaps.value(QStringLiteral("RATE_USD_HKD_STOCK_SELL")).value, QStringLiteral("7.8123"));
  EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
}

// "0.91230" and "1.000" keep their final zeros, so the values are handled as text. The second
// value sent for the same name, "0.5", shows up neither in the row nor in the table.
TEST_F(TodayRateLogicTest, TheFirstOfANameWinsAndDigitsStayAsReceived) {
  answer(kRates, QJsonArray{rate("RATE_CNY_HKD_STOCK_BUY", "0.91230"), rate("RATE_CNY_HKD_STOCK_BUY", "0.5"),
                            rate("RATE_USD_CNY_STOCK_SELL", ""), rate("RATE_CNY_CNH_STOCK_SELL", "1.000")});
  auto logic = load();
  EXPECT_EQ(logic->state()->shown(1), QStringLiteral("0.91230"));
  EXPECT_EQ(logic->state()->shown(2), QStringLiteral("1.000"));
  EXPECT_EQ(logic->state()->shown(6), QStringLiteral("0.0"));  // an empty value is no value
  EXPECT_EQ(splash.rateMaps.value(QStringLiteral("RATE_CNY_HKD_STOCK_BUY")).value, QStringLiteral("0.91230"));
  EXPECT_FALSE(splash.rateMaps.contains(QStringLiteral("RATE_CNH_HKD_STOCK_SELL")));
}

// An empty list would make the main window convert at 1: the table stays.
TEST_F(TodayRateLogicTest, AnEmptyReplyKeepsTheSharedTable) {
  answer(kRates, QJsonArray());
  auto logic = load();
  EXPECT_EQ(shown(*logic), QStringList(8, QStringLiteral("0.0")));
  ASSERT_EQ(splash.rateMaps.size(), 1);
  EXPECT_TRUE(splash.rateMaps.contains(QStringLiteral("RATE_CNH_HKD_STOCK_SELL")));
}

TEST_F(TodayRateLogicTest, AFailureKeepsRowsAndTable) {
  answer(kRates, QJsonArray{rate("RATE_USD_HKD_STOCK_BUY", "7.9")});
  auto logic = std::make_unique<TodayRateLogic>(new TodayRateState(), &splash);
  RespRate earlier;
  earlier.data.append(RateInfo{QStringLiteral("RATE_USD_HKD_STOCK_BUY"), QStringLiteral("7.85")});
  // Puts 7.85 into row 5 without a request. The row must still show it after the refused one,
  // which tells a kept row from one cleared to "0.0" or filled with 7.9.
  logic->applyRates(earlier);
  const auto table = splash.rateMaps;
  refuse(kRates, QStringLiteral("汇率暂不可用"));
  logic->getTodayRate();
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  EXPECT_EQ(toasts.texts.last(), QStringLiteral("汇率暂不可用"));
  EXPECT_EQ(logic->state()->shown(5), QStringLiteral("7.85"));
  EXPECT_EQ(splash.rateMaps.keys(), table.keys());
}

TEST_F(TodayRateLogicTest, AReplyAfterTheControllerWentTouchesNothing) {
  answer(kRates, QJsonArray{rate("RATE_USD_HKD_STOCK_SELL", "7.8123")});
  // The reply is held until the controller is gone, then let go. The indicator going out shows
  // that the reply got through, and drainEvents() gives a late handler its chance to run. Had it
  // been applied, the table would hold the USD rate and not the one from SetUp().
  core->setSwitch(kRates, RestSwitch::held());
  auto logic = std::make_unique<TodayRateLogic>(new TodayRateState(), &splash);
  logic->onInit();
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(kRates) == 1; }));
  logic.reset();
  EXPECT_EQ(core->release(kRates), 1);
  ASSERT_TRUE(waitUntil([&] { return !loading.showing; }));
  drainEvents();
  EXPECT_TRUE(splash.rateMaps.contains(QStringLiteral("RATE_CNH_HKD_STOCK_SELL")));
  EXPECT_EQ(splash.rateMaps.size(), 1);
}

}  // namespace
