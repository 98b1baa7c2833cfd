/*
 * Presents the detail dialog and the two stop dialogs of an algorithmic order over an exposed
 * window and inspects their widgets. Details are parsed from small JSON texts, so the tests cover
 * the way from a server record to the labels, including absent fields and long remarks. The stop
 * dialogs get a callback, and the tests check when and how often it runs. The detail dialog also
 * registers a controller, which has to disappear together with it.
 */
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_dialogs.h"

#include "common/theme_colors.h"
#include "router/controller_registry.h"
#include "support/double_click.h"
#include "support/event_loop_wait.h"
#include "support/json_text.h"
#include "support/scoped_customer_config.h"
#include "utils/translation/texts.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"

#include <QDir>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

// The detail and stop dialogs over a real window.
class TradeAlgorithmDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Texts::setLocale(QStringLiteral("zh_CN"));
    window = std::make_unique<QWidget>();
    window->resize(1000, 700);
    window->show();
    // The dialogs are measured and clicked, which needs a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  // The window goes before the registry is cleared, and pending events run while the locale is
  // still set, so nothing left over reaches the next test.
  void TearDown() override {
    window.reset();
    ControllerRegistry::clear();
    drainEvents();
    Texts::clearLocale();
  }
  // Unreadable JSON turns into an empty detail, so a parsing error shows up as wrong label texts.
  static TradeAlgorithmDetail detailOf(const QByteArray& json) {
    return TradeAlgorithmDetail::fromJson(jsonObject(json)).value_or(TradeAlgorithmDetail());
  }

  ScopedCustomerConfig config;
  std::unique_ptr<QWidget> window;
};

TEST_F(TradeAlgorithmDialogsTest, ATriggerOrderShowsItsTriggerRowsAndOthersDoNot) {
  const TradeAlgorithmDetail trigger =
      detailOf(R"({"id":3,"algoName":"Trigger","name":"海港科技","code":"00700","num":"12000","tradeTypeName":"买",)"
               R"("trigger_condition":">=","trigger_price":"372.00","statusName":"待触发","mark":"<b>x</b>"})");
  auto* dialog = Dialog::presentNew<TradeAlgorithmDetailPage>(window.get(), trigger);
  ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
  EXPECT_EQ(dialog->panel()->width(), TradeAlgorithmDetailPage::kWidth);
  EXPECT_EQ(dialog->labelKeys(),
            (QStringList{"编号", "证券", "下单类型", "股数", "结束时间", "触发条件", "成交进度", "提交时间", "算法类型",
                         "方向", "价格", "开始时间", "触发价格", "委托进度", "状态", "备注"}));
  EXPECT_EQ(dialog->valueOf("证券")->text(), "海港科技 00700");
  EXPECT_EQ(dialog->valueOf("股数")->text(), "12,000");
  EXPECT_EQ(dialog->valueOf("触发价格")->text(), "372.00");
  // The remark contains markup. Plain text makes the label show the tags as characters rather than
  // render them in bold.
  EXPECT_EQ(dialog->valueOf("备注")->textFormat(), Qt::PlainText);
  EXPECT_EQ(dialog->valueOf("方向")->palette().color(QPalette::WindowText),
            ThemeColors::current().keys.COLOR_FB5B51_E14137);
  // The picture is for looking at; whether it could be saved is not checked.
  dialog->grab().save(QDir::temp().filePath(QStringLiteral("trade-algorithm-detail.png")));
  dialog->close();

  const TradeAlgorithmDetail twap = detailOf(R"({"algoName":"TWAP","tradeTypeName":"卖"})");
  auto* plain = Dialog::presentNew<TradeAlgorithmDetailPage>(window.get(), twap);
  // valueOf returns null for a row the dialog doesn't have, which is how the missing trigger rows
  // are recognised.
  EXPECT_FALSE(plain->valueOf("触发条件"));
  EXPECT_FALSE(plain->valueOf("触发价格"));
  EXPECT_EQ(plain->valueOf("编号")->text(), "0") << "an order without id";
  // Name and code are joined by a space, and with both absent just that space remains.
  EXPECT_EQ(plain->valueOf("证券")->text(), " ");
  EXPECT_EQ(plain->valueOf("方向")->palette().color(QPalette::WindowText), QColor::fromRgba(0xFF27BB81));
  plain->close();
}

TEST_F(TradeAlgorithmDialogsTest, ALongRemarkWrapsInsideItsColumn) {
  const QString remark = QStringLiteral("成交均价 368.216，已完成 65%，剩余数量将在结束时间前按市场成交量分批执行完毕");
  // The remark contains a percent sign, which does no harm because a single arg call fills the
  // template and its result is not scanned again.
  const TradeAlgorithmDetail order = detailOf(
      QStringLiteral(R"({"id":5,"algoName":"TWAP","name":"海港科技","code":"00700","statusName":"执行中","mark":"%1"})")
          .arg(remark)
          .toUtf8());
  auto* dialog = Dialog::presentNew<TradeAlgorithmDetailPage>(window.get(), order);
  ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
  QLabel* shown = dialog->valueOf("备注");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(), remark);
  // The label's position is relative to its own parent, so it is mapped to the panel before the
  // edges are compared.
  const QRect inPanel(shown->mapTo(dialog->panel(), QPoint(0, 0)), shown->size());
  EXPECT_LE(inPanel.right(), dialog->panel()->width()) << "the remark stays inside the dialog";
  // Measures the remark wrapped at the label's actual width; the height of 1000 merely leaves room
  // for all lines.
  const QRect needed = shown->fontMetrics().boundingRect(QRect(0, 0, shown->width(), 1000), Qt::TextWordWrap, remark);
  EXPECT_LE(needed.width(), shown->width());
  EXPECT_GE(shown->height(), needed.height()) << "every line of the remark shows";
  // Guards the test itself: the remark has to need at least two lines, otherwise the wrapping
  // would not be exercised. With a line spacing of 16 the height must exceed 31.
  EXPECT_GT(needed.height(), 2 * shown->fontMetrics().lineSpacing() - 1);
  dialog->grab().save(QDir::temp().filePath(QStringLiteral("trade-algorithm-detail-remark.png")));
}

TEST_F(TradeAlgorithmDialogsTest, TheDetailControllerLivesUntilTheDialogCloses) {
  auto* dialog = Dialog::presentNew<TradeAlgorithmDetailPage>(window.get(), detailOf(R"({"id":1})"));
  EXPECT_TRUE(ControllerRegistry::isRegistered<TradeAlgorithmDetailLogic>());
  QTest::mouseClick(dialog->titleBar()->closeButton(), Qt::LeftButton);
  // No events are run after the click, so the controller must be unregistered within the click
  // itself.
  EXPECT_FALSE(ControllerRegistry::isRegistered<TradeAlgorithmDetailLogic>());
  EXPECT_FALSE(dialog->isVisible());
  // Any other way it goes unregisters too.
  auto* again = Dialog::presentNew<TradeAlgorithmDetailPage>(window.get(), detailOf(R"({"id":1})"));
  EXPECT_TRUE(ControllerRegistry::isRegistered<TradeAlgorithmDetailLogic>());
  // Deleting the dialog skips its close button, so the destruction has to unregister the
  // controller too.
  delete again;
  EXPECT_FALSE(ControllerRegistry::isRegistered<TradeAlgorithmDetailLogic>());
}

TEST_F(TradeAlgorithmDialogsTest, ConfirmClosesAtOnceAndRunsOnceAndCloseRunsNothing) {
  int confirmed = 0;
  // Starts as true so that the later check passes only if the callback ran and found the dialog
  // hidden.
  bool visibleWhenRun = true;
  // Declared before the callback, which captures it by reference and reads it once the dialog
  // exists.
  TradeAlgorithmStopDialog* dialog = nullptr;
  dialog = Dialog::presentNew<TradeOverAndRevocation>(window.get(), [&] {
    ++confirmed;
    visibleWhenRun = dialog->isVisible();
  });
  ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
  EXPECT_EQ(dialog->panel()->width(), TradeAlgorithmStopDialog::kWidth);
  EXPECT_EQ(dialog->message()->text(), "终止并撤单后,将停止新订单的委托,并撤销尚未成交的订单,确定要终止吗?");
  EXPECT_EQ(dialog->confirmButton()->width(), 80);
  // QRect::right() is the last column inside the rectangle, hence the extra 1. A close button at
  // 100 with width 80 ends at 179, so a confirm button at 190 leaves a gap of 10.
  EXPECT_EQ(dialog->confirmButton()->x() - dialog->closeButton()->geometry().right() - 1,
            TradeAlgorithmStopDialog::kButtonGap);
  dialog->grab().save(QDir::temp().filePath(QStringLiteral("trade-algorithm-stop.png")));
  // The second click of a double click must not send a second stop.
  doubleClick(dialog->confirmButton());
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(visibleWhenRun) << "the dialog is closed before the stop is sent";

  // Counts for both dialogs below: neither the close button nor the cross in the title bar may run
  // the callback.
  int stopped = 0;
  auto* over = Dialog::presentNew<TradeAlgorithmOver>(window.get(), [&] { ++stopped; });
  EXPECT_EQ(over->titleBar()->titleLabel()->text(), "终止");
  QTest::mouseClick(over->closeButton(), Qt::LeftButton);
  EXPECT_FALSE(over->isVisible());
  auto* crossed = Dialog::presentNew<TradeAlgorithmOver>(window.get(), [&] { ++stopped; });
  QTest::mouseClick(crossed->titleBar()->closeButton(), Qt::LeftButton);
  EXPECT_FALSE(crossed->isVisible());
  EXPECT_EQ(stopped, 0);
}
