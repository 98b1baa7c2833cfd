// After a fill the client reads the positions and the unit records again,
// and draws the figures the customer sees (总可用本金, 可用本金, 持仓盈亏)
// from both. At no moment may they join the position of after the fill with
// the money of before it: the demo customer sells part of a long and buys
// back a short through the real window, the unit records' reply is held
// back by the broker until every other reply has reached the client, and
// the two records behind the figures are read at every change of them.
#include "trade_money_flow_fixture.h"

#include "api_trade/buying_power.h"
#include "support/queued_work.h"

#include <QPointer>

namespace {

const QString kUnitsPath = QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList");
const QString kPositionsPath = QStringLiteral("FinanceAppAPI/stock/queryStockHolding");

struct FillCase {
  const char* name;
  const UniverseRecord& (*security)();
  bool sale;  // a sale of a long; else a buy back of a short
  qint64 quantity;
  bool cnh;  // its money sits in the CNH unit; else the HKD unit
};
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class TradeRecordsFlowTest : public TradeMoneyFlowFixture, public ::testing::WithParamInterface<FillCase> {
 protected:
  // What the figures are drawn from: the position's count (negative for a
  // short, 0 when none) and the cash of the unit its money sits in.
  struct Records {
    qint64 count = 0;
    double cash = 0;
    bool operator==(const Records&) const = default;
  };
  Records records(const FillCase& c) {
    const StockPositionInfo* p = st().positionMap.find(c.security().innerCode);
    const UnitAssetInfo& unit = c.cnh ? st().stockUnitAssetInfoCNH : st().stockUnitAssetInfoHKD;
    return {p ? p->holdCount : 0, unit.realcash};
  }
  static std::string text(const Records& r) {
    return std::to_string(r.count) + " held, cash " + QString::number(r.cash, 'f', 2).toStdString();
  }
};

TEST_P(TradeRecordsFlowTest, NoFigureJoinsThePositionAfterTheFillWithTheMoneyBeforeIt) {
  const FillCase& c = GetParam();
  const UniverseRecord& s = c.security();
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradePage* trade = openTradePage();
  ASSERT_NE(trade, nullptr);
  if (c.sale) segment(trade)->logic()->switchSeg(TradeStockState::kSell);
  TradeFormPage* form = c.sale ? static_cast<TradeFormPage*>(segment(trade)->sellPage())
                               : static_cast<TradeFormPage*>(segment(trade)->buyPage());
  takeByReturn(form, s.code);
  ASSERT_FALSE(HasFatalFailure());
  const MinChangeInfo rules = *form->formLogic()->formState()->changeModel;
  const double price = deepMarketOfHeld(s, rules);
  ASSERT_TRUE(walletReaches(BuyingPower::ofCustomer(broker(), DemoAccount::kUserId)));
  const Records before = records(c);
  ASSERT_NE(before.count, 0);

  // Every change of the figures, as it is drawn.
  QList<Records> seen;
  QObject probe;
  QObject::connect(main, &QDLogic::updateRequested, &probe, [&] { seen << records(c); });
  QObject::connect(main, &MainLogic::positionsChanged, &probe, [&] { seen << records(c); });

  core().setSwitch(kUnitsPath, RestSwitch::held());
  const int positionReads = restCalls(kPositionsPath);
  order(form, c.sale ? stepped(rules, price, -1) : price, c.quantity);
  ASSERT_FALSE(HasFatalFailure());
  expectFilled(trade, DemoAccount::kUserId, c.quantity);
  // Read again after the fill; every reply but the unit records' has been
  // taken by the client.
  ASSERT_TRUE(waitUntil(
      [&] {
        return restCalls(kPositionsPath) > positionReads && core().heldCount(kUnitsPath) > 0 &&
               httpCallsInProgress() == core().heldCount(kUnitsPath) && BackgroundJob::waitForPending(0);
      },
      kRoundTripBoundMs))
      << httpCallsInProgress() << " calls, " << core().heldCount(kUnitsPath) << " held";
  drainEvents();
  core().clearSwitch(kUnitsPath);
  EXPECT_GT(core().release(kUnitsPath), 0);

  const double settled = BuyingPower::ofCustomer(broker(), DemoAccount::kUserId);
  ASSERT_TRUE(walletReaches(settled)) << st().stockUnitAssetInfoWallet.fycash << " against " << settled;
  const Records after = records(c);
  EXPECT_EQ(after.count, before.count + (c.sale ? -c.quantity : c.quantity));
  EXPECT_NE(after.cash, before.cash) << "the fill booked its fee and result";
  for (const Records& r : seen)
    EXPECT_TRUE(r == before || r == after) << text(r) << " shown, between " << text(before) << " and " << text(after);
  EXPECT_TRUE(waitUntil([&] { return shownAvailable(trade) == QDUtils::formatMoney(settled, 2); }))
      << shownAvailable(trade).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fills, TradeRecordsFlowTest,
                         ::testing::Values(FillCase{"SaleOfALong", &TradeSeed::heldHongKong, true, 400, false},
                                           FillCase{"BuyBackOfAShort", &TradeSeed::shortMainland, false, 100, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
