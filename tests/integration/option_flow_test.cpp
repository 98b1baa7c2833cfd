#include "open_dialog.h"
#include "option_flow_fixture.h"
#include "tab_taps.h"

#include "api_trade/option_book.h"
#include "broker_clock.h"
#include "pages/optional/optional_logic.h"
#include "pages/trade/pc/trade_options/build_store/build_store_logic.h"
#include "pages/trade/pc/trade_options/build_store/build_store_page.h"
#include "pages/trade/pc/trade_options/option_enquiry/option_enquiry_logic.h"
#include "pages/trade/pc/trade_options/option_query/option_query_columns.h"
#include "pages/trade/pc/trade_options/option_query/option_query_logic.h"
#include "pages/trade/pc/trade_options/option_query/option_query_model.h"
#include "pages/trade/pc/trade_options/option_query/option_query_page.h"
#include "pages/trade/pc/trade_options/widget/custom_ruvo_dialog.h"
#include "pages/trade/pc/trade_page.h"
#include "widgets/controls/ruvo_button_page.h"

#include <QTest>
#include <QTreeView>

// The option tab of the real main window after a real sign-in: a watchlist
// pick becomes the underlying, the enquiry reaches the broker and the list
// reloads, the desk's quotes show under the expanded enquiry, and "下单"
// sends the open order that the quote then reads as ordered.
class OptionFlowTest : public OptionFlowFixture {
 protected:
  TradePage* openOptionTab() {
    TradePage* trade = openTrade();
    if (!trade) return nullptr;
    showOptionTab(trade);
    EXPECT_TRUE(waitUntil([] { return ControllerRegistry::isRegistered<OptionEnquiryLogic>(); }));
    return trade;
  }
  static void tap(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
};

TEST_F(OptionFlowTest, AnEnquiryIsQuotedAndAQuoteBecomesAnOpenOrder) {
  TradePage* trade = openOptionTab();
  ASSERT_NE(trade, nullptr);
  OptionQueryPage* list = optionList<OptionQueryPage>(trade, QStringLiteral("询价"));
  ASSERT_NE(list, nullptr);
  OptionQueryLogic* inquiries = list->logic();
  ASSERT_TRUE(waitUntil([&] { return !inquiries->state()->inquiryList.isEmpty(); }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();

  // A watchlist click sets the underlying.
  OptionalLogic* watchlist = ControllerRegistry::find<OptionalLogic>();
  ASSERT_TRUE(watchlist && waitUntil([&] { return !watchlist->state()->stockAllListMaps.isEmpty(); }));
  const StockRef picked = watchlist->state()->stockAllListMaps.first();
  trade->logic()->onSideListClick(picked);
  OptionEnquiryLogic* form = ControllerRegistry::find<OptionEnquiryLogic>();
  ASSERT_TRUE(waitUntil([&] { return form->state()->isStockChosen; }));
  EXPECT_EQ(form->state()->selectedStock->innerCode, picked->innerCode);
  EXPECT_EQ(form->state()->principalController.text(), "100");

  // Submit: the broker records it and the list reloads without the overlay.
  form->reloadSelectStatus(0, 4);
  form->reloadSelectStatus(1, 1);
  const qsizetype before = OptionBook::of(broker()).customer(uid()).inquiries.size();
  const int queries = restCalls(QStringLiteral("FinanceAppAPI/option/optionQueryQueryPrice"));
  form->commit();
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("询价已提交!")); }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  const OptionInquiry mine = OptionBook::of(broker()).customer(uid()).inquiries.last();
  EXPECT_EQ(OptionBook::of(broker()).customer(uid()).inquiries.size(), before + 1);
  EXPECT_EQ(mine.structs, QStringList{"100%"});
  EXPECT_EQ(mine.periods, QStringList{"1M"});
  EXPECT_EQ(mine.principal, "100");
  ASSERT_TRUE(waitUntil(
      [&] {
        return restCalls(QStringLiteral("FinanceAppAPI/option/optionQueryQueryPrice")) > queries &&
               !inquiries->state()->inquiryList.isEmpty() && inquiries->state()->inquiryList.first()->id == mine.id;
      },
      kRoundTripBoundMs));

  // After the desk quoted, expanding shows the quotes.
  BrokerClock::of(broker()).advance(OptionBook::kQuoteDelayMs);
  const InquiryRow row = inquiries->state()->inquiryList.first();
  inquiries->chooseExpand(row);
  ASSERT_TRUE(waitUntil([&] { return !row->quoteItems.isEmpty(); }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  const QModelIndex parent = list->model()->indexOf(row);
  ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount(parent) == 2; }));
  EXPECT_TRUE(list->tree()->isExpanded(parent));
  const QModelIndex quote = list->model()->index(1, 0, parent);
  ASSERT_EQ(list->model()->itemAt(quote)->isOrder, 1);
  EXPECT_EQ(OptionQueryColumns::getIsCanText(*list->model()->itemAt(quote)), "否");

  // "下单" → "确定": the broker has the order and the quote reads "是".
  list->tree()->scrollTo(quote);
  drainEvents();
  const QRect cell = OptionQueryColumns::itemCells(list->tree()->visualRect(quote))[OptionQueryColumns::kItemAction];
  QTest::mouseClick(list->tree()->viewport(), Qt::LeftButton, {}, cell.center());
  auto* dialog = shownDialog<BuildStorePage>();
  ASSERT_NE(dialog, nullptr) << toast.texts.join(u'|').toStdString() << " row at "
                             << list->tree()->visualRect(quote).y() << " of " << list->tree()->viewport()->height();
  dialog->logic()->selectOrderWay(2);  // at the market: no price to type
  tap(dialog->confirmButton());
  // The fee may exceed the demo wallet: then confirm it.
  waitUntil([&] { return !ControllerRegistry::isRegistered<BuildStoreLogic>() || shownDialog<CustomRuvoDialog>(0); },
            kRoundTripBoundMs);
  if (auto* ask = shownDialog<CustomRuvoDialog>(0)) tap(ask->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("订单申请已提交!")); }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  EXPECT_FALSE(ControllerRegistry::isRegistered<BuildStoreLogic>());
  ASSERT_EQ(OptionBook::of(broker()).customer(uid()).orders.size(), 1);
  EXPECT_EQ(OptionBook::of(broker()).customer(uid()).orders[0].principal, "1000000");
  // The list reloaded: expanding the enquiry again shows the quote ordered.
  ASSERT_TRUE(waitUntil(
      [&] { return !inquiries->state()->inquiryList.isEmpty() && inquiries->state()->inquiryList.first() != row; },
      kRoundTripBoundMs));
  const InquiryRow again = inquiries->state()->inquiryList.first();
  inquiries->chooseExpand(again);
  ASSERT_TRUE(waitUntil([&] { return again->quoteItems.size() == 1; }, kRoundTripBoundMs));
  EXPECT_EQ(OptionQueryColumns::getIsCanText(again->quoteItems[0]), "是");
  expectNoSecretPrinted();
}
