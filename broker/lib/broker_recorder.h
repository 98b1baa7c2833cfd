#pragma once

#include "broker_kinds.h"
#include "http_request.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

// What one trade or quote connection saw, in order.
struct RecordedConnection {
  qint64 id = 0;
  SocketKind kind = SocketKind::Trade;
  bool closed = false;
  QByteArray received;  // every byte received, in arrival order
};

// Everything the broker received, for tests to query and wait on. The wait
// helpers spin the event loop until their condition holds or the time-out
// passes; they never sleep.
class BrokerRecorder : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // HTTP requests of every listener, in arrival order. A body is kept only
  // up to its first kMaxRecordedBodyBytes (uploads run to 20 MiB, and the
  // record lasts the broker's run); requestRecorded() carries it whole.
  static constexpr qsizetype kMaxRecordedBodyBytes = 64 * 1024;
  QList<HttpRequest> requests() const { return requests_; }
  QList<HttpRequest> requests(ServerKind server) const;
  // Requests to one path (exact, without the query).
  QList<HttpRequest> requestsTo(ServerKind server, const QString& path) const;

  // Trade and quote connections, in accept order.
  QList<RecordedConnection> connections() const { return connections_; }
  QList<RecordedConnection> connections(SocketKind kind) const;
  std::optional<RecordedConnection> connection(qint64 id) const;
  // The most recently accepted connection of that kind that is still open.
  std::optional<qint64> lastOpenConnection(SocketKind kind) const;

  // Spins the event loop until `done` holds; answers whether it held.
  static bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000);
  std::optional<HttpRequest> waitForRequest(ServerKind server, const QString& path, int timeoutMs = 5000) const;
  bool waitForRequestCount(int count, int timeoutMs = 5000) const;
  // The next connection of that kind accepted after `afterCount` of them.
  std::optional<qint64> waitForConnection(SocketKind kind, int afterCount = 0, int timeoutMs = 5000) const;
  bool waitForBytes(qint64 id, qsizetype count, int timeoutMs = 5000) const;
  bool waitForClose(qint64 id, int timeoutMs = 5000) const;

  // Forgets the requests and closed connections; open connections stay
  // known with their bytes emptied, so what they receive next is recorded.
  void clear();

  // Fed by the broker's listeners.
  void recordRequest(const HttpRequest& request);
  void recordAccept(qint64 id, SocketKind kind);
  void recordBytes(qint64 id, const QByteArray& bytes);
  void recordClose(qint64 id);

 Q_SIGNALS:
  void requestRecorded(const HttpRequest& request);
  void connectionAccepted(qint64 id, SocketKind kind);
  void bytesReceived(qint64 id, const QByteArray& bytes);
  void connectionClosed(qint64 id);

 private:
  RecordedConnection* find(qint64 id);

  QList<HttpRequest> requests_;
  QList<RecordedConnection> connections_;
};
