/*
 * Finds this process's TCP connections to a port by going through its open descriptors, then reads
 * their options and state with getsockopt. The descriptors are borrowed: nothing here closes them,
 * and one stays meaningful only while its owner keeps the socket open.
 */
#include "socket_probe.h"

#include <QDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

// T must match the type the kernel writes for the option: int for most, linger and tcp_info for
// the others.
template <typename T>
bool read(int descriptor, int level, int option, T& value) {
  socklen_t size = sizeof value;
  return ::getsockopt(descriptor, level, option, &value, &size) == 0;
}

}  // namespace

QList<int> SocketProbe::connectedTo(quint16 port) {
  QList<int> found;
  const QStringList entries = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System);
  for (const QString& entry : entries) {
    bool number = false;
    const int descriptor = entry.toInt(&number);
    if (!number) continue;
    int type = 0;
    // Files and pipes fail the socket query and are skipped here, as are datagram sockets.
    if (!read(descriptor, SOL_SOCKET, SO_TYPE, type) || type != SOCK_STREAM) continue;
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    // A socket without a peer, such as a listening one, fails here; IPv6 peers are passed over.
    if (::getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) != 0 || peer.sin_family != AF_INET)
      continue;
    if (ntohs(peer.sin_port) == port) found << descriptor;
  }
  return found;
}

std::optional<int> SocketProbe::established(quint16 port) {
  for (int descriptor : connectedTo(port)) {
    const std::optional<State> now = state(descriptor);
    if (now && now->established) return descriptor;
  }
  return std::nullopt;
}

// All or nothing: one unreadable option gives no result, so defaults are never printed as if read.
std::optional<SocketProbe::Options> SocketProbe::options(int descriptor) {
  Options o;
  int keepalive = 0;
  linger lingering{};
  if (!read(descriptor, SOL_SOCKET, SO_KEEPALIVE, keepalive) || !read(descriptor, SOL_SOCKET, SO_LINGER, lingering) ||
      !read(descriptor, IPPROTO_TCP, TCP_KEEPIDLE, o.idleSeconds) ||
      !read(descriptor, IPPROTO_TCP, TCP_KEEPINTVL, o.intervalSeconds) ||
      !read(descriptor, IPPROTO_TCP, TCP_KEEPCNT, o.probes) ||
      !read(descriptor, IPPROTO_TCP, TCP_USER_TIMEOUT, o.userTimeoutMs))
    return std::nullopt;
  o.keepalive = keepalive != 0;
  o.linger = lingering.l_onoff != 0;
  o.lingerSeconds = lingering.l_linger;
  return o;
}

std::optional<SocketProbe::State> SocketProbe::state(int descriptor) {
  tcp_info info{};
  if (!read(descriptor, IPPROTO_TCP, TCP_INFO, info)) return std::nullopt;
  State s;
  s.established = info.tcpi_state == TCP_ESTABLISHED;
  // The more recent of the two arrivals ends the silence: data 8000 ms ago and an acknowledgement
  // 3000 ms ago give 3000.
  s.silentMs = std::min(info.tcpi_last_data_recv, info.tcpi_last_ack_recv);
  s.lastSentMs = info.tcpi_last_data_sent;
  s.unacked = info.tcpi_unacked;
  return s;
}

QString SocketProbe::describe(const Options& o) {
  const QString keepalive = o.keepalive ? QStringLiteral("keepalive on (after %1 s idle, every %2 s, %3 probes)")
                                              .arg(o.idleSeconds)
                                              .arg(o.intervalSeconds)
                                              .arg(o.probes)
                                        : QStringLiteral("keepalive off");
  const QString userTimeout = o.userTimeoutMs > 0 ? QStringLiteral("user time-out %1 ms").arg(o.userTimeoutMs)
                                                  : QStringLiteral("no user time-out");
  const QString linger =
      o.linger ? QStringLiteral("linger on, %1 s").arg(o.lingerSeconds) : QStringLiteral("linger off");
  return QStringLiteral("%1, %2, %3").arg(keepalive, userTimeout, linger);
}
