#include "broker/broker_rest_fixture.h"
#include "support/event_loop_wait.h"

#include "api_account/demo_users.h"
#include "api_funds/funds_state.h"
#include "api_trade/trade_book.h"
#include "api_trade/trade_seed.h"
#include "api_trade/trading_rules.h"
#include "services/protobuf/trade_message.pb.h"
#include "trade/trade_server.h"
#include "trade/trade_sessions.h"
#include "universe/security_master.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTcpSocket>
#include <QtEndian>

#include <algorithm>

namespace {

const QString kHoldings = QStringLiteral("FinanceAppAPI/stock/queryStockHolding");
const QString kOrders = QStringLiteral("FinanceAppAPI/stock/queryStockOrder");
const QString kDeals = QStringLiteral("FinanceAppAPI/stock/queryStockDeal");
const QString kUnits = QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList");

class TradeBookTest : public BrokerRestFixture {
 protected:
  static constexpr qint64 kDemo = 42;
  static constexpr qint64 kTrader = DemoUsers::kTraderId;

  QJsonArray holdings(qint64 uid) { return data(kHoldings, {{"ispush", 0}, {"todayyk", 0}}, uid).toArray(); }
  // The demo customer's HKD unit as served.
  QJsonObject hkdUnit() {
    for (const QJsonValue& unit : data(kUnits, {}, kDemo).toArray())
      if (unit["unitid"].toInteger() != 0 && unit["currency"].toString() == QLatin1String("HKD"))
        return unit.toObject();
    return {};
  }
  // The positions list's today P/L of the demo customer's Hong Kong holdings,
  // as the client works it out from the served positions.
  double hongKongHoldingsToday() {
    double sum = 0;
    for (const QJsonValue& p : holdings(kDemo))
      if (p["currency"].toString() == QLatin1String("HKD"))
        sum += p["totalValue"].toDouble() - p["lastprice"].toDouble() * double(p["beginCount"].toInteger()) -
               p["todaybuyvalue"].toDouble();
    return sum;
  }
  QJsonArray orders(qint64 type, qint64 cancel, const OrderedJsonValue& algoId, qint64 uid = kDemo,
                    const QString& from = {}, const QString& to = {}) {
    return data(kOrders,
                {{"cancel", cancel},
                 {"type", type},
                 {"startDate", from},
                 {"endDate", to},
                 {"codeOrname", ""},
                 {"algoId", algoId}},
                uid)
        .toArray();
  }
  // An order of the trader for `quantity` of 00700 at its last close, booked
  // as it stands (no check, no market): fills come from the test.
  qint64 traderOrder(qint64 direction, qint64 quantity, qint64 orderType = 5) {
    const UniverseRecord& hk = TradeSeed::heldHongKong();
    BookOrder order;
    order.stockId = hk.id;
    order.unitId = kTrader * 100 + 1;
    order.tradeFlag = direction;
    order.amount = quantity;
    order.price = hk.closePrice;
    order.orderType = orderType;
    return TradeBook::of(broker()).addOrder(kTrader, order);
  }
};

TEST_F(TradeBookTest, TheDemoCustomersSeedLiesOnUniverseSecurities) {
  const QJsonArray held = holdings(kDemo);
  ASSERT_EQ(held.size(), 6);
  QStringList kinds;
  for (const QJsonValue& p : held) {
    const UniverseRecord* s = SecurityMaster::instance().byId(p["stockId"].toInteger());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->innerCode, p["innerCode"].toString());
    EXPECT_EQ(s->code, p["contractNo"].toString());
    kinds << QStringLiteral("%1 %2 %3 %4")
                 .arg(p["currency"].toString())
                 .arg(p["openType"].toInteger())
                 .arg(p["stockType"].toInteger())
                 .arg(p["currentPrice"].toDouble() == 0 ? "priced 0" : "priced");
  }
  const UniverseRecord& us = TradeSeed::heldUs();
  EXPECT_EQ(kinds, (QStringList{"HKD 1 " + QString::number(held[0]["stockType"].toInteger()) + " priced",
                                "USD 1 " + QString::number(TradingRules::stockTypeOf(us)) + " priced",
                                "CNY 2 " + QString::number(held[2]["stockType"].toInteger()) + " priced",
                                "HKD 1 4 priced", "HKD 1 1 priced 0",
                                "HKD 1 " + QString::number(held[5]["stockType"].toInteger()) + " priced"}));
  EXPECT_EQ(held[5]["avgPrice"].toDouble(), 0);
  // Prices are the security's at the clock; the suspended one keeps its last close's figures.
  const QJsonObject tick = call(QStringLiteral("apix/v1/hqdata/GetTick"),
                                {{"businType", 5}, {"contractNo", "00700_XHKG"}, {"tickType", 1}, {"isDelay", 1}});
  EXPECT_DOUBLE_EQ(held[0]["currentPrice"].toDouble(),
                   tick.value("data").toArray().at(0).toObject().value("QLastPrice").toDouble());
  EXPECT_DOUBLE_EQ(held[4]["totalValue"].toDouble(), held[4]["lastprice"].toDouble() * 2000);

  // About forty trading days of deals, today's open orders, three algorithmic orders.
  const QJsonArray deals = data(kDeals, {{"startDate", ""}, {"endDate", ""}, {"codeOrname", ""}}).toArray();
  EXPECT_GE(deals.size(), 30);
  const QDate oldest = QDate::fromString(deals.last()["tradeTime"].toString().left(10), Qt::ISODate);
  EXPECT_GE(oldest.daysTo(QDate(2026, 12, 15)), 50);
  // Today's orders: every status, on the three markets, cancelled ones only with "cancel" 1.
  QStringList statuses;
  QSet<QString> markets;
  for (const QJsonValue& o : orders(1, 1, {})) {
    statuses << o["status"].toString();
    markets << o["marketCode"].toString();
  }
  std::sort(statuses.begin(), statuses.end());
  EXPECT_EQ(statuses, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(markets, (QSet<QString>{"101", "103", "106"}));
  EXPECT_EQ(orders(1, 0, {}).size(), 7);
  EXPECT_EQ(orders(1, 1, TradeSeed::kAlgoWithOrders).size(), 3) << "the orders of algorithmic order 1, by its uid";
  EXPECT_GT(orders(2, 1, {}).size(), TradeSeed::kHistoryDays);
  // The book's one order a trading day, and the archive's (see the history routes' tests).
  const QJsonArray lastWeek = orders(2, 1, {}, kDemo, QStringLiteral("2026-12-08"), QStringLiteral("2026-12-14"));
  EXPECT_GE(lastWeek.size(), 5);
  EXPECT_EQ(data(QStringLiteral("FinanceAppAPI/algo/algoQuery"), {}).toArray().size(), 5);
  EXPECT_EQ(data(QStringLiteral("FinanceAppAPI/algo/algoQuery"), {{"algoType", 3}}).toArray().size(), 2);
}

// Every security a demo record names is a universe security, by id and inner code.
TEST_F(TradeBookTest, EveryDemoRecordNamesAUniverseSecurity) {
  const SecurityMaster& master = SecurityMaster::instance();
  const auto check = [&](const QJsonValue& record, const char* idKey, const char* codeKey) {
    const UniverseRecord* byCode = master.byInnerCode(record[codeKey].toString());
    ASSERT_TRUE(byCode) << record[codeKey].toString().toStdString();
    if (idKey) {
      const QJsonValue id = record[idKey];
      EXPECT_EQ(id.isString() ? id.toString().toLongLong() : id.toInteger(), byCode->id) << idKey;
    }
  };
  for (const qint64 uid : {kDemo, kTrader, DemoUsers::kOrganId}) {
    SCOPED_TRACE(uid);
    for (const QJsonValue& p : holdings(uid)) check(p, "stockId", "innerCode");
    for (const QJsonValue& o : orders(2, 1, {}, uid)) check(o, "stockId", "innerCode");
    for (const QJsonValue& d : data(kDeals, {{"startDate", ""}, {"endDate", ""}, {"codeOrname", ""}}, uid).toArray())
      check(d, "stockId", "innerCode");
    for (const QJsonValue& a : data(QStringLiteral("FinanceAppAPI/algo/algoQuery"), {}, uid).toArray())
      check(a, nullptr, "innerCode");
    for (const QJsonValue& line : data(QStringLiteral("FinanceAppAPI/trade/queryRqList"), {}, uid).toArray())
      check(line, "stockid", "innercode");
    for (const QJsonValue& w : data(QStringLiteral("FinanceAppAPI/trade/queryUserOptionalCommodity"), {}, uid)
                                   .toArray()
                                   .at(0)["list"]
                                   .toArray())
      check(w, "id", "innerCode");
  }
  for (const QJsonValue& c : data(QStringLiteral("FinanceAppAPI/trade/getUsersOption"),
                                  {{"codeOrName", ""}, {"contractno", ""}, {"status", ""}, {"otype", 0}})
                                 .toArray())
    check(c, nullptr, "innerCode");
  for (const QJsonValue& i : data(QStringLiteral("FinanceAppAPI/option/optionQueryQueryPrice"),
                                  {{"startTime", ""}, {"endTime", ""}, {"status", ""}, {"id", ""}, {"codeOrName", ""}})
                                 .toArray())
    check(i, "stockId", "innerCode");
  const QJsonObject index = call(QStringLiteral("apix/v1/hqdata/GetMainIndexMsg"), {{"isDelay", 1}, {"marketType", 1}});
  for (const QJsonValue& i : index.value("data").toObject().value("indexInfos").toArray()) check(i, nullptr, "code");
}

// A token only ever reaches its own customer's book and cards.
TEST_F(TradeBookTest, OneCustomersBookIsNeverVisibleToAnothersToken) {
  const QJsonArray trader = holdings(kTrader);
  ASSERT_EQ(trader.size(), 1);
  EXPECT_EQ(trader[0]["holdCount"].toInteger(), 3000);
  EXPECT_EQ(holdings(kDemo).size(), 6);
  EXPECT_TRUE(orders(2, 0, {}, kTrader).isEmpty());
  EXPECT_EQ(holdings(DemoUsers::kOrganId).at(0)["holdCount"].toInteger(), 500);

  // The demo customer's token naming the trader's uid is refused.
  HttpRequest foreign = request(kHoldings, {{"ispush", 0}, {"todayyk", 0}}, kTrader);
  core().openSession(QStringLiteral("token-42"), kDemo);
  foreign.body.replace("\"token-47\"", "\"token-42\"");
  foreign.query.replace(QStringLiteral("token-47"), QStringLiteral("token-42"));
  EXPECT_EQ(QJsonDocument::fromJson(broker().routes().dispatch(foreign).body).object().value("code").toString(),
            QStringLiteral("000002"));

  // Cards: the trader neither sees nor removes the demo customer's.
  FundsState& funds = FundsState::of(broker());
  const qint64 demoCard = funds.cards(kDemo).at(0).toObject().value("id").toInteger();
  const QJsonArray traderCards =
      data(QStringLiteral("FinanceAppAPI/user/queryUsersBank"), {{"type", "1"}}, kTrader).toArray();
  for (const QJsonValue& c : traderCards) EXPECT_NE(c["id"].toInteger(), demoCard);
  data(QStringLiteral("FinanceAppAPI/util/sendEmailOrMsg"), {{"email", "trader@seldra.local"}, {"type", "2"}}, kTrader);
  const QJsonObject removal =
      call(QStringLiteral("FinanceAppAPI/user/unbundUserBank"),
           {{"id", QString::number(demoCard)}, {"code", *funds.lastEmailCode(kTrader)}}, kTrader);
  EXPECT_NE(removal.value("code").toString(), QStringLiteral("0"));
  EXPECT_EQ(funds.cards(kDemo).at(0).toObject().value("id").toInteger(), demoCard);
  // Nor withdraws to it, nor from the demo customer's account.
  const QJsonObject withdrawal =
      call(QStringLiteral("FinanceAppAPI/charge/withdrawal"),
           {{"money", 100}, {"accountNo", "880001"}, {"bankId", demoCard}, {"currency", "HKD"}}, kTrader);
  EXPECT_NE(withdrawal.value("code").toString(), QStringLiteral("0"));
}

// The rules' kynum and the pool list's available credit are what the
// trader's line still lends: all of it at first, what his short leaves of it
// once a short sale filled, more again as a cover fills.
TEST_F(TradeBookTest, TheTradersLendingLineFeedsTheRulesAndTheList) {
  const UniverseRecord& hk = TradeSeed::heldHongKong();
  const auto kynum = [&](qint64 uid) {
    return data(QStringLiteral("FinanceAppAPI/trade/queryMinChange"), {{"id", hk.id}}, uid)
        .toObject()
        .value("kynum")
        .toInteger();
  };
  const auto listed = [&] {
    for (const QJsonValue& line : data(QStringLiteral("FinanceAppAPI/trade/queryRqList"), {}, kTrader).toArray())
      if (line["stockid"].toInteger() == hk.id) return line["availableCredit"].toInteger();
    return qint64(-1);
  };
  EXPECT_EQ(kynum(kTrader), 2000);
  EXPECT_EQ(listed(), 2000);
  EXPECT_EQ(kynum(kDemo), 0);

  TradeBook& book = TradeBook::of(broker());
  const auto trade = [&](qint64 direction, qint64 quantity) {
    ASSERT_TRUE(book.fill(kTrader, traderOrder(direction, quantity), quantity, hk.closePrice).has_value());
  };
  trade(2, 3000 + 1200);
  EXPECT_EQ(kynum(kTrader), 800) << "short 1,200";
  EXPECT_EQ(listed(), 800);
  trade(1, 500);
  EXPECT_EQ(kynum(kTrader), 1300) << "short 700";
  EXPECT_EQ(listed(), 1300);
}

// A close reduces its position and never takes it across zero, whatever
// fills before it: another order of the position that fills first leaves
// the close at most what is left, and a close whose position is gone is
// cancelled.
TEST_F(TradeBookTest, ACloseNeverTakesItsPositionAcrossZero) {
  const UniverseRecord& hk = TradeSeed::heldHongKong();
  TradeBook& book = TradeBook::of(broker());
  const struct {
    const char* what;
    qint64 holding;     // signed: negative a short
    qint64 first;       // the other order, filled first
    qint64 close;       // the close
    qint64 closeFills;  // what the close fills when the market offers it all
    const char* closeStatus;
  } cases[] = {
      {"a long sold down before its close", 3000, 2000, 3000, 1000, "9"},
      {"a short bought back in part before its close", -1200, 400, 1200, 800, "9"},
      {"a short bought back whole before its close", -1200, 1200, 800, 0, "8"},
  };
  const BookPosition seeded = book.customer(kTrader).positions.value(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BookPosition held = seeded;
    held.openType = c.holding > 0 ? 1 : 2;
    held.count = std::abs(c.holding);
    book.customer(kTrader).positions = {held};
    const qint64 closing = c.holding > 0 ? 2 : 1;
    const qint64 close = traderOrder(closing, c.close, 9);
    const qint64 other = traderOrder(closing, c.first);
    ASSERT_TRUE(book.fill(kTrader, other, c.first, hk.closePrice).has_value());
    const bool filled = book.fill(kTrader, close, c.close, hk.closePrice).has_value();
    EXPECT_EQ(filled, c.closeFills > 0);
    const BookOrder* closed = book.order(kTrader, close);
    EXPECT_EQ(closed->dealt, c.closeFills);
    EXPECT_EQ(closed->status, QLatin1String(c.closeStatus));
    EXPECT_EQ(book.position(kTrader, hk.id), nullptr) << "closed, not turned";
  }
}

// The figures the P/L is worked out from are their own: the day opens at the
// current principal with the holdings at their last close, so that today's
// P/L is the positions list's today P/L less today's fees; a deposit moves
// the net deposits and no P/L, a trade no deposit; total P/L is the current
// principal less the net deposits; the next day opens afresh.
TEST_F(TradeBookTest, TodaysPlIsTheDaysChangeAndNetDepositsMoveOnlyByDeposits) {
  const QDateTime morning(QDate(2026, 12, 15), QTime(10, 15));
  clock().setFixed(morning.toMSecsSinceEpoch());
  TradeBook& book = TradeBook::of(broker());
  const auto expectFigures = [&](const char* when, double fees, double netDeposits) {
    SCOPED_TRACE(when);
    const QJsonObject hkd = hkdUnit();
    // As the client works it out from the record's inputs, and as served.
    const auto field = [&](const char* key) { return hkd[QLatin1String(key)].toDouble(); };
    const double today = field("currentCash") - field("lastdaycash") - field("todayDeposit") +
                         field("todayWithdrawal") + field("frozencash") - field("lastdayFrozenCash") -
                         field("transfercash");
    EXPECT_NEAR(today, hongKongHoldingsToday() - fees, 0.005);
    EXPECT_NEAR(field("todayyk"), today, 0.005);
    EXPECT_DOUBLE_EQ(hkd["netIncome"].toDouble(), netDeposits);
    EXPECT_NEAR(hkd["totalyk"].toDouble(), hkd["currentCash"].toDouble() - netDeposits, 0.005);
  };
  expectFigures("as seeded", 0, 300000);

  const UniverseRecord& hk = TradeSeed::heldHongKong();
  const qint64 lot = TradingRules::handOf(hk);
  const double price = hk.closePrice;
  double fees = 0;
  for (const qint64 direction : {1, 2}) {
    BookOrder order;
    order.stockId = hk.id;
    order.unitId = 1001;
    order.tradeFlag = direction;
    order.amount = 2 * lot;
    order.price = price * (direction == 1 ? 1.0 : 1.02);
    const std::optional<BookDeal> deal = book.fill(kDemo, book.addOrder(kDemo, order), 2 * lot, order.price);
    ASSERT_TRUE(deal.has_value());
    fees += deal->fee;
  }
  expectFigures("after a buy and a sale", fees, 300000);
  ASSERT_TRUE(book.changeCash(kDemo, 1001, 5000));
  expectFigures("after a deposit", fees, 305000);
  EXPECT_DOUBLE_EQ(hkdUnit()["todayDeposit"].toDouble(), 5000);

  clock().setFixed(morning.addDays(1).toMSecsSinceEpoch());
  expectFigures("the next day", 0, 305000);
  EXPECT_DOUBLE_EQ(hkdUnit()["todayDeposit"].toDouble(), 0);
}

// Book changes reach the customer's own trade connections as pushes.
TEST_F(TradeBookTest, ChangesArePushedToTheCustomersConnectionsOnly) {
  TradeSessions& sessions = broker().component<TradeSessions>();
  sessions.add(QStringLiteral("t42"), kDemo);
  sessions.add(QStringLiteral("t47"), kTrader);
  struct Client {
    QTcpSocket socket;
    QByteArray inbox;
    QList<quint8> types() const {
      QList<quint8> out;
      for (qsizetype at = 0; at + 16 <= inbox.size();) {
        const qsizetype length = qFromBigEndian<quint16>(inbox.constData() + at);
        if (at + 16 + length > inbox.size()) break;
        out << quint8(inbox[at + 2]);
        at += 16 + length;
      }
      return out;
    }
  };
  Client demo, trader;
  for (auto [client, uid, token] : {std::tuple{&demo, kDemo, "t42"}, std::tuple{&trader, kTrader, "t47"}}) {
    client->socket.connectToHost(QHostAddress::LocalHost, ports().trade);
    ConnRequest login;
    login.set_clientid(uid);
    login.set_mode(1);
    login.set_token(token);
    client->socket.write(TradeServer::frame(SYS_OP_INIT, 0, QByteArray::fromStdString(login.SerializeAsString())));
  }
  const auto read = [&] {
    demo.inbox += demo.socket.readAll();
    trader.inbox += trader.socket.readAll();
  };
  ASSERT_TRUE(waitUntil([&] {
    read();
    return demo.types().size() == 1 && trader.types().size() == 1;
  }));

  TradeBook& book = TradeBook::of(broker());
  BookOrder order;
  order.stockId = TradeSeed::heldHongKong().id;
  order.unitId = 1001;
  order.amount = 200;
  order.price = 10;
  const qint64 no = book.addOrder(kDemo, order);
  ASSERT_TRUE(book.fill(kDemo, no, 100, 10).has_value());
  EXPECT_FALSE(book.fill(kDemo, no, 101, 10).has_value()) << "more than is left";
  EXPECT_TRUE(book.cancel(kDemo, no));
  EXPECT_FALSE(book.cancel(kDemo, no));
  ASSERT_TRUE(waitUntil([&] {
    read();
    return demo.types().size() == 8;
  }));
  EXPECT_EQ(demo.types().mid(1), (QList<quint8>{ST_MSG_ORDER, ST_MSG_ASSET, ST_MSG_ORDER, ST_MSG_POSITION, ST_MSG_ASSET,
                                                ST_MSG_STATE, ST_MSG_ORDER}));
  drainEvents();
  read();
  EXPECT_EQ(trader.types().size(), 1) << "nothing of another customer's book";
  const BookOrder* done = book.order(kDemo, no);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->status, QStringLiteral("9")) << "part filled, then cancelled";
  EXPECT_EQ(done->dealt, 100);
  EXPECT_EQ(holdings(kDemo).at(0)["holdCount"].toInteger(), 1100);
}

}  // namespace
