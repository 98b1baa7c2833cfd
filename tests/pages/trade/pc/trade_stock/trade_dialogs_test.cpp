/*
 * Opens the order confirmation, the plain question and the quantity warning over a test window and
 * drives them with clicks and keys. A dialog is built on the fixture's window, shown with
 * present(), acted on, then judged by its labels, its geometry and the shared counter `confirms`,
 * which the confirm callbacks raise. Where a dialog may be gone after it closes, the tests hold it
 * by QPointer instead of a raw pointer.
 */
#include "customers/customer_config_manager.h"
#include "pages/trade/pc/trade_stock/trade_confirm.h"
#include "pages/trade/pc/trade_stock/trade_dialog.h"
#include "pages/trade/pc/trade_stock/trade_num_warn.h"
#include "support/double_click.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/widget_test_window.h"

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// The texts come in already formatted, and the tests expect them back character for character. The
// figures agree with each other: 1,000 at 368.40 makes 368,400.00.
TradeDialogInfo confirmLimitBuy() {
  TradeDialogInfo info;
  info.typeIndex = 0;
  info.typeName = QStringLiteral("限价单");
  info.stockName = QStringLiteral("海港科技");
  info.stockCode = QStringLiteral("00700");
  info.sideText = QStringLiteral("（买）");
  info.priceText = QStringLiteral("368.40");
  info.numText = QStringLiteral("1,000");
  info.amountText = QStringLiteral("368,400.00 HKD");
  return info;
}

// Starts from the limit buy, so price, number and amount stay the same. Type 3 is the one used
// here with a condition and a trigger price.
TradeDialogInfo confirmTriggerSell() {
  TradeDialogInfo info = confirmLimitBuy();
  info.typeIndex = 3;
  info.typeName = QStringLiteral("Trigger");
  info.sideText = QStringLiteral("（卖）");
  info.conditionText = QStringLiteral("大于等于");
  info.triggerPriceText = QStringLiteral("370.00");
  return info;
}

// The null check comes first because a closed dialog may already be deleted, which clears the
// QPointer. Deleted and merely hidden both count as not shown.
bool dialogShown(const QPointer<QDialog>& dialog) { return !dialog.isNull() && dialog->isVisible(); }

}  // namespace

class TradeDialogsTest : public ::testing::Test {
 protected:
  // The locale is pinned before a dialog is built, since the tests compare Chinese texts.
  void SetUp() override {
    CustomerConfigManager::init();
    Texts::setLocale(QStringLiteral("zh_CN"));
    window = makeTestWindow();
  }
  // Some tests end with dialogs still open, such as the confirmation that stays up after
  // confirming. They are closed and their events drained here, while the window and the counter
  // their callbacks use still exist.
  void TearDown() override {
    for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
    drainEvents();
    Texts::clearLocale();
  }

  // Exposure is checked with EXPECT because googletest's ASSERT macros cannot be used in a
  // function that returns a value.
  TradeConfirm* openConfirm(const TradeDialogInfo& info, QColor side = QColor::fromRgba(TradeConfirm::kBuyColor)) {
    auto* dialog = new TradeConfirm(
        window.get(), info, [this] { ++confirms; }, side);
    dialog->present();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    return dialog;
  }

  std::unique_ptr<QWidget> window;
  int confirms = 0;
};

// Three order types in turn: type 0 shows neither extra row, type 1 adds the algorithm row, and
// type 3 adds the condition and trigger price as well.
TEST_F(TradeDialogsTest, ConfirmRowsFollowTheOrderType) {
  TradeConfirm* limit = openConfirm(confirmLimitBuy());
  EXPECT_EQ(limit->panel()->width(), TradeConfirm::kWidth);
  EXPECT_EQ(limit->titleBar()->titleLabel()->text(), "交易确认");
  EXPECT_EQ(limit->securityLabel()->text(), "海港科技 00700");
  EXPECT_EQ(limit->sideLabel()->text(), "（买）");
  EXPECT_EQ(limit->sideLabel()->palette().color(QPalette::WindowText), QColor::fromRgba(0xFFFB5B51));
  EXPECT_EQ(limit->priceLabel()->text(), "368.40");
  EXPECT_EQ(limit->numLabel()->text(), "1,000");
  EXPECT_EQ(limit->amountLabel()->text(), "368,400.00 HKD");
  // A row that does not apply is reported as a null label, not a hidden one, so callers must check
  // before using it.
  EXPECT_EQ(limit->algoTypeLabel(), nullptr);
  EXPECT_EQ(limit->conditionLabel(), nullptr);
  limit->close();

  TradeDialogInfo twap = confirmLimitBuy();
  twap.typeIndex = 1;
  twap.typeName = QStringLiteral("TWAP");
  TradeConfirm* algo = openConfirm(twap);
  ASSERT_NE(algo->algoTypeLabel(), nullptr);
  EXPECT_EQ(algo->algoTypeLabel()->text(), "TWAP");
  EXPECT_EQ(algo->conditionLabel(), nullptr);
  algo->close();

  TradeConfirm* trigger = openConfirm(confirmTriggerSell(), QColor::fromRgba(TradeConfirm::kSellColor));
  // ASSERT stops the test here, as the lines below dereference both labels.
  ASSERT_NE(trigger->algoTypeLabel(), nullptr);
  ASSERT_NE(trigger->conditionLabel(), nullptr);
  EXPECT_EQ(trigger->conditionLabel()->text(), "大于等于");
  EXPECT_EQ(trigger->triggerPriceLabel()->text(), "370.00");
  EXPECT_EQ(trigger->sideLabel()->palette().color(QPalette::WindowText), QColor::fromRgba(0xFF00BD9A));
  // The rows lie top to bottom in the order the dialog lists them.
  EXPECT_LT(trigger->sideLabel()->y(), trigger->algoTypeLabel()->y());
  EXPECT_LT(trigger->algoTypeLabel()->y(), trigger->priceLabel()->y());
  // Price and number share one row, hence equal tops where the other rows are strictly ordered.
  EXPECT_EQ(trigger->priceLabel()->y(), trigger->numLabel()->y());
  EXPECT_LT(trigger->priceLabel()->y(), trigger->amountLabel()->y());
  EXPECT_LT(trigger->amountLabel()->y(), trigger->conditionLabel()->y());
  EXPECT_LT(trigger->conditionLabel()->y(), trigger->confirmButton()->y());
}

// The keys are tried both before and after the click: the count must stay 0 first, then stay 1.
TEST_F(TradeDialogsTest, ConfirmActsOnceUnderADoubleClickAndReturnPressesNothing) {
  TradeConfirm* dialog = openConfirm(confirmLimitBuy());
  // Qt reports the main Return key and the keypad's Enter as different keys, so both are sent.
  QTest::keyClick(dialog, Qt::Key_Return);
  QTest::keyClick(dialog, Qt::Key_Enter);
  drainEvents();
  EXPECT_EQ(confirms, 0);
  EXPECT_TRUE(dialog->isVisible());

  doubleClick(dialog->confirmButton());
  QTest::keyClick(dialog, Qt::Key_Return);
  drainEvents();
  EXPECT_EQ(confirms, 1);
  // Confirming leaves closing to the opener.
  EXPECT_TRUE(dialog->isVisible());
  // The dialog is still open after confirming, so the disabled button is what keeps further clicks
  // from placing the order again.
  EXPECT_FALSE(dialog->confirmButton()->isEnabled());
}

// One QPointer serves both dialogs in turn. The cancel button is tried on the confirmation and the
// cross on the question, and neither may raise the counter.
TEST_F(TradeDialogsTest, CancelAndCrossCloseWithoutConfirming) {
  QPointer<QDialog> dialog = openConfirm(confirmLimitBuy());
  tap(static_cast<TradeConfirm*>(dialog.data())->cancelButton());
  EXPECT_FALSE(dialogShown(dialog));
  auto* question = new TradeDialog(window.get(), "撤单", "确定撤单吗?", [this] { ++confirms; });
  question->present();
  dialog = question;
  tap(question->titleBar()->closeButton());
  EXPECT_FALSE(dialogShown(dialog));
  EXPECT_EQ(confirms, 0);
}

// All three dialogs are open at once and are closed oldest first, so the earlier ones are tested
// while later ones are still up.
TEST_F(TradeDialogsTest, AClickBesideLeavesEachDialogOpenAndEscapeClosesItUnconfirmed) {
  QList<QPointer<QDialog>> dialogs;
  dialogs << openConfirm(confirmLimitBuy());
  auto* question = new TradeDialog(window.get(), "平仓", "确定平仓吗?", [this] { ++confirms; });
  question->present();
  dialogs << question;
  auto* warning = new TradeNumWarn(window.get(), 30000);
  warning->present();
  dialogs << warning;
  for (const QPointer<QDialog>& dialog : dialogs) {
    // A point 3 px in from the dialog's top left corner, meant to miss the panel.
    tap(dialog, QPoint(3, 3));
    drainEvents();
    EXPECT_TRUE(dialogShown(dialog));
    // Each has a close button: Escape does what it does.
    QTest::keyClick(dialog, Qt::Key_Escape);
    drainEvents();
    EXPECT_FALSE(dialogShown(dialog));
  }
  EXPECT_EQ(confirms, 0);
}

TEST_F(TradeDialogsTest, QuestionRunsItsActionOnceAndWarningCloses) {
  auto* question = new TradeDialog(window.get(), "平仓", "确定全部平仓吗?", [this] { ++confirms; });
  question->present();
  EXPECT_EQ(question->panel()->size(), QSize(TradeDialog::kWidth, TradeDialog::kHeight));
  // The alignment also carries vertical flags, so the horizontal one is masked out before
  // comparing.
  EXPECT_EQ(question->message()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  doubleClick(question->confirmButton());
  EXPECT_EQ(confirms, 1);

  QPointer<QDialog> warning = new TradeNumWarn(window.get(), 30000);
  static_cast<TradeNumWarn*>(warning.data())->present();
  // This raw pointer is only for use while the warning is open; the check after the tap goes
  // through the QPointer.
  auto* warn = static_cast<TradeNumWarn*>(warning.data());
  EXPECT_EQ(warn->panel()->size(), QSize(TradeNumWarn::kWidth, TradeNumWarn::kHeight));
  EXPECT_EQ(warn->titleBar()->titleLabel()->text(), "提示");
  // The limit given to the constructor, 30000, must appear in the sentence.
  EXPECT_EQ(warn->message()->text(), "单笔子订单超过30000股上限，请减少数量或增长委托时间！");
  tap(warn->confirmButton());
  EXPECT_FALSE(dialogShown(warning));
}

TEST_F(TradeDialogsTest, NamesAndCodesAreShownAsText) {
  TradeDialogInfo info = confirmLimitBuy();
  info.stockName = QStringLiteral("<b>Acme</b>");
  info.stockCode = QStringLiteral("<i>1</i>");
  TradeConfirm* dialog = openConfirm(info);
  // A QLabel left on automatic format would draw such a name as bold text. Comparing text() alone
  // would not notice, because it returns the source string either way.
  EXPECT_EQ(dialog->securityLabel()->textFormat(), Qt::PlainText);
  EXPECT_EQ(dialog->securityLabel()->text(), "<b>Acme</b> <i>1</i>");
  EXPECT_EQ(dialog->amountLabel()->textFormat(), Qt::PlainText);
  auto* question = new TradeDialog(window.get(), "<b>t</b>", "<img src=x>", [] {});
  question->present();
  EXPECT_EQ(question->message()->textFormat(), Qt::PlainText);
}

// The trigger sell is used because it fills every optional row, giving the English captions the
// most to fit.
TEST_F(TradeDialogsTest, ALongAmountIsCutAfterThreeLinesAndEnglishFits) {
  Texts::setLocale(QStringLiteral("en_US"));
  TradeDialogInfo info = confirmTriggerSell();
  info.amountText = QString(400, QLatin1Char('9')) + QStringLiteral(" HKD");
  TradeConfirm* dialog = openConfirm(info);
  EXPECT_EQ(dialog->titleBar()->titleLabel()->text(), "Trading confirm");
  const QString amount = dialog->amountLabel()->text();
  // Two line breaks make three lines, so 400 digits must be cut and the last line ends in "…".
  EXPECT_LE(amount.count(QLatin1Char('\n')), 2);
  EXPECT_TRUE(amount.endsWith(QChar(0x2026))) << amount.toStdString();
  EXPECT_EQ(dialog->panel()->width(), TradeConfirm::kWidth);
  for (QLabel* label : dialog->panel()->findChildren<QLabel*>()) {
    EXPECT_LE(label->geometry().right(), TradeConfirm::kWidth) << label->text().toStdString();
  }
}
