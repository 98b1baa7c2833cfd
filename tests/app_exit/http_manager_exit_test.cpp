// The REST road at the end of the application object, in a process of its
// own: the shared test main keeps one application alive for the whole run.
#include "customers/customer_config_manager.h"
#include "utils/http/http_console.h"
#include "utils/http/http_manager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <gtest/gtest.h>

namespace {

// A call still on the network when the program ends: its connection ends
// with the application object, reset (nothing of the request left in the
// system's buffers goes out later), not during the process's exit, when the
// static data it may touch is being destroyed.
TEST(HttpManagerAtExit, ACallOnTheNetworkIsResetWithTheApplication) {
  // A listener of the system's own: it outlives the application.
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  int peer = -1;
  {
    int argc = 1;
    char name[] = "tests_app_exit";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    CustomerConfigManager::init();
    HttpConsole::setEnabled(false);
    HttpGetOptions options;
    options.baseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(ntohs(address.sin_port));
    HttpManager::getInstance()->get(nullptr, QStringLiteral("pending"), options, [](const QJsonValue&) {});
    // The connection stands once the system queued it for the listener.
    const QDeadlineTimer bound(30000);
    pollfd waiting{listener, POLLIN, 0};
    while (::poll(&waiting, 1, 0) == 0 && !bound.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(waiting.revents & POLLIN);
    peer = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    ASSERT_GE(peer, 0);
    // The request has gone out.
    char head[4096];
    ssize_t peeked = 0;
    while ((peeked = ::recv(peer, head, sizeof head - 1, MSG_PEEK)) <= 0 && !bound.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_GT(peeked, 0);
  }
  const int blocking = 0;
  ASSERT_EQ(::fcntl(peer, F_SETFL, blocking), 0);
  timeval limit{5, 0};
  ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  char buffer[4096];
  ssize_t n = 0;
  while ((n = ::recv(peer, buffer, sizeof buffer, 0)) > 0) {
  }
  EXPECT_EQ(n, -1) << "the connection was closed, not reset";
  EXPECT_EQ(errno, ECONNRESET);
  ::close(peer);
  ::close(listener);
}

}  // namespace
