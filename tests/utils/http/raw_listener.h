#pragma once

#include <QByteArray>
#include <QList>
#include <QSocketNotifier>
#include <QString>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <ostream>

// A loopback listener made with the system's own calls, so that a test sees
// what the client's end did to a connection: it accepts, reads what comes,
// writes what the test scripts (nothing by default) and reads how each
// stream ended, an orderly close (end of stream) told apart from a reset,
// which Qt's sockets report alike. Its accept queue can be filled, so that
// the system drops further connection openings as a partition does.
class RawListener {
 public:
  enum class End { Open, Closed, Reset };
  friend void PrintTo(End end, std::ostream* out) {
    *out << (end == End::Open ? "open" : end == End::Closed ? "closed" : "reset");
  }

  explicit RawListener(int backlog = 16) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, backlog) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
    accepting_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(accepting_.get(), &QSocketNotifier::activated, accepting_.get(), [this] { acceptWaiting(); });
  }
  ~RawListener() {
    for (Connection& c : connections_) ::close(c.fd);
    for (int fd : fillers_) ::close(fd);
    if (fd_ >= 0) ::close(fd_);
  }
  RawListener(const RawListener&) = delete;
  RawListener& operator=(const RawListener&) = delete;

  bool isListening() const { return port_ != 0; }
  quint16 port() const { return port_; }
  QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }

  // Written on each connection once the head of a request has come.
  void answerWith(const QByteArray& bytes) { answer_ = bytes; }

  int connectionCount() const { return int(connections_.size()); }
  QByteArray received(int index) const { return connections_.value(index).received; }
  End end(int index) const { return index < connections_.size() ? connections_[index].end : End::Open; }
  // The client's end of connection `index`: this process's descriptor whose
  // peer is this listener and whose own port is the accepted one's peer port.
  std::optional<int> clientEnd(int index) const {
    if (index >= connections_.size()) return std::nullopt;
    for (int fd = 0; fd < 4096; ++fd) {
      sockaddr_in own{};
      sockaddr_in peer{};
      socklen_t ownLength = sizeof own;
      socklen_t peerLength = sizeof peer;
      if (::getsockname(fd, reinterpret_cast<sockaddr*>(&own), &ownLength) == 0 &&
          ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0 && own.sin_family == AF_INET &&
          ntohs(peer.sin_port) == port_ && ntohs(own.sin_port) == connections_[index].peerPort)
        return fd;
    }
    return std::nullopt;
  }

  // Opens connections that are never accepted until the accept queue is full
  // (listening with a backlog of 0, one is enough): the system then drops the
  // openings that follow, so that a client's connection attempt never stands.
  bool fillQueue() {
    for (int attempt = 0; attempt < 8 && !queueFull(); ++attempt) {
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(port_);
      if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) ::close(fd);
        return false;
      }
      fillers_.append(fd);
    }
    // Nothing more is accepted from here on.
    accepting_.reset();
    return queueFull();
  }

 private:
  struct Connection {
    int fd = -1;
    quint16 peerPort = 0;
    QByteArray received;
    End end = End::Open;
    bool answered = false;
    std::shared_ptr<QSocketNotifier> reading;
  };

  // A listening socket's queue, as the system reports it: the connections
  // waiting to be accepted and the most it keeps.
  bool queueFull() const {
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(fd_, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) return false;
    return info.tcpi_unacked > info.tcpi_sacked;
  }

  void acceptWaiting() {
    for (;;) {
      sockaddr_in peer{};
      socklen_t length = sizeof peer;
      const int fd = ::accept4(fd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) return;
      Connection c;
      c.fd = fd;
      c.peerPort = ntohs(peer.sin_port);
      c.reading = std::make_shared<QSocketNotifier>(fd, QSocketNotifier::Read);
      const int index = int(connections_.size());
      QObject::connect(c.reading.get(), &QSocketNotifier::activated, c.reading.get(), [this, index] { read(index); });
      connections_.append(c);
    }
  }

  void read(int index) {
    Connection& c = connections_[index];
    char buffer[16384];
    for (;;) {
      const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        c.received.append(buffer, n);
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      if (n < 0 && errno == EINTR) continue;
      c.end = n == 0 ? End::Closed : (errno == ECONNRESET ? End::Reset : End::Closed);
      c.reading->setEnabled(false);
      return;
    }
    if (!c.answered && !answer_.isEmpty() && c.received.contains("\r\n\r\n")) {
      c.answered = true;
      (void)::send(c.fd, answer_.constData(), size_t(answer_.size()), MSG_NOSIGNAL);
    }
  }

  int fd_ = -1;
  quint16 port_ = 0;
  std::unique_ptr<QSocketNotifier> accepting_;
  QList<Connection> connections_;
  QList<int> fillers_;
  QByteArray answer_;
};
