#include "pages/mine/pc/mine_rest_fixture.h"

#include "pages/common/outcome_book.h"
#include "pages/common/outcome_send.h"
#include "pages/main/main_logic.h"
#include "pages/mine/pc/capital_flow/capital_flow_logic.h"
#include "pages/mine/pc/finance/finance_record_logic.h"
#include "rest/rest_switch.h"
#include "widgets/dialog/common_dialog.h"
#include "widgets/dialog/dialog_button.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>

#include <memory>

// The rules every sender of a request that must never be carried out twice
// gets from OutcomeSend and the session's OutcomeBook, with a form of the
// test's own, the financing records as the list that tells, a main-window
// controller standing for the session and time moved by hand.

namespace outcome_send {

const QString kRecords = QStringLiteral("FinanceAppAPI/userApplyRecord/queryRecord");
const QString kTold = QStringLiteral("提交结果未知，请查看融资申请记录");

// The main window's controller without its start: the session.
class SessionLogic final : public MainLogic {
 public:
  SessionLogic() : MainLogic(new MainState(), MainSockets{}, MainDialogs{}) {}
  void onInit() override {}
};

// A form that sends through OutcomeSend: its busy flag, and the requests
// its sender was asked to send, each with its unanswered path.
class SendingForm final : public QDLogic {
 public:
  void submit() {
    if (busy) return;
    busy = true;
    OutcomeSend(this, place, [this] { busy = false; }).send([this](OutcomeSend::Unanswered unknown) {
      sent << std::move(unknown);
    });
  }

  RecordPlace place = RecordPlace::kFinancing;
  bool busy = false;
  QList<OutcomeSend::Unanswered> sent;
};

}  // namespace outcome_send

using namespace outcome_send;

class OutcomeSendTest : public MineRestFixture {
 protected:
  void SetUp() override {
    MineRestFixture::SetUp();
    serve(kRecords, QJsonArray());
    window = std::make_unique<QWidget>();
    window->resize(800, 600);
    window->show();
    ControllerRegistry::put<MainLogic>(new SessionLogic());
    records = ControllerRegistry::put(new FinanceRecordLogic(new FinanceRecordState(), FinanceRecordOpeners{}));
    ASSERT_TRUE(waitForCalls(kRecords, 1));
    form = ControllerRegistry::put(new SendingForm());
  }

  void TearDown() override {
    for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
    drainEvents();
    MineRestFixture::TearDown();
    window.reset();
  }

  // The form's request answered as of unknown outcome, with the list's reads failing.
  void unknownWithReadsFailing() {
    core->setSwitch(kRecords, RestSwitch::drop());
    const int reads = calls(kRecords);
    form->submit();
    ASSERT_EQ(form->sent.size(), 1);
    form->sent.last()();
    ASSERT_TRUE(waitForCalls(kRecords, reads + 1)) << "no read at once";
    ASSERT_TRUE(waitUntil([&] { return clock.activeTimers() > 0; })) << "no read waits for the back-off";
  }
  static CommonDialog* question() {
    const QList<Dialog*> open = Dialog::openDialogs();
    if (open.isEmpty() || open.last()->objectName() != QLatin1String("ResendQuestion")) return nullptr;
    return dynamic_cast<CommonDialog*>(open.last());
  }
  static void tap(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    drainEvents();
  }
  OutcomeBook* book() const { return OutcomeBook::ofSession(); }

  std::unique_ptr<QWidget> window;
  FinanceRecordLogic* records = nullptr;
  SendingForm* form = nullptr;
};

// Told once and held; the list read at once and, while reads fail, after
// 1 s, 2 s, 4 s … (never before); once the path is back the next read
// succeeds, the notice goes in an ordinary toast's time, and no read follows.
TEST_F(OutcomeSendTest, TheListIsReadThroughTheBackOffUntilItReads) {
  unknownWithReadsFailing();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(form->busy);
  EXPECT_EQ(toasts.texts, QStringList{kTold});
  EXPECT_EQ(toasts.held.values(), QStringList{kTold});
  for (const qint64 wait : {1000, 2000, 4000}) {
    SCOPED_TRACE(wait);
    const int reads = calls(kRecords);
    ASSERT_EQ(clock.nextDueMs() - clock.nowMs(), wait);
    clock.advance(wait - 1);
    EXPECT_EQ(clock.nextDueMs() - clock.nowMs(), 1) << "read before its time";
    clock.advance(1);
    ASSERT_TRUE(waitForCalls(kRecords, reads + 1));
    ASSERT_TRUE(waitUntil([&] { return clock.activeTimers() > 0; }));
    EXPECT_EQ(toasts.held.values(), QStringList{kTold}) << "let go while the list has not read";
  }
  core->clearSwitch(kRecords);
  const int reads = calls(kRecords);
  clock.advance(8000);
  ASSERT_TRUE(waitUntil([&] { return !book()->awaitsRead(RecordPlace::kFinancing); }));
  EXPECT_EQ(calls(kRecords), reads + 1);
  EXPECT_TRUE(toasts.held.isEmpty());
  EXPECT_EQ(toasts.released, QStringList{kTold + "|after"});
  EXPECT_EQ(clock.activeTimers(), 0) << "a read still waits";
  EXPECT_EQ(toasts.texts, QStringList{kTold}) << "a read of its own told something";
}

// Before the list has read, sending again asks: "取消" sends nothing and
// frees the form, "确定" sends once; once the list has read, no question.
TEST_F(OutcomeSendTest, ASecondSendAsksUntilTheListHasRead) {
  unknownWithReadsFailing();
  ASSERT_FALSE(HasFatalFailure());
  form->submit();
  CommonDialog* asked = question();
  ASSERT_TRUE(asked) << "sent again without asking";
  EXPECT_EQ(asked->message()->text(), "上一笔提交结果未知，可能已被受理，确定再次提交吗？");
  EXPECT_TRUE(form->busy) << "a second question could open over the first";
  EXPECT_EQ(form->sent.size(), 1);
  tap(asked->cancelButton());
  EXPECT_FALSE(question());
  EXPECT_EQ(form->sent.size(), 1) << "sent though the customer declined";
  EXPECT_FALSE(form->busy) << "the form stays busy after the customer declined";

  form->submit();
  asked = question();
  ASSERT_TRUE(asked);
  tap(asked->confirmButton());
  EXPECT_FALSE(question());
  EXPECT_EQ(form->sent.size(), 2);
  EXPECT_TRUE(form->busy);
  form->busy = false;  // answered

  core->clearSwitch(kRecords);
  clock.advance(1000);
  ASSERT_TRUE(waitUntil([&] { return !book()->awaitsRead(RecordPlace::kFinancing); }));
  form->submit();
  EXPECT_FALSE(question()) << "asked after the list had read";
  EXPECT_EQ(form->sent.size(), 3);
}

// Only a read sent after the answer tells of it: one already on its way may
// have been read before the broker took the request.
TEST_F(OutcomeSendTest, AReadSentBeforeTheAnswerDoesNotCount) {
  unknownWithReadsFailing();
  ASSERT_FALSE(HasFatalFailure());
  const OutcomeRead sentBefore(RecordPlace::kFinancing);
  form->busy = false;
  form->submit();
  ASSERT_TRUE(question());
  tap(question()->confirmButton());
  ASSERT_EQ(form->sent.size(), 2);
  form->sent.last()();  // unknown again
  sentBefore.succeeded();
  EXPECT_TRUE(book()->awaitsRead(RecordPlace::kFinancing));
  const OutcomeRead sentAfter(RecordPlace::kFinancing);
  sentAfter.succeeded();
  EXPECT_FALSE(book()->awaitsRead(RecordPlace::kFinancing));
}

// The reads go with the list's controller (a list built again reads on its
// own first read, which counts); the notice and the book go with the session.
TEST_F(OutcomeSendTest, ReadsGoWithTheListAndEverythingWithTheSession) {
  unknownWithReadsFailing();
  ASSERT_FALSE(HasFatalFailure());
  // Built again (the old one's delete waits for the loop), its first read failing.
  const int reads = calls(kRecords);
  records = ControllerRegistry::put(new FinanceRecordLogic(new FinanceRecordState(), FinanceRecordOpeners{}));
  ASSERT_TRUE(waitForCalls(kRecords, reads + 1));
  drainEvents();
  EXPECT_TRUE(waitUntil([&] { return clock.activeTimers() == 1; }))
      << "the new list's first read failed and nothing waits";
  core->clearSwitch(kRecords);
  records = ControllerRegistry::put(new FinanceRecordLogic(new FinanceRecordState(), FinanceRecordOpeners{}));
  drainEvents();
  EXPECT_EQ(clock.activeTimers(), 0) << "a read outlived its list";
  ASSERT_TRUE(waitUntil([&] { return !book()->awaitsRead(RecordPlace::kFinancing); }))
      << "the list's own first read did not count";
  EXPECT_EQ(toasts.released, QStringList{kTold + "|after"});

  core->setSwitch(kRecords, RestSwitch::drop());
  form->busy = false;
  form->submit();
  form->sent.last()();
  ASSERT_TRUE(waitUntil([&] { return clock.activeTimers() > 0; }));
  ControllerRegistry::clear();
  drainEvents();
  EXPECT_EQ(toasts.released, QStringList({kTold + "|after", kTold + "|now"})) << "the notice outlived the session";
  EXPECT_EQ(clock.activeTimers(), 0);
  EXPECT_EQ(OutcomeBook::ofSession(), nullptr);
}

// A list built after the answer (its tab never shown) reads the place on its
// first read, which counts: the capital flow opens on the withdrawals.
TEST_F(OutcomeSendTest, AListBuiltAfterTheAnswerOpensOnThePlace) {
  const QString cash = QStringLiteral("FinanceAppAPI/charge/queryUserCashFlow");
  serve(cash, QJsonArray());
  form->place = RecordPlace::kWithdrawals;
  form->submit();
  ASSERT_EQ(form->sent.size(), 1);
  form->sent.last()();
  EXPECT_EQ(toasts.held.values(), QStringList{QStringLiteral("提交结果未知，请查看资金流水中的提现记录")});
  EXPECT_EQ(calls(cash), 0) << "a list not built was read";
  auto* flow = ControllerRegistry::put(new CapitalFlowLogic(new CapitalFlowState(), [] { return qint64(0); }));
  ASSERT_TRUE(waitUntil([&] { return !book()->awaitsRead(RecordPlace::kWithdrawals); }));
  EXPECT_EQ(calls(cash), 1);
  EXPECT_EQ(body(cash).value("type").toInteger(), 4);
  EXPECT_EQ(flow->state()->listedType, FlowKind::kWithdrawal);
  EXPECT_EQ(flow->state()->chosenType, FlowKind::kWithdrawal);
}
