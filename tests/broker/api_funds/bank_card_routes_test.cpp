/*
 * Exercises the bank-card REST routes of a local broker: listing, saving, unbinding, area lookup
 * and the mailed codes that guard changes. A test normally asks for a code through mailCode, puts
 * it in the body of a save or unbind call, then lists the cards again to see whether the stored
 * state moved. Refusals are read from the reply's "code" string, where "0" means success, together
 * with an unchanged card count. Calls act for customer 42 unless another id is passed; other demo
 * users supply foreign cards, a single-card customer and corporate accounts.
 */
#include "broker/broker_rest_fixture.h"

#include "api_account/demo_users.h"
#include "api_account/email_codes.h"
#include "api_account/reference_data.h"
#include "api_funds/bank_card_seed.h"
#include "api_funds/funds_state.h"
#include "local_broker.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>

namespace {

const QString kCardRoutesList = QStringLiteral("FinanceAppAPI/user/queryUsersBank");
const QString kCardRoutesSend = QStringLiteral("FinanceAppAPI/util/sendEmailOrMsg");
const QString kCardRoutesSave = QStringLiteral("FinanceAppAPI/user/saveUserBank");
const QString kCardRoutesSaveOrgan = QStringLiteral("FinanceAppAPI/user/saveOrganBank");
const QString kCardRoutesUnbind = QStringLiteral("FinanceAppAPI/user/unbundUserBank");
const QString kCardRoutesAreas = QStringLiteral("Customer/user/queryAreaList");

}  // namespace

class BankCardRoutesTest : public BrokerRestFixture {
 protected:
  FundsState& funds() { return FundsState::of(broker()); }
  QJsonArray cards(qint64 uid = 42) { return data(kCardRoutesList, {{"type", "1"}}, uid).toArray(); }
  // Requests a code through the route but reads it back from FundsState, so callers need not parse
  // the mail. The address has to belong to uid, since the route refuses others; pass both together
  // for another customer. EXPECT is used because the ASSERT macros cannot stand in a function that
  // returns a value. If no code exists the result is a null string, and the caller's own checks
  // then fail.
  QString mailCode(qint64 uid = 42, const QString& email = QStringLiteral("demo@seldra.local")) {
    EXPECT_EQ(call(kCardRoutesSend, {{"email", email}, {"type", "2"}}, uid).value("code").toString(), "0");
    return funds().lastEmailCode(uid).value_or(QString());
  }
  // Body for a personal card. A default-constructed id asks for a new card, while a string id
  // names an existing one. QTYH is the code listed as 其他银行, and the body carries no bank name,
  // only the free text in branchName.
  static OrderedJsonMap personal(const OrderedJsonValue& id, const QString& cardNo, const QString& code) {
    return {{"id", id},
            {"cardNo", cardNo},
            {"bankCode", "QTYH"},
            {"branchName", "Beneficiary's Name/账户名：X"},
            {"country", OrderedJsonValue()},
            {"province", OrderedJsonValue()},
            {"city", OrderedJsonValue()},
            {"code", code}};
  }
  QString msg(const QJsonObject& reply) { return reply.value("msg").toString(); }
};

TEST_F(BankCardRoutesTest, EachCustomerStartsWithItsOwnCards) {
  const QJsonArray demo = cards();
  ASSERT_EQ(demo.size(), 3);
  const QStringList keys{"cardNo",   "cardNoEdit",  "bankName",  "cardType", "logo",       "backImg",
                         "id",       "bankCode",    "province",  "country",  "city",       "branchName",
                         "bankUser", "bankAccount", "swiftCode", "pathCode", "bankAddress"};
  for (const QJsonValue& card : demo) {
    for (const QString& key : keys) {
      ASSERT_TRUE(card.toObject().contains(key)) << key.toStdString();
      // Holds in both directions: id must be a number, and every other key must be something else,
      // even where its text looks numeric.
      EXPECT_EQ(card[key].isDouble(), key == "id") << key.toStdString();
    }
  }
  EXPECT_EQ(demo.at(0).toObject().value("bankCode").toString(), "QTYH");
  EXPECT_TRUE(demo.at(0).toObject().value("branchName").toString().contains('\n'));
  // Four characters here, whereas a card saved under QTYH in a later test shows its full number in
  // the same field.
  EXPECT_EQ(demo.at(1).toObject().value("cardNoEdit").toString().size(), 4);
  EXPECT_EQ(demo.at(1).toObject().value("logo").toString(), BankCardSeed::kUnreachableLogo);
  // The listed bank's area lies in the tree of its country.
  const QJsonArray provinces =
      data(kCardRoutesAreas, {{"id", demo.at(2).toObject().value("country").toString()}}).toArray();
  // Tree values are numbers but the card keeps its area ids as strings, hence the conversion
  // before comparing. A city counts only below the matching province, so a valid city paired with
  // the wrong province leaves this false.
  bool found = false;
  for (const QJsonValue& p : provinces)
    if (QString::number(p["value"].toInteger()) == demo.at(2).toObject().value("province").toString())
      for (const QJsonValue& c : p["children"].toArray())
        found = found || QString::number(c["value"].toInteger()) == demo.at(2).toObject().value("city").toString();
  EXPECT_TRUE(found);

  EXPECT_EQ(cards(DemoUsers::kRemindId).size(), 1);
  for (qint64 corporate : {DemoUsers::kOrganId, DemoUsers::kCorporateId}) {
    const QJsonArray list = cards(corporate);
    ASSERT_GE(list.size(), 2);
    EXPECT_FALSE(list.at(0).toObject().value("bankAccount").toString().isEmpty());
    EXPECT_FALSE(list.at(0).toObject().value("swiftCode").toString().isEmpty());
  }
  EXPECT_EQ(call(kCardRoutesList, {{"type", "3"}}).value("code").toString(), "1") << "only types 1 and 2";
  EXPECT_EQ(data(kCardRoutesList, {{"type", "2"}}).toArray().size(), 3);
}

TEST_F(BankCardRoutesTest, LogosAreServedByTheBrokerItself) {
  const QString logo = cards().at(2).toObject().value("logo").toString();
  ASSERT_TRUE(logo.startsWith(broker().baseUrl(ServerKind::Rest).chopped(1))) << logo.toStdString();
  HttpRequest get;
  get.method = "GET";
  // Only the path is kept, because the request goes straight to the route table and not over a
  // socket.
  get.path = QUrl(logo).path();
  const HttpResponse reply = broker().routes().dispatch(get);
  EXPECT_EQ(reply.status, 200);
  // Decoding as PNG yields a null image for bytes that are not one, so an error page sent with
  // status 200 would still fail here.
  EXPECT_FALSE(QImage::fromData(reply.body, "PNG").isNull());
}

TEST_F(BankCardRoutesTest, CodesGoOnlyToTheOwnAddressIntoTheOutboxAndExpire) {
  const QJsonObject foreign = call(kCardRoutesSend, {{"email", "someone@else.local"}, {"type", "2"}});
  EXPECT_NE(foreign.value("code").toString(), "0");
  // The refusal must not leave a code behind either, or it could be used without any mail having
  // arrived.
  EXPECT_FALSE(funds().lastEmailCode());

  const QString code = mailCode();
  ASSERT_EQ(code.size(), 6);
  const QStringList mails = EmailCodes::of(broker()).outbox();
  // A single mail also shows that the refused request above wrote nothing. Outbox entries are file
  // paths, opened directly below.
  ASSERT_EQ(mails.size(), 1);
  QFile mail(mails.first());
  ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(mail.readAll());
  EXPECT_TRUE(text.contains(code));
  EXPECT_TRUE(text.contains("demo@seldra.local"));
  // The mail holds the code in plain text, so neither group nor others may have read permission;
  // the masked bits must come out empty.
  EXPECT_EQ(QFileInfo(mails.first()).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

  // Moves the fixture's clock instead of waiting, to one second beyond the code's lifetime.
  clock().advance(EmailCodes::kValidMs + 1000);
  const QJsonObject late = call(kCardRoutesSave, personal(OrderedJsonValue(), "6222000011112222", code));
  EXPECT_NE(late.value("code").toString(), "0");
  EXPECT_TRUE(msg(late).contains("过期")) << msg(late).toStdString();
  EXPECT_EQ(cards().size(), 3);

  // The same body now passes with a fresh code, which pins the earlier refusal on expiry and not
  // on the card data.
  const QString fresh = mailCode();
  EXPECT_EQ(call(kCardRoutesSave, personal(OrderedJsonValue(), "6222000011112222", fresh)).value("code").toString(),
            "0");
  // A different card number is sent on purpose, so the refusal cannot come from a duplicate card.
  EXPECT_NE(call(kCardRoutesSave, personal(OrderedJsonValue(), "6222000011113333", fresh)).value("code").toString(),
            "0")
      << "a code is used once";
  const QJsonArray after = cards();
  ASSERT_EQ(after.size(), 4);
  // New cards go to the end of the list: three existing ones put this at index 3.
  EXPECT_EQ(after.at(3).toObject().value("cardNoEdit").toString(), "6222000011112222");
  EXPECT_EQ(after.at(3).toObject().value("bankName").toString(), "其他银行");
}

TEST_F(BankCardRoutesTest, SavesRefuseBlankTextsLongNumbersAndForeignCards) {
  // One code serves all four bad requests, so a refusal that used it up would show in the
  // comparison after the loop.
  const QString code = mailCode();
  struct Case {
    const char* what;
    OrderedJsonMap body;
  };
  OrderedJsonMap blankNumber = personal(OrderedJsonValue(), "  ", code);
  // The number is fine here; only the blank branchName spoils this body.
  OrderedJsonMap blankDetails = personal(OrderedJsonValue(), "6222", code);
  blankDetails.insert("branchName", " ");
  OrderedJsonMap longNumber = personal(OrderedJsonValue(), QString(31, u'1'), code);
  const qint64 foreignCard = cards(DemoUsers::kRemindId).at(0).toObject().value("id").toInteger();
  // The list gives the id as a number, but the save body carries it as a string.
  OrderedJsonMap foreign = personal(QString::number(foreignCard), "6222", code);
  for (const Case& c : {Case{"blank number", blankNumber}, Case{"blank details", blankDetails},
                        Case{"long number", longNumber}, Case{"foreign card", foreign}}) {
    const QJsonObject reply = call(kCardRoutesSave, c.body);
    EXPECT_NE(reply.value("code").toString(), "0") << c.what;
    EXPECT_FALSE(msg(reply).isEmpty()) << c.what;
  }
  EXPECT_EQ(cards().size(), 3);
  EXPECT_EQ(funds().lastEmailCode(), code) << "a refused request leaves the code";

  // A corporate address longer than the client's typing limit is kept whole.
  const qint64 id = cards(DemoUsers::kOrganId).at(0).toObject().value("id").toInteger();
  const QString organCode = mailCode(DemoUsers::kOrganId, DemoUsers::kOrganEmail);
  const QString address = QString(30, u'街');
  const QJsonObject saved = call(kCardRoutesSaveOrgan,
                                 {{"id", QString::number(id)},
                                  {"bankUser", "演示机构"},
                                  {"bankAccount", "0123456789"},
                                  {"bankName", "汇丰银行"},
                                  {"swiftCode", "HSBCHKHH"},
                                  {"pathCode", "004"},
                                  {"bankAddress", address},
                                  {"code", organCode}},
                                 DemoUsers::kOrganId);
  EXPECT_EQ(saved.value("code").toString(), "0") << msg(saved).toStdString();
  const QJsonObject edited = cards(DemoUsers::kOrganId)[0].toObject();
  // Same id at the same position: saving with an existing id edits the card in place and adds
  // none.
  EXPECT_EQ(edited["id"].toInteger(), id);
  EXPECT_EQ(edited["bankAddress"].toString(), address);
  // The list names these fields differently from the save body. The number sent as bankAccount
  // returns as cardNoEdit, and the holder sent as bankUser returns as bankAccount.
  EXPECT_EQ(edited["cardNoEdit"].toString(), "0123456789");
  EXPECT_EQ(edited["bankAccount"].toString(), "演示机构");
}

TEST_F(BankCardRoutesTest, UnbindingNeedsTheCodeAndNeverTakesTheLastCard) {
  const qint64 only = cards(DemoUsers::kRemindId).at(0).toObject().value("id").toInteger();
  // A valid code is fetched first, so the refusal below comes from this being the customer's last
  // card and not from a bad code.
  const QString code = mailCode(DemoUsers::kRemindId, DemoUsers::kRemindEmail);
  const QJsonObject last =
      call(kCardRoutesUnbind, {{"id", QString::number(only)}, {"code", code}}, DemoUsers::kRemindId);
  EXPECT_NE(last.value("code").toString(), "0");
  EXPECT_FALSE(msg(last).isEmpty());
  EXPECT_EQ(cards(DemoUsers::kRemindId).size(), 1);

  const qint64 second = cards().at(1).toObject().value("id").toInteger();
  const QString demoCode = mailCode();
  EXPECT_NE(call(kCardRoutesUnbind, {{"id", QString::number(second)}, {"code", "000000"}}).value("code").toString(),
            "0");
  // The code still works after the wrong attempt above, so a mismatch does not use it up. Removing
  // one of three cards leaves two.
  EXPECT_EQ(call(kCardRoutesUnbind, {{"id", QString::number(second)}, {"code", demoCode}}).value("code").toString(),
            "0");
  EXPECT_EQ(cards().size(), 2);
}

TEST_F(BankCardRoutesTest, AreasAndSelectListsFitTheCardForms) {
  for (const QJsonValue& province : data(kCardRoutesAreas, {{"id", "1"}}).toArray()) {
    EXPECT_TRUE(province["value"].isDouble());
    EXPECT_TRUE(province["children"].isArray());
  }
  // An unknown country gives an empty list, not an error.
  EXPECT_TRUE(data(kCardRoutesAreas, {{"id", "999"}}).toArray().isEmpty());
  const QJsonObject lists = ReferenceData::selectLists().value("data").toObject();
  const QJsonArray banks = lists.value("banktype").toArray();
  ASSERT_FALSE(banks.isEmpty());
  // The catch-all bank has to stay last in the list; its code is the one personal() sends.
  EXPECT_EQ(banks.last()["code"].toString(), "QTYH");
  EXPECT_EQ(banks.last()["name"].toString(), "其他银行");
  const QJsonArray countries = lists.value("countrytype").toArray();
  // Id 1 is also what the area query at the top of this test asks for.
  EXPECT_EQ(countries.first()["id"].toInteger(), 1);
  EXPECT_EQ(countries.first()["name"].toString(), "中国大陆");
}
