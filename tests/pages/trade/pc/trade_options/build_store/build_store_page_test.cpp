/*
 * Works the order dialog through its widgets in a shown window: the tests type, tap and pick, then
 * compare label texts, open dialogs and recorded requests. The page is opened by its own static
 * function, which also brings its controller into being, and tests reach that controller through
 * the page when a step needs no click. Closing may hide the page before it is deleted, so the page
 * is held by a guarded pointer and waits accept either state. Images of the panel are written to
 * the temp folder for looking at and are not compared.
 */
#include "pages/trade/pc/trade_options/build_store/build_store_page.h"
#include "pages/trade/pc/trade_options/build_store/build_store_logic.h"
#include "pages/trade/pc/trade_options/option_fixture.h"
#include "pages/trade/pc/trade_options/widget/custom_ruvo_dialog.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "utils/eventbus/display_changes.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/dialog/time_picker_dialog.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/widget_test_window.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>

class BuildStorePageTest : public OptionFixture {
 protected:
  void SetUp() override {
    OptionFixture::SetUp();
    window = makeTestWindow(900, 700);
  }
  void TearDown() override {
    // Toast and dialogs go first, while the window they were opened on still exists. Draining lets
    // their closing finish before the window is destroyed, and the fixture's own state goes last.
    PopToastManager::instance().dismiss();
    for (Dialog* d : Dialog::openDialogs()) d->close();
    drainEvents();
    window.reset();
    OptionFixture::TearDown();
  }
  BuildStorePage* open(const QString& principal, const QString& cny = QStringLiteral("HKD")) {
    QJsonObject json = inquiryJson(31011, 2, QStringLiteral("5.00%"));
    json.insert("principal", principal);
    json.insert("cny", cny);
    page = BuildStorePage::open(window.get(), *InquiryInfo::fromJson(json), recordingServices());
    // Later checks use isVisible() and real clicks, which need the window on screen. EXPECT is
    // used because ASSERT cannot return from a function with a result.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.data()));
    return page;
  }
  void save(const QString& name) {
    page->panel()->grab().save(QDir::temp().filePath("option-open-order-" + name + ".png"));
  }
  CustomRuvoDialog* confirmation() const {
    // Other dialogs can be open at the same time, so the type decides. Null means no question is
    // showing, which the tests also use to wait for it to close.
    for (Dialog* d : Dialog::openDialogs())
      if (auto* c = dynamic_cast<CustomRuvoDialog*>(d)) return c;
    return nullptr;
  }

  std::unique_ptr<QWidget> window;
  // Becomes null when the page is deleted, so a test can ask about it after closing without
  // touching freed memory.
  QPointer<BuildStorePage> page;
};

TEST_F(BuildStorePageTest, ShowsTheQuoteWithTheFeeAndTheAvailablePrincipal) {
  // Set before opening; the third decimal shows that the label rounds to cents, 12,345.678 to
  // 12,345.68.
  wallet = 12345.678;
  open("50");
  EXPECT_EQ(page->panel()->width(), 650);
  EXPECT_EQ(page->titleBar()->titleLabel()->text(), "订单申请");
  EXPECT_EQ(page->valueOf("订单类型"), "建仓");
  EXPECT_EQ(page->valueOf("标的"), "海港科技 00700");
  EXPECT_EQ(page->canApplyLabel()->text(), "500,000 HKD");
  EXPECT_EQ(page->feeLabel()->text(), "25,000.00 HKD");
  EXPECT_EQ(page->valueOf("总可用本金"), "12,345.68 HKD");
  EXPECT_TRUE(page->principalField()->field()->isEnabled());
  EXPECT_EQ(page->principalField()->field()->text(), "500,000");
  EXPECT_EQ(Qt::mightBeRichText(page->infoIcon()->toolTip()), true);  // escaped plain text
  EXPECT_TRUE(page->infoIcon()->toolTip().contains("该订单对应合约的期权费、行权收益币种"));
  save("limit");

  QTest::keyClicks(page->principalField()->field(), "x");
  // The field opens filled with 500,000, so it is emptied to keep the typed digits from being
  // added to it. The fee then follows the typing: 5% of 200,000 is 10,000.00.
  page->principalField()->field()->clear();
  QTest::keyClicks(page->principalField()->field(), "200000");
  EXPECT_EQ(page->principalField()->field()->text(), "200,000");
  EXPECT_EQ(page->feeLabel()->text(), "10,000.00 HKD");
}

TEST_F(BuildStorePageTest, TheWayChooserSwapsTheSeventhRow) {
  open("10", "CNY");
  // 10 万 is the smallest amount, hence the locked field, and a CNY quote is ordered in CNH.
  EXPECT_FALSE(page->principalField()->field()->isEnabled());
  EXPECT_EQ(page->currencyBox()->text(), "CNH");
  tap(page->wayChooser()->box());
  auto* pop = page->findChild<AlgoSelectPop*>();
  ASSERT_TRUE(pop);
  tap(pop->row(1));
  EXPECT_TRUE(page->startLabel()->isVisible());
  EXPECT_EQ(page->startLabel()->text(), "10:15");
  EXPECT_EQ(page->endLabel()->text(), "15:55");
  EXPECT_FALSE(page->priceField()->isVisible());
  save("average");
  // A tap on the start opens the time picker on it; a picked time becomes the start.
  QTest::mouseClick(page->startLabel(), Qt::LeftButton);
  drainEvents();
  TimePickerDialog* picker = nullptr;
  // The page itself may be among the open dialogs, so the cast picks out the picker; the last
  // match is kept.
  for (Dialog* d : Dialog::openDialogs())
    if (auto* p = dynamic_cast<TimePickerDialog*>(d)) picker = p;
  ASSERT_TRUE(picker);
  // Compared as numbers, so zero padding in the fields does not matter.
  EXPECT_EQ(picker->hourField()->text().toInt(), 10);
  EXPECT_EQ(picker->minuteField()->text().toInt(), 15);
  picker->hourField()->setText(QStringLiteral("13"));
  picker->minuteField()->setText(QStringLiteral("05"));
  picker->confirm();
  drainEvents();
  EXPECT_EQ(page->startLabel()->text(), "13:05");
  page->logic()->selectOrderWay(2);
  drainEvents();
  EXPECT_FALSE(page->startLabel()->isVisible());
  // The available principal stays in HKD although this order is in CNH.
  EXPECT_EQ(page->valueOf("总可用本金"), "100,000.00 HKD");
  save("market");
}

TEST_F(BuildStorePageTest, CloseAndCancelUnregisterAndEveryOpeningStartsFresh) {
  open("50");
  // Guarded because the first controller may be deleted on closing; a plain pointer could then
  // equal the new controller's address if the memory were reused.
  QPointer<BuildStoreLogic> first = page->logic();
  tap(page->titleBar()->closeButton());
  EXPECT_TRUE(waitUntil([&] { return page.isNull() || !page->isVisible(); }));
  EXPECT_FALSE(ControllerRegistry::isRegistered<BuildStoreLogic>());
  open("50");
  EXPECT_NE(page->logic(), first.data());
  tap(page->cancelButton());
  EXPECT_TRUE(waitUntil([&] { return page.isNull() || !page->isVisible(); }));
  EXPECT_FALSE(ControllerRegistry::isRegistered<BuildStoreLogic>());
  // A tap outside does not close it.
  open("50");
  tap(page.data(), QPoint(3, 3));
  EXPECT_TRUE(page && page->isVisible());
}

TEST_F(BuildStorePageTest, ALargeFeeAsksFirstAndOnlyConfirmSends) {
  // One cent less than the fee, 5% of 100,000 = 5,000.00, so confirming has to ask. The market way
  // below spares the test a price.
  wallet = 4999.99;
  open("10");
  page->logic()->selectOrderWay(2);
  tap(page->confirmButton());
  CustomRuvoDialog* ask = confirmation();
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->message()->text(), "当前可用本金可能不足以覆盖期权费，\n是否继续下单？");
  ask->panel()->grab().save(QDir::temp().filePath("option-confirm.png"));
  // Declining sends nothing and returns to the open page, and the next confirm asks anew because
  // the earlier answer is not remembered.
  tap(ask->cancelButton());
  EXPECT_TRUE(waitUntil([&] { return !confirmation(); }));
  EXPECT_TRUE(take("order").isEmpty());
  EXPECT_TRUE(page->isVisible());

  tap(page->confirmButton());
  ASSERT_TRUE(confirmation());
  tap(confirmation()->confirmButton());
  QList<Call> sent = take("order");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_TRUE(sent[0].body.contains(R"("frozenFee":"5000.0")"));
  // Only the server's acceptance closes the page and reloads the inquiries, not the user's
  // confirmation.
  sent[0].answer(ok());
  EXPECT_TRUE(waitUntil([&] { return page.isNull() || !page->isVisible(); }));
  EXPECT_EQ(inquiryReloads, 1);
}

TEST_F(BuildStorePageTest, EnglishLabelsFitTheirColumn) {
  // The locale is switched before opening so that the page is built with the English texts.
  Texts::setLocale(QStringLiteral("en_US"));
  open("50");
  for (QLabel* label : page->panel()->findChildren<QLabel*>()) {
    // Empty, hidden and very narrow labels have no text to measure here.
    if (label->text().isEmpty() || !label->isVisible() || label->width() < 20) continue;
    // A wrapped label can only overflow downwards, so its height for the given width is checked; a
    // single line is measured across. Both allow two pixels of slack, and the label's text is
    // printed on failure.
    if (label->wordWrap()) {
      EXPECT_LE(label->heightForWidth(label->width()), label->height() + 2) << label->text().toStdString();
    } else {
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width() + 2)
          << label->text().toStdString();
    }
  }
  save("en");
}
