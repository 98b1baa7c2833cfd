// Customer 47 sells 00700 beyond his holding through the real window and
// watches the short the way he meets it: the positions list shows it with a
// negative count, its 持仓盈亏 and the wallet's 可用本金 fall as the price
// rises and come back as it falls, and 平仓 buys it back at the asks the
// quote shows, whatever price the close names. Every figure is worked out
// by hand from the deals' prices and compared to the cent. What his short
// and his open close already claim is claimed once: the sell form offers
// only what the lending line still lends, and a second 全部平仓 while the
// first waits never turns the short long; the 券池 list follows his line
// as he shorts and covers, pushed to him alone.
#include "trade_money_flow_fixture.h"

#include "api_account/demo_account.h"
#include "api_trade/buying_power.h"
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_model.h"
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_page.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_logic.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_model.h"
#include "trade/order_engine.h"
#include "trade/trade_sessions.h"
#include "widgets/controls/qd_tab_bar.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QtEndian>

namespace {

constexpr qint64 kShortSeller = DemoUsers::kTraderId;
constexpr qint64 kShortSellerHolding = 3000;

class TradeShortFlowTest : public TradeMoneyFlowFixture {
 protected:
  // Signed in as 47, the trade page's sell form holding 00700.
  struct SellForm {
    TradePage* trade = nullptr;
    TradeSellPage* sell = nullptr;
  };
  SellForm openSellOfHeld() {
    SellForm form;
    openSignedIn(QString::fromLatin1(DemoUsers::kTraderEmail));
    if (HasFatalFailure()) return form;
    form.trade = openTradePage();
    if (!form.trade) return form;
    segment(form.trade)->logic()->switchSeg(TradeStockState::kSell);
    form.sell = segment(form.trade)->sellPage();
    takeByReturn(form.sell, TradeSeed::heldHongKong().code);
    return form;
  }
  // Waits until the window holds `s` at `price`, and its wallet's available
  // principal is the broker's to the cent.
  bool heldAt(const UniverseRecord& s, double price) {
    return waitUntil(
        [&] {
          const StockPositionInfo* p = st().positionMap.find(s.innerCode);
          return p && std::abs(p->currentPrice - price) < 1e-9 &&
                 std::abs(st().stockUnitAssetInfoWallet.fycash - BuyingPower::ofCustomer(broker(), kShortSeller)) <
                     0.005;
        },
        kRoundTripBoundMs);
  }
  // 平仓 on the row of `s`, confirmed: a buy back of `quantity`, order type
  // 9, accepted. Answers its deals.
  QList<BookDeal> closeFromTheList(TradePositionPage* list, const UniverseRecord& s, qint64 quantity) {
    const qsizetype sent = tradeServer().orders.size();
    const int successes = toasts(QStringLiteral("委托请求成功"));
    EXPECT_TRUE(waitUntil([&] { return list->logic()->rowOf(s.innerCode) >= 0; }, kRoundTripBoundMs));
    tapRow(list->table(), list->logic()->rowOf(s.innerCode));
    tap(list->closeButton());
    auto* question = shownDialog<TradeDialog>();
    EXPECT_NE(question, nullptr);
    if (!question) return {};
    tap(question->confirmButton());
    EXPECT_TRUE(toastCountReaches(QStringLiteral("委托请求成功"), successes + 1))
        << toast.texts.join(u'|').toStdString();
    if (tradeServer().orders.size() != sent + 1) {
      ADD_FAILURE() << "no close sent";
      return {};
    }
    const OrderReq& close = tradeServer().orders.last();
    EXPECT_EQ(close.ordertype(), 9);
    EXPECT_EQ(close.orderdirection(), 1);
    EXPECT_EQ(close.orderqty(), quantity);
    EXPECT_LT(close.orderprice(), OrderEngine::of(broker()).topOf(s).ask) << "the client names 99 % of the last price";
    QList<BookDeal> deals;
    const qint64 orderNo = bookOf(kShortSeller).orders.last().orderNo;
    for (const BookDeal& d : bookOf(kShortSeller).deals)
      if (d.orderNo == orderNo) deals << d;
    return deals;
  }
  // "全部平仓" and "确定".
  void closeAll(TradePositionPage* list) {
    tap(list->closeAllButton());
    auto* question = shownDialog<TradeDialog>();
    ASSERT_NE(question, nullptr);
    tap(question->confirmButton());
  }
  // The demo customer buys `quantity` of `s` at `ask`, as another customer
  // of the market does, through the broker's order engine.
  void demoBuys(const UniverseRecord& s, qint64 quantity, double ask) {
    OrderReq request;
    request.set_unitid(TradeBook::of(broker()).unitFor(DemoAccount::kUserId, QStringLiteral("HKD"))->unitId);
    request.set_stockid(s.id);
    request.set_orderdirection(1);
    request.set_orderqty(int(quantity));
    request.set_pricetype(2);
    request.set_orderprice(ask);
    request.set_ordertype(5);
    request.set_userid(DemoAccount::kUserId);
    OrderEngine::Answer answer = OrderEngine::of(broker()).order(DemoAccount::kUserId, request);
    ASSERT_EQ(answer.errorCode, 0) << answer.errorMsg.toStdString();
    answer.book();
    ASSERT_EQ(bookOf(DemoAccount::kUserId).orders.last().dealt, quantity);
  }
  // The list tab `index` tapped as a customer taps it.
  static void tapListTab(TradePage* trade, int index) {
    QDTabBar* tabs = trade->listTabs();
    ASSERT_LT(index, tabs->segmentRects().size());
    QTest::mouseClick(tabs->strip(), Qt::LeftButton, {}, tabs->segmentRects().at(index).center().toPoint());
    ASSERT_TRUE(waitUntil([&] { return trade->state()->listSelectedType == index; }));
  }
  // What the 券池 list shows as 当前可用 on the row of `s`.
  static QString poolAvailable(TradePoolPage* pool, const UniverseRecord& s) {
    const QAbstractItemModel* rows = pool->model();
    for (int r = 0; r < rows->rowCount(); ++r)
      if (rows->index(r, TradePoolModel::kCode).data().toString() == s.code)
        return rows->index(r, TradePoolModel::kAvailable).data().toString();
    return QStringLiteral("<no row>");
  }
};

// Another customer's trade connection beside the window's, as another
// device signed in elsewhere keeps it: what frames the broker writes to it.
class OtherDevice {
 public:
  bool logIn(TradeSessions& sessions, quint16 port, qint64 userId) {
    sessions.add(QStringLiteral("elsewhere"), userId);
    socket_.connectToHost(QHostAddress::LocalHost, port);
    if (!socket_.waitForConnected(5000)) return false;
    ConnRequest login;
    login.set_clientid(userId);
    login.set_mode(1);
    login.set_token("elsewhere");
    socket_.write(TradeServer::frame(SYS_OP_INIT, 0, QByteArray::fromStdString(login.SerializeAsString())));
    return waitUntil([&] { return types().contains(SYS_OP_INIT); }, BrokerFixture::kRoundTripBoundMs);
  }
  // The types of the frames received so far.
  QList<quint8> types() {
    inbox_ += socket_.readAll();
    QList<quint8> out;
    for (qsizetype at = 0; at + 16 <= inbox_.size();) {
      const qsizetype length = qFromBigEndian<quint16>(inbox_.constData() + at);
      if (at + 16 + length > inbox_.size()) break;
      out << quint8(inbox_[at + 2]);
      at += 16 + length;
    }
    return out;
  }

 private:
  QTcpSocket socket_;
  QByteArray inbox_;
};

TEST_F(TradeShortFlowTest, AShortFallsAsThePriceRisesAndClosesAtTheShownAsks) {
  const UniverseRecord& hk = TradeSeed::heldHongKong();
  const auto [trade, sell] = openSellOfHeld();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(sell, nullptr);
  const MinChangeInfo& rules = *sell->logic()->state()->changeModel;
  const double rate = rules.marginRate;
  const qint64 lot = TradingRules::handOf(hk);
  const double price = deepMarketOfHeld(hk, rules);
  EXPECT_EQ(sell->logic()->state()->availableCount, kShortSellerHolding + TradeSeed::kTraderLending);

  // Sold at the bid in whole lots: the holding (7.5 lots) and more than three lots beyond it.
  const qint64 sale = (kShortSellerHolding / lot + 4) * lot;
  const double bid = stepped(rules, price, -1);
  const double currentBefore = st().stockUnitAssetInfoHKD.currentCash;
  order(sell, bid, sale);
  ASSERT_FALSE(HasFatalFailure());
  expectFilled(trade, kShortSeller, sale);
  const double saleFee = feesOfLastOrder(kShortSeller);
  const double n = -double(sale - kShortSellerHolding);
  trade->changeListType(0);
  TradePositionPage* list = positions(trade);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(waitUntil([&] { return cell(list, hk, TradePositionModel::kHoldCount) == QDUtils::formatMoney(n, 0); },
                        kRoundTripBoundMs))
      << cell(list, hk, TradePositionModel::kHoldCount).toStdString();
  EXPECT_EQ(cell(list, hk, TradePositionModel::kAvailable), QDUtils::formatMoney(n, 0));
  EXPECT_EQ(cell(list, hk, TradePositionModel::kAvgPrice).toDouble(), bid) << "the short's own price";
  // At the last price: the current principal moved by the fee and what the
  // sale got under that price, for the holding and the short alike.
  const double afterSale = currentBefore + (bid - price) * double(sale) - saleFee;
  EXPECT_TRUE(waitUntil([&] { return std::abs(st().stockUnitAssetInfoHKD.currentCash - afterSale) < 0.005; }))
      << st().stockUnitAssetInfoHKD.currentCash << " against " << afterSale;
  // Sellable: nothing held long, and what the line lends beyond the short.
  const qint64 lineLeft = TradeSeed::kTraderLending + qint64(n);
  EXPECT_TRUE(waitUntil([&] {
    return sell->logic()->state()->availableCount == lineLeft && showsSellable(sell, lineLeft);
  })) << sell->logic()->state()->availableCount
      << " against " << lineLeft;
  picture(QStringLiteral("short_positions_trade.png"));

  // The price moves: the short's 持仓盈亏 and the 可用本金 follow it the other way.
  double availableThen = st().stockUnitAssetInfoWallet.fycash;
  double lastPrice = price;
  const struct {
    const char* what;
    int steps;
  } moves[] = {{"a rise of forty ticks", 40}, {"a fall of eighty ticks", -80}};
  for (const auto& m : moves) {
    SCOPED_TRACE(m.what);
    const double moved = stepped(rules, lastPrice, m.steps);
    moveTo(hk, rules, moved, stepped(rules, moved, 1), 100, 100);
    ASSERT_TRUE(heldAt(hk, moved));
    const double result = (moved - bid) * n;
    EXPECT_TRUE(waitUntil([&] { return cell(list, hk, TradePositionModel::kHoldYk) == signedAmount(result); }))
        << cell(list, hk, TradePositionModel::kHoldYk).toStdString() << " against " << result;
    // The result changes by Δp × n, the margin by Δp × |n| × rate.
    const double expected = availableThen + (moved - lastPrice) * (n - std::abs(n) * rate);
    EXPECT_NEAR(st().stockUnitAssetInfoWallet.fycash, expected, 0.005);
    EXPECT_EQ(m.steps > 0, st().stockUnitAssetInfoWallet.fycash < availableThen);
    EXPECT_TRUE(waitUntil(
        [&] { return shownAvailable(trade) == QDUtils::formatMoney(st().stockUnitAssetInfoWallet.fycash, 2); }));
    availableThen = st().stockUnitAssetInfoWallet.fycash;
    lastPrice = moved;
    picture(QStringLiteral("short_positions_%1.png").arg(m.steps > 0 ? "risen" : "fallen"));
  }
  // The overview's HKD column shows the same available principal and the day's P/L.
  MyTitleShowPage* columns = hkdColumnShown();
  ASSERT_NE(columns, nullptr);
  const UnitAssetInfo& hkd = st().stockUnitAssetInfoHKD;
  EXPECT_TRUE(waitUntil([&] {
    return columns->valueText(0, kAvailable) == QDUtils::formatMoney(hkd.fycash, 2) &&
           columns->valueText(0, kTodayPl) == signedAmount(hkd.todayyk);
  })) << columns->valueText(0, kAvailable).toStdString();
  picture(QStringLiteral("short_mine.png"));
  ASSERT_EQ(openTradePage(), trade);

  // 平仓 at the last price: one lot shown at the best ask, ten at the next.
  // The client closes the whole lots of the short; what is under a lot goes
  // with the next 平仓.
  const double ask1 = stepped(rules, lastPrice, 1);
  const double ask2 = stepped(rules, lastPrice, 2);
  moveTo(hk, rules, lastPrice, ask1, 1, 10);
  drainEvents();
  const double currentThen = st().stockUnitAssetInfoHKD.currentCash;
  const qint64 wholeLots = qint64(-n) / lot * lot;
  const QList<BookDeal> deals = closeFromTheList(list, hk, wholeLots);
  ASSERT_EQ(deals.size(), 2);
  EXPECT_DOUBLE_EQ(deals[0].price, ask1);
  EXPECT_EQ(deals[0].quantity, lot);
  EXPECT_DOUBLE_EQ(deals[1].price, ask2);
  EXPECT_EQ(deals[1].quantity, wholeLots - lot);
  const double left = n + double(wholeLots);
  EXPECT_TRUE(waitUntil([&] { return cell(list, hk, TradePositionModel::kHoldCount) == QDUtils::formatMoney(left, 0); },
                        kRoundTripBoundMs))
      << cell(list, hk, TradePositionModel::kHoldCount).toStdString();
  // The current principal moves by the fees and what the asks cost over the last price.
  const double paidOver = (ask1 - lastPrice) * double(lot) + (ask2 - lastPrice) * double(wholeLots - lot);
  const double closed = currentThen - paidOver - deals[0].fee - deals[1].fee;
  EXPECT_TRUE(
      waitUntil([&] { return std::abs(st().stockUnitAssetInfoHKD.currentCash - closed) < 0.005; }, kRoundTripBoundMs))
      << st().stockUnitAssetInfoHKD.currentCash << " against " << closed;
  EXPECT_NEAR(st().stockUnitAssetInfoWallet.fycash, BuyingPower::ofCustomer(broker(), kShortSeller), 0.005);

  // The rest, under a lot, at what the second ask still shows.
  const QList<BookDeal> rest = closeFromTheList(list, hk, qint64(-left));
  ASSERT_EQ(rest.size(), 1);
  EXPECT_DOUBLE_EQ(rest[0].price, ask2);
  EXPECT_TRUE(waitUntil([&] { return list->logic()->rowOf(hk.innerCode) < 0; }, kRoundTripBoundMs))
      << "bought back whole";
  EXPECT_TRUE(waitUntil(
      [&] {
        return std::abs(st().stockUnitAssetInfoWallet.fycash - BuyingPower::ofCustomer(broker(), kShortSeller)) < 0.005;
      },
      kRoundTripBoundMs));
}

// 47 holds 2,000 and sells 3,200: short 1,200 on his line of 2,000, the
// sell form offers the 800 the line still lends. The asks show one lot,
// which another customer takes, so his 全部平仓 waits; the list then shows
// nothing more to close, and a second 全部平仓 sends nothing. When the asks
// come back the close fills and the short is closed, never turned long.
TEST_F(TradeShortFlowTest, AShortClaimsItsLineOnceAndClosesOnce) {
  const UniverseRecord& hk = TradeSeed::heldHongKong();
  bookOf(kShortSeller).positions[0].count = 2000;
  const auto [trade, sell] = openSellOfHeld();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(sell, nullptr);
  const MinChangeInfo& rules = *sell->logic()->state()->changeModel;
  const double price = deepMarketOfHeld(hk, rules);
  EXPECT_TRUE(showsSellable(sell, 2000 + TradeSeed::kTraderLending));

  order(sell, stepped(rules, price, -1), 3200);
  ASSERT_FALSE(HasFatalFailure());
  expectFilled(trade, kShortSeller, 3200);
  EXPECT_TRUE(waitUntil([&] { return sell->logic()->state()->availableCount == 800 && showsSellable(sell, 800); },
                        kRoundTripBoundMs))
      << sell->logic()->state()->availableCount << ": the line lends 800 more, not 2,000";
  picture(QStringLiteral("short_line_rest_trade.png"));

  trade->changeListType(0);
  TradePositionPage* list = positions(trade);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(
      waitUntil([&] { return cell(list, hk, TradePositionModel::kHoldCount) == QDUtils::formatMoney(-1200, 0); },
                kRoundTripBoundMs));
  const double ask = stepped(rules, price, 1);
  moveTo(hk, rules, price, ask, 1, 0);
  demoBuys(hk, TradingRules::handOf(hk), ask);
  ASSERT_FALSE(HasFatalFailure());

  const qsizetype sent = tradeServer().orders.size();
  const int successes = toasts(QStringLiteral("委托请求成功"));
  closeAll(list);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(toastCountReaches(QStringLiteral("委托请求成功"), successes + 1)) << toast.texts.join(u'|').toStdString();
  ASSERT_EQ(tradeServer().orders.size(), sent + 1);
  EXPECT_EQ(tradeServer().orders.last().orderqty(), 1200);
  EXPECT_EQ(bookOf(kShortSeller).orders.last().dealt, 0) << "the asks show nothing left";
  EXPECT_TRUE(waitUntil([&] { return cell(list, hk, TradePositionModel::kAvailable) == QDUtils::formatMoney(0, 0); },
                        kRoundTripBoundMs))
      << cell(list, hk, TradePositionModel::kAvailable).toStdString() << ": the waiting close claims the short";
  closeAll(list);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(toasted(QStringLiteral("没有可平持仓"))) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(tradeServer().orders.size(), sent + 1) << "nothing sent twice";
  picture(QStringLiteral("short_close_waiting_trade.png"));

  moveTo(hk, rules, price, ask, 10);
  EXPECT_TRUE(waitUntil([&] { return list->logic()->rowOf(hk.innerCode) < 0; }, kRoundTripBoundMs))
      << cell(list, hk, TradePositionModel::kHoldCount).toStdString();
  EXPECT_EQ(TradeBook::of(broker()).position(kShortSeller, hk.id), nullptr) << "closed, never long";
  EXPECT_EQ(bookOf(kShortSeller).orders.last().status, QStringLiteral("7"));
  EXPECT_TRUE(waitUntil([&] { return showsSellable(sell, TradeSeed::kTraderLending); }, kRoundTripBoundMs))
      << "the line is whole again";
}

// 47 watches his lending line in the 券池 tab as he shorts 1,400 and covers
// them in two 平仓s: 当前可用 follows each step without ↻ while the tab is
// hidden behind the orders and positions tabs (the list keeps what it
// loaded when it shows again), and a device of the demo customer signed in
// elsewhere gets none of his lending pushes.
TEST_F(TradeShortFlowTest, ThePoolListFollowsTheShortAndItsCover) {
  const UniverseRecord& hk = TradeSeed::heldHongKong();
  OtherDevice elsewhere;
  ASSERT_TRUE(elsewhere.logIn(broker().component<TradeSessions>(), ports().trade, DemoAccount::kUserId));
  const auto [trade, sell] = openSellOfHeld();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(sell, nullptr);
  const MinChangeInfo& rules = *sell->logic()->state()->changeModel;
  ASSERT_EQ(trade->logic()->state()->listTitles.value(4), QStringLiteral("券池"));
  tapListTab(trade, 4);
  ASSERT_FALSE(HasFatalFailure());
  auto* pool = trade->listPages()->findChild<TradePoolPage*>();
  ASSERT_NE(pool, nullptr);
  ASSERT_TRUE(waitUntil([&] { return poolAvailable(pool, hk) == QStringLiteral("2,000"); }, kRoundTripBoundMs))
      << poolAvailable(pool, hk).toStdString();

  const qint64 shortShares = 1400;
  const double price = deepMarketOfHeld(hk, rules);
  order(sell, stepped(rules, price, -1), kShortSellerHolding + shortShares);
  ASSERT_FALSE(HasFatalFailure());
  expectFilled(trade, kShortSeller, kShortSellerHolding + shortShares);
  EXPECT_TRUE(waitUntil([&] { return poolAvailable(pool, hk) == QStringLiteral("600"); }, kRoundTripBoundMs))
      << poolAvailable(pool, hk).toStdString() << ": the short takes 1,400 of the line";
  tapListTab(trade, 4);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(poolAvailable(pool, hk), QStringLiteral("600"));
  picture(QStringLiteral("pool_after_short.png"), pool);

  // Covered from the positions list, whole lots first, then the rest.
  const qint64 lot = TradingRules::handOf(hk);
  const qint64 wholeLots = shortShares / lot * lot;
  tapListTab(trade, 0);
  ASSERT_FALSE(HasFatalFailure());
  TradePositionPage* list = positions(trade);
  ASSERT_NE(list, nullptr);
  const struct {
    qint64 covered;
    const char* shown;
  } covers[] = {{wholeLots, "1,800"}, {shortShares - wholeLots, "2,000"}};
  qint64 left = shortShares;
  for (const auto& c : covers) {
    SCOPED_TRACE(c.shown);
    ASSERT_TRUE(waitUntil(
        [&] { return cell(list, hk, TradePositionModel::kHoldCount) == QDUtils::formatMoney(double(-left), 0); },
        kRoundTripBoundMs))
        << cell(list, hk, TradePositionModel::kHoldCount).toStdString();
    ASSERT_FALSE(closeFromTheList(list, hk, c.covered).isEmpty());
    left -= c.covered;
    EXPECT_TRUE(waitUntil([&] { return poolAvailable(pool, hk) == QString::fromLatin1(c.shown); }, kRoundTripBoundMs))
        << poolAvailable(pool, hk).toStdString() << " while the tab is hidden";
  }
  tapListTab(trade, 4);
  EXPECT_EQ(poolAvailable(pool, hk), QStringLiteral("2,000"));
  picture(QStringLiteral("pool_after_cover.png"), pool);

  // Every frame the broker wrote elsewhere before a marker has arrived with it.
  ASSERT_EQ(tradeServer().pushTo(DemoAccount::kUserId, SYS_MSG_NOTIC), 1);
  ASSERT_TRUE(waitUntil([&] { return elsewhere.types().contains(SYS_MSG_NOTIC); }, kRoundTripBoundMs));
  EXPECT_FALSE(elsewhere.types().contains(ST_MSG_RQ_CHANGE)) << "47's lending pushes reach 47 alone";
}

}  // namespace
