#include "socket_connection.h"

#include "broker_recorder.h"
#include "socket_outbox_sink.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <optional>
#include <utility>

namespace {

// The kernel's state of the socket's connection (TCP_ESTABLISHED, ...), none
// when it holds none any more.
std::optional<int> connectionTcpState(const QTcpSocket* socket) {
  const int fd = socket ? int(socket->socketDescriptor()) : -1;
  tcp_info info{};
  socklen_t size = sizeof info;
  if (fd == -1 || ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return std::nullopt;
  return info.tcpi_state;
}

}  // namespace

SocketConnection::SocketConnection(qint64 id, SocketKind kind, QTcpSocket* socket, BrokerRecorder& recorder,
                                   const SocketHandlerFactory& factory, QObject* parent)
    : QObject(parent),
      id_(id),
      kind_(kind),
      socket_(socket),
      recorder_(recorder),
      outbox_(this, SocketOutboxSink::over(socket, [this] { close(); }, [this] { abort(); })) {
  socket->setParent(this);
  recorder_.recordAccept(id_, kind_);
  if (factory) handler_ = factory(*this);
  connect(socket, &QTcpSocket::readyRead, this, &SocketConnection::onReadyRead);
  connect(socket, &QTcpSocket::disconnected, this, &SocketConnection::onDisconnected);
  // Bytes may have arrived before the signals were connected.
  if (socket->bytesAvailable() > 0)
    QMetaObject::invokeMethod(this, &SocketConnection::onReadyRead, Qt::QueuedConnection);
  if (socket->state() != QAbstractSocket::ConnectedState)
    QMetaObject::invokeMethod(this, &SocketConnection::onDisconnected, Qt::QueuedConnection);
}

SocketConnection::~SocketConnection() {
  if (!closedReported_) {
    closedReported_ = true;
    if (handler_) handler_->onClosed();
    recorder_.recordClose(id_);
  }
}

bool SocketConnection::isOpen() const {
  return !closedReported_ && socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

bool SocketConnection::write(const QByteArray& bytes) { return isOpen() && outbox_.write(bytes); }

void SocketConnection::close() {
  if (socket_) socket_->disconnectFromHost();
}

void SocketConnection::abort() {
  if (socket_) socket_->abort();
  onDisconnected();
}

void SocketConnection::reset() {
  if (socket_ && socket_->socketDescriptor() != -1) {
    // Closed with a zero linger, the socket sends a reset.
    const linger immediate{1, 0};
    ::setsockopt(int(socket_->socketDescriptor()), SOL_SOCKET, SO_LINGER, &immediate, sizeof immediate);
  }
  abort();
}

void SocketConnection::onReadyRead() {
  // An aborted socket is no longer open and has nothing left to read; a
  // stalled one leaves what came where it is.
  if (!socket_ || closedReported_ || !socket_->isOpen() || faults_.stalled) return;
  const QByteArray bytes = socket_->readAll();
  if (bytes.isEmpty()) return;
  recorder_.recordBytes(id_, bytes);
  handle(bytes);
}

void SocketConnection::readArrived() {
  if (!socket_ || closedReported_ || !socket_->isOpen() || faults_.stalled) return;
  // Takes what the system holds into the socket's buffer, then hands it on
  // (readyRead is not emitted again while one of its handlers runs).
  socket_->waitForReadyRead(0);
  onReadyRead();
}

void SocketConnection::handle(const QByteArray& bytes) {
  if (!faults_.unanswered) {
    if (handler_) handler_->onBytes(bytes);
    return;
  }
  if (held_.size() + bytes.size() > kMaxHeldBytes) {
    held_.clear();
    abort();
    return;
  }
  held_.append(bytes);
}

void SocketConnection::setFaults(const SocketFaults& faults) {
  const bool forget = faults_.forgetsUnanswered;
  const bool wasStalled = faults_.stalled;
  faults_ = faults;
  if (faults_.stalled && !wasStalled) stall();
  if (!faults_.stalled && wasStalled && !resume()) return;
  outbox_.setFaults(faults);
  if (faults_.unanswered || held_.isEmpty()) return;
  const QByteArray waiting = std::exchange(held_, {});
  if (handler_ && !forget) handler_->onBytes(waiting);
}

void SocketConnection::stall() {
  // Qt reads whatever the kernel has into its own buffer unless that buffer
  // is bounded; full, it stops reading, and so stops seeing the client's end
  // of the stream. A client that ends a connection on which nothing waits is
  // still seen at once.
  if (socket_) socket_->setReadBufferSize(1);
}

bool SocketConnection::resume() {
  if (!socket_ || closedReported_) return false;
  if (peerReset()) {
    abort();
    return false;
  }
  socket_->setReadBufferSize(0);
  if (socket_->bytesAvailable() > 0)
    QMetaObject::invokeMethod(this, &SocketConnection::onReadyRead, Qt::QueuedConnection);
  return true;
}

bool SocketConnection::peerReset() const {
  // The kernel would still hand out what came before the reset; a partition
  // would have lost it. A reset connection is closed at once, where one the
  // client ended in order waits for the server's close.
  const std::optional<int> state = connectionTcpState(socket_);
  return !state || *state == TCP_CLOSE;
}

bool SocketConnection::peerEnded() const {
  const std::optional<int> state = connectionTcpState(socket_);
  return !state || *state == TCP_CLOSE || *state == TCP_CLOSE_WAIT;
}

void SocketConnection::onDisconnected() {
  if (closedReported_) return;
  // Whatever arrived just before the close still counts, in order.
  onReadyRead();
  closedReported_ = true;
  if (handler_) handler_->onClosed();
  recorder_.recordClose(id_);
  Q_EMIT closed(id_);
}
