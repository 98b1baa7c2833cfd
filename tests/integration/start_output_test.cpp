#include "common/build_settings.h"
#include "support/event_loop_wait.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>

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

TEST(BrokerProgram, RefusesAMissingConfiguration) {
  QProcess broker;
  broker.setProcessChannelMode(QProcess::MergedChannels);
  broker.start(QStringLiteral(QD_TEST_BROKER_EXE), {"/nonexistent/local.json"});
  ASSERT_TRUE(finish(broker));
  EXPECT_NE(broker.exitCode(), 0);
  EXPECT_TRUE(broker.readAll().contains("cannot read"));
}

}  // namespace
