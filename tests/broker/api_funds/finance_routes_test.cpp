/*
 * Drives the FinanceAppAPI/userApplyRecord routes through an in-process broker with the clock
 * fixed at 10:00 on 2026-12-15, and checks both the replies and the stored contracts. A request
 * goes through post() when its code and msg matter, or through data() when only the payload does,
 * and statusOf() then reads FinanceBook directly to see whether the contract moved. The expected
 * ids, states and dates come from seeded contracts of customers 46 and 42, so a change to that
 * seed or to the clock changes the results here. Replies are also parsed with the client's own
 * models, which catches a field in a form the client would reject.
 */
#include "broker/broker_rest_fixture.h"

#include "api_account/account_book.h"
#include "api_funds/finance_book.h"
#include "services/bean/finance/finance_configure_model.h"
#include "services/bean/finance/finance_record_model.h"
#include "services/bean/finance/finance_stop_book_model.h"

#include <QJsonArray>

#include <gtest/gtest.h>

class FinanceRoutesTest : public BrokerRestFixture {
 protected:
  static constexpr qint64 kRemind = 46;
  static constexpr qint64 kDemo = 42;
  static inline const QString kBase = QStringLiteral("FinanceAppAPI/userApplyRecord/");

  void SetUp() override {
    BrokerRestFixture::SetUp();
    // The base SetUp comes first because it prepares the broker that the tests talk to. The date
    // expectations below depend on this moment: 23:59:59 today is still ahead, and the estimated
    // stop date is tomorrow.
    setNow(QDateTime(QDate(2026, 12, 15), QTime(10, 0), Qt::LocalTime));
  }

  // Returns the whole reply, so a refusal can be examined. The default caller is 46, which is why
  // a post naming contract 7000 of customer 42 tests ownership.
  QJsonObject post(const char* op, const OrderedJsonMap& params, qint64 uid = kRemind) {
    return call(kBase + QString::fromLatin1(op), params, uid);
  }
  // Success is the text "0". A missing or numeric code turns into an empty string and counts as
  // failure.
  static bool succeeded(const QJsonObject& reply) { return reply.value(QStringLiteral("code")).toString() == "0"; }
  // Gives one "id state" text per contract in the order served, so comparing the list also checks
  // the order and the absence of extra rows.
  QStringList statuses(qint64 uid) {
    QStringList out;
    for (const QJsonValue& c : data(kBase + "queryRecord", {}, uid).toArray())
      out << QStringLiteral("%1 %2")
                 .arg(c[QStringLiteral("id")].toInteger())
                 .arg(c[QStringLiteral("statusVal")].toString());
    return out;
  }
  // Dereferences the lookup without a check, so the id must be a contract of this customer.
  QString statusOf(qint64 uid, qint64 id) {
    return FinanceBook::of(broker()).contract(uid, id)->value(QStringLiteral("statusVal")).toString();
  }
};

namespace {

TEST_F(FinanceRoutesTest, EachCustomerHasItsSeededContractsInTheClientsStrictForm) {
  EXPECT_EQ(statuses(kRemind), (QStringList{"7046 effect", "7047 effect", "7048 stopCheck", "7049 stopSign",
                                            "7050 changeCheck", "7051 stop"}));
  EXPECT_EQ(statuses(kDemo), (QStringList{"7000 expire", "7002 applyCheck", "7003 applyFail"}));
  EXPECT_TRUE(statuses(43).isEmpty());
  for (qint64 uid : {kRemind, kDemo})
    for (const QJsonValue& c : data(kBase + "queryRecord", {}, uid).toArray())
      EXPECT_TRUE(FinanceRecordModel::fromJson(c.toObject())) << c[QStringLiteral("id")].toInteger();
  const QJsonArray one = data(kBase + "queryRecord", {{"id", 7047}}, kRemind).toArray();
  ASSERT_EQ(one.size(), 1);
  // Renewal type 3 on contract 7047 is also what makes the later request for type 1 on it fail.
  EXPECT_EQ(one[0][QStringLiteral("renewalType")].toInteger(), 3);
  // An id of no contract lists nothing (another customer's gets the ownership reply).
  EXPECT_TRUE(data(kBase + "queryRecord", {{"id", 7999}}, kDemo).toArray().isEmpty());
  EXPECT_TRUE(FinanceConfigureModel::fromJson(data(kBase + "recordPullList", {}).toObject()));
}

TEST_F(FinanceRoutesTest, LastTradingDatesLieAheadLaterTodayOrInThePast) {
  struct Case {
    qint64 id;
    const char* date;
  };
  // The texts are compared exactly: two are plain dates, while the one for today carries a time
  // that keeps it ahead of 10:00.
  const Case cases[] = {{7046, "2026-12-20"}, {7047, "2026-12-15T23:59:59"}, {7049, "2026-12-12"}};
  for (const Case& c : cases)
    EXPECT_EQ(data(kBase + "queryLastTradeDate", {{"id", c.id}}, kRemind).toString(), QString::fromLatin1(c.date))
        << c.id;
  const QJsonObject unknown = post("queryLastTradeDate", {{"id", 7000}});  // the demo user's
  EXPECT_FALSE(succeeded(unknown));
  EXPECT_FALSE(unknown.value(QStringLiteral("msg")).toString().isEmpty());
}

TEST_F(FinanceRoutesTest, TerminationMovesTheFirstContractInForceAndSigningStopsTheCallersOwn) {
  // The request names no contract. Both 7046 and 7047 are in force, and only the first of them may
  // move to stopCheck.
  EXPECT_TRUE(succeeded(post("stopLevelRecord", {})));
  EXPECT_EQ(statusOf(kRemind, 7046), "stopCheck");
  EXPECT_EQ(statusOf(kRemind, 7047), "effect");
  // Customer 42 has contracts in the states expire, applyCheck and applyFail, so there is none in
  // force to terminate.
  EXPECT_FALSE(succeeded(post("stopLevelRecord", {}, kDemo)));

  // Three refusals with different grounds: a defaultDraw of 3, a contract still in stopCheck
  // instead of stopSign, and a caller who does not own the contract. The state read afterwards
  // shows that none of them signed it.
  EXPECT_FALSE(succeeded(post("confirmSignLevelRecord", {{"applyId", 7049}, {"defaultDraw", 3}})));
  EXPECT_FALSE(succeeded(post("confirmSignLevelRecord", {{"applyId", 7048}, {"defaultDraw", 1}})));
  EXPECT_FALSE(succeeded(post("confirmSignLevelRecord", {{"applyId", 7049}, {"defaultDraw", 2}}, kDemo)));
  EXPECT_EQ(statusOf(kRemind, 7049), "stopSign");
  EXPECT_TRUE(succeeded(post("confirmSignLevelRecord", {{"applyId", 7049}, {"defaultDraw", 2}})));
  EXPECT_EQ(statusOf(kRemind, 7049), "stop");
  // The choice sent with the signature is stored with the contract, not just used to accept the
  // request.
  EXPECT_EQ(FinanceBook::of(broker()).defaultDrawOf(kRemind, 7049), 2);
}

TEST_F(FinanceRoutesTest, FiguresComeWithAndWithoutThePenalty) {
  const auto estimate = FinanceStopBookModel::fromJson(data(kBase + "queryStopLevelDetail", {}, kRemind).toObject());
  ASSERT_TRUE(estimate);
  EXPECT_EQ(estimate->penaltyInterest, "1234.5");
  EXPECT_EQ(estimate->realName, "吴提醒");
  EXPECT_EQ(estimate->stopDate, "2026-12-16");
  const auto letter =
      FinanceStopBookModel::fromJson(data(kBase + "queryHisSignRecord", {{"applyId", 7051}}, kRemind).toObject());
  ASSERT_TRUE(letter);
  // The model carries a missing penalty as the four-letter text "null", so this compares text and
  // does not test for an empty value.
  EXPECT_EQ(letter->penaltyInterest, "null");
  EXPECT_FALSE(succeeded(post("signLevelRecordDetail", {{"applyId", 7000}})));
}

TEST_F(FinanceRoutesTest, AnApplicationIsCheckedAndListedForReview) {
  // The arguments are the ids the client sends, not the texts it shows. The accepted call below
  // sends "3" and "6", and they are listed as "1:3" and "6个月".
  const auto apply = [&](const char* rate, const char* month, const char* account, qint64 uid = kDemo) {
    return post("saveRecord",
                {{"businessType", "3"}, {"leverRate", rate}, {"effectMonth", month}, {"accountNo", account}}, uid);
  };
  EXPECT_FALSE(succeeded(apply("9", "3", "80001234")));
  EXPECT_FALSE(succeeded(apply("2", "5", "80001234")));
  EXPECT_FALSE(succeeded(apply("2", "3", "80004646")));
  EXPECT_FALSE(succeeded(apply("2", "3", "80004646", kRemind)));  // a contract in force
  ASSERT_TRUE(succeeded(apply("3", "6", "80001234")));
  // The new application is listed first. Before it the first row was 7000 in state expire, so
  // finding applyCheck here shows that a row was added.
  const QJsonObject added = data(kBase + "queryRecord", {}, kDemo).toArray().first().toObject();
  EXPECT_EQ(added.value("statusVal").toString(), "applyCheck");
  EXPECT_EQ(added.value("leverRate").toString(), "1:3");
  EXPECT_EQ(added.value("effectMonth").toString(), "6个月");
  EXPECT_TRUE(FinanceRecordModel::fromJson(added));
}

TEST_F(FinanceRoutesTest, RatioAndExpiryChangesAreChecked) {
  EXPECT_FALSE(succeeded(post("changeContractRate", {{"rate", "3"}})));  // an ID, not a Content
  // This route takes the displayed ratio, unlike saveRecord, which takes its id. It names no
  // contract and acts on 7046, the first in force.
  EXPECT_TRUE(succeeded(post("changeContractRate", {{"rate", "1:3"}})));
  EXPECT_EQ(statusOf(kRemind, 7046), "changeCheck");

  EXPECT_FALSE(succeeded(post("renewalLevelRecord", {{"id", 7048}, {"types", 3}})));
  EXPECT_FALSE(succeeded(post("renewalLevelRecord", {{"id", 7047}, {"types", 1}})));  // renewal type 3
  EXPECT_FALSE(succeeded(post("renewalLevelRecord", {{"id", 7000}, {"types", 1}})));  // not the caller's
  // The same contract refused type 3 above, so the type decides here; being in stopCheck does not
  // block the change.
  EXPECT_TRUE(succeeded(post("renewalLevelRecord", {{"id", 7048}, {"types", 1}})));
  const QJsonObject changed = *FinanceBook::of(broker()).contract(kRemind, 7048);
  EXPECT_EQ(changed.value("renewalType").toInteger(), 1);
  EXPECT_EQ(changed.value("renewalTypeStr").toString(), "自动续期");
}

TEST_F(FinanceRoutesTest, NeverRemindClearsTheReminderOfTheNextLogin) {
  // The pointer is kept across the posts below, and the login info is built from it anew at each
  // check, so the last check sees what the accepted post changed.
  const BrokerUser* user = AccountBook::of(broker()).user(kRemind);
  ASSERT_TRUE(user);
  EXPECT_EQ(AccountBook::accountLoginInfo(*user, "t").value("expireRemind").toInt(), 1);
  // Contract 7000 belongs to customer 42. The refusal must leave the caller's reminder at 1, and
  // only the caller's own contract brings it to 0.
  EXPECT_FALSE(succeeded(post("levelRecordNotRemind", {{"id", 7000}})));
  EXPECT_EQ(AccountBook::accountLoginInfo(*user, "t").value("expireRemind").toInt(), 1);
  EXPECT_TRUE(succeeded(post("levelRecordNotRemind", {{"id", 7046}})));
  EXPECT_EQ(AccountBook::accountLoginInfo(*user, "t").value("expireRemind").toInt(), 0);
}

}  // namespace
