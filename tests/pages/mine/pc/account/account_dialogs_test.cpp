/*
 * Opens the statement, today's rate and fund explanation dialogs over a shown window and works
 * them with real mouse clicks. The test sets the broker's answers first, then presents a dialog,
 * waits for its logic's change signal where data is loaded, and checks sizes, texts, toasts and
 * the request sent. Closing is observed through a QPointer, which turns null once the dialog is
 * deleted, so events are drained before it is read.
 */
#include "../mine_view_fixture.h"

#include "pages/mine/pc/account/fund_page.h"
#include "pages/mine/pc/account/statement/mine_statement_logic.h"
#include "pages/mine/pc/account/statement/mine_statement_page.h"
#include "pages/mine/pc/account/statement/statement_list_model.h"
#include "pages/mine/pc/account/statement/statement_row_delegate.h"
#include "pages/mine/pc/account/today_rate/today_rate_logic.h"
#include "pages/mine/pc/account/today_rate/today_rate_page.h"
#include "pages/splash/splash_state.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

class AccountDialogsTest : public MineViewFixture {
 protected:
  static inline const QString kList = QStringLiteral("FinanceAppAPI/trade/querysettlement");
  static inline const QString kSend = QStringLiteral("FinanceAppAPI/trade/sendBill");
  static inline const QString kRates = QStringLiteral("FinanceAppAPI/trade/queryRate");

  void SetUp() override {
    MineViewFixture::SetUp();
    window->show();
  }

  // The list answer must be set before this call, since presenting the dialog leads to the
  // request. The spy is attached before the page exists, so that no signal is missed, and the wait
  // ends at exactly one listChanged; the spy is local and later signals are not counted.
  MineStatementPage* openStatements() {
    auto* logic = new MineStatementLogic();
    QSignalSpy listed(logic, &MineStatementLogic::listChanged);
    auto* dialog = new MineStatementPage(window.get(), logic);
    dialog->present();
    EXPECT_TRUE(waitUntil([&] { return listed.count() == 1; }));
    drainEvents();
    return dialog;
  }
};

namespace {

TEST_F(AccountDialogsTest, StatementsShowTheirRowsUnderALineAndSendTheTappedOne) {
  answer(kList, QJsonArray{QJsonObject{{"date", "2023-11-14"}, {"name", "a"}},
                           QJsonObject{{"date", "2023-11-13"}, {"name", "b"}},
                           QJsonObject{{"date", "2023-11-10"}, {"name", "c"}}});
  // A null data value is enough for the send request to count as successful: the toast below
  // appears without any content in the reply.
  answer(kSend, QJsonValue::Null);
  MineStatementPage* dialog = openStatements();
  EXPECT_EQ(dialog->panel()->size(), QSize(360, 480));
  EXPECT_EQ(dialog->separator()->height(), 1);
  EXPECT_EQ(dialog->note()->height(), 30);
  EXPECT_EQ(dialog->model()->rowCount(), 3);
  render(dialog, QStringLiteral("statements"));
  // Index 2 is the third row, dated 2023-11-10. A middle or first row would not be told apart from
  // a wrong default as clearly, so the date in the request body proves which row was tapped. Both
  // rectangles are in viewport coordinates, as is the click.
  const QRect row = dialog->list()->visualRect(dialog->model()->index(2, 0));
  QTest::mouseClick(dialog->list()->viewport(), Qt::LeftButton, {}, StatementRowDelegate::sendRect(row).center());
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  EXPECT_EQ(body(kSend).value("date").toString(), QStringLiteral("2023-11-10"));
  EXPECT_EQ(toasts.texts.last(), QStringLiteral("结单已发送至您的邮箱"));
}

// More rows than the list holds: the vertical bar takes its room from the
// rows, every "发送" stays clear of it and no horizontal bar shows.
TEST_F(AccountDialogsTest, ALongStatementListKeepsEverySendButtonBesideTheScrollBar) {
  QJsonArray rows;
  // The day is padded to two digits with zeros, so 3 gives "2023-11-03" and 28 gives "2023-11-28".
  for (int day = 1; day <= 28; ++day)
    rows.append(QJsonObject{{"date", QStringLiteral("2023-11-%1").arg(day, 2, 10, QLatin1Char('0'))}, {"name", "s"}});
  answer(kList, rows);
  MineStatementPage* dialog = openStatements();
  QListView* list = dialog->list();
  ASSERT_TRUE(list->verticalScrollBar()->isVisible());
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
  const QRect row = list->visualRect(dialog->model()->index(0, 0));
  // The viewport is what remains beside the vertical bar. A row exactly that wide needs no
  // horizontal scrolling, and a send rectangle inside it cannot lie under the bar.
  EXPECT_EQ(row.width(), list->viewport()->width());
  EXPECT_TRUE(list->viewport()->rect().contains(StatementRowDelegate::sendRect(row)));
  render(dialog, QStringLiteral("statements-long"));
}

TEST_F(AccountDialogsTest, AnEmptyStatementListHasNoLineAndTheEnglishNoteIsTaller) {
  answer(kList, QJsonArray());
  // The locale is switched before the dialog is built, so that the note is created with the
  // English text and its height of 50 instead of 30.
  Texts::setLocale(QStringLiteral("en_US"));
  MineStatementPage* dialog = openStatements();
  EXPECT_EQ(dialog->separator()->height(), 0);
  EXPECT_EQ(dialog->note()->height(), 50);
  EXPECT_TRUE(toasts.texts.isEmpty());
  render(dialog, QStringLiteral("statements-en-empty"));
}

TEST_F(AccountDialogsTest, AStatementReplyAfterTheDialogClosedTouchesNothing) {
  answer(kList, QJsonArray{QJsonObject{{"date", "2023-11-14"}, {"name", "a"}}});
  // The broker now holds back the list reply until release() is called, which lets the dialog be
  // closed while its request is still open.
  core->setSwitch(kList, RestSwitch::held());
  auto* dialog = new MineStatementPage(window.get());
  dialog->present();
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(kList) == 1; }));
  QPointer<MineStatementPage> guard(dialog);
  QTest::mouseClick(dialog->titleBar()->closeButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_TRUE(guard.isNull());
  // The result 1 confirms that the reply was still held when the page was already deleted, so it
  // really arrives late.
  EXPECT_EQ(core->release(kList), 1);
  ASSERT_TRUE(waitUntil([&] { return !loading.showing; }));
  drainEvents();
  EXPECT_TRUE(toasts.texts.isEmpty());
}

TEST_F(AccountDialogsTest, TodaysRatesShowEightRowsAsReceived) {
  // Only two rates are answered. They land in rows 0 and 7 by name, not by position, and a row
  // without an answer, such as 3, shows "0.0". Values stay text, so "7.12300" keeps its trailing
  // zeros.
  answer(kRates, QJsonArray{QJsonObject{{"name", "RATE_CNY_HKD_STOCK_SELL"}, {"value", "1.0788"}},
                            QJsonObject{{"name", "RATE_USD_CNY_STOCK_BUY"}, {"value", "7.12300"}}});
  // The logic receives a bare pointer to this local object, so the dialog has to be finished with
  // before the test returns.
  SplashState splash;
  auto* logic = new TodayRateLogic(new TodayRateState(), &splash);
  QSignalSpy shown(logic, &TodayRateLogic::rowsChanged);
  auto* dialog = new TodayRatePage(window.get(), logic);
  dialog->present();
  ASSERT_TRUE(waitUntil([&] { return shown.count() == 1; }));
  EXPECT_EQ(dialog->rowLabel(0)->text(), QStringLiteral("CNY/HKD客户卖出汇率"));
  EXPECT_EQ(dialog->rowValue(0)->text(), QStringLiteral("1.0788"));
  EXPECT_EQ(dialog->rowValue(7)->text(), QStringLiteral("7.12300"));
  EXPECT_EQ(dialog->rowValue(3)->text(), QStringLiteral("0.0"));
  EXPECT_EQ(dialog->panel()->width(), 360);
  render(dialog, QStringLiteral("rates"));
  // A tap beside the box leaves the dialog open.
  QPointer<TodayRatePage> guard(dialog);
  // The dialog widget reaches beyond its panel, so the point (5, 5) near its corner counts as
  // outside the box. This dialog ignores such a tap and closes by its button, unlike the fund
  // explanation.
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
  drainEvents();
  EXPECT_FALSE(guard.isNull());
  QTest::mouseClick(dialog->knownButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_TRUE(guard.isNull());
}

TEST_F(AccountDialogsTest, TheFundFieldExplanationClosesOnATapOutside) {
  auto* dialog = new FundPage(window.get());
  dialog->present();
  drainEvents();
  EXPECT_EQ(dialog->panel()->width(), 520);
  // The comparison is by exact characters: the sign between the two words is the full-width "－",
  // not an ASCII hyphen.
  EXPECT_EQ(dialog->explanation(12)->text(), QStringLiteral("总入金－总出金"));
  render(dialog, QStringLiteral("fund-fields"));
  QPointer<FundPage> guard(dialog);
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
  drainEvents();
  EXPECT_TRUE(guard.isNull());
}

// The English explanations are longer: at the Chinese 520 px most took three
// lines and the dialog (740 high) stuck out of a 700-high window.
TEST_F(AccountDialogsTest, TheEnglishFundFieldExplanationFitsAWindow700High) {
  Texts::setLocale(QStringLiteral("en_US"));
  auto* dialog = new FundPage(window.get());
  dialog->present();
  drainEvents();
  EXPECT_LE(dialog->panel()->height(), 700);
  // A label fits on one line when the advance of its whole text is no wider than its contents
  // rectangle. The row's text is printed on failure, because the row number alone would not be
  // shown.
  for (int row = 0; row < FundPage::kRows; ++row) {
    const QLabel* label = dialog->label(row);
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
        << label->text().toStdString() << " on one line";
  }
  dialog->close();
}

}  // namespace
