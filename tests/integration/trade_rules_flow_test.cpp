// The client's trading-rule library on the rules the local broker answers:
// what a form loads over REST is what its checks and steps then apply.

#include "../utils/http/rest_client_fixture.h"

#include "api_account/demo_users.h"
#include "api_trade/algo_config.h"
#include "api_trade/trade_seed.h"
#include "api_trade/trading_rules.h"
#include "universe/security_master.h"

#include "pages/trade/pc/trade_stock/manager/algo_manager.h"
#include "pages/trade/pc/trade_stock/manager/buy_manager.h"
#include "pages/trade/pc/trade_stock/manager/sell_manager.h"
#include "services/api/trade_api.h"
#include "utils/sharedprefs/pref_keys.h"

#include <variant>

class TradeRulesFlowTest : public RestClientFixture {
 protected:
  void SetUp() override {
    RestClientFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    signInAs(42);
    context = std::make_unique<QObject>();
  }
  void TearDown() override {
    context.reset();
    RestClientFixture::TearDown();
  }

  void signInAs(qint64 uid) {
    const QString token = QStringLiteral("flow-token-%1").arg(uid);
    core->openSession(token, uid);
    SharedPrefs::setString(QLatin1String(PrefKeys::kToken), token);
    SharedPrefs::setInt(QLatin1String(PrefKeys::kUserId), uid);
  }

  static const UniverseRecord& security(const char* innerCode) {
    return *SecurityMaster::instance().byInnerCode(QString::fromLatin1(innerCode));
  }
  TradingRules& brokerRules() { return TradingRules::of(broker()); }

  // The rules a form loads for a security, or the failure it is told.
  std::variant<MinChangeInfo, BaseResponse> load(const UniverseRecord& s) {
    std::optional<std::variant<MinChangeInfo, BaseResponse>> out;
    TradeApi::getMinChange(
        context.get(), ReqMinChange{s.id}, [&](const RespMinChange& r) { out = r.data; },
        [&](const BaseResponse& e) { out = e; });
    EXPECT_TRUE(waitUntil([&] { return out.has_value(); }, 5000));
    return out.value_or(BaseResponse());
  }
  MinChangeInfo loaded(const UniverseRecord& s) {
    auto answer = load(s);
    EXPECT_TRUE(std::holds_alternative<MinChangeInfo>(answer)) << s.innerCode.toStdString();
    return std::holds_alternative<MinChangeInfo>(answer) ? std::get<MinChangeInfo>(answer) : MinChangeInfo();
  }

  // A limit order of `quantity` at `price` on `rules`, everything affordable and sellable.
  static CheckInput order(const MinChangeInfo& rules, const QString& price, qint64 quantity, int scale = 2) {
    CheckInput in;
    in.rules = &rules;
    in.priceText = price;
    in.numText = QString::number(quantity);
    in.scaleCount = scale;
    in.canBuyCount = 10000000;
    in.availableCount = 10000000;
    return in;
  }
  static QString buyRefusal(const CheckInput& in) {
    const auto r = BuyManager::buyOrderJudge(in, false);
    return r ? r->text() : QStringLiteral("-");
  }
  static QString sellRefusal(const CheckInput& in) {
    const auto r = SellManager::sellOrderJudge(in, false);
    return r ? r->text() : QStringLiteral("-");
  }

  std::unique_ptr<QObject> context;
};

// Hand sizes, ladders and limits of each market reach the checks and steps as the broker set them.
TEST_F(TradeRulesFlowTest, EachMarketsRulesDriveTheChecksAndSteps) {
  const UniverseRecord* hongKong = nullptr;  // a Hong Kong stock of hand 500
  for (const UniverseRecord& s : SecurityMaster::instance().all())
    if (!hongKong && s.kind == UniverseRecord::Kind::Stock && s.type == 1 && s.state == 1 &&
        TradingRules::handOf(s) == 500)
      hongKong = &s;
  ASSERT_TRUE(hongKong);
  const MinChangeInfo hk = loaded(*hongKong);
  EXPECT_EQ(hk.currency, "HKD");
  EXPECT_EQ(hk.handsnum, 500);
  EXPECT_EQ(buyRefusal(order(hk, "12.00", 750, 3)), "数量需为500的整数倍");
  EXPECT_EQ(buyRefusal(order(hk, "12.00", 1000, 3)), "-");
  EXPECT_EQ(buyRefusal(order(hk, "12.00", 400, 3)), "最低委托500股");
  // The Hong Kong ladder: 0.01 up to 10, 0.05 up to 100, 0.2 above.
  const std::pair<const char*, const char*> steps[] = {
      {"9.99", "10.00"}, {"10.00", "10.01"}, {"10.01", "10.06"}, {"100.10", "100.30"}};
  for (const auto& [price, up] : steps) {
    const StepResult step = BuyManager::buyPriceJudge(order(hk, QString::fromLatin1(price), 500, 2), true);
    ASSERT_TRUE(step.field) << price;
    EXPECT_EQ(step.field->text, QString::fromLatin1(up)) << price;
  }

  const MinChangeInfo mainland = loaded(security("600000_XSHG"));
  EXPECT_EQ(mainland.currency, "CNY");
  EXPECT_EQ(buyRefusal(order(mainland, "10.00", 150)), "数量需为100的整数倍");
  // A quantity above the market's largest order, and an amount above its limit.
  EXPECT_EQ(buyRefusal(order(mainland, "10.00", mainland.maxvalue + 100)),
            QStringLiteral("最高委托%1股").arg(mainland.maxvalue));
  EXPECT_TRUE(buyRefusal(order(mainland, "100.00", 100000)).startsWith(QStringLiteral("委托金额高于")));

  const MinChangeInfo us = loaded(TradeSeed::heldUs());
  EXPECT_EQ(us.currency, "USD");
  EXPECT_EQ(buyRefusal(order(us, "25.00", 7, 3)), "-");  // one share is a hand
  const StepResult belowOne = BuyManager::buyPriceJudge(order(us, "0.5000", 7, 4), true);
  ASSERT_TRUE(belowOne.field);
  EXPECT_EQ(belowOne.field->text, "0.5001");
}

// STAR-board shares: kind 5, a minimum of 200 and no hand rule; odd quantities above it pass.
TEST_F(TradeRulesFlowTest, StarBoardSharesHaveTheirOwnMinimumAndNoHandRule) {
  const MinChangeInfo star = loaded(security("688981_XSHG"));
  EXPECT_TRUE(star.isStar());
  EXPECT_EQ(star.minValue, 200);
  EXPECT_EQ(buyRefusal(order(star, "50.00", 150)), "科创板最低委托200股");
  EXPECT_EQ(buyRefusal(order(star, "50.00", 250)), "-");
  EXPECT_EQ(sellRefusal(order(star, "50.00", 250)), "-");
  // An ordinary A share keeps the hand rule.
  EXPECT_FALSE(loaded(security("600000_XSHG")).isStar());
}

// The lending line of a customer of lending state 1 is the rules' extra sellable quantity.
TEST_F(TradeRulesFlowTest, TheTradersLendingLineArrivesAsKynum) {
  const UniverseRecord& held = TradeSeed::heldHongKong();
  EXPECT_EQ(loaded(held).kynum, 0);
  signInAs(DemoUsers::kTraderId);
  EXPECT_EQ(loaded(held).kynum, TradeSeed::kTraderLending);
  EXPECT_EQ(loaded(security("00005_XHKG")).kynum, 0);  // in the pool, no credit left on it
}

// Trading time: the sessions with "always open" off; 2 opens only QFII shares.
TEST_F(TradeRulesFlowTest, TradingTimeAndTheQfiiChannel) {
  const UniverseRecord& qfii = security("600036_XSHG");
  const UniverseRecord& plain = security("600000_XSHG");
  EXPECT_EQ(buyRefusal(order(loaded(plain), "10.00", 100)), "-");  // always open by default

  brokerRules().alwaysOpen = false;
  clock.advanceTo(QDateTime(QDate(2026, 12, 15), QTime(10, 0)).toMSecsSinceEpoch());
  EXPECT_EQ(buyRefusal(order(loaded(plain), "10.00", 100)), "-");
  clock.advanceTo(QDateTime(QDate(2026, 12, 15), QTime(12, 0)).toMSecsSinceEpoch());  // the A-share lunch break
  EXPECT_EQ(buyRefusal(order(loaded(plain), "10.00", 100)), "当前时间段不可交易");

  for (const UniverseRecord* s : {&qfii, &plain}) brokerRules().overrideOf(s->id).fields.insert("isTradeTime", 2);
  const MinChangeInfo qfiiRules = loaded(qfii);
  EXPECT_EQ(qfiiRules.qifiState, 1);
  EXPECT_EQ(buyRefusal(order(qfiiRules, "10.00", 100)), "-");
  const MinChangeInfo plainRules = loaded(plain);
  EXPECT_EQ(plainRules.qifiState, 0);
  EXPECT_EQ(buyRefusal(order(plainRules, "10.00", 100)), "当前时间段不可交易");
  EXPECT_EQ(sellRefusal(order(plainRules, "10.00", 100)), "当前时间段不可交易");
}

// What a test puts in place of one security's rules reaches the form; the others stay.
TEST_F(TradeRulesFlowTest, OverriddenRulesReachTheForm) {
  const UniverseRecord& s = security("600000_XSHG");
  const UniverseRecord& other = security("600004_XSHG");
  TradingRules::Override& o = brokerRules().overrideOf(s.id);

  o.data = QJsonObject{{"marginRate", 0.2}};  // every other key takes its default
  MinChangeInfo defaults = loaded(s);
  EXPECT_DOUBLE_EQ(defaults.marginRate, 0.2);
  EXPECT_EQ(defaults.handsnum, 100);
  EXPECT_EQ(defaults.maxvalue, 100000);
  EXPECT_EQ(defaults.isTradeTime, 0);
  EXPECT_EQ(buyRefusal(order(defaults, "10.00", 100)), "当前时间段不可交易");
  EXPECT_EQ(loaded(other).isTradeTime, 1);

  o.data.reset();
  o.fields = QJsonObject{{"handsnum", 0}};
  EXPECT_EQ(buyRefusal(order(loaded(s), "10.00", 100)), "股票配置信息错误，请联系客户经理");

  o.fields = QJsonObject{{"minUnitStr", "0,99999,-0.01"}};  // a negative step never turns "up" down
  const MinChangeInfo negative = loaded(s);
  const StepResult up = BuyManager::buyPriceJudge(order(negative, "10.00", 100), true);
  ASSERT_TRUE(up.field);
  EXPECT_EQ(up.field->text, "10.01");

  // Replies a form cannot read: each arrives as the unknown error.
  const auto unreadable = [&](const char* what) {
    SCOPED_TRACE(what);
    const auto answer = load(s);
    ASSERT_TRUE(std::holds_alternative<BaseResponse>(answer));
    EXPECT_EQ(std::get<BaseResponse>(answer).code, "999999");
    EXPECT_EQ(std::get<BaseResponse>(answer).msg, "未知错误");
  };
  o.fields = QJsonObject{{"handsnum", "100"}};
  unreadable("hand as text");
  o.fields = {};
  o.removed = QStringList{QStringLiteral("marginRate")};
  unreadable("no margin rate");
  o.removed.clear();
  o.code = 0;
  unreadable("numeric code");

  brokerRules().clearOverrides();
  EXPECT_EQ(loaded(s).handsnum, 100);
}

// The algorithmic configuration the broker answers is the one the sub-order checks use.
TEST_F(TradeRulesFlowTest, TheAlgorithmicConfigurationFeedsTheSubOrderLimits) {
  const auto query = [&] {
    std::optional<AlgoTimeInfo> config;
    bool done = false;
    TradeApi::queryAlgoTimeConfigure(context.get(), [&](const RespAlgoTimeConfigure& r) {
      config = r.data;
      done = true;
    });
    waitUntil([&] { return done; }, 3000);
    return config;
  };
  std::optional<AlgoTimeInfo> config = query();
  ASSERT_TRUE(config);
  EXPECT_EQ(AlgoManager::subOrderRule(config, AlgoManager::kTwap).limit, 30000);

  QJsonObject changed = AlgoConfig::defaults().toObject();
  changed.insert("twaptime", "60");
  changed.insert("twapNumLimit", "500");
  AlgoConfig::of(broker()).data = changed;
  config = query();
  ASSERT_TRUE(config);
  EXPECT_EQ(AlgoManager::subOrderRule(config, AlgoManager::kTwap).interval, 60);
  EXPECT_EQ(AlgoManager::subOrderRule(config, AlgoManager::kTwap).limit, 500);
  // One hour of A-share trading in 60-second slices: 60 sub-orders of at most 500.
  const QString start = QStringLiteral("2026-12-15 10:00");
  const QString end = QStringLiteral("2026-12-15 11:00");
  EXPECT_TRUE(AlgoManager::getTWapSubOrdersNum(config, end, start, 3, 30000, AlgoManager::kTwap));
  EXPECT_FALSE(AlgoManager::getTWapSubOrdersNum(config, end, start, 3, 30060, AlgoManager::kTwap));
}
