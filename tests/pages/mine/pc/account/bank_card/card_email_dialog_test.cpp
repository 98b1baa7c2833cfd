/*
 * Drives the email code dialogs that confirm deleting or saving a bank card, from the button tap
 * to the request body and the closing of the dialog. The fixture supplies the funds data, the
 * recorded toasts and a clock that moves only when a test advances it, so the countdown can be
 * stepped without real waiting. Success is seen in two ways: the QPointer to the dialog turns null
 * and an EventBankCardResult raises the shared counter. Requests are asynchronous, so tests wait
 * on such conditions before they compare.
 */
#include "bank_card_fixture.h"

#include "pages/mine/pc/account/bank_card/email_code/card_email_dialog.h"
#include "pages/mine/pc/account/bank_card/email_code/email_vef_logic.h"
#include "pages/mine/pc/account/bank_card/email_code/my_email_code_logic.h"
#include "pages/mine/pc/account/outline_button.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/form/code_countdown.h"
#include "widgets/form/field_disable_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"

#include <QPointer>
#include <QTest>

namespace {

const QString kCardSendPath = QStringLiteral("FinanceAppAPI/util/sendEmailOrMsg");
const QString kCardUnbindPath = QStringLiteral("FinanceAppAPI/user/unbundUserBank");
const QString kCardSavePath = QStringLiteral("FinanceAppAPI/user/saveUserBank");
const QString kCardSaveOrganPath = QStringLiteral("FinanceAppAPI/user/saveOrganBank");

}  // namespace

class CardEmailDialogTest : public BankCardFixture {
 protected:
  void SetUp() override {
    BankCardFixture::SetUp();
    window = std::make_unique<QWidget>();
    window->resize(1000, 700);
    window->show();
    // Counts the published results. Tests expect 1 after an accepted code and 0 after a refused
    // one, which tells a finished action from a dialog that merely closed.
    EventBus::instance().on<EventBankCardResult>(&listener, [this](const EventBankCardResult&) { ++results; });
  }
  void TearDown() override {
    // Drops the window, and the dialogs opened on it, while the base fixture is still set up.
    window.reset();
    BankCardFixture::TearDown();
  }

  // The default address is one the funds data accepts for sending; another address makes the send
  // fail.
  CardEmailDialog* openDelete(qint64 cardId, const QString& email = QStringLiteral("demo@seldra.local")) {
    auto* dialog = new EmailVefPage(window.get(), new EmailVefLogic(cardId, email));
    dialog->present();
    return dialog;
  }
  // Request accepts a personal or a corporate card request, and the type passed in decides which
  // save path is used.
  CardEmailDialog* openSave(MyEmailCodeLogic::Request request, bool isModify) {
    auto* dialog = new MyEmailCodePage(window.get(), new MyEmailCodeLogic(std::move(request), isModify, sources()));
    dialog->present();
    return dialog;
  }
  void typeCode(CardEmailDialog* dialog, const QString& code) {
    // The field gets the focus first, as it would from a user, and the code then arrives as single
    // key events.
    dialog->codeField()->field()->setFocus();
    QTest::keyClicks(dialog->codeField()->field(), code);
  }
  // Reads the id from the funds data instead of fixing it in the test. The index must lie within
  // the current cards, which number three until a delete succeeds.
  qint64 cardId(int index) { return funds().cards().at(index).toObject().value("id").toInteger(); }

  std::unique_ptr<QWidget> window;
  QObject listener;
  int results = 0;
};

// After n ticks the button shows 60 - n: tick 1 gives "59S", tick 59 "1S" and tick 60 "0S". The
// button is still off at "0S"; tick 61 brings back the label and enables it.
TEST_F(CardEmailDialogTest, TheCodeIsMailedOncePerDoubleTapAndTheButtonCountsSixtyOneSeconds) {
  QPointer<CardEmailDialog> dialog = openDelete(cardId(1));
  EXPECT_EQ(dialog->emailRow()->value(), "d*****o@seldra.local");
  EXPECT_EQ(dialog->sendButton()->text(), "获取验证码");
  QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog->sendButton()->isEnabled()) << "off from the tap";
  // The second tap lands before any reply has been handled, so only switching the button off at
  // the first tap can keep it from mailing again.
  QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
  ASSERT_TRUE(waitForCalls(kCardSendPath, 1));
  EXPECT_EQ(body(kCardSendPath).toJson(), R"({"email":"demo@seldra.local","type":"2"})");
  ASSERT_TRUE(waitUntil([&] { return dialog->logic()->countdown()->running(); }));
  // Runs whatever is still queued, so that a second request would show up in the count that
  // follows.
  drainEvents();
  EXPECT_EQ(calls(kCardSendPath), 1) << "a double tap mails one code";

  QStringList seen;
  for (int second = 1; second <= 61; ++second) {
    // One tick at a time, since the label and the enabled state are looked at after each of them.
    clock.advance(CodeCountdown::kTickMs);
    if (second == 1 || second == 59 || second == 60 || second == 61) seen << dialog->sendButton()->text();
    if (second < 61) {
      EXPECT_FALSE(dialog->sendButton()->isEnabled()) << second;
    }
  }
  EXPECT_EQ(seen, (QStringList{"59S", "1S", "0S", "获取验证码"}));
  EXPECT_TRUE(dialog->sendButton()->isEnabled());
  dialog->close();
}

// The address is not one the funds data will mail to. A refused send has to undo the switching off
// of the button, or the user could not try again, and the countdown must not start.
TEST_F(CardEmailDialogTest, AFailedSendToastsAndStartsNothing) {
  QPointer<CardEmailDialog> dialog = openDelete(cardId(1), QStringLiteral("stranger@else.local"));
  QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  EXPECT_EQ(toasts.texts.size(), 1);
  EXPECT_TRUE(dialog->sendButton()->isEnabled());
  EXPECT_EQ(dialog->sendButton()->text(), "获取验证码");
  EXPECT_FALSE(dialog->logic()->countdown()->running());
  dialog->close();
}

TEST_F(CardEmailDialogTest, ABlankCodeSendsNothing) {
  QPointer<CardEmailDialog> dialog = openDelete(cardId(1));
  // Three spaces count as no code. The toast is compared right after the click without waiting,
  // because this check happens before any request.
  typeCode(dialog, "   ");
  QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
  EXPECT_EQ(toasts.texts, QStringList{"请输入验证码"});
  // Without running the queued events, a request sent by mistake could be missed by the count of
  // zero.
  drainEvents();
  EXPECT_EQ(calls(kCardUnbindPath), 0);
  EXPECT_TRUE(dialog);
  dialog->close();
}

TEST_F(CardEmailDialogTest, AWrongCodeKeepsTheDialogTheCodeAndTheCount) {
  QPointer<CardEmailDialog> dialog = openDelete(cardId(1));
  QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return dialog->logic()->countdown()->running(); }));
  // Five ticks from 60 leave 55, the "55S" expected after the refusal; an error that restarted or
  // stopped the countdown would show another label.
  clock.advance(5 * CodeCountdown::kTickMs);
  typeCode(dialog, "000000");
  QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  EXPECT_EQ(toasts.texts, QStringList{"验证码错误"});
  drainEvents();
  // An assertion rather than an expectation, because the lines after it go through the pointer.
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->codeField()->text(), "000000");
  EXPECT_EQ(dialog->sendButton()->text(), "55S");
  EXPECT_EQ(results, 0);
  // The funds data still holds its three cards; a successful delete leaves two.
  EXPECT_EQ(funds().cards().size(), 3);
  render(dialog->panel(), "email-counting");

  // Closing during the count stops its timer and drops the late reply.
  dialog->close();
  drainEvents();
  EXPECT_FALSE(dialog);
  // The count was still running at 55 when the dialog closed, so a timer left behind would be seen
  // here.
  EXPECT_EQ(clock.activeTimers(), 0);
}

TEST_F(CardEmailDialogTest, DeletingWithTheMailedCodeClosesSilentlyAndReloads) {
  // The id is read before the delete, since the position of a card no longer identifies it once
  // the list has shrunk.
  const qint64 id = cardId(1);
  QPointer<CardEmailDialog> dialog = openDelete(id);
  QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
  // The code exists only after the send has been processed, and reading the optional earlier would
  // be invalid.
  ASSERT_TRUE(waitUntil([&] { return funds().lastEmailCode().has_value(); }));
  const QString code = *funds().lastEmailCode();
  typeCode(dialog, code);
  QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
  // Waits for both effects together, so the test does not rely on whether the event or the
  // deletion of the dialog comes first.
  ASSERT_TRUE(waitUntil([&] { return !dialog && results == 1; }));
  EXPECT_EQ(body(kCardUnbindPath).toJson(), QStringLiteral(R"({"id":"%1","code":"%2"})").arg(id).arg(code).toUtf8());
  EXPECT_TRUE(toasts.texts.isEmpty());
  EXPECT_EQ(funds().cards().size(), 2);
}

// A personal card gives a toast that depends on isModify, while a corporate save closes with none.
// The three cases share one flow and differ in request type, path and expected text.
TEST_F(CardEmailDialogTest, SavesToastOnlyForAPersonalCard) {
  ReqBankCard added;
  added.cardNo = QStringLiteral("0123456789");
  added.bankCode = QStringLiteral("QTYH");
  added.branchName = QStringLiteral("其他银行");
  ReqBankCard edited = added;
  // The edit case is the added card plus the id of an existing one.
  edited.id = QString::number(cardId(0));
  ReqOrganBankCard organ;
  organ.bankUser = QStringLiteral("演示机构");
  organ.bankAccount = QStringLiteral("012875000123456");
  organ.bankName = QStringLiteral("汇丰银行");
  organ.swiftCode = QStringLiteral("HSBCHKHH");
  organ.pathCode = QStringLiteral("004");
  organ.bankAddress = QStringLiteral("香港中环");
  const struct {
    const char* what;
    MyEmailCodeLogic::Request request;
    bool isModify;
    QString path;
    QStringList toasts;
  } cases[] = {
      {"add", added, false, kCardSavePath, {"添加成功"}},
      {"edit", edited, true, kCardSavePath, {"修改成功"}},
      {"corporate", organ, false, kCardSaveOrganPath, {}},
  };
  for (const auto& c : cases) {
    // Toasts and results pile up over the cases; both are cleared so that each case sees its own.
    toasts.texts.clear();
    results = 0;
    QPointer<CardEmailDialog> dialog = openSave(c.request, c.isModify);
    EXPECT_EQ(dialog->emailRow()->value(), "d*****o@seldra.local") << c.what;
    // The code is requested from the funds data directly, because this test is about saving and
    // not about the send button. value_or avoids reading an empty optional when the send is
    // refused.
    const QString code = funds().sendEmailCode(42, QStringLiteral("demo@seldra.local")).value_or(QString());
    typeCode(dialog, code);
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !dialog && results == 1; })) << c.what;
    EXPECT_EQ(toasts.texts, c.toasts) << c.what;
    EXPECT_EQ(body(c.path).value("code").toString(), code) << c.what;
  }
}
