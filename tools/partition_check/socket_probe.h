#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The kernel's view of this process's TCP connections, read from their live
// descriptors (found through /proc/self/fd): the options set on them, and
// the connection's own state (tcp_info). The check prints what the sockets
// hold, not what the client's constants say they should.
namespace SocketProbe {

struct Options {
  bool keepalive = false;
  int idleSeconds = 0;
  int intervalSeconds = 0;
  int probes = 0;
  int userTimeoutMs = 0;
  bool linger = false;
  int lingerSeconds = 0;
};

struct State {
  bool established = false;
  // Since anything last came from the peer (data or acknowledgement): the
  // silence keepalive counts from.
  qint64 silentMs = 0;
  // Since data was last written.
  qint64 lastSentMs = 0;
  // Segments written and not acknowledged.
  quint32 unacked = 0;
};

// The descriptors of this process's TCP connections whose peer is port `port`
// of the loopback host: the client's side of a connection to the broker
// (the in-process broker's side has that port as its own).
QList<int> connectedTo(quint16 port);
// The first of them whose connection is established.
std::optional<int> established(quint16 port);

std::optional<Options> options(int descriptor);
std::optional<State> state(int descriptor);

// "keepalive on (after 5 s idle, every 2 s, 4 probes), user time-out 10000 ms, linger off"
QString describe(const Options& options);

}  // namespace SocketProbe
