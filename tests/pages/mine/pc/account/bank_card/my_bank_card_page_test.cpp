/*
 * Works the bank card tab through its widgets: a page is built for a user id, the rows are
 * awaited, then buttons and rows are clicked and the widgets and recorded dialogs compared. The
 * user id picks the broker's data: 42 has three cards, 46 has one and 50 has two. Cards arrive
 * after the page is shown, so tests wait for the expected count before touching anything. The last
 * test has no page and opens the real form over a plain window.
 */
#include "bank_card_fixture.h"

#include "pages/mine/pc/account/bank_card/bank_card_table_model.h"
#include "pages/mine/pc/account/bank_card/bank_logo_cache.h"
#include "pages/mine/pc/account/bank_card/card_form/my_card_pop_page.h"
#include "pages/mine/pc/account/bank_card/my_bank_card_page.h"
#include "pages/mine/pc/account/bank_card/my_card_list_page.h"
#include "pages/mine/pc/account/bank_card/my_card_operate_page.h"
#include "pages/mine/pc/account/outline_button.h"
#include "support/scoped_customer_config.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_icon_button.h"

#include <QLabel>
#include <QTableView>
#include <QTest>

class MyBankCardPageTest : public BankCardFixture {
 protected:
  // Signing in comes first because the controller made here loads the cards of the signed-in user.
  // Tests that need another `organUserType` or locale set it before calling. The fixture keeps
  // ownership of the returned page.
  MyBankCardPage* build(qint64 uid) {
    signInAs(uid);
    page = std::make_unique<MyBankCardPage>(nullptr,
                                            new MyBankCardLogic(new MyBankCardState(), sources(), recordedDialogs()));
    page->resize(1400, 330);
    page->show();
    return page.get();
  }
  // The page goes before the base fixture's tear-down, since its controller was built from that
  // fixture's sources and dialogs.
  void TearDown() override {
    page.reset();
    BankCardFixture::TearDown();
  }
  bool enabled(MyCardOperatePage::Button which) { return page->operateBar()->button(which)->isEnabled(); }
  // visualRect answers in the viewport's coordinates, so a click at this point must be sent to the
  // table's viewport and not to the table.
  QPoint rowCentre(int row) {
    QTableView* table = page->list()->table();
    return table->visualRect(table->model()->index(row, 0)).center();
  }

  std::unique_ptr<MyBankCardPage> page;
};

TEST_F(MyBankCardPageTest, ThreeCardsShowTheirRowsLogosAndEveryButton) {
  // The cache outlives a test, and a logo held or failed earlier would meet the wait below without
  // any fetch.
  BankLogoCache::instance().clear();
  build(42);
  ASSERT_TRUE(waitUntil([&] { return page->model()->rowCount() == 3; }));
  EXPECT_TRUE(enabled(MyCardOperatePage::kAdd));
  EXPECT_TRUE(enabled(MyCardOperatePage::kModify));
  EXPECT_TRUE(enabled(MyCardOperatePage::kCheck));
  EXPECT_TRUE(enabled(MyCardOperatePage::kDelete));
  EXPECT_TRUE(page->operateBar()->note()->text().isEmpty());
  EXPECT_EQ(page->list()->numberTitle()->text(), "卡号/账号");
  EXPECT_EQ(page->list()->table()->rowHeight(0), 32);
  EXPECT_EQ(page->model()->selectedRow(), 0);

  // The listed bank's logo arrives from the broker; the unreachable one fails once.
  const QString served = funds().cards().at(2)["logo"].toString();
  const QString unreachable = funds().cards().at(1)["logo"].toString();
  ASSERT_TRUE(waitUntil(
      [&] {
        return !BankLogoCache::instance().logo(served).isNull() && BankLogoCache::instance().hasFailed(unreachable);
      },
      8000));
  // Taken once both logos have settled. repaint() paints before it returns, so a fetch started by
  // painting would already be counted in the next check.
  const int fetches = BankLogoCache::instance().fetchCount();
  page->list()->table()->viewport()->repaint();
  EXPECT_EQ(BankLogoCache::instance().fetchCount(), fetches) << "no second fetch of a failed or held logo";

  QTest::mouseClick(page->list()->table()->viewport(), Qt::LeftButton, {}, rowCentre(2));
  EXPECT_EQ(page->logic()->state()->selectIndex, 2);
  EXPECT_EQ(page->model()->selectedRow(), 2);
  render(page.get(), "tab-three");

  QTest::mouseClick(page->operateBar()->button(MyCardOperatePage::kCheck), Qt::LeftButton);
  EXPECT_EQ(opened, QStringList{"personal view"});
}

TEST_F(MyBankCardPageTest, OneCardShowsTheNoteAndADimmedInertDelete) {
  build(46);
  ASSERT_TRUE(waitUntil([&] { return page->model()->rowCount() == 1; }));
  EXPECT_EQ(page->operateBar()->note()->text(), "*仅有一张银行卡时,不可删除");
  OutlineButton* remove = page->operateBar()->button(MyCardOperatePage::kDelete);
  EXPECT_FALSE(remove->isEnabled());
  // Dimming shows as a text colour that is partly transparent.
  EXPECT_LT(remove->shownColor().alphaF(), 1.0);
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_TRUE(opened.isEmpty());
  // The controller answers a delete of the only card with a notice, so an empty list shows that
  // the click did not reach it.
  EXPECT_TRUE(toasts.texts.isEmpty());
  render(page.get(), "tab-one");
}

TEST_F(MyBankCardPageTest, ACorporateReadOnlyUserMayOnlyRefreshAndCheck) {
  organUserType = 1;
  build(50);
  ASSERT_TRUE(waitUntil([&] { return page->model()->rowCount() == 2; }));
  EXPECT_FALSE(enabled(MyCardOperatePage::kAdd));
  EXPECT_FALSE(enabled(MyCardOperatePage::kModify));
  EXPECT_TRUE(enabled(MyCardOperatePage::kCheck));
  EXPECT_FALSE(enabled(MyCardOperatePage::kDelete));

  // Building the page has already loaded the list, so the refresh is measured from the count at
  // this point.
  const int loads = calls(QStringLiteral("FinanceAppAPI/user/queryUsersBank"));
  QTest::mouseClick(page->operateBar()->refreshButton(), Qt::LeftButton);
  EXPECT_TRUE(waitForCalls(QStringLiteral("FinanceAppAPI/user/queryUsersBank"), loads + 1));
  QTest::mouseClick(page->operateBar()->button(MyCardOperatePage::kCheck), Qt::LeftButton);
  // Stops here if nothing opened, because first() below needs an entry.
  ASSERT_EQ(opened.size(), 1);
  // The rest of the text depends on the card, so just its start is compared.
  EXPECT_TRUE(opened.first().startsWith("corporate view"));
}

TEST_F(MyBankCardPageTest, EnglishLabels) {
  Texts::setLocale(QStringLiteral("en_US"));
  build(42);
  ASSERT_TRUE(waitUntil([&] { return page->model()->rowCount() == 3; }));
  EXPECT_EQ(page->operateBar()->button(MyCardOperatePage::kAdd)->text(), "Add");
  EXPECT_EQ(page->list()->bankTitle()->text(), "Bank");
  render(page.get(), "tab-three-en");
}

// A form is opened once for each value of the switch: without it bankRow() is null, with it the
// row exists.
TEST_F(MyBankCardPageTest, TheCustomerSwitchDecidesWhetherTheFormHasItsBankRow) {
  QWidget window;
  window.resize(1000, 700);
  window.show();
  // The real form is handed nothing but the window, so the tab's controller is registered and its
  // cards loaded beforehand.
  auto* tab = ControllerRegistry::put(new MyBankCardLogic(new MyBankCardState(), sources(), recordedDialogs()));
  ASSERT_TRUE(waitUntil([&] { return tab->state()->cardCount() == 3; }));
  for (bool showCardBank : {false, true}) {
    // Declared inside the loop, so both passes have a configuration of their own that lasts until
    // their form is closed.
    ScopedCustomerConfig customer;
    customer->showCardBankValue = showCardBank;
    BankCardDialogs::real(&window).personalForm();
    MyCardPopPage* form = nullptr;
    // personalForm() is used without a result here, so the form is found by its type among the
    // open dialogs.
    for (Dialog* d : Dialog::openDialogs())
      if (auto* f = dynamic_cast<MyCardPopPage*>(d)) form = f;
    ASSERT_TRUE(form) << showCardBank;
    EXPECT_EQ(form->bankRow() != nullptr, showCardBank);
    EXPECT_EQ(form->parentWidget(), &window) << "over the tab's window";
    // The form must be gone before the next pass, or the search could find it in place of the new
    // one.
    form->close();
    drainEvents();
  }
}
