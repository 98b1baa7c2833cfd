#include "utils/socket/socket_liveness_options.h"

#if defined(_WIN32)
#include <winsock2.h>
// After winsock2.h, whose types they use.
#include <mstcpip.h>
#include <ws2tcpip.h>
#else
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace {

#if defined(_WIN32)
using Handle = SOCKET;
#else
using Handle = int;
#endif

bool setInt(Handle socket, int level, int option, int value) {
  return ::setsockopt(socket, level, option, reinterpret_cast<const char*>(&value), sizeof value) == 0;
}

}  // namespace

bool SocketLivenessOptions::apply(std::intptr_t descriptor) {
  const auto socket = Handle(descriptor);
  bool all = setInt(socket, SOL_SOCKET, SO_KEEPALIVE, 1);
#if defined(_WIN32)
#if defined(TCP_KEEPIDLE) && defined(TCP_KEEPINTVL) && defined(TCP_KEEPCNT)
  // Windows 10 1709 and later take the three as options; older ones refuse
  // them and take the idle time and the interval (ten probes, fixed) below.
  const bool options = setInt(socket, IPPROTO_TCP, TCP_KEEPIDLE, kIdleSeconds) &&
                       setInt(socket, IPPROTO_TCP, TCP_KEEPINTVL, kIntervalSeconds) &&
                       setInt(socket, IPPROTO_TCP, TCP_KEEPCNT, kProbes);
#else
  const bool options = false;
#endif
  if (!options) {
    tcp_keepalive values{1, ULONG(kIdleSeconds) * 1000, ULONG(kIntervalSeconds) * 1000};
    DWORD returned = 0;
    all =
        ::WSAIoctl(socket, SIO_KEEPALIVE_VALS, &values, sizeof values, nullptr, 0, &returned, nullptr, nullptr) == 0 &&
        all;
  }
#if defined(TCP_MAXRT)
  // Windows' user time-out, in whole seconds.
  all = setInt(socket, IPPROTO_TCP, TCP_MAXRT, kUserTimeoutMs / 1000) && all;
#endif
#else
#if defined(TCP_KEEPIDLE)
  all = setInt(socket, IPPROTO_TCP, TCP_KEEPIDLE, kIdleSeconds) && all;
#elif defined(TCP_KEEPALIVE)
  all = setInt(socket, IPPROTO_TCP, TCP_KEEPALIVE, kIdleSeconds) && all;                  // the idle time on macOS
#endif
#if defined(TCP_KEEPINTVL) && defined(TCP_KEEPCNT)
  all = setInt(socket, IPPROTO_TCP, TCP_KEEPINTVL, kIntervalSeconds) && all;
  all = setInt(socket, IPPROTO_TCP, TCP_KEEPCNT, kProbes) && all;
#endif
#if defined(TCP_USER_TIMEOUT)
  all = setInt(socket, IPPROTO_TCP, TCP_USER_TIMEOUT, kUserTimeoutMs) && all;
#elif defined(TCP_RXT_CONNDROPTIME)
  all = setInt(socket, IPPROTO_TCP, TCP_RXT_CONNDROPTIME, kUserTimeoutMs / 1000) && all;  // macOS, in seconds
#endif
#endif
  return all;
}
