/*
 * Runs the app's startup against local configuration servers and checks when the server list is
 * fetched, from which server, and what a success or failure leaves behind. Each test puts its
 * faults, stored preferences or first connectivity in place, then calls start() and waits on the
 * event loop for the login page, a request count or a toast. Requests are counted at the servers,
 * so the tests see what was really sent. Checks that something did not happen come after a drain
 * or a completed login, when it would have had its chance to show.
 */
#include "integration/startup/startup_fixture.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

using Fault = ConfigServer::Fault;

class StartupConfigTest : public StartupFixture {};

TEST_F(StartupConfigTest, WaitsForAConnectionThenFetchesOnce) {
  connectivity.current = QStringList{"none"};
  start();
  drainEvents();
  EXPECT_EQ(allConfigGets(), 0) << "no GET while disconnected";

  connectivity.change({"wifi"});
  // Read before the event loop turns again, so the change itself must have begun the fetch, not
  // some later event.
  EXPECT_TRUE(logic->configLoading()) << "listeners " << connectivity.listenerCount();
  ASSERT_TRUE(waitForLogin()) << "gets " << allConfigGets() << " toasts " << toast.texts.join('|').toStdString()
                              << " log " << logLines().join('|').toStdString();
  EXPECT_EQ(configGets(ServerKind::ConfigProduction), 1);
  // Going offline and online, then reporting the same network twice, covers both a real change and
  // a repeated one. The count stays 1.
  connectivity.change({"none"});
  connectivity.change({"ethernet"});
  connectivity.change({"ethernet"});
  drainEvents();
  EXPECT_EQ(allConfigGets(), 1) << "after a success no change fetches again";
  EXPECT_EQ(routes->names(), QStringList({"/login"}));
}

TEST_F(StartupConfigTest, ChangeDuringTheFetchStartsNoSecondOne) {
  // The held reply keeps the fetch in flight. Waiting for the count to reach 1 before the changes
  // ensures they fall during the fetch, not ahead of it.
  configServers().setFault(ServerKind::ConfigProduction, Fault::Hold);
  start();
  ASSERT_TRUE(waitUntil([&] { return configGets(ServerKind::ConfigProduction) == 1; }));
  connectivity.change({"ethernet"});
  connectivity.change({"mobile"});
  configServers().release();
  ASSERT_TRUE(waitForLogin());
  EXPECT_EQ(allConfigGets(), 1);
}

// Each row lifts the wait for a connection in a different way: a run that is not the first, or a
// first run whose connectivity cannot be read.
struct AtOnceCase {
  const char* name;
  bool firstRun;
  bool platformError;
};

class FetchesAtOnce : public StartupFixture, public ::testing::WithParamInterface<AtOnceCase> {};

TEST_P(FetchesAtOnce, WithoutWaitingForAConnection) {
  SharedPrefs::setBool(PrefKeys::kIsFirstRun, GetParam().firstRun);
  // An empty optional stands for the failed platform query, while the list "none" is a valid
  // answer meaning no network. NotFirstRun gets "none" and must fetch all the same.
  connectivity.current = GetParam().platformError ? std::nullopt : std::optional<QStringList>(QStringList{"none"});
  start();
  ASSERT_TRUE(waitForLogin());
  EXPECT_EQ(configGets(ServerKind::ConfigProduction), 1);
}

INSTANTIATE_TEST_SUITE_P(Start, FetchesAtOnce,
                         ::testing::Values(AtOnceCase{"NotFirstRun", false, false},
                                           AtOnceCase{"PlatformError", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EnvironmentCase {
  int environment;
  ServerKind only;
};

class Environments : public StartupFixture, public ::testing::WithParamInterface<EnvironmentCase> {};

TEST_P(Environments, ContactOnlyTheirServer) {
  SharedPrefs::setInt(PrefKeys::kHomeEnvironment, GetParam().environment);
  start();
  ASSERT_TRUE(waitForLogin());
  // Checks the servers that must stay untouched too: with environment 1, ConfigQa must count 1 and
  // each other kind in the list 0.
  for (ServerKind kind : kConfigServerKinds)
    EXPECT_EQ(configGets(kind), kind == GetParam().only ? 1 : 0) << serverKindName(kind).toStdString();
  EXPECT_EQ(ServicesConfig::environment(), GetParam().environment);
}

INSTANTIATE_TEST_SUITE_P(Start, Environments,
                         ::testing::Values(EnvironmentCase{0, ServerKind::ConfigProduction},
                                           EnvironmentCase{1, ServerKind::ConfigQa},
                                           EnvironmentCase{2, ServerKind::ConfigDevelopment}),
                         [](const auto& info) { return "environment" + std::to_string(info.param.environment); });

TEST_F(StartupConfigTest, QaFailureEndsSilently) {
  SharedPrefs::setInt(PrefKeys::kHomeEnvironment, 1);
  configServers().setFault(ServerKind::ConfigQa, Fault::HttpError);
  start();
  ASSERT_TRUE(waitUntil([&] { return configGets(ServerKind::ConfigQa) == 1; }));
  // The request is counted when it reaches the server, before the client has handled the error.
  // The drain gives that handling its turn, so that a toast or a fallback request could still
  // appear and fail the checks.
  drainEvents();
  EXPECT_TRUE(toast.texts.isEmpty());
  EXPECT_EQ(configGets(ServerKind::ConfigProduction), 0);
  EXPECT_TRUE(routes->names().isEmpty());
}

TEST_F(StartupConfigTest, MainFailingFallsBackOnce) {
  configServers().setFault(ServerKind::ConfigProduction, Fault::HttpError);
  start();
  ASSERT_TRUE(waitForLogin());
  EXPECT_EQ(configGets(ServerKind::ConfigProduction), 1);
  EXPECT_EQ(configGets(ServerKind::ConfigProductionFallback), 1);
  // The first failure stays unannounced as long as the fallback server delivers.
  EXPECT_TRUE(toast.texts.isEmpty());
}

// Both production servers fail: one toast with the failure's message, and
// the next connectivity change tries the pair again.
class BothFail : public StartupFixture, public ::testing::WithParamInterface<Fault> {};

TEST_P(BothFail, ToastOnceAndRetryAtTheNextChange) {
  configServers().setFault(ServerKind::ConfigProduction, GetParam());
  configServers().setFault(ServerKind::ConfigProductionFallback, GetParam());
  start();
  ASSERT_TRUE(waitUntil([&] { return toast.texts.size() == 1; }, kRoundTripBoundMs));
  EXPECT_FALSE(toast.texts.first().isEmpty());
  // Only this fault has a message text known to the test; for the others a non-empty toast is
  // enough.
  if (GetParam() == Fault::BusinessFailure) {
    EXPECT_EQ(toast.texts.first(), ConfigServer::businessFailureMsg());
  }
  EXPECT_FALSE(logic->configLoading());
  // A refused connection never reaches a server to be counted, so Refuse expects 0 where the other
  // faults expect 1. The count is kept as the base for the retry below.
  const int main = configGets(ServerKind::ConfigProduction);
  EXPECT_EQ(configGets(ServerKind::ConfigProductionFallback), GetParam() == Fault::Refuse ? 0 : 1);
  EXPECT_EQ(main, GetParam() == Fault::Refuse ? 0 : 1);
  // The log line is required only for BusinessFailure, MissingRole and PortOutOfRange; the four
  // faults named here pass whatever the log holds.
  EXPECT_TRUE(logLines().contains(QString("获取服务器配置成功：返回错误：") + toast.texts.first()) ||
              GetParam() == Fault::Refuse || GetParam() == Fault::HttpError || GetParam() == Fault::NotBase64 ||
              GetParam() == Fault::WrongKey);

  configServers().clearFaults();
  connectivity.change({"ethernet"});
  ASSERT_TRUE(waitForLogin());
  // The retry adds one request to the production server: 0 becomes 1 after Refuse, 1 becomes 2
  // after the others. The toast count stays at 1, as a successful retry shows none.
  EXPECT_EQ(configGets(ServerKind::ConfigProduction), main + 1);
  EXPECT_EQ(toast.texts.size(), 1);
}

// Test names carry the enum's number, so reordering Fault renames these tests.
INSTANTIATE_TEST_SUITE_P(Start, BothFail,
                         ::testing::Values(Fault::Refuse, Fault::HttpError, Fault::NotBase64, Fault::WrongKey,
                                           Fault::BusinessFailure, Fault::MissingRole, Fault::PortOutOfRange),
                         [](const auto& info) { return "fault" + std::to_string(int(info.param)); });

TEST_F(StartupConfigTest, AddressesComeFromTheListAndSecretsStayHidden) {
  configServers().setFault(ServerKind::ConfigProduction, Fault::DuplicateRole);
  start();
  ASSERT_TRUE(waitForLogin());
  const ServerAddresses& addresses = ServerAddresses::current();
  EXPECT_EQ(addresses.apiBaseUrl, baseUrl(ServerKind::Rest)) << "the later duplicate entry wins";
  EXPECT_EQ(addresses.tradeSocketPort, ports().trade);
  EXPECT_EQ(addresses.quoteSocketPort, ports().quote);
  // Proves that the response objects were printed at all; otherwise the missing user and password
  // below would show nothing.
  EXPECT_TRUE(console.contains("RespServicesConfig{code: "));
  EXPECT_TRUE(console.contains("ServicesConfigInfo{cnfName: "));
  const QString everything = console.lines().join('\n') + httpConsole.join('\n') + logLines().join('\n');
  EXPECT_FALSE(everything.contains(ConfigServer::entryPassword()));
  EXPECT_FALSE(everything.contains(ConfigServer::entryUser()));
}

TEST_F(StartupConfigTest, RestPortOfTheListIsUsed) {
  QJsonObject list = configServers().defaultList();
  QJsonArray entries = list["data"].toArray();
  // Qt's JSON values are copies, so the changed entry must be put back into the array, and the
  // array into the list, or the server would send the default port.
  for (qsizetype i = 0; i < entries.size(); ++i) {
    QJsonObject entry = entries[i].toObject();
    if (entry["cnf_name"] == "financeappapi") entry["svr_port"] = "8080";
    entries[i] = entry;
  }
  list["data"] = entries;
  configServers().setList(ServerKind::ConfigProduction, list);
  start();
  // Waits for the address alone, not for the login, so nothing needs to answer on port 8080.
  ASSERT_TRUE(waitUntil([&] { return !ServerAddresses::current().apiBaseUrl.isEmpty(); }));
  EXPECT_EQ(ServerAddresses::current().apiBaseUrl, "http://127.0.0.1:8080/");
}

TEST_F(StartupConfigTest, LogHoldsThisRunsStepsInOrder) {
  FileHelpers::writeFile("a line of the previous run");
  // The old line must be in the file before start(), or its absence later would not show that the
  // new run discarded it.
  FileHelpers::waitForPending();
  start();
  ASSERT_TRUE(waitForLogin());
  const QStringList lines = logLines();
  EXPECT_FALSE(lines.contains("a line of the previous run"));
  const QStringList expected = {"开始获取服务器配置",
                                "获取服务器配置：解析成功",
                                "获取服务器配置成功，返回正确",
                                "初始化应用程序",
                                "更新语言环境",
                                "更新主题配置",
                                "初始化数据库",
                                "调用接口初始缓存数据"};
  // Each search begins after the last match, which enforces the order. A missing line gives -1,
  // which is never greater than at, so it fails even as the first. Keeping the maximum leaves at
  // where it was: after matches at 0 and 2 and then a miss, the next search still begins at 3.
  qsizetype at = -1;
  for (const QString& line : expected) {
    const qsizetype found = lines.indexOf(line, at + 1);
    EXPECT_GT(found, at) << line.toStdString() << " in order; log: " << lines.join(" | ").toStdString();
    at = std::max(at, found);
  }
  // The fetch logs the body's length, never the ciphertext.
  const auto result =
      std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("获取服务器配置结果： "); });
  // Must stop the test here, since the next line dereferences the iterator.
  ASSERT_NE(result, lines.end());
  // The prefix takes 11 characters, which leaves at most 28 for the rest: ample for a length, too
  // short for the body.
  EXPECT_LT(result->size(), 40) << result->toStdString();
}

}  // namespace
