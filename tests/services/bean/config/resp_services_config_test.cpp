/*
 * Follows a server list from its JSON to the addresses the client connects to. Checking happens in
 * two stages: fromJson refuses a wrong shape and can describe it, while addressProblem looks at a
 * list that was read and reports missing roles or unusable ports. Only then does applyTo copy the
 * roles into ServerAddresses. The helpers build valid lists that each test breaks in one place.
 */
#include "services/bean/config/resp_services_config.h"
#include "common/server_addresses.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// The user and password are distinctive words so that the printing test can search for them.
QJsonObject entry(const char* role, const char* addr, const char* port) {
  return QJsonObject{{"cnf_name", role}, {"svr_name", "n"},     {"svr_type", 1},     {"svr_addr", addr},
                     {"svr_port", port}, {"svr_user", "USERX"}, {"svr_pwd", "PWDX"}, {"remark", "r"}};
}

// The code is a QJsonValue so that a test can pass one of the wrong type.
QJsonObject list(const QJsonArray& entries, const QJsonValue& code = 0) {
  return QJsonObject{{"code", code}, {"msg", "ok"}, {"data", entries}};
}

// The order matters: a later test replaces the entry at index 1 and drops entries 0 to 2 by
// position.
QJsonArray fullEntries() {
  return QJsonArray{entry("financeappapi", "http://10.0.0.1", "8080"), entry("tradestock", "10.0.0.2", "9001"),
                    entry("hqsocket", "10.0.0.3", "9002"), entry("hqdataapistc", "http://10.0.0.4", "1")};
}

TEST(RespServicesConfigTest, RolesSetTheAddressesAndTheLaterDuplicateWins) {
  QJsonArray entries = fullEntries();
  entries.append(entry("tradestock", "10.0.0.9", "9100"));
  const auto config = RespServicesConfig::fromJson(list(entries));
  ASSERT_TRUE(config);
  EXPECT_FALSE(config->addressProblem());
  ServerAddresses addresses;
  config->applyTo(addresses);
  // The base URL is the address, a colon, the port and a closing slash, whereas the socket roles
  // keep host and port apart.
  EXPECT_EQ(addresses.apiBaseUrl, QStringLiteral("http://10.0.0.1:8080/"));
  EXPECT_EQ(addresses.tradeSocketHost, QStringLiteral("10.0.0.9"));
  EXPECT_EQ(addresses.tradeSocketPort, 9100);
  EXPECT_EQ(addresses.quoteSocketHost, QStringLiteral("10.0.0.3"));
  EXPECT_EQ(addresses.quoteSocketPort, 9002);
}

TEST(RespServicesConfigTest, WritesTheKeysInOrderAndPrintsNoCredentials) {
  const auto config = RespServicesConfig::fromJson(list(QJsonArray{entry("hqsocket", "h", "1")}));
  ASSERT_TRUE(config);
  EXPECT_EQ(
      config->toJson().toJson(),
      QByteArray(R"({"code":0,"msg":"ok","data":[{"cnf_name":"hqsocket","svr_name":"n","svr_type":1,"svr_addr":"h",)"
                 R"("svr_port":"1","svr_user":"USERX","svr_pwd":"PWDX","remark":"r"}]})"));
  const QString printed = config->toString();
  EXPECT_TRUE(printed.startsWith(
      QStringLiteral("RespServicesConfig{code: 0, msg: ok, data: [ServicesConfigInfo{cnfName: hqsocket")));
  EXPECT_FALSE(printed.contains(QStringLiteral("USERX")));
  EXPECT_FALSE(printed.contains(QStringLiteral("PWDX")));
}

TEST(RespServicesConfigTest, UnreadableListsSayWhatIsWrong) {
  QJsonObject missingKey = entry("hqsocket", "h", "1");
  missingKey.remove("remark");
  QJsonObject numericPort = entry("hqsocket", "h", "1");
  numericPort.insert("svr_port", 1);
  struct Case {
    QJsonObject json;
    const char* mentions;
  };
  // The code must be a whole number, so both "0" as text and 0.5 are refused. An entry that is no
  // object is named by its index, as in data[0].
  const Case cases[] = {
      {list(fullEntries(), "0"), "code"},
      {list(fullEntries(), 0.5), "code"},
      {QJsonObject{{"code", 0}, {"data", fullEntries()}}, "msg"},
      {QJsonObject{{"code", 0}, {"msg", "ok"}}, "data"},
      {list(QJsonArray{missingKey}), "remark"},
      {list(QJsonArray{numericPort}), "svr_port"},
      {list(QJsonArray{"x"}), "data[0]"},
  };
  for (const Case& c : cases) {
    QString problem;
    EXPECT_FALSE(RespServicesConfig::fromJson(c.json, &problem)) << c.mentions;
    EXPECT_TRUE(problem.contains(QLatin1String(c.mentions))) << problem.toStdString();
  }
}

TEST(RespServicesConfigTest, MissingRolesAndBadPortsAreProblems) {
  struct Case {
    int drop;          // entry removed, -1 none
    const char* port;  // port given to "tradestock"
    const char* mentions;
  };
  // Ports run from 1 to 65535: 0 and 65536 are refused with the offending text in the message, as
  // is a word, and 65535 passes.
  const Case cases[] = {
      {0, "9001", "financeappapi"}, {1, "9001", "tradestock"}, {2, "9001", "hqsocket"}, {-1, "0", "0"},
      {-1, "65536", "65536"},       {-1, "port", "port"},      {-1, "65535", nullptr}};
  for (const Case& c : cases) {
    QJsonArray entries = fullEntries();
    // Replacing comes before removing, since dropping entry 0 would shift "tradestock" away from
    // index 1.
    entries.replace(1, entry("tradestock", "10.0.0.2", c.port));
    if (c.drop >= 0) entries.removeAt(c.drop);
    const auto config = RespServicesConfig::fromJson(list(entries));
    // Even a port such as "65536" is read here, because fromJson only asks that it be text.
    ASSERT_TRUE(config);
    const auto problem = config->addressProblem();
    if (!c.mentions) {
      EXPECT_FALSE(problem) << problem->toStdString();
    } else {
      ASSERT_TRUE(problem) << c.mentions;
      EXPECT_TRUE(problem->contains(QLatin1String(c.mentions))) << problem->toStdString();
    }
  }
}

}  // namespace
