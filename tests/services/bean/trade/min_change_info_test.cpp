/*
 * Checks the trading rules of a stock: how they are read with defaults, how they are written back,
 * and how a price step is looked up in a ladder kept as text. Only the margin rate is required; a
 * key of the wrong type fails the record and with it the reply. The step can be found by walking
 * the text directly or through a ladder parsed beforehand, and both ways must give the same
 * result, including when no step can be read.
 */
#include "services/bean/trade/min_change_info.h"
#include "services/bean/trade/resp_min_change.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QJsonObject rulesJson(const QByteArray& json) { return QJsonDocument::fromJson(json).object(); }

// The keys handsnum and maxvalue are spelled here as the reader expects them; toJson writes them
// as handsNum and maxValue.
const QByteArray kFullRules =
    R"({"configId":7,"currency":"HKD","handsnum":500,"maxNum":2000000,"maxvalue":300000,"minValue":500,)"
    R"("qifiState":1,"stockType":5,"minUnitStr":"0,0.25,0.001;0.25,0.5,0.005","isTradeTime":2,)"
    R"("marginRate":0.35,"kynum":2000})";

QByteArray rulesReply(const QByteArray& data) { return R"({"code":"0","msg":"ok","data":)" + data + "}"; }

}  // namespace

TEST(MinChangeInfo, OnlyTheMarginRateGivenTakesEveryDefault) {
  const auto rules = MinChangeInfo::fromJson(rulesJson(R"({"marginRate":0.2})"));
  ASSERT_TRUE(rules);
  EXPECT_EQ(rules->configId, 0);
  EXPECT_EQ(rules->currency, "CNY");
  EXPECT_EQ(rules->handsnum, 100);
  EXPECT_EQ(rules->maxNum, 1000000);
  EXPECT_EQ(rules->maxvalue, 100000);
  EXPECT_EQ(rules->minValue, 100);
  EXPECT_EQ(rules->qifiState, 0);
  EXPECT_EQ(rules->stockType, 1);
  EXPECT_EQ(rules->minUnitStr, "");
  EXPECT_EQ(rules->isTradeTime, 0);
  EXPECT_FALSE(rules->tradable());
  EXPECT_DOUBLE_EQ(rules->marginRate * 100, 20);
  EXPECT_EQ(rules->kynum, 0);
  // With no ladder text the step falls back to 0.01, whatever the price. The optional is
  // dereferenced because a ladder that cannot be read gives no step at all.
  EXPECT_DOUBLE_EQ(*rules->tick(12.3), 0.01);

  // An explicit null takes the default just as a missing key does, for every key tried here.
  const auto nulls = MinChangeInfo::fromJson(rulesJson(R"({"marginRate":1,"handsnum":null,"currency":null})"));
  ASSERT_TRUE(nulls);
  EXPECT_EQ(nulls->handsnum, 100);
  EXPECT_EQ(nulls->currency, "CNY");
}

TEST(MinChangeInfo, WrittenBackUnderTheServersOwnKeysAndReadAgainLosesHandAndLargestQuantity) {
  const auto rules = MinChangeInfo::fromJson(rulesJson(kFullRules));
  ASSERT_TRUE(rules);
  EXPECT_EQ(rules->kynum, 2000);
  EXPECT_TRUE(rules->isStar());
  EXPECT_EQ(rules->toJson().toJson(),
            R"({"configId":7,"currency":"HKD","handsNum":500,"maxNum":2000000,"maxValue":300000,"minValue":500,)"
            R"("qifiState":1,"stockType":5,"minUnitStr":"0,0.25,0.001;0.25,0.5,0.005","isTradeTime":2,)"
            R"("marginRate":0.35,"kynum":2000})");
  // The second reading finds no handsnum or maxvalue, since the first writing used the capitalised
  // spelling. So 500 falls back to 100 and 300000 to 100000, while minValue, spelled alike both
  // ways, keeps its 500.
  const auto again = MinChangeInfo::fromJson(rulesJson(rules->toJson().toJson()));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->handsnum, 100);
  EXPECT_EQ(again->maxvalue, 100000);
  EXPECT_EQ(again->minValue, 500);
  EXPECT_EQ(again->minUnitStr, rules->minUnitStr);
}

TEST(MinChangeInfo, TradableNowFollowsTheTradeTimeAndQfiiFlags) {
  struct Case {
    qint64 isTradeTime;
    qint64 qifiState;
    bool tradable;
  };
  // A trade time flag of 0 is never tradable in these cases, and 2 is tradable only together with
  // qifiState 1. The other values, -1 included, are tradable even with qifiState 0.
  for (const Case c : {Case{0, 0, false}, Case{0, 1, false}, Case{1, 0, true}, Case{2, 0, false}, Case{2, 1, true},
                       Case{3, 0, true}, Case{-1, 0, true}}) {
    MinChangeInfo rules;
    rules.isTradeTime = c.isTradeTime;
    rules.qifiState = c.qifiState;
    EXPECT_EQ(rules.tradable(), c.tradable) << c.isTradeTime << "/" << c.qifiState;
  }
}

TEST(RespMinChange, AnUnreadableReplyFailsWhole) {
  struct Case {
    const char* what;
    QByteArray json;
  };
  const Case cases[] = {
      {"numeric code", R"({"code":0,"msg":"ok","data":{"marginRate":0.5}})"},
      {"code missing", R"({"msg":"ok","data":{"marginRate":0.5}})"},
      {"msg missing", R"({"code":"0","data":{"marginRate":0.5}})"},
      {"msg null", R"({"code":"0","msg":null,"data":{"marginRate":0.5}})"},
      {"data missing", R"({"code":"0","msg":"ok"})"},
      {"data a list", R"({"code":"0","msg":"ok","data":[]})"},
      {"margin rate missing", rulesReply(R"({"handsnum":100})")},
      {"margin rate null", rulesReply(R"({"marginRate":null})")},
      {"margin rate as text", rulesReply(R"({"marginRate":"0.5"})")},
      {"hand as text", rulesReply(R"({"marginRate":0.5,"handsnum":"100"})")},
      {"hand with a fraction", rulesReply(R"({"marginRate":0.5,"handsnum":100.5})")},
      {"trade time as flag", rulesReply(R"({"marginRate":0.5,"isTradeTime":true})")},
      {"currency as number", rulesReply(R"({"marginRate":0.5,"currency":156})")},
      {"ladder as list", rulesReply(R"({"marginRate":0.5,"minUnitStr":[]})")},
  };
  // The full rules must be accepted in the same frame first, so that each refusal below can be put
  // down to its own case. Unlike the record's defaulted keys, code and msg are required as text.
  ASSERT_TRUE(RespMinChange::fromJson(rulesJson(rulesReply(kFullRules))));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(RespMinChange::fromJson(rulesJson(c.json)));
  }
}

TEST(RespMinChange, WritesCodeDataMsg) {
  // A margin rate of 0 counts as given; only a missing, null or mistyped rate is refused.
  const auto resp = RespMinChange::fromJson(rulesJson(rulesReply(R"({"marginRate":0})")));
  ASSERT_TRUE(resp);
  EXPECT_EQ(resp->code, "0");
  EXPECT_EQ(resp->msg, "ok");
  EXPECT_EQ(resp->toJson().keys(), (QStringList{"code", "data", "msg"}));
}

// The ladder lookup, both the text walk and the ladder read once per record.
TEST(MinChangeInfo, TickLadderLookups) {
  // A ladder is a list of entries split by semicolons, each giving lower bound, upper bound and
  // step. Entries are tried in order and the first whose bounds enclose the price wins: with
  // 0,10,0.01;10,100,0.05 a price of 10 gets 0.01 and 10.01 gets 0.05. If none matches, or the
  // matched step is not above 0, the last entry's step is used, and 0.01 if that gives nothing
  // either. An empty result means that a number needed on the way could not be read.
  struct Case {
    const char* ladder;
    double price;
    std::optional<double> step;
  };
  // Every comparison with NaN is false, so no entry encloses it and the lookup ends at the last
  // entry's step.
  const double nan = std::nan("");
  const Case cases[] = {
      {"0,1,0.001;1,5,0.002", 1, 0.001},  // a shared bound belongs to the earlier entry
      {"0,1,0.001;1,5,0.002", 0, 0.001},  // both bounds included
      {"0,1,0.001;1,5,0.002", 5, 0.002},
      {"0,1,0.001;1,5,0.002", 7, 0.002},   // above every entry: the last entry's step
      {"0,1,0.001;1,5,0.002", -1, 0.002},  // below every entry too
      {"0,1,0;1,5,0.002", 0.5, 0.002},     // a matched step of 0
      {"0,1,0.001;", 3, 0.01},             // the last entry is empty
      {"0,1,0.001;", 0.5, 0.001},
      {"", 3, 0.01},
      {"0,1", 0.5, 0.01},                   // two parts: skipped
      {"0,1,2,3;0,9,0.05", 0.5, 0.05},      // four parts: skipped
      {"0,1,-0.01;1,5,0.002", 0.5, 0.002},  // a negative step counts as 0
      {"0,1,-0.01", 0.5, 0.01},
      {"0,10,0.01;10,100,0.05;100,99999,0.2", 10, 0.01},
      {"0,10,0.01;10,100,0.05;100,99999,0.2", 10.01, 0.05},
      {"0,10,0.01;10,100,0.05;100,99999,0.2", 100000, 0.2},
      {"0,1,x;1,5,0.002", 0.5, std::nullopt},    // the chosen step is no number
      {"0,1,x;1,5,0.002", 3, 0.002},             // a step never read does not matter
      {"0,a,0.001;1,5,0.002", 3, std::nullopt},  // a bound on the way is no number
      {"0,1,0.001;1,5,0.002;9,y", 0.5, 0.001},   // two parts are never read
      {"0,1,0.001;1,5,z", 7, std::nullopt},      // the last step is needed and no number
      {"0,1,0.001", nan, 0.001},                 // no number lies in no entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ladder) + " @ " + std::to_string(c.price));
    // This walks the text from scratch for the one price. The lookup further down goes through a
    // parsed ladder and must agree on both the value and the absence of one.
    const std::optional<double> walked = MinChangeInfo::getMinChangeResult(QString::fromLatin1(c.ladder), c.price);
    ASSERT_EQ(walked.has_value(), c.step.has_value());
    if (c.step) {
      EXPECT_DOUBLE_EQ(*walked, *c.step);
    }
    MinChangeInfo rules;
    rules.minUnitStr = QString::fromLatin1(c.ladder);
    // The record is built by hand here, so the parsed ladder has to be set along with its text.
    rules.ladder = TickLadder(rules.minUnitStr);
    const std::optional<double> cached = rules.tick(c.price);
    ASSERT_EQ(cached.has_value(), c.step.has_value());
    if (c.step) {
      EXPECT_DOUBLE_EQ(*cached, *c.step);
    }
  }
}

TEST(MinChangeInfo, ALadderChangedAfterReadingIsStillHonoured) {
  auto rules = MinChangeInfo::fromJson(rulesJson(kFullRules));
  ASSERT_TRUE(rules);
  // In the fixture 0.3 lies between 0.25 and 0.5, giving 0.005. Afterwards only the text is
  // replaced, not the ladder member, and tick must follow the new text: 0.3 now lies between 0 and
  // 1 and gives 0.02.
  EXPECT_DOUBLE_EQ(*rules->tick(0.3), 0.005);
  rules->minUnitStr = QStringLiteral("0,1,0.02");
  EXPECT_DOUBLE_EQ(*rules->tick(0.3), 0.02);
}
