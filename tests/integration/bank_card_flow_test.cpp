/*
 * Drives the bank-card tab of the real main window with mouse and keyboard against a test broker:
 * adding, editing and deleting cards, and the limits for a last card and for corporate users. A
 * test signs in and opens the tab with openCards(), opens a form or a code dialog from the operate
 * bar, and finishes with confirmWithCode(), which fetches the mailed code straight from the
 * broker's state. Results are then checked on both sides, in the page and in the broker's records.
 * Replies arrive asynchronously, so a step that depends on one waits for its visible effect first.
 */
#include "login_fixture.h"
#include "main_window_host.h"
#include "open_dialog.h"

#include "api_account/demo_users.h"
#include "api_account/email_codes.h"
#include "api_funds/funds_state.h"
#include "broker_clock.h"

#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/navigation_rail.h"
#include "pages/mine/pc/account/bank_card/bank_card_table_model.h"
#include "pages/mine/pc/account/bank_card/card_check/card_check_pages.h"
#include "pages/mine/pc/account/bank_card/card_form/my_bank_other_page.h"
#include "pages/mine/pc/account/bank_card/card_form/my_card_organ_pop_page.h"
#include "pages/mine/pc/account/bank_card/card_form/my_card_pop_page.h"
#include "pages/mine/pc/account/bank_card/email_code/card_email_dialog.h"
#include "pages/mine/pc/account/bank_card/email_code/card_email_logic.h"
#include "pages/mine/pc/account/bank_card/logo_fetches.h"
#include "pages/mine/pc/account/bank_card/my_bank_card_logic.h"
#include "pages/mine/pc/account/bank_card/my_bank_card_page.h"
#include "pages/mine/pc/account/bank_card/my_card_list_page.h"
#include "pages/mine/pc/account/bank_card/my_card_operate_page.h"
#include "pages/mine/pc/account/outline_button.h"
#include "pages/mine/pc/mine_page.h"
#include "widgets/controls/qd_tab_bar.h"
#include "widgets/dialog/dialog.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/form/field_disable_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace {

// Adding and editing both go out under this path; the "id" parameter tells which card an edit is
// for.
const QString kCardFlowSave = QStringLiteral("FinanceAppAPI/user/saveUserBank");

// The bank-card tab in the real main window after a real sign-in: every
// change goes through the e-mail code that the broker "mails", over HTTP.
class BankCardFlowTest : public LoginFixture {
 protected:
  // Dialogs and toasts go first and their events are drained, then the window, and the base
  // fixture last, so that no page is still alive when the parts it works with are taken down. Once
  // window is reset, main and page dangle.
  void TearDown() override {
    for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
    PopToastManager::instance().dismiss();
    drainEvents();
    window.reset();
    endLogoFetches();
    LoginFixture::TearDown();
  }

  // The broker's own records, read in-process and not over HTTP, to compare with what the page
  // shows.
  FundsState& funds() { return FundsState::of(broker()); }

  // The log files of the run (the database and the preferences left out).
  QString logFilesText() {
    // Lines still waiting to be written would be missing from the text, and a check that something
    // was not logged would then pass for the wrong reason.
    FileHelpers::waitForPending();
    QString all;
    for (const QFileInfo& file : QDir(profile.path()).entryInfoList(QDir::Files)) {
      if (file.suffix() == QLatin1String("db") || file.fileName() == QLatin1String("preferences.json")) continue;
      QFile f(file.filePath());
      if (f.open(QIODevice::ReadOnly)) all += QString::fromUtf8(f.readAll());
    }
    return all;
  }

  // Signs in, shows the main window and opens the bank-card tab; `cards` is the number of rows to
  // wait for. An ASSERT here only leaves this helper, so callers must test HasFatalFailure()
  // before using page.
  void openCards(const QString& email, int cards) {
    signInWithSockets(email);
    ASSERT_FALSE(HasFatalFailure());
    main = showMainWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* mainLogic = ControllerRegistry::find<MainLogic>();
    // The signed-in user has to be loaded before the Mine page is opened.
    ASSERT_TRUE(waitUntil([&] { return mainLogic->state()->dbUser.userId.has_value(); }));
    tap(main->rail()->item(MainState::kMine));
    auto* mine = qobject_cast<MinePage*>(main->page(MainState::kMine));
    ASSERT_TRUE(mine);
    ASSERT_TRUE(waitUntil([&] { return mine->isVisible(); }));
    mine->logic()->changeListType(MineState::kBankCard);
    page = dynamic_cast<MyBankCardPage*>(mine->tabPage(MineState::kBankCard));
    ASSERT_TRUE(page);
    // Rows alone are not enough: the page logic must also have set isStockEnable before a test
    // starts to click.
    ASSERT_TRUE(waitUntil([&] { return page->model()->rowCount() == cards && page->logic()->state()->isStockEnable; },
                          kRoundTripBoundMs));
    ASSERT_TRUE(waitUntil([&] { return !loading.showing; }));
  }

  // A null point means the widget's centre. QPoint(0, 0) is null as well, so the top left corner
  // cannot be asked for. Draining runs the queued handlers but does not wait for the broker's
  // reply.
  static void tap(QWidget* widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
    drainEvents();
  }
  void press(MyCardOperatePage::Button which) { tap(page->operateBar()->button(which)); }
  // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
  // table itself.
  void selectRow(int row) {
    QTableView* table = page->list()->table();
    tap(table->viewport(), table->visualRect(table->model()->index(row, 0)).center());
  }

  // Ctrl+A selects the old text so that the first key replaces it. Real key events pass through
  // the field's typing filter, which setText() would not do.
  static void typeInto(QWidget* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
  }

  // Mails a code through the dialog's button, types it (or `typed`) and submits.
  // The add and edit dialogs read the address from the database after they
  // open: a tap before it came would ask the broker to mail no one.
  QString confirmWithCode(CardEmailDialog* dialog, qint64 uid, const QString& typed = {}) {
    EXPECT_TRUE(waitUntil([&] { return !dialog->logic()->state()->email.isEmpty(); }));
    // Remembered before the tap, because a change in this value is the sign that the new code has
    // been mailed.
    const std::optional<QString> before = funds().lastEmailCode(uid);
    tap(dialog->sendButton());
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(waitUntil([&] { return funds().lastEmailCode(uid) != before; }, kRoundTripBoundMs))
        << "no code was mailed";
    const QString code = funds().lastEmailCode(uid).value_or(QString());
    // Noted before it is typed, so that the later check for printed secrets covers this code too.
    noteSecret(code);
    // Even when `typed` replaces it in the field, the mailed code is what the function returns. It
    // returns right after the submit click, so the caller has to wait for the outcome.
    typeInto(dialog->codeField()->field(), typed.isEmpty() ? code : typed);
    tap(dialog->submitButton());
    return code;
  }

  std::unique_ptr<QWidget> window;
  // Not owned: both point into window and are null until openCards() has set them.
  MainPage* main = nullptr;
  MyBankCardPage* page = nullptr;
};

// One run through three changes, with the row count going from 3 to 4, staying at 4 for the edit
// and returning to 3. The stages build on each other: the edit works on the card just added.
TEST_F(BankCardFlowTest, AddEditAndDeleteWithMailedCodes) {
  openCards(demoEmail(), 3);
  ASSERT_FALSE(HasFatalFailure());
  // What the sign-in printed is not the cards' business.
  const qsizetype httpMark = httpConsole.size();
  const qsizetype consoleMark = console.lines().size();

  // Add: the other-bank form of this build, then the code.
  press(MyCardOperatePage::kAdd);
  MyCardPopPage* form = openDialog<MyCardPopPage>();
  ASSERT_TRUE(form);
  typeInto(form->numberField()->field(), "6222333344445555");
  tap(form->submitButton());
  // A QPointer turns null when the dialog is deleted, which is how the waits below see that it has
  // closed. A plain pointer would dangle.
  QPointer<CardEmailDialog> code = openDialog<MyEmailCodePage>();
  ASSERT_TRUE(code);
  ASSERT_TRUE(waitUntil([&] { return code->logic()->state()->email == demoEmail(); }));
  confirmWithCode(code, 42);
  ASSERT_TRUE(waitUntil([&] { return !code && page->model()->rowCount() == 4; }, kRoundTripBoundMs));
  EXPECT_TRUE(toast.texts.contains("添加成功"));
  const std::optional<RestCheckOutcome> saved = request(kCardFlowSave);
  ASSERT_TRUE(saved);
  EXPECT_EQ(ownKeys(*saved, {"id", "cardNo", "bankCode", "branchName", "country", "province", "city", "code"}),
            (QStringList{"id", "cardNo", "bankCode", "branchName", "country", "province", "city", "code"}));
  // The broker appends the new card, so it is the last record and row 3 of the table. This copy
  // also supplies the id for the check after the edit.
  const QJsonObject added = funds().cards().last().toObject();
  EXPECT_EQ(added.value("cardNoEdit").toString(), "6222333344445555");
  EXPECT_EQ(added.value("bankCode").toString(), "QTYH");
  EXPECT_EQ(page->logic()->state()->selectIndex, 0);

  // Edit the last card: its details come back in the box.
  selectRow(3);
  press(MyCardOperatePage::kModify);
  form = openDialog<MyCardPopPage>();
  ASSERT_TRUE(form);
  // Only the number was typed when adding, so this text was filled in without the user.
  EXPECT_EQ(form->detailsBox()->editor()->toPlainText(), "其他银行");
  form->detailsBox()->editor()->setFocus();
  form->detailsBox()->editor()->selectAll();
  form->detailsBox()->editor()->insertPlainText(QStringLiteral("Swift Code/Swift代码：NSTBGB2L"));
  tap(form->submitButton());
  code = openDialog<MyEmailCodePage>();
  ASSERT_TRUE(code);
  toast.texts.clear();
  confirmWithCode(code, 42);
  // The number of rows does not change on an edit, so the toast is what marks its end.
  ASSERT_TRUE(waitUntil([&] { return !code && toast.texts.contains("修改成功"); }, kRoundTripBoundMs));
  EXPECT_EQ(funds().cards().at(3).toObject().value("branchName").toString(), "Swift Code/Swift代码：NSTBGB2L");
  // The id sent must be that of the added card, so the edit changes that record. The parameter is
  // text and the record holds a number, hence the conversion.
  EXPECT_EQ(request(kCardFlowSave)->params.value("id").toString(), QString::number(added.value("id").toInteger()));

  // Delete the second card.
  ASSERT_TRUE(waitUntil([&] { return page->logic()->state()->selectIndex == 0; }));
  selectRow(1);
  // Read before the deletion, after which the selection no longer stands for this card.
  const qint64 removed = page->logic()->state()->selectCard->id;
  press(MyCardOperatePage::kDelete);
  code = openDialog<EmailVefPage>();
  ASSERT_TRUE(code);
  // The edit's toast is still in the list and would break the check for no toast below.
  toast.texts.clear();
  confirmWithCode(code, 42);
  ASSERT_TRUE(waitUntil([&] { return !code && page->model()->rowCount() == 3; }, kRoundTripBoundMs));
  // The count alone would not show that the right card went.
  for (const QJsonValue& card : funds().cards()) EXPECT_NE(card.toObject().value("id").toInteger(), removed);
  EXPECT_TRUE(toast.texts.isEmpty()) << "a deletion shows no toast";

  // Nothing personal in what the card changes printed or logged.
  const QString printed =
      httpConsole.mid(httpMark).join(u'\n') + u'\n' + console.lines().mid(consoleMark).join(u'\n') + logFilesText();
  for (const QString& full : {QStringLiteral("6222333344445555"), demoEmail(), QStringLiteral("6217856000125678")})
    EXPECT_FALSE(printed.contains(full)) << full.toStdString();
  // The masked form of 6222333344445555 must be there. It proves that the card changes were really
  // printed, so the absences checked above mean something.
  EXPECT_TRUE(printed.contains("****5555"));
  expectNoSecretPrinted();
}

// Two refusals in the same dialog: first a code that was never mailed, then a genuine one used too
// late. After both, the dialog must still be open and the three cards untouched.
TEST_F(BankCardFlowTest, AWrongOrExpiredCodeShowsTheBrokersMessageAndKeepsTheDialog) {
  openCards(demoEmail(), 3);
  ASSERT_FALSE(HasFatalFailure());
  selectRow(1);
  press(MyCardOperatePage::kDelete);
  QPointer<CardEmailDialog> code = openDialog<EmailVefPage>();
  ASSERT_TRUE(code);
  toast.texts.clear();
  confirmWithCode(code, 42, "000000");
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains("验证码错误"); }, kRoundTripBoundMs));
  // Gives a dialog that was wrongly closed the chance to be deleted, so that the next check can
  // notice it.
  drainEvents();
  ASSERT_TRUE(code);
  EXPECT_EQ(code->codeField()->text(), "000000");

  // A code used after five minutes on the broker's clock.
  BrokerClock& clock = BrokerClock::of(broker());
  const qint64 now = clock.nowMs();
  // The broker's clock is about to run six minutes ahead, and the wider window is meant to let the
  // request through to the check of the code itself.
  core().setDateWindowMs(60 * 60 * 1000);
  // Taken directly from the broker, so the dialog's send button is not needed a second time.
  const QString fresh = funds().sendEmailCode(42, demoEmail()).value_or(QString());
  noteSecret(fresh);
  clock.setFixed(now + EmailCodes::kValidMs + 60 * 1000);
  typeInto(code->codeField()->field(), fresh);
  tap(code->submitButton());
  // last() needs a list that is not empty; the toast of the wrong code, not cleared since,
  // guarantees that.
  ASSERT_TRUE(waitUntil([&] { return toast.texts.last().contains("过期"); }, kRoundTripBoundMs));
  clock.reset();
  EXPECT_TRUE(code);
  EXPECT_EQ(funds().cards().size(), 3);
}

// This user has a single card, so the delete button is off from the start and the bar's note
// carries some text.
TEST_F(BankCardFlowTest, TheLastCardCannotBeDeleted) {
  openCards(QString::fromLatin1(DemoUsers::kRemindEmail), 1);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(page->operateBar()->button(MyCardOperatePage::kDelete)->isEnabled());
  EXPECT_FALSE(page->operateBar()->note()->text().isEmpty());
}

TEST_F(BankCardFlowTest, AnInstitutionGetsTheCorporateFormAndACorporateUserOnlyViews) {
  openCards(QString::fromLatin1(DemoUsers::kOrganEmail), 2);
  ASSERT_FALSE(HasFatalFailure());
  // No row is clicked first: the form opens on the card selected from the start, the first one,
  // which is why the result is read at index 0.
  press(MyCardOperatePage::kModify);
  MyCardOrganPopPage* form = openDialog<MyCardOrganPopPage>();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->field(0)->text(), "演示机构");
  // An address longer than the typing limit is saved whole.
  const QString address = QString(30, u'路');
  // As an edited card's address would stand in the field.
  form->field(5)->field()->setText(address);
  tap(form->submitButton());
  QPointer<CardEmailDialog> code = openDialog<MyEmailCodePage>();
  ASSERT_TRUE(code);
  toast.texts.clear();
  // Codes are filed by user, so the institution's own id is needed here and not 42.
  confirmWithCode(code, DemoUsers::kOrganId);
  ASSERT_TRUE(waitUntil([&] { return !code; }, kRoundTripBoundMs));
  EXPECT_EQ(funds().cards(DemoUsers::kOrganId).at(0).toObject().value("bankAddress").toString(), address);
  EXPECT_TRUE(toast.texts.isEmpty()) << "a corporate save shows no toast";
}

TEST_F(BankCardFlowTest, ACorporateUserViewsItsCardsReadOnly) {
  openCards(QString::fromLatin1(DemoUsers::kCorporateEmail), 2);
  ASSERT_FALSE(HasFatalFailure());
  // The user type can arrive after the rows. Without this wait the buttons might be checked before
  // they are switched off.
  ASSERT_TRUE(waitUntil([&] { return page->logic()->state()->organUserType == 1; }));
  drainEvents();
  EXPECT_FALSE(page->operateBar()->button(MyCardOperatePage::kAdd)->isEnabled());
  EXPECT_FALSE(page->operateBar()->button(MyCardOperatePage::kModify)->isEnabled());
  EXPECT_FALSE(page->operateBar()->button(MyCardOperatePage::kDelete)->isEnabled());
  // Viewing is the one action left to this user, and it opens the corporate view of the card.
  press(MyCardOperatePage::kCheck);
  CardCheckOrganPage* view = openDialog<CardCheckOrganPage>();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->rows().at(0)->value(), "示例企业");
}

}  // namespace
