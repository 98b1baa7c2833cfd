// The money of a trade through the real window against the local broker over
// its sockets: the buyable quantity the buy form shows fills at the ask for
// every customer who may trade, the available principal falls by the margin
// the form showed and the fee, a sale brings it back less both fees and plus
// the round trip's result, and the overview's P/L and net deposits are
// figures of their own.
#include "flow_customer.h"
#include "trade_money_flow_fixture.h"

namespace {

const FlowCustomer kDemo{"Demo", DemoAccount::kTradeAccount, DemoAccount::kUserId, false};
const FlowCustomer kAutoLogin{"AutoLogin", DemoUsers::kAutoLoginName, DemoUsers::kAutoLoginId, true};
const FlowCustomer kRemind{"Remind", DemoUsers::kRemindEmail, DemoUsers::kRemindId, false};
const FlowCustomer kTrader{"Trader", DemoUsers::kTraderEmail, DemoUsers::kTraderId, false};
const FlowCustomer kCorporate{"Corporate", DemoUsers::kCorporateEmail, DemoUsers::kCorporateId, false};

class TradeMoneyFlowTest : public TradeMoneyFlowFixture, public ::testing::WithParamInterface<FlowCustomer> {
 protected:
  // Signed in as `c` with both sockets, the trade page shown.
  TradePage* signedIn(const FlowCustomer& c) {
    if (!c.logsInByItself) {
      openSignedIn(QString::fromLatin1(c.login));
    } else {
      start();
      passwordLogin(demoPassword(), QString::fromLatin1(c.login));
      EXPECT_TRUE(reachedMain() && bothSocketsUp()) << toast.texts.join(u'|').toStdString();
      openMain();
      EXPECT_TRUE(waitUntil([&] { return st().unitsLoaded && !st().positionMap.isEmpty(); }, kRoundTripBoundMs));
    }
    return HasFailure() ? nullptr : openTradePage();
  }

  // Signed in as the parameter's customer, the buy form on the held stock
  // in its deep market, whose ask is answered.
  struct Start {
    TradePage* trade = nullptr;
    TradeBuyPage* buy = nullptr;
    double ask = 0;
  };
  Start startAtTheAsk() {
    Start start;
    start.trade = signedIn(GetParam());
    if (!start.trade) return start;
    start.buy = segment(start.trade)->buyPage();
    takeByReturn(start.buy, TradeSeed::heldHongKong().code);
    if (!HasFatalFailure())
      start.ask = deepMarketOfHeld(TradeSeed::heldHongKong(), *start.buy->logic()->state()->changeModel);
    return start;
  }
};

// The shown buyable of 00700, ordered at the ask where the market shows more,
// fills whole: the available principal falls by the margin the form showed
// and the fee, no unit's falls under zero, and net deposits stay.
TEST_P(TradeMoneyFlowTest, TheShownBuyableOrderedAtTheAskFillsAtItsMarginAndFee) {
  const FlowCustomer& c = GetParam();
  const auto [trade, buy, ask] = startAtTheAsk();
  ASSERT_FALSE(HasFailure());
  const double walletBefore = st().stockUnitAssetInfoWallet.fycash;
  QList<double> netDeposits;
  for (const UnitAssetInfo* unit : units()) netDeposits << unit->netIncome;

  order(buy, ask, 0);
  ASSERT_FALSE(HasFatalFailure());
  const TradeBuyState* s = buy->logic()->state();
  const qint64 shown = bookOf(c.userId).orders.last().amount;
  ASSERT_GT(shown, 0);
  // What the form showed as the margin before it cleared.
  const double margin = double(shown) * ask * s->changeModel->marginRate;
  expectFilled(trade, c.userId, shown);
  EXPECT_TRUE(walletReaches(walletBefore - margin - feesOfLastOrder(c.userId)))
      << "before " << walletBefore << " now " << st().stockUnitAssetInfoWallet.fycash << " margin " << margin;
  for (const UnitAssetInfo* unit : units()) {
    SCOPED_TRACE(unit->currency.toStdString());
    EXPECT_GE(unit->fycash, -0.005);
    EXPECT_DOUBLE_EQ(unit->netIncome, netDeposits.takeFirst());
  }
  // The trade page's account panel shows the wallet's new available principal.
  EXPECT_TRUE(waitUntil([&] {
    const QString available = QDUtils::formatMoney(st().stockUnitAssetInfoWallet.fycash, 2);
    for (const TradeAccountShowPage::Row& row : trade->accountPage()->amounts()->rows())
      if (row.left == QStringLiteral("总可用本金")) return row.right == available;
    return false;
  }));
  picture(QStringLiteral("money_buyable_filled_trade_%1.png").arg(QLatin1String(c.name)));
}

// Selling again what was bought brings the available principal back less
// both fees and plus what the round trip made; today's P/L is the day's
// change (at the start the holdings' day change) and moves with total P/L by
// the round trip's result; net deposits stay. The overview shows it.
TEST_P(TradeMoneyFlowTest, ARoundTripReturnsThePrincipalLessItsFeesPlusItsResult) {
  const FlowCustomer& c = GetParam();
  const auto [trade, buy, ask] = startAtTheAsk();
  ASSERT_FALSE(HasFailure());
  const UnitAssetInfo& hkd = st().stockUnitAssetInfoHKD;
  EXPECT_NEAR(hkd.todayyk, todaysChangeOfHongKongHoldings(), 0.005) << "nothing traded today yet";
  const double walletBefore = st().stockUnitAssetInfoWallet.fycash;
  const double todayBefore = hkd.todayyk;
  const double totalBefore = hkd.totalyk;
  const double netBefore = hkd.netIncome;

  // Half the buyable at the ask, at most four hands.
  retype(buy->priceRow()->field(), priceText(ask));
  const qint64 hand = TradingRules::handOf(TradeSeed::heldHongKong());
  const qint64 quantity = std::min(4 * hand, buy->logic()->state()->canBuyCount / 2 / hand * hand);
  ASSERT_GT(quantity, 0);
  const double marginRate = buy->logic()->state()->changeModel->marginRate;
  order(buy, ask, quantity);
  ASSERT_FALSE(HasFatalFailure());
  expectFilled(trade, c.userId, quantity);
  const double buyFee = feesOfLastOrder(c.userId);
  const double margin = double(quantity) * ask * marginRate;
  EXPECT_TRUE(walletReaches(walletBefore - margin - buyFee)) << st().stockUnitAssetInfoWallet.fycash;

  // Sold at the bid, a step under.
  const double bid = stepped(*buy->logic()->state()->changeModel, ask, -1);
  segment(trade)->logic()->switchSeg(TradeStockState::kSell);
  TradeSellPage* sell = segment(trade)->sellPage();
  takeByReturn(sell, TradeSeed::heldHongKong().code);
  ASSERT_FALSE(HasFatalFailure());
  order(sell, bid, quantity);
  ASSERT_FALSE(HasFatalFailure());
  expectFilled(trade, c.userId, quantity);
  const double sellFee = feesOfLastOrder(c.userId);
  const double result = double(quantity) * (bid - ask) - buyFee - sellFee;
  EXPECT_TRUE(walletReaches(walletBefore + result)) << st().stockUnitAssetInfoWallet.fycash;
  EXPECT_NEAR(hkd.todayyk, todayBefore + result, 0.005);
  EXPECT_NEAR(hkd.totalyk, totalBefore + result, 0.005);
  EXPECT_DOUBLE_EQ(hkd.netIncome, netBefore);

  MyTitleShowPage* columns = hkdColumnShown();
  ASSERT_NE(columns, nullptr);
  EXPECT_TRUE(waitUntil([&] {
    return columns->valueText(0, kAvailable) == QDUtils::formatMoney(hkd.fycash, 2) &&
           columns->valueText(0, kTodayPl) == signedAmount(todayBefore + result) &&
           columns->valueText(0, kTotalPl) == signedAmount(totalBefore + result) &&
           columns->valueText(0, kNetDeposits) == QDUtils::formatMoney(netBefore, 2);
  })) << columns->valueText(0, kAvailable).toStdString()
      << " | " << columns->valueText(0, kTodayPl).toStdString() << " | "
      << columns->valueText(0, kTotalPl).toStdString() << " | " << columns->valueText(0, kNetDeposits).toStdString();
  picture(QStringLiteral("money_round_trip_mine_%1.png").arg(QLatin1String(c.name)));
}

INSTANTIATE_TEST_SUITE_P(Customers, TradeMoneyFlowTest,
                         ::testing::Values(kDemo, kAutoLogin, kRemind, kTrader, kCorporate),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
