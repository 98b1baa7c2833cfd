/*
 * Tests the exercise dialog through its widgets: a contract is opened over a test window, the
 * fields are typed into and the buttons clicked, then labels, open dialogs and recorded requests
 * are compared. Typing reaches the controller, whose estimate comes back to the income label, and
 * the chosen way decides which row is visible. Events are drained after steps whose effect arrives
 * through the event loop. Saved images are only for looking at.
 */
#include "pages/trade/pc/trade_options/exercise/exercise_order_page.h"
#include "pages/trade/pc/trade_options/exercise/exercise_order_logic.h"
#include "pages/trade/pc/trade_options/option_fixture.h"
#include "pages/trade/pc/trade_options/option_trade/contract_samples.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/time_picker_dialog.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/widget_test_window.h"

#include <QDir>
#include <QLabel>

using namespace ContractSamples;

class ExerciseOrderPageTest : public OptionFixture {
 protected:
  void SetUp() override {
    OptionFixture::SetUp();
    window = makeTestWindow(900, 700);
  }
  void TearDown() override {
    // The toast and the open dialogs are closed and their events drained while the parent window
    // still exists; only then are the window and the fixture's state torn down.
    PopToastManager::instance().dismiss();
    for (Dialog* d : Dialog::openDialogs()) d->close();
    drainEvents();
    window.reset();
    OptionFixture::TearDown();
  }
  ExerciseOrderPage* open(const QJsonObject& json = contract(9101)) {
    dialog = ExerciseOrderPage::open(window.get(), *OptionsPositionInfo::fromJson(json), recordingServices());
    // Lets pending show and layout events run before a test reads or clicks the dialog.
    drainEvents();
    return dialog;
  }
  void save(const QString& name) {
    drainEvents();
    dialog->panel()->grab().save(QDir::temp().filePath("option-exercise-" + name + ".png"));
  }

  std::unique_ptr<QWidget> window;
  // A plain pointer to the latest dialog. After a close it must not be used until open() has set
  // it again.
  ExerciseOrderPage* dialog = nullptr;
};

TEST_F(ExerciseOrderPageTest, ShowsTheContractAndTheEstimateAsTheUserTypes) {
  open();
  EXPECT_EQ(dialog->valueOf("订单类型"), "行权");
  EXPECT_EQ(dialog->valueOf("标的"), "海港科技 00700");
  EXPECT_EQ(dialog->valueOf("类型"), "看涨");
  EXPECT_EQ(dialog->valueOf("结构"), "8080");
  EXPECT_EQ(dialog->valueOf("可行权名义本金"), "1,250,000 HKD");
  // Without a notional there is no estimate, but the currency is shown all the same.
  EXPECT_EQ(dialog->incomeLabel()->text(), "-- HKD");
  EXPECT_EQ(dialog->priceField()->field()->text(), "9.5");
  QTest::keyClicks(dialog->principalField()->field(), "1000000");
  EXPECT_EQ(dialog->principalField()->field()->text(), "1,000,000");
  EXPECT_EQ(dialog->incomeLabel()->text(), "150,000.00 HKD");
  // Emptied first, or the typed digits would be added to the prefilled 9.5.
  dialog->priceField()->field()->clear();
  QTest::keyClicks(dialog->priceField()->field(), "12.345");  // the third decimal is refused
  EXPECT_EQ(dialog->priceField()->field()->text(), "12.34");
  // With S0 10 and K 8, 1,000,000 × (2 + 0.8 × 2.34) / 10 = 387,200, so the estimate uses the
  // accepted 12.34 and not the typed 12.345.
  EXPECT_EQ(dialog->incomeLabel()->text(), "387,200.00 HKD");
  save("limit");

  // A put shows "看跌".
  dialog->close();
  open(with(contract(9102), "mType", 2));
  EXPECT_EQ(dialog->valueOf("类型"), "看跌");
}

TEST_F(ExerciseOrderPageTest, TheWayChoosesTheSeventhRow) {
  open();
  dialog->showWayChoices();
  drainEvents();
  // The popup is looked up under the window, not under the dialog. Its row 1 is the average way.
  auto* pop = window->findChild<AlgoSelectPop*>();
  ASSERT_TRUE(pop);
  QTest::mouseClick(pop->row(1), Qt::LeftButton);
  drainEvents();
  // isVisibleTo() asks whether the label would show within the dialog, whatever the state of the
  // windows above it.
  EXPECT_TRUE(dialog->startLabel()->isVisibleTo(dialog));
  EXPECT_FALSE(dialog->priceField()->isVisibleTo(dialog));
  EXPECT_EQ(dialog->startLabel()->text(), "10:15");
  EXPECT_EQ(dialog->endLabel()->text(), "15:55");
  save("average");
  QTest::mouseClick(dialog->startLabel(), Qt::LeftButton);
  drainEvents();
  // The picker was opened last, so it is the last entry. It is closed without confirming, which
  // leaves the window's times alone.
  EXPECT_TRUE(dynamic_cast<TimePickerDialog*>(Dialog::openDialogs().last()));
  Dialog::openDialogs().last()->close();
  drainEvents();
  dialog->logic()->selectOrderWay(ExerciseOrderState::kMarket);
  drainEvents();
  EXPECT_FALSE(dialog->startLabel()->isVisibleTo(dialog));
  // The market way hides the income row as well as the time window.
  EXPECT_FALSE(dialog->incomeLabel()->isVisibleTo(dialog));
}

TEST_F(ExerciseOrderPageTest, ConfirmSendsAndCloseUnregisters) {
  open();
  // The whole cap is a valid amount, and the price is already filled with the contract's current
  // one, so one field is enough to confirm.
  QTest::keyClicks(dialog->principalField()->field(), "1250000");
  QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
  QList<Call> sent = take("order");
  ASSERT_EQ(sent.size(), 1);
  sent[0].answer(ok());
  drainEvents();
  // The accepted order has closed the dialog, so the pointer is stale from here until the open()
  // below.
  EXPECT_TRUE(Dialog::openDialogs().isEmpty());
  EXPECT_EQ(contractReloads, 1);
  EXPECT_FALSE(ControllerRegistry::isRegistered<ExerciseOrderLogic>());

  open();
  // Cancelling leaves the registry as empty as a successful order does, but sends no request.
  QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_TRUE(Dialog::openDialogs().isEmpty());
  EXPECT_FALSE(ControllerRegistry::isRegistered<ExerciseOrderLogic>());
  EXPECT_TRUE(take("order").isEmpty());
}
