#pragma once

#include "main_window_fixture.h"
#include "open_dialog.h"

#include "api_trade/open_claims.h"
#include "api_trade/trade_book.h"
#include "pages/trade/pc/trade_page.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/list_table/list_top_bar.h"
#include "pages/trade/pc/trade_stock/trade_dialog.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_model.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_page.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_page.h"
#include "support/double_click.h"
#include "trade/trade_server.h"
#include "universe/universe_generator.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/dialog/tip_dialog.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

// The positions and open-orders lists of the real main window after a real
// sign-in: positions, rules and orders over REST from the local broker,
// closes and cancels over the trade socket, driven by taps.
class TradeListsFlowTest : public MainWindowFixture {
 protected:
  void TearDown() override {
    for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
    drainEvents();
    MainWindowFixture::TearDown();
  }

  // Page 3 shown; its list tabs are built then.
  TradePage* openTradePage() {
    page->pages()->setCurrentIndex(MainState::kTrade);
    auto* trade = qobject_cast<TradePage*>(page->page(MainState::kTrade));
    EXPECT_TRUE(trade && waitUntil([&] { return trade->listPages() != nullptr; }));
    return trade;
  }
  TradePositionPage* positions(TradePage* trade) {
    return qobject_cast<TradePositionPage*>(trade->listPages()->widget(0));
  }
  TradeOrderListPage* orders(TradePage* trade) {
    trade->changeListType(1);
    return qobject_cast<TradeOrderListPage*>(trade->listPages()->widget(1));
  }

  // What the broker lets `uid` sell of `s` now: the holding no open sale
  // claims, and what the lending line still lends.
  qint64 brokersSellable(qint64 uid, const UniverseRecord& s) {
    const OpenClaims claims(TradeBook::of(broker()).customer(uid), s.id);
    return claims.sellable() + claims.lendable();
  }
  // A picture of `widget` as `name`.png in $QD_TRADE_PICTURES, when set, for
  // a person to look at.
  static void picture(QWidget* widget, const QString& name) {
    if (!qEnvironmentVariableIsSet("QD_TRADE_PICTURES")) return;
    const QDir folder(qEnvironmentVariable("QD_TRADE_PICTURES"));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    drainEvents();
    EXPECT_TRUE(widget->grab().toImage().save(folder.filePath(name + QStringLiteral(".png"))));
  }

  static void tap(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  static void tapRow(ListTableView* table, int row) {
    table->scrollTo(table->model()->index(row, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(row, 1)).center());
  }
  // Waits until the open orders list shows an order for `code`.
  bool listsOpenOrder(TradeOrderListPage* open, const QString& code) {
    return waitUntil(
        [&] {
          const QAbstractItemModel* rows = open->table()->model();
          for (int row = 0; row < rows->rowCount(); ++row)
            if (rows->index(row, TradeOrderListModel::kCode).data().toString() == code) return true;
          return false;
        },
        kRoundTripBoundMs);
  }
  bool toasted(const QString& text) {
    return waitUntil([&] { return toast.texts.contains(text); }, 20000);
  }
};
