/*
 * Drives the message controller without its page and checks what it asks the broker, what it keeps
 * in its state and what it tells the user. A test signs in, starts the logic and lets the page
 * arrive, which sends a query; the reply replaces the list, and updates end in a fresh query when
 * they succeed. Requests are compared as short texts, such as "query 0 100 2" for a start, a count
 * and a filter, or "update 5 1" for ids and an action. Replies come later through the event loop,
 * so counters are read before an action and waited on afterwards.
 */
#include "message_test_support.h"
#include "notice_requests_sent.h"

#include "services/api/message_api.h"
#include "support/fakes/fake_loading_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class MessageLogicTest : public MessageFixture {};

// --- loading -------------------------------------------------------------

TEST_F(MessageLogicTest, ArrivingOnThePageLoadsTheFirstHundredOfTheFilter) {
  signIn();
  startLogic();
  // The settle call gives a wrongly sent query time to show up; without it the empty traffic would
  // prove nothing.
  arrive(2.0);  // another page: nothing
  settleDatabase();
  EXPECT_TRUE(traffic().isEmpty());

  load();
  EXPECT_EQ(traffic(), QStringList{"query 0 100 0"});
  const MessageState* state = logic->state();
  ASSERT_EQ(state->messageList.size(), 100);
  EXPECT_EQ(state->messageList.first().id, 1130);
  EXPECT_FALSE(state->isAll);
  EXPECT_TRUE(std::none_of(state->messageList.cbegin(), state->messageList.cend(),
                           [](const MessageInfo& info) { return info.selected; }));

  // "未读": only what the broker returns for state 2.
  logic->showMessageType();
  EXPECT_TRUE(state->dropDown);
  // Taken before the choice, because waitForReplace waits for the count to go past this value.
  // Read afterwards, it could already include the reply and the wait would run out.
  const int before = int(replaced->count());
  logic->chooseMessageType(MessageState::kUnread);
  EXPECT_FALSE(state->dropDown);
  ASSERT_TRUE(waitForReplace(before));
  EXPECT_EQ(traffic().last(), "query 0 100 2");
  // The expected size is counted from the broker's own notices. This holds only while the unread
  // ones fit into the 100 that a single query asks for.
  int unread = 0;
  for (const NoticeBoard::Notice& notice : board->notices(kUser)) unread += notice.read ? 0 : 1;
  EXPECT_EQ(state->messageList.size(), unread);
  EXPECT_TRUE(std::all_of(state->messageList.cbegin(), state->messageList.cend(),
                          [](const MessageInfo& info) { return info.isRead == 0; }));

  // The same filter again: the list closes, nothing is asked.
  logic->showMessageType();
  // Two queries so far, the first load and the unread one. Choosing the filter already in force
  // must leave it at two.
  logic->chooseMessageType(MessageState::kUnread);
  EXPECT_FALSE(state->dropDown);
  settleDatabase();
  EXPECT_EQ(traffic().size(), 2);

  // Every arrival reloads with the filter in force.
  load();
  EXPECT_EQ(traffic().last(), "query 0 100 2");
}

TEST_F(MessageLogicTest, NothingIsQueriedWithoutALoggedInSecuritiesAccount) {
  struct Case {
    const char* name;
    bool signedIn;
    QString status;
  };
  // The order matters, because both rows share one fixture: the row with nobody stored has to run
  // before signIn stores an account.
  const Case cases[] = {{"nobody stored", false, {}}, {"account not logged in", true, QStringLiteral("0")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.signedIn) signIn(c.status);
    startLogic();
    arrive();
    settleDatabase();
    EXPECT_TRUE(traffic().isEmpty());
    EXPECT_TRUE(logic->state()->messageList.isEmpty());
  }
}

// --- reading replies -----------------------------------------------------

TEST_F(MessageLogicTest, RepliesThatCannotBeReadLeaveTheListAndToast) {
  signIn();
  startLogic();
  // One way a reply can go wrong. An empty toast with listKept set means that some message must
  // appear but its wording is left to the REST client.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QString toast;
    bool listKept;
  };
  const QString query = QStringLiteral("FinanceAppAPI/sysnotice/query");
  // Null data is the odd one out: it counts as a valid reply with no notices, so it empties the
  // list and shows no toast. The other four keep the old list.
  const Case cases[] = {
      {"no count", [this] { board->queryReply = NoticeBoard::QueryReply::NoCount; }, "未知错误", true},
      {"an id as text", [this] { board->queryReply = NoticeBoard::QueryReply::TextId; }, "未知错误", true},
      {"business failure", [&] { core->setSwitch(query, RestSwitch::failure("1", "查询失败")); }, "查询失败", true},
      {"HTTP 500", [&] { core->setSwitch(query, RestSwitch::httpStatus(500)); }, QString(), true},
      {"data null", [this] { board->queryReply = NoticeBoard::QueryReply::NullData; }, QString(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undo what the previous row arranged, otherwise this load would fail too and there would be
    // no list of 100 to keep.
    board->queryReply = NoticeBoard::QueryReply::Normal;
    core->clearSwitches();
    load();
    ASSERT_EQ(logic->state()->messageList.size(), 100);
    // The tick serves as a marker. A reload clears ticks, so finding it still set later shows that
    // the old list was kept and not replaced by an equal one.
    logic->messageSingleSelect(0);
    toast.texts.clear();

    c.arrange();
    const int replacedBefore = int(replaced->count());
    const int sent = int(traffic().size());
    arrive();
    ASSERT_TRUE(waitForTraffic(sent + 1));
    if (c.listKept) {
      ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }));
      if (!c.toast.isEmpty()) {
        EXPECT_EQ(toast.texts, QStringList{c.toast});
      }
      // The toast may come before other queued work, so the queue is emptied before claiming that
      // no replacement took place.
      drainEvents();
      EXPECT_EQ(replaced->count(), replacedBefore);
      EXPECT_EQ(logic->state()->messageList.size(), 100);
      EXPECT_TRUE(logic->state()->messageList.first().selected);
    } else {
      ASSERT_TRUE(waitForReplace(replacedBefore));
      EXPECT_TRUE(logic->state()->messageList.isEmpty());
      EXPECT_TRUE(toast.texts.isEmpty());
    }
  }
}

// --- ticking -------------------------------------------------------------

TEST_F(MessageLogicTest, TicksFollowSingleAndAllSelectionAndAReloadClearsThem) {
  board->setNotices(kUser, NoticeBoard::oneUnread());
  signIn();
  startLogic();
  // With no rows, "all rows ticked" would be true of an empty list, so isAll is checked to stay
  // false here.
  logic->messageSingleSelect(0);  // empty list: nothing happens
  EXPECT_FALSE(logic->state()->isAll);

  load();
  MessageState* state = logic->state();
  ASSERT_EQ(state->messageList.size(), 3);
  // isAll is read before each tick: it must be false with none, one and two of the three rows
  // ticked, and becomes true only with the third.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(state->isAll) << i;
    logic->messageSingleSelect(i);
  }
  EXPECT_TRUE(state->isAll);
  logic->messageSingleSelect(1);
  EXPECT_FALSE(state->isAll);
  EXPECT_FALSE(state->messageList.at(1).selected);

  logic->isAllSelect(true);
  EXPECT_TRUE(state->isAll);
  for (const MessageInfo& info : state->messageList) EXPECT_TRUE(info.selected);
  logic->isAllSelect(false);
  for (const MessageInfo& info : state->messageList) EXPECT_FALSE(info.selected);

  // All rows are ticked again first, so that the reload has something to clear.
  logic->isAllSelect(true);
  load();
  EXPECT_FALSE(state->isAll);
  for (const MessageInfo& info : state->messageList) EXPECT_FALSE(info.selected);
}

// --- updates -------------------------------------------------------------

TEST_F(MessageLogicTest, MarkingReadWithNothingTickedAsksToChooseFirst) {
  signIn();
  startLogic();
  load();
  const int sent = int(traffic().size());
  // Action 1 marks as read and action 2 deletes. With no ids to send, the call must stop before
  // the request and before the loading overlay.
  logic->updateMessage(1);
  settleDatabase();
  EXPECT_EQ(toast.texts, QStringList{"请先选择一条消息"});
  EXPECT_EQ(traffic().size(), sent);
  EXPECT_TRUE(loading.calls.isEmpty());
}

TEST_F(MessageLogicTest, DeletingTwoTickedNoticesSendsTheirIdsInListOrderThenReloadsAndProbes) {
  signIn();
  // The closing probe, "query 0 1 2", depends on the main logic running. The opening test does not
  // start it and sees only the update and the reload.
  startMainLogic();
  startLogic();
  load();
  const qint64 first = *logic->state()->messageList.at(1).id;
  const qint64 second = *logic->state()->messageList.at(3).id;
  // Ticked from the bottom up, while the request below must name row 1 before row 3. Ids collected
  // in click order would fail here.
  logic->messageSingleSelect(3);
  logic->messageSingleSelect(1);
  // The first load may have left overlay entries of its own; only those of the delete are to be
  // compared.
  SeamJournal::clear();
  const int before = int(replaced->count());
  logic->updateMessage(2);
  ASSERT_TRUE(waitForReplace(before));
  // Load, update, reload and probe. The list is already replaced after the third, so the fourth
  // needs its own wait.
  ASSERT_TRUE(waitForTraffic(4));

  const QStringList sent{QStringLiteral("update %1,%2 2").arg(first).arg(second), "query 0 100 0", "query 0 1 2"};
  // The order of reload and probe is checked on the requests as sent; the traffic is compared only
  // for the update.
  EXPECT_EQ(noticeRequestsSent(console).mid(1), sent);
  EXPECT_EQ(traffic().mid(1, 1), sent.mid(0, 1));
  EXPECT_EQ(SeamJournal::entries(), (QStringList{"loading:show", "loading:dismiss", "toast:操作成功"}));
  EXPECT_FALSE(listedIds().contains(first));
  EXPECT_FALSE(listedIds().contains(second));
  EXPECT_EQ(logic->state()->messageList.size(), 100);  // 128 left on the broker
}

TEST_F(MessageLogicTest, AFailedUpdateToastsItsMessageAndKeepsTheList) {
  signIn();
  startMainLogic();
  startLogic();
  load();
  struct Case {
    const char* name;
    RestSwitch answer;
    QString toast;  // empty: whatever the REST client says
  };
  const Case cases[] = {{"business failure", RestSwitch::failure("1", "更新失败"), "更新失败"},
                        {"HTTP 500", RestSwitch::httpStatus(500), QString()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core->setSwitch(QStringLiteral("FinanceAppAPI/sysnotice/update"), c.answer);
    // Gives the update some ids to send, and leaves isAll as evidence: a reload would have reset
    // it to false.
    logic->isAllSelect(true);
    toast.texts.clear();
    const int sent = int(noticeRequestsSent(console).size());
    logic->updateMessage(1);
    ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }));
    // Waiting on after the first toast lets a second toast or an unwanted reload appear before
    // they are counted.
    settleDatabase();
    EXPECT_EQ(toast.texts.size(), 1);
    if (!c.toast.isEmpty()) {
      EXPECT_EQ(toast.texts, QStringList{c.toast});
    }
    EXPECT_NE(toast.texts.value(0), "操作成功");
    // Only the update went: no reload, no probe.
    EXPECT_EQ(noticeRequestsSent(console).size(), sent + 1);
    EXPECT_TRUE(logic->state()->isAll);
    EXPECT_EQ(logic->state()->messageList.size(), 100);
  }
}

// --- opening -------------------------------------------------------------

TEST_F(MessageLogicTest, OpeningANoticeShowsItAtOnceAndMarksItReadEachTime) {
  signIn();
  startLogic();
  load();
  QSignalSpy detail(logic, &MessageLogic::messageDetailRequested);
  const QString update = QStringLiteral("FinanceAppAPI/sysnotice/update");
  // With the reply held back, anything that happens before release() cannot depend on the broker's
  // answer.
  core->setSwitch(update, RestSwitch::held());
  const MessageInfo unread = logic->state()->messageList.at(0);
  ASSERT_EQ(unread.isRead, 0);

  logic->openMessage(0);
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(update) == 1; }, kRoundTripBoundMs));
  ASSERT_EQ(detail.count(), 1);  // before any reply
  EXPECT_EQ(detail.at(0).at(0).value<MessageInfo>().id, unread.id);
  // Nothing can replace the list while the update is held, so the count is still exact when taken
  // here, just before the release.
  int before = int(replaced->count());
  EXPECT_EQ(core->release(update), 1);
  ASSERT_TRUE(waitForReplace(before));
  EXPECT_EQ(traffic().mid(1), (QStringList{QStringLiteral("update %1 1").arg(*unread.id), "query 0 100 0"}));
  EXPECT_EQ(logic->state()->messageList.at(0).isRead, 1);
  // A delete ends with a success toast, but marking as read by opening a notice stays silent.
  EXPECT_TRUE(toast.texts.isEmpty());

  // Already read: sent again all the same.
  before = int(replaced->count());
  // Traffic now holds the load and the first update with its reload, so the second pair starts at
  // index 3.
  logic->openMessage(0);
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(update) == 1; }, kRoundTripBoundMs));
  EXPECT_EQ(core->release(update), 1);
  ASSERT_TRUE(waitForReplace(before));
  EXPECT_EQ(traffic().mid(3), (QStringList{QStringLiteral("update %1 1").arg(*unread.id), "query 0 100 0"}));
  EXPECT_EQ(detail.count(), 2);
}

// --- lifetime ------------------------------------------------------------

TEST_F(MessageLogicTest, RepliesArrivingAfterTheControllerClosedChangeNothing) {
  signIn();
  startLogic();
  load();
  logic->isAllSelect(true);
  toast.texts.clear();
  logic->updateMessage(1);
  // Closed while the update is still on its way: its success must bring neither a toast nor a
  // reload, and the ticks stay.
  logic->onClose();
  // The REST client closes its loading overlay right before it delivers.
  ASSERT_TRUE(waitUntil([&] { return loading.calls.contains("dismiss"); }));
  drainEvents();
  arrive();  // the subscription is gone too
  settleDatabase();
  EXPECT_TRUE(toast.texts.isEmpty());
  // Only the load and the update. A third entry would mean that the late reply or the new arrival
  // still reached the controller.
  EXPECT_EQ(traffic().size(), 2);
  EXPECT_TRUE(logic->state()->isAll);

  // Gone altogether (the session ended) while its query is under way.
  const QString query = QStringLiteral("FinanceAppAPI/sysnotice/query");
  // A failing reply is used because a controller that still listened would toast it, which is easy
  // to notice.
  core->setSwitch(query, RestSwitch::failure("1", "查询失败").heldBack());
  startLogic();
  arrive();
  ASSERT_TRUE(waitForTraffic(3));
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(query) == 1; }));
  ControllerRegistry::clear();
  EXPECT_EQ(core->release(query), 1);
  // The same failure without the hold, so that the query below is answered at once instead of
  // waiting for a release.
  core->setSwitch(query, RestSwitch::failure("1", "查询失败"));
  // A query of the test's own, answered after the controller's.
  QObject marker;
  // Set by both callbacks, since the switch makes this query fail and only the end of the round
  // trip matters.
  bool answered = false;
  MessageApi::getMessageList(
      &marker, ReqMessage{0, 1, 0}, [&](const RespMessage&) { answered = true; },
      [&](const BaseResponse&) { answered = true; });
  ASSERT_TRUE(waitUntil([&] { return answered; }));
  drainEvents();
  EXPECT_TRUE(toast.texts.isEmpty());
}

}  // namespace
