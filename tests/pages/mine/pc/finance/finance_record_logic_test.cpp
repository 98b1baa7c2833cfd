/*
 * Drives the finance record list, its selection and its action bar without building the page. Two
 * plain tests pin the date rule and the status table as functions of their inputs. The fixture
 * tests start the record logic, change what the test server answers, and check the state, the
 * toasts and the dialogs asked for. Replies arrive through the event loop, so a test waits for
 * what it expects and drains pending events before it asserts that nothing else happened. Dialogs
 * are recorded by name, and their callbacks are kept so that a test can answer in a dialog's
 * place.
 */
#include "finance_test_support.h"

#include "pages/mine/pc/finance/finance_trade_day.h"

#include "utils/eventbus/finance_events.h"
#include "utils/translation/texts.h"

#include <QDateTime>
#include <QSignalSpy>

#include <gtest/gtest.h>

// TEST_F takes the suite name from its class, so this empty subclass groups the tests under a name
// of their own.
class FinanceRecordLogicTest : public FinanceFixture {};

namespace {

// Text without an offset is read as local time. The dates under test carry no zone either, so both
// sides of the comparison share the zone of the machine.
qint64 financeLocalMs(const char* text) {
  return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toMSecsSinceEpoch();
}

TEST(FinanceTradeDayTest, HoldsFromOneWholeDayAheadOnly) {
  // One whole day from this moment ends at 2026-05-09T15:00:00, and that very second already
  // counts. A date without a time is read as its midnight: 2026-05-09 is 9 hours ahead and fails,
  // 2026-05-10 is 33 hours ahead and holds.
  const qint64 now = financeLocalMs("2026-05-08T15:00:00");
  struct Case {
    const char* date;
    bool holds;
  };
  // Text that names no real day, such as an empty one or 2026-02-30, gives false just like a date
  // too near, so a caller needs no separate error case.
  const Case cases[] = {{"2026-05-10", true},
                        {"2026-05-09", false},
                        {"2026-05-09T15:00:00", true},
                        {"2026-05-09T14:59:59", false},
                        {"2026-05-09T15:00:01", true},
                        {"2026-05-08", false},
                        {"2026-05-01", false},
                        {"2025-05-10", false},
                        {"", false},
                        {"tomorrow", false},
                        {"2026-13-01", false},
                        {"2026-02-30", false},
                        {"2026-05-10 x", false},
                        // The shapes taken: a space for the "T", minutes or a fraction of a second, blanks around.
                        {"2026-05-09 15:00:00", true},
                        {"2026-05-09T15:01", true},
                        {"2026-05-09T15", true},
                        {"2026-05-09 14", false},
                        {"2026-05-09T15:00:00.250", true},
                        {"2026-05-09T14:59:59.999", false},
                        {" 2026-05-10\n", true},
                        // Refused before any reading: other separators, short or partial parts, zones.
                        {"2026/05/10", false},
                        {"2026.05.10", false},
                        {"2026_05_10", false},
                        {"2026/05/09T15:00:00", false},
                        {"2026-05-09T15.00.00", false},
                        {"20260510", false},
                        {"2026-5-10", false},
                        {"2026-05-10T", false},
                        {"2026-05-10T1", false},
                        {"2026-05-10T25:00", false},
                        {"2026-05-10T15:00:00Z", false},
                        {"2026-05-10T15:00:00+08:00", false},
                        {"+2026-05-10", false}};
  // The date printed after a failure names the row, and EXPECT lets the rest of the table run on.
  for (const Case& c : cases) EXPECT_EQ(FinanceTradeDay::holds(QString::fromLatin1(c.date), now), c.holds) << c.date;
}

TEST(FinanceActionBarTest, ShowsWhatEachStatusAllowsUnderTheRule) {
  using Kind = FinanceActionBar::Kind;
  // The outcome of the date rule is passed in as a plain bool, so the bar is tested without a date
  // or a clock.
  struct Case {
    const char* status;
    bool rule;
    FinanceActionBar bar;
  };
  const QString stop = QStringLiteral("融资提前终止");
  const QString sign = QStringLiteral("签署协议");
  // The three flags are the first button, the ratio change and the expiry way. With the rule
  // false, an effect contract keeps just the ratio change, while stopSign keeps its signing button
  // because signing does not depend on the date. Empty and unknown statuses fall back to the note
  // with the three flags off.
  const Case cases[] = {
      {"", true, {Kind::kNote, {}, false, false, false}},
      {"expire", true, {Kind::kNote, {}, false, false, false}},
      {"applyCheck", true, {Kind::kNote, {}, false, false, false}},
      {"applyFail", true, {Kind::kNote, {}, false, false, false}},
      {"unknown", true, {Kind::kNote, {}, false, false, false}},
      {"effect", true, {Kind::kButtons, stop, true, true, true}},
      {"effect", false, {Kind::kButtons, stop, false, true, false}},
      {"stopCheck", true, {Kind::kButtons, sign, false, false, true}},
      {"stopCheck", false, {Kind::kButtons, sign, false, false, false}},
      {"stopSign", true, {Kind::kButtons, sign, true, false, true}},
      {"stopSign", false, {Kind::kButtons, sign, true, false, false}},
      {"changeCheck", true, {Kind::kButtons, stop, false, false, false}},
      {"stop", true, {Kind::kLetter, {}, false, false, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FinanceActionBar::of(QString::fromLatin1(c.status), c.rule), c.bar) << c.status << " " << c.rule;
}

TEST_F(FinanceRecordLogicTest, ALoadListsTheContractsNamesTheFirstInForceAndSelectsNothing) {
  startRecords();
  // Gives a second effect event, if one were queued, time to arrive before the exact list is
  // compared.
  drainEvents();
  QList<qint64> ids;
  for (const FinanceRecordModel& r : records->state()->modelList) ids << r.id;
  EXPECT_EQ(ids, (QList<qint64>{7046, 7047, 7048, 7049, 7050, 7051}));
  // Two contracts in effect: one event, for the first.
  EXPECT_EQ(effects, (QList<qint64>{7046}));
  // With no row selected the status is empty, which the bar's table maps to the note.
  EXPECT_EQ(records->state()->selectedStatus, "");
  EXPECT_EQ(records->actionBar().kind, FinanceActionBar::Kind::kNote);
  // The start and RefreshFinanceRecord load without the overlay; the refresh icon with it.
  EXPECT_TRUE(loading.calls.isEmpty()) << loading.calls.join(',').toStdString();
  EventBus::instance().fire(RefreshFinanceRecord());
  ASSERT_TRUE(waitForCalls(kRecords, 2));
  EXPECT_TRUE(loading.calls.isEmpty());
  records->queryFinanceRecord(true);
  ASSERT_TRUE(waitForCalls(kRecords, 3));
  EXPECT_FALSE(loading.calls.isEmpty());
  EXPECT_TRUE(body(kRecords).keys().isEmpty());
}

TEST_F(FinanceRecordLogicTest, EffectEventsFollowTheListInForce) {
  struct Case {
    QJsonArray list;
    QList<qint64> fired;
  };
  // Copies a contract of the book and overrides the copy, so the book itself stays as it was. The
  // contract has to be complete, because a list holding a partial one is refused as a whole.
  auto contract = [this](qint64 id, const char* statusVal) {
    QJsonObject c = *book().contract(kUser, 7046);
    c.insert("id", id);
    c.insert("statusVal", statusVal);
    return c;
  };
  const Case cases[] = {{QJsonArray{}, {}},
                        {QJsonArray{contract(1, "stop"), contract(2, "effect")}, {2}},
                        {QJsonArray{contract(3, "effect"), contract(4, "effect")}, {3}}};
  startRecords();
  drainEvents();
  for (const Case& c : cases) {
    // Drops the event for 7046 fired at the start, and in later rounds the event of the round
    // before.
    effects.clear();
    answer(kRecords, c.list);
    // Made before the query so that the signal cannot be missed, and anew in each round so that
    // its count starts at zero.
    QSignalSpy loaded(records, &FinanceRecordLogic::rowsChanged);
    records->queryFinanceRecord(false);
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }));
    // The signal proves that the rows are in, not that the effect event was delivered, so pending
    // events run first.
    drainEvents();
    EXPECT_EQ(effects, c.fired);
  }
}

TEST_F(FinanceRecordLogicTest, AnUnreadableOrFailedListKeepsWhatShowsAndSaysSo) {
  startRecords();
  // Selects the stopped contract so that a failed load has a selection to lose.
  records->onClickModel(rowOf(7051));
  // A contract with nothing but an id cannot be read, and the whole load is dropped: the 6 rows
  // stay instead of shrinking to 1.
  answer(kRecords, QJsonArray{QJsonObject{{"id", 1}}});
  records->queryFinanceRecord(false);
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  EXPECT_EQ(toasts.texts.last(), "未知错误");
  EXPECT_EQ(records->state()->modelList.size(), 6);
  EXPECT_EQ(records->state()->selectedStatus, "stop");
  refuse(kRecords, "记录查询失败");
  records->queryFinanceRecord(false);
  // The first toast is still in the list, so the wait looks for the new text rather than for a
  // list that is not empty.
  ASSERT_TRUE(waitUntil([&] { return toasts.texts.last() == "记录查询失败"; }));
  EXPECT_EQ(records->state()->modelList.size(), 6);
}

TEST_F(FinanceRecordLogicTest, TheNewestLoadWinsOverAnOlderSlowReply) {
  startRecords();
  // Holding keeps the first load unanswered while a second one overtakes it.
  core->setSwitch(kRecords, RestSwitch::held());
  records->queryFinanceRecord(false);
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(kRecords) == 1; }));
  core->setSwitch(kRecords, RestSwitch());
  // The server changes meanwhile; the second load reports it.
  ASSERT_FALSE(book().applyStop(kUser));
  // This reply turns the first row to stopCheck, which the late reply of the first load must not
  // undo.
  records->queryFinanceRecord(false);
  ASSERT_TRUE(waitUntil([&] { return records->state()->modelList.first().statusVal == "stopCheck"; }));
  core->release(kRecords);
  drainEvents();
  // A held count of zero shows that the old reply has been let go, and the drain after it lets the
  // logic receive it. The last check is then about a reply that was ignored, not one still on its
  // way.
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(kRecords) == 0; }));
  drainEvents();
  EXPECT_EQ(records->state()->modelList.first().statusVal, "stopCheck");
}

TEST_F(FinanceRecordLogicTest, SelectingAsksTheTradeDateOfTheThreeStatusesOnly) {
  startRecords();
  struct Case {
    qint64 id;
    bool asks;
  };
  const Case cases[] = {{7050, false}, {7051, false}, {7046, true}, {7048, true}, {7049, true}};
  for (const Case& c : cases) {
    // Comparing the difference catches a second request for the same click as well as a missing
    // one.
    const int before = calls(kLastTradeDate);
    select(c.id);
    drainEvents();
    EXPECT_EQ(calls(kLastTradeDate) - before, c.asks ? 1 : 0) << c.id;
    if (c.asks) {
      EXPECT_EQ(body(kLastTradeDate).value("id").toInteger(), c.id);
    }
    // One row selected, the clicked one.
    int selected = 0;
    for (const FinanceRecordModel& r : records->state()->modelList) selected += r.isSelected ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(records->state()->modelList[rowOf(c.id)].isSelected);
  }
}

TEST_F(FinanceRecordLogicTest, TheBarFollowsTheSelectedRowsOwnDate) {
  startRecords();
  select(7046);  // days ahead
  EXPECT_TRUE(records->actionBar().firstEnabled);
  EXPECT_TRUE(records->actionBar().expireEnabled);
  // Another row: the rule's buttons stay off until its own date arrives.
  core->setSwitch(kLastTradeDate, RestSwitch::held());
  records->onClickModel(rowOf(7048));
  // The click clears the date of the row before. If 7046's date stayed until the reply came, 7048
  // would meanwhile offer buttons that its own date may not allow.
  EXPECT_EQ(records->state()->lastTradeDate, "");
  EXPECT_FALSE(records->actionBar().expireEnabled);
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(kLastTradeDate) == 1; }));
  // A reply for a row no longer selected changes nothing.
  records->onClickModel(rowOf(7049));
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(kLastTradeDate) == 2; }));
  core->setSwitch(kLastTradeDate, RestSwitch());
  core->release(kLastTradeDate);
  // A filled date does not tell whose it is: the replies for 7048 and 7049 were both held. The
  // drain gives the other one time to overwrite it, and the check against 7049's past date then
  // settles which one counted.
  ASSERT_TRUE(waitUntil([&] { return !records->state()->lastTradeDate.isEmpty(); }));
  drainEvents();
  // 7049's date lies in the past: signing on, expiry way off.
  EXPECT_FALSE(FinanceTradeDay::holds(records->state()->lastTradeDate, clock.nowMs()));
  EXPECT_TRUE(records->actionBar().firstEnabled);
  EXPECT_FALSE(records->actionBar().expireEnabled);
  // Later today is less than a day: off.
  select(7047);
  EXPECT_FALSE(records->actionBar().firstEnabled);
  EXPECT_TRUE(records->actionBar().ratioEnabled);
}

TEST_F(FinanceRecordLogicTest, PressesOpenWhatTheStatusAllows) {
  startRecords();
  select(7046);
  records->pressRatioChange();
  records->pressExpireWay();
  select(7049);
  records->pressFirst();
  records->pressExpireWay();  // past date: nothing
  select(7048);
  records->pressFirst();  // never enabled for stopCheck
  drainEvents();
  // Comparing the whole list, in order, proves that the two refused presses left no entry.
  EXPECT_EQ(opened, (QStringList{"ratio 7046", "expire 7046", "signing 7049"}));
}

TEST_F(FinanceRecordLogicTest, ALockedRenewalAnswersWithItsToastsAsWritten) {
  // The language is shared by the whole process, so it is put back for the tests that follow.
  const QString locale = Texts::localeName();
  Texts::setLocale(QStringLiteral("en_US"));
  startRecords();
  // The contract's own date is less than a day ahead, which would switch the expiry way off. A far
  // date turns it on, so both presses get as far as the renewal lock.
  answer(kLastTradeDate, QStringLiteral("2099-01-01"));
  select(7047);
  records->pressRatioChange();
  records->pressExpireWay();
  drainEvents();
  EXPECT_TRUE(opened.isEmpty());
  // Both toasts stay Chinese although the language is English.
  EXPECT_EQ(toasts.texts, (QStringList{"当前融资不可合同变更，详询客服!", "当前融资不可更改到期方式，详询客服!"}));
  Texts::setLocale(locale);
}

TEST_F(FinanceRecordLogicTest, AFrozenUserGetsTheNoticeAndNothingIsAsked) {
  // Three presses on 7046 and one on 7051 give the four notices. The frozen check has to come
  // before the requests, or the first button and the letter would ask the server for figures
  // before refusing.
  frozen = true;
  startRecords();
  select(7046);
  records->pressFirst();
  records->pressRatioChange();
  records->pressExpireWay();
  select(7051);
  records->pressLetter();
  drainEvents();
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(calls(kStopDetail) + calls(kHisSign), 0);
  EXPECT_EQ(toasts.texts, QStringList(4, QStringLiteral("当前状态不能操作此功能！")));
}

TEST_F(FinanceRecordLogicTest, AnAcceptedExpiryWayRelabelsTheRowWithoutAReload) {
  startRecords();
  select(7046);
  records->pressExpireWay();
  drainEvents();
  // The test calls this callback in place of the dialog, so it must have been handed over by now.
  ASSERT_TRUE(acceptWay);
  const int loads = calls(kRecords);
  // Way 2 writes the label for ending at expiry and way 1 the label for automatic renewal, both
  // into the row already loaded.
  acceptWay(2);
  EXPECT_EQ(records->state()->modelList[rowOf(7046)].renewalTypeStr, "到期终止");
  acceptWay(1);
  EXPECT_EQ(records->state()->modelList[rowOf(7046)].renewalTypeStr, "自动续期");
  // A reload would run through the event loop, so it gets time to show before the count is
  // compared.
  drainEvents();
  EXPECT_EQ(calls(kRecords), loads);
}

TEST_F(FinanceRecordLogicTest, TerminationShowsTheEstimateAndSubmitsOnce) {
  startRecords();
  select(7046);
  records->pressFirst();
  // The press first asks for the figures, and the dialog opens when they arrive.
  ASSERT_TRUE(waitUntil([&] { return opened.contains("stopApply"); }));
  EXPECT_TRUE(body(kStopDetail).keys().isEmpty());
  EXPECT_EQ(shownBook.penaltyInterest, "1234.5");
  EXPECT_TRUE(loading.calls.isEmpty());
  // An optional tells an answer of false from no answer yet.
  std::optional<bool> outcome;
  submitStop([&](bool ok) { outcome = ok; });
  ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
  EXPECT_TRUE(*outcome);
  EXPECT_EQ(toasts.texts.last(), "融资终止申请成功");
  EXPECT_EQ(statusOf(7046), "stopCheck");
  // The records reload and report the broker's new state.
  ASSERT_TRUE(waitUntil([&] { return records->state()->modelList[rowOf(7046)].statusVal == "stopCheck"; }));
  EXPECT_EQ(refreshes, 1);
}

TEST_F(FinanceRecordLogicTest, AFailedTerminationKeepsItsDialogForAnotherTry) {
  startRecords();
  select(7046);
  records->pressFirst();
  ASSERT_TRUE(waitUntil([&] { return bool(submitStop); }));
  refuse(kStop, "清算中，请稍后再试");
  std::optional<bool> outcome;
  submitStop([&](bool ok) { outcome = ok; });
  ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
  EXPECT_FALSE(*outcome);
  EXPECT_EQ(toasts.texts.last(), "清算中，请稍后再试");
  // A refused termination changed nothing, so no refresh is announced.
  EXPECT_EQ(refreshes, 0);
}

TEST_F(FinanceRecordLogicTest, UnreadableFiguresOpenNothingAndSaySo) {
  startRecords();
  // The money comes as text and the penalty is missing. The figures are taken whole or not at all,
  // so no dialog may open with part of them.
  answer(kStopDetail, QJsonObject{{"currentMoney", "100000"}, {"drawTotal", 1}});
  select(7046);
  records->pressFirst();
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  drainEvents();
  EXPECT_EQ(toasts.texts.last(), "未知错误");
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(FinanceRecordLogicTest, TheStoppedContractsLetterClosesOnATapOutside) {
  startRecords();
  select(7051);
  records->pressLetter();
  ASSERT_TRUE(waitUntil([&] { return opened.contains("letter"); }));
  EXPECT_EQ(body(kHisSign).value("applyId").toInteger(), 7051);
  // Opened from the stopped contract, the letter closes on a tap beside it, unlike the one opened
  // from the signing dialog.
  EXPECT_TRUE(letterClosesOnTap);
  // The penalty is carried as text, so the word null reaches the letter unchanged.
  EXPECT_EQ(shownBook.penaltyInterest, "null");
  EXPECT_EQ(shownBook.realName, "吴提醒");
}

}  // namespace
