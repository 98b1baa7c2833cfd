/*
 * Runs the broker's listeners and keeps track of what they accept. start opens one QTcpServer per
 * HTTP and socket kind and hooks each to acceptHttp or acceptSocket. HTTP connections become
 * HttpExchange children, while socket connections go into a table by id until they report closed.
 * stop undoes all of this, whereas refuseSockets and acceptSockets only suspend and resume the
 * socket listeners. Routes, factories, faults and components survive a stop and serve the next
 * start.
 */
#include "local_broker.h"

#include "broker_modules.h"
#include "http_exchange.h"

LocalBroker::LocalBroker(BuildSettings settings, QObject* parent) : QObject(parent), settings_(std::move(settings)) {}

LocalBroker::~LocalBroker() {
  // Connections and handlers refer to members; end them while those live.
  stop();
  components_.clear();
}

// Calling it on a running broker ends the current listeners and connections first, even if the new
// start then fails.
bool LocalBroker::start(const BrokerPorts& requested, QString* error) {
  stop();
  const QString host = settings_.broker.host.isEmpty() ? QStringLiteral("127.0.0.1") : settings_.broker.host;
  const QHostAddress address(host);
  // QHostAddress parses literal addresses and resolves no names, so "localhost" gives a null
  // address and is refused as well.
  if (address.isNull() || !address.isLoopback()) {
    if (error) *error = QStringLiteral("the local broker listens on loopback only, not on ") + host;
    return false;
  }
  address_ = address;

  auto listen = [&](const QString& name, quint16 port) -> QTcpServer* {
    auto* server = new QTcpServer(this);
    if (!server->listen(address_, port)) {
      // The message is built before the delete because its last part is read from the server.
      if (error)
        *error = QStringLiteral("cannot listen for %1 on %2:%3: %4")
                     .arg(name, address_.toString(), QString::number(port), server->errorString());
      delete server;
      return nullptr;
    }
    return server;
  };

  for (ServerKind kind : kServerKinds) {
    QTcpServer* server = listen(serverKindName(kind), requested.server(kind));
    if (!server) {
      // Also closes the listeners that earlier rounds of the loop had already opened.
      stop();
      return false;
    }
    httpServers_.insert(kind, server);
    // For a requested port of 0 the system picks one, so the real number is read back; baseUrl and
    // acceptSockets depend on it.
    bound_.server(kind) = server->serverPort();
    connect(server, &QTcpServer::newConnection, this, [this, kind, server] { acceptHttp(kind, server); });
  }
  for (SocketKind kind : kSocketKinds) {
    QTcpServer* server = listen(socketKindName(kind), requested.socket(kind));
    if (!server) {
      stop();
      return false;
    }
    socketServers_.insert(kind, server);
    bound_.socket(kind) = server->serverPort();
    connect(server, &QTcpServer::newConnection, this, [this, kind, server] { acceptSocket(kind, server); });
  }
  listening_ = true;
  return true;
}

void LocalBroker::stop() {
  for (QTcpServer* server : std::as_const(httpServers_)) delete server;
  for (QTcpServer* server : std::as_const(socketServers_)) delete server;
  httpServers_.clear();
  socketServers_.clear();
  const auto open = connections_.values();
  // The table is emptied before the connections are deleted, so a closed signal arriving meanwhile
  // finds no entry and cannot schedule a second deletion.
  connections_.clear();
  for (SocketConnection* c : open) delete c;
  // Pending HTTP exchanges are children; end them too.
  for (HttpExchange* exchange : findChildren<HttpExchange*>(Qt::FindDirectChildrenOnly)) delete exchange;
  bound_ = BrokerPorts{};
  listening_ = false;
  refusing_ = false;
}

void LocalBroker::refuseSockets() {
  if (!listening_ || refusing_) return;
  refusing_ = true;
  // The servers are closed but not deleted, so their newConnection hookups remain and
  // acceptSockets only has to listen again.
  for (QTcpServer* server : std::as_const(socketServers_)) server->close();
  // Every connection is a trade or quote one; aborting one takes it out of the table.
  const QList<SocketConnection*> open = connections_.values();
  for (SocketConnection* c : open) c->abort();
}

bool LocalBroker::acceptSockets(QString* error) {
  if (!refusing_) return true;
  for (auto it = socketServers_.constBegin(); it != socketServers_.constEnd(); ++it) {
    QTcpServer* server = it.value();
    // Passes over servers that an earlier, partly failed call has already reopened.
    if (server->isListening()) continue;
    if (!server->listen(address_, bound_.socket(it.key()))) {
      if (error)
        *error = QStringLiteral("cannot listen for %1 on port %2 again: %3")
                     .arg(socketKindName(it.key()), QString::number(bound_.socket(it.key())), server->errorString());
      // refusing_ stays set here, so another call tries the remaining ports again.
      return false;
    }
  }
  refusing_ = false;
  return true;
}

// Works on a snapshot, so connections that leave the table during the loop disturb neither the
// loop nor the count.
int LocalBroker::endSockets(SocketKind kind, SocketEnd how) {
  const QList<SocketConnection*> open = openConnections(kind);
  for (SocketConnection* c : open) how == SocketEnd::Reset ? c->reset() : c->close();
  return int(open.size());
}

void LocalBroker::setSocketFaults(SocketKind kind, const SocketFaults& faults) {
  faults_.insert(kind, faults);
  // Handing what waits to a handler may close connections: go over a copy.
  for (SocketConnection* c : connections_.values())
    if (c->kind() == kind) c->setFaults(faults);
}

QString LocalBroker::baseUrl(ServerKind server) const {
  return QStringLiteral("http://%1:%2/").arg(address_.toString()).arg(bound_.server(server));
}

void LocalBroker::setSocketHandlerFactory(SocketKind kind, SocketHandlerFactory factory) {
  factories_.insert(kind, std::move(factory));
}

void LocalBroker::installModules() { BrokerModules::installAll(*this); }

// One signal can stand for several waiting connections, so the queue is drained. The broker
// becomes the parent of each exchange, which is how stop finds them.
void LocalBroker::acceptHttp(ServerKind kind, QTcpServer* server) {
  while (QTcpSocket* socket = server->nextPendingConnection()) new HttpExchange(kind, socket, recorder_, routes_, this);
}

void LocalBroker::acceptSocket(SocketKind kind, QTcpServer* server) {
  while (QTcpSocket* socket = server->nextPendingConnection()) {
    // Ids only count up, also across a stop and start, so an old id never reaches a newer
    // connection.
    const qint64 id = nextConnectionId_++;
    // The factory is read at this moment; replacing it later affects only connections accepted
    // afterwards.
    auto* connection = new SocketConnection(id, kind, socket, recorder_, factories_.value(kind), this);
    connections_.insert(id, connection);
    connection->setFaults(faults_.value(kind));
    connect(connection, &SocketConnection::closed, this, [this](qint64 closedId) {
      // Deletion is deferred because the connection is still emitting the signal, and loops such
      // as the one in endSockets may still hold its pointer.
      if (SocketConnection* c = connections_.take(closedId)) c->deleteLater();
    });
  }
}

SocketConnection* LocalBroker::connection(qint64 id) const { return connections_.value(id, nullptr); }

QList<SocketConnection*> LocalBroker::openConnections(SocketKind kind) const {
  QList<SocketConnection*> out;
  for (SocketConnection* c : connections_)
    if (c->kind() == kind && c->isOpen()) out.append(c);
  // QHash iterates in no useful order; sorting by id lists the connections as they were accepted,
  // oldest first.
  std::sort(out.begin(), out.end(), [](SocketConnection* a, SocketConnection* b) { return a->id() < b->id(); });
  return out;
}

// Answers false for an unknown id as well as for a failed write.
bool LocalBroker::writeToConnection(qint64 id, const QByteArray& bytes) {
  SocketConnection* c = connection(id);
  return c && c->write(bytes);
}

// True means only that the id was in the table.
bool LocalBroker::closeConnection(qint64 id) {
  SocketConnection* c = connection(id);
  if (!c) return false;
  c->close();
  return true;
}
