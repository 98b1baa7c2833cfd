/*
 * Lists option contracts and receipts, reads single ones and sends exercise orders against the
 * seeded book. The helpers return plain JSON, and the tests read a contract again after each
 * exercise to see its effect. An accepted exercise files an order at the option desk and moves the
 * contract from status 2 to 7, which closes it to further exercises, so the order of calls within
 * a test matters.
 */
#include "broker/broker_rest_fixture.h"

#include "api_trade/option_order_desk.h"
#include "services/bean/option/resp_options_position_list.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

namespace {

const QString kContracts = QStringLiteral("FinanceAppAPI/trade/getUsersOption");
const QString kContract = QStringLiteral("FinanceAppAPI/trade/getUsersOptionInfo");
const QString kCreate = QStringLiteral("FinanceAppAPI/option/optionCreateOrder");

}  // namespace

class OptionContractRoutesTest : public BrokerRestFixture {
 protected:
  // An `otype` of 0 asks for options and 1 for receipts. Filters left out are still sent, under
  // the same four keys.
  QJsonObject contractsReply(qint64 otype, const QString& status = {}, const QString& text = {},
                             const QString& contractNo = {}) {
    return call(kContracts, {{"codeOrName", text}, {"contractno", contractNo}, {"status", status}, {"otype", otype}});
  }
  QJsonArray contracts(qint64 otype, const QString& status = {}, const QString& text = {},
                       const QString& contractNo = {}) {
    return contractsReply(otype, status, text, contractNo).value("data").toArray();
  }
  // The id goes out as text. A reply without a contract gives an empty object, whose status reads
  // as 0 and so matches none of the statuses expected here.
  QJsonObject contract(qint64 id) { return call(kContract, {{"id", QString::number(id)}}).value("data").toObject(); }
  // An exercise order as the client writes it: 13 keys, six of them null.
  QJsonObject exercise(qint64 id, const QString& principal, const QString& priceType = "1",
                       const QString& cny = "HKD") {
    // Only the principal, price type, contract id and currency vary; the rest is fixed, and the
    // "ykMoney" text is looked for again in the desk's order.
    return call(kCreate, {{"principal", principal},
                          {"orderTime", "10:30-15:55"},
                          {"orderType", "2"},
                          {"priceType", priceType},
                          {"frozenFee", OrderedJsonValue()},
                          {"inquiryItemUid", OrderedJsonValue()},
                          {"commodityId", OrderedJsonValue()},
                          {"id", QString::number(id)},
                          {"ykMoney", "100,000.00"},
                          {"orderPrice", "380.00"},
                          {"optionRate", OrderedJsonValue()},
                          {"principalEn", OrderedJsonValue()},
                          {"cny", cny}});
  }
  // A reply with no code at all also counts as refused, since a missing field reads as empty text.
  static bool refused(const QJsonObject& reply) { return reply.value("code").toString() != QLatin1String("0"); }
};

// The client's reader takes every reply of both kinds, and the seed covers
// what the lists must show: every status, both exercise states, both range
// structures and another, an empty exercisable notional, missing prices and
// review record, and two contracts on one underlying.
TEST_F(OptionContractRoutesTest, TheSeededContractsReadAndCoverTheListsCases) {
  const QJsonObject options = contractsReply(0);
  const auto parsed = RespOptionsPositionList::fromJson(options);
  ASSERT_TRUE(parsed);
  ASSERT_TRUE(RespOptionsPositionList::fromJson(contractsReply(1)));
  QSet<qint64> statuses;
  QSet<QString> structures, underlyings, twice;
  QSet<bool> exercisable;
  bool emptyCap = false, unpriced = false, unreviewed = false;
  for (const QJsonValue& c : options.value("data").toArray()) {
    EXPECT_EQ(c["otype"].toInteger(), 0);
    // The types are checked as well as the values: toInteger() turns a number sent as text into 0,
    // which would hide the mistake.
    EXPECT_TRUE(c["id"].isDouble() && c["status"].isDouble() && c["isCanNominal"].isDouble());
    statuses.insert(c["status"].toInteger());
    structures.insert(c["structStr"].toString());
    exercisable.insert(c["isCanNominal"].toInteger() == 1);
    emptyCap |= c["canNominalPrincipal"].toString().isEmpty();
    // One contract must lack both prices; two contracts lacking one each would not do.
    unpriced |= c.toObject().contains("price") == false && c.toObject().contains("openPrice") == false;
    unreviewed |= !c.toObject().contains("checkOptionexerciseList");
    const QString code = c["innerCode"].toString();
    // The lookup has to come before the insert, or every code would count as seen twice. With the
    // codes A, B, A, the third finds A already there and `twice` becomes {A}.
    if (underlyings.contains(code)) twice.insert(code);
    underlyings.insert(code);
  }
  // An exact match: a status missing from the seed fails, and so does an additional one.
  EXPECT_EQ(statuses, (QSet<qint64>{1, 2, 6, 7}));
  EXPECT_TRUE(structures.contains("8080") && structures.contains("9090") && structures.size() > 2);
  EXPECT_EQ(exercisable, (QSet<bool>{true, false}));
  EXPECT_TRUE(emptyCap && unpriced && unreviewed);
  EXPECT_FALSE(twice.isEmpty());
  QSet<qint64> receiptStatuses;
  for (const QJsonValue& c : contracts(1)) receiptStatuses.insert(c["status"].toInteger());
  EXPECT_EQ(receiptStatuses, (QSet<qint64>{1, 2, 6, 7}));
}

TEST_F(OptionContractRoutesTest, FiltersByStatusTextAndContractNumber) {
  const qsizetype all = contracts(0).size();
  for (const QJsonValue& c : contracts(0, "2")) EXPECT_EQ(c["status"].toInteger(), 2);
  EXPECT_LT(contracts(0, "2").size(), all);
  const QJsonArray tencent = contracts(0, {}, "00700");
  // Asserted, not just expected, because the next line reads the first element.
  ASSERT_EQ(tencent.size(), 2);
  // Searching by the contract's "commodity" text must find the same number of contracts as
  // searching by code.
  EXPECT_EQ(contracts(0, {}, tencent[0]["commodity"].toString()).size(), 2);
  // Lower case is deliberate input here: the number is written "OC" elsewhere, so the match must
  // ignore case.
  const QJsonArray one = contracts(0, {}, {}, "oc9103");
  ASSERT_EQ(one.size(), 1);
  EXPECT_EQ(one[0]["id"].toInteger(), 9103);
  // The filters narrow each other: contracts with status 6 exist and so do two on 00700, but none
  // is both.
  EXPECT_TRUE(contracts(0, "6", "00700").isEmpty());
}

// The whole exercisable notional or whole 100,000s below it, on a contract
// open to exercise, in its account currency, by a known way.
TEST_F(OptionContractRoutesTest, RefusesAnExerciseOutsideTheContractsLimits) {
  struct Case {
    qint64 id;
    const char* principal;
    const char* priceType;
    const char* cny;
  };
  const Case refusedCases[] = {
      {9101, "1300000", "1", "HKD"},  // over the cap of 1,250,000
      {9101, "150000", "1", "HKD"},   // not a whole 100,000
      {9101, "0", "1", "HKD"},        {9101, "1,000,000", "1", "HKD"}, {9101, "1000000", "4", "HKD"},
      {9101, "1000000", "1", "CNH"},  {9103, "1000000", "1", "CNH"},  // not exercisable now
      {9201, "100000", "1", "HKD"},                                   // a receipt
      {424242, "100000", "1", "HKD"},
  };
  // The cases share one book, and since each must be refused, none can influence the next. The
  // status check after the loop confirms that contract 9101 is still open to exercise.
  for (const Case& c : refusedCases) {
    const QJsonObject reply = exercise(c.id, c.principal, c.priceType, c.cny);
    EXPECT_TRUE(refused(reply)) << c.id << " " << c.principal;
    EXPECT_FALSE(reply.value("msg").toString().isEmpty());
  }
  EXPECT_EQ(contract(9101)["status"].toInteger(), 2);
}

TEST_F(OptionContractRoutesTest, AnExercisePutsTheContractUnderReviewOnce) {
  // 1,250,000 is 12.5 times 100,000, so it is accepted only because it equals the cap; 150,000, at
  // 1.5 times, is refused in the test above.
  ASSERT_FALSE(refused(exercise(9101, "1250000")));  // the whole cap
  const QJsonObject order = OptionOrderDesk::of(broker()).orders(42).front();
  EXPECT_EQ(order["orderType"].toInteger(), 2);
  EXPECT_EQ(order["optionUid"].toInteger(), 9101);
  EXPECT_EQ(order["ykMoney"].toString(), "100,000.00");
  const QJsonObject after = contract(9101);
  EXPECT_EQ(after["status"].toInteger(), 7);
  EXPECT_EQ(after["statusStr"].toString(), "待审核-行权");
  EXPECT_EQ(after["isCanNominal"].toInteger(), 0);
  // A missing review record would read as id 0, so this shows that one was created with the
  // exercise.
  EXPECT_NE(after["checkOptionexerciseList"]["id"].toInteger(), 0);
  EXPECT_EQ(after["checkOptionexerciseList"]["nominalPrincipal"].toString(), "1250000");
  // The list must agree with the single contract: filtered by the new status, it still finds this
  // one.
  const QJsonArray listed = contracts(0, "7", {}, "OC9101");
  ASSERT_EQ(listed.size(), 1);
  // Under review it cannot be exercised again.
  EXPECT_TRUE(refused(exercise(9101, "100000")));
  // Another customer's book is untouched.
  EXPECT_EQ(data(kContract, {{"id", "9101"}}, 47).toObject()["status"].toInteger(), 2);

  // A second contract can be exercised while the first is under review. 200,000 is two whole
  // steps, and price type "3" is accepted where "4" was refused.
  ASSERT_FALSE(refused(exercise(9102, "200000", "3")));
  EXPECT_EQ(contract(9102)["status"].toInteger(), 7);
}
