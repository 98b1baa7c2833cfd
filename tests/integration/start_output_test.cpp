#include "common/build_settings.h"
#include "support/event_loop_wait.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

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

// The running broker's socket outage: SIGUSR1 drops its trade and quote
// connections and refuses new ones, SIGUSR2 takes them again on the same
// ports. Run on ports of its own (the configuration's, all 0).
TEST(BrokerProgram, TheOutageSignalsDropAndRefuseItsSocketsUntilTheNext) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile source(QStringLiteral(QD_TEST_BUILD_CONFIG));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  QJsonObject config = QJsonDocument::fromJson(source.readAll()).object();
  QJsonObject brokerPorts = config.value(QStringLiteral("broker")).toObject();
  QJsonObject configPorts = brokerPorts.value(QStringLiteral("configPorts")).toObject();
  for (const QString& key : configPorts.keys()) configPorts.insert(key, 0);
  brokerPorts.insert(QStringLiteral("configPorts"), configPorts);
  for (const char* key : {"restPort", "tradePort", "quotePort"}) brokerPorts.insert(QLatin1String(key), 0);
  config.insert(QStringLiteral("broker"), brokerPorts);
  QFile copy(dir.filePath(QStringLiteral("config.json")));
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.write(QJsonDocument(config).toJson());
  copy.close();

  QProcess broker;
  broker.setProcessChannelMode(QProcess::MergedChannels);
  broker.start(QStringLiteral(QD_TEST_BROKER_EXE), {copy.fileName()});
  QByteArray output;
  const auto printed = [&](const QByteArray& text) {
    return waitUntil([&] {
             output += broker.readAll();
             return output.contains(text) || broker.state() == QProcess::NotRunning;
           }) &&
           output.contains(text);
  };
  ASSERT_TRUE(printed("\nquote ")) << output.toStdString();
  ASSERT_TRUE(waitUntil([&] {
    output += broker.readAll();
    return output.endsWith('\n');
  }));
  QList<quint16> ports;
  for (const QByteArray& line : output.split('\n'))
    if (line.startsWith("trade ") || line.startsWith("quote ")) ports << quint16(line.mid(6).toUInt());
  ASSERT_EQ(ports.size(), 2) << output.toStdString();
  QList<std::shared_ptr<QTcpSocket>> open;
  const auto connectAll = [&] {
    open.clear();
    for (quint16 port : ports) {
      auto socket = std::make_shared<QTcpSocket>();
      socket->connectToHost(QHostAddress::LocalHost, port);
      if (!waitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; })) return false;
      open << socket;
    }
    return true;
  };
  ASSERT_TRUE(connectAll());

  ::kill(pid_t(broker.processId()), SIGUSR1);
  ASSERT_TRUE(printed("socket outage: ")) << output.toStdString();
  for (const auto& socket : open)
    EXPECT_TRUE(waitUntil([&] { return socket->state() == QAbstractSocket::UnconnectedState; }));
  for (quint16 port : ports) {
    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(waitUntil([&] { return refused.error() == QAbstractSocket::ConnectionRefusedError; })) << port;
  }

  ::kill(pid_t(broker.processId()), SIGUSR2);
  ASSERT_TRUE(printed("socket outage over")) << output.toStdString();
  EXPECT_TRUE(connectAll());
  EXPECT_EQ(broker.state(), QProcess::Running);

  broker.terminate();
  ASSERT_TRUE(finish(broker));
  EXPECT_EQ(broker.exitCode(), 0);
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
