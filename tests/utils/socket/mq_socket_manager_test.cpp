#include "loopback_peer.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"

#include "common/server_addresses.h"
#include "services/bean/socket/ys_hq_info.h"
#include "services/protobuf/quote_message.pb.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"

#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {

using QuoteStatus = MQSocketManager::ConnectStatusEnum;

const QStringList kIndex{"000001_XSHG", "399001_XSHE", "000300_XSHG"};

struct Subscription {
  int control;
  QStringList codes;
  bool operator==(const Subscription&) const = default;
};

// Reads the subscription messages out of the bytes the client sent.
QList<Subscription> subscriptions(const QByteArray& bytes) {
  QList<Subscription> out;
  qsizetype offset = 0;
  while (offset + 8 <= bytes.size()) {
    const qsizetype length = qFromBigEndian<quint32>(bytes.constData() + offset + 4);
    if (offset + 8 + length > bytes.size()) break;
    HqMsg::SubscribeHqReq request;
    request.ParseFromArray(bytes.constData() + offset + 8, int(length));
    Subscription s{request.control(), {}};
    for (const auto& code : request.stockcode()) s.codes.append(QString::fromStdString(code));
    out.append(s);
    offset += 8 + length;
  }
  return out;
}

class QuoteSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedPrefs::setBool(PrefKeys::kEmailLogin, true);
    ServerAddresses addresses = ServerAddresses::current();
    addresses.quoteSocketHost = "127.0.0.1";
    addresses.quoteSocketPort = peer.port();
    ServerAddresses::set(addresses);
    manager = std::make_unique<MQSocketManager>();
  }

  // Connects (connection `index`) and waits for `count` subscription messages.
  bool connectAndAwait(int count, int index = 0) {
    manager->connect();
    return awaitMessages(count, index);
  }
  bool awaitMessages(int count, int index = 0) {
    return waitUntil(
        [&] { return peer.connectionCount() > index && subscriptions(peer.received(index)).size() >= count; });
  }
  QList<Subscription> sent(int index = 0) const { return subscriptions(peer.received(index)); }

  FakeClock clock;
  LoopbackPeer peer;
  std::unique_ptr<MQSocketManager> manager;
};

TEST_F(QuoteSocketTest, ConnectWithEmptyListsSendsExactlyTwoFrames) {
  ASSERT_TRUE(connectAndAwait(2));
  drainEvents();
  const QByteArray keys = QByteArray(
      "\x0A\x0B"
      "000001_XSHG"
      "\x0A\x0B"
      "399001_XSHE"
      "\x0A\x0B"
      "000300_XSHG");
  const QByteArray header = QByteArray::fromHex("000000000000002B");
  EXPECT_EQ(peer.received().toHex(' '),
            (header + keys + QByteArray("\x10\x00\x18\x01", 4) + header + keys + QByteArray("\x10\x01\x18\x01", 4))
                .toHex(' '));
  EXPECT_EQ(manager->connectStatus(), QuoteStatus::connect);
}

TEST_F(QuoteSocketTest, KeysAddedWhileDisconnectedAreSubscribedAfterTheNextConnect) {
  manager->addSingleRoutingKey("S1");
  manager->addOptionalRoutingKey({"W1", "W2"});
  manager->addPositionRoutingKey({"P1"});
  manager->addOptionRoutingKey({"O1"});
  manager->deleteAllPositionRoutingKeys();
  manager->addPositionRoutingKey({"P2"});
  EXPECT_EQ(peer.connectionCount(), 0);  // nothing sent, no connection started
  ASSERT_TRUE(connectAndAwait(6));
  EXPECT_EQ(sent(), (QList<Subscription>{{0, kIndex + QStringList{"W1", "W2", "P2", "O1", "S1"}},
                                         {1, kIndex},
                                         {1, {"W1", "W2"}},
                                         {1, {"P2"}},
                                         {1, {"O1"}},
                                         {1, {"S1"}}}));
}

TEST_F(QuoteSocketTest, AddOperationsWhileConnected) {
  ASSERT_TRUE(connectAndAwait(2));
  manager->addOptionalRoutingKey({"A", "A", ""});
  manager->addPositionRoutingKey({""});
  manager->addSingleRoutingKey("S");
  manager->addSingleRoutingKey("S");  // already there: nothing
  manager->addSingleRoutingKey("");   // empty: nothing
  manager->addOptionRoutingKey({"O", "O"});
  ASSERT_TRUE(awaitMessages(6));
  drainEvents();
  EXPECT_EQ(sent().mid(2), (QList<Subscription>{{1, {"A"}}, {1, {""}}, {1, {"S"}}, {1, {"O"}}}));
  EXPECT_EQ(manager->optionalRoutingKeys(), QStringList{"A"});
}

TEST_F(QuoteSocketTest, DeleteKeepsKeysOfOtherListsAndIndexKeys) {
  ASSERT_TRUE(connectAndAwait(2));
  manager->addPositionRoutingKey({"A", "B", "000001_XSHG"});
  manager->addOptionalRoutingKey({"B", "399001_XSHE"});
  manager->deleteAllPositionRoutingKeys();
  manager->deleteAllOptionalRoutingKeys();
  ASSERT_TRUE(awaitMessages(6));
  EXPECT_EQ(sent().mid(4), (QList<Subscription>{{0, {"A"}}, {0, {"B"}}}));
  EXPECT_TRUE(manager->positionRoutingKeys().isEmpty());
  EXPECT_TRUE(manager->optionalRoutingKeys().isEmpty());
}

TEST_F(QuoteSocketTest, DisconnectKeepsTheListsAndReconnectSubscribesThemAgain) {
  ASSERT_TRUE(connectAndAwait(2));
  manager->addSingleRoutingKey("S");
  ASSERT_TRUE(awaitMessages(3));
  manager->disconnect();
  EXPECT_EQ(manager->connectStatus(), QuoteStatus::close);
  EXPECT_EQ(manager->singleRoutingKeys(), QStringList{"S"});
  manager->reconnect();
  ASSERT_TRUE(awaitMessages(3, 1));
  EXPECT_EQ(sent(1), (QList<Subscription>{{0, kIndex + QStringList{"S"}}, {1, kIndex}, {1, {"S"}}}));
}

// A session's end forgets every list held for the customer, whatever page
// filled it: the next customer's first connection names the index alone.
TEST_F(QuoteSocketTest, TheSessionsEndLeavesOnlyTheIndexForTheNextConnection) {
  ASSERT_TRUE(connectAndAwait(2));
  manager->addSingleRoutingKey("S");
  manager->addOptionalRoutingKey({"W"});
  manager->addPositionRoutingKey({"P"});
  manager->addOptionRoutingKey({"O"});
  ASSERT_TRUE(awaitMessages(6));
  manager->endSession();
  EXPECT_EQ(manager->connectStatus(), QuoteStatus::close);
  manager->connect();
  ASSERT_TRUE(awaitMessages(2, 1));
  drainEvents();
  EXPECT_EQ(sent(1), (QList<Subscription>{{0, kIndex}, {1, kIndex}}));
  for (const QStringList* list : {&manager->singleRoutingKeys(), &manager->optionalRoutingKeys(),
                                  &manager->positionRoutingKeys(), &manager->optionRoutingKeys()})
    EXPECT_TRUE(list->isEmpty()) << list->join(u',').toStdString();
}

TEST_F(QuoteSocketTest, EndOfStreamReconnectsOnlyWhileSignedIn) {
  ASSERT_TRUE(connectAndAwait(2));
  peer.close(0);
  ASSERT_TRUE(connectAndAwait(2, 1));  // signed in: a new connection
  SharedPrefs::setBool(PrefKeys::kEmailLogin, false);
  peer.close(1);
  ASSERT_TRUE(waitUntil([&] { return manager->connectStatus() == QuoteStatus::close; }));
  drainEvents();
  EXPECT_EQ(peer.connectionCount(), 2);
}

// The quote server goes away while a customer is signed in: the socket tries
// again and again, at once twice, then waiting 1 s and twice as long each
// time up to 30 s, and once the server is back it subscribes every key again.
TEST_F(QuoteSocketTest, ALostConnectionIsTriedAgainWithAGrowingWaitUntilItIsBack) {
  EXPECT_FALSE(manager->isDown()) << "never opened: nothing to wait for";
  manager->addOptionalRoutingKey({"W"});
  ASSERT_TRUE(connectAndAwait(3));
  clock.advance(10000);  // a stable connection
  peer.stopListening();
  peer.close(0);
  QList<qint64> waits;
  for (int attempt = 0; attempt < 8; ++attempt) {
    ASSERT_TRUE(waitUntil([&] { return manager->connectScheduled(); })) << "attempt " << attempt;
    EXPECT_TRUE(manager->isDown());
    waits.append(clock.nextDueMs() - clock.nowMs());
    clock.advance(waits.last());
  }
  EXPECT_EQ(waits, (QList<qint64>{1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
  ASSERT_TRUE(waitUntil([&] { return manager->connectScheduled(); }));
  ASSERT_TRUE(peer.listenAgain());
  clock.advance(clock.nextDueMs() - clock.nowMs());
  ASSERT_TRUE(awaitMessages(3, 1));
  EXPECT_EQ(sent(1), (QList<Subscription>{{0, kIndex + QStringList{"W"}}, {1, kIndex}, {1, {"W"}}}));
  EXPECT_FALSE(manager->isDown());
  clock.advance(10000);  // stable again: the next loss starts afresh
  EXPECT_EQ(manager->backoff().failures(), 0);
}

// The session's own close (a lost network, a sign-out) abandons an attempt
// under way and one waiting: nothing connects for a session that went.
TEST_F(QuoteSocketTest, TheSessionsCloseAbandonsTheAttemptUnderWayAndTheOneWaiting) {
  manager->connect();
  ASSERT_TRUE(manager->attemptInFlight());
  manager->disconnect();
  EXPECT_FALSE(manager->attemptInFlight());
  EXPECT_FALSE(manager->isDown()) << "closed by the session: not awaited";

  peer.stopListening();
  manager->connect();
  ASSERT_TRUE(waitUntil([&] { return manager->connectScheduled(); }));
  manager->endSession();
  EXPECT_FALSE(manager->connectScheduled());
  ASSERT_TRUE(peer.listenAgain());
  clock.advance(60000);
  EXPECT_FALSE(manager->attemptInFlight());
  // A round trip of a fresh session: the old attempts left nothing behind.
  manager->connect();
  ASSERT_TRUE(waitUntil([&] { return manager->connectStatus() == QuoteStatus::connect; }));
  ASSERT_TRUE(waitUntil([&] { return peer.connectionCount() >= 1 && sent().size() == 2; }));
  for (int index = 0; index + 1 < peer.connectionCount(); ++index)
    EXPECT_TRUE(peer.received(index).isEmpty()) << "connection " << index;
}

TEST_F(QuoteSocketTest, OversizedLengthDropsTheConnectionFreesTheBufferAndReconnects) {
  ASSERT_TRUE(connectAndAwait(2));
  peer.write(QByteArray::fromHex("00000000FFFFFFFF") + QByteArray(4096, 'x'));
  ASSERT_TRUE(connectAndAwait(2, 1));
  EXPECT_FALSE(peer.isOpen(0) && manager->connectStatus() != QuoteStatus::connect);
  EXPECT_EQ(manager->bufferedBytes(), 0);
}

TEST_F(QuoteSocketTest, ShortLivedConnectionsBackOffAndAStableOneResets) {
  ASSERT_TRUE(connectAndAwait(2));
  peer.close(0);  // dropped before 10 s: a failure, but the first retry goes at once
  ASSERT_TRUE(connectAndAwait(2, 1));
  peer.close(1);  // the second in a row waits 1 s
  ASSERT_TRUE(waitUntil([&] { return manager->connectScheduled(); }));
  EXPECT_EQ(manager->backoff().failures(), 2);
  clock.advance(999);
  drainEvents();
  EXPECT_EQ(peer.connectionCount(), 2);
  clock.advance(1);
  ASSERT_TRUE(connectAndAwait(2, 2));
  clock.advance(10000);
  EXPECT_EQ(manager->backoff().failures(), 0);
}

TEST_F(QuoteSocketTest, OurOwnShortClosesNeverDelayTheNextConnection) {
  // Lost network or sign-out twice within 10 s: the server did nothing wrong.
  for (int index = 0; index < 3; ++index) {
    ASSERT_TRUE(connectAndAwait(2, index)) << index;
    manager->disconnect();
  }
  EXPECT_EQ(manager->backoff().failures(), 0);
  manager->reconnect();
  EXPECT_FALSE(manager->connectScheduled());
  EXPECT_TRUE(manager->attemptInFlight());
}

TEST_F(QuoteSocketTest, RefusedAttemptsCountAsFailures) {
  SharedPrefs::setBool(PrefKeys::kEmailLogin, false);  // signed out: no attempt follows
  peer.stopListening();
  manager->connect();
  ASSERT_TRUE(waitUntil([&] { return !manager->attemptInFlight(); }));
  EXPECT_EQ(manager->connectStatus(), QuoteStatus::close);
  EXPECT_EQ(manager->backoff().failures(), 1);
}

// The quote socket awaits nothing once connected; the one step before, the
// connection itself, is given up when it hangs and tried again.
TEST_F(QuoteSocketTest, AnAttemptLeftHangingIsGivenUpAfterFifteenSecondsAndTriedAgain) {
  SilentListener silent;
  ServerAddresses addresses = ServerAddresses::current();
  addresses.quoteSocketPort = silent.port();
  ServerAddresses::set(addresses);
  manager->connect();
  EXPECT_TRUE(manager->isDown());
  clock.advance(SocketLink::kConnectTimeoutMs - 1);
  drainEvents();
  EXPECT_EQ(manager->backoff().failures(), 0);
  clock.advance(1);
  EXPECT_EQ(manager->backoff().failures(), 1);
  EXPECT_TRUE(manager->attemptInFlight()) << "the first retry goes at once";
  clock.advance(SocketLink::kConnectTimeoutMs);
  EXPECT_EQ(manager->backoff().failures(), 2);
  EXPECT_TRUE(manager->connectScheduled());
  EXPECT_EQ(clock.nextDueMs() - clock.nowMs(), ReconnectBackoff::kFirstDelayMs);
  EXPECT_TRUE(manager->isDown());
}

TEST_F(QuoteSocketTest, QuotesWithAPriceBecomeEventMarket) {
  QObject context;
  QList<YsHqInfo> quotes;
  SocketPushes::onQuote(&context, [&](const YsHqInfo& pushed) { quotes.append(pushed); });
  ASSERT_TRUE(connectAndAwait(2));
  const QByteArray quote = QByteArray::fromHex("0000000000000018 1216 1A0B3030303030315F58534847 490000000000002540");
  const QByteArray ctpOnly = QByteArray::fromHex("000000000000000B 0A09290000000000000C40");
  const QByteArray empty = QByteArray::fromHex("0000000000000000");
  // The second quote arrives in two chunks.
  peer.write(ctpOnly + quote + empty + quote.left(13));
  ASSERT_TRUE(waitUntil([&] { return quotes.size() == 1; }));
  peer.write(quote.mid(13));
  ASSERT_TRUE(waitUntil([&] { return quotes.size() == 2; }));
  drainEvents();
  ASSERT_EQ(quotes.size(), 2);
  EXPECT_EQ(quotes[0].contractNo1, "000001_XSHG");
  EXPECT_EQ(quotes[0].qLastPrice, 10.5);
}

// The quotes of one read reach their handlers before the read returns, in
// order, with no trip through the event loop; a handler may reconnect the
// socket from there and the read's other quotes still arrive.
TEST_F(QuoteSocketTest, AReadsQuotesArriveBeforeItReturnsEvenWhenAHandlerReconnects) {
  const QByteArray quote = QByteArray::fromHex("0000000000000018 1216 1A0B3030303030315F58534847 490000000000002540");
  QObject context;
  QList<double> prices;
  SocketPushes::onQuote(&context, [&](const YsHqInfo& pushed) {
    prices.append(pushed.qLastPrice);
    if (prices.size() == 3) manager->reconnect();  // the first quote read from the socket
  });
  EXPECT_TRUE(manager->socketOnMessage(quote + quote.left(10)));
  EXPECT_EQ(prices, QList<double>({10.5})) << "delivered inside the read";
  EXPECT_TRUE(manager->socketOnMessage(quote.mid(10)));
  EXPECT_EQ(prices.size(), 2);

  ASSERT_TRUE(connectAndAwait(2));
  peer.write(quote + quote);
  ASSERT_TRUE(waitUntil([&] { return prices.size() == 4; }));
  EXPECT_TRUE(waitUntil([&] { return peer.connectionCount() == 2; })) << "the handler's reconnect went through";
  drainEvents();
  EXPECT_EQ(prices.size(), 4);
}

// A frame of one quote whose last price is `price`.
QByteArray priceFrame(double price) {
  HqMsg::HqMsgReq message;
  message.mutable_yshqinfo()->set_contractno1("600000_XSHG");
  message.mutable_yshqinfo()->set_qlastprice(price);
  const std::string body = message.SerializeAsString();
  QByteArray frame(8, '\0');
  qToBigEndian<quint32>(quint32(body.size()), frame.data() + 4);
  return frame + QByteArray::fromStdString(body);
}

// A flood in one read is handled in slices with event-loop turns between
// them (timers keep firing), in order, none lost.
TEST_F(QuoteSocketTest, AFloodIsHandledInSlicesWithTheEventLoopTurningBetween) {
  constexpr int kQuotes = 3 * MQSocketManager::kMaxFramesPerTurn + 100;
  QByteArray flood;
  for (int i = 1; i <= kQuotes; ++i) flood += priceFrame(i);
  QObject context;
  QList<double> prices;
  QList<int> ticksAtQuote;
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(0);
  SocketPushes::onQuote(&context, [&](const YsHqInfo& pushed) {
    prices.append(pushed.qLastPrice);
    ticksAtQuote.append(ticks);
  });
  EXPECT_TRUE(manager->socketOnMessage(flood));
  EXPECT_GT(prices.size(), 0);
  EXPECT_LE(prices.size(), MQSocketManager::kMaxFramesPerTurn) << "one slice per turn";
  EXPECT_TRUE(manager->framesWaiting());
  ASSERT_TRUE(waitUntil([&] { return prices.size() == kQuotes; }));
  EXPECT_FALSE(manager->framesWaiting());
  EXPECT_GT(ticksAtQuote.last(), ticksAtQuote.first()) << "timers ran between the slices";
  for (int i = 0; i < kQuotes; ++i) ASSERT_EQ(prices[i], i + 1) << "in order, none lost";
}

// A handler that drops the connection in the middle of a read (a sign-out
// during a flood) ends the slice: only the quotes fired with its group still
// arrive, and nothing of the old connection is kept.
TEST_F(QuoteSocketTest, ADisconnectFromAHandlerEndsTheSliceAfterItsGroup) {
  ASSERT_TRUE(connectAndAwait(2));
  QByteArray flood;
  for (int i = 1; i <= 1000; ++i) flood += priceFrame(i);
  QObject context;
  QList<double> prices;
  SocketPushes::onQuote(&context, [&](const YsHqInfo& pushed) {
    prices.append(pushed.qLastPrice);
    if (prices.size() == 1) manager->disconnect();
  });
  manager->socketOnMessage(flood);
  drainEvents();
  EXPECT_EQ(prices.size(), MQSocketManager::kFramesPerGroup);
  EXPECT_FALSE(manager->framesWaiting());
  EXPECT_EQ(manager->bufferedBytes(), 0);
}

// Over a real socket, reading pauses while frames wait, so what the client
// buffers stays bounded; every quote still arrives in order.
TEST_F(QuoteSocketTest, AFloodOverTheSocketArrivesWholeWithBoundedBuffers) {
  constexpr int kQuotes = 60000;
  QObject context;
  QList<double> prices;
  qsizetype mostBuffered = 0;
  SocketPushes::onQuote(&context, [&](const YsHqInfo& pushed) {
    prices.append(pushed.qLastPrice);
    mostBuffered = qMax(mostBuffered, manager->bufferedBytes());
  });
  ASSERT_TRUE(connectAndAwait(2));
  QByteArray flood;
  for (int i = 1; i <= kQuotes; ++i) flood += priceFrame(i);
  peer.write(flood);
  ASSERT_TRUE(waitUntil([&] { return prices.size() == kQuotes; }, 20000)) << prices.size();
  EXPECT_LE(mostBuffered, 4 * SocketLink::kReadBufferBytes) << "of a " << flood.size() << "-byte flood";
  for (int i = 0; i < kQuotes; ++i) ASSERT_EQ(prices[i], i + 1);
}

}  // namespace
