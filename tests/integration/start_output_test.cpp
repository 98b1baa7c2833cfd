#include "common/build_settings.h"
#include "services/protobuf/trade_message.pb.h"
#include "support/event_loop_wait.h"
#include "trade/trade_server.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <memory>

#include <gtest/gtest.h>

// The host program and the local broker program, started the way the run
// command starts them.
namespace {

// The secret values of the local configuration: AES key and IV, and every
// line of the private key's body.
QList<QByteArray> secrets() {
  const BuildSettings& s = BuildSettings::current();
  QList<QByteArray> out = {s.aesKey, s.aesIv};
  for (const QByteArray& line : s.rsaPrivateKeyPem.split('\n')) {
    const QByteArray t = line.trimmed();
    if (!t.isEmpty() && !t.startsWith("-----")) out << t;
  }
  return out;
}

void expectNoSecret(const QByteArray& output) {
  for (const QByteArray& secret : secrets())
    EXPECT_FALSE(output.contains(secret)) << "console output shows a secret value";
}

QProcessEnvironment environmentWithout(const QStringList& names) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& name : names) env.remove(name);
  return env;
}

bool finish(QProcess& process, int timeoutMs = 30000) {
  return waitUntil([&] { return process.state() == QProcess::NotRunning; }, timeoutMs);
}

TEST(HostProgram, LoadsTheLibraryShowsTheWindowAndQuits) {
  QProcess host;
  QProcessEnvironment env = environmentWithout({"DISPLAY", "WAYLAND_DISPLAY"});
  env.insert("QT_QPA_PLATFORM", "offscreen");
  host.setProcessEnvironment(env);
  host.setProcessChannelMode(QProcess::MergedChannels);
  host.start(QStringLiteral(QD_TEST_HOST_EXE), {"--quit-when-shown"});
  ASSERT_TRUE(finish(host)) << "host did not quit";
  const QByteArray output = host.readAll();
  EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(host.exitCode(), 0) << output.toStdString();
  expectNoSecret(output);
}

TEST(HostProgram, WithoutADisplaySaysSoAndFails) {
  QProcess host;
  host.setProcessEnvironment(environmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}));
  host.setProcessChannelMode(QProcess::MergedChannels);
  host.start(QStringLiteral(QD_TEST_HOST_EXE), {"--quit-when-shown"});
  ASSERT_TRUE(finish(host));
  const QByteArray output = host.readAll();
  EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << "no crash";
  EXPECT_NE(host.exitCode(), 0);
  EXPECT_TRUE(output.contains("No display found")) << output.toStdString();
  expectNoSecret(output);
}

TEST(BrokerProgram, StartsWithTheLocalConfigurationOnItsPorts) {
  const auto settings = BuildSettings::fromFile(QStringLiteral(QD_TEST_BUILD_CONFIG));
  ASSERT_TRUE(settings);
  const auto& b = settings->broker;
  const QList<quint16> configured = {b.configPortProduction,
                                     b.configPortProductionFallback,
                                     b.configPortQa,
                                     b.configPortDevelopment,
                                     b.restPort,
                                     b.tradePort,
                                     b.quotePort};
  for (quint16 port : configured) {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, port))
      GTEST_SKIP() << "port " << port << " is taken (a local broker is already running?)";
  }

  QProcess broker;
  broker.setProcessChannelMode(QProcess::MergedChannels);
  broker.start(QStringLiteral(QD_TEST_BROKER_EXE), {QStringLiteral(QD_TEST_BUILD_CONFIG)});
  QByteArray output;
  const bool listed = waitUntil(
      [&] {
        output += broker.readAll();
        return output.contains("quote ") || broker.state() == QProcess::NotRunning;
      },
      30000);
  // Another run's broker (a test run beside this one) may take a port between the probe and the start.
  if (broker.state() == QProcess::NotRunning && output.contains("cannot listen"))
    GTEST_SKIP() << "a port was taken meanwhile: " << output.toStdString();
  ASSERT_TRUE(listed && broker.state() == QProcess::Running) << output.toStdString();
  waitUntil(
      [&] {
        output += broker.readAll();
        return output.endsWith('\n');
      },
      2000);

  for (quint16 port : configured) {
    EXPECT_TRUE(output.contains(" " + QByteArray::number(port) + "\n")) << "port " << port << " printed";
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; })) << port;
  }
  expectNoSecret(output);

  broker.terminate();  // SIGTERM: the broker stops cleanly
  ASSERT_TRUE(finish(broker));
  EXPECT_EQ(broker.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(broker.exitCode(), 0);
  expectNoSecret(output + broker.readAll());
}

// The broker program on ports of its own (the configuration's, all 0), for
// its controls: started, its trade and quote ports read from what it printed.
class OwnPortsBroker {
 public:
  static constexpr int kStartBoundMs = 30000;

  bool start() {
    if (!dir_.isValid()) return false;
    QFile source(QStringLiteral(QD_TEST_BUILD_CONFIG));
    if (!source.open(QIODevice::ReadOnly)) return false;
    QJsonObject config = QJsonDocument::fromJson(source.readAll()).object();
    QJsonObject brokerPorts = config.value(QStringLiteral("broker")).toObject();
    QJsonObject configPorts = brokerPorts.value(QStringLiteral("configPorts")).toObject();
    for (const QString& key : configPorts.keys()) configPorts.insert(key, 0);
    brokerPorts.insert(QStringLiteral("configPorts"), configPorts);
    for (const char* key : {"restPort", "tradePort", "quotePort"}) brokerPorts.insert(QLatin1String(key), 0);
    config.insert(QStringLiteral("broker"), brokerPorts);
    QFile copy(dir_.filePath(QStringLiteral("config.json")));
    if (!copy.open(QIODevice::WriteOnly)) return false;
    copy.write(QJsonDocument(config).toJson());
    copy.close();

    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(QD_TEST_BROKER_EXE), {copy.fileName()});
    if (!printed("\nquote ")) return false;
    waitUntil([&] {
      output += process.readAll();
      return output.endsWith('\n');
    });
    for (const QByteArray& line : output.split('\n')) {
      if (line.startsWith("trade ") || line.startsWith("quote ")) ports << quint16(line.mid(6).toUInt());
      if (line.startsWith("rest ")) restPort = quint16(line.mid(5).toUInt());
    }
    return ports.size() == 2 && restPort != 0;
  }

  // Waits until the broker printed `text`. Its start (the universe
  // generated, the logos painted) took over the 5 s a wait gives an event
  // under load: the same bound as the configured start's.
  bool printed(const QByteArray& text) {
    return waitUntil(
               [&] {
                 output += process.readAll();
                 return output.contains(text) || process.state() == QProcess::NotRunning;
               },
               kStartBoundMs) &&
           output.contains(text);
  }

  void signal(int number) { ::kill(pid_t(process.processId()), number); }

  bool stop() {
    process.terminate();
    return finish(process) && process.exitCode() == 0;
  }

  QProcess process;
  QByteArray output;
  QList<quint16> ports;  // trade, quote
  quint16 restPort = 0;

 private:
  QTemporaryDir dir_;
};

// The running broker's socket outage: SIGUSR1 drops its trade and quote
// connections and refuses new ones, SIGUSR2 takes them again on the same
// ports.
TEST(BrokerProgram, TheOutageSignalsDropAndRefuseItsSocketsUntilTheNext) {
  OwnPortsBroker broker;
  ASSERT_TRUE(broker.start()) << broker.output.toStdString();
  QList<std::shared_ptr<QTcpSocket>> open;
  const auto connectAll = [&] {
    open.clear();
    for (quint16 port : broker.ports) {
      auto socket = std::make_shared<QTcpSocket>();
      socket->connectToHost(QHostAddress::LocalHost, port);
      if (!waitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; })) return false;
      open << socket;
    }
    return true;
  };
  ASSERT_TRUE(connectAll());

  broker.signal(SIGUSR1);
  ASSERT_TRUE(broker.printed("socket outage: ")) << broker.output.toStdString();
  for (const auto& socket : open)
    EXPECT_TRUE(waitUntil([&] { return socket->state() == QAbstractSocket::UnconnectedState; }));
  for (quint16 port : broker.ports) {
    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(waitUntil([&] { return refused.error() == QAbstractSocket::ConnectionRefusedError; })) << port;
  }

  broker.signal(SIGUSR2);
  ASSERT_TRUE(broker.printed("socket outage over")) << broker.output.toStdString();
  EXPECT_TRUE(connectAll());
  EXPECT_EQ(broker.process.state(), QProcess::Running);
  EXPECT_TRUE(broker.stop());
}

// The running broker's hung trade socket: after SIGRTMIN a login is taken
// and left unanswered, after SIGRTMIN+1 it is answered (an unknown token's
// refusal, which is an answer all the same).
TEST(BrokerProgram, TheHangSignalsLeaveTradeLoginsUnansweredUntilTheNext) {
  OwnPortsBroker broker;
  ASSERT_TRUE(broker.start()) << broker.output.toStdString();
  broker.signal(SIGRTMIN);
  ASSERT_TRUE(broker.printed("trade socket hung")) << broker.output.toStdString();

  QTcpSocket trade;
  trade.connectToHost(QHostAddress::LocalHost, broker.ports.value(0));
  ASSERT_TRUE(waitUntil([&] { return trade.state() == QAbstractSocket::ConnectedState; }));
  ConnRequest login;
  login.set_clientid(1);
  login.set_mode(1);
  login.set_token("unknown");
  trade.write(TradeServer::frame(SYS_OP_INIT, 0, QByteArray::fromStdString(login.SerializeAsString())));
  ASSERT_TRUE(trade.waitForBytesWritten(5000));
  // A round trip to the broker begun after the login lay in its socket: the
  // broker read the login before it answered this.
  QNetworkAccessManager http;
  std::unique_ptr<QNetworkReply> sentinel(
      http.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/sentinel").arg(broker.restPort)))));
  ASSERT_TRUE(waitUntil([&] { return sentinel->isFinished(); }));
  trade.waitForReadyRead(0);
  EXPECT_EQ(trade.bytesAvailable(), 0) << "the login was answered while the socket hung";

  broker.signal(SIGRTMIN + 1);
  ASSERT_TRUE(broker.printed("trade socket answers again")) << broker.output.toStdString();
  ASSERT_TRUE(waitUntil([&] { return trade.bytesAvailable() >= 16; }));
  const QByteArray reply = trade.readAll();
  EXPECT_EQ(quint8(reply[2]), SYS_OP_INIT);
  EXPECT_EQ(quint8(reply[3]), 3) << "an unknown token";
  EXPECT_TRUE(broker.stop());
}

TEST(BrokerProgram, RefusesAMissingConfiguration) {
  QProcess broker;
  broker.setProcessChannelMode(QProcess::MergedChannels);
  broker.start(QStringLiteral(QD_TEST_BROKER_EXE), {"/nonexistent/local.json"});
  ASSERT_TRUE(finish(broker));
  EXPECT_NE(broker.exitCode(), 0);
  EXPECT_TRUE(broker.readAll().contains("cannot read"));
}

}  // namespace
