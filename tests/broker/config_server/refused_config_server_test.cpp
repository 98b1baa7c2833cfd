#include "config_server/config_server.h"
#include "support/broker_fixture.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

class RefusedConfigServerTest : public BrokerFixture {
 protected:
  // Connects to `port`: the state it ends in, connected or refused.
  QAbstractSocket::SocketState connectTo(QTcpSocket& socket, quint16 port) {
    socket.connectToHost(broker().address(), port);
    waitUntil([&] {
      return socket.state() == QAbstractSocket::ConnectedState || socket.state() == QAbstractSocket::UnconnectedState;
    });
    return socket.state();
  }
};

// A refusing server keeps its port: tests running at the same time bind
// ephemeral ports, and one that took a released port would receive the
// client's requests meant for this broker (and this broker could not listen
// there again).
TEST_F(RefusedConfigServerTest, RefusesConnectionsKeepsItsPortAndListensThereAgain) {
  ConfigServer& servers = ConfigServer::of(broker());
  const quint16 port = ports().server(ServerKind::ConfigProductionFallback);
  servers.setFault(ServerKind::ConfigProductionFallback, ConfigServer::Fault::Refuse);

  QTcpSocket refused;
  EXPECT_EQ(connectTo(refused, port), QAbstractSocket::UnconnectedState);
  EXPECT_EQ(refused.error(), QAbstractSocket::ConnectionRefusedError);
  QTcpSocket other;
  EXPECT_FALSE(other.bind(broker().address(), port, QAbstractSocket::DontShareAddress))
      << "another listener could take the port";

  servers.clearFaults();
  QTcpSocket accepted;
  EXPECT_EQ(connectTo(accepted, port), QAbstractSocket::ConnectedState);
}

}  // namespace
