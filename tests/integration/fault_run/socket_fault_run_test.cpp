// The connections' fault run: a signed-in customer meets, episode after
// episode, the faults a server and its network make on both sockets, while
// sending orders, cancels and quote subscriptions at random moments, and
// once signs out for the next customer. After every episode the rules of
// the connections are checked. The episodes come from a seed: a fixed one
// here, any other from QD_SOCKET_FAULT_SEED (QD_SOCKET_FAULT_EPISODES: how
// many); a failure names its seed and episode, and the run's steps follow.
// Every run opens with fixed scenes, the cases where one guard alone decides
// the outcome and which random episodes meet only now and then.
#include "integration/fault_run/fault_run_fixture.h"

#include "utils/seams/clock.h"
#include "utils/socket/refresh_debouncer.h"

#include <QElapsedTimer>

#include <linux/sockios.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

namespace {

// Its episodes: all nine faults, a login left unanswered by a hung server,
// a trade stall lifted and one whose path never came back, the customer
// switched, some thirty steps, seven orders and cancels of unknown outcome.
constexpr quint64 kFixedSeed = 352;
constexpr int kEpisodes = 16;

// The client's longest wait before it tries again, a login or connection
// given up after its time-out, and a frame to show it.
constexpr qint64 kBackOffBoundMs = 30000 + 15000 + 3000;
// An answer comes within the client's time-out and a step of its clock.
constexpr qint64 kAnswerBoundMs = 15000 + 1000;

// The scenes played before the seed's episodes, numbered as episodes.
constexpr int kScenes = 3;
// A scene's stall holds until the scene lifts it.
constexpr qint64 kSceneStallMs = 120000;

// Whatever the broker wrote on `socket` is in its peer's system: written out
// and acknowledged. Waited for without turning the event loop, which would
// let the client read it.
bool takenByPeerSystem(QTcpSocket& socket) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    socket.flush();
    int unacknowledged = 0;
    const int fd = int(socket.socketDescriptor());
    if (fd == -1 || ::ioctl(fd, SIOCOUTQ, &unacknowledged) != 0) return false;
    if (unacknowledged == 0 && socket.bytesToWrite() == 0) return true;
    if (waited.elapsed() > BrokerFixture::kRoundTripBoundMs) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

class SocketFaultRunTest : public FaultRunFixture {
 protected:
  void runEpisode(const FaultEpisode& e) {
    episodeStart = clock->nowMs();
    using Fault = FaultEpisode::Fault;
    const bool tradeLate = e.fault == Fault::Late && e.touches(FaultEpisode::Sockets::Trade);
    watch.setLatency(tradeLate ? e.amount : 0);
    // The client can tell a stalled trade connection only by the answers
    // that stop; a stalled quote connection is a quiet market to it.
    const bool tradeStalled = e.fault == Fault::Stall && e.touches(FaultEpisode::Sockets::Trade);
    watch.setDownBound(tradeStalled ? kDeadPathNoticedMs : ConnectionWatch::kGiveUpMs);
    faults->start(e);
    silentHeartbeats = e.fault == Fault::SilentHeartbeats;
    silentSince.clear();
    for (const FaultEpisode::Moment& m : e.moments) {
      runTo(episodeStart + m.atMs);
      step(m);
      if (HasFatalFailure()) return;
    }
    runTo(episodeStart + e.lengthMs);
    const qint64 lifted = clock->nowMs();
    faults->lift();
    silentHeartbeats = false;
    checkAfter(e, lifted);
    watch.setLatency(0);
    watch.setDownBound(ConnectionWatch::kGiveUpMs);
  }

  void step(const FaultEpisode::Moment& m) {
    using Step = FaultEpisode::Step;
    static const char* const kNames[] = {"order", "cancel", "subscribe", "switch customer", "burst"};
    const qint64 at = clock->nowMs() - episodeStart;
    // The loading indicator covers the window while a request waits; a
    // burst goes beside it.
    if (m.step != Step::SwitchCustomer && m.step != Step::Burst && requestInFlight()) {
      journal << QStringLiteral("  %1 ms: %2 skipped, a request in flight").arg(at).arg(kNames[int(m.step)]);
      return;
    }
    journal << QStringLiteral("  %1 ms: %2").arg(at).arg(kNames[int(m.step)]);
    switch (m.step) {
      case Step::Order: sendOrder(m.refused != 0); break;
      case Step::Cancel: sendCancel(); break;
      case Step::Subscribe: takeStock(++stocksTaken); break;
      case Step::SwitchCustomer: signOutForNext(trader()); break;
      case Step::Burst: sendBurst(m); break;
    }
  }

  // --- the fixed scenes ---
  void playScenes() {
    episode = 0;
    orderGivenUpInAStall();
    if (HasFatalFailure()) return;
    episode = 1;
    acceptedAsGivenUp(FaultEpisode::Step::Order);
    if (HasFatalFailure()) return;
    episode = 2;
    acceptedAsGivenUp(FaultEpisode::Step::Cancel);
  }

  void startScene(const QString& what) {
    episodeStart = clock->nowMs();
    journal << QStringLiteral("episode %1 at %2 ms: scene: %3").arg(episode).arg(episodeStart - morningMs()).arg(what);
  }

  // An order sent into a stalled trade connection and given up by its own
  // time-out: the client resets the connection, which the broker's system
  // learns while the stall leaves the order unread there. Lifted, the stall
  // drops a reset connection unread, as a partition's reset loses what the
  // client's system still held; after an orderly close the broker reads the
  // order, as the system would still deliver it then.
  void orderGivenUpInAStall() {
    // Just after a heartbeat was answered: the order's time-out falls due
    // before the next heartbeat's, so that its own give-up ends the connection.
    const int beats = tradeServer().heartbeats;
    ASSERT_TRUE(runUntil([&] { return tradeServer().heartbeats > beats; }, kHeartbeatMs + kAnswerBoundMs))
        << "no heartbeat" << where();
    FaultEpisode e;
    e.fault = FaultEpisode::Fault::Stall;
    e.sockets = FaultEpisode::Sockets::Trade;
    e.holdsMs = e.lengthMs = kSceneStallMs;
    e.amount = FaultEpisode::kLifted;
    startScene(QStringLiteral("trade stalled after a heartbeat, an order given up in it, lifted once given up"));
    QList<qint64> stalled;
    for (const SocketConnection* c : broker().openConnections(SocketKind::Trade)) stalled << c->id();
    faults->start(e);
    watch.setDownBound(kDeadPathNoticedMs);
    sendOrder(false);
    if (HasFatalFailure()) return;
    const qsizetype index = run.requests.size() - 1;
    ASSERT_TRUE(runUntil([&] { return answered(index); }, kAnswerBoundMs)) << "the order is not answered" << where();
    EXPECT_EQ(FaultRunChecks::answersTo(run, answerTexts(), index).value(0).text, answerTexts().unknown) << where();
    // The client's end of the connection is in the broker's system, unread.
    EXPECT_TRUE(runUntil([&] { return peersEnded(stalled); }, kAnswerBoundMs))
        << "the client kept the stalled connection" << where();
    const qint64 lifted = clock->nowMs();
    faults->lift();
    checkAfter(e, lifted);
    watch.setDownBound(ConnectionWatch::kGiveUpMs);
    EXPECT_FALSE(run.ordersReceivedAt.contains(run.requests[index].quantity))
        << "the order given up in the stall was read by the broker once the stall was lifted" << where();
  }
  // The window's request `index` has its answer (what the window does
  // after it, a reload under the loading indicator, takes real time).
  bool answered(qsizetype index) {
    recordNotices();
    return !FaultRunChecks::answersTo(run, answerTexts(), index).isEmpty();
  }
  // Each of these connections closed, or ended by its peer as the broker's
  // system knows.
  bool peersEnded(const QList<qint64>& ids) {
    return std::all_of(ids.cbegin(), ids.cend(), [&](qint64 id) {
      const SocketConnection* c = broker().connection(id);
      return !c || !c->isOpen() || c->peerEnded();
    });
  }

  // An order (or a cancel) whose acceptance is on its way as the client
  // gives it up: the broker's answer, held back, goes out just before the
  // request's time-out falls due, in the same step of the clock, so that the
  // client finds it in its buffers as it gives up. The customer is told
  // "unknown", then that the request was accepted after all.
  void acceptedAsGivenUp(FaultEpisode::Step step) {
    const bool order = step == FaultEpisode::Step::Order;
    startScene(order ? QStringLiteral("an order whose acceptance is on its way as it is given up")
                     : QStringLiteral("a cancel whose acceptance is on its way as it is given up"));
    if (!order) {
      // The reloads the last answers set off are over: one coming in between
      // would take the check mark of the order to cancel.
      runFor(RefreshDebouncer::kQuietMs + RefreshDebouncer::kDelayMs + kAnswerBoundMs / 8);
      settle();
    }
    const qsizetype requests = run.requests.size();
    const int pending = SocketManager::instance().pendingReplies();
    tradeServer().holdReplies(true);
    onConfirmed = [this, pending] {
      // Sent by the tap, at this moment of the clock: its time-out falls due
      // a time-out from now.
      if (SocketManager::instance().pendingReplies() != pending + 1) {
        journal << QStringLiteral("  the request did not go with its tap");
        return;
      }
      Seams::clock().singleShot(&sceneContext, kReplyTimeoutMs - 1,
                                [this, index = run.requests.size() - 1] { putAcceptanceOnItsWay(index); });
    };
    if (order)
      sendOrder(false);
    else
      sendCancel();
    onConfirmed = {};
    if (HasFatalFailure()) return;
    ASSERT_EQ(run.requests.size(), requests + 1) << "nothing sent" << where();
    ASSERT_TRUE(runUntil([&] { return answered(requests); }, kAnswerBoundMs)) << "not answered" << where();
    tradeServer().holdReplies(false);
    EXPECT_TRUE(run.requests.last().acceptanceOnItsWay) << "the acceptance was not on its way in time" << where();
    checkAfter(FaultEpisode{}, clock->nowMs());
  }
  void putAcceptanceOnItsWay(qsizetype index) {
    tradeServer().holdReplies(false);
    const int released = tradeServer().releaseReplies();
    bool taken = true;
    for (SocketConnection* c : broker().openConnections(SocketKind::Trade))
      if (auto* socket = c->findChild<QTcpSocket*>()) taken = takenByPeerSystem(*socket) && taken;
    run.requests[index].acceptanceOnItsWay = released == 1 && taken;
    journal << QStringLiteral("  %1 ms: %2 answer released, %3")
                   .arg(clock->nowMs() - episodeStart)
                   .arg(released)
                   .arg(taken ? QStringLiteral("in the client's system") : QStringLiteral("not taken"));
  }

  // The rules after an episode: the connections back within the back-off
  // bound and quotes moving, no request left waiting, the open orders
  // listed as the broker has them, the run's requests each answered once
  // and reaching the broker at most once, the indicator right throughout.
  void checkAfter(const FaultEpisode& e, qint64 lifted) {
    const qint64 bound = kBackOffBoundMs + (e.fault == FaultEpisode::Fault::Late ? e.amount : 0);
    EXPECT_TRUE(runUntil([&] { return connectionsBack(); }, bound))
        << "not back " << (clock->nowMs() - lifted) << " ms after the episode: trade up "
        << SocketManager::instance().isUp() << ", quote connected " << !MQSocketManager::instance().isDown()
        << ", broker's side up " << brokerSide().up() << ", indicator " << networkTitle().toStdString() << where();
    EXPECT_TRUE(quotesMove()) << "quotes do not move" << where();
    EXPECT_TRUE(runUntil([&] { return !requestInFlight() && !burstWaits(); }, kAnswerBoundMs))
        << "a request waits" << where();
    // The list follows the broker's pushes, which come as late as its
    // answers; the read they set off takes real time however fast the run's
    // clock goes (on a busy machine, longer than its bound).
    const qint64 pushesLate =
        e.fault == FaultEpisode::Fault::Late && e.touches(FaultEpisode::Sockets::Trade) ? e.amount : 0;
    const auto listedRight = [&] { return listedOpenOrders() == brokersOpenOrders(); };
    if (!runUntil(listedRight, 10000 + pushesLate)) {
      settle();
      runUntil(listedRight, RefreshDebouncer::kQuietMs);
    }
    recordNotices();
    EXPECT_EQ(FaultRunChecks::listedAsBroker(listedOpenOrders(), brokersOpenOrders()), "") << where();
    EXPECT_EQ(FaultRunChecks::answeredOnce(run, answerTexts(), kAnswerBoundMs, clock->nowMs()), "") << where();
    EXPECT_EQ(FaultRunChecks::reachedOnce(run, answerTexts()), "") << where();
    EXPECT_EQ(FaultRunChecks::answersOwnRequest(run, answerTexts(), bookedRunOrders()), "") << where();
    EXPECT_EQ(FaultRunChecks::lateAcceptancesOwned(run, answerTexts(), bookedRunOrders()), "") << where();
    EXPECT_EQ(FaultRunChecks::lateAcceptancesShown(run, answerTexts()), "") << where();
    EXPECT_EQ(FaultRunChecks::notReachedAfterGivenUp(run, answerTexts()), "") << where();
    EXPECT_EQ(FaultRunChecks::cancelledOnce(run, cancelsReceived()), "") << where();
    EXPECT_EQ(watch.violations.join(u'\n').toStdString(), "") << where();
    watch.violations.clear();
  }

  // The client's sockets up as the broker sees them too, every key it wants
  // quotes of subscribed on the broker's side, and the indicator saying so.
  bool connectionsBack() {
    const QList<SocketConnection*> quoteOpen = broker().openConnections(SocketKind::Quote);
    if (!SocketManager::instance().isUp() || !brokerSide().up() || quoteOpen.size() != 1) return false;
    const MQSocketManager& mq = MQSocketManager::instance();
    if (mq.connectStatus() != MQSocketManager::ConnectStatusEnum::connect) return false;
    const QSet<QString> subscribed = quoteServer().subscribed(quoteOpen.first()->id());
    for (const QStringList* keys : {&mq.indexRoutingKeys(), &mq.singleRoutingKeys(), &mq.optionalRoutingKeys(),
                                    &mq.positionRoutingKeys(), &mq.optionRoutingKeys()})
      for (const QString& key : *keys)
        if (!key.isEmpty() && !subscribed.contains(key)) return false;
    return networkTitle() == QStringLiteral("已连接");
  }

  // A quote pushed now reaches the index bar.
  bool quotesMove() {
    const double price = 3000 + double(++quotesPushed % 900) + 0.5;
    if (quotes->push(kIndexKey, price) == 0) return false;
    const QString shown = DecimalText::fixed(price, 2);
    return runUntil([&] { return indexBarTexts().value(0).contains(shown); }, 5000);
  }

  // The run's orders open at the broker and as the orders list shows them.
  QSet<qint64> brokersOpenOrders() {
    QSet<qint64> open;
    for (const BookOrder& o : TradeBook::of(broker()).customer(customer.userId).orders)
      if (quantities.contains(o.amount) && o.isOpen()) open << o.orderNo;
    return open;
  }
  QSet<qint64> listedOpenOrders() {
    QSet<qint64> open;
    for (const EntrustRef& o : orderList()->logic()->state()->orderList)
      if (quantities.contains(o->orderAmount) && (TradeOrderListLogic::isCancelable(*o) || o->cancelPending()))
        open << o->orderNo;
    return open;
  }
  // The run's orders at the broker, of either customer: their quantity by
  // order number.
  QHash<qint64, qint64> bookedRunOrders() {
    QHash<qint64, qint64> booked;
    for (qint64 user : {demo().userId, trader().userId})
      for (const BookOrder& o : TradeBook::of(broker()).customer(user).orders)
        if (isRunOrder(o)) booked.insert(o.orderNo, o.amount);
    return booked;
  }
  // The cancels the broker received, by order.
  QHash<qint64, int> cancelsReceived() {
    QHash<qint64, int> counts;
    for (const CancelReq& c : tradeServer().cancels) ++counts[c.orderid()];
    return counts;
  }
  static inline const qint64 kHeartbeatMs = SocketManager::Options{}.heartbeatMs;
  static inline const qint64 kReplyTimeoutMs = SocketManager::Options{}.replyTimeoutMs;

  qint64 episodeStart = 0;
  int stocksTaken = 0;
  int quotesPushed = 0;
  QObject sceneContext;  // the scenes' timers
};

TEST_F(SocketFaultRunTest, EveryEpisodeEndsWithBothConnectionsBackAndEveryRequestAnsweredOnce) {
  bool given = false;
  seed = qEnvironmentVariable("QD_SOCKET_FAULT_SEED").toULongLong(&given);
  if (!given) seed = kFixedSeed;
  int count = qEnvironmentVariableIntValue("QD_SOCKET_FAULT_EPISODES");
  if (count <= 0) count = kEpisodes;
  const QList<FaultEpisode> episodes = faultEpisodes(seed, count);

  startSession(demo());
  ASSERT_FALSE(HasFatalFailure());
  playScenes();
  for (qsizetype i = 0; i < episodes.size() && !HasFatalFailure(); ++i) {
    episode = kScenes + int(i);
    journal << QStringLiteral("episode %1 at %2 ms: %3")
                   .arg(episode)
                   .arg(clock->nowMs() - morningMs())
                   .arg(episodes[i].describe());
    runEpisode(episodes[i]);
  }
  // Nothing left waiting: the last requests answered, nothing pending.
  runFor(kAnswerBoundMs);
  EXPECT_EQ(FaultRunChecks::answeredOnce(run, answerTexts(), kAnswerBoundMs, clock->nowMs()), "") << where();
  EXPECT_EQ(SocketManager::instance().pendingReplies(), 0) << where();
  EXPECT_FALSE(requestInFlight()) << where();
  EXPECT_GT(run.requests.size(), 0);
  const auto outcomes = [&](const QString& text) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < run.requests.size(); ++i) {
      const auto answers = FaultRunChecks::answersTo(run, answerTexts(), i);
      n += !answers.isEmpty() && answers.first().text == text;
    }
    for (const FaultRunRecord::Direct& d : run.direct) n += d.answer == text;
    return n;
  };
  const auto late = std::count_if(run.notices.cbegin(), run.notices.cend(), [](const FaultRunRecord::Notice& n) {
    return n.text == answerTexts().lateOrderAccepted || n.text == answerTexts().lateCancelAccepted;
  });
  std::cout << "seed " << seed << ": " << kScenes << " scenes and " << episodes.size() << " episodes, "
            << run.requests.size() << " requests of the window, " << run.direct.size() << " in bursts; accepted "
            << outcomes(answerTexts().accepted) << ", not sent " << outcomes(answerTexts().notSent) << ", unknown "
            << outcomes(answerTexts().unknown) + outcomes(answerTexts().cancelUnknown) << " (accepted late " << late
            << "); refusals scripted " << run.orderRefusals.size() + run.cancelRefusals.size() << std::endl;
  if (HasFailure()) std::cout << "The run of seed " << seed << ":\n" << journal.join(u'\n').toStdString() << std::endl;
}

}  // namespace
