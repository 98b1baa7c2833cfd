#include "rest_client_fixture.h"

#include <QTcpSocket>

namespace {

using Reach = HttpManager::Reach;

const QString kOrderRoute = QStringLiteral("FinanceAppAPI/algo/algoTrade");

// A caller that asks where its request got to gets the same result as every
// caller, and beside it whether the server may have carried the request out:
// only a request of which nothing reached the server is NotSent; one that may
// have reached it and got no readable reply back is Unanswered.
class RequestReachTest : public RestClientFixture {
 protected:
  struct Ended {
    QJsonValue result;
    Reach reach = Reach::Answered;
  };

  std::optional<Ended> postAsking() {
    const auto ended = std::make_shared<std::optional<Ended>>();
    HttpManager::getInstance()->post(nullptr, kOrderRoute, false, {{QStringLiteral("num"), QStringLiteral("100")}},
                                     HttpManager::ReachCompletion([ended](const QJsonValue& result, Reach reach) {
                                       *ended = Ended{result, reach};
                                     }));
    waitUntil([&] { return ended->has_value(); }, kRoundTripBoundMs);
    return *ended;
  }
};

TEST_F(RequestReachTest, OnlyARequestOfWhichNothingReachedTheServerIsNotSent) {
  QTcpSocket closed;  // bound, not listening: connections to it are refused
  ASSERT_TRUE(closed.bind(QHostAddress::LocalHost, 0));
  const QString refusing = QStringLiteral("http://127.0.0.1:%1/").arg(closed.localPort());
  const QString served = baseUrl(ServerKind::Rest);
  struct Case {
    const char* name;
    QString base;
    RestSwitch fault;
    int receiveLimitMs;
    Reach reach;
    const char* code;
  };
  const Case cases[] = {
      {"answered", served, RestSwitch::raw(R"({"code":"0","msg":"ok","data":null})"), kRoundTripBoundMs,
       Reach::Answered, "0"},
      {"refused by the server's rules", served, RestSwitch::failure("1", "委托时间已过"), kRoundTripBoundMs,
       Reach::Answered, "1"},
      {"connection refused", refusing, {}, kRoundTripBoundMs, Reach::NotSent, "999999"},
      {"closed after the request", served, RestSwitch::drop(), kRoundTripBoundMs, Reach::Unanswered, "999999"},
      {"never answered", served, RestSwitch::hold(), 500, Reach::Unanswered, "999999"},
      {"status 502", served, RestSwitch::httpStatus(502), kRoundTripBoundMs, Reach::Unanswered, "999999"},
      {"a body that is no envelope", served, RestSwitch::raw("<html>busy</html>", "text/html"), kRoundTripBoundMs,
       Reach::Unanswered, "999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerAddresses addresses = ServerAddresses::current();
    addresses.apiBaseUrl = c.base;
    ServerAddresses::set(addresses);
    core->setSwitch(kOrderRoute, c.fault);
    HttpManager::getInstance()->setTimeouts(kRoundTripBoundMs, c.receiveLimitMs);
    const std::optional<QJsonValue> plain = post(kOrderRoute);
    const std::optional<Ended> asked = postAsking();
    ASSERT_TRUE(plain && asked);
    EXPECT_EQ(asked->reach, c.reach);
    EXPECT_EQ(asked->result.toObject().value(QStringLiteral("code")).toString(), QString::fromLatin1(c.code));
    EXPECT_EQ(asked->result, *plain) << "the same result as every caller's";
  }
}

}  // namespace
