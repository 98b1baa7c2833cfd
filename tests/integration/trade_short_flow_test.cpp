// Customer 47 sells 00700 beyond his holding through the real window and
// watches the short the way he meets it: the positions list shows it with a
// negative count, its 持仓盈亏 and the wallet's 可用本金 fall as the price
// rises and come back as it falls, and 平仓 buys it back at the asks the
// quote shows, whatever price the close names. Every figure is worked out
// by hand from the deals' prices and compared to the cent.
#include "trade_money_flow_fixture.h"

#include "api_trade/buying_power.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_logic.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_model.h"
#include "trade/order_engine.h"

namespace {

constexpr qint64 kShortSeller = DemoUsers::kTraderId;
constexpr qint64 kShortSellerHolding = 3000;

class TradeShortFlowTest : public TradeMoneyFlowFixture {
 protected:
  // The shown text of the positions list's cell of `s`.
  QString cell(TradePositionPage* list, const UniverseRecord& s, int column) {
    const int row = list->logic()->rowOf(s.innerCode);
    return row < 0 ? QString() : list->table()->model()->index(row, column).data().toString();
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
};

TEST_F(TradeShortFlowTest, AShortFallsAsThePriceRisesAndClosesAtTheShownAsks) {
  const UniverseRecord& hk = TradeSeed::heldHongKong();
  openSignedIn(QString::fromLatin1(DemoUsers::kTraderEmail));
  ASSERT_FALSE(HasFatalFailure());
  TradePage* trade = openTradePage();
  ASSERT_NE(trade, nullptr);
  segment(trade)->logic()->switchSeg(TradeStockState::kSell);
  TradeSellPage* sell = segment(trade)->sellPage();
  takeByReturn(sell, hk.code);
  ASSERT_FALSE(HasFatalFailure());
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
  EXPECT_TRUE(waitUntil([&] { return sell->logic()->state()->availableCount == TradeSeed::kTraderLending; }))
      << "sellable: nothing held long, the lending line";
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

}  // namespace
