#pragma once

#include "broker/broker_rest_fixture.h"
#include "broker/trade/trade_test_client.h"

#include "api_account/demo_users.h"
#include "api_trade/asset_figures.h"
#include "api_trade/buying_power.h"
#include "api_trade/trade_book.h"
#include "api_trade/trade_seed.h"
#include "api_trade/trading_rules.h"
#include "broker_clock.h"
#include "market/tick_ladder.h"
#include "quote/quote_server.h"
#include "trade/order_engine.h"
#include "trade/order_matching.h"
#include "trade/trade_server.h"
#include "trade/trade_sessions.h"
#include "universe/security_master.h"

#include <QDateTime>
#include <QList>

#include <optional>

// The order engine over real trade connections: what it refuses and with
// which text, what it books, fills and pushes; the records it serves are
// read through the REST routes as the client reads them.
class OrderEngineTest : public BrokerRestFixture {
 protected:
  static constexpr qint64 kDemo = 42;
  static constexpr qint64 kHkdUnit = 1001;
  static constexpr qint64 kCnhUnit = 1002;

  void SetUp() override {
    BrokerRestFixture::SetUp();
    if (IsSkipped()) return;
    // A fixed moment in the Hong Kong session: the quotes an order meets stay put.
    BrokerClock::of(broker()).setFixed(QDateTime(QDate(2026, 12, 15), QTime(10, 15)).toMSecsSinceEpoch());
    TradeSessions& sessions = broker().component<TradeSessions>();
    for (qint64 uid : {kDemo, DemoUsers::kTraderId, DemoUsers::kFrozenId})
      sessions.add(QStringLiteral("t%1").arg(uid), uid);
    ASSERT_TRUE(client.connectTo(ports().trade));
    ASSERT_EQ(client.login(kDemo, "t42"), std::optional<quint8>(0));
  }

  TradeBook& book() { return TradeBook::of(broker()); }
  OrderEngine& engine() { return OrderEngine::of(broker()); }
  TradeServer& server() { return broker().component<TradeServer>(); }
  static const UniverseRecord& hk() { return TradeSeed::heldHongKong(); }
  static qint64 hand(const UniverseRecord& s) { return TradingRules::handOf(s); }

  OrderReq limit(const UniverseRecord& s, int direction, qint64 quantity, double price, qint64 unitId = kHkdUnit,
                 qint64 uid = kDemo) {
    OrderReq order;
    order.set_msgid(++lastMsgId);
    order.set_unitid(unitId);
    order.set_stockid(s.id);
    order.set_orderdirection(direction);
    order.set_orderqty(int(quantity));
    order.set_pricetype(2);
    order.set_orderprice(price);
    order.set_operatorno(uid);
    order.set_ordertype(5);
    order.set_trademode(1);
    order.set_userid(uid);
    return order;
  }
  OrderReq closing(const UniverseRecord& s, int direction, qint64 quantity, double price, qint64 unitId = kHkdUnit) {
    OrderReq order = limit(s, direction, quantity, price, unitId);
    order.set_ordertype(9);
    return order;
  }
  CancelReq cancelOf(qint64 orderNo, qint64 uid = kDemo) {
    CancelReq cancel;
    cancel.set_msgid(++lastMsgId);
    cancel.set_unitid(uid);
    cancel.set_orderid(orderNo);
    cancel.set_operatorno(uid);
    cancel.set_canceltype(2);
    cancel.set_trademode(1);
    cancel.set_userid(uid);
    return cancel;
  }

  std::optional<OrderResp> place(TradeTestClient& on, const OrderReq& order) {
    on.send(TradeTestClient::frameOf(ST_OP_ORDER, order));
    return on.awaitReply(order.msgid());
  }
  std::optional<OrderResp> place(const OrderReq& order) { return place(client, order); }
  // The order `on` placed for `uid`, accepted; nothing when refused (with a failure).
  const BookOrder* accepted(TradeTestClient& on, const OrderReq& request, qint64 uid) {
    const std::optional<OrderResp> reply = place(on, request);
    if (!reply || reply->errorcode() != 0) {
      ADD_FAILURE() << (reply ? reply->errormsg() : "no reply");
      return nullptr;
    }
    return book().order(uid, reply->orderid());
  }
  QList<BookDeal> dealsOf(qint64 uid, qint64 orderNo) {
    QList<BookDeal> out;
    for (const BookDeal& d : book().customer(uid).deals)
      if (d.orderNo == orderNo) out << d;
    return out;
  }
  std::optional<OrderResp> cancel(const CancelReq& request) {
    client.send(TradeTestClient::frameOf(ST_OP_CANCEL, request));
    return client.awaitReply(request.msgid());
  }
  // A price the quote does not reach: a few ticks under the bid (buy) or over the ask (sell).
  double away(const UniverseRecord& s, int direction) {
    const OrderEngine::Top top = engine().topOf(s);
    return TickLadder::round(s, direction == 1 ? top.bid * 0.95 : top.ask * 1.05);
  }
  // The wallet's available principal as the client works it out, and one unit's figures.
  double walletAvailable(qint64 uid = kDemo) { return BuyingPower::ofCustomer(broker(), uid); }
  AssetFigures::Figures unitFigures(const QString& currency, qint64 uid = kDemo) {
    return AssetFigures(broker()).unit(book().customer(uid), *book().unitFor(uid, currency));
  }
  const BookPosition* held(const UniverseRecord& s) { return book().position(kDemo, s.id); }

  // A quote of `s` at `last` whose levels each side are the ones given (the
  // rest of its figures as the quote server makes them).
  int showBook(const UniverseRecord& s, double last, const QList<OrderMatching::Level>& asks,
               const QList<OrderMatching::Level>& bids) {
    QuoteServer& quotes = broker().component<QuoteServer>();
    HqMsg::YsHqInfo quote = quotes.quoteAt(s.innerCode, last);
    quote.clear_qaskprice();
    quote.clear_qaskqty();
    quote.clear_qbidprice();
    quote.clear_qbidqty();
    for (const OrderMatching::Level& level : asks) {
      quote.add_qaskprice(level.price);
      quote.add_qaskqty(level.quantity);
    }
    for (const OrderMatching::Level& level : bids) {
      quote.add_qbidprice(level.price);
      quote.add_qbidqty(level.quantity);
    }
    return quotes.pushQuote(quote);
  }
  static double ticks(const UniverseRecord& s, double price, int n) { return TickLadder::stepsFrom(s, price, n); }
  // Five levels a step apart from `from` (up for asks, down for bids), each showing `quantity`.
  static QList<OrderMatching::Level> levels(const UniverseRecord& s, double from, int direction, qint64 quantity) {
    QList<OrderMatching::Level> out;
    for (int i = 0; i < 5; ++i) out << OrderMatching::Level{ticks(s, from, direction * i), quantity};
    return out;
  }

  TradeTestClient client;
  qint64 lastMsgId = 500;
};
