#include "trade_socket_fixture.h"

#include "utils/eventbus/socket_pushes.h"

#include "utils/socket/login_send_data.h"
#include "utils/socket/pulse_data.h"
#include "utils/socket/stock_cancel_order_send_data.h"
#include "utils/socket/stock_order_send_data.h"
#include "utils/socket/trade_frame_rules.h"

namespace {

using Status = SocketManager::ConnectStatusEnum;
using Failure = TradeReply::Failure;

const QByteArray kHeartbeat = QByteArray::fromHex("00009900") + QByteArray(12, '\0');

StockOrderSendData order() {
  StockOrderInfo info;
  info.userId = info.operatorNo = 1234;
  info.orderQty = 100;
  return StockOrderSendData(info);
}

struct Answers {
  QList<TradeReply> replies;
  TradeReplyHandler handler() {
    return [this](const TradeReply& reply) { replies.append(reply); };
  }
};

TEST_F(TradeSocketTest, LogsInWithTheStoredTokenOnceConnected) {
  EXPECT_EQ(manager->connectStatus(), Status::close);
  ASSERT_TRUE(connectAndAwaitLogin());
  EXPECT_EQ(manager->connectStatus(), Status::connect);
  EXPECT_EQ(peer.received(), LoginSendData("tk", 1234).parse());
  EXPECT_EQ(manager->pendingReplies(), 0);
  EXPECT_FALSE(manager->heartbeatRunning());  // only an accepted login starts it
}

TEST_F(TradeSocketTest, HeartbeatEveryThirtySecondsAfterAcceptedLogin) {
  ASSERT_TRUE(connectAndLogin());
  const qsizetype afterLogin = peer.received().size();
  clock.advance(29999);
  drainEvents();
  EXPECT_EQ(peer.received().size(), afterLogin);
  clock.advance(1);
  ASSERT_TRUE(waitUntil([&] { return peer.received().size() == afterLogin + 16; }));
  EXPECT_EQ(peer.received().mid(afterLogin), kHeartbeat);
}

// A heartbeat is a request like any other: the server answers it (the reply
// itself is ignored), and one left unanswered for the reply time-out means
// the server hung or the path to it went silent, which nothing else would
// show while no order is sent. The connection is dropped as one the server
// lost, shown down and tried again at once.
TEST_F(TradeSocketTest, AHeartbeatLeftUnansweredForTheTimeOutLosesTheConnection) {
  ASSERT_TRUE(connectAndLogin());
  const qsizetype afterLogin = peer.received().size();
  clock.advance(30000);
  ASSERT_TRUE(waitUntil([&] { return peer.received().size() == afterLogin + 16; }));
  peer.write(frame(SYS_HEART_BEAT));
  ASSERT_TRUE(waitUntil([&] { return clock.nextDueMs() == clock.nowMs() + 30000; })) << "answered: no deadline";
  clock.advance(PendingReplies::kDefaultTimeoutMs);
  drainEvents();
  EXPECT_TRUE(peer.isOpen(0)) << "an answered heartbeat keeps the connection";

  clock.advance(30000 - PendingReplies::kDefaultTimeoutMs);  // the second, left unanswered
  ASSERT_TRUE(waitUntil([&] { return peer.received().size() == afterLogin + 32; }));
  clock.advance(PendingReplies::kDefaultTimeoutMs - 1);
  drainEvents();
  EXPECT_TRUE(peer.isOpen(0));
  EXPECT_FALSE(manager->isDown());
  clock.advance(1);
  ASSERT_TRUE(waitUntil([&] { return !peer.isOpen(0); }));
  EXPECT_TRUE(manager->isDown());
  EXPECT_FALSE(manager->heartbeatRunning());
  ASSERT_TRUE(waitUntil([&] { return peer.connectionCount() == 2 && peer.received(1).size() >= kLoginFrameSize; }))
      << "tried again at once";
}

TEST_F(TradeSocketTest, SecondAcceptedLoginLeavesOneHeartbeat) {
  ASSERT_TRUE(connectAndLogin());
  const qint64 t0 = clock.nowMs();
  clock.advance(10000);
  peer.write(frame(SYS_OP_INIT));
  ASSERT_TRUE(waitUntil([&] { return clock.nextDueMs() == t0 + 40000; }));  // restarted
  const qsizetype before = peer.received().size();
  clock.advanceTo(t0 + 39999);  // the first timer would have ticked at t0 + 30000
  drainEvents();
  EXPECT_EQ(peer.received().size(), before);
  clock.advance(1);
  ASSERT_TRUE(waitUntil([&] { return peer.received().size() >= before + 16; }));
  EXPECT_EQ(peer.received().mid(before), kHeartbeat);
}

TEST_F(TradeSocketTest, NoHeartbeatAfterCloseSocket) {
  ASSERT_TRUE(connectAndLogin());
  manager->closeSocket();
  EXPECT_EQ(manager->connectStatus(), Status::close);
  EXPECT_FALSE(manager->heartbeatRunning());
  clock.advance(120000);
  drainEvents();
  EXPECT_EQ(peer.connectionCount(), 1);  // no tick found the socket missing
}

TEST_F(TradeSocketTest, Status7ToastsAndKeepsTheConnection) {
  ASSERT_TRUE(connectAndLogin());
  loading.show();
  peer.write(frame(ST_OP_ORDER, 7));
  ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }));
  EXPECT_EQ(toast.texts, QStringList{TradeFrameRules::kServiceError});
  EXPECT_FALSE(loading.showing);
  EXPECT_EQ(manager->connectStatus(), Status::connect);
  EXPECT_TRUE(peer.isOpen());
  EXPECT_EQ(navigator.calls, QStringList());
}

TEST_F(TradeSocketTest, Status2ReconnectsAndDropsTheRestOfTheChunk) {
  ASSERT_TRUE(connectAndLogin());
  RqChangeMsg change;
  change.set_rqstate(3);
  peer.write(frame(ST_MSG_POSITION, 2) + frame(ST_MSG_RQ_CHANGE, 0, serialized(change)));
  ASSERT_TRUE(connectAndAwaitLogin(1));  // a new connection with a new login
  EXPECT_EQ(toast.texts, QStringList{TradeFrameRules::kNetworkFailure});
  EXPECT_EQ(peer.received(1), LoginSendData("tk", 1234).parse());
}

TEST_F(TradeSocketTest, UnhandledTypesAreIgnored) {
  ASSERT_TRUE(connectAndLogin());
  Answers answers;
  manager->sendMessage(order(), nullptr, answers.handler());
  peer.write(frame(20) + frame(99) + reply(ST_OP_ORDER, 1));
  ASSERT_TRUE(waitUntil([&] { return !answers.replies.isEmpty(); }));
  EXPECT_TRUE(toast.texts.isEmpty());
  EXPECT_EQ(manager->connectStatus(), Status::connect);
}

TEST_F(TradeSocketTest, ExpiryWhileSignedOutOnlyToasts) {
  SharedPrefs::setBool(PrefKeys::kEmailLogin, false);
  ASSERT_TRUE(connectAndLogin());
  peer.write(frame(ST_OP_ORDER, 3));
  ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }));
  drainEvents();
  EXPECT_EQ(toast.texts, QStringList{TradeFrameRules::kLoginExpired});
  EXPECT_EQ(manager->connectStatus(), Status::connect);
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_TRUE(sessionEnd.calls.isEmpty());
}

TEST_F(TradeSocketTest, ExpirySignsOutAfterTheRestOfTheChunk) {
  ASSERT_TRUE(connectAndLogin());
  navigator.openOverlays = 3;
  RqChangeMsg change;
  change.set_rqstate(3);
  change.set_stockcode("600000");
  change.set_stockname("X");
  peer.write(frame(SYS_OP_INIT, 3) + frame(ST_MSG_RQ_CHANGE, 0, serialized(change)));
  ASSERT_TRUE(waitUntil([&] { return manager->connectStatus() == Status::close; }));
  EXPECT_EQ(toast.texts,
            (QStringList{TradeFrameRules::kLoginExpired, QString::fromUtf8("您的X(600000)融券额度已失效")}));
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::kEmailLogin, true));
  EXPECT_EQ(sessionEnd.calls, (QStringList{"endTradeSession", "endQuoteSession"}));
  EXPECT_EQ(navigator.calls, QStringList{"replace:/login"});
  EXPECT_EQ(navigator.openOverlays, 0);
  EXPECT_FALSE(manager->heartbeatRunning());
}

TEST_F(TradeSocketTest, RepliesMatchByMsgIdElseOldest) {
  ASSERT_TRUE(connectAndLogin());
  Answers first;
  Answers second;
  Answers third;
  manager->sendMessage(order(), nullptr, first.handler());                                 // msgId 1
  manager->sendMessage(StockCancelOrderSendData({1234, 987}), nullptr, second.handler());  // msgId 2
  manager->sendMessage(order(), nullptr, third.handler());                                 // msgId 3
  manager->sendMessage(PulseData());  // a heartbeat in between changes nothing
  peer.write(reply(ST_OP_CANCEL, 2, 0) + reply(ST_OP_ORDER, 777, 5));
  ASSERT_TRUE(waitUntil([&] { return second.replies.size() == 1 && first.replies.size() == 1; }));
  EXPECT_EQ(second.replies[0].orderResult()->msgId, 2);
  EXPECT_EQ(first.replies[0].orderResult()->errorCode, 5);  // no match: the oldest
  EXPECT_TRUE(third.replies.isEmpty());
  EXPECT_EQ(manager->pendingReplies(), 1);
}

// A second reply to a request already answered, or a reply already on its
// way when its request was given up (its sender told the customer the
// outcome is unknown), belongs to no request still waiting: handed to the
// oldest one, it would tell that order another's outcome. The repeated reply
// is dropped; the late acceptance is shown to the customer after the
// "unknown" and reloads the open orders, before the given-up connection goes.
TEST_F(TradeSocketTest, ALateAcceptanceIsShownAndARepeatedReplyDroppedNeitherReachingAnotherRequest) {
  QObject context;
  int orderRefreshes = 0;
  SocketPushes::on(&context, SocketPushes::Push::kOrderRefresh, [&orderRefreshes] { ++orderRefreshes; });
  ASSERT_TRUE(connectAndLogin());
  Answers answered;
  manager->sendMessage(order(), nullptr, answered.handler());  // msgId 1
  peer.write(reply(ST_OP_ORDER, 1));
  ASSERT_TRUE(waitUntil([&] { return answered.replies.size() == 1; }));

  Answers givenUp;
  manager->sendMessage(order(), nullptr, givenUp.handler());  // msgId 2
  // The asset push arms a debounce timer: a sign that the repeated reply
  // before it was handled too.
  peer.write(reply(ST_OP_ORDER, 1, 6) + frame(ST_MSG_ASSET));
  ASSERT_TRUE(waitUntil([&] { return clock.nextDueMs() == clock.nowMs() + 500; }));
  drainEvents();
  EXPECT_EQ(answered.replies.size(), 1);
  EXPECT_TRUE(givenUp.replies.isEmpty());
  EXPECT_TRUE(toast.texts.isEmpty());

  // Its reply arrives as the time-out falls due, before the loop reads it.
  peer.write(reply(ST_OP_ORDER, 2));
  clock.advance(PendingReplies::kDefaultTimeoutMs);
  ASSERT_TRUE(waitUntil([&] { return givenUp.replies.size() == 1 && !toast.texts.isEmpty(); }));
  EXPECT_EQ(givenUp.replies[0].failure, Failure::TimedOut);
  EXPECT_EQ(toast.texts, QStringList{TradeReply::lateAcceptanceText(ST_OP_ORDER)});
  ASSERT_TRUE(waitUntil([&] { return !peer.isOpen(0); }));
  clock.advance(1000);  // the refresh debounces
  EXPECT_TRUE(waitUntil([&] { return orderRefreshes == 1; }));
  EXPECT_EQ(answered.replies.size(), 1);
}

TEST_F(TradeSocketTest, ReplyWithoutPendingRequestIsDropped) {
  ASSERT_TRUE(connectAndLogin());
  // The asset push arms a debounce timer: a sign that the stray reply before
  // it was handled too.
  peer.write(reply(ST_OP_ORDER, 1, 8) + frame(ST_MSG_ASSET));
  ASSERT_TRUE(waitUntil([&] { return clock.nextDueMs() == clock.nowMs() + 500; }));
  Answers later;
  manager->sendMessage(order(), nullptr, later.handler());
  peer.write(reply(ST_OP_ORDER, 1, 9));
  ASSERT_TRUE(waitUntil([&] { return !later.replies.isEmpty(); }));
  EXPECT_EQ(later.replies.size(), 1);
  EXPECT_EQ(later.replies[0].orderResult()->errorCode, 9);
}

TEST_F(TradeSocketTest, FailureStatusNeverReachesTheHandlerWhichThenTimesOut) {
  ASSERT_TRUE(connectAndLogin());
  Answers answers;
  manager->sendMessage(order(), nullptr, answers.handler());
  peer.write(reply(ST_OP_ORDER, 1, 0, 7));
  ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }));
  drainEvents();
  EXPECT_TRUE(answers.replies.isEmpty());
  clock.advance(14999);
  drainEvents();
  EXPECT_TRUE(answers.replies.isEmpty());
  clock.advance(1);
  ASSERT_TRUE(waitUntil([&] { return !answers.replies.isEmpty(); }));
  EXPECT_EQ(answers.replies[0].failure, Failure::TimedOut);
  EXPECT_EQ(TradeReply::failureText(), TradeFrameRules::kNetworkFailure);
  EXPECT_EQ(manager->pendingReplies(), 0);
}

TEST_F(TradeSocketTest, CloseFailsEveryPendingRequest) {
  ASSERT_TRUE(connectAndLogin());
  Answers answers;
  manager->sendMessage(order(), nullptr, answers.handler());
  manager->sendMessage(order(), nullptr, answers.handler());
  manager->closeSocket();
  ASSERT_TRUE(waitUntil([&] { return answers.replies.size() == 2; }));
  EXPECT_EQ(answers.replies[0].failure, Failure::Closed);
  EXPECT_EQ(answers.replies[1].failure, Failure::Closed);
}

TEST_F(TradeSocketTest, SendWithoutSocketIsDroppedAndReconnects) {
  Answers answers;
  manager->sendMessage(order(), nullptr, answers.handler());
  ASSERT_TRUE(waitUntil([&] { return answers.replies.size() == 1; }));
  EXPECT_EQ(answers.replies[0].failure, Failure::Dropped);
  ASSERT_TRUE(waitUntil([&] { return peer.received().size() >= kLoginFrameSize; }));
  EXPECT_EQ(peer.received(), LoginSendData("tk", 1234).parse());  // the order was not queued
}

TEST_F(TradeSocketTest, ReplyForAGoneContextIsDroppedSilently) {
  ASSERT_TRUE(connectAndLogin());
  Answers answers;
  auto context = std::make_unique<QObject>();
  manager->sendMessage(order(), context.get(), answers.handler());
  context.reset();
  peer.write(reply(ST_OP_ORDER, 1));
  waitUntil([&] { return manager->pendingReplies() == 0; });
  drainEvents();
  EXPECT_EQ(manager->pendingReplies(), 0);  // consumed
  EXPECT_TRUE(answers.replies.isEmpty());
}

// The trading server goes away while a customer is signed in: the socket
// tries again with a growing wait and, once the server is back, logs in
// again and reloads what was pushed meanwhile. It is down for the window
// from the loss until the login is accepted, and says so twice.
TEST_F(TradeSocketTest, ALostConnectionIsTriedAgainUntilItIsBackAndLogsInAgain) {
  EXPECT_FALSE(manager->isDown()) << "never opened: nothing to wait for";
  QObject context;
  QStringList seen;
  const std::pair<SocketPushes::Push, const char*> pushes[] = {{SocketPushes::Push::kOrderRefresh, "orders"},
                                                               {SocketPushes::Push::kPositionRefresh, "positions"},
                                                               {SocketPushes::Push::kAssetRefresh, "assets"},
                                                               {SocketPushes::Push::kConnectionChanged, "connection"}};
  for (const auto& [push, name] : pushes) SocketPushes::on(&context, push, [&seen, name] { seen << name; });
  ASSERT_TRUE(connectAndLogin());
  clock.advance(ReconnectingLink::kStableMs);  // a connection that has held
  drainEvents();
  seen.clear();

  Answers answers;
  manager->sendMessage(order(), nullptr, answers.handler());
  peer.stopListening();
  peer.close(0);
  ASSERT_TRUE(waitUntil([&] { return answers.replies.size() == 1; }));
  EXPECT_EQ(answers.replies[0].failure, Failure::Closed);
  EXPECT_FALSE(manager->heartbeatRunning());
  QList<qint64> waits;
  for (int attempt = 0; attempt < 3; ++attempt) {
    ASSERT_TRUE(waitUntil([&] { return manager->connectScheduled(); })) << "attempt " << attempt;
    waits.append(clock.nextDueMs() - clock.nowMs());
    clock.advance(waits.last());
  }
  EXPECT_EQ(waits, (QList<qint64>{1000, 2000, 4000}));
  ASSERT_TRUE(waitUntil([&] { return manager->connectScheduled(); }));
  EXPECT_TRUE(manager->isDown());
  ASSERT_TRUE(peer.listenAgain());
  clock.advance(clock.nextDueMs() - clock.nowMs());
  ASSERT_TRUE(waitUntil([&] { return peer.connectionCount() == 2 && peer.received(1).size() >= kLoginFrameSize; }));
  EXPECT_EQ(peer.received(1), LoginSendData("tk", 1234).parse());
  EXPECT_TRUE(manager->isDown()) << "up once the login is accepted";
  peer.write(frame(SYS_OP_INIT));
  ASSERT_TRUE(waitUntil([&] { return manager->heartbeatRunning(); }));
  EXPECT_FALSE(manager->isDown());
  clock.advance(1000);  // the refresh debounces
  ASSERT_TRUE(waitUntil([&] { return seen.size() == 5; })) << seen.join(u',').toStdString();
  seen.sort();
  EXPECT_EQ(seen, (QStringList{"assets", "connection", "connection", "orders", "positions"}));
  EXPECT_GT(manager->backoff().failures(), 0) << "until the connection has held";
  clock.advance(ReconnectingLink::kStableMs);
  EXPECT_EQ(manager->backoff().failures(), 0);
}

// An order sent while the connection is down, or while its login is still
// unanswered, is answered at once and never written, not even once the
// connection is back; a send finding no connection tries at once.
TEST_F(TradeSocketTest, AnOrderWhileTheConnectionIsDownIsAnsweredAtOnceAndNeverSent) {
  ASSERT_TRUE(connectAndAwaitLogin());
  Answers beforeLogin;
  manager->sendMessage(order(), nullptr, beforeLogin.handler());
  ASSERT_TRUE(waitUntil([&] { return beforeLogin.replies.size() == 1; }));
  EXPECT_EQ(beforeLogin.replies[0].failure, Failure::Dropped);
  EXPECT_EQ(beforeLogin.replies[0].failureMessage(), TradeReply::disconnectedText());
  EXPECT_EQ(manager->pendingReplies(), 0);
  peer.write(frame(SYS_OP_INIT));
  ASSERT_TRUE(waitUntil([&] { return manager->heartbeatRunning(); }));

  peer.stopListening();
  peer.close(0);
  ASSERT_TRUE(waitUntil([&] { return manager->connectScheduled(); }));
  ASSERT_TRUE(peer.listenAgain());
  Answers whileDown;
  manager->sendMessage(order(), nullptr, whileDown.handler());
  ASSERT_TRUE(waitUntil([&] { return whileDown.replies.size() == 1; }));
  EXPECT_EQ(whileDown.replies[0].failure, Failure::Dropped);
  EXPECT_FALSE(manager->connectScheduled()) << "the send tried at once";
  ASSERT_TRUE(waitUntil([&] { return peer.connectionCount() == 2 && peer.received(1).size() >= kLoginFrameSize; }));
  peer.write(frame(SYS_OP_INIT));
  ASSERT_TRUE(waitUntil([&] { return manager->heartbeatRunning(); }));
  manager->sendMessage(PulseData());  // a sentinel: what the peer gets after the login
  ASSERT_TRUE(waitUntil([&] { return peer.received(1).size() >= kLoginFrameSize + 16; }));
  EXPECT_EQ(peer.received(0), LoginSendData("tk", 1234).parse());
  EXPECT_EQ(peer.received(1), LoginSendData("tk", 1234).parse() + kHeartbeat);
}

// A server that takes the connection and never answers the login (a hung
// server): the login is given up after the request time-out as a connection
// the server lost, and tried again with the back-off, the connection shown
// down throughout, until a server answers and orders go again.
TEST_F(TradeSocketTest, ALoginLeftUnansweredIsGivenUpAfterTheTimeOutAndTriedAgain) {
  QObject context;
  int announced = 0;
  SocketPushes::on(&context, SocketPushes::Push::kConnectionChanged, [&announced] { ++announced; });
  const QByteArray login = LoginSendData("tk", 1234).parse();
  ASSERT_TRUE(connectAndAwaitLogin());
  EXPECT_TRUE(manager->isDown());
  clock.advance(PendingReplies::kDefaultTimeoutMs - 1);
  drainEvents();
  EXPECT_EQ(peer.connectionCount(), 1);
  EXPECT_TRUE(peer.isOpen(0));

  // Given up: the first retry goes at once, the next after the back-off.
  QList<qint64> waits;
  for (int index = 1; index <= 3; ++index) {
    clock.advance(index == 1 ? 1 : PendingReplies::kDefaultTimeoutMs);
    if (index > 1) {
      ASSERT_TRUE(waitUntil([&] { return manager->connectScheduled(); })) << "connection " << index;
      waits.append(clock.nextDueMs() - clock.nowMs());
      clock.advance(waits.last());
    }
    ASSERT_TRUE(waitUntil([&] {
      return peer.connectionCount() > index && peer.received(index).size() >= kLoginFrameSize;
    })) << "connection "
        << index;
    EXPECT_TRUE(waitUntil([&] { return !peer.isOpen(index - 1); })) << "connection " << index - 1 << " closed";
    EXPECT_TRUE(manager->isDown());
    Answers meanwhile;
    manager->sendMessage(order(), nullptr, meanwhile.handler());
    ASSERT_TRUE(waitUntil([&] { return meanwhile.replies.size() == 1; }));
    EXPECT_EQ(meanwhile.replies[0].failureMessage(), TradeReply::disconnectedText());
  }
  EXPECT_EQ(waits, (QList<qint64>{1000, 2000}));
  EXPECT_EQ(manager->backoff().failures(), 3);
  EXPECT_EQ(announced, 1) << "down once, never up meanwhile";

  peer.write(frame(SYS_OP_INIT));
  ASSERT_TRUE(waitUntil([&] { return manager->heartbeatRunning(); }));
  EXPECT_FALSE(manager->isDown());
  Answers trading;
  manager->sendMessage(order(), nullptr, trading.handler());
  peer.write(reply(ST_OP_ORDER, 4));
  ASSERT_TRUE(waitUntil([&] { return trading.replies.size() == 1; }));
  EXPECT_TRUE(trading.replies[0].ok());
  EXPECT_EQ(announced, 2);
  for (int index = 0; index < 3; ++index) EXPECT_EQ(peer.received(index), login) << "connection " << index;
  clock.advance(PendingReplies::kDefaultTimeoutMs);
  drainEvents();
  EXPECT_TRUE(peer.isOpen(3)) << "an answered login is not given up";
  EXPECT_EQ(manager->backoff().failures(), 0) << "the connection held";
}

// A server that accepts each login and then ends the connection (one that
// fails right after its answer, or cuts its stream): the login accepted is
// no success for the back-off until the connection has held, so the attempts
// spread out as the back-off says instead of following each other as fast
// as the server answers. One that holds resets it.
TEST_F(TradeSocketTest, AServerEndingEachConnectionRightAfterItsLoginIsTriedWithTheBackOff) {
  // From the drop to the next attempt, on the clock (other timers run too).
  const auto waitForAttempt = [&] {
    const qint64 from = clock.nowMs();
    while (!manager->attemptInFlight() && !manager->isUp() && clock.nowMs() - from < 60000) clock.advance(50);
    return clock.nowMs() - from;
  };
  manager->connect();
  QList<qint64> waits;
  for (int index = 0; index < 4; ++index) {
    if (index > 0) waits.append(waitForAttempt());
    ASSERT_TRUE(waitUntil([&] {
      return peer.connectionCount() > index && peer.received(index).size() >= kLoginFrameSize;
    })) << "connection "
        << index;
    peer.write(frame(SYS_OP_INIT), index);
    ASSERT_TRUE(waitUntil([&] { return !manager->isDown(); })) << "connection " << index;
    peer.close(index);
    ASSERT_TRUE(waitUntil([&] { return manager->isDown(); })) << "connection " << index;
  }
  waits.append(waitForAttempt());
  EXPECT_EQ(waits, (QList<qint64>{0, 1000, 2000, 4000}));
  ASSERT_TRUE(waitUntil([&] { return peer.connectionCount() == 5 && peer.received(4).size() >= kLoginFrameSize; }));
  peer.write(frame(SYS_OP_INIT), 4);
  ASSERT_TRUE(waitUntil([&] { return !manager->isDown(); }));
  clock.advance(ReconnectingLink::kStableMs - 1);
  EXPECT_EQ(manager->backoff().failures(), 4);
  clock.advance(1);
  EXPECT_EQ(manager->backoff().failures(), 0);
}

// A connection that held and is lost is tried again at once, then after
// 1 s, 2 s and 4 s while the server ends each new one before its login: the
// loss is the back-off's first failure, not a free one before it (which made
// two attempts at once).
TEST_F(TradeSocketTest, AConnectionThatHeldIsTriedAgainAtOnceThenAfterTheBackOff) {
  ASSERT_TRUE(connectAndLogin());
  clock.advance(ReconnectingLink::kStableMs);
  drainEvents();
  EXPECT_EQ(manager->backoff().failures(), 0);
  peer.close(0);
  QList<qint64> waits;
  for (int index = 1; index <= 4; ++index) {
    // Time stands still but where the next attempt waits: it is skipped to.
    const qint64 from = clock.nowMs();
    while (clock.nowMs() - from < 60000) {
      ASSERT_TRUE(waitUntil([&] { return peer.connectionCount() > index || manager->connectScheduled(); }))
          << "connection " << index;
      if (peer.connectionCount() > index) break;
      clock.advance(clock.nextDueMs() - clock.nowMs());
    }
    waits.append(clock.nowMs() - from);
    ASSERT_TRUE(waitUntil([&] { return peer.received(index).size() >= kLoginFrameSize; })) << "connection " << index;
    peer.close(index);
  }
  EXPECT_EQ(waits, (QList<qint64>{0, 1000, 2000, 4000}));
}

// The session's own close (a lost network, a sign-out) abandons an attempt
// under way and one waiting: no login goes out for a session that went.
TEST_F(TradeSocketTest, TheSessionsCloseAbandonsTheAttemptUnderWayAndTheOneWaiting) {
  manager->connect();
  ASSERT_TRUE(manager->attemptInFlight());
  manager->endSession();
  EXPECT_FALSE(manager->attemptInFlight());
  EXPECT_FALSE(manager->isDown()) << "closed by the session: not awaited";

  peer.stopListening();
  manager->connect();
  ASSERT_TRUE(waitUntil([&] { return manager->connectScheduled(); }));
  manager->closeSocket();
  EXPECT_FALSE(manager->connectScheduled());
  ASSERT_TRUE(peer.listenAgain());
  clock.advance(60000);
  EXPECT_FALSE(manager->attemptInFlight());
  // A round trip of a fresh session: the old attempts left nothing behind.
  ASSERT_TRUE(connectAndAwaitLogin(peer.connectionCount()));
  for (int index = 0; index + 1 < peer.connectionCount(); ++index)
    EXPECT_TRUE(peer.received(index).isEmpty()) << "connection " << index;
  EXPECT_EQ(peer.received(), LoginSendData("tk", 1234).parse());
}

TEST_F(TradeSocketTest, OnlyTheServerEndingAnUnacceptedLoginCountsTowardTheBackOff) {
  // Our own closes while the login is still unanswered (lost network, sign-out).
  for (int index = 0; index < 3; ++index) {
    ASSERT_TRUE(connectAndAwaitLogin(index)) << index;
    manager->closeSocket();
  }
  EXPECT_EQ(manager->backoff().failures(), 0);
  // The server hanging up before accepting the login does count.
  ASSERT_TRUE(connectAndAwaitLogin(3));
  peer.close(3);
  ASSERT_TRUE(waitUntil([&] { return manager->connectStatus() == Status::close; }));
  EXPECT_EQ(manager->backoff().failures(), 1);
}

// A request given up at its time-out (an order, a cancel, the login or a
// heartbeat) takes its connection with it, reset rather than ended in order:
// a reset makes the system discard whatever the connection still had to
// send, so an order the customer was told is of unknown outcome can never
// reach the server later, once a partition lifts. The next connection comes
// at once.
TEST_F(TradeSocketTest, ARequestGivenUpAtItsTimeOutResetsItsConnection) {
  struct Case {
    const char* what;
    bool loginAnswered;
    std::function<void(SocketManager&, Answers&)> send;
    qint64 givenUpAfterMs;  // from the login's answer, or from the login when it stays unanswered
  };
  const Case cases[] = {
      {"order", true, [](SocketManager& m, Answers& a) { m.sendMessage(order(), nullptr, a.handler()); }, 15000},
      {"cancel", true,
       [](SocketManager& m, Answers& a) {
         m.sendMessage(StockCancelOrderSendData({1234, 987}), nullptr, a.handler());
       },
       15000},
      {"heartbeat", true, {}, 30000 + 15000},
      {"login", false, {}, 15000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawPeer raw;
    ServerAddresses addresses = ServerAddresses::current();
    addresses.tradeSocketPort = raw.port();
    ServerAddresses::set(addresses);
    manager->endSession();
    manager->connect();
    ASSERT_TRUE(waitUntil([&] {
      return raw.accept() == 1 && raw.read(0) == RawPeer::Stream::Open && raw.received(0).size() >= kLoginFrameSize;
    }));
    if (c.loginAnswered) {
      raw.write(0, frame(SYS_OP_INIT));
      ASSERT_TRUE(waitUntil([&] { return manager->heartbeatRunning(); }));
    }
    Answers answers;
    if (c.send) c.send(*manager, answers);
    clock.advance(c.givenUpAfterMs - 1);
    drainEvents();
    EXPECT_EQ(raw.read(0), RawPeer::Stream::Open);
    EXPECT_TRUE(answers.replies.isEmpty());
    clock.advance(1);
    ASSERT_TRUE(waitUntil([&] { return raw.read(0) != RawPeer::Stream::Open; })) << "given up";
    EXPECT_EQ(raw.read(0), RawPeer::Stream::Reset);
    ASSERT_TRUE(waitUntil([&] { return raw.accept() == 2; })) << "tried again at once";
    if (c.send) {
      ASSERT_TRUE(waitUntil([&] { return answers.replies.size() == 1; }));
      EXPECT_EQ(answers.replies[0].failure, Failure::TimedOut);
    }
  }
}

TEST_F(TradeSocketTest, WrongChecksumIsOnlyAWarning) {
  ASSERT_TRUE(connectAndLogin());
  Answers answers;
  manager->sendMessage(order(), nullptr, answers.handler());
  QByteArray bad = reply(ST_OP_ORDER, 1);
  bad[12] = char(bad[12] ^ 0xFF);
  peer.write(bad);
  ASSERT_TRUE(waitUntil([&] { return answers.replies.size() == 1; }));
  EXPECT_TRUE(answers.replies[0].ok());
}

TEST_F(TradeSocketTest, OneAttemptInFlightAtATime) {
  manager->connect();
  manager->connect();
  manager->reconnect();
  ASSERT_TRUE(waitUntil([&] { return peer.received().size() >= kLoginFrameSize; }));
  drainEvents();
  EXPECT_EQ(peer.connectionCount(), 1);
}

TEST_F(TradeSocketTest, AttemptTimesOutAfterFifteenSeconds) {
  SilentListener silent;
  ServerAddresses addresses = ServerAddresses::current();
  addresses.tradeSocketPort = silent.port();
  ServerAddresses::set(addresses);
  SharedPrefs::setBool(PrefKeys::kEmailLogin, false);  // no retry after the time-out
  manager->connect();
  EXPECT_TRUE(manager->attemptInFlight());
  clock.advance(14999);
  drainEvents();
  EXPECT_TRUE(manager->attemptInFlight());
  clock.advance(1);
  drainEvents();
  EXPECT_FALSE(manager->attemptInFlight());
  EXPECT_EQ(manager->connectStatus(), Status::close);
  EXPECT_EQ(manager->backoff().failures(), 1);
}

}  // namespace
