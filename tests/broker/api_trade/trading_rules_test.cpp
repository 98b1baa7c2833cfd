/*
 * Sends signed rules and configuration calls through the fixture and compares the JSON replies
 * with fixed figures or with what TradingRules itself answers. A security is named by inner code
 * in the tests and by id in the call, with SecurityMaster mapping one to the other. Some tests
 * change state of the running broker between calls, such as its clock, the alwaysOpen switch, the
 * overrides or the algorithmic data, and expect the very next reply to show it.
 */
#include "broker/broker_rest_fixture.h"

#include "api_trade/algo_config.h"
#include "api_trade/trade_seed.h"
#include "api_trade/trading_rules.h"
#include "universe/security_master.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

const QString kRules = QStringLiteral("FinanceAppAPI/trade/queryMinChange");

}  // namespace

class TradingRulesTest : public BrokerRestFixture {
 protected:
  // The code must be one the universe lists, because the found record is dereferenced at once. A
  // reply that is not a success adds a test failure inside data(), so this suits only calls meant
  // to succeed.
  QJsonObject rules(const QString& innerCode) {
    return data(kRules, {{"id", SecurityMaster::instance().byInnerCode(innerCode)->id}}).toObject();
  }
};

namespace {

TEST_F(TradingRulesTest, RulesFollowTheSecuritysMarket) {
  const QString us = TradeSeed::heldUs().innerCode;
  // A ladder is a list of steps separated by semicolons, each starting where the one before it
  // ends: 0 to 10, 10 to 100, then 100 to 99999 for Hong Kong. It is compared as whole text, so
  // another order or number format fails too.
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
    // The expected hand comes from TradingRules, which shows only that reply and table agree; the
    // fixed 100 and 1 after the loop pin real sizes.
    EXPECT_EQ(r.value("handsnum").toInteger(), TradingRules::handOf(s));
    EXPECT_EQ(r.value("minValue").toInteger(), TradingRules::handOf(s));
    // The record's kind, but 5 only for the STAR board.
    const qint64 kind = s.stockTypeNull || s.stockType == 5 ? 1 : s.stockType;
    // A null kind and a kind 5 both come out as 1 here, while a kind 2, for instance, stays 2.
    EXPECT_EQ(r.value("stockType").toInteger(), kind);
    // Every integer key a JSON integer: the client refuses a rules record otherwise.
    for (const char* key :
         {"configId", "handsnum", "maxNum", "maxvalue", "minValue", "qifiState", "stockType", "isTradeTime", "kynum"})
      EXPECT_EQ(r.value(key).toDouble(), double(r.value(key).toInteger())) << key;
  }
  EXPECT_EQ(rules(QStringLiteral("600000_XSHG")).value("handsnum").toInteger(), 100);
  EXPECT_EQ(rules(us).value("handsnum").toInteger(), 1);
  // Hong Kong hands differ from one security to the next.
  QSet<qint64> hands;
  // A code the universe lacks is skipped and equal sizes fall together in the set, so at least
  // three of these six must be found with different hands.
  for (const char* code : {"00001_XHKG", "00002_XHKG", "00003_XHKG", "00004_XHKG", "00005_XHKG", "00006_XHKG"})
    if (const UniverseRecord* s = SecurityMaster::instance().byInnerCode(code)) hands << TradingRules::handOf(*s);
  EXPECT_GE(hands.size(), 3);
}

TEST_F(TradingRulesTest, TradingTimeFollowsTheSessionsOnlyWithTheAlwaysOpenSwitchOff) {
  const QDate tuesday(2026, 12, 15);
  // The SPX session runs across midnight of the test's clock: open at 23:59:30 and at 00:00:10,
  // closed at 04:01 and at 21:29. Hong Kong is still open 30 seconds past 16:00, while Shanghai is
  // closed at 15:01.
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
    // The switch acts on the next call. It also stays off after the loop, which the Saturday check
    // needs, since with it on the answer would be 1.
    TradingRules::of(broker()).alwaysOpen = false;
    EXPECT_EQ(rules(QString::fromLatin1(c.code)).value("isTradeTime").toInt(), c.open);
  }
  // The time is that of the first case, which is open on the Tuesday, so only the date can make
  // the answer 0.
  setNow(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));  // a Saturday
  EXPECT_EQ(rules(QStringLiteral("00700_XHKG")).value("isTradeTime").toInt(), 0);
}

TEST_F(TradingRulesTest, AnUnknownIdIsABusinessFailureWithAMessage) {
  // The ids are a number no security has, a text that is no number and a default-built value. They
  // go through call(), as data() would count the expected failure code against the test.
  for (const OrderedJsonValue& id : {OrderedJsonValue(1001), OrderedJsonValue("x"), OrderedJsonValue()}) {
    const QJsonObject reply = call(kRules, {{"id", id}});
    EXPECT_EQ(reply.value("code").toString(), QStringLiteral("1"));
    EXPECT_FALSE(reply.value("msg").toString().isEmpty());
  }
}

// STAR-board shares are kind 5 with a minimum of 200; no other security is of kind 5; a few A shares trade through
// QFII.
TEST_F(TradingRulesTest, StarBoardAndQfiiShares) {
  // Here the minimum and the hand part ways, 200 against 100, where the market cases above expect
  // both to equal the hand.
  const QJsonObject star = rules(QStringLiteral("688981_XSHG"));
  EXPECT_EQ(star.value("stockType").toInteger(), 5);
  EXPECT_EQ(star.value("minValue").toInteger(), 200);
  EXPECT_EQ(star.value("handsnum").toInteger(), 100);
  EXPECT_EQ(star.value("currency").toString(), QStringLiteral("CNY"));
  // A security the universe lists with kind 5 outside the STAR board answers another kind.
  const UniverseRecord* listedFive = nullptr;
  // Keeps the first match and passes over later ones. It has to lie outside the STAR board, as a
  // STAR-board share would rightly answer 5 below.
  for (const UniverseRecord& s : SecurityMaster::instance().all())
    if (!listedFive && s.kind == UniverseRecord::Kind::Stock && !s.stockTypeNull && s.stockType == 5) listedFive = &s;
  ASSERT_TRUE(listedFive);
  EXPECT_NE(rules(listedFive->innerCode).value("stockType").toInteger(), 5) << listedFive->innerCode.toStdString();

  // The market alone does not decide this: 600036 and 600000 are both Shanghai shares, yet they
  // answer 1 and 0.
  for (const char* code : {"600036_XSHG", "600050_XSHG", "000333_XSHE"})
    EXPECT_EQ(rules(QString::fromLatin1(code)).value("qifiState").toInteger(), 1) << code;
  for (const char* code : {"600000_XSHG", "688981_XSHG", "00700_XHKG"})
    EXPECT_EQ(rules(QString::fromLatin1(code)).value("qifiState").toInteger(), 0) << code;
}

// A test replaces fields of one security's rules, leaves keys out, or puts any "data" or "code" in the reply.
TEST_F(TradingRulesTest, OverridesChangeOneSecuritysReplyOnly) {
  TradingRules& table = TradingRules::of(broker());
  const qint64 id = SecurityMaster::instance().byInnerCode(QStringLiteral("600000_XSHG"))->id;
  const auto reply = [&] { return call(kRules, {{"id", id}}); };
  // A reference to the table's own entry, so the assignments below reach the next reply without
  // being stored back.
  TradingRules::Override& o = table.overrideOf(id);

  // Neither value can come from the ordinary rules: the hand is text instead of an integer, and 2
  // is no answer the session check gives.
  o.fields = QJsonObject{{"handsnum", "100"}, {"isTradeTime", 2}};
  o.removed = QStringList{QStringLiteral("marginRate")};
  QJsonObject data = reply().value("data").toObject();
  EXPECT_EQ(data.value("handsnum"), QJsonValue(QStringLiteral("100")));
  EXPECT_EQ(data.value("isTradeTime").toInteger(), 2);
  EXPECT_FALSE(data.contains("marginRate"));
  EXPECT_EQ(data.value("minUnitStr").toString(), QStringLiteral("0,99999,0.01")) << "other keys stay";
  // What the broker itself reads of the rules (the order engine) carries the change too.
  const QJsonObject record = table.rulesOf(*SecurityMaster::instance().byId(id), clock().nowMs());
  EXPECT_EQ(record.value("isTradeTime").toInteger(), 2);

  // A whole "data" wins over the fields and removals still set above: the reply holds marginRate
  // although it is listed as removed, and no handsnum.
  o.data = QJsonObject{{"marginRate", 0.2}};
  o.code = 0;
  const QJsonObject raw = reply();
  EXPECT_TRUE(raw.value("code").isDouble());
  // The default of -1 keeps a missing or textual code from passing as 0.
  EXPECT_EQ(raw.value("code").toInt(-1), 0);
  EXPECT_EQ(raw.value("data").toObject(), (QJsonObject{{"marginRate", 0.2}}));
  o.data = QJsonValue(QStringLiteral("no object"));
  EXPECT_EQ(reply().value("data"), QJsonValue(QStringLiteral("no object")));

  // Other securities are untouched, and clearing restores the rules.
  EXPECT_EQ(rules(QStringLiteral("600004_XSHG")).value("handsnum").toInteger(), 100);
  table.clearOverrides();
  // The code is the text "0" again, not the number the override put there.
  EXPECT_EQ(reply().value("code").toString(), QStringLiteral("0"));
  EXPECT_EQ(reply().value("data").toObject().value("handsnum").toInteger(), 100);
}

TEST_F(TradingRulesTest, TheAlgorithmicConfigurationIsWhatTheTestSets) {
  const QString path = QStringLiteral("FinanceAppAPI/user/queryAlgorithmConfig");
  const QJsonObject defaults = data(path, {}).toObject();
  EXPECT_EQ(defaults.value("twapNumLimit").toString(), QStringLiteral("30000"));
  EXPECT_EQ(defaults.value("triggerNumLimit").toString(), QStringLiteral("300000"));
  // An object, an array and a null must each come back unchanged. For the null the reply has to
  // carry the key, since a missing "data" reads as undefined, which does not equal null.
  for (const QJsonValue& set :
       {QJsonValue(QJsonObject{{"twaptime", 20}}), QJsonValue(QJsonArray{1, 2}), QJsonValue()}) {
    AlgoConfig::of(broker()).data = set;
    EXPECT_EQ(data(path, {}), set);
  }
}

}  // namespace
