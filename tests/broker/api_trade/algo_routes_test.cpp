/*
 * Checks the rules for placing and listing algorithmic orders, then the trading-seconds
 * calculation and the price shown for a market order. Nearly all tests start from the valid order
 * of twapBuy(), change a few fields and pass it to refusalOf(), which returns either "accepted" or
 * the refusal text. The result therefore depends on the fixed clock, the trader's seeded holdings,
 * the stock's hand size and the live AlgoConfig. Accepted orders stay in the broker and come first
 * in the next list, so tests compare counts with a value taken beforehand.
 */
#include "broker/broker_rest_fixture.h"

#include "api_account/demo_users.h"
#include "api_trade/algo_config.h"
#include "api_trade/algo_order_checks.h"
#include "api_trade/trade_seed.h"
#include "api_trade/trading_rules.h"
#include "market/tick_ladder.h"
#include "quote/quote_server.h"
#include "universe/security_master.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

namespace {

const QString kAlgoTrade = QStringLiteral("FinanceAppAPI/algo/algoTrade");
const QString kAlgoQuery = QStringLiteral("FinanceAppAPI/algo/algoQuery");
constexpr qint64 kAlgoTrader = DemoUsers::kTraderId;

}  // namespace

// The algorithmic-order routes as a real server runs them. The clock stands
// at 10:15 on Tuesday 2026-12-15; the trader (47) has algorithmic trading on
// and holds 3,000 of the Hong Kong stock with 2,000 more to borrow.
class AlgoRoutesTest : public BrokerRestFixture {
 protected:
  // Both are references to seed records: the Hong Kong stock that the trader can sell, and a
  // mainland one with other trading hours and a lunch break.
  const UniverseRecord& hk = TradeSeed::heldHongKong();
  const UniverseRecord& ashare = TradeSeed::shortMainland();

  // A TWAP buy of 12 hands of the Hong Kong stock at the second level, from
  // 10:20 to the end of its day.
  OrderedJsonMap twapBuy() const {
    // The meaning of price depends on priceType: with 2 it is an order book level, with 1 a limit
    // price. The two trigger keys are null but present, since a missing key is refused.
    return OrderedJsonMap{{"algoType", 1},
                          {"name", QString::number(hk.id)},
                          {"startTime", "2026-12-15 10:20"},
                          {"endTime", "2026-12-15 15:55"},
                          {"priceType", 2},
                          {"price", "2"},
                          {"num", QString::number(12 * TradingRules::handOf(hk))},
                          {"tradeType", 1},
                          {"trigger", OrderedJsonValue()},
                          {"triggerPrice", OrderedJsonValue()}};
  }
  // An accepted body really places an order, so each such call adds a row to the caller's list.
  QString refusalOf(const OrderedJsonMap& body, qint64 uid = kAlgoTrader) {
    const QJsonObject reply = call(kAlgoTrade, body, uid);
    if (reply.value("code") == QJsonValue(QStringLiteral("0"))) return QStringLiteral("accepted");
    return reply.value("msg").toString();
  }
  QJsonArray algos(qint64 uid = kAlgoTrader) { return data(kAlgoQuery, {}, uid).toArray(); }
};

TEST_F(AlgoRoutesTest, AnAcceptedOrderIsListedFirstWithItsId) {
  const qsizetype before = algos().size();
  const QJsonObject reply = call(kAlgoTrade, twapBuy(), kAlgoTrader);
  ASSERT_EQ(reply.value("code").toString(), "0") << QJsonDocument(reply).toJson().toStdString();
  const qint64 id = reply.value("data").toObject().value("id").toInteger();
  EXPECT_GT(id, 0);

  // Inserting under an existing key replaces its value, so this turns the TWAP into a trigger
  // order to sell one hand at a limit.
  OrderedJsonMap trigger = twapBuy();
  trigger.insert("algoType", 3);
  trigger.insert("priceType", 1);
  // The limit is rounded to the stock's price ladder and written with its number of decimals,
  // because a price between two steps is refused.
  trigger.insert("price", QString::number(TickLadder::round(hk, 100.0), 'f', TickLadder::decimals(hk)));
  trigger.insert("num", QString::number(TradingRules::handOf(hk)));
  trigger.insert("tradeType", 2);
  trigger.insert("trigger", "<=");
  trigger.insert("triggerPrice", "88.5");
  ASSERT_EQ(refusalOf(trigger), "accepted");

  const QJsonArray listed = algos();
  // The count rises by two, with the newest first: the trigger order is at index 0 and the TWAP
  // placed before it at index 1.
  ASSERT_EQ(listed.size(), before + 2);
  const QJsonObject newest = listed[0].toObject();
  EXPECT_EQ(newest["algoName"].toString(), "Trigger");
  EXPECT_EQ(newest["status"].toString(), "1");
  // Both orders have status "1", but the name differs by type: one waits for its trigger, the
  // other for its window to begin.
  EXPECT_EQ(newest["statusName"].toString(), "待触发");
  EXPECT_EQ(newest["tradeType"].toInteger(), 2);
  // The list names these fields trigger_condition and trigger_price, while the request calls them
  // trigger and triggerPrice.
  EXPECT_EQ(newest["trigger_condition"].toString(), "<=");
  EXPECT_EQ(newest["trigger_price"].toString().toDouble(), 88.5);
  const QJsonObject twap = listed[1].toObject();
  EXPECT_EQ(twap["id"].toInteger(), id);
  EXPECT_EQ(twap["algoName"].toString(), "TWAP");
  EXPECT_EQ(twap["status"].toString(), "1");
  EXPECT_EQ(twap["statusName"].toString(), "待执行") << "waiting for its window";
  EXPECT_EQ(twap["priceTypeName"].toString(), "市价");
  EXPECT_EQ(twap["innerCode"].toString(), hk.innerCode);
  EXPECT_EQ(twap["num"].toString(), QString::number(12 * TradingRules::handOf(hk)));
  EXPECT_EQ(twap["startTime"].toString(), "2026-12-15 10:20");
  EXPECT_EQ(twap["endTime"].toString(), "2026-12-15 15:55");
  EXPECT_GT(twap["price"].toString().toDouble(), 0) << "the second ask";
  // The filter must leave just the order placed above, so this also relies on the trader having no
  // trigger order in the seed.
  EXPECT_EQ(data(kAlgoQuery, {{"algoType", 3}}, kAlgoTrader).toArray().size(), 1);
  EXPECT_EQ(algos(42).size(), 5) << "another customer's list is untouched";
}

TEST_F(AlgoRoutesTest, EachRuleRefusesWithItsOwnMessage) {
  const qint64 hand = TradingRules::handOf(hk);
  using Change = std::function<void(OrderedJsonMap&)>;
  // Returns a change that can be stored in the table. It captures key and value by copy because it
  // runs later, in the loop.
  const auto set = [](const char* key, OrderedJsonValue value) -> Change {
    return [key, value](OrderedJsonMap& body) { body.insert(QString::fromLatin1(key), value); };
  };
  // Moves the end to 14:55 as well, since the template's 15:55 lies past the mainland limit and
  // would hide the rule being tested.
  const auto onAShare = [this](OrderedJsonMap& body) {
    body.insert("name", QString::number(ashare.id));
    body.insert("num", "1200");
    body.insert("endTime", "2026-12-15 14:55");
  };
  const struct {
    const char* what;
    // Applied in order, so onAShare has to come before a change of time that should survive it.
    // Quantities above a limit are the next whole number of hands: with a hand of 100, (1000000 /
    // 100 + 1) * 100 is 1,000,100, which breaks the limit but not the hand rule.
    std::vector<Change> changes;
    // Compared in full. This also pins which rule answers first, since a changed body may break
    // more than one.
    const char* refusal;
  } cases[] = {
      {"type 0", {set("algoType", 0)}, "算法类型错误"},
      {"type 4", {set("algoType", "4")}, "算法类型错误"},
      {"unknown id", {set("name", "99999999999")}, "证券不存在"},
      {"name not an id", {set("name", hk.name)}, "证券不存在"},
      {"trigger on TWAP", {set("trigger", ">")}, "非触发单不能带触发条件"},
      {"trigger price on TWAP", {set("triggerPrice", "1")}, "非触发单不能带触发条件"},
      {"seconds", {set("startTime", "2026-12-15 10:20:00")}, "起止时间格式错误"},
      {"no end", {set("endTime", "")}, "起止时间格式错误"},
      {"yesterday", {set("startTime", "2026-12-14 10:20")}, "只能委托当日的算法单"},
      {"started", {set("startTime", "2026-12-15 10:15")}, "开始时间须晚于当前时间"},
      {"end first", {set("endTime", "2026-12-15 10:19")}, "结束时间不能早于开始时间"},
      {"after close", {set("endTime", "2026-12-15 15:56")}, "委托时间须在9:00至15:55之间"},
      {"A share late", {onAShare, set("endTime", "2026-12-15 14:56")}, "委托时间须在9:30至14:55之间"},
      {"A share lunch", {onAShare, set("startTime", "2026-12-15 11:30")}, "起止时间须在连续竞价时段内"},
      {"A share ends at lunch", {onAShare, set("endTime", "2026-12-15 12:00")}, "起止时间须在连续竞价时段内"},
      {"limit 0", {set("priceType", 1), set("price", "0")}, "委托价格错误"},
      {"limit text", {set("priceType", 1), set("price", "abc")}, "委托价格错误"},
      {"off the ladder", {set("priceType", 1), set("price", "100.0001")}, "委托价格错误"},
      {"level 3", {set("price", "3")}, "市价档位错误"},
      {"price type 3", {set("priceType", 3)}, "价格类型错误"},
      {"direction", {set("tradeType", 3)}, "买卖方向错误"},
      {"zero", {set("num", "0")}, "委托数量错误"},
      {"separators", {set("num", "12,000")}, "委托数量错误"},
      {"above the maximum", {set("num", QString::number((1000000 / hand + 1) * hand))}, "委托数量不能超过1000000股"},
      {"oversold",
       {set("tradeType", 2), set("num", QString::number((5000 / hand + 1) * hand))},
       "可卖数量不足，最多可卖5000股"},
      {"trigger sign", {set("algoType", 3), set("trigger", "=>"), set("triggerPrice", "1")}, "触发条件错误"},
      {"no trigger price", {set("algoType", 3), set("trigger", ">")}, "触发价错误"},
      {"negative trigger", {set("algoType", 3), set("trigger", ">"), set("triggerPrice", "-1")}, "触发价错误"},
      {"trigger over its limit",
       {set("algoType", 3), set("trigger", ">"), set("triggerPrice", "1"),
        set("num", QString::number((300000 / hand + 1) * hand))},
       "单笔子单数量超过上限300000股"},
  };
  const qsizetype before = algos().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh valid order, so no change leaks into the next.
    OrderedJsonMap body = twapBuy();
    for (const Change& change : c.changes) change(body);
    EXPECT_EQ(refusalOf(body), QString::fromUtf8(c.refusal));
  }
  EXPECT_EQ(algos().size(), before) << "nothing recorded";
  // With a hand of 1 every quantity is a whole number of hands and the rule cannot be broken.
  // Otherwise hand + 1, such as 101 for 100, is the smallest quantity above one hand that fails.
  if (hand > 1) {
    OrderedJsonMap odd = twapBuy();
    odd.insert("num", QString::number(hand + 1));
    EXPECT_EQ(refusalOf(odd), QStringLiteral("委托数量须为%1股的整数倍").arg(hand));
  }
}

TEST_F(AlgoRoutesTest, TheSubOrderLimitFollowsTheConfigurationAndItsDefaults) {
  // A reference to the broker's own configuration, so each assignment below takes effect with the
  // next order.
  AlgoConfig& config = AlgoConfig::of(broker());
  // 10:20 to 15:55 is 20,100 seconds: 1,005 sub-orders of 20 seconds.
  OrderedJsonMap body = twapBuy();
  body.insert("num", "200000");
  // 200,000 shares over 1,005 sub-orders is about 199 each, which exceeds 100.
  config.data = QJsonObject{{"twapNumLimit", "100"}, {"twaptime", "20"}};
  EXPECT_EQ(refusalOf(body), "单笔子单数量超过上限100股");
  // With twaptime left out its default applies, and 199 now fits under 200.
  config.data = QJsonObject{{"twapNumLimit", "200"}};
  EXPECT_EQ(refusalOf(body), "accepted") << "199 a sub-order";
  // 20,100 seconds at 2,000 each make 10 sub-orders, so 600,000 shares come to 60,000 apiece. The
  // unreadable limit falls back to 30,000, which that exceeds.
  config.data = QJsonObject{{"twapNumLimit", "abc"}, {"twaptime", "2000"}};
  body.insert("num", "600000");
  EXPECT_EQ(refusalOf(body), "单笔子单数量超过上限30000股") << "no integer: the default; 10 sub-orders";
  // A configuration that is not an object counts as empty and both defaults apply. The 600,000
  // shares now spread over far more sub-orders and stay under 30,000 each.
  config.data = QJsonValue(QStringLiteral("no object"));
  EXPECT_EQ(refusalOf(body), "accepted");
}

TEST_F(AlgoRoutesTest, AlgorithmicTradingMustBeOnAndTheSettingsSwitchTurnsItOn) {
  EXPECT_EQ(refusalOf(twapBuy(), 42), "未开通算法交易");
  // Status 1 switches algorithmic trading on and 2 switches it off. The next order by the same
  // customer sees the change at once.
  data(QStringLiteral("FinanceAppAPI/user/openAlgorithmState"), {{"status", 1}}, 42);
  EXPECT_EQ(refusalOf(twapBuy(), 42), "accepted");
  data(QStringLiteral("FinanceAppAPI/user/openAlgorithmState"), {{"status", 2}}, 42);
  EXPECT_EQ(refusalOf(twapBuy(), 42), "未开通算法交易") << "switched off again";
}

TEST_F(AlgoRoutesTest, TheWindowIsJudgedOnTheRestCoresClock) {
  // The window opens at 10:20. At 10:25 that has passed, while at 9:05 the same body is accepted,
  // so the core's clock alone decides.
  core().setClock([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 25)).toMSecsSinceEpoch(); });
  EXPECT_EQ(refusalOf(twapBuy()), "开始时间须晚于当前时间");
  core().setClock([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 5)).toMSecsSinceEpoch(); });
  EXPECT_EQ(refusalOf(twapBuy()), "accepted");
  // An empty function removes the clock set above.
  core().setClock({});
}

TEST_F(AlgoRoutesTest, AMissingKeyIsRefusedBeforeAnyCheck) {
  OrderedJsonMap body = twapBuy();
  // A TWAP needs this field to be null, yet leaving the key out is refused, and the message has to
  // name the key.
  body.remove("triggerPrice");
  const QJsonObject reply = call(kAlgoTrade, body, kAlgoTrader);
  EXPECT_NE(reply.value("code").toString(), "0");
  EXPECT_TRUE(reply.value("msg").toString().contains("triggerPrice"));
}

TEST(AlgoOrderChecksSeconds, TheAShareLunchBreakIsNoTradingTime) {
  const UniverseRecord& a = TradeSeed::shortMainland();
  const UniverseRecord& h = TradeSeed::heldHongKong();
  const QDate day(2026, 12, 15);
  const auto at = [&day](int h, int m) { return QDateTime(day, QTime(h, m)); };
  // The half hour before 11:30 and the one from 13:00 count, 1,800 seconds each; the break between
  // them does not.
  EXPECT_EQ(AlgoOrderChecks::tradingSeconds(a, at(11, 0), at(13, 30)), 3600);
  EXPECT_EQ(AlgoOrderChecks::tradingSeconds(a, at(9, 30), at(11, 30)), 7200);
  EXPECT_EQ(AlgoOrderChecks::tradingSeconds(a, at(11, 30), at(13, 0)), 0);
  // The same window on the Hong Kong stock counts in full, 2.5 hours or 9,000 seconds, because no
  // break is deducted there.
  EXPECT_EQ(AlgoOrderChecks::tradingSeconds(h, at(11, 0), at(13, 30)), 9000);
  // A reversed window gives 0, not a negative number.
  EXPECT_EQ(AlgoOrderChecks::tradingSeconds(h, at(13, 30), at(11, 0)), 0);
}

// A market order lists the price of its level as the latest quote shows it,
// the one the client's order book draws, not the market's snapshot.
TEST_F(AlgoRoutesTest, AMarketOrderListsItsLevelOfTheLatestQuote) {
  QuoteServer& quotes = broker().component<QuoteServer>();
  // The quote is set a fifth above the close so that its ask differs clearly from the market's
  // own. It is rounded to the ladder to stay a possible price.
  const HqMsg::YsHqInfo quote = quotes.quoteAt(hk.innerCode, TickLadder::round(hk, hk.closePrice * 1.2));
  // Must be pushed before the order is placed, since the order is listed with the quote that is
  // latest at that time.
  quotes.pushQuote(quote);
  ASSERT_EQ(refusalOf(twapBuy()), "accepted");
  // Levels count from 1 in the request but from 0 in the quote, so level "2" is qaskprice(1).
  EXPECT_DOUBLE_EQ(algos()[0].toObject()["price"].toString().toDouble(), quote.qaskprice(1)) << "the second ask";
}
