/*
 * Checks withdrawals, currency exchanges and institution transfers from both ends: the requests
 * the local broker counted, and the dialogs, toasts and figures on screen. Every test calls
 * openMine() first, because hkdAvailable() and the action buttons depend on the signed-in main
 * window. A test fills in and submits a dialog, waits for it to close or for a toast, and then
 * takes the final call count, so that a second request from a double click would show up in it.
 */
#include "mine_flow_fixture.h"

#include "api_account/demo_users.h"
#include "api_funds/money_book.h"
#include "api_trade/trade_book.h"
#include "pages/mine/pc/exchange/exchange_logic.h"
#include "pages/mine/pc/exchange/exchange_page.h"
#include "pages/mine/pc/finance/finance_drop_field.h"
#include "pages/mine/pc/transfer/my_transfer_logic.h"
#include "pages/mine/pc/transfer/my_transfer_page.h"
#include "pages/mine/pc/transfer/my_transfer_pop_page.h"
#include "pages/mine/pc/transfer/transfer_fx_page.h"
#include "pages/mine/pc/withdraw/cash_fx_page.h"
#include "pages/mine/pc/withdraw/my_trade_with_drop_card.h"
#include "pages/mine/pc/withdraw/trade_with_drop_logic.h"
#include "pages/mine/pc/withdraw/trade_with_drop_page.h"
#include "support/double_click.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/form/choose_box_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"

namespace {

const QString kFlowWithdraw = QStringLiteral("FinanceAppAPI/charge/withdrawal");
const QString kFlowExchange = QStringLiteral("FinanceAppAPI/charge/exchangeCurrency");
const QString kFlowTransfer = QStringLiteral("FinanceAppAPI/organ/innerTransefer");

}  // namespace

// The money dialogs of the overview in the real main window after a real
// sign-in, against the local broker: requests sent once, the broker's
// refusals shown, and its asset push and pending rows reaching the
// overview and the capital flow.
class MoneyFlowTest : public MineFlowFixture {
 protected:
  // Reads the state anew at each call, so a wait that uses it sees the figure change when the
  // broker's push lands.
  double hkdAvailable() const { return mainLogic->state()->stockUnitAssetInfoHKD.fycash; }
};

TEST_F(MoneyFlowTest, AWithdrawalWithoutPenaltyIsSentOnceAndShowsInTheOverviewAndTheFlow) {
  openMine();
  ASSERT_FALSE(HasFatalFailure());
  // Taken before the withdrawal for the drop check below: from 20,000.00 the figure must fall
  // below 19,000.01. A withdrawal of 1,000 gives 19,000.00, and the spare cent absorbs rounding in
  // double.
  const double before = hkdAvailable();
  TradeWithDropPage* page = withdrawal(1, QStringLiteral("1000"));
  ASSERT_TRUE(page);
  // With no interest, submit sends straight away; the withdrawal(2, ...) of the next test has to
  // pass through a CashFxPage first.
  EXPECT_EQ(page->logic()->state()->model->interest, 0);
  // A double click: two clicks before any reply can arrive.
  doubleClick(page->submitButton());
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("提交成功")); }));
  EXPECT_TRUE(waitUntil([&] { return Dialog::openDialogs().isEmpty(); }));
  EXPECT_EQ(calls(kFlowWithdraw), 1);
  // The broker's asset push brings the overview the lower figure.
  EXPECT_TRUE(waitUntil([&] { return hkdAvailable() < before - 999.99; }));
  EXPECT_TRUE(waitUntil(
      [&] { return mine->account()->columns()->valueText(0, 1) == QDUtils::formatMoney(hkdAvailable(), 2); }));

  // The capital flow's withdrawals list the pending row first.
  openTypeList();
  chooseRow(1);
  const int replaced = int(rows->count());
  tap(flow->queryButton());
  ASSERT_TRUE(waitUntil([&] { return rows->count() > replaced; }));
  ASSERT_GT(flow->model()->rowCount(), 0);
  EXPECT_EQ(flow->logic()->state()->modelList.first().statusStr, QStringLiteral("审核中"));
}

TEST_F(MoneyFlowTest, AWithdrawalWithPenaltyAsksFirstAndSendsOnce) {
  openMine();
  ASSERT_FALSE(HasFatalFailure());
  TradeWithDropPage* page = withdrawal(2, QStringLiteral("100"));
  ASSERT_TRUE(page);
  tap(page->submitButton());
  CashFxPage* confirm = openDialog<CashFxPage>();
  ASSERT_TRUE(confirm);
  // Submit alone must send nothing; the request waits for the confirmation.
  EXPECT_EQ(calls(kFlowWithdraw), 0);
  // A double click: two clicks before any reply can arrive.
  doubleClick(confirm->submitButton());
  ASSERT_TRUE(waitUntil([&] { return Dialog::openDialogs().isEmpty(); }));
  EXPECT_EQ(calls(kFlowWithdraw), 1);
  EXPECT_TRUE(toast.texts.contains(QStringLiteral("提交成功")));
}

TEST_F(MoneyFlowTest, AnExchangeIsAcceptedAndOneOverTheBrokersAvailableIsRefusedKeepingItsInput) {
  openMine();
  ASSERT_FALSE(HasFatalFailure());
  tap(mine->account()->actions()->button(MyAccountLogic::Action::kExchange));
  ExchangePage* page = openDialog<ExchangePage>();
  ASSERT_TRUE(page);
  tap(page->outChoices()[0]->tile());
  tap(page->inChoices()[2]->tile());
  typeInto(page->amountField(), QStringLiteral("500"));
  tap(page->submitButton());
  ASSERT_TRUE(waitUntil([&] { return Dialog::openDialogs().isEmpty(); }));
  EXPECT_EQ(calls(kFlowExchange), 1);

  // The broker holds more meanwhile than the overview knows: it refuses.
  tap(mine->account()->actions()->button(MyAccountLogic::Action::kExchange));
  page = openDialog<ExchangePage>();
  ASSERT_TRUE(page);
  tap(page->outChoices()[0]->tile());
  tap(page->inChoices()[1]->tile());
  const QString all = page->availableLabel()->text();
  // The label was read before this call, so the typed amount is now 100 above what the broker
  // accepts: if the label says 19,500.00, the broker's limit is 19,400.00. Reading the label later
  // could pick up the lower figure, and the refusal would not be reached.
  TradeBook::of(broker()).withhold(DemoAccount::kUserId, QStringLiteral("HKD"), 100);
  // The label groups its digits, so the commas are removed before typing. The field puts them
  // back, which is why its text can equal the label's again after the refusal.
  typeInto(page->amountField(), QString(all).remove(QLatin1Char(',')));
  // Drops the toasts of the first exchange, so that first() below is the refusal.
  toast.texts.clear();
  tap(page->submitButton());
  ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }));
  EXPECT_TRUE(toast.texts.first().contains(QStringLiteral("可用本金"))) << toast.texts.first().toStdString();
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(page->amountField()->text(), all);
  // One accepted and one refused: the second request did reach the broker, so the refusal is not a
  // check made by the dialog alone.
  EXPECT_EQ(calls(kFlowExchange), 2);
}

TEST_F(MoneyFlowTest, TheInstitutionTransfersWithThePenaltyConfirmation) {
  openMine(QString::fromLatin1(DemoUsers::kOrganEmail));
  ASSERT_FALSE(HasFatalFailure());
  tap(mine->account()->actions()->button(MyAccountLogic::Action::kTransfer));
  MyTransferPage* page = openDialog<MyTransferPage>();
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitUntil([&] { return page->logic()->state()->accounts.size() == 12; }));
  // Opens the account list for the source or the target, picks a row and waits until the popup is
  // gone. Without that wait the next call could get the closing popup from currentEntry() instead
  // of its own.
  const auto chooseAccount = [&](bool source, int row) {
    page->transferClick(source);
    QWidget* layer = PopToastManager::instance().currentEntry();
    auto* list = layer ? layer->findChild<MyTransferPopPage*>() : nullptr;
    ASSERT_TRUE(list);
    EXPECT_EQ(list->height(), 300);
    list->choose(row);
    ASSERT_TRUE(waitUntil([&] { return !PopToastManager::instance().isShowing(); }));
  };
  // Rows 0 and 1 are the accounts the request must name as 4801 and 4802.
  chooseAccount(true, 0);
  chooseAccount(false, 1);
  tap(page->currencyChoices()[0]->tile());
  // The amount is typed only once the figure for the chosen account and currency shows; 5,000 lies
  // within its 20,000.
  ASSERT_TRUE(waitUntil([&] { return page->transferableLabel()->text() == QStringLiteral("20,000.00"); }));
  typeInto(page->amountField(), QStringLiteral("5000"));
  tap(page->submitButton());
  TransferFxPage* confirm = openDialog<TransferFxPage>();
  ASSERT_TRUE(confirm);
  // A double click: two clicks before any reply can arrive.
  doubleClick(confirm->submitButton());
  ASSERT_TRUE(waitUntil([&] { return Dialog::openDialogs().isEmpty(); }));
  EXPECT_EQ(calls(kFlowTransfer), 1);
  const OrderedJsonMap sent = core().lastOutcome(kFlowTransfer)->params;
  EXPECT_TRUE(sent.value("userid").isNull());
  EXPECT_EQ(sent.value("sourceid").toString(), QStringLiteral("4801"));
  EXPECT_EQ(sent.value("targetid").toString(), QStringLiteral("4802"));
}
