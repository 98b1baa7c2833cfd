#include "loopback_peer.h"
#include "support/event_loop_wait.h"

#include "common/server_addresses.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_liveness_options.h"
#include "utils/socket/socket_manager.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

// Each connection of the client's two sockets carries the options that make
// the system notice a silent peer within seconds, read back from the system.
namespace {

// The descriptor of this process's socket connected to `port` on loopback:
// the client's end of a connection to the peer.
std::optional<int> clientEndOf(quint16 port) {
  for (int fd = 0; fd < 4096; ++fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 && address.sin_family == AF_INET &&
        ntohs(address.sin_port) == port)
      return fd;
  }
  return std::nullopt;
}

int option(int fd, int level, int name) {
  int value = -1;
  socklen_t length = sizeof value;
  return ::getsockopt(fd, level, name, &value, &length) == 0 ? value : -1;
}

struct Case {
  const char* socket;
  // Connects the socket to the peer at `port`; what it returns keeps it.
  std::function<std::shared_ptr<void>(quint16 port)> connect;
};

class SocketLivenessOptionsTest : public ::testing::TestWithParam<Case> {};

TEST_P(SocketLivenessOptionsTest, EachConnectionNoticesASilentPeerWithinTheBound) {
  SharedPrefs::setString(PrefKeys::kToken, "tk");
  SharedPrefs::setInt(PrefKeys::kUserId, 1234);
  SharedPrefs::setBool(PrefKeys::kEmailLogin, true);
  LoopbackPeer peer;
  const std::shared_ptr<void> socket = GetParam().connect(peer.port());
  // Twice: the options hold for a reconnection's new socket too.
  for (int connection = 0; connection < 2; ++connection) {
    ASSERT_TRUE(waitUntil([&] { return peer.connectionCount() == connection + 1 && clientEndOf(peer.port()); }));
    const int fd = *clientEndOf(peer.port());
    EXPECT_EQ(option(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(option(fd, IPPROTO_TCP, TCP_KEEPIDLE), SocketLivenessOptions::kIdleSeconds);
    EXPECT_EQ(option(fd, IPPROTO_TCP, TCP_KEEPINTVL), SocketLivenessOptions::kIntervalSeconds);
    EXPECT_EQ(option(fd, IPPROTO_TCP, TCP_KEEPCNT), SocketLivenessOptions::kProbes);
    EXPECT_EQ(option(fd, IPPROTO_TCP, TCP_USER_TIMEOUT), SocketLivenessOptions::kUserTimeoutMs);
    // The server ends it; the socket comes back on a new one (the old one
    // is closed before the new attempt starts).
    if (connection == 0) peer.close();
  }
}

// A manager of the given kind, pointed at `port` and connecting.
template <typename Manager>
std::shared_ptr<void> connecting(quint16 port, QString ServerAddresses::*host, int ServerAddresses::*portField) {
  ServerAddresses addresses = ServerAddresses::current();
  addresses.*host = QStringLiteral("127.0.0.1");
  addresses.*portField = port;
  ServerAddresses::set(addresses);
  auto manager = std::make_shared<Manager>();
  manager->connect();
  return manager;
}

INSTANTIATE_TEST_SUITE_P(BothSockets, SocketLivenessOptionsTest,
                         ::testing::Values(Case{"trade",
                                                [](quint16 port) {
                                                  return connecting<SocketManager>(port,
                                                                                   &ServerAddresses::tradeSocketHost,
                                                                                   &ServerAddresses::tradeSocketPort);
                                                }},
                                           Case{"quote",
                                                [](quint16 port) {
                                                  return connecting<MQSocketManager>(port,
                                                                                     &ServerAddresses::quoteSocketHost,
                                                                                     &ServerAddresses::quoteSocketPort);
                                                }}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.socket); });

}  // namespace
