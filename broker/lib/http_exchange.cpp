/*
 * Drives one accepted socket from its first byte to its close. onReadyRead() feeds the reader; a
 * complete request is recorded, dispatched and then delivered at once, after a delay, or when a
 * gate object is destroyed. answered_ is set as soon as the outcome is decided, and from then on
 * arriving bytes are discarded and the read bound does nothing. The socket can vanish before a
 * late step runs, so those steps test it first.
 */
#include "http_exchange.h"

#include "broker_recorder.h"
#include "rest_route_table.h"

#include "utils/seams/clock.h"

#include <QTimer>

#include <algorithm>

HttpExchange::HttpExchange(ServerKind server, QTcpSocket* socket, BrokerRecorder& recorder,
                           const RestRouteTable& routes, QObject* parent)
    : QObject(parent),
      server_(server),
      socket_(socket),
      recorder_(recorder),
      routes_(routes),
      openedMs_(Seams::clock().nowMs()),
      lastByteMs_(openedMs_) {
  socket->setParent(this);
  connect(socket, &QTcpSocket::readyRead, this, &HttpExchange::onReadyRead);
  connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
  readBound_ = Seams::clock().createTimer(this);
  readBound_->setSingleShot(true);
  readBound_->setCallback([this] { onReadBound(); });
  armReadBound();
  // Bytes that came before the connect above may have no further readyRead to announce them. The
  // call is queued, so it runs after construction.
  if (socket->bytesAvailable() > 0) QMetaObject::invokeMethod(this, &HttpExchange::onReadyRead, Qt::QueuedConnection);
}

qint64 HttpExchange::readDueMs() const {
  // After 40960 bytes the total bound is 60 s plus 10 s from opening, unless 60 s without a byte
  // end sooner.
  return std::min(lastByteMs_ + kIdleMs, openedMs_ + kReadMs + received_ * 1000 / kBytesPerExtraSecond);
}

void HttpExchange::armReadBound() {
  if (readBound_) readBound_->start(std::max<qint64>(0, readDueMs() - Seams::clock().nowMs()));
}

void HttpExchange::onReadBound() {
  if (!socket_ || answered_) return;
  // What the system already holds counts as come (a clock moved by hand
  // may run ahead of the reads).
  socket_->waitForReadyRead(0);
  // The wait can emit readyRead and so run onReadyRead() inside this call, which may have answered
  // or lost the socket.
  if (!socket_ || answered_) return;
  // Bytes just read move the due time, so the timer is armed again instead of closing.
  if (Seams::clock().nowMs() < readDueMs()) {
    armReadBound();
    return;
  }
  answered_ = true;
  finish();
}

void HttpExchange::onReadyRead() {
  if (!socket_ || answered_) {
    if (socket_) socket_->readAll();
    return;
  }
  const QByteArray bytes = socket_->readAll();
  // The queued first call may find nothing left to read, and that must not count as activity.
  if (!bytes.isEmpty()) {
    lastByteMs_ = Seams::clock().nowMs();
    received_ += bytes.size();
  }
  const HttpRequestReader::State state = reader_.feed(bytes);
  if (state != HttpRequestReader::State::NeedMore) ClockTimer::release(readBound_);
  switch (state) {
    case HttpRequestReader::State::NeedMore:
      armReadBound();
      return;
    case HttpRequestReader::State::Malformed:
      answered_ = true;
      socket_->write(HttpResponse::badRequest().serialize());
      finish();
      return;
    case HttpRequestReader::State::Complete: break;
  }
  answered_ = true;
  HttpRequest request = reader_.request();
  request.server = server_;
  recorder_.recordRequest(request);
  HttpResponse response = routes_.dispatch(request);
  if (response.gate) {
    QObject* gate = response.gate;
    // The stored copy is used while the gate is being destroyed, so it must not keep the pointer.
    response.gate = nullptr;
    // With this as context, the connection ends with the exchange, and a later release does not
    // reach a deleted object.
    connect(gate, &QObject::destroyed, this, [this, response] { deliver(response); });
    return;
  }
  if (response.delayMs > 0) {
    QTimer::singleShot(response.delayMs, this, [this, response] { deliver(response); });
  } else {
    deliver(response);
  }
}

void HttpExchange::deliver(const HttpResponse& response) {
  if (!socket_) return;
  switch (response.delivery) {
    case HttpResponse::Delivery::Normal:
      socket_->write(response.serialize());
      finish();
      break;
    case HttpResponse::Delivery::Raw:
      socket_->write(response.raw);
      finish();
      break;
    case HttpResponse::Delivery::CloseWithoutReply:
      socket_->abort();
      deleteLater();
      break;
    // The connection stays open until the other side ends it; the disconnected signal then deletes
    // the exchange.
    case HttpResponse::Delivery::NoReply: break;
  }
}

void HttpExchange::finish() {
  if (!socket_) return;
  socket_->disconnectFromHost();
  // disconnectFromHost() first sends what is still buffered. If the socket is already unconnected,
  // no disconnected signal will follow, so deletion is scheduled here.
  if (socket_->state() == QAbstractSocket::UnconnectedState) deleteLater();
}
