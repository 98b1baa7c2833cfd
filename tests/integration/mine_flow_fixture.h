/*
 * Drives the mine page of the real main window for tests that derive from the fixture, from
 * sign-in to choosing a capital-flow record type or filling in a withdrawal. A test calls openMine
 * first: it sets the window and page pointers that the other helpers use, and returns once the
 * first cash-flow query is answered and the loading sign is gone. The helpers then act through
 * mouse clicks and key presses and wait for the page state to follow. What the page asked of the
 * broker can be counted from the outcomes the broker keeps.
 */
#pragma once

#include "login_fixture.h"
#include "main_window_host.h"
#include "open_dialog.h"

#include "api_account/reference_data.h"
#include "api_funds/wallet_demo_data.h"
#include "api_funds/wallet_state.h"
#include "broker_clock.h"

#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/navigation_rail.h"
#include "pages/mine/pc/account/my_account_for_page.h"
#include "pages/mine/pc/account/my_account_page.h"
#include "pages/mine/pc/account/my_operation_page.h"
#include "pages/mine/pc/account/my_refresh_page.h"
#include "pages/mine/pc/account/my_title_show_page.h"
#include "pages/mine/pc/account/outline_button.h"
#include "pages/mine/pc/account/statement/mine_statement_page.h"
#include "pages/mine/pc/account/statement/statement_list_model.h"
#include "pages/mine/pc/account/statement/statement_row_delegate.h"
#include "pages/mine/pc/account/today_rate/today_rate_page.h"
#include "pages/mine/pc/account/today_rate/today_rate_state.h"
#include "pages/mine/pc/account/wallet_cells.h"
#include "pages/mine/pc/capital_flow/capital_flow_logic.h"
#include "pages/mine/pc/capital_flow/capital_flow_page.h"
#include "pages/mine/pc/capital_flow/flow_list_model.h"
#include "pages/mine/pc/capital_flow/flow_option_page.h"
#include "pages/mine/pc/finance/finance_drop_field.h"
#include "pages/mine/pc/mine_box.h"
#include "pages/mine/pc/mine_page.h"
#include "pages/mine/pc/withdraw/my_trade_with_drop_card.h"
#include "pages/mine/pc/withdraw/trade_with_drop_logic.h"
#include "pages/mine/pc/withdraw/trade_with_drop_page.h"
#include "utils/common/qd_utils.h"
#include "widgets/controls/qd_icon_button.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/dialog/date_range.h"
#include "widgets/dialog/dialog.h"
#include "widgets/form/choose_box_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

// The mine page in the real main window after a real sign-in: the overview
// of the broker's units, today's rates, every capital-flow record type and
// the statements, all through the local broker over HTTP and both sockets.
class MineFlowFixture : public LoginFixture {
 protected:
  // Dialogs and the popup layer go first and their pending events are drained while the window
  // still exists; the base fixture is torn down only after the window is destroyed.
  void TearDown() override {
    for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
    PopToastManager::instance().dismiss();
    drainEvents();
    window.reset();
    LoginFixture::TearDown();
  }

  // Signs in as `email` and shows the mine page through the rail.
  void openMine(const QString& email = demoEmail()) {
    // A failed ASSERT leaves only the function it stands in, so the result of the sign-in is
    // checked here, and a test should check HasFatalFailure() after openMine in the same way.
    signInWithSockets(email);
    ASSERT_FALSE(HasFatalFailure());
    main = showMainWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    mainLogic = ControllerRegistry::find<MainLogic>();
    ASSERT_TRUE(waitUntil([&] { return mainLogic->state()->loginType == 2 && mainLogic->state()->unitsLoaded; }));
    ASSERT_TRUE(waitUntil([&] { return mainLogic->state()->dbUser.userId.has_value(); }));
    // The rail's "我的".
    QAbstractButton* mineItem = main->rail()->item(MainState::kMine);
    ASSERT_TRUE(mineItem);
    tap(mineItem);
    mine = qobject_cast<MinePage*>(main->page(MainState::kMine));
    ASSERT_TRUE(mine);
    ASSERT_TRUE(waitUntil([&] { return mine->isVisible() && mine->tabPage(0); }));
    flow = dynamic_cast<CapitalFlowPage*>(mine->tabPage(0));
    ASSERT_TRUE(flow);
    // The spy counts only from here on, so a rowsChanged emitted while the tab was being built may
    // be missing from it.
    rows = std::make_unique<QSignalSpy>(flow->logic(), &CapitalFlowLogic::rowsChanged);
    // The first query of the tab.
    ASSERT_TRUE(
        waitUntil([&] { return flow->logic()->state()->listedType == FlowKind::kDeposit && calls(kCash) >= 1; }));
    ASSERT_TRUE(waitUntil([&] { return !loading.showing; }));
  }

  // Matches the end of the path and counts over every outcome the broker holds, including
  // openMine's own query. To measure one action, compare the count before and after it.
  int calls(const QString& path) {
    int n = 0;
    for (const RestCheckOutcome& o : core().outcomes()) n += o.path.endsWith(path) ? 1 : 0;
    return n;
  }

  // The day comes from the broker's clock, converted to this machine's time zone.
  QDate brokerToday() { return QDateTime::fromMSecsSinceEpoch(BrokerClock::of(broker()).nowMs()).date(); }

  // QPoint's null value is (0, 0), so a tap asked for at exactly that corner lands in the centre
  // instead.
  static void tap(QWidget* widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
    drainEvents();
  }

  // Nothing is cleared first: the keys are added to what the field already holds.
  static void typeInto(MyAlertFieldPage* field, const QString& keys) {
    field->field()->setFocus();
    QTest::keyClicks(field->field(), keys);
  }
  // Opens the withdrawal, chooses currency `index`, types `amount` and takes the first card.
  TradeWithDropPage* withdrawal(int index, const QString& amount) {
    // Answers null when the dialog does not open. The waits below do not fail the test, so a
    // caller should check that the model and card are set.
    tap(mine->account()->actions()->button(MyAccountLogic::Action::kWithdraw));
    TradeWithDropPage* page = openDialog<TradeWithDropPage>();
    if (!page) return nullptr;
    waitUntil([&] { return page->logic()->accountRead() && !page->logic()->state()->cardList.isEmpty(); });
    // `index` counts from 1: 1 takes the first choice, and 0 would reach before the list.
    tap(page->currencyChoices()[index - 1]->tile());
    waitUntil([&] { return page->logic()->state()->model.has_value(); });
    typeInto(page->amountField(), amount);
    tap(page->cardField());
    QWidget* layer = PopToastManager::instance().currentEntry();
    if (auto* cards = layer ? layer->findChild<MyTradeWithDropCard*>() : nullptr) cards->choose(0);
    waitUntil([&] { return page->logic()->state()->card.has_value(); });
    return page;
  }
  // Opens the record-type list; answers its texts.
  QStringList openTypeList() {
    // The list stays open afterwards, ready for chooseRow.
    tap(flow->typeBox());
    auto* list = shownTypeList();
    if (!list) return {};
    QStringList texts;
    for (int i = 0; i < list->model()->rowCount(); ++i) texts << list->model()->index(i, 0).data().toString();
    return texts;
  }
  void chooseRow(int index) {
    auto* list = shownTypeList();
    ASSERT_TRUE(list);
    // visualRect is in viewport coordinates, hence the click on the viewport; the row must already
    // be scrolled into view.
    tap(list->viewport(), list->visualRect(list->model()->index(index, 0)).center());
    ASSERT_TRUE(waitUntil([&] { return !PopToastManager::instance().isShowing(); }));
  }

  static FlowOptionPage* shownTypeList() {
    QWidget* layer = PopToastManager::instance().currentEntry();
    if (!layer) return nullptr;
    for (QWidget* child : layer->findChildren<QWidget*>())
      if (auto* list = dynamic_cast<FlowOptionPage*>(child)) return list;
    return nullptr;
  }

  static inline const QString kCash = QStringLiteral("FinanceAppAPI/charge/queryUserCashFlow");

  // Owns the main window; the plain pointers below are borrowed and null until openMine sets them.
  std::unique_ptr<QWidget> window;
  MainPage* main = nullptr;
  MainLogic* mainLogic = nullptr;
  MinePage* mine = nullptr;
  CapitalFlowPage* flow = nullptr;
  std::unique_ptr<QSignalSpy> rows;
};
