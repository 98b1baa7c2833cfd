#include "broker/broker_rest_fixture.h"

#include "api_trade/trade_seed.h"
#include "api_trade/trading_rules.h"
#include "universe/security_master.h"

#include <QDateTime>

namespace {

const QString kRules = QStringLiteral("FinanceAppAPI/trade/queryMinChange");

class TradingRulesTest : public BrokerRestFixture {
 protected:
  QJsonObject rules(const QString& innerCode) {
    return data(kRules, {{"id", SecurityMaster::instance().byInnerCode(innerCode)->id}}).toObject();
  }
};

TEST_F(TradingRulesTest, RulesFollowTheSecuritysMarket) {
  const QString us = TradeSeed::heldUs().innerCode;
  const struct {
    QString code;
    const char* currency;
    const char* ladder;
    double marginRate;
  } cases[] = {{"00700_XHKG", "HKD", "0,10,0.01;10,100,0.05;100,99999,0.2", 0.5},
               {"600000_XSHG", "CNY", "0,99999,0.01", 0.6},
               {"000001_XSHE", "CNY", "0,99999,0.01", 0.6},
               {us, "USD", "0,1,0.0001;1,99999,0.01", 0.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    const UniverseRecord& s = *SecurityMaster::instance().byInnerCode(c.code);
    const QJsonObject r = rules(c.code);
    EXPECT_EQ(r.value("currency").toString(), QString::fromLatin1(c.currency));
    EXPECT_EQ(r.value("minUnitStr").toString(), QString::fromLatin1(c.ladder));
    EXPECT_DOUBLE_EQ(r.value("marginRate").toDouble(), c.marginRate);
    EXPECT_EQ(r.value("handsnum").toInteger(), TradingRules::handOf(s));
    EXPECT_EQ(r.value("minValue").toInteger(), TradingRules::handOf(s));
    EXPECT_EQ(r.value("stockType").toInteger(), s.stockTypeNull ? 1 : s.stockType);
    // Every integer key a JSON integer: the client refuses a rules record otherwise.
    for (const char* key : {"configId", "handsnum", "maxNum", "maxvalue", "minValue", "qifiState", "stockType",
                            "isTradeTime", "kynum"})
      EXPECT_EQ(r.value(key).toDouble(), double(r.value(key).toInteger())) << key;
  }
  EXPECT_EQ(rules(QStringLiteral("600000_XSHG")).value("handsnum").toInteger(), 100);
  EXPECT_EQ(rules(us).value("handsnum").toInteger(), 1);
  // Hong Kong hands differ from one security to the next.
  QSet<qint64> hands;
  for (const char* code : {"00001_XHKG", "00002_XHKG", "00003_XHKG", "00004_XHKG", "00005_XHKG", "00006_XHKG"})
    if (const UniverseRecord* s = SecurityMaster::instance().byInnerCode(code)) hands << TradingRules::handOf(*s);
  EXPECT_GE(hands.size(), 3);
}

TEST_F(TradingRulesTest, TradingTimeFollowsTheSessionsOnlyWithTheAlwaysOpenSwitchOff) {
  const QDate tuesday(2026, 12, 15);
  const struct {
    const char* code;
    QTime at;
    int open;
  } cases[] = {{"00700_XHKG", QTime(10, 0), 1},  {"00700_XHKG", QTime(12, 30), 0}, {"00700_XHKG", QTime(16, 0, 30), 1},
               {"600000_XSHG", QTime(15, 1), 0}, {"600000_XSHG", QTime(13, 0), 1}, {"SPX_XNYS", QTime(23, 59, 30), 1},
               {"SPX_XNYS", QTime(0, 0, 10), 1}, {"SPX_XNYS", QTime(4, 1), 0},     {"SPX_XNYS", QTime(21, 29), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.at.toString().toStdString());
    setNow(QDateTime(tuesday, c.at));
    TradingRules::of(broker()).alwaysOpen = true;
    EXPECT_EQ(rules(QString::fromLatin1(c.code)).value("isTradeTime").toInt(), 1);
    TradingRules::of(broker()).alwaysOpen = false;
    EXPECT_EQ(rules(QString::fromLatin1(c.code)).value("isTradeTime").toInt(), c.open);
  }
  setNow(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));  // a Saturday
  EXPECT_EQ(rules(QStringLiteral("00700_XHKG")).value("isTradeTime").toInt(), 0);
}

TEST_F(TradingRulesTest, AnUnknownIdIsABusinessFailureWithAMessage) {
  for (const OrderedJsonValue& id : {OrderedJsonValue(1001), OrderedJsonValue("x"), OrderedJsonValue()}) {
    const QJsonObject reply = call(kRules, {{"id", id}});
    EXPECT_EQ(reply.value("code").toString(), QStringLiteral("1"));
    EXPECT_FALSE(reply.value("msg").toString().isEmpty());
  }
}

}  // namespace
