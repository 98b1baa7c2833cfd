/*
 * Keeps a log of HTTP requests and socket connections and lets a caller wait until the log meets a
 * condition. The record functions change one of two lists and then emit a signal, so a slot
 * already finds the entry stored. Each wait helper repeats a query inside waitFor(), which
 * processes events in between; that is how new entries can arrive while the caller is blocked.
 */
#include "broker_recorder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

QList<HttpRequest> BrokerRecorder::requests(ServerKind server) const {
  QList<HttpRequest> out;
  for (const auto& r : requests_)
    if (r.server == server) out.append(r);
  return out;
}

QList<HttpRequest> BrokerRecorder::requestsTo(ServerKind server, const QString& path) const {
  QList<HttpRequest> out;
  for (const auto& r : requests_)
    if (r.server == server && r.path == path) out.append(r);
  return out;
}

QList<RecordedConnection> BrokerRecorder::connections(SocketKind kind) const {
  QList<RecordedConnection> out;
  for (const auto& c : connections_)
    if (c.kind == kind) out.append(c);
  return out;
}

std::optional<RecordedConnection> BrokerRecorder::connection(qint64 id) const {
  for (const auto& c : connections_)
    if (c.id == id) return c;
  return std::nullopt;
}

std::optional<qint64> BrokerRecorder::lastOpenConnection(SocketKind kind) const {
  // Accepts are appended, so walking from the back meets the newest open connection first.
  for (auto it = connections_.crbegin(); it != connections_.crend(); ++it)
    if (it->kind == kind && !it->closed) return it->id;
  return std::nullopt;
}

bool BrokerRecorder::waitFor(const std::function<bool()>& done, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    // With a time-out of 0 this returns before any event is processed, so only what is already
    // recorded counts.
    if (deadline.hasExpired()) return done();
    // The 20 ms limit on a pass brings control back to done() and the deadline even when events
    // keep coming.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

std::optional<HttpRequest> BrokerRecorder::waitForRequest(ServerKind server, const QString& path, int timeoutMs) const {
  // Recorded paths start with "/", so a caller may leave it out: "a/b" is looked up as "/a/b".
  const QString p = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
  if (!waitFor([&] { return !requestsTo(server, p).isEmpty(); }, timeoutMs)) return std::nullopt;
  // The newest match is returned; a request recorded before the call ends the wait at once.
  return requestsTo(server, p).constLast();
}

bool BrokerRecorder::waitForRequestCount(int count, int timeoutMs) const {
  return waitFor([&] { return requests_.size() >= count; }, timeoutMs);
}

std::optional<qint64> BrokerRecorder::waitForConnection(SocketKind kind, int afterCount, int timeoutMs) const {
  if (!waitFor([&] { return connections(kind).size() > afterCount; }, timeoutMs)) return std::nullopt;
  // With afterCount 1 the wait ends at two connections of the kind, and index 1 is the second.
  // Since clear() drops closed connections, counts taken before it no longer fit.
  return connections(kind).at(afterCount).id;
}

bool BrokerRecorder::waitForBytes(qint64 id, qsizetype count, int timeoutMs) const {
  return waitFor(
      [&] {
        // An unknown id counts as "not yet", so the wait for it runs until the time-out unless the
        // connection appears.
        const auto c = connection(id);
        return c && c->received.size() >= count;
      },
      timeoutMs);
}

bool BrokerRecorder::waitForClose(qint64 id, int timeoutMs) const {
  return waitFor(
      [&] {
        const auto c = connection(id);
        return c && c->closed;
      },
      timeoutMs);
}

void BrokerRecorder::clear() {
  requests_.clear();
  connections_.removeIf([](const RecordedConnection& c) { return c.closed; });
  for (auto& c : connections_) c.received.clear();
}

// The pointer leads into connections_ and must not be kept across an append or removal.
RecordedConnection* BrokerRecorder::find(qint64 id) {
  for (auto& c : connections_)
    if (c.id == id) return &c;
  return nullptr;
}

void BrokerRecorder::recordRequest(const HttpRequest& request) {
  requests_.append(request);
  if (requests_.last().body.size() > kMaxRecordedBodyBytes) requests_.last().body.truncate(kMaxRecordedBodyBytes);
  Q_EMIT requestRecorded(request);
}

void BrokerRecorder::recordAccept(qint64 id, SocketKind kind) {
  connections_.append(RecordedConnection{id, kind, false, {}});
  Q_EMIT connectionAccepted(id, kind);
}

void BrokerRecorder::recordBytes(qint64 id, const QByteArray& bytes) {
  // Bytes for an id that is not in the list are not stored, but are still signalled.
  if (RecordedConnection* c = find(id)) c->received.append(bytes);
  Q_EMIT bytesReceived(id, bytes);
}

void BrokerRecorder::recordClose(qint64 id) {
  if (RecordedConnection* c = find(id)) {
    // A repeated close of a listed connection stops here, so it is not signalled twice.
    if (c->closed) return;
    c->closed = true;
  }
  Q_EMIT connectionClosed(id);
}
