/*
 * Connects a real quote client to the in-process broker over loopback and checks both directions:
 * the subscriptions the server records and the quotes that come out of the event bus. Each test
 * gets its own manager and waits for the expected number of subscriptions before pushing anything,
 * since a quote pushed earlier would have no bound client to go to.
 */
#include "support/broker_fixture.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"

#include "common/server_addresses.h"
#include "quote/quote_server.h"
#include "services/bean/socket/ys_hq_info.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"

namespace {

const QStringList kIndexCodes{"000001_XSHG", "399001_XSHE", "000300_XSHG"};

class QuoteSocketIntegrationTest : public BrokerFixture {
 protected:
  void SetUp() override {
    BrokerFixture::SetUp();
    if (IsSkipped()) return;
    SharedPrefs::setBool(PrefKeys::kEmailLogin, true);
    ServerAddresses addresses = ServerAddresses::current();
    addresses.quoteSocketHost = "127.0.0.1";
    addresses.quoteSocketPort = ports().quote;
    ServerAddresses::set(addresses);
    manager = std::make_unique<MQSocketManager>();
    SocketPushes::onQuote(&context, [this](const YsHqInfo& quote) { quotes.append(quote); });
  }

  // The client goes before the broker: still signed in, it would answer the broker's closing by
  // trying to reconnect.
  void TearDown() override {
    manager.reset();
    BrokerFixture::TearDown();
  }

  QuoteServer& server() { return broker().component<QuoteServer>(); }

  // The count runs over all connections of the test and is not reset by a reconnect, so three
  // bindings on each of two connections are awaited as 3, then 6.
  bool subscriptionsReach(int count) {
    return waitUntil([&] { return server().subscriptions.size() >= count; });
  }

  FakeClock clock;
  QObject context;
  QList<YsHqInfo> quotes;
  std::unique_ptr<MQSocketManager> manager;
};

TEST_F(QuoteSocketIntegrationTest, SubscribesAfterConnectAndAgainAfterReconnect) {
  manager->addOptionalRoutingKey({"600000_XSHG"});
  manager->connect();
  ASSERT_TRUE(subscriptionsReach(3));
  // A copy, because the server's list grows when the client binds again.
  const auto first = server().subscriptions;
  EXPECT_EQ(first[0].control, 0);
  EXPECT_EQ(first[0].codes, kIndexCodes + QStringList{"600000_XSHG"});
  EXPECT_EQ(first[1].codes, kIndexCodes);
  EXPECT_EQ(first[1].control, 1);
  EXPECT_EQ(first[2].codes, QStringList{"600000_XSHG"});
  const qint64 firstConnection = first[0].connection;
  EXPECT_EQ(server().subscribed(firstConnection),
            (QSet<QString>(kIndexCodes.begin(), kIndexCodes.end()) << "600000_XSHG"));

  server().closeAll();  // signed in: the client comes back and binds again
  ASSERT_TRUE(subscriptionsReach(6));
  EXPECT_NE(server().subscriptions[3].connection, firstConnection);
  EXPECT_EQ(server().subscriptions[5].codes, QStringList{"600000_XSHG"});
  EXPECT_TRUE(server().protocolErrors.isEmpty()) << server().protocolErrors.join("; ").toStdString();
}

TEST_F(QuoteSocketIntegrationTest, QuotesArriveAsEventMarket) {
  manager->connect();
  ASSERT_TRUE(subscriptionsReach(2));
  server().pushQuote(QuoteServer::demoQuote("399001_XSHE", 10.25));
  server().pushCtpOnly(5);
  HqMsg::YsHqInfo noPrice = QuoteServer::demoQuote("000001_XSHG", 0);
  server().pushQuote(noPrice);
  server().pushQuote(QuoteServer::demoQuote("000300_XSHG", 0.001));
  ASSERT_TRUE(waitUntil([&] { return quotes.size() == 2; }));
  // Gives a wrongly forwarded third quote time to arrive, which the wait for two alone would miss.
  drainEvents();
  ASSERT_EQ(quotes.size(), 2);
  EXPECT_EQ(quotes[0].contractNo1, "399001_XSHE");
  EXPECT_EQ(quotes[0].qLastPrice, 10.25);
  EXPECT_EQ(quotes[0].qBidPrice.size(), 5);
  EXPECT_EQ(quotes[1].contractNo1, "000300_XSHG");
}

TEST_F(QuoteSocketIntegrationTest, CorruptLengthReconnects) {
  manager->connect();
  ASSERT_TRUE(subscriptionsReach(2));
  server().writeRaw(QByteArray::fromHex("00000000FFFFFFFF"));
  // Without optional keys a connection binds with two subscriptions, so the fourth shows that a
  // second connection is fully bound.
  ASSERT_TRUE(subscriptionsReach(4));
  EXPECT_EQ(recorder().connections(SocketKind::Quote).size(), 2);
  server().pushQuote(QuoteServer::demoQuote("000001_XSHG", 1));
  ASSERT_TRUE(waitUntil([&] { return quotes.size() == 1; }));
}

}  // namespace
