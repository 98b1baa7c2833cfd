/*
 * Checks the money routes of the broker: withdrawable amounts, currency exchange, withdrawal, and
 * transfers between an institution's accounts. The fixture hooks the trade book's pusher and
 * records the customer and type of each push, while MoneyBook supplies balances in whole cents. A
 * refused request goes through expectRefused(), which compares balance and push count before and
 * after; an accepted one is followed into the balance, the capital flow list or the pushes. Limits
 * are tested from both sides, with an amount one cent too high and then the exact remainder.
 */
#include "broker/broker_rest_fixture.h"

#include "api_account/account_book.h"
#include "api_account/demo_users.h"
#include "api_funds/funds_state.h"
#include "api_funds/money_book.h"
#include "api_trade/trade_book.h"
#include "local_broker.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

const QString kMoneyQuery = QStringLiteral("FinanceAppAPI/charge/queryWithdrawalInterest");
const QString kMoneyWithdraw = QStringLiteral("FinanceAppAPI/charge/withdrawal");
const QString kMoneyExchange = QStringLiteral("FinanceAppAPI/charge/exchangeCurrency");
const QString kMoneyOrgans = QStringLiteral("FinanceAppAPI/organ/queryOrganList");
const QString kMoneyTransfer = QStringLiteral("FinanceAppAPI/organ/innerTransefer");
constexpr qint64 kMoneyDemo = 42;
constexpr qint64 kMoneyOrgan = DemoUsers::kOrganId;
constexpr qint64 kMoneyFrozen = DemoUsers::kFrozenId;

}  // namespace

class MoneyRoutesTest : public BrokerRestFixture {
 protected:
  void SetUp() override {
    BrokerRestFixture::SetUp();
    // Installed after the base SetUp, since broker() is needed here. The callback writes into this
    // fixture's list through this, so it is valid only while the fixture lives. The payload is
    // ignored; tests look at customer and type.
    TradeBook::of(broker()).setPusher([this](qint64 uid, quint8 type, const QByteArray&) {
      pushes.append({uid, type});
    });
  }

  MoneyBook& money() { return MoneyBook::of(broker()); }
  qint64 firstCard(qint64 uid = kMoneyDemo) {
    // Takes the first seeded card. A customer without cards would give id 0, because reading past
    // the end of a QJsonArray yields an undefined value.
    return FundsState::of(broker()).cards(uid).at(0).toObject().value("id").toInteger();
  }
  // A reply without a text code gives an empty string, which differs from "0" and so counts as a
  // refusal.
  QString code(const QJsonObject& reply) { return reply.value("code").toString(); }
  // The demo customer's available principal in `currency` moved by `cents`, as an amount text.
  QString availablePlus(const char* currency, qint64 cents) {
    // The sum is made in integer cents, so the boundary is exact: 1 gives the smallest amount
    // above the available principal, and 0 gives all of it.
    return MoneyBook::amountText(money().availableCents(kMoneyDemo, currency) + cents);
  }
  // The available principal of the unit in `currency` as the unit assets serve it.
  double servedAvailable(const char* currency) {
    // Rows with unitid 0 are skipped, because only a real unit's principal is comparable with the
    // withdrawable amount. If no row matches, the result is -1.
    for (const QJsonValue& unit : data(QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList"), {}).toArray())
      if (unit["unitid"].toInteger() != 0 && unit["currency"].toString() == QLatin1String(currency))
        return unit["fycash"].toDouble();
    return -1;
  }
  // Rows of the capital flow list `path` of "type" `type` today.
  QJsonArray flows(const QString& path, qint64 type, qint64 uid = kMoneyDemo) {
    // Today comes from the broker's clock, not the machine's, so the one-day range covers the rows
    // that the requests have just written.
    const QString today = QDateTime::fromMSecsSinceEpoch(clock().nowMs()).date().toString("yyyy-MM-dd");
    return data(path, {{"startDate", today}, {"endDate", today}, {"type", type}}, uid).toArray();
  }
  // Every refusal is a non-success code with a readable message, and changes nothing.
  void expectRefused(const QString& path, const OrderedJsonMap& body, qint64 uid, const QString& currency) {
    // The balance and the push count are taken before the call, because earlier requests in the
    // same test may have changed both. The currency passed in must be the one the request would
    // draw on, or the comparison proves nothing.
    const qint64 before = money().availableCents(uid, currency);
    const int pushed = pushes.size();
    const QJsonObject reply = call(path, body, uid);
    EXPECT_NE(code(reply), "0");
    EXPECT_FALSE(reply.value("msg").toString().isEmpty());
    EXPECT_EQ(money().availableCents(uid, currency), before);
    EXPECT_EQ(pushes.size(), pushed);
  }

  QList<QPair<qint64, quint8>> pushes;
};

TEST_F(MoneyRoutesTest, WithdrawableAmountsDifferByCurrencyAsSeeded) {
  const QJsonObject hkd = data(kMoneyQuery, {{"currency", "HKD"}}).toObject();
  // QJsonObject returns its keys sorted, so the expected names are in alphabetical order. They are
  // spelled exactly as the route serves them, and an additional key would fail the test too.
  EXPECT_EQ(hkd.keys(), (QStringList{"currentCash", "interest", "levleRecordId", "remainderCash", "withDrawcash"}));
  for (const QString& key : hkd.keys()) EXPECT_TRUE(hkd.value(key).isDouble()) << key.toStdString();
  // Two separately served doubles are compared, so half a cent of tolerance absorbs rounding but
  // not a real difference of one cent.
  EXPECT_NEAR(hkd.value("currentCash").toDouble(), servedAvailable("HKD"), 0.005) << "the unit's available principal";
  EXPECT_EQ(hkd.value("interest").toDouble(), 0);
  const QJsonObject cnh = data(kMoneyQuery, {{"currency", "CNH"}}).toObject();
  // For CNH the interest field carries the penalty rate constant, whereas HKD reports 0.
  EXPECT_EQ(cnh.value("interest").toDouble(), MoneyBook::kCnhPenaltyRate);
  const QJsonObject usd = data(kMoneyQuery, {{"currency", "USD"}}).toObject();
  // The seed leaves USD in debt. The amount is served as a negative number and not cut off at 0.
  EXPECT_LT(usd.value("currentCash").toDouble(), 0);
  EXPECT_NE(code(call(kMoneyQuery, {{"currency", "EUR"}})), "0");
}

TEST_F(MoneyRoutesTest, ExchangeRefusesWhatARealServerWould) {
  // A null amount means that the value depends on the balance and is worked out in the loop. Each
  // row differs from an acceptable request in one respect, so the label names the reason for
  // refusal.
  const struct {
    const char* what;
    qint64 uid;
    const char* from;
    const char* to;
    const char* amount;
  } cases[] = {
      {"frozen customer", kMoneyFrozen, "HKD", "USD", "100"},
      {"same currency", kMoneyDemo, "HKD", "HKD", "100"},
      {"unknown currency", kMoneyDemo, "HKD", "EUR", "100"},
      {"zero", kMoneyDemo, "HKD", "USD", "0.00"},
      {"negative", kMoneyDemo, "HKD", "USD", "-5"},
      {"third decimal", kMoneyDemo, "HKD", "USD", "1.005"},
      {"separators", kMoneyDemo, "HKD", "USD", "1,000"},
      {"a cent over the available principal", kMoneyDemo, "HKD", "USD", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString amount = c.amount ? QString::fromLatin1(c.amount) : availablePlus("HKD", 1);
    // All rows exchange out of HKD, so HKD is the balance that has to stay unchanged.
    expectRefused(kMoneyExchange, {{"currency", c.from}, {"tcurrency", c.to}, {"amount", amount}, {"remark", ""}},
                  c.uid, "HKD");
  }
}

TEST_F(MoneyRoutesTest, AnAcceptedExchangeWithholdsItsAmountListsAPendingRowAndPushes) {
  const qint64 before = money().availableCents(kMoneyDemo, "HKD");
  const QJsonObject reply =
      call(kMoneyExchange, {{"currency", "HKD"}, {"tcurrency", "USD"}, {"amount", "1000.5"}, {"remark", "旅行"}});
  ASSERT_EQ(code(reply), "0") << reply.value("msg").toString().toStdString();
  // 1000.5 is 100,050 cents. They leave the available principal at once, although the row is still
  // under review.
  EXPECT_EQ(money().availableCents(kMoneyDemo, "HKD"), before - 100'050);
  EXPECT_TRUE(pushes.contains(QPair<qint64, quint8>(kMoneyDemo, 16)));
  // The exchange is filed in the transfer list under type 28, with the new row first. The amount
  // sent as "1000.5" is listed with two decimals as "1000.50".
  const QJsonArray rows = flows(QStringLiteral("FinanceAppAPI/charge/queryUserTransfer"), 28);
  ASSERT_FALSE(rows.isEmpty());
  const QJsonObject row = rows.at(0).toObject();
  EXPECT_EQ(row.value("statusStr").toString(), "审核中");
  EXPECT_EQ(row.value("money").toString(), "1000.50");
  EXPECT_EQ(row.value("targetCurrency").toString(), "USD");
  // The rest of the available principal, to the cent, still passes.
  EXPECT_EQ(
      code(call(kMoneyExchange,
                {{"currency", "HKD"}, {"tcurrency", "CNH"}, {"amount", availablePlus("HKD", 0)}, {"remark", ""}})),
      "0");
  // The second exchange asked for what remained after the first was withheld. Reaching exactly 0
  // shows that pending amounts are counted once and no cent is lost.
  EXPECT_EQ(money().availableCents(kMoneyDemo, "HKD"), 0);
}

TEST_F(MoneyRoutesTest, WithdrawalChecksAccountCardCurrencyAndAmount) {
  const qint64 card = firstCard();
  const QString account = AccountBook::of(broker()).user(kMoneyDemo)->tradeAccountNo;
  // Here money is sent as a JSON number, while the exchange route above takes it as text. The
  // lambda fixes the key set so that each call below varies one value.
  const auto body = [&](const OrderedJsonValue& money, const QString& accountNo, qint64 bankId, const char* currency) {
    return OrderedJsonMap{{"money", money}, {"accountNo", accountNo}, {"bankId", bankId}, {"currency", currency}};
  };
  // In order: a foreign account number, an unknown card, an unknown currency, zero, a negative
  // amount, and one cent above the available principal.
  expectRefused(kMoneyWithdraw, body(100, "999999", card, "HKD"), kMoneyDemo, "HKD");
  expectRefused(kMoneyWithdraw, body(100, account, 999999, "HKD"), kMoneyDemo, "HKD");
  expectRefused(kMoneyWithdraw, body(100, account, card, "EUR"), kMoneyDemo, "HKD");
  expectRefused(kMoneyWithdraw, body(0, account, card, "HKD"), kMoneyDemo, "HKD");
  expectRefused(kMoneyWithdraw, body(-1, account, card, "HKD"), kMoneyDemo, "HKD");
  expectRefused(kMoneyWithdraw, body(availablePlus("HKD", 1).toDouble(), account, card, "HKD"), kMoneyDemo, "HKD");
  // USD is owed on financing: nothing may be withdrawn.
  expectRefused(kMoneyWithdraw, body(1, account, card, "USD"), kMoneyDemo, "USD");

  // 1234.56 has no exact binary form, so the check after the withdrawal pins the amount taken at
  // 123,456 cents. A result one cent off would fail.
  const qint64 cnhBefore = money().availableCents(kMoneyDemo, "CNH");
  ASSERT_EQ(code(call(kMoneyWithdraw, body(1234.56, account, card, "CNH"))), "0");
  EXPECT_EQ(data(kMoneyQuery, {{"currency", "CNH"}}).toObject().value("currentCash").toDouble(),
            double(cnhBefore - 123456) / 100);
  // Withdrawals appear in the cash flow list under type 4, not in the transfer list that holds
  // exchanges.
  const QJsonArray rows = flows(QStringLiteral("FinanceAppAPI/charge/queryUserCashFlow"), 4);
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_EQ(rows.at(0).toObject().value("money").toString(), "1234.56");
  EXPECT_EQ(rows.at(0).toObject().value("typestr").toString(), "提现");
}

TEST_F(MoneyRoutesTest, AFrozenCustomerWithdrawsNothing) {
  const QString account = AccountBook::of(broker()).user(kMoneyFrozen)->tradeAccountNo;
  // The account number and the card are the frozen customer's own and the amount is small, so the
  // freeze is what remains to refuse.
  const OrderedJsonMap body{
      {"money", 1}, {"accountNo", account}, {"bankId", firstCard(kMoneyFrozen)}, {"currency", "HKD"}};
  expectRefused(kMoneyWithdraw, body, kMoneyFrozen, "HKD");
  // The same body is sent again to read the message. This is possible because the refused first
  // attempt changed nothing, and the text must name the freeze.
  EXPECT_TRUE(call(kMoneyWithdraw, body, kMoneyFrozen).value("msg").toString().contains("冻结"));
}

TEST_F(MoneyRoutesTest, TheInstitutionListsTwelveAccountsToItsOwnUserOnly) {
  // In this request userid is the institution's user id, sent as text, and the unused fields are
  // sent as null instead of being left out.
  const OrderedJsonMap list{{"userid", QString::number(kMoneyOrgan)},
                            {"sourceid", OrderedJsonValue()},
                            {"targetid", OrderedJsonValue()},
                            {"money", 0},
                            {"mark", OrderedJsonValue()},
                            {"currency", OrderedJsonValue()}};
  const QJsonArray accounts = data(kMoneyOrgans, list, kMoneyOrgan).toArray();
  ASSERT_EQ(accounts.size(), 12);
  for (const QJsonValue& a : accounts) {
    EXPECT_TRUE(a["id"].isDouble());
    EXPECT_FALSE(a["organCode"].toString().isEmpty());
    EXPECT_FALSE(a["name"].toString().isEmpty());
    EXPECT_TRUE(a["money"].isDouble());
  }
  // The body still names the institution, but the caller is the demo customer. The identity of the
  // caller decides, not the userid in the body.
  EXPECT_NE(code(call(kMoneyOrgans, list, kMoneyDemo)), "0");
  // Another institution's account has no transferable amount for this user.
  EXPECT_NE(code(call(kMoneyQuery, {{"userid", 4801}, {"currency", "HKD"}}, kMoneyDemo)), "0");
  // In this query userid holds the id of one account, 4801, and not a customer. Its 20,000 is the
  // limit that the transfer test works with.
  const QJsonObject main = data(kMoneyQuery, {{"userid", 4801}, {"currency", "HKD"}}, kMoneyOrgan).toObject();
  EXPECT_EQ(main.value("currentCash").toDouble(), 20000);
  EXPECT_EQ(main.value("interest").toDouble(), MoneyBook::kInstitutionPenaltyRate);
}

TEST_F(MoneyRoutesTest, TransferMovesOnlyBetweenTheInstitutionsAccountsWithinTheTransferableAmount) {
  // The amount is passed as a JSON value and the account ids as text. Currency and mark stay
  // fixed, so each refusal below comes from the ids or the amount.
  const auto body = [](const OrderedJsonValue& userid, const char* source, const char* target,
                       const OrderedJsonValue& amount) {
    return OrderedJsonMap{{"userid", userid}, {"sourceid", source}, {"targetid", target},
                          {"money", amount},  {"mark", ""},         {"currency", "HKD"}};
  };
  const OrderedJsonValue none;
  // This differs from the accepted call in carrying a userid: the transfer wants null there,
  // although the list request sends the same id.
  expectRefused(kMoneyTransfer, body(QString::number(kMoneyOrgan), "4801", "4802", 100), kMoneyOrgan, "HKD");
  expectRefused(kMoneyTransfer, body(none, "4801", "4801", 100), kMoneyOrgan, "HKD");
  // Account 5001 is not one this institution may pay into, whereas 4802 is accepted below.
  expectRefused(kMoneyTransfer, body(none, "4801", "5001", 100), kMoneyOrgan, "HKD");
  expectRefused(kMoneyTransfer, body(none, "4801", "4802", 0), kMoneyOrgan, "HKD");
  expectRefused(kMoneyTransfer, body(none, "4801", "4802", 20000.01), kMoneyOrgan, "HKD");

  // Moves everything that 4801 has. Since 20,000.01 was refused and 20,000 passes, the limit
  // includes the full amount, and the refusals before it took nothing from the account.
  ASSERT_EQ(code(call(kMoneyTransfer, body(none, "4801", "4802", 20000), kMoneyOrgan)), "0");
  // Here the account id is sent as text, while the listing test sends it as a number; the route
  // accepts both.
  EXPECT_EQ(data(kMoneyQuery, {{"userid", "4801"}, {"currency", "HKD"}}, kMoneyOrgan)
                .toObject()
                .value("currentCash")
                .toDouble(),
            0);
  // A transfer is filed under type 27 in the list where exchanges have type 28, and it pushes the
  // same type 16 to the institution's user.
  EXPECT_FALSE(flows(QStringLiteral("FinanceAppAPI/charge/queryUserTransfer"), 27, kMoneyOrgan).isEmpty());
  EXPECT_TRUE(pushes.contains(QPair<qint64, quint8>(kMoneyOrgan, 16)));
}
