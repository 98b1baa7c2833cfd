#pragma once

#include "broker_kinds.h"
#include "http_request_reader.h"
#include "http_response.h"

#include <QObject>
#include <QPointer>
#include <QTcpSocket>

class BrokerRecorder;
class RestRouteTable;

// One HTTP connection of a listener: reads one request, records it, answers
// through the route table and closes ("Connection: close"). Deletes itself
// once the connection is gone.
class HttpExchange : public QObject {
  Q_OBJECT
 public:
  HttpExchange(ServerKind server, QTcpSocket* socket, BrokerRecorder& recorder, const RestRouteTable& routes,
               QObject* parent = nullptr);

 private:
  void onReadyRead();
  void deliver(const HttpResponse& response);
  void finish();

  const ServerKind server_;
  QPointer<QTcpSocket> socket_;
  BrokerRecorder& recorder_;
  const RestRouteTable& routes_;
  HttpRequestReader reader_;
  bool answered_ = false;
};
