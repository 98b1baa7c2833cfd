#include "rest_client_fixture.h"

#include <QElapsedTimer>
#include <QTcpServer>

namespace {

class TransportFailureTest : public RestClientFixture {};

const QString kRate = QStringLiteral("FinanceAppAPI/trade/queryRate");

QString codeOf(const QJsonValue& v) { return v.toObject().value(QStringLiteral("code")).toString(); }
QString msgOf(const QJsonValue& v) { return v.toObject().value(QStringLiteral("msg")).toString(); }

TEST_F(TransportFailureTest, FaultsBecomeTheFailureEnvelopeAndTheIndicatorComesDown) {
  struct Case {
    const char* name;
    RestSwitch fault;
    const char* msgPart;
  };
  const Case cases[] = {
      {"status 500", RestSwitch::httpStatus(500), "500"},
      {"status 404", RestSwitch::httpStatus(404), "404"},
      {"dropped connection", RestSwitch::drop(), ""},
      {"silent server", RestSwitch::hold(), "Receive timed out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core->setSwitch(kRate, c.fault);
    loading.calls.clear();
    const auto result = post(kRate, {}, true);
    ASSERT_TRUE(result);
    EXPECT_EQ(codeOf(*result), QStringLiteral("999999"));
    EXPECT_FALSE(msgOf(*result).isEmpty());
    EXPECT_TRUE(msgOf(*result).contains(QLatin1String(c.msgPart))) << msgOf(*result).toStdString();
    EXPECT_FALSE(msgOf(*result).contains(u'?')) << "the description must leave the query out";
    EXPECT_TRUE(result->toObject().value(QStringLiteral("data")).isNull());
    EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
  }
}

TEST_F(TransportFailureTest, ClosedPortFailsAtOnce) {
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const quint16 port = probe.serverPort();
  probe.close();
  ServerAddresses addresses = ServerAddresses::current();
  addresses.apiBaseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(port);
  ServerAddresses::set(addresses);
  HttpManager::getInstance()->setTimeouts(60000, 60000);
  QElapsedTimer elapsed;
  elapsed.start();
  const auto result = post(kRate);
  ASSERT_TRUE(result);
  EXPECT_LT(elapsed.elapsed(), 5000);
  EXPECT_EQ(codeOf(*result), QStringLiteral("999999"));
}

TEST_F(TransportFailureTest, SilenceFailsOnlyAfterTheReceiveLimit) {
  HttpManager::getInstance()->setTimeouts(5000, 400);
  core->setSwitch(kRate, RestSwitch::hold());
  QElapsedTimer elapsed;
  elapsed.start();
  const auto result = post(kRate);
  ASSERT_TRUE(result);
  EXPECT_GE(elapsed.elapsed(), 400);
  EXPECT_EQ(msgOf(*result), QStringLiteral("Receive timed out [400 ms]"));
}

TEST_F(TransportFailureTest, ASlowReplyWithinTheLimitArrives) {
  HttpManager::getInstance()->setTimeouts(5000, 1500);
  serve(kRate);
  core->setSwitch(kRate, RestSwitch::delay(200));
  const auto result = post(kRate);
  ASSERT_TRUE(result);
  EXPECT_EQ(codeOf(*result), QStringLiteral("0"));
}

TEST_F(TransportFailureTest, CompressedRepliesAreDecoded) {
  core->setSwitch(kRate, RestSwitch::raw(R"({"code":"0","msg":"压缩","data":[1]})").compressed());
  const auto result = post(kRate);
  ASSERT_TRUE(result);
  EXPECT_EQ(msgOf(*result), QStringLiteral("压缩"));
}

}  // namespace
