/*
 * Drives the option order list by mouse clicks and checks each change twice, on the widgets and in
 * the order record the broker's desk holds. A test starts with openOrders(), picks a row through
 * rowWhere() by what the model holds, copies the order's id and then calls tapLink() on the row.
 * The id is what survives a reload, as a row number may stand for another order afterwards.
 * Replies come asynchronously, so the steps are held apart by waits on the row count, the toasts
 * and the number of queries sent.
 */
#include "open_dialog.h"
#include "option_flow_fixture.h"
#include "tab_taps.h"

#include "api_trade/option_order_desk.h"
#include "pages/trade/pc/trade_options/option_order/option_order_columns.h"
#include "pages/trade/pc/trade_options/option_order/option_order_delegate.h"
#include "pages/trade/pc/trade_options/option_order/option_order_list_logic.h"
#include "pages/trade/pc/trade_options/option_order/option_order_list_page.h"
#include "pages/trade/pc/trade_options/option_order/option_order_model.h"
#include "pages/trade/pc/trade_options/order_detail/build_detail_logic.h"
#include "pages/trade/pc/trade_options/order_detail/build_detail_page.h"
#include "pages/trade/pc/trade_options/order_modify/build_modify_logic.h"
#include "pages/trade/pc/trade_options/order_modify/build_modify_page.h"
#include "pages/trade/pc/trade_options/order_modify/exercise_modify_logic.h"
#include "pages/trade/pc/trade_options/order_modify/exercise_modify_page.h"
#include "pages/trade/pc/trade_options/widget/custom_ruvo_dialog.h"
#include "pages/trade/pc/trade_page.h"
#include "widgets/controls/pager.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/dialog.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include <algorithm>

// The option order list of the real main window after a real sign-in: the
// broker's orders of today over two pages, "详情" → "修改" changing an open
// order on the broker, and "撤销" closing one, each followed by a reload.
class OptionOrderFlowTest : public OptionFlowFixture {
 protected:
  OptionOrderListPage* openOrders() {
    trade = openTrade();
    if (!trade) return nullptr;
    return optionList<OptionOrderListPage>(trade, QStringLiteral("订单"));
  }
  // Looks the order up anew on each call, so a value read after a change is the current one. The
  // tests use the result without a null check, so the id has to come from a row of this customer's
  // list.
  const QJsonObject* brokerOrder(qint64 id) { return OptionOrderDesk::of(broker()).order(uid(), id); }
  // The first row that `wanted` takes.
  int rowWhere(OptionOrderListPage* list, const std::function<bool(const UnderlyingOrderInfo&)>& wanted) {
    // Only the rows now in the model are searched: an order on another page gives -1 just like one
    // that does not exist.
    for (int row = 0; row < list->model()->rowCount(); ++row)
      if (wanted(*list->model()->orderAt(row))) return row;
    return -1;
  }
  // Scrolls the row into view, and the list sideways to its links where the
  // lists area is narrower than the row, as a customer does; then taps.
  void tapLink(OptionOrderListPage* list, int row, bool revoke) {
    const QModelIndex at = list->model()->index(row, 0);
    list->list()->scrollTo(at);
    drainEvents();
    // The links have no widgets of their own; their place is worked out from the row's rectangle
    // and the link font. It is a function and not a stored rectangle because scrolling moves the
    // row.
    const auto link = [&] {
      const QRect actions = OptionOrderColumns::cellRects(list->list()->visualRect(at))[OptionOrderColumns::kActions];
      const QFont links = OptionOrderDelegate::linkFont(list->list()->font());
      return revoke ? OptionOrderColumns::revokeRect(actions, links)
                    : OptionOrderColumns::detailRect(actions, links, list->model()->orderAt(row)->changeable());
    };
    QScrollBar* strip = list->list()->horizontalScrollBar();
    // Scrolls just far enough: with the link's right edge at 950 and a viewport 900 wide, 950 -
    // 900 + 1 = 51 puts the edge on 899, the last visible column. A link already inside gives a
    // negative number, which max() turns into no movement.
    strip->setValue(strip->value() + std::max(0, link().right() - list->list()->viewport()->width() + 1));
    drainEvents();
    // A failed assertion leaves only this helper, without a click; the calling test goes on to its
    // own next check.
    ASSERT_TRUE(list->list()->viewport()->rect().contains(link()));
    QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, link().center());
  }
  static void tap(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }

  // Null until openOrders() has run.
  TradePage* trade = nullptr;
};

TEST_F(OptionOrderFlowTest, TodaysOrdersPageAndAnOpenOrderIsChangedAndAnotherRevoked) {
  OptionOrderListPage* list = openOrders();
  ASSERT_NE(list, nullptr);
  OptionOrderListLogic* logic = list->logic();
  ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == 30; }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  // More than 30 orders are needed, or there would be no second page to turn to.
  const qint64 total = logic->state()->totalCount;
  ASSERT_GT(total, 30);

  // Expanded, the pager shows; page 2 holds the rest.
  EXPECT_EQ(list->pager(), nullptr);
  trade->logic()->changeOptionExpandOrder();
  ASSERT_TRUE(waitUntil([&] { return list->pager() != nullptr; }));
  EXPECT_EQ(list->countLabel()->text(), QStringLiteral("共%1条").arg(total));
  tap(list->pager()->numberButton(2));
  // With 42 orders in all, page 2 shows 42 - 30 = 12 rows. The sum holds only while two pages are
  // enough for the seeded orders.
  ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == total - 30; }, kRoundTripBoundMs));
  // Back to the first page, since the rows picked below are searched for among the loaded ones.
  tap(list->pager()->numberButton(1));
  ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == 30; }, kRoundTripBoundMs));

  // "详情" → "修改": the broker has the new notional and the page reloads.
  const int openRow = rowWhere(
      list, [](const UnderlyingOrderInfo& o) { return o.changeable() && o.isOpenOrder() && o.priceType == 1; });
  ASSERT_GE(openRow, 0);
  // Copied before anything changes: the reload replaces the rows, and openRow need not point at
  // this order any longer.
  const qint64 changedId = *list->model()->orderAt(openRow)->id;
  tapLink(list, openRow, false);
  BuildDetailPage* detail = shownDialog<BuildDetailPage>();
  ASSERT_NE(detail, nullptr) << toast.texts.join(u'|').toStdString();
  ASSERT_NE(detail->modifyButton(), nullptr);
  tap(detail->modifyButton());
  BuildModifyPage* modify = shownDialog<BuildModifyPage>();
  ASSERT_NE(modify, nullptr);
  // Counted before the confirmation, because the reload may already be out by the time the toast
  // is seen.
  const int queries = restCalls(QStringLiteral("FinanceAppAPI/option/optionQueryOrder"));
  modify->logic()->reloadOptionRate(QStringLiteral("1200000"));
  modify->logic()->state()->priceController.setText(QStringLiteral("370"));
  tap(modify->confirmButton());
  // A further question may or may not come up for these values; both ways lead to the same
  // submission.
  if (auto* ask = shownDialog<CustomRuvoDialog>(0)) tap(ask->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("订单修改已提交!")); }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(brokerOrder(changedId)->value("principal").toString(), "1200000");
  EXPECT_EQ(brokerOrder(changedId)->value("orderPrice").toString(), "370");
  // More than before, not exactly one more, so another reload in the same span does no harm.
  EXPECT_TRUE(waitUntil([&] { return restCalls(QStringLiteral("FinanceAppAPI/option/optionQueryOrder")) > queries; },
                        kRoundTripBoundMs));
  EXPECT_TRUE(Dialog::openDialogs().isEmpty());

  // "撤销" → confirm: the order closes on the broker; the reload shows no overlay.
  ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == 30; }, kRoundTripBoundMs));
  // This may well be the order changed above; its id is read afresh, so that makes no difference.
  const int revokeRow = rowWhere(list, [](const UnderlyingOrderInfo& o) { return o.changeable(); });
  ASSERT_GE(revokeRow, 0);
  const qint64 revokedId = *list->model()->orderAt(revokeRow)->id;
  tapLink(list, revokeRow, true);
  auto* ask = shownDialog<CustomRuvoDialog>();
  ASSERT_NE(ask, nullptr);
  const int before = restCalls(QStringLiteral("FinanceAppAPI/option/optionQueryOrder"));
  tap(ask->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("撤销申请已提交!")); }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  // Marks the end of the overlay calls made so far, so that only those after the toast are judged
  // below.
  const qsizetype overlayCalls = loading.calls.size();
  EXPECT_EQ(brokerOrder(revokedId)->value("orderState").toInteger(), OptionOrderDesk::kClosedState);
  ASSERT_TRUE(waitUntil(
      [&] {
        // The row is found again by id on every poll, and `row >= 0` is tested before orderAt() is
        // reached. The query count rules out the old rows, and the order must still be listed but
        // no longer changeable.
        const int row = rowWhere(list, [&](const UnderlyingOrderInfo& o) { return o.id == revokedId; });
        return restCalls(QStringLiteral("FinanceAppAPI/option/optionQueryOrder")) > before && row >= 0 &&
               !list->model()->orderAt(row)->changeable();
      },
      kRoundTripBoundMs));
  EXPECT_FALSE(loading.calls.mid(overlayCalls).contains(QStringLiteral("show")));
}

TEST_F(OptionOrderFlowTest, AnExerciseOrderIsChangedWithItsContractsEstimate) {
  OptionOrderListPage* list = openOrders();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == 30; }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  // An order of type 2 is expected to open ExerciseModifyPage, where the test above gets
  // BuildModifyPage.
  const int row = rowWhere(list, [](const UnderlyingOrderInfo& o) { return o.changeable() && o.orderType == 2; });
  ASSERT_GE(row, 0);
  const qint64 id = *list->model()->orderAt(row)->id;
  tapLink(list, row, false);
  BuildDetailPage* detail = shownDialog<BuildDetailPage>();
  ASSERT_NE(detail, nullptr) << toast.texts.join(u'|').toStdString();
  // The contract arrives before "修改": the estimate is a figure, not "--".
  ASSERT_TRUE(waitUntil([&] { return detail->logic()->state()->optionModel.has_value(); }, kRoundTripBoundMs));
  tap(detail->modifyButton());
  ExerciseModifyPage* modify = shownDialog<ExerciseModifyPage>();
  ASSERT_NE(modify, nullptr);
  ASSERT_TRUE(modify->logic()->state()->optionModel.has_value());
  // The new principal is taken from the order's own record, so the test follows the seed instead
  // of a figure written here.
  const QString cap = brokerOrder(id)->value("principalAppleXq").toString();
  modify->logic()->setPrincipal(cap);
  // At a limit: an average-price window depends on the time of day.
  modify->logic()->selectOrderWayType(OrderModifyState::kLimit);
  modify->logic()->setPrice(QStringLiteral("400"));
  EXPECT_NE(modify->logic()->state()->incomeText, "--");
  tap(modify->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("订单修改已提交!")); }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(brokerOrder(id)->value("principal").toString(), cap);
  EXPECT_EQ(brokerOrder(id)->value("orderPrice").toString(), "400");
}
