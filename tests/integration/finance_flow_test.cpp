/*
 * Drives the financing screens by mouse clicks and checks what each one leaves behind: how often
 * an operation was called, what the broker's book holds, and usually what the records list or
 * panel then shows. The fixture's helpers build on each other: openMain signs in and shows the
 * window, openRecords goes on to the records tab and fills the page pointers, and selectRow needs
 * that list loaded. The tests read the broker's state directly from its books, so a wrong label on
 * screen and a request gone astray fail on different lines.
 */
#include "login_fixture.h"
#include "main_window_host.h"
#include "open_dialog.h"

#include "api_account/account_book.h"
#include "api_account/demo_users.h"
#include "api_funds/finance_book.h"

#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/navigation_rail.h"
#include "pages/mine/pc/finance/contract_change_logic.h"
#include "pages/mine/pc/finance/contract_change_page.h"
#include "pages/mine/pc/finance/expire_radio_button.h"
#include "pages/mine/pc/finance/finance_action_button.h"
#include "pages/mine/pc/finance/finance_ahead_over_page.h"
#include "pages/mine/pc/finance/finance_apply_backups.h"
#include "pages/mine/pc/finance/finance_apply_logic.h"
#include "pages/mine/pc/finance/finance_apply_page.h"
#include "pages/mine/pc/finance/finance_check_box.h"
#include "pages/mine/pc/finance/finance_drop_field.h"
#include "pages/mine/pc/finance/finance_expire_way_page.h"
#include "pages/mine/pc/finance/finance_over_apply.h"
#include "pages/mine/pc/finance/finance_record_logic.h"
#include "pages/mine/pc/finance/finance_record_page.h"
#include "pages/mine/pc/finance/finance_record_table_model.h"
#include "pages/mine/pc/finance/my_pop_period_page.h"
#include "pages/mine/pc/finance/my_pop_ratio_page.h"
#include "pages/mine/pc/finance/my_port_change.h"
#include "pages/mine/pc/finance_remind/finance_remind_dialog_page.h"
#include "pages/mine/pc/mine_page.h"
#include "support/double_click.h"
#include "widgets/controls/qd_tab_bar.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/dialog/dialog.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace {

// The financing parts of the real main window after a real sign-in, against
// the local broker over HTTP: the reminder, the records tab with its
// actions, and the application panel. Every change goes to the broker once
// and the reloaded list shows the broker's new state.
class FinanceFlowTest : public LoginFixture {
 protected:
  // Only the end of a recorded path is compared with this, so whatever comes before it does not
  // matter.
  static inline const QString kBase = QStringLiteral("FinanceAppAPI/userApplyRecord/");

  // Dialogs and pop-ups go first and the events are drained while the main window still exists;
  // the window in turn goes before the base class takes down its own set-up.
  void TearDown() override {
    for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
    PopToastManager::instance().dismiss();
    drainEvents();
    window.reset();
    LoginFixture::TearDown();
  }

  void openMain(const QString& email) {
    signInWithSockets(email);
    // A failed ASSERT leaves only the helper it stands in, so each caller has to ask for a fatal
    // failure itself before it uses what the helper should have set.
    ASSERT_FALSE(HasFatalFailure());
    main = showMainWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    mainLogic = ControllerRegistry::find<MainLogic>();
    ASSERT_TRUE(waitUntil([&] { return mainLogic->state()->loginType == 2 && mainLogic->state()->unitsLoaded; }));
  }

  // The mine page with its financing records tab shown.
  void openRecords(const QString& email) {
    openMain(email);
    ASSERT_FALSE(HasFatalFailure());
    if (email == QLatin1String(DemoUsers::kRemindEmail)) closeReminder();
    ASSERT_FALSE(HasFatalFailure());
    tap(main->rail()->item(MainState::kMine));
    mine = qobject_cast<MinePage*>(main->page(MainState::kMine));
    ASSERT_TRUE(mine);
    // The tab bar is measured only once the page is visible with its first tab in place; the
    // segment's centre is taken from that layout.
    ASSERT_TRUE(waitUntil([&] { return mine->isVisible() && mine->tabPage(0); }));
    const QRectF segment = mine->tabBar()->segmentRects().at(1);
    tap(mine->tabBar()->strip(), segment.center().toPoint());
    ASSERT_TRUE(waitUntil([&] { return mine->tabPage(1) != nullptr; }));
    records = dynamic_cast<FinanceRecordPage*>(mine->tabPage(1));
    ASSERT_TRUE(records);
    ASSERT_TRUE(waitUntil([&] { return records->model()->rowCount() > 0; }));
  }

  // The reminded customer's reminder comes after the database read that
  // follows the main window; it would cover whatever the test taps next.
  void closeReminder() {
    ASSERT_TRUE(waitUntil([&] { return openDialog<FinanceRemindDialogPage>(0) != nullptr; }));
    tap(openDialog<FinanceRemindDialogPage>(0)->knownButton());
  }

  // Counts requests whatever their outcome. The full operation name follows kBase, so an operation
  // that merely ends in the same letters is not counted.
  int calls(const QString& op) {
    int n = 0;
    for (const RestCheckOutcome& o : core().outcomes()) n += o.path.endsWith(kBase + op) ? 1 : 0;
    return n;
  }

  // Without a point the click goes to the widget's centre. QPoint(0, 0) counts as null too, so the
  // top left corner cannot be asked for.
  static void tap(QWidget* widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
    drainEvents();
  }

  // The index in the model's records, which selectRow also uses as the table's row. Look it up
  // again after a reload: a new application is put first and moves the others down.
  int rowOf(qint64 id) {
    const auto& list = records->model()->records();
    for (int i = 0; i < list.size(); ++i)
      if (list[i].id == id) return i;
    return -1;
  }
  QString shownStatus(qint64 id) {
    const int row = rowOf(id);
    // A contract not listed gives an empty text instead of an index of -1, so a wait can go on
    // polling while the list is being replaced.
    return row < 0 ? QString() : records->model()->records().at(row).statusVal;
  }
  // Clicks the contract's row and waits for its last trading date when it asks one.
  void selectRow(qint64 id) {
    const int row = rowOf(id);
    ASSERT_GE(row, 0) << id;
    QTableView* table = records->table();
    // visualRect is in the viewport's coordinates, so the click goes to the viewport and not to
    // the table.
    tap(table->viewport(), table->visualRect(records->model()->index(row, 3)).center());
    FinanceRecordLogic* logic = records->logic();
    ASSERT_EQ(logic->state()->selectedRecord->id, id);
    if (FinanceActionBar::needsTradeDate(logic->state()->selectedStatus)) {
      ASSERT_TRUE(waitUntil([&] { return !logic->state()->lastTradeDate.isEmpty(); }));
    }
    // Lets pending updates run before the caller looks at the action buttons, which it does at
    // once.
    drainEvents();
  }
  // Reads the book without a request, so it adds nothing to calls(). The customer must have this
  // contract, as the result is dereferenced.
  QString brokerStatus(qint64 uid, qint64 id) {
    return FinanceBook::of(broker()).contract(uid, id)->value(QStringLiteral("statusVal")).toString();
  }

  // Owns the main window. The plain pointers below stay null until openMain or openRecords sets
  // them, and must not be used once TearDown has reset the window.
  std::unique_ptr<QWidget> window;
  MainPage* main = nullptr;
  MainLogic* mainLogic = nullptr;
  MinePage* mine = nullptr;
  FinanceRecordPage* records = nullptr;
};

constexpr qint64 kRemindUser = DemoUsers::kRemindId;

TEST_F(FinanceFlowTest, TheRemindedCustomerCanStopTheReminderForTheNextSignIn) {
  openMain(QString::fromLatin1(DemoUsers::kRemindEmail));
  ASSERT_FALSE(HasFatalFailure());
  FinanceRemindDialogPage* reminder = openDialog<FinanceRemindDialogPage>();
  ASSERT_TRUE(reminder);
  EXPECT_EQ(reminder->message()->text(),
            FinanceRemindDialogPage::messageText(QString::fromLatin1(DemoUsers::kRemindExpireDate)));
  // Turns null when the dialog is destroyed, so the wait below can watch for its end without
  // touching a dangling pointer.
  QPointer<FinanceRemindDialogPage> watched = reminder;
  tap(reminder->neverButton());
  ASSERT_TRUE(waitUntil([&] { return !watched; }));
  EXPECT_EQ(calls("levelRecordNotRemind"), 1);
  const BrokerUser* user = AccountBook::of(broker()).user(kRemindUser);
  ASSERT_TRUE(user);
  // No second sign-in is made: the login information is built from the broker's account as it now
  // stands, and 0 means no reminder.
  EXPECT_EQ(AccountBook::accountLoginInfo(*user, QStringLiteral("t")).value("expireRemind").toInt(), 0);
}

TEST_F(FinanceFlowTest, TheRecordsListTheBrokersContractsAndATerminationReachesIt) {
  openRecords(QString::fromLatin1(DemoUsers::kRemindEmail));
  ASSERT_FALSE(HasFatalFailure());
  QList<qint64> ids;
  for (const FinanceRecordModel& r : records->model()->records()) ids << r.id;
  // The comparison covers the order as well as the ids.
  EXPECT_EQ(ids, (QList<qint64>{7046, 7047, 7048, 7049, 7050, 7051}));
  // The panel took the stored application and shows it read-only.
  auto* panel = dynamic_cast<FinanceApplyPage*>(mine->financeSlot());
  ASSERT_TRUE(panel);
  ASSERT_TRUE(waitUntil([&] { return !panel->logic()->state()->modelList.isEmpty(); }));
  EXPECT_EQ(panel->logic()->state()->applyId, 7046);

  selectRow(7046);
  ASSERT_TRUE(records->firstButton()->isEnabled());
  tap(records->firstButton());
  FinanceOverApply* apply = openDialog<FinanceOverApply>();
  ASSERT_TRUE(apply);
  QPointer<FinanceOverApply> watched = apply;
  // The second click must not send a second request, which the count of 1 below checks.
  doubleClick(apply->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return !watched; }));
  EXPECT_EQ(calls("stopLevelRecord"), 1);
  // The broker's state is compared at once, the dialog having closed, while the list is waited for
  // because its new state arrives separately.
  EXPECT_EQ(brokerStatus(kRemindUser, 7046), "stopCheck");
  EXPECT_TRUE(waitUntil([&] { return shownStatus(7046) == "stopCheck"; }));
}

TEST_F(FinanceFlowTest, SigningAStoppedContractsLetterReachesTheBroker) {
  openRecords(QString::fromLatin1(DemoUsers::kRemindEmail));
  ASSERT_FALSE(HasFatalFailure());
  selectRow(7049);
  ASSERT_TRUE(records->firstButton()->isEnabled());
  tap(records->firstButton());
  FinanceAheadOverPage* signing = openDialog<FinanceAheadOverPage>();
  ASSERT_TRUE(signing);
  QPointer<FinanceAheadOverPage> watched = signing;
  tap(signing->boxOne());
  tap(signing->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return !watched; }));
  EXPECT_EQ(calls("confirmSignLevelRecord"), 1);
  EXPECT_EQ(brokerStatus(kRemindUser, 7049), "stop");
  EXPECT_EQ(FinanceBook::of(broker()).defaultDrawOf(kRemindUser, 7049), 2);
  EXPECT_TRUE(waitUntil([&] { return shownStatus(7049) == "stop"; }));
}

TEST_F(FinanceFlowTest, ARatioChangeReachesTheBroker) {
  openRecords(QString::fromLatin1(DemoUsers::kRemindEmail));
  ASSERT_FALSE(HasFatalFailure());
  selectRow(7046);
  tap(records->ratioButton());
  ContractChangePage* change = openDialog<ContractChangePage>();
  ASSERT_TRUE(change);
  QPointer<ContractChangePage> watched = change;
  // The ratios arrive after the dialog opens; a drop-down opened earlier would have no row to tap.
  ASSERT_TRUE(waitUntil([&] { return !change->logic()->state()->levelRateList.isEmpty(); }));
  tap(change->ratioField());
  // The drop-down's list lives in the pop-up layer, not in the dialog, so it is searched for
  // there.
  QWidget* layer = PopToastManager::instance().currentEntry();
  ASSERT_TRUE(layer);
  auto* list = layer->findChild<MyPortChange*>();
  ASSERT_TRUE(list);
  tap(list->viewport(), list->visualRect(list->model()->index(1, 0)).center());
  ASSERT_TRUE(waitUntil([&] { return change->logic()->state()->ratioStr == "1:3"; }));
  // Submitting only opens a confirmation. The test waits for the change dialog itself to go, not
  // just for the confirmation.
  tap(change->submitButton());
  FinanceApplyBackups* confirmation = openDialog<FinanceApplyBackups>();
  ASSERT_TRUE(confirmation);
  tap(confirmation->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return !watched; }));
  EXPECT_EQ(calls("changeContractRate"), 1);
  EXPECT_EQ(brokerStatus(kRemindUser, 7046), "changeCheck");
  EXPECT_TRUE(waitUntil([&] { return shownStatus(7046) == "changeCheck"; }));
}

TEST_F(FinanceFlowTest, AnExpiryChoiceReachesTheBrokerAndRelabelsTheRow) {
  openRecords(QString::fromLatin1(DemoUsers::kRemindEmail));
  ASSERT_FALSE(HasFatalFailure());
  selectRow(7048);  // "stopCheck", renewal way 2, last trading day ahead
  ASSERT_TRUE(records->expireButton()->isEnabled());
  // Taken before the choice and compared at the end: the row gets its new label without the list
  // being queried again.
  const int loads = calls("queryRecord");
  tap(records->expireButton());
  FinanceExpireWayPage* way = openDialog<FinanceExpireWayPage>();
  ASSERT_TRUE(way);
  QPointer<FinanceExpireWayPage> watched = way;
  // The stored way 2 shows as the end row; choosing the renewal row turns it into 1 in the book.
  EXPECT_TRUE(way->ways()->endRow()->isChosen());
  tap(way->ways()->renewRow());
  tap(way->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return !watched; }));
  EXPECT_EQ(calls("renewalLevelRecord"), 1);
  EXPECT_EQ(FinanceBook::of(broker()).contract(kRemindUser, 7048)->value("renewalType").toInteger(), 1);
  EXPECT_EQ(FinanceRecordTableModel::cellText(records->model()->records().at(rowOf(7048)), 8), "自动续期");
  EXPECT_EQ(calls("queryRecord"), loads);
}

TEST_F(FinanceFlowTest, ACustomerWithoutAContractAppliesFromThePanel) {
  openRecords(demoEmail());
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(records->model()->rowCount(), 3);
  auto* panel = dynamic_cast<FinanceApplyPage*>(mine->financeSlot());
  ASSERT_TRUE(panel);
  ASSERT_TRUE(waitUntil([&] { return !panel->logic()->state()->levelRateList.isEmpty(); }));
  EXPECT_FALSE(panel->logic()->state()->readOnly());
  // Serves both drop-downs: it looks for the period list first, then the ratio list. It returns
  // only when the layer is gone, or the next call could pick up the old one.
  const auto choose = [&](FinanceDropField* field, int row) {
    tap(field);
    QWidget* layer = PopToastManager::instance().currentEntry();
    ASSERT_TRUE(layer);
    QListView* list = layer->findChild<MyPopPeriodPage*>();
    if (!list) list = layer->findChild<MyPopRatioPage*>();
    ASSERT_TRUE(list);
    tap(list->viewport(), list->visualRect(list->model()->index(row, 0)).center());
    ASSERT_TRUE(waitUntil([&] { return !PopToastManager::instance().isShowing(); }));
  };
  // Row 1 is the six months checked on each booked contract; chosen once, it stays for all four
  // applications.
  choose(panel->periodField(), 1);
  // Each ratio of the broker's configuration in turn: the contract booked
  // carries the lines the panel showed for it (1:3 has two warning lines, of
  // which the panel shows the last; 1:5 has none).
  const struct {
    const char* ratio;
    const char* warnLine;
    const char* closeLine;
  } ratios[] = {{"1:2", "130%", "110%"}, {"1:3", "138%", "115%"}, {"1:4", "140%", "120%"}, {"1:5", "--", "--"}};
  int rows = 3;
  // For i = 1 the panel shows 138% and 115% for 1:3, the list grows from 4 rows to 5, and
  // saveRecord has been called twice. The double click again must count as one application.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(ratios[i].ratio);
    choose(panel->ratioField(), i);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(panel->warnLine()->text().toStdString(), ratios[i].warnLine);
    EXPECT_EQ(panel->closeLine()->text().toStdString(), ratios[i].closeLine);
    doubleClick(panel->applyButton());
    ++rows;
    ASSERT_TRUE(waitUntil([&] { return records->model()->rowCount() == rows; }));
    EXPECT_EQ(calls("saveRecord"), i + 1);
    // The newest application comes first in the list.
    const FinanceRecordModel& added = records->model()->records().first();
    EXPECT_EQ(added.statusVal, "applyCheck");
    EXPECT_EQ(added.leverRate, ratios[i].ratio);
    EXPECT_EQ(added.effectMonth, "6个月");
    // A contract without lines holds empty texts, turned into the same "--" the panel shows for
    // 1:5.
    EXPECT_EQ(FinanceRecordTableModel::dashWhenEmpty(added.warnLine).toStdString(), ratios[i].warnLine);
    EXPECT_EQ(FinanceRecordTableModel::dashWhenEmpty(added.closeLine).toStdString(), ratios[i].closeLine);
  }
}

}  // namespace
