// After a fill the client reads the positions and the unit records again,
// and draws the figures the customer sees (总可用本金, 可用本金, 持仓盈亏)
// from both. At no moment may they join the position of after the fill with
// the money of before it: the demo customer sells part of a long and buys
// back a short through the real window, the unit records' reply is held
// back by the broker until every other reply has reached the client, and
// the two records behind the figures are read at every change of them.
// A read asked before a quote may be served before it too and reach the
// client after it: the positions then keep the quote's price, in the list's
// rows and the account panel alike.
#include "trade_money_flow_fixture.h"

#include "api_trade/asset_figures.h"
#include "api_trade/buying_power.h"
#include "pages/main/navigation_rail.h"
#include "pages/trade/pc/trade_chart_head.h"
#include "pages/trade/pc/trade_chart_pane.h"
#include "pages/trade/pc/trade_logic.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_logic.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_model.h"
#include "support/queued_work.h"
#include "utils/eventbus/socket_pushes.h"
#include "widgets/controls/qd_icon_button.h"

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

class TradeRecordsQuoteTest : public TradeMoneyFlowFixture {};

// The list's refresh asks for both records; the broker serves the positions
// at the last price and its reply is kept back while a quote moves the price
// ten steps and reaches the client. The reply comes after the quote but is
// older than it: the long and the short keep the quote's price, and every
// figure drawn from it is the broker's at that price.
TEST_F(TradeRecordsQuoteTest, APositionsReplyServedBeforeAQuoteNeverPutsBackItsOlderPrice) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  // Through the rail, as the customer goes there: the page follows quotes then.
  tap(page->rail()->item(MainState::kTrade));
  auto* trade = qobject_cast<TradePage*>(page->page(MainState::kTrade));
  // The customer's next click comes after the window has served what this
  // one posted: the page's entry, which gives the side watchlist the keyboard
  // focus. The field tapped before it lost the focus to the list, and the
  // Return typed there reached no form (about one run in ten alone, one in
  // two under load).
  ASSERT_TRUE(trade && waitUntil([&] { return trade->logic()->state()->pageActive && trade->listPages() != nullptr; }));
  int readsApplied = 0;
  QObject probe;
  SocketPushes::on(&probe, SocketPushes::Push::kPositionRefreshOver, [&] { ++readsApplied; });

  const struct {
    const char* what;
    const UniverseRecord& (*security)();
  } cases[] = {{"a long in HKD", &TradeSeed::heldHongKong}, {"a short in CNH", &TradeSeed::shortMainland}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const UniverseRecord& s = c.security();
    TradeBuyPage* form = segment(trade)->buyPage();
    takeByReturn(form, s.code);
    ASSERT_FALSE(HasFatalFailure());
    const MinChangeInfo rules = *form->formLogic()->formState()->changeModel;
    const double price = deepMarketOfHeld(s, rules);
    ASSERT_TRUE(walletReaches(BuyingPower::ofCustomer(broker(), DemoAccount::kUserId)));
    trade->changeListType(0);
    TradePositionPage* list = positions(trade);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([] { return httpCallsInProgress() == 0; }, kRoundTripBoundMs));

    core().setSwitch(kPositionsPath, RestSwitch::held());
    tap(list->topBar()->refreshButton());
    ASSERT_TRUE(waitUntil([&] { return core().heldCount(kPositionsPath) == 1 && httpCallsInProgress() == 1; },
                          kRoundTripBoundMs))
        << httpCallsInProgress() << " calls, " << core().heldCount(kPositionsPath) << " held";
    const double moved = stepped(rules, price, 10);
    moveTo(s, rules, moved, stepped(rules, moved, 1), 100, 100);
    ASSERT_TRUE(waitUntil([&] { return st().positionMap.find(s.innerCode)->currentPrice == moved; }));
    const int applied = readsApplied;
    core().clearSwitch(kPositionsPath);
    ASSERT_EQ(core().release(kPositionsPath), 1);
    ASSERT_TRUE(waitUntil([&] { return readsApplied > applied; }, kRoundTripBoundMs));

    const StockPositionInfo* held = st().positionMap.find(s.innerCode);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->currentPrice, moved) << "the reply's " << price << " put back over the quote's";
    const BookPosition* booked = TradeBook::of(broker()).position(DemoAccount::kUserId, s.id);
    ASSERT_NE(booked, nullptr);
    const double result = AssetFigures(broker()).held(*booked, s).result;
    // The row, and the chart's head above the forms, at the quote's price.
    EXPECT_TRUE(waitUntil([&] {
      return cell(list, s, TradePositionModel::kPrice).toDouble() == moved &&
             cell(list, s, TradePositionModel::kHoldYk) == signedAmount(result) &&
             trade->chartPane()->head()->texts().price.toDouble() == moved;
    })) << cell(list, s, TradePositionModel::kPrice).toStdString()
        << ", " << cell(list, s, TradePositionModel::kHoldYk).toStdString() << " against " << result << "; head "
        << trade->chartPane()->head()->texts().price.toStdString();
    const double available = BuyingPower::ofCustomer(broker(), DemoAccount::kUserId);
    EXPECT_NEAR(st().stockUnitAssetInfoWallet.fycash, available, 0.005);
    EXPECT_TRUE(waitUntil([&] { return shownAvailable(trade) == QDUtils::formatMoney(available, 2); }))
        << shownAvailable(trade).toStdString();
    picture(QStringLiteral("quote_over_served_%1.png").arg(s.code));
  }
}

}  // namespace
