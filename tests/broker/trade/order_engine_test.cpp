/*
 * Sends order and cancel requests over logged-in trade connections and checks three things: the
 * reply, what the book then holds, and the frames pushed to the client. Requests carry their own
 * msgid, by which the reply is found among the pushes. Where pushes matter, a test notes the frame
 * count before sending, waits for the frames it expects and compares from that index on. Prices
 * steer the outcome: one from away() leaves an order open, one at the top of the quote fills it at
 * once. Statuses are read as the book keeps them: "2" open, "7" filled, "8" cancelled.
 */
#include "broker/trade/order_engine_fixture.h"
#include "support/event_loop_wait.h"

#include "api_trade/buying_power.h"
#include "api_trade/trade_book_json.h"

#include <functional>

namespace {

const UniverseRecord& starShare() {
  for (const UniverseRecord& s : SecurityMaster::instance().all())
    if (s.kind == UniverseRecord::Kind::Stock && TradingRules::isStarBoard(s) && s.closePrice > 1) return s;
  return TradeSeed::shortMainland();
}

}  // namespace

// Each refusal in the order the server checks, with its text; the rows
// that pass show the exceptions the rules allow.
TEST_F(OrderEngineTest, OrdersAreCheckedInOrderWithTheServersTexts) {
  const UniverseRecord& hkStock = hk();
  const UniverseRecord& star = starShare();
  const qint64 lot = hand(hkStock);
  // About 5% under the bid, so a buy the rules let through stays open instead of filling and
  // changing the holding that the later sell rows count on.
  const double bid = away(hkStock, 1);
  // The ladder step that applies at this price; half of it added to the bid lands between two
  // allowed prices.
  const double tick = TickLadder::step(TickLadder::of(hkStock), bid);
  struct Case {
    const char* what;
    std::function<OrderReq()> order;
    int code;
    const char* text;
    // Rows without a setup get an empty lambda, because calling an empty std::function would
    // throw.
    std::function<void()> setup = [] {};
  };
  // Orders are built by lambdas when their row runs, not when the table is filled, so msgids,
  // overrides and buying power are those of that moment. The rows share one customer and accepted
  // orders stay in the book: selling the whole holding of 1,000 comes last because it leaves
  // nothing for another sell row.
  const Case cases[] = {
      {"unknown security",
       [&] {
         OrderReq o = limit(hkStock, 1, lot, bid);
         o.set_stockid(987654321);
         return o;
       },
       101, "证券不存在"},
      {"another unit's currency", [&] { return limit(hkStock, 1, lot, bid, kCnhUnit); }, 103, "资金账户不匹配"},
      {"not trading now", [&] { return limit(hkStock, 1, lot, bid); }, 104, "当前时间段不可交易",
       [&] { TradingRules::of(broker()).overrideOf(hkStock.id).fields.insert("isTradeTime", 0); }},
      {"no quantity", [&] { return limit(hkStock, 1, 0, bid); }, 105, "委托数量不符合交易规则"},
      {"part of a hand", [&] { return limit(hkStock, 1, lot + lot / 2, bid); }, 105, "委托数量不符合交易规则"},
      {"over the maximum", [&] { return limit(hkStock, 1, 1000000 + lot, bid); }, 105, "委托数量不符合交易规则"},
      {"under the STAR minimum",
       [&] { return limit(star, 1, 199, TickLadder::round(star, star.closePrice), kCnhUnit); }, 105,
       "委托数量不符合交易规则"},
      {"single STAR shares",
       [&] { return limit(star, 1, 201, TickLadder::round(star, star.closePrice * 0.9), kCnhUnit); }, 0, ""},
      {"off the ladder", [&] { return limit(hkStock, 1, lot, bid + tick / 2); }, 106, "委托价格不符合最小变动价位"},
      {"price 0", [&] { return limit(hkStock, 1, lot, 0); }, 106, "委托价格不符合最小变动价位"},
      {"over the amount limit", [&] { return limit(hkStock, 1, lot * (10000000 / qint64(bid * lot) + 1), bid); }, 108,
       "委托金额超过最高限额"},
      {"more than the customer may spend",
       [&] {
         // One lot more than the buying power carries at a margin rate of 0.5. With 1,000,000 to
         // spend and a lot worth 30,000, 2,000,000 / 30,000 gives 66, plus one is 67 lots worth
         // 2,010,000, whose margin of 1,005,000 is too much. The amount must also stay under the
         // limit of the row before, or 108 would answer instead of 7.
         return limit(hkStock, 1, lot * (qint64(BuyingPower::ofCustomer(broker(), kDemo) / 0.5 / (bid * lot)) + 1),
                      bid);
       },
       7, "资金不足"},
      {"more than held", [&] { return limit(hkStock, 2, (1000 / lot + 1) * lot, away(hkStock, 2)); }, 109,
       "可卖数量不足"},
      {"part of an odd holding", [&] { return limit(hkStock, 2, 999, away(hkStock, 2)); }, 105,
       "委托数量不符合交易规则", [&] { ASSERT_NE(1000 % lot, 0) << "the seeded holding is an odd lot"; }},
      {"the whole odd holding", [&] { return limit(hkStock, 2, 1000, away(hkStock, 2)); }, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Overrides outlive the row that sets them; without this the closed trading time would refuse
    // the rows after it with 104.
    TradingRules::of(broker()).clearOverrides();
    // Must run before c.order() is placed. An ASSERT inside a setup leaves only that lambda, so
    // the failure is recorded but the row still goes on.
    c.setup();
    const std::optional<OrderResp> reply = place(c.order());
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->errorcode(), c.code);
    EXPECT_EQ(QString::fromStdString(reply->errormsg()), QString::fromUtf8(c.text));
    if (c.code != 0) {
      EXPECT_EQ(book().order(kDemo, reply->orderid()), nullptr) << "a refused order is not booked";
    }
  }
  // Refusals are ordinary answers: none of the requests above may count as a malformed one.
  EXPECT_TRUE(server().protocolErrors.isEmpty()) << server().protocolErrors.join(u'|').toStdString();
}

// A US share's money sits in the USD unit: the order the client names with
// the HKD unit (as it names every currency but CNH) is booked there, holds
// its margin there and says so in its records.
TEST_F(OrderEngineTest, AUsOrderIsBookedOnTheUnitItsMoneySitsIn) {
  constexpr qint64 kUsdUnit = 1003;
  const UniverseRecord& us = TradeSeed::heldUs();
  EXPECT_EQ(place(limit(us, 1, 1, away(us, 1), kCnhUnit))->errorcode(), 103) << "not the CNH unit";
  const double usdHeldBefore = unitFigures("USD").wtbzj;
  // Taken after the CNH refusal has been answered, so index framesBefore is the reply to the next
  // order and framesBefore + 1 its order push.
  const int framesBefore = int(client.frames().size());
  const std::optional<OrderResp> reply = place(limit(us, 1, 10, away(us, 1), kHkdUnit));
  ASSERT_TRUE(reply && reply->errorcode() == 0) << (reply ? reply->errormsg() : "no reply");
  const BookOrder* booked = book().order(kDemo, reply->orderid());
  ASSERT_NE(booked, nullptr);
  EXPECT_EQ(booked->unitId, kUsdUnit);
  EXPECT_GT(unitFigures("USD").wtbzj, usdHeldBefore);
  // Nothing may be held on the unit the client named, or the margin would count in two currencies.
  EXPECT_DOUBLE_EQ(unitFigures("HKD").wtbzj, 0);
  client.await(framesBefore + 2);
  OrderInfo pushed;
  ASSERT_TRUE(pushed.ParseFromString(client.frames()[framesBefore + 1].body.toStdString()));
  EXPECT_EQ(pushed.unitid(), kUsdUnit);
}

// The login succeeds; it is the order that is turned down, so the freeze shows only in the reply's
// text.
TEST_F(OrderEngineTest, AFrozenCustomerMayNotTrade) {
  TradeTestClient frozen;
  ASSERT_TRUE(frozen.connectTo(ports().trade));
  ASSERT_EQ(frozen.login(DemoUsers::kFrozenId, "t49"), std::optional<quint8>(0));
  // Customers other than 42 have their HKD unit at uid * 100 + 1, here 4901.
  const qint64 unit = DemoUsers::kFrozenId * 100 + 1;
  const std::optional<OrderResp> reply =
      place(frozen, limit(hk(), 1, hand(hk()), away(hk(), 1), unit, DemoUsers::kFrozenId));
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(QString::fromStdString(reply->errormsg()), QStringLiteral("账户已冻结"));
}

// The trader may sell what it holds and what its lending line lends, no more.
TEST_F(OrderEngineTest, LendingAddsToWhatMaySell) {
  TradeTestClient trader;
  ASSERT_TRUE(trader.connectTo(ports().trade));
  ASSERT_EQ(trader.login(DemoUsers::kTraderId, "t47"), std::optional<quint8>(0));
  const qint64 unit = DemoUsers::kTraderId * 100 + 1;
  // Above the ask, so the sells stay open and keep their shares reserved instead of reducing the
  // holding.
  const double price = away(hk(), 2);
  // Holding plus lending line, rounded down to whole lots: with lots of 400 and a line of 2,000,
  // 5,000 / 400 gives 12 lots, or 4,800 shares.
  const qint64 most = (3000 + TradeSeed::kTraderLending) / hand(hk()) * hand(hk());
  const auto sell = [&](qint64 quantity) {
    return place(trader, limit(hk(), 2, quantity, price, unit, DemoUsers::kTraderId))->errorcode();
  };
  // One lot more makes 5,200, over the 5,000 available. A refused sell reserves nothing, so the
  // next one can still take the full amount.
  EXPECT_EQ(sell(most + hand(hk())), 109);
  EXPECT_EQ(sell(most), 0) << "beyond the holding of 3,000";
  // After 4,800 are reserved only 200 are left, less than one lot.
  EXPECT_EQ(sell(hand(hk())), 109) << "the open sell holds the shares";
}

TEST_F(OrderEngineTest, AnOpenBuyHoldsItsMarginUntilCancelled) {
  const double before = walletAvailable();
  const double price = away(hk(), 1);
  const qint64 quantity = hand(hk()) * 2;
  const int framesBefore = int(client.frames().size());
  const std::optional<OrderResp> reply = place(limit(hk(), 1, quantity, price));
  ASSERT_TRUE(reply && reply->errorcode() == 0) << (reply ? reply->errormsg() : "no reply");
  const BookOrder* open = book().order(kDemo, reply->orderid());
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->status, QStringLiteral("2"));
  // Only the margin share of the order's value is held, not the whole value: 800 shares at 300 and
  // a rate of 0.5 would hold 120,000.
  const double margin = price * double(quantity) * TradingRules::marginRateOf(hk());
  EXPECT_NEAR(walletAvailable(), before - margin, 1e-6);
  client.await(framesBefore + 3);
  // The reply comes first, then the order push and the asset push; the comparison is exact, so an
  // extra or reordered frame fails it.
  EXPECT_EQ(client.types(framesBefore), (QList<quint8>{ST_OP_ORDER, ST_MSG_ORDER, ST_MSG_ASSET}));
  OrderInfo pushed;
  ASSERT_TRUE(pushed.ParseFromString(client.frames()[framesBefore + 1].body.toStdString()));
  EXPECT_EQ(pushed.orderno(), reply->orderid());
  EXPECT_EQ(pushed.orderstatus(), 2);
  EXPECT_EQ(pushed.orderamount(), quantity);

  const int beforeCancel = int(client.frames().size());
  const std::optional<OrderResp> cancelled = cancel(cancelOf(reply->orderid()));
  ASSERT_TRUE(cancelled.has_value());
  EXPECT_EQ(cancelled->errorcode(), 0);
  EXPECT_EQ(cancelled->orderid(), reply->orderid());
  EXPECT_EQ(book().order(kDemo, reply->orderid())->status, QStringLiteral("8"));
  // The cancel gives back exactly what acceptance took, since nothing was dealt in between.
  EXPECT_NEAR(walletAvailable(), before, 1e-6);
  client.await(beforeCancel + 4);
  // A cancel pushes one frame more than a placed order: the state message goes out ahead of the
  // order record.
  EXPECT_EQ(client.types(beforeCancel), (QList<quint8>{ST_OP_CANCEL, ST_MSG_STATE, ST_MSG_ORDER, ST_MSG_ASSET}));
}

// The last quote pushed is the market an order meets.
TEST_F(OrderEngineTest, ASellMeetsTheLastPushedBid) {
  QuoteServer& quotes = broker().component<QuoteServer>();
  // A close raised by 20% puts the bid well clear of the seeded market, so a fill at the new bid
  // cannot come from the old quote.
  quotes.pushQuote(quotes.quoteAt(hk().innerCode, TickLadder::round(hk(), hk().closePrice * 1.2)));
  const OrderEngine::Top top = engine().topOf(hk());
  // Stops here if the engine still answers the earlier quote; the deals below would prove nothing
  // then.
  ASSERT_GT(top.bid, hk().closePrice * 1.1);
  const qint64 lot = hand(hk());
  // One step above the bid does not match, so this sell stays open with nothing dealt.
  EXPECT_EQ(book()
                .order(kDemo,
                       place(limit(hk(), 2, lot, top.bid + TickLadder::step(TickLadder::of(hk()), top.bid)))->orderid())
                ->dealt,
            0);
  EXPECT_EQ(book().order(kDemo, place(limit(hk(), 2, lot, top.bid))->orderid())->dealt, lot);
  // Only the filled sell lowers the count; the open one reserves shares but leaves the position as
  // it is.
  EXPECT_EQ(held(hk())->count, 1000 - lot);
}

TEST_F(OrderEngineTest, AMarginRateChangeReachesTheRulesAndIsPushed) {
  const int framesBefore = int(client.frames().size());
  engine().changeMarginRate(hk().id, 0.25);
  client.await(framesBefore + 1);
  // No request was sent, so there is no reply: the push is the only frame.
  EXPECT_EQ(client.types(framesBefore), QList<quint8>{ST_MSG_MARGINRATE});
  EXPECT_DOUBLE_EQ(TradingRules::of(broker()).rulesOf(hk(), 0).value("marginRate").toDouble(), 0.25);
  const QJsonArray held = TradeBookJson::positions(book().customer(kDemo), AssetFigures(broker()));
  // Makes sure the first position is the stock whose rate changed before its rate is read.
  ASSERT_EQ(held[0]["stockId"].toInteger(), hk().id);
  EXPECT_DOUBLE_EQ(held[0]["marginRate"].toDouble(), 0.25) << "the positions report the new rate";
}

TEST_F(OrderEngineTest, CancelsTakeOnlyTheCustomersOwnOpenOrders) {
  // A buy at the ask fills at once, which gives an order that exists but can no longer be
  // cancelled.
  const qint64 filled = place(limit(hk(), 1, hand(hk()), engine().topOf(hk()).ask))->orderid();
  const qint64 open = place(limit(hk(), 1, hand(hk()), away(hk(), 1)))->orderid();
  TradeTestClient trader;
  ASSERT_TRUE(trader.connectTo(ports().trade));
  ASSERT_EQ(trader.login(DemoUsers::kTraderId, "t47"), std::optional<quint8>(0));
  // Names customer 42's order under the trader's own uid. The refusal reads the same as for a
  // filled or unknown order, and the order must stay open.
  const CancelReq foreign = cancelOf(open, DemoUsers::kTraderId);
  trader.send(TradeTestClient::frameOf(ST_OP_CANCEL, foreign));
  const std::optional<OrderResp> byTrader = trader.awaitReply(foreign.msgid());
  ASSERT_TRUE(byTrader.has_value());
  EXPECT_EQ(QString::fromStdString(byTrader->errormsg()), QStringLiteral("该委托不可撤单"));
  EXPECT_EQ(book().order(kDemo, open)->status, QStringLiteral("2"));
  for (qint64 orderNo : {filled, qint64(123)}) {
    const std::optional<OrderResp> reply = cancel(cancelOf(orderNo));
    ASSERT_TRUE(reply.has_value());
    EXPECT_NE(reply->errorcode(), 0);
    EXPECT_EQ(QString::fromStdString(reply->errormsg()), QStringLiteral("该委托不可撤单"));
    // Even a refusal carries back the order number that was asked for.
    EXPECT_EQ(reply->orderid(), orderNo);
  }
  EXPECT_EQ(cancel(cancelOf(open))->errorcode(), 0);
  EXPECT_NE(cancel(cancelOf(open))->errorcode(), 0) << "cancelled once";
}

// A close may be an odd lot and never goes beyond the position; it fills at
// the levels the market shows, the price it names off any ladder.
TEST_F(OrderEngineTest, ClosingOrdersCloseOddLotsAndNothingBeyondThePosition) {
  const UniverseRecord& shortA = TradeSeed::shortMainland();
  // Half the close plus 0.001 lies off the price steps and far below the bid, so a fill at the bid
  // shows that the named price was not used.
  const double hkPrice = TickLadder::round(hk(), hk().closePrice * 0.5) + 0.001;  // no ladder for a close
  // Read before the close is placed, as the price the deal is expected to have.
  const double bid = engine().topOf(hk()).bid;
  const int framesBefore = int(client.frames().size());
  const std::optional<OrderResp> odd = place(closing(hk(), 2, 50, hkPrice));
  ASSERT_TRUE(odd && odd->errorcode() == 0) << (odd ? odd->errormsg() : "no reply");
  EXPECT_EQ(held(hk())->count, 950);
  const BookOrder* filled = book().order(kDemo, odd->orderid());
  EXPECT_EQ(filled->status, QStringLiteral("7"));
  EXPECT_DOUBLE_EQ(filled->avgPrice, bid) << "at the bid, not at " << hkPrice;
  client.await(framesBefore + 6);
  // Checks only that a position push is among the frames, not where it stands.
  EXPECT_TRUE(client.types(framesBefore).contains(ST_MSG_POSITION));

  // 950 are left after the first close, so 951 is one share too many.
  EXPECT_EQ(QString::fromStdString(place(closing(hk(), 2, 951, hkPrice))->errormsg()), QStringLiteral("可平数量不足"));
  EXPECT_EQ(place(closing(hk(), 1, 50, hkPrice))->errorcode(), 110) << "a buy does not close a long position";
  // Free of the ladder does not mean free of a price: zero is still refused.
  EXPECT_EQ(place(closing(hk(), 2, 50, 0))->errorcode(), 106);
  const std::optional<OrderResp> cover = place(closing(shortA, 1, 100, shortA.closePrice, kCnhUnit));
  ASSERT_TRUE(cover && cover->errorcode() == 0) << (cover ? cover->errormsg() : "no reply");
  // A position brought to zero is gone from the book, not kept with a count of 0.
  EXPECT_EQ(held(shortA), nullptr) << "the short position is closed";
}

// Scripted refusals pick one request by its place, its stock or its order;
// the rest still go to the engine.
TEST_F(OrderEngineTest, ScriptedRefusalsPickTheirRequests) {
  const UniverseRecord& us = TradeSeed::heldUs();
  // The place counts from 1 over all orders the server has received, so the size so far plus 2 is
  // the second one sent below. An order placed in between would shift the refusal.
  const int second = int(server().orders.size()) + 2;
  server().refuseNth(TradeServer::Request::Order, second, 55, QStringLiteral("第二笔拒绝"));
  server().refuseStock(us.id, 56, QStringLiteral("该证券暂停交易"));
  const std::optional<OrderResp> first = place(limit(hk(), 1, hand(hk()), away(hk(), 1)));
  const std::optional<OrderResp> refused = place(limit(hk(), 1, hand(hk()), away(hk(), 1)));
  const std::optional<OrderResp> byStock = place(limit(us, 1, 1, away(us, 1)));
  ASSERT_TRUE(first && refused && byStock);
  EXPECT_EQ(first->errorcode(), 0);
  EXPECT_EQ(refused->errorcode(), 55);
  EXPECT_EQ(QString::fromStdString(refused->errormsg()), QStringLiteral("第二笔拒绝"));
  EXPECT_EQ(QString::fromStdString(byStock->errormsg()), QStringLiteral("该证券暂停交易"));

  // Can only be scripted now, because the order number is known from the first reply.
  server().refuseOrderNo(first->orderid(), 57, QStringLiteral("撤单失败"));
  const std::optional<OrderResp> cancelled = cancel(cancelOf(first->orderid()));
  ASSERT_TRUE(cancelled.has_value());
  EXPECT_EQ(cancelled->errorcode(), 57);
  EXPECT_EQ(book().order(kDemo, first->orderid())->status, QStringLiteral("2")) << "a refused cancel changes nothing";
}

// Held replies come out reversed on release, a dropped one never, a delayed
// one after its pushes; the requests themselves are decided at once.
TEST_F(OrderEngineTest, RepliesAreHeldReversedDroppedOrDelayed) {
  QList<qint64> open;
  // Placed and answered before replies are held; otherwise place() would wait for a reply that
  // does not come.
  for (int i = 0; i < 3; ++i) open << place(limit(hk(), 1, hand(hk()), away(hk(), 1)))->orderid();
  server().holdReplies(true);
  // Cancels are counted apart from orders, so this is the third cancel sent below.
  server().dropReply(TradeServer::Request::Cancel, int(server().cancels.size()) + 3);
  QList<CancelReq> cancels;
  for (qint64 orderNo : open) {
    cancels << cancelOf(orderNo);
    client.send(TradeTestClient::frameOf(ST_OP_CANCEL, cancels.last()));
  }
  // Two, not three: the dropped reply is never put among the held ones.
  ASSERT_TRUE(waitUntil([&] { return server().heldReplies() == 2; }));
  for (qint64 orderNo : open) EXPECT_EQ(book().order(kDemo, orderNo)->status, QStringLiteral("8"));
  const int framesBefore = int(client.await(0).size());
  // Ends the holding for later requests; the two already held go out through releaseReplies, where
  // true turns their order round.
  server().holdReplies(false);
  EXPECT_EQ(server().releaseReplies(true), 2);
  // In reversed order the first cancel's reply is the last to arrive, so once it is here both are.
  ASSERT_TRUE(client.awaitReply(cancels[0].msgid()).has_value());
  QList<qint64> answered;
  for (const TradeFrame& f : client.frames().mid(framesBefore)) {
    OrderResp reply;
    // Pushes may lie between the replies; only cancel replies are collected, in order of arrival.
    if (f.type == ST_OP_CANCEL && reply.ParseFromString(f.body.toStdString())) answered << reply.orderid();
  }
  EXPECT_EQ(answered, (QList<qint64>{open[1], open[0]})) << "reversed, the third dropped";

  server().setReplyDelay(30);
  const OrderReq delayed = limit(hk(), 1, hand(hk()), away(hk(), 1));
  const int beforeDelayed = int(client.frames().size());
  ASSERT_TRUE(place(delayed).has_value());
  // The usual order has the reply first; delayed, it follows both pushes. place() returns only
  // once the reply is in, so all three frames are there to compare.
  EXPECT_EQ(client.types(beforeDelayed), (QList<quint8>{ST_MSG_ORDER, ST_MSG_ASSET, ST_OP_ORDER}));
}
