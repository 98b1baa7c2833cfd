// The money of a trade through the real window against the local broker over
// its sockets: the buyable quantity the buy form shows fills at the ask for
// every customer who may trade, the available principal falls by the margin
// the form showed and the fee, a sale brings it back less both fees and plus
// the round trip's result, and the overview's P/L and net deposits are
// figures of their own.
#include "trade_form_flow_fixture.h"

#include "api_account/demo_users.h"
#include "pages/trade/pc/trade_account/trade_account_page.h"
#include "pages/trade/pc/trade_account/trade_account_parts.h"
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_quick_num_page.h"
#include "quote/quote_server.h"
#include "support/shifted_clock.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/form/input_filter_line_edit.h"

#include <QDateTime>

namespace {

struct Customer {
  const char* name;
  const char* login;
  qint64 userId;
  bool logsInByItself;  // no trade password asked
  friend void PrintTo(const Customer& c, std::ostream* out) { *out << c.name; }
};

const Customer kDemo{"Demo", DemoAccount::kTradeAccount, DemoAccount::kUserId, false};
const Customer kAutoLogin{"AutoLogin", DemoUsers::kAutoLoginName, DemoUsers::kAutoLoginId, true};
const Customer kRemind{"Remind", DemoUsers::kRemindEmail, DemoUsers::kRemindId, false};
const Customer kTrader{"Trader", DemoUsers::kTraderEmail, DemoUsers::kTraderId, false};
const Customer kCorporate{"Corporate", DemoUsers::kCorporateEmail, DemoUsers::kCorporateId, false};

// The overview's cells of a currency column, row by row.
enum Cell { kCurrent = 0, kAvailable = 1, kTodayPl = 5, kTotalPl = 6, kNetDeposits = 7 };

class TradeMoneyFlowTest : public TradeFormFlowTest, public ::testing::WithParamInterface<Customer> {
 protected:
  // Client and broker run from a Tuesday morning inside the Hong Kong session.
  void SetUp() override {
    clock.emplace(QDateTime(QDate(2026, 12, 15), QTime(10, 15)).toMSecsSinceEpoch());
    TradeFormFlowTest::SetUp();
  }
  void TearDown() override {
    TradeFormFlowTest::TearDown();
    clock.reset();
  }

  // Signed in as `c` with both sockets, the trade page shown.
  TradePage* signedIn(const Customer& c) {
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

  // Replaces a form field's text as typed keys do.
  static void retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
  }
  static QString priceText(double price) { return QString::number(price, 'f', 3); }

  // The form's price and quantity typed (quantity 0: the "全仓" fraction
  // tapped), submitted and confirmed: the order accepted.
  void order(TradeFormPage* form, double price, qint64 quantity) {
    retype(form->priceRow()->field(), priceText(price));
    if (quantity > 0) {
      retype(form->numRow()->field(), QString::number(quantity));
    } else {
      tapWidget(form->fractions()->radios().first());
    }
    toast.texts.clear();
    submitAndConfirm(form);
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功"))) << toast.texts.join(u'|').toStdString();
  }
  // The customer's newest order is filled whole, and the client has heard of it.
  void expectFilled(TradePage* trade, qint64 uid, qint64 quantity) {
    const BookOrder& placed = bookOf(uid).orders.last();
    EXPECT_EQ(placed.status, QStringLiteral("7")) << placed.dealt << " of " << placed.amount << " filled";
    EXPECT_EQ(placed.dealt, quantity);
    TradeOrderListPage* open = orders(trade);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(waitUntil(
        [&] {
          for (const EntrustRef& o : open->logic()->state()->orderList)
            if (o->orderNo == placed.orderNo) return o->statusStr == QStringLiteral("已成");
          return false;
        },
        kRoundTripBoundMs));
  }
  // The fees of the customer's newest order's deals.
  double feesOfLastOrder(qint64 uid) {
    double fees = 0;
    const qint64 orderNo = bookOf(uid).orders.last().orderNo;
    for (const BookDeal& d : bookOf(uid).deals) fees += d.orderNo == orderNo ? d.fee : 0;
    return fees;
  }
  // Waits until the window's wallet shows `fycash` to the cent.
  bool walletReaches(double fycash) {
    return waitUntil([&] { return std::abs(st().stockUnitAssetInfoWallet.fycash - fycash) < 0.01; }, kRoundTripBoundMs);
  }
  QList<const UnitAssetInfo*> units() {
    return {&st().stockUnitAssetInfoHKD, &st().stockUnitAssetInfoCNH, &st().stockUnitAssetInfoUSD};
  }
  // The positions list's today P/L of the Hong Kong holdings: the day's change of their value.
  double todaysChangeOfHongKongHoldings() {
    double sum = 0;
    for (const PositionMap::Entry& entry : st().positionMap.entries())
      if (entry.position.currency == QLatin1String("HKD")) sum += entry.position.todayYk;
    return sum;
  }
  // The overview's HKD column, shown.
  MyTitleShowPage* hkdColumnShown() {
    page->pages()->setCurrentIndex(MainState::kMine);
    auto* mine = qobject_cast<MinePage*>(page->page(MainState::kMine));
    return mine && mine->account() ? mine->account()->columns() : nullptr;
  }
  // The window, for a person to look at, into $QD_TRADE_PICTURES when set.
  void picture(const QString& name) {
    if (!qEnvironmentVariableIsSet("QD_TRADE_PICTURES")) return;
    drainEvents();
    EXPECT_TRUE(window->grab().save(QDir(qEnvironmentVariable("QD_TRADE_PICTURES")).filePath(name)));
  }
  static QString signedAmount(double value) {
    const QString amount = QDUtils::formatMoney(value, 2);
    return value > 0 && amount != QLatin1String("0.00") ? u'+' + amount : amount;
  }

  std::optional<ShiftedClock> clock;
};

// The shown buyable of 00700, ordered at the ask where the market shows more,
// fills whole: the available principal falls by the margin the form showed
// and the fee, no unit's falls under zero, and net deposits stay.
TEST_P(TradeMoneyFlowTest, TheShownBuyableOrderedAtTheAskFillsAtItsMarginAndFee) {
  const Customer& c = GetParam();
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
  const Customer& c = GetParam();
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
