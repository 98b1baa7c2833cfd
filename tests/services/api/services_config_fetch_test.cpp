/*
 * Checks the fetch of the server list from the configuration servers: what reaches the success and
 * error callbacks, and what is written to the log and console. Faults set on the fixture's
 * configuration server change its next replies, and the request recorder tells when a request has
 * arrived. The production fetch takes an address and reports errors, while the QA and development
 * fetches are called with a success callback alone. Log lines are compared by their exact text, so
 * a change of wording in the client has to be made here as well.
 */
#include "account_api_fixture.h"

#include "common/server_addresses.h"

#include <QRegularExpression>

#include <variant>

namespace {

using Fault = ConfigServer::Fault;

class ServicesConfigFetchTest : public AccountApiTest {
 protected:
  // Holds what one fetch delivered. If both members are empty, no callback has run, which after
  // fetch() means that the wait of 5000 ms ran out.
  struct Result {
    std::optional<RespServicesConfig> config;
    std::optional<BaseResponse> error;
    bool done() const { return config || error; }
  };

  // Turns the two callbacks into one value by running events until either has fired. It suits
  // tests that need just the end result; those that look at the state in between call the API
  // directly.
  Result fetch(ServerKind server) {
    Result result;
    CommonApi::getOnlineServicesConfig(
        context.get(), baseUrl(server), [&result](const RespServicesConfig& c) { result.config = c; },
        [&result](const BaseResponse& e) { result.error = e; });
    waitUntil([&] { return result.done(); }, 5000);
    return result;
  }
};

TEST_F(ServicesConfigFetchTest, DeliversTheListThatPointsAtTheBrokerAndLogsNoSecret) {
  const Result result = fetch(ServerKind::ConfigProduction);
  ASSERT_TRUE(result.config) << (result.error ? result.error->msg.toStdString() : "nothing");
  ServerAddresses addresses;
  // The list is checked by its effect: once applied, the addresses must lead to the ports on which
  // the fixture's own servers listen.
  result.config->applyTo(addresses);
  EXPECT_EQ(addresses.apiBaseUrl, baseUrl(ServerKind::Rest));
  EXPECT_EQ(addresses.tradeSocketPort, ports().socket(SocketKind::Trade));
  EXPECT_EQ(addresses.quoteSocketPort, ports().socket(SocketKind::Quote));

  const auto request = recorder().waitForRequest(ServerKind::ConfigProduction, ConfigServer::path());
  ASSERT_TRUE(request);
  EXPECT_FALSE(request->header("sign_data").isEmpty());

  const QStringList lines = logLines();
  const QStringList expected{"开始获取服务器配置", "获取服务器配置：解析成功", "获取服务器配置成功，返回正确"};
  qsizetype at = -1;
  for (const QString& line : expected) {
    // Each search starts after the previous hit, so the lines must appear in this order, though
    // others may stand between them. A missing line gives -1, which is never greater than `at` and
    // so fails the check.
    const qsizetype next = lines.indexOf(line, at + 1);
    EXPECT_GT(next, at) << line.toStdString();
    at = next;
  }
  // Log and console are joined so that the checks for the user and password below cover both
  // outputs.
  const QString all = lines.join(u'\n') + consoleText();
  EXPECT_TRUE(lines.filter(QStringLiteral("获取服务器配置结果： ")).size() == 1);
  const QString resultLine = lines.filter(QStringLiteral("获取服务器配置结果： ")).value(0);
  bool isNumber = false;
  // toInt accepts the rest of the line only if all of it is a number, so no part of the reply's
  // content can follow the label unnoticed.
  resultLine.mid(QStringLiteral("获取服务器配置结果： ").size()).toInt(&isNumber);
  EXPECT_TRUE(isNumber) << resultLine.toStdString();
  EXPECT_FALSE(all.contains(ConfigServer::entryPassword()));
  EXPECT_FALSE(all.contains(ConfigServer::entryUser()));
  EXPECT_FALSE(result.config->toString().contains(ConfigServer::entryPassword()));
  EXPECT_FALSE(result.config->toString().contains(ConfigServer::entryUser()));
}

TEST_F(ServicesConfigFetchTest, FaultsReachTheErrorCallbackWithWhatIsWrong) {
  struct Case {
    Fault fault;
    QString code;
    QString msgPart;
  };
  // Only the business failure carries the server's own code; the others get "999999". Where the
  // content is at fault the message must name it: the absent role, or the port 70000, which lies
  // above the limit of 65535.
  const Case cases[] = {
      {Fault::WrongKey, "999999", ""},
      {Fault::NotBase64, "999999", ""},
      {Fault::BusinessFailure, "1", ConfigServer::businessFailureMsg()},
      {Fault::MissingRole, "999999", "hqsocket"},
      {Fault::PortOutOfRange, "999999", "70000"},
      {Fault::HttpError, "999999", ""},
      {Fault::Refuse, "999999", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    config->setFault(ServerKind::ConfigProduction, c.fault);
    const Result result = fetch(ServerKind::ConfigProduction);
    // Cleared before the checks, so that the next case meets its own fault alone and the fetch
    // after the loop meets none.
    config->clearFaults();
    ASSERT_TRUE(result.error);
    EXPECT_FALSE(result.config);
    EXPECT_EQ(result.error->code, c.code);
    EXPECT_FALSE(result.error->msg.isEmpty());
    EXPECT_TRUE(result.error->msg.contains(c.msgPart)) << result.error->msg.toStdString();
  }
  // The listener accepts again once the refusal is lifted.
  EXPECT_TRUE(fetch(ServerKind::ConfigProduction).config);
}

TEST_F(ServicesConfigFetchTest, UndecryptableTextLogsTheFailureAndNoCiphertext) {
  config->setFault(ServerKind::ConfigProduction, Fault::WrongKey);
  const Result result = fetch(ServerKind::ConfigProduction);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->code, QStringLiteral("999999"));
  const QStringList lines = logLines();
  EXPECT_TRUE(lines.contains(QStringLiteral("获取服务器配置：解析失败")));
  // The reply did arrive, so this line reports a successful fetch that returned an error. A
  // transport failure has a different line, tested below.
  EXPECT_TRUE(lines.contains(QStringLiteral("获取服务器配置成功：返回错误：") + result.error->msg));
  EXPECT_FALSE(lines.contains(QStringLiteral("获取服务器配置：解析成功")));
  // Base64 of at least one cipher block never reaches the log.
  for (const QString& line : lines) {
    // The slash belongs to the pattern's character set, so a long path could match without being
    // ciphertext.
    if (line.contains(CommonApi::servicesConfigPath())) continue;  // the client's path line
    // Sixteen bytes fill 22 Base64 characters plus two padding signs, hence the minimum run of 22.
    EXPECT_FALSE(QRegularExpression(QStringLiteral("[A-Za-z0-9+/]{22,}={0,2}")).match(line).hasMatch())
        << line.toStdString();
  }
}

// Without a usable reply there is nothing to decode, so the line about failed decoding must not
// appear.
TEST_F(ServicesConfigFetchTest, TransportFailureLogsItsOwnLine) {
  config->setFault(ServerKind::ConfigProduction, Fault::HttpError);
  const Result result = fetch(ServerKind::ConfigProduction);
  ASSERT_TRUE(result.error);
  const QStringList lines = logLines();
  EXPECT_TRUE(lines.contains(QStringLiteral("获取服务器配置失败：") + result.error->msg));
  EXPECT_FALSE(lines.contains(QStringLiteral("获取服务器配置：解析失败")));
}

// A repeated role does not make the list invalid, unlike a missing one.
TEST_F(ServicesConfigFetchTest, DuplicateRoleIsUsableAndTheLaterEntryWins) {
  config->setFault(ServerKind::ConfigProduction, Fault::DuplicateRole);
  const Result result = fetch(ServerKind::ConfigProduction);
  ASSERT_TRUE(result.config);
  ServerAddresses addresses;
  result.config->applyTo(addresses);
  EXPECT_EQ(addresses.apiBaseUrl, baseUrl(ServerKind::Rest));
}

TEST_F(ServicesConfigFetchTest, HeldReplyArrivesOnRelease) {
  config->setFault(ServerKind::ConfigProduction, Fault::Hold);
  Result result;
  CommonApi::getOnlineServicesConfig(
      context.get(), baseUrl(ServerKind::ConfigProduction),
      [&result](const RespServicesConfig& c) { result.config = c; },
      [&result](const BaseResponse& e) { result.error = e; });
  // The request must have arrived before the check that nothing was delivered; otherwise that
  // check would pass merely because the call was still under way.
  ASSERT_TRUE(recorder().waitForRequest(ServerKind::ConfigProduction, ConfigServer::path()));
  drainEvents();
  EXPECT_FALSE(result.done());
  config->release();
  EXPECT_TRUE(waitUntil([&] { return result.done(); }, 5000));
  EXPECT_TRUE(result.config);
}

TEST_F(ServicesConfigFetchTest, QaAndDevelopmentCallOnlyOnSuccessAndLogNothing) {
  int qa = 0;
  int dev = 0;
  CommonApi::getQAServicesConfig(context.get(), [&qa](const RespServicesConfig&) { ++qa; });
  CommonApi::getDevServicesConfig(context.get(), [&dev](const RespServicesConfig&) { ++dev; });
  ASSERT_TRUE(waitUntil([&] { return qa == 1 && dev == 1; }, 5000));
  EXPECT_TRUE(recorder().requests(ServerKind::ConfigProduction).isEmpty());
  EXPECT_TRUE(logLines().filter(QStringLiteral("服务器配置")).isEmpty());

  config->setFault(ServerKind::ConfigQa, Fault::WrongKey);
  CommonApi::getQAServicesConfig(context.get(), [&qa](const RespServicesConfig&) { ++qa; });
  // Two requests were made above, so the third is the one that meets the fault. No callback tells
  // of a failure here, so the test waits for the request and then lets things settle.
  ASSERT_TRUE(recorder().waitForRequestCount(3));
  settle();
  EXPECT_EQ(qa, 1);
}

TEST_F(ServicesConfigFetchTest, GoneContextGetsNothingButTheLinesAreWritten) {
  bool called = false;
  CommonApi::getOnlineServicesConfig(
      context.get(), baseUrl(ServerKind::ConfigProduction), [&called](const RespServicesConfig&) { called = true; },
      [&called](const BaseResponse&) { called = true; });
  // Destroyed right after the call, before events run again. The request is still sent and its log
  // lines are still written; just the callbacks are dropped.
  context.reset();
  ASSERT_TRUE(recorder().waitForRequest(ServerKind::ConfigProduction, ConfigServer::path()));
  settle();
  EXPECT_FALSE(called);
  EXPECT_TRUE(waitUntil([&] { return logLines().contains(QStringLiteral("获取服务器配置成功，返回正确")); }, 3000));
}

}  // namespace
