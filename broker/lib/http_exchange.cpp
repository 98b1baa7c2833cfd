#include "http_exchange.h"

#include "broker_recorder.h"
#include "rest_route_table.h"

#include <QTimer>

HttpExchange::HttpExchange(ServerKind server, QTcpSocket* socket, BrokerRecorder& recorder,
                           const RestRouteTable& routes, QObject* parent)
    : QObject(parent), server_(server), socket_(socket), recorder_(recorder), routes_(routes) {
  socket->setParent(this);
  connect(socket, &QTcpSocket::readyRead, this, &HttpExchange::onReadyRead);
  connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
  if (socket->bytesAvailable() > 0) QMetaObject::invokeMethod(this, &HttpExchange::onReadyRead, Qt::QueuedConnection);
}

void HttpExchange::onReadyRead() {
  if (!socket_ || answered_) {
    if (socket_) socket_->readAll();
    return;
  }
  switch (reader_.feed(socket_->readAll())) {
    case HttpRequestReader::State::NeedMore: return;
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
    response.gate = nullptr;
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
    case HttpResponse::Delivery::NoReply: break;
  }
}

void HttpExchange::finish() {
  if (!socket_) return;
  socket_->disconnectFromHost();
  if (socket_->state() == QAbstractSocket::UnconnectedState) deleteLater();
}
