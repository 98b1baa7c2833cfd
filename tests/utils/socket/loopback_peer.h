#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

// A bare TCP peer on loopback for socket-manager tests: accepts connections,
// keeps what each one sent, writes raw bytes and closes on command.
class LoopbackPeer {
 public:
  LoopbackPeer() {
    server_.listen(QHostAddress::LocalHost, 0);
    port_ = server_.serverPort();
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        const int index = int(connections_.size());
        connections_.append(socket);
        received_.append(QByteArray());
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [this, socket, index] { received_[index] += socket->readAll(); });
      }
    });
  }

  quint16 port() const { return port_; }
  int connectionCount() const { return int(connections_.size()); }
  QByteArray received(int index = -1) const { return received_.value(index < 0 ? int(received_.size()) - 1 : index); }
  bool isOpen(int index = -1) const {
    QTcpSocket* socket = connections_.value(index < 0 ? int(connections_.size()) - 1 : index);
    return socket && socket->state() == QAbstractSocket::ConnectedState;
  }
  void write(const QByteArray& bytes, int index = -1) {
    if (QTcpSocket* socket = connections_.value(index < 0 ? int(connections_.size()) - 1 : index)) {
      socket->write(bytes);
      socket->flush();
    }
  }
  void close(int index = -1) {
    if (QTcpSocket* socket = connections_.value(index < 0 ? int(connections_.size()) - 1 : index))
      socket->disconnectFromHost();
  }
  // Stops accepting: later attempts are refused.
  void stopListening() { server_.close(); }
  // Accepts again on the same port.
  bool listenAgain() { return server_.listen(QHostAddress::LocalHost, port_); }

 private:
  QTcpServer server_;
  quint16 port_ = 0;
  QList<QPointer<QTcpSocket>> connections_;
  QList<QByteArray> received_;
};

// A bare listening socket on a loopback port of the system's choosing, with
// a queue of `backlog`; its port is set only when it listens.
inline int listenOnLoopback(int type, int backlog, quint16& port) {
  const int fd = ::socket(AF_INET, type, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, backlog) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return fd;
  port = ntohs(address.sin_port);
  return fd;
}

// A loopback listener that answers no connection attempt: its queue, of one,
// is taken by a first connection that it never accepts, so the system drops
// every later attempt's opening and the attempt waits unanswered.
class SilentListener {
 public:
  SilentListener() {
    fd_ = listenOnLoopback(SOCK_STREAM, 0, port_);
    if (port_ == 0) return;
    filler_.connectToHost(QHostAddress::LocalHost, port_);
    filler_.waitForConnected(5000);
  }
  ~SilentListener() {
    filler_.abort();
    if (fd_ >= 0) ::close(fd_);
  }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  quint16 port() const { return port_; }

 private:
  int fd_ = -1;
  quint16 port_ = 0;
  QTcpSocket filler_;
};

// A loopback peer on bare system sockets, for what Qt does not tell apart:
// whether the client ended a connection with a reset or in order. It accepts
// and reads only when asked, never blocking.
class RawPeer {
 public:
  // How a connection's stream stands after reading what has arrived.
  enum class Stream { Open, Ended, Reset };

  RawPeer() { fd_ = listenOnLoopback(SOCK_STREAM | SOCK_NONBLOCK, 8, port_); }
  ~RawPeer() {
    for (int fd : connections_) ::close(fd);
    if (fd_ >= 0) ::close(fd_);
  }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  quint16 port() const { return port_; }
  // Takes the connections waiting; answers how many were taken so far.
  int accept() {
    for (int fd; (fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) {
      connections_.append(fd);
      received_.append(QByteArray());
    }
    return int(connections_.size());
  }
  // Reads what connection `index` has received so far. The system reports
  // a reset once: the stream's end is kept.
  Stream read(int index) {
    if (ends_.contains(index)) return ends_.value(index);
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::recv(connections_.value(index, -1), buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0) {
        received_[index].append(buffer, n);
        continue;
      }
      if (n < 0 && errno != ECONNRESET) return Stream::Open;
      ends_.insert(index, n == 0 ? Stream::Ended : Stream::Reset);
      return ends_.value(index);
    }
  }
  QByteArray received(int index) const { return received_.value(index); }
  bool write(int index, const QByteArray& bytes) {
    return ::send(connections_.value(index, -1), bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
  }

 private:
  int fd_ = -1;
  quint16 port_ = 0;
  QList<int> connections_;
  QList<QByteArray> received_;
  QHash<int, Stream> ends_;
};
