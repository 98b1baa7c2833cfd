#pragma once

#include "broker_kinds.h"
#include "http_request_reader.h"
#include "http_response.h"

#include <QObject>
#include <QPointer>
#include <QTcpSocket>

class BrokerRecorder;
class ClockTimer;
class RestRouteTable;

// One HTTP connection of a listener: reads one request, records it, answers
// through the route table and closes ("Connection: close"). Deletes itself
// once the connection is gone.
//
// Reading a request is bounded in time, as a web server bounds it, on the
// clock seam: a connection that brings no byte for kIdleMs, or whose request
// has not come whole kReadMs after it opened, is closed without a reply, so
// that a client that vanished, or one that sends a byte now and then to be
// kept (a slowloris), holds nothing for long. Every kBytesPerExtraSecond
// that arrive earn the request another second: a slow link still sending a
// large upload is not cut off. Once the request is whole the bounds end:
// the broker's own answer may be late, held or never come (fault scripts).
class HttpExchange : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kIdleMs = 60 * 1000;
  static constexpr qint64 kReadMs = 60 * 1000;
  static constexpr qint64 kBytesPerExtraSecond = 4 * 1024;

  HttpExchange(ServerKind server, QTcpSocket* socket, BrokerRecorder& recorder, const RestRouteTable& routes,
               QObject* parent = nullptr);

 private:
  void onReadyRead();
  void deliver(const HttpResponse& response);
  void finish();
  // When reading the request runs out of time, on the clock seam.
  qint64 readDueMs() const;
  void armReadBound();
  void onReadBound();

  const ServerKind server_;
  QPointer<QTcpSocket> socket_;
  BrokerRecorder& recorder_;
  const RestRouteTable& routes_;
  HttpRequestReader reader_;
  bool answered_ = false;
  const qint64 openedMs_;
  qint64 lastByteMs_;
  qint64 received_ = 0;
  QPointer<ClockTimer> readBound_;
};
