/*
 * Plays two customers against one broker, through its REST routes and its trade connection, and
 * reads the broker's books directly to prepare and check state. Two tests share one scenario with
 * the roles swapped: one customer closes his account and both then try to exchange money and to
 * trade. The third test first gives the trader a card, files, an order and a notice to be named,
 * then sends requests as the demo customer and compares the reply, the ownership record and the
 * untouched state. A sign-in has to come before an order over the trade connection, which needs
 * its token.
 */
#include "broker/broker_rest_fixture.h"
#include "broker/trade/trade_test_client.h"

#include "api_account/account_book.h"
#include "api_account/demo_account.h"
#include "api_account/demo_users.h"
#include "api_account/notice_board.h"
#include "api_funds/funds_state.h"
#include "api_funds/upload_store.h"
#include "api_trade/option_book.h"
#include "api_trade/option_order_desk.h"
#include "api_trade/trade_book.h"
#include "api_trade/trade_seed.h"
#include "api_trade/trading_rules.h"
#include "market/tick_ladder.h"
#include "trade/order_engine.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

// Two customers signed in to one broker: what one changes of his own state
// (closing the account, the algorithmic-order switch) stays his, and a request
// of one naming the other's ids is refused with the ownership reply.
class CustomerStateTest : public BrokerRestFixture {
 protected:
  static constexpr qint64 kDemo = DemoAccount::kUserId;
  static constexpr qint64 kTrader = DemoUsers::kTraderId;

  // Signs `mail` in through the login route; answers the reply's "data".
  QJsonObject signIn(const char* mail) {
    // The same hash goes out twice in the login body, as captcha and as password.
    const QString md5 = DemoAccount::md5Hex(QString::fromLatin1(DemoUsers::kPassword));
    const QJsonObject reply = call(QStringLiteral("FinanceAppAPI/user/userLogin"),
                                   {{"email", QString::fromLatin1(mail)},
                                    {"login_type", 2},
                                    {"captcha", md5},
                                    {"entry_point", 1},
                                    {"password", md5}},
                                   0);
    // A failed sign-in is reported but does not stop the test; the caller then gets whatever
    // "data" held, an empty object if there was none.
    EXPECT_EQ(reply.value("code").toString(), "0") << mail;
    return reply.value("data").toObject();
  }
  // Knows just the two customers: an id other than kDemo gets the trader's address.
  static const char* mailOf(qint64 uid) { return uid == kDemo ? DemoAccount::kEmail : DemoUsers::kTraderEmail; }

  // A limit buy of one hand of the held Hong Kong stock under the bid, over
  // `uid`'s own trade connection; answers the error text ("" accepted).
  QString placeOrder(qint64 uid, const QString& token) {
    // A new connection for each order, so that each customer logs in under his own id and token.
    TradeTestClient client;
    EXPECT_TRUE(client.connectTo(ports().trade));
    // Has to be 0 for a closed account too: the refusal is expected in the answer to the order,
    // not at the login.
    EXPECT_EQ(client.login(uid, token.toStdString()), std::optional<quint8>(0));
    const UniverseRecord& s = TradeSeed::heldHongKong();
    OrderReq order;
    // Counted up before use, so the first order of a test carries 701 and the next 702; the reply
    // is looked up by this number.
    order.set_msgid(++msgId_);
    // Dereferenced unchecked: the customer must have a Hong Kong dollar unit.
    order.set_unitid(TradeBook::of(broker()).unitFor(uid, QStringLiteral("HKD"))->unitId);
    order.set_stockid(s.id);
    order.set_orderdirection(1);
    order.set_orderqty(int(TradingRules::handOf(s)));
    order.set_pricetype(2);
    // Five per cent under the best bid, then rounded to the stock's price steps: a bid of 400
    // gives 380 before rounding. A buy this low stays below the asking price, so it does not trade
    // at once.
    order.set_orderprice(TickLadder::round(s, OrderEngine::of(broker()).topOf(s).bid * 0.95));
    order.set_operatorno(uid);
    order.set_ordertype(5);
    order.set_trademode(1);
    order.set_userid(uid);
    client.send(TradeTestClient::frameOf(ST_OP_ORDER, order));
    const std::optional<OrderResp> reply = client.awaitReply(order.msgid());
    EXPECT_TRUE(reply.has_value());
    // A missing reply gets a text of its own, because an empty string already means that the order
    // was accepted.
    return reply ? QString::fromStdString(reply->errormsg()) : QStringLiteral("no reply");
  }

  // A TWAP buy from 10:20; answers "accepted" or the refusal.
  QString algoOrder(qint64 uid) {
    // Uses the same held stock as placeOrder, but two hands of it and over REST, where the
    // algorithmic-order switch is checked.
    const UniverseRecord& hk = TradeSeed::heldHongKong();
    const QJsonObject reply = call(QStringLiteral("FinanceAppAPI/algo/algoTrade"),
                                   {{"algoType", 1},
                                    {"name", QString::number(hk.id)},
                                    {"startTime", "2026-12-15 10:20"},
                                    {"endTime", "2026-12-15 15:55"},
                                    {"priceType", 2},
                                    {"price", "2"},
                                    {"num", QString::number(2 * TradingRules::handOf(hk))},
                                    {"tradeType", 1},
                                    {"trigger", OrderedJsonValue()},
                                    {"triggerPrice", OrderedJsonValue()}},
                                   uid);
    // Code "0" is the only success; otherwise the message is returned, so that a test can compare
    // the exact refusal.
    return reply.value("code").toString() == "0" ? QStringLiteral("accepted") : reply.value("msg").toString();
  }

  // Asks to change one Hong Kong dollar into US dollars; answers "accepted" or the refusal. It
  // stands for the money business that a closed account may no longer do.
  QString exchange(qint64 uid) {
    const QJsonObject reply = call(QStringLiteral("FinanceAppAPI/charge/exchangeCurrency"),
                                   {{"currency", "HKD"}, {"tcurrency", "USD"}, {"amount", "1"}, {"remark", ""}}, uid);
    return reply.value("code").toString() == "0" ? QStringLiteral("accepted") : reply.value("msg").toString();
  }

  // `closer` switches algorithmic orders to the opposite of what `other`
  // has and closes the account; `other` keeps trading with his own switch.
  void expectOnlyTheCloserChanges(qint64 closer, qint64 other) {
    // Both tokens are taken before anything changes and are used for the orders at the end, after
    // the account has been closed and both customers have signed in again.
    const QString closerToken = signIn(mailOf(closer)).value("token").toString();
    const QString otherToken = signIn(mailOf(other)).value("token").toString();
    // A switch that was never set counts as 0, the same value the login reply is later expected to
    // show.
    const qint64 otherSwitch = AccountBook::of(broker()).user(other)->algorithmState.value_or(0);
    // Picks a value that differs from the other's in every case: 1 gives 2, while 0 or 2 gives 1.
    // With equal values, a switch shared by both customers would go unnoticed.
    const qint64 closerSwitch = otherSwitch == 1 ? 2 : 1;
    data(QStringLiteral("FinanceAppAPI/user/openAlgorithmState"), {{"status", closerSwitch}}, closer);
    data(QStringLiteral("FinanceAppAPI/user/closeUser"), {}, closer);

    // The new login reply shows the stored state: 2 for the customer who closed his account, 0 for
    // the one who did not.
    const QJsonObject closerAgain = signIn(mailOf(closer));
    EXPECT_EQ(closerAgain.value("state").toInteger(), 2);
    EXPECT_EQ(closerAgain.value("algorithmState").toInteger(), closerSwitch);
    const QJsonObject otherAgain = signIn(mailOf(other));
    EXPECT_EQ(otherAgain.value("state").toInteger(), 0);
    EXPECT_EQ(otherAgain.value("algorithmState").toInteger(), otherSwitch);

    // The same request from both, so that the closed account alone explains the different answers.
    // Money business and orders are refused with different texts.
    EXPECT_EQ(exchange(other).toStdString(), "accepted");
    EXPECT_EQ(exchange(closer).toStdString(), "账户已冻结，无法办理资金业务");
    EXPECT_EQ(placeOrder(other, otherToken).toStdString(), "");
    EXPECT_EQ(placeOrder(closer, closerToken).toStdString(), "账户已冻结");
    // Follows the switch read at the start: 1 lets the order through, 0 or 2 must bring the text
    // for a switch that is not on.
    EXPECT_EQ(algoOrder(other).toStdString(), otherSwitch == 1 ? "accepted" : "未开通算法交易");
  }

  // Shared by the orders of one test; each test gets a new fixture object and starts again from
  // 700.
  qint64 msgId_ = 700;
};

// Covers the accepted branch of the algorithmic order if the trader's switch is 1; the demo
// customer's is then set to 2.
TEST_F(CustomerStateTest, TheDemoCustomerClosingLeavesTheTraderTradingWithHisSwitchOn) {
  expectOnlyTheCloserChanges(kDemo, kTrader);
}

// The roles swapped: if the demo customer's switch is not 1, the trader's is set to 1 and must not
// open algorithmic orders for the demo customer.
TEST_F(CustomerStateTest, TheTraderClosingLeavesTheDemoCustomerTradingWithHisSwitchOff) {
  expectOnlyTheCloserChanges(kTrader, kDemo);
}

// Every route that takes a customer's id, trade account, card, order,
// contract or upload from the body refuses another customer's with the
// ownership reply, records it, and changes nothing.
TEST_F(CustomerStateTest, RequestsNamingAnotherCustomersIdsGetTheOwnershipReply) {
  FundsState& funds = FundsState::of(broker());
  // Both customers need at least one card, since the first entry is taken without a check.
  const qint64 theirCard = funds.cards(kTrader).at(0).toObject().value("id").toInteger();
  // Used where another field is the foreign one: with his own card in the body, the refusal has to
  // name the account or the receipt instead.
  const qint64 ownCard = funds.cards(kDemo).at(0).toObject().value("id").toInteger();
  MultipartPart picture;
  picture.name = QStringLiteral("file");
  picture.fileName = QStringLiteral("receipt.png");
  // The eight bytes of the PNG signature and 64 of filler, 72 in all, so that the content begins
  // as the file name promises.
  picture.data = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'p');
  const QString theirPicture = UploadStore::of(broker()).store(kTrader, picture).stored->id;
  // The copy keeps the form field's name; only the file name and the content are replaced.
  MultipartPart pdf = picture;
  pdf.fileName = QStringLiteral("agreement.pdf");
  pdf.data = QByteArray("%PDF-1.4\n") + QByteArray(64, 'd');
  const QString theirPdf = UploadStore::of(broker()).store(kTrader, pdf).stored->id;
  // Entered at the desk directly, not through a route. The trader must hold contract 9101, which
  // is dereferenced unchecked, and the returned object is kept to compare with at the end.
  const QJsonObject theirOrder = OptionOrderDesk::of(broker()).addExercise(
      kTrader, *OptionBook::of(broker()).contract(kTrader, 9101), "100000", 1, "10", "09:30-10:00", "0");
  const qint64 theirOrderId = theirOrder.value("id").toInteger();
  // The trader's actual trade password, as a check at the end confirms, so a wrong password cannot
  // be the reason for a refusal.
  const QString tradePwd = DemoAccount::md5Hex(QString::fromLatin1(DemoUsers::kTradePassword));
  // An algorithmic order the trader placed, and a notice of his own.
  signIn(DemoUsers::kTraderEmail);
  // Stops the test on a refusal, because the next line takes the first algorithmic order of the
  // list.
  ASSERT_EQ(algoOrder(kTrader).toStdString(), "accepted");
  // A copy, not a reference: its status stays as it was before the requests and can be compared
  // afterwards.
  const BookAlgo theirAlgo = TradeBook::of(broker()).customer(kTrader).algos.first();
  NoticeBoard::of(broker()).setNotices(kTrader, {{9001, "交易提醒", "<p>x</p>", "2026-12-14 09:00:00", false}});

  // One request with one foreign id: `what` is the noun the refusal must use, `owner` the customer
  // the broker must record as the id's holder.
  struct Case {
    const char* path;
    OrderedJsonMap body;
    const char* what;
    qint64 owner;
  };
  // Routes that take several ids appear once for each foreign one: withdrawal first with the
  // trader's card, then with his account and the sender's own card. The notice update mixes the
  // sender's notice 1130 with the trader's 9001 and must be refused as a whole. Contracts 7046 and
  // 7049 belong to a third customer, hence the other owner.
  const Case cases[] = {
      {"FinanceAppAPI/user/unbundUserBank", {{"id", theirCard}, {"code", "123456"}}, "银行卡", kTrader},
      {"FinanceAppAPI/user/saveUserBank",
       {{"id", theirCard},
        {"cardNo", "6222000011112222"},
        {"bankCode", "024"},
        {"branchName", "旺角分行"},
        {"country", ""},
        {"province", ""},
        {"city", ""},
        {"code", "123456"}},
       "银行卡",
       kTrader},
      {"FinanceAppAPI/charge/withdrawal",
       {{"money", "1"}, {"accountNo", DemoAccount::kTradeAccount}, {"bankId", theirCard}, {"currency", "HKD"}},
       "银行卡",
       kTrader},
      {"FinanceAppAPI/charge/withdrawal",
       {{"money", "1"}, {"accountNo", DemoUsers::kTraderAccount}, {"bankId", ownCard}, {"currency", "HKD"}},
       "资金账户",
       kTrader},
      {"FinanceAppAPI/charge/xianxia",
       {{"bankid", theirCard}, {"cyn", 2}, {"money", "100"}, {"files", "x"}, {"targetCurrency", "HKD"}},
       "银行卡",
       kTrader},
      {"FinanceAppAPI/charge/xianxia",
       {{"bankid", ownCard}, {"cyn", 2}, {"money", "100"}, {"files", theirPicture}, {"targetCurrency", "HKD"}},
       "凭证",
       kTrader},
      {"FinanceAppAPI/option/addOptionFile",
       {{"file", QList<OrderedJsonValue>{OrderedJsonMap{{"fileName", "agreement.pdf"}, {"url", theirPdf}}}},
        {"id", 9104}},
       "文件",
       kTrader},
      {"FinanceAppAPI/option/optionQueryOrderInfo", {{"id", theirOrderId}}, "订单", kTrader},
      {"FinanceAppAPI/option/optionRevokeOrder", {{"id", theirOrderId}}, "订单", kTrader},
      {"FinanceAppAPI/option/optionUpdateOrder",
       {{"id", theirOrderId},
        {"principal", "100000"},
        {"priceType", 1},
        {"orderPrice", "9"},
        {"orderTime", "09:30-10:00"}},
       "订单",
       kTrader},
      {"FinanceAppAPI/user/loginByTradeAccount",
       {{"type", 3}, {"account", DemoUsers::kTraderAccount}, {"pwd", tradePwd}},
       "交易账户",
       kTrader},
      {"FinanceAppAPI/users/modifyPwdByAccount",
       {{"oldPwd", tradePwd}, {"newPwd", "x1"}, {"repeatNewPwd", "x1"}, {"accountNo", DemoUsers::kTraderAccount}},
       "交易账户",
       kTrader},
      {"FinanceAppAPI/userApplyRecord/saveRecord",
       {{"businessType", "3"}, {"leverRate", "1"}, {"effectMonth", "1"}, {"accountNo", DemoUsers::kTraderAccount}},
       "交易账户",
       kTrader},
      {"FinanceAppAPI/userApplyRecord/levelRecordNotRemind", {{"id", 7046}}, "合约", DemoUsers::kRemindId},
      {"FinanceAppAPI/userApplyRecord/queryLastTradeDate", {{"id", 7046}}, "合约", DemoUsers::kRemindId},
      {"FinanceAppAPI/userApplyRecord/signLevelRecordDetail", {{"applyId", 7049}}, "合约", DemoUsers::kRemindId},
      {"FinanceAppAPI/userApplyRecord/confirmSignLevelRecord",
       {{"applyId", 7049}, {"defaultDraw", 1}},
       "合约",
       DemoUsers::kRemindId},
      {"FinanceAppAPI/userApplyRecord/renewalLevelRecord", {{"id", 7046}, {"types", 1}}, "合约", DemoUsers::kRemindId},
      {"FinanceAppAPI/organ/queryOrganList",
       {{"userid", kTrader}, {"sourceid", ""}, {"targetid", ""}, {"money", ""}, {"mark", ""}, {"currency", "HKD"}},
       "账户",
       kTrader},
      {"FinanceAppAPI/organ/innerTransefer",
       {{"userid", OrderedJsonValue()},
        {"sourceid", "4701"},
        {"targetid", "5001"},
        {"money", "1"},
        {"mark", ""},
        {"currency", "HKD"}},
       "机构账户",
       kTrader},
      {"FinanceAppAPI/charge/queryWithdrawalInterest", {{"currency", "HKD"}, {"userid", "4702"}}, "机构账户", kTrader},
      {"FinanceAppAPI/userApplyRecord/queryRecord", {{"id", 7046}}, "合约", DemoUsers::kRemindId},
      {"FinanceAppAPI/sysnotice/update", {{"id", "1130,9001"}, {"state", 2}}, "消息", kTrader},
      {"FinanceAppAPI/algo/algoStop", {{"stopType", 2}, {"id", theirAlgo.id}}, "算法单", kTrader},
      {"FinanceAppAPI/stock/queryStockOrder",
       {{"cancel", 1},
        {"type", 1},
        {"startDate", OrderedJsonValue()},
        {"endDate", OrderedJsonValue()},
        {"codeOrname", OrderedJsonValue()},
        {"algoId", theirAlgo.uid()}},
       "算法单",
       kTrader},
  };
  for (const Case& c : cases) {
    const QString path = QString::fromLatin1(c.path);
    // The noun is part of the trace because some paths occur twice in the table.
    SCOPED_TRACE(path.toStdString() + " " + c.what);
    // Taken before the call, so that each case has to add exactly one record of its own.
    const qsizetype recorded = core().ownershipErrors().size();
    const QJsonObject reply = call(path, c.body, kDemo);
    EXPECT_EQ(reply.value("code").toString(), "1");
    EXPECT_EQ(reply.value("msg").toString(), RestCore::foreignText(QString::fromUtf8(c.what)))
        << QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString();
    // Stops here if nothing was added: last() would otherwise read the previous case's record, or
    // an empty list in the first case.
    ASSERT_EQ(core().ownershipErrors().size(), recorded + 1);
    // The record gives path, noun and owner, for example "FinanceAppAPI/option/optionRevokeOrder:
    // 订单 of user" and then the trader's id. It names the holder of the id, not the sender.
    EXPECT_EQ(core().ownershipErrors().last(),
              QStringLiteral("%1: %2 of user %3").arg(path, QString::fromUtf8(c.what)).arg(c.owner));
  }

  // Nothing of theirs moved.
  EXPECT_TRUE(funds.ownsCard(kTrader, theirCard));
  EXPECT_EQ(OptionOrderDesk::of(broker()).order(kTrader, theirOrderId)->value("canUpdate"),
            theirOrder.value("canUpdate"));
  // The flag belongs to the third customer, whose contract the levelRecordNotRemind request named.
  EXPECT_FALSE(AccountBook::of(broker()).user(DemoUsers::kRemindId)->financeRemindOff);
  // Still the old hash, not the "x1" that the modifyPwdByAccount request carried.
  EXPECT_EQ(AccountBook::of(broker()).user(kTrader)->tradePasswordMd5, tradePwd);
  // This one is the sender's own state: the refused loginByTradeAccount must not count as his
  // trade login either.
  EXPECT_FALSE(AccountBook::of(broker()).user(kDemo)->tradeLoggedIn);
  EXPECT_EQ(TradeBook::of(broker()).customer(kTrader).algos.first().status, theirAlgo.status);
  EXPECT_EQ(NoticeBoard::of(broker()).notices(kTrader).size(), 1);
  EXPECT_EQ(NoticeBoard::of(broker()).notices(kDemo).first().id, 1130) << "a refused request deletes none of the own";
  // The customer's own ids still pass.
  EXPECT_EQ(call(QStringLiteral("FinanceAppAPI/option/optionQueryOrderInfo"), {{"id", theirOrderId}}, kTrader)
                .value("code")
                .toString(),
            "0");
  // Comes after the status check above, since stopping the order for its owner may change that
  // status.
  EXPECT_EQ(call(QStringLiteral("FinanceAppAPI/algo/algoStop"), {{"stopType", 1}, {"id", theirAlgo.id}}, kTrader)
                .value("code")
                .toString(),
            "0");
  // The contract refused to the demo customer above is found, as a single record, when its holder
  // asks.
  EXPECT_EQ(data(QStringLiteral("FinanceAppAPI/userApplyRecord/queryRecord"), {{"id", 7046}}, DemoUsers::kRemindId)
                .toArray()
                .size(),
            1);
}
