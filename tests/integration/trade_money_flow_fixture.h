#pragma once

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

// The money of trades through the real window against the local broker over
// its sockets, from a Tuesday morning inside the Hong Kong session: forms
// filled as typed keys do, fills awaited in the open orders list, and the
// figures the window shows read back.
class TradeMoneyFlowFixture : public TradeFormFlowTest {
 protected:
  // The overview's cells of a currency column, row by row.
  enum Cell { kCurrent = 0, kAvailable = 1, kTodayPl = 5, kTotalPl = 6, kNetDeposits = 7 };

  // Client and broker run from a Tuesday morning inside the Hong Kong session.
  void SetUp() override {
    clock.emplace(QDateTime(QDate(2026, 12, 15), QTime(10, 15)).toMSecsSinceEpoch());
    TradeFormFlowTest::SetUp();
  }
  void TearDown() override {
    TradeFormFlowTest::TearDown();
    clock.reset();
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
  // The shown text of the positions list's cell of `s`.
  QString cell(TradePositionPage* list, const UniverseRecord& s, int column) {
    const int row = list->logic()->rowOf(s.innerCode);
    return row < 0 ? QString() : list->table()->model()->index(row, column).data().toString();
  }
  // The account panel's "总可用本金".
  QString shownAvailable(TradePage* trade) {
    for (const TradeAccountShowPage::Row& row : trade->accountPage()->amounts()->rows())
      if (row.left == QStringLiteral("总可用本金")) return row.right;
    return {};
  }
  // The overview's HKD column, shown.
  MyTitleShowPage* hkdColumnShown() {
    page->pages()->setCurrentIndex(MainState::kMine);
    auto* mine = qobject_cast<MinePage*>(page->page(MainState::kMine));
    return mine && mine->account() ? mine->account()->columns() : nullptr;
  }
  // The window (or a `part` of it), for a person to look at, into
  // $QD_TRADE_PICTURES when set.
  void picture(const QString& name, QWidget* part = nullptr) {
    if (!qEnvironmentVariableIsSet("QD_TRADE_PICTURES")) return;
    drainEvents();
    EXPECT_TRUE(
        (part ? part : window.get())->grab().save(QDir(qEnvironmentVariable("QD_TRADE_PICTURES")).filePath(name)));
  }
  static QString signedAmount(double value) {
    const QString amount = QDUtils::formatMoney(value, 2);
    return value > 0 && amount != QLatin1String("0.00") ? u'+' + amount : amount;
  }

  std::optional<ShiftedClock> clock;
};
