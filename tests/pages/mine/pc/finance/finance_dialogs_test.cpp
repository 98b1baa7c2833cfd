/*
 * Tests three dialogs for existing financing contracts: changing the ratio, choosing what happens
 * at expiry, and the reminder before expiry. They are presented over the fixture's window with
 * contracts taken from the broker's book, driven by clicks, and checked by the request sent, the
 * toast shown and what the broker has stored. Open dialogs are looked up by their C++ type, and a
 * QPointer that turns null shows that a dialog has closed and been destroyed. Locale, pop-up
 * layers and open dialogs outlive a single test, so they are put back or closed after it.
 */
#include "finance_test_support.h"

#include "api_account/account_book.h"
#include "pages/mine/pc/finance/contract_change_logic.h"
#include "pages/mine/pc/finance/contract_change_page.h"
#include "pages/mine/pc/finance/expire_radio_button.h"
#include "pages/mine/pc/finance/finance_apply_backups.h"
#include "pages/mine/pc/finance/finance_drop_field.h"
#include "pages/mine/pc/finance/finance_expire_way_logic.h"
#include "pages/mine/pc/finance/finance_expire_way_page.h"
#include "pages/mine/pc/finance/my_port_change.h"
#include "pages/mine/pc/finance_remind/finance_remind_dialog_page.h"
#include "support/double_click.h"
#include "utils/translation/texts.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

class FinanceDialogsTest : public FinanceFixture {
 protected:
  void SetUp() override {
    FinanceFixture::SetUp();
    // Saved before a test can change the language, and put back in TearDown, since the locale
    // applies to the whole process.
    locale = Texts::localeName();
    window->show();
  }
  void TearDown() override {
    // The pop-up goes first, then the dialogs it may belong to. Draining lets the closes finish
    // while the fixture's window still exists.
    PopToastManager::instance().dismiss();
    for (Dialog* d : Dialog::openDialogs()) d->close();
    drainEvents();
    Texts::setLocale(locale);
    FinanceFixture::TearDown();
  }

  // Returns the first open dialog of the type, or null, so it serves both to fetch a dialog and to
  // prove that none is open.
  template <class D>
  static D* openOf() {
    for (Dialog* d : Dialog::openDialogs())
      if (auto* found = dynamic_cast<D*>(d)) return found;
    return nullptr;
  }
  static void closeByTitleBar(Dialog* dialog) {
    // The title bar has no meta-object of its own: found by its C++ type.
    BaseDialogTitleBar* bar = nullptr;
    for (QWidget* w : dialog->findChildren<QWidget*>())
      if (!bar) bar = dynamic_cast<BaseDialogTitleBar*>(w);
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
  }
  // Reads the contract from the broker's book at each call, so changes made by earlier steps show
  // up. Both results are dereferenced unchecked: the id must exist for this user and its record
  // must be readable.
  FinanceRecordModel contract(qint64 id) { return *FinanceRecordModel::fromJson(*book().contract(kUser, id)); }

  // Opens the ratio change of 7046 and waits for its ratios.
  ContractChangePage* openRatioChange() {
    auto* page = Dialog::presentNew<ContractChangePage>(window.get(), contract(7046));
    // Waits for a non-empty ratio list, so a test whose configuration brings no ratios has to
    // present the dialog itself.
    EXPECT_TRUE(waitUntil([&] { return !page->logic()->state()->levelRateList.isEmpty(); }));
    return page;
  }
  static MyPortChange* shownPortList() {
    QWidget* layer = PopToastManager::instance().currentEntry();
    return layer ? layer->findChild<MyPortChange*>() : nullptr;
  }
  // The list lives in the toast manager's layer and not in the dialog. The layer's closing ends
  // the choice, and draining then brings the labels up to date. It can be called again to change
  // the choice.
  void choosePort(ContractChangePage* page, int row) {
    QTest::mouseClick(page->ratioField(), Qt::LeftButton);
    MyPortChange* list = shownPortList();
    ASSERT_NE(list, nullptr);
    list->choose(row);
    ASSERT_TRUE(waitUntil([&] { return !PopToastManager::instance().isShowing(); }));
    drainEvents();
  }

  QString locale;
};

namespace {

TEST_F(FinanceDialogsTest, TheRatioListOpensUnderTheFieldAndTheFirstLinesShow) {
  ContractChangePage* page = openRatioChange();
  EXPECT_EQ(page->panel()->size(), QSize(390, 330));
  EXPECT_EQ(page->currentRatio()->text(), "1:2");
  EXPECT_EQ(page->ratioField()->text(), "请选择");
  EXPECT_TRUE(page->ratioField()->showsHint());
  EXPECT_EQ(page->closeLine()->text(), "--");
  render(page, "finance-ratio-change");
  QTest::mouseClick(page->ratioField(), Qt::LeftButton);
  MyPortChange* list = shownPortList();
  ASSERT_NE(list, nullptr);
  // Rows are 30 pixels high, so 4 x 30 = 120.
  EXPECT_EQ(list->size(), QSize(220, 120));  // four ratios
  // The list starts at the field's left edge, 26 pixels below its top.
  EXPECT_EQ(list->mapTo(page, QPoint(0, 0)), page->ratioField()->mapTo(page, QPoint(0, 26)));
  list->choose(1);  // "1:3": two warning-line items, the first shows
  ASSERT_TRUE(waitUntil([&] { return page->ratioField()->text() == "1:3"; }));
  EXPECT_FALSE(PopToastManager::instance().isShowing());
  // This dialog takes the first of the two items, 135%, where the application panel takes the
  // last, 138%.
  EXPECT_EQ(page->warnLine()->text(), "135%");
  EXPECT_EQ(page->closeLine()->text(), "115%");
  choosePort(page, 3);  // "1:5": no line items
  EXPECT_EQ(page->ratioField()->text(), "1:5");
  // A ratio without line items puts the dashes back; the figures of "1:3" must not remain.
  EXPECT_EQ(page->warnLine()->text(), "--");
  EXPECT_EQ(page->closeLine()->text(), "--");
}

// Seven ratios, 1:2 to 1:8, would need 7 x 30 = 210 pixels, but the list stops at six rows, 180.
// Its width follows the language: 200 in English against 220 in Chinese.
TEST_F(FinanceDialogsTest, TheRatioListIsNarrowerInEnglishAndScrollsPastSixRows) {
  Texts::setLocale(QStringLiteral("en_US"));
  // The lists that do not matter here are still sent, though empty, because a configuration that
  // lacks them is treated as unreadable.
  QJsonObject configure{{"closeLineList", QJsonArray{}},
                        {"effectMonthList", QJsonArray{}},
                        {"warnLineList", QJsonArray{}},
                        {"yearRateList", QJsonArray{}}};
  QJsonArray ratios;
  for (int i = 2; i <= 8; ++i)
    ratios.append(QJsonObject{{"ID", QString::number(i)}, {"Content", QStringLiteral("1:%1").arg(i)}});
  configure.insert("levelRateList", ratios);
  answer(kConfigure, configure);
  ContractChangePage* page = openRatioChange();
  EXPECT_EQ(page->ratioField()->width(), 200);
  QTest::mouseClick(page->ratioField(), Qt::LeftButton);
  MyPortChange* list = shownPortList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->size(), QSize(200, 180));
  render(page, "finance-ratio-change-en");
}

TEST_F(FinanceDialogsTest, AnUnreadableConfigurationLeavesTheListEmptyAndSaysSo) {
  // Only one of the five lists is present, so the reply as a whole is rejected with a general
  // message.
  answer(kConfigure, QJsonObject{{"levelRateList", QJsonArray{}}});
  // Presented directly, as openRatioChange() would wait for ratios that never come.
  auto* page = Dialog::presentNew<ContractChangePage>(window.get(), contract(7046));
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  EXPECT_EQ(toasts.texts.last(), "未知错误");
  QTest::mouseClick(page->ratioField(), Qt::LeftButton);
  MyPortChange* list = shownPortList();
  ASSERT_NE(list, nullptr);
  // The field still opens its list after the failure; with no rows its height is 0.
  EXPECT_EQ(list->height(), 0);
}

// Submitting sends nothing by itself: without a ratio it shows a toast, and with one it opens a
// confirmation. Closing that through its title bar must leave the ratio dialog open with its
// choice and send no request.
TEST_F(FinanceDialogsTest, SubmittingNeedsARatioAndTheConfirmationsCloseSendsNothing) {
  ContractChangePage* page = openRatioChange();
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(toasts.texts.last(), "请先选择融资比例");
  EXPECT_EQ(openOf<FinanceApplyBackups>(), nullptr);
  choosePort(page, 1);
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  // Held weakly, because closing destroys the confirmation and the wait below watches for that.
  QPointer<FinanceApplyBackups> confirmation = openOf<FinanceApplyBackups>();
  ASSERT_TRUE(confirmation);
  EXPECT_EQ(confirmation->panel()->width(), 390);
  render(confirmation, "finance-ratio-confirmation");
  closeByTitleBar(confirmation);
  ASSERT_TRUE(waitUntil([&] { return !confirmation; }));
  drainEvents();
  EXPECT_EQ(calls(kChangeRate), 0);
  EXPECT_EQ(page->ratioField()->text(), "1:3");
  EXPECT_EQ(openOf<ContractChangePage>(), page);
}

// Follows a change to its end: one request in spite of the double click, both dialogs gone, one
// refresh, and the contract under review at the broker. A new opening must not bring back the
// earlier choice or its lines.
TEST_F(FinanceDialogsTest, AConfirmedChangeSendsTheRatioTextOnceAndTheNextOpeningStartsAfresh) {
  QPointer<ContractChangePage> page = openRatioChange();
  choosePort(page, 1);
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  QPointer<FinanceApplyBackups> confirmation = openOf<FinanceApplyBackups>();
  ASSERT_TRUE(confirmation);
  doubleClick(confirmation->confirmButton());
  // The ratio dialog closes itself only after the broker has accepted, so its end also marks the
  // answer.
  ASSERT_TRUE(waitUntil([&] { return !page; }));
  drainEvents();
  EXPECT_EQ(calls(kChangeRate), 1);
  // The ratio is sent as its text, "1:3", unlike an application, which sends the id "3".
  EXPECT_EQ(body(kChangeRate).toJson(), QByteArray(R"({"rate":"1:3"})"));
  EXPECT_EQ(toasts.texts.last(), "融资比例变更申请成功");
  EXPECT_EQ(refreshes, 1);
  // The broker has moved the contract on, so the next opening below reads a changed record.
  EXPECT_EQ(statusOf(7046), "changeCheck");
  ContractChangePage* again = openRatioChange();
  EXPECT_EQ(again->ratioField()->text(), "请选择");
  EXPECT_EQ(again->warnLine()->text(), "--");
  EXPECT_EQ(again->closeLine()->text(), "--");
}

TEST_F(FinanceDialogsTest, AFailedChangeKeepsTheDialogAndItsChoice) {
  QPointer<ContractChangePage> page = openRatioChange();
  // Set before the confirmation is clicked, which is when the request goes out; opening the dialog
  // and choosing a ratio do not touch this path.
  refuse(kChangeRate, "变更申请处理中");
  choosePort(page, 2);
  // Calls the logic directly in place of a click on the submit button; the confirmation must
  // appear all the same.
  page->logic()->getPortConfirm();
  QPointer<FinanceApplyBackups> confirmation = openOf<FinanceApplyBackups>();
  ASSERT_TRUE(confirmation);
  QTest::mouseClick(confirmation->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty() && toasts.texts.last() == "变更申请处理中"; }));
  drainEvents();
  // After a refusal the dialog must live on with its choice and an enabled button, so the user can
  // try again. No refresh is sent, as nothing has changed.
  ASSERT_TRUE(page);
  EXPECT_EQ(page->ratioField()->text(), "1:4");
  EXPECT_TRUE(page->submitButton()->isEnabled());
  EXPECT_EQ(refreshes, 0);
}

// Confirms a way of expiry and follows it to the request, the callback, the toast and the broker's
// book. The way is a number: 1 renews the contract, 2 lets it end.
TEST_F(FinanceDialogsTest, TheExpiryChoiceShowsAndSendsTheContractsWayOrThePick) {
  struct Case {
    int pick;  // 0: none
    qint64 types;
    const char* relabel;
  };
  const Case cases[] = {{0, 1, "自动续期"}, {2, 2, "到期终止"}};
  // The rounds build on each other: the first leaves way 1 in the book, and the second opens on it
  // and changes it to 2.
  for (const Case& c : cases) {
    // Empty until the callback runs, so a dialog that closes without reporting a way fails the
    // comparison below.
    std::optional<int> accepted;
    QPointer<FinanceExpireWayPage> page = Dialog::presentNew<FinanceExpireWayPage>(
        window.get(), [&](int way) { accepted = way; }, contract(7048));
    EXPECT_EQ(page->panel()->size(), QSize(390, 330));
    // Each opening starts from the contract's own way.
    EXPECT_EQ(page->ways()->renewRow()->isChosen(), contract(7048).renewalType == 1);
    EXPECT_EQ(page->ways()->endRow()->isChosen(), contract(7048).renewalType == 2);
    if (c.pick == 2) QTest::mouseClick(page->ways()->endRow(), Qt::LeftButton);
    if (c.pick == 0) QTest::mouseClick(page->ways()->renewRow(), Qt::LeftButton);
    render(page, QStringLiteral("finance-expire-%1").arg(c.types));
    // Cleared just before the click, so that any entry found later comes from the confirmation and
    // not from the opening.
    loading.calls.clear();
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !page; }));
    EXPECT_EQ(body(kRenew).toJson(), QByteArray(R"({"id":7048,"types":)") + QByteArray::number(c.types) + "}");
    EXPECT_FALSE(loading.calls.isEmpty());
    EXPECT_EQ(accepted, int(c.types));
    EXPECT_EQ(toasts.texts.last(), "修改到期方式成功");
    EXPECT_EQ(book().contract(kUser, 7048)->value("renewalType").toInteger(), c.types);
  }
}

// A stored way of 3 matches neither row, and the dialog must not select one on its own. The pick
// made here is then refused by the broker, which leaves the dialog open with the pick in place.
TEST_F(FinanceDialogsTest, AWayOtherThanOneOrTwoSelectsNeitherAndAFailureKeepsThePick) {
  FinanceRecordModel odd = contract(7047);
  // Guards the test's own data: with another way stored, the checks below would mean something
  // else.
  ASSERT_EQ(odd.renewalType, 3);
  // The callback fails the test if it runs, because a refused change must never be reported as
  // accepted.
  QPointer<FinanceExpireWayPage> page = Dialog::presentNew<FinanceExpireWayPage>(
      window.get(), [](int) { FAIL() << "not accepted"; }, odd);
  EXPECT_FALSE(page->ways()->renewRow()->isChosen());
  EXPECT_FALSE(page->ways()->endRow()->isChosen());
  QTest::mouseClick(page->ways()->renewRow(), Qt::LeftButton);
  QTest::mouseClick(page->confirmButton(), Qt::LeftButton);  // the broker refuses renewal type 3
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  drainEvents();
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->ways()->renewRow()->isChosen());
  EXPECT_EQ(toasts.texts.last(), "当前融资不可更改到期方式");
}

// Checks the sentence in both languages and that the panel grows to fit it. The height is exactly
// 186 in Chinese and may be more in English, but never less.
TEST_F(FinanceDialogsTest, TheReminderReadsInBothLanguages) {
  struct Case {
    const char* locale;
    const char* text;
  };
  const Case cases[] = {
      {"zh_CN", "您申请的融资合同将于2025-06-30到期，请您选择到期方式。如未进行操作，到期后合同将自动顺延3个月。"},
      {"en_US",
       "The financing contract you applied for will expire on the2025-06-30please select the expiration "
       "method. If no action is taken, the contract will be automatically extended for 3 months after the "
       "expiration."}};
  for (const Case& c : cases) {
    // Set before the dialog is built, so that it is created with the texts of this language.
    Texts::setLocale(QString::fromLatin1(c.locale));
    auto* dialog = new FinanceRemindDialogPage(QStringLiteral("2025-06-30"), 7, window.get());
    dialog->present();
    EXPECT_EQ(dialog->message()->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(dialog->panel()->width(), 350);
    // The English sentence needs more room than the Chinese 186.
    if (Texts::isChineseLocale()) {
      EXPECT_EQ(dialog->panel()->height(), 186);
    }
    EXPECT_GE(dialog->panel()->height(), 186);
    // A wrapped label needs the height that heightForWidth() gives for its width; anything less
    // would cut off the last lines.
    EXPECT_GE(dialog->message()->height(), dialog->message()->heightForWidth(dialog->message()->width()));
    EXPECT_EQ(dialog->neverButton()->size(), QSize(80, 26));
    render(dialog, QStringLiteral("finance-remind-%1").arg(c.locale));
    // Closed and drained in each round, so that the next language starts with no reminder open.
    dialog->close();
    drainEvents();
  }
}

// The dialog waits for the answer before closing, so its end shows that the request succeeded. The
// second click of the pair must not send another one.
TEST_F(FinanceDialogsTest, NeverRemindTellsTheServerOnceAndClosesAfterItsAnswer) {
  QPointer<FinanceRemindDialogPage> dialog =
      new FinanceRemindDialogPage(QStringLiteral("2026-12-31"), 7046, window.get());
  dialog->present();
  doubleClick(dialog->neverButton());
  ASSERT_TRUE(waitUntil([&] { return !dialog; }));
  EXPECT_EQ(calls(kNoRemind), 1);
  EXPECT_EQ(body(kNoRemind).toJson(), QByteArray(R"({"id":7046})"));
  EXPECT_FALSE(loading.calls.isEmpty());
  // The broker keeps the refusal of reminders on the user, though the request names a contract.
  EXPECT_TRUE(AccountBook::of(broker()).user(kUser)->financeRemindOff);
}

// The two buttons differ in what they need: one closes only after a good answer, the other closes
// at once. Contract 7000 is not this user's, so the first attempt is refused and the reminder
// stays, ready for either button.
TEST_F(FinanceDialogsTest, AFailedNeverRemindKeepsTheReminderAndGotItClosesWithoutARequest) {
  QPointer<FinanceRemindDialogPage> dialog =
      new FinanceRemindDialogPage(QStringLiteral("2026-12-31"), 7000, window.get());
  dialog->present();
  QTest::mouseClick(dialog->neverButton(), Qt::LeftButton);  // not the caller's contract
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  drainEvents();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(toasts.texts.last(), "无权操作其他客户的合约");
  EXPECT_TRUE(dialog->neverButton()->isEnabled());
  QTest::mouseClick(dialog->knownButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !dialog; }));
  // Still the one request from the refused attempt, so closing with the other button told the
  // server nothing.
  EXPECT_EQ(calls(kNoRemind), 1);
}

}  // namespace
