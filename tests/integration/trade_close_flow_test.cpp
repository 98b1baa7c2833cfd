#include "trade_lists_fixture.h"

#include "api_trade/trade_book.h"
#include "api_trade/trade_seed.h"
#include "api_trade/trading_rules.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_page.h"
#include "pages/trade/pc/trade_stock/trade_stock_page.h"

#include <QJsonObject>

// Closes of the positions list over the real sockets, read from the orders
// the broker received and what its book made of them.
class TradeCloseFlowTest : public TradeListsFlowTest {
 protected:
  CustomerBook& demoBook() { return TradeBook::of(broker()).customer(DemoAccount::kUserId); }
  BookPosition& seededPosition(const UniverseRecord& s) {
    for (BookPosition& p : demoBook().positions)
      if (p.stockId == s.id) return p;
    ADD_FAILURE() << "not held: " << s.innerCode.toStdString();
    return demoBook().positions.first();
  }
  // Hands and a minimum of 100, with `more` on top.
  void hundreds(const UniverseRecord& s, const QJsonObject& more = {}) {
    QJsonObject fields{{"handsnum", 100}, {"minValue", 100}};
    for (auto it = more.begin(); it != more.end(); ++it) fields.insert(it.key(), it.value());
    TradingRules::of(broker()).overrideOf(s.id).fields = fields;
  }
  // Signed in, the positions list shown, "全部平仓" and "确定".
  void signInAndCloseAll() {
    openSignedIn();
    ASSERT_FALSE(HasFatalFailure());
    TradePositionPage* list = positions(openTradePage());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] { return list->table()->model()->rowCount() == st().positionMap.size(); }));
    tap(list->closeAllButton());
    auto* question = shownDialog<TradeDialog>();
    ASSERT_NE(question, nullptr);
    tap(question->confirmButton());
  }
  int toasts(const QString& text) const { return int(toast.texts.count(text)); }

  // Picks the row of `s`, "平仓" and "确定".
  void closeRowOf(TradePositionPage* list, const UniverseRecord& s) {
    ASSERT_TRUE(waitUntil([&] { return list->logic()->rowOf(s.innerCode) >= 0; }, kRoundTripBoundMs))
        << s.innerCode.toStdString();
    tapRow(list->table(), list->logic()->rowOf(s.innerCode));
    tap(list->closeButton());
    auto* question = shownDialog<TradeDialog>();
    ASSERT_NE(question, nullptr);
    tap(question->confirmButton());
  }
};

TEST_F(TradeCloseFlowTest, ClosesFollowTheRulesAndThePosition) {
  const UniverseRecord& hk = TradeSeed::heldHongKong();
  const UniverseRecord& receipt = TradeSeed::receipt();
  const UniverseRecord& free = TradeSeed::freeShares();
  const UniverseRecord& shortA = TradeSeed::shortMainland();
  seededPosition(hk).count = 1250;
  seededPosition(receipt).count = 50;
  seededPosition(free).count = 1250;
  seededPosition(shortA).count = 300;
  hundreds(hk);
  hundreds(receipt);
  hundreds(free, {{"stockType", 5}});
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradePositionPage* list = positions(openTradePage());
  ASSERT_NE(list, nullptr);

  struct Case {
    const UniverseRecord& s;
    qint64 quantity;
    int direction;
    qint64 unitId;
    qint64 left;  // what the list shows afterwards, 0: the row is gone
  };
  const Case cases[] = {
      {hk, 1200, 2, 1001, 50},    // whole hands of a long holding
      {receipt, 50, 2, 1001, 0},  // below the minimum: all of it
      {free, 1250, 2, 1001, 0},   // single shares: all of it
      {shortA, 300, 1, 1002, 0},  // a short "CNY" position is bought back in the CNH unit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s.innerCode.toStdString());
    const qsizetype sent = tradeServer().orders.size();
    const int successes = toasts(QStringLiteral("委托请求成功"));
    closeRowOf(list, c.s);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return toasts(QStringLiteral("委托请求成功")) > successes; }, kRoundTripBoundMs))
        << toast.texts.join(u'|').toStdString();
    ASSERT_EQ(tradeServer().orders.size(), sent + 1);
    const OrderReq& order = tradeServer().orders.last();
    EXPECT_EQ(order.stockid(), c.s.id);
    EXPECT_EQ(order.orderqty(), c.quantity);
    EXPECT_EQ(order.orderdirection(), c.direction);
    EXPECT_EQ(order.unitid(), c.unitId);
    EXPECT_EQ(order.ordertype(), 9);
    // Filled at once: the push reloads the list.
    EXPECT_TRUE(waitUntil(
        [&] {
          const int row = list->logic()->rowOf(c.s.innerCode);
          return c.left == 0 ? row < 0 : row >= 0 && list->logic()->positionAt(row)->holdCount == c.left;
        },
        kRoundTripBoundMs));
  }

  // Broken rules and a price of 0 send nothing.
  TradingRules::of(broker()).overrideOf(TradeSeed::heldUs().id).fields = QJsonObject{{"handsnum", 0}};
  const struct {
    const UniverseRecord& s;
    const char* text;
  } refused[] = {{TradeSeed::heldUs(), "股票配置信息错误，请联系客户经理"}, {TradeSeed::suspended(), "价格必须大于0"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.s.innerCode.toStdString());
    const qsizetype sent = tradeServer().orders.size();
    closeRowOf(list, r.s);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(toasted(QString::fromUtf8(r.text))) << toast.texts.join(u'|').toStdString();
    EXPECT_EQ(tradeServer().orders.size(), sent);
  }
  EXPECT_TRUE(tradeServer().protocolErrors.isEmpty()) << tradeServer().protocolErrors.join(u'|').toStdString();
}

// "全部平仓": every position with a price, filled by the book; one success
// after the last answer, or only the refusal's text.
TEST_F(TradeCloseFlowTest, CloseAllClosesEveryPricedPosition) {
  signInAndCloseAll();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功"))) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(toasts(QStringLiteral("委托请求成功")), 1);
  QSet<qint64> closed;
  for (const OrderReq& order : tradeServer().orders) closed << order.stockid();
  EXPECT_EQ(closed.size(), tradeServer().orders.size()) << "one order a position";
  EXPECT_FALSE(closed.contains(TradeSeed::suspended().id)) << "no price, no close";
  EXPECT_EQ(closed.size(), 5) << "the six seeded positions but the suspended one";
  // Whatever is left is the suspended stock and the odd parts under a hand.
  for (const BookPosition& left : demoBook().positions)
    EXPECT_TRUE(left.stockId == TradeSeed::suspended().id || closed.contains(left.stockId));
}

TEST_F(TradeCloseFlowTest, CloseAllShowsOnlyTheRefusal) {
  tradeServer().refuseStock(TradeSeed::heldUs().id, 41, QStringLiteral("美股休市"));
  signInAndCloseAll();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(toasted(QStringLiteral("美股休市"))) << toast.texts.join(u'|').toStdString();
  EXPECT_TRUE(waitUntil([&] { return !loading.showing; }));
  // Every answer in: the others filled and their pushes reloaded the positions.
  ASSERT_TRUE(waitUntil([&] { return tradeServer().orders.size() == 5; }, kRoundTripBoundMs));
  EXPECT_TRUE(waitUntil([&] { return !st().positionMap.find(TradeSeed::receipt().innerCode); }, kRoundTripBoundMs));
  EXPECT_EQ(toasts(QStringLiteral("委托请求成功")), 0);
  EXPECT_EQ(toasts(QStringLiteral("美股休市")), 1);
}

// The watchlist addition of a close waits for the order's answer.
TEST_F(TradeCloseFlowTest, TheWatchlistAdditionFollowsTheAnswer) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradePositionPage* list = positions(openTradePage());
  ASSERT_NE(list, nullptr);
  const QString added = QStringLiteral("FinanceAppAPI/trade/addOptionalCommodity");
  const int before = restCalls(added);
  tradeServer().holdReplies(true);
  closeRowOf(list, TradeSeed::heldHongKong());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(waitUntil([&] { return tradeServer().heldReplies() == 1; }, kRoundTripBoundMs));
  drainEvents();
  EXPECT_EQ(restCalls(added), before) << "nothing before the answer";
  tradeServer().holdReplies(false);
  tradeServer().releaseReplies();
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
  EXPECT_TRUE(waitUntil([&] { return restCalls(added) == before + 1; }, kRoundTripBoundMs));
}

// A tap on a position hands its security to the form in front, buy or sell.
TEST_F(TradeCloseFlowTest, ATappedPositionFillsTheFormInFront) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradePage* trade = openTradePage();
  TradePositionPage* list = positions(trade);
  ASSERT_NE(list, nullptr);
  const UniverseRecord& hk = TradeSeed::heldHongKong();
  const UniverseRecord& receipt = TradeSeed::receipt();
  ASSERT_TRUE(waitUntil([&] { return list->logic()->rowOf(hk.innerCode) >= 0; }, kRoundTripBoundMs));

  TradeBuyPage* buy = trade->stockPage()->buyPage();
  tapRow(list->table(), list->logic()->rowOf(hk.innerCode));
  EXPECT_TRUE(waitUntil(
      [&] {
        const auto* s = buy->logic()->state();
        return s->stockInfo && s->stockInfo->innerCode == hk.innerCode && s->changeModel.has_value();
      },
      kRoundTripBoundMs));

  trade->stockPage()->logic()->switchSeg(TradeStockState::kSell);
  TradeSellPage* sell = trade->stockPage()->sellPage();
  tapRow(list->table(), list->logic()->rowOf(receipt.innerCode));
  EXPECT_TRUE(waitUntil(
      [&] {
        const auto* s = sell->logic()->state();
        return s->stockInfo && s->stockInfo->innerCode == receipt.innerCode && s->changeModel.has_value();
      },
      kRoundTripBoundMs));
  EXPECT_NE(buy->logic()->state()->stockInfo->innerCode, receipt.innerCode) << "only the form in front takes it";
}
