/*
 * Takes a single QTcpSocket through idle, connecting and connected, and turns its signals into
 * callbacks. Opening ties each signal and the time-out to a generation number; closing raises that
 * number, so late ones find a mismatch and do nothing. Failures before and after connecting meet
 * in one handler, which closes first and then picks the callback by the former state.
 */
#include "utils/socket/socket_link.h"

#include "utils/seams/clock.h"
#include "utils/socket/socket_liveness_options.h"
#include "utils/socket/socket_reset.h"

SocketLink::SocketLink(QObject* context, Callbacks callbacks, qint64 connectTimeoutMs)
    : context_(context), callbacks_(std::move(callbacks)), connectTimeoutMs_(connectTimeoutMs) {}

SocketLink::~SocketLink() { close(); }

bool SocketLink::open(const QString& host, quint16 port) {
  if (state_ != State::Idle) return false;
  const quint64 generation = ++generation_;
  state_ = State::Connecting;
  paused_ = false;
  auto* socket = new QTcpSocket(context_);
  socket->setReadBufferSize(kReadBufferBytes);
  socket_ = socket;
  QObject::connect(socket, &QTcpSocket::connected, context_, [this, generation] { onConnected(generation); });
  QObject::connect(socket, &QTcpSocket::readyRead, context_, [this, generation] { onReadyRead(generation); });
  QObject::connect(socket, &QTcpSocket::disconnected, context_, [this, generation] { onFailure(generation); });
  // One loss can raise both errorOccurred and disconnected; the first one handled closes and
  // raises the generation, so the second is ignored.
  QObject::connect(socket, &QTcpSocket::errorOccurred, context_, [this, generation] { onFailure(generation); });
  attemptTimer_ = Seams::clock().singleShot(context_, connectTimeoutMs_, [this, generation] {
    if (generation == generation_ && state_ == State::Connecting) onFailure(generation);
  });
  socket->connectToHost(host, port);
  return true;
}

bool SocketLink::write(const QByteArray& bytes) {
  if (state_ != State::Connected || !socket_) return false;
  // True means that the socket took the bytes for sending, not that the peer has them.
  return socket_->write(bytes) == bytes.size();
}

void SocketLink::close() {
  ++generation_;
  state_ = State::Idle;
  ClockTimer::release(attemptTimer_);
  if (QTcpSocket* socket = socket_.data()) {
    // Detached before the abort, whose disconnected signal would otherwise come back as a failure.
    socket_.clear();
    QObject::disconnect(socket, nullptr, context_, nullptr);
    SocketReset::abort(*socket);
    socket->deleteLater();
  }
}

void SocketLink::readArrived() {
  if (state_ != State::Connected || !socket_ || paused_) return;
  const quint64 generation = generation_;
  // Takes what the system holds into the socket's buffer; its readyRead
  // hands it on at once.
  socket_->waitForReadyRead(0);
  // A handler may have closed the link during the wait; the generation taken before it then stops
  // this call.
  onReadyRead(generation);
}

void SocketLink::onConnected(quint64 generation) {
  if (generation != generation_ || state_ != State::Connecting) return;
  state_ = State::Connected;
  if (socket_ && !SocketLivenessOptions::apply(socket_->socketDescriptor()))
    qWarning("socket: the system refused a keepalive or user time-out option; a silent peer is noticed later");
  ClockTimer::release(attemptTimer_);
  if (callbacks_.connected) callbacks_.connected();
}

void SocketLink::resumeReading() {
  if (!paused_) return;
  paused_ = false;
  const quint64 generation = generation_;
  // Queued, so that a handler resuming from within its own callback is not entered again; the
  // generation voids the turn if the link was closed meanwhile.
  QMetaObject::invokeMethod(
      context_, [this, generation] { onReadyRead(generation); }, Qt::QueuedConnection);
}

void SocketLink::onReadyRead(quint64 generation) {
  // Bytes that arrive while a handler runs a nested event loop raise no
  // readyRead of their own: read until none are left.
  while (!paused_ && generation == generation_ && socket_ && socket_->bytesAvailable() > 0) {
    const QByteArray chunk = socket_->readAll();
    if (chunk.isEmpty() || !callbacks_.bytes) return;
    callbacks_.bytes(chunk);
  }
}

void SocketLink::onFailure(quint64 generation) {
  if (generation != generation_) return;
  const State was = state_;
  // Bytes that arrived just before the end still belong to the stream.
  if (was == State::Connected && socket_ && socket_->bytesAvailable() > 0) {
    paused_ = false;
    onReadyRead(generation);
    // The bytes handler may have closed or reopened the link; going on would close the new
    // connection.
    if (generation != generation_) return;
  }
  // Leaves the state Idle, so that a callback may call open() at once; `was` still tells which
  // callback is due.
  close();
  if (was == State::Connecting && callbacks_.attemptFailed) callbacks_.attemptFailed();
  if (was == State::Connected && callbacks_.ended) callbacks_.ended();
}
