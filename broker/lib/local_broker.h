#pragma once

#include "broker_kinds.h"
#include "broker_ports.h"
#include "broker_recorder.h"
#include "rest_route_table.h"
#include "socket_connection.h"
#include "socket_connection_handler.h"
#include "socket_faults.h"

#include "common/build_settings.h"

#include <QHash>
#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <memory>
#include <typeindex>
#include <unordered_map>

// The local stand-in for the broker's servers, on loopback only: one HTTP
// listener per configuration server, the REST service, and the raw trade and
// quote sockets. Usable in-process (tests) and by the local_broker program.
//
// Extension points for operations (see also broker_modules.h):
// - REST and configuration servers: routes().add(server, method, path, handler).
// - Trade and quote sockets: setSocketHandlerFactory(kind, factory) gives each
//   accepted connection its own SocketConnectionHandler (framing, replies).
// - Shared state between modules (accounts, subscriptions):
//   component<T>() creates one T per broker on first use.
// Without operations every path answers 404 and socket bytes are only recorded.
class LocalBroker : public QObject {
  Q_OBJECT
 public:
  explicit LocalBroker(BuildSettings settings, QObject* parent = nullptr);
  ~LocalBroker() override;

  // Listens on the configured loopback host at the given ports (0: any free
  // port). Refuses a host that is not a loopback address. On failure nothing
  // stays open and `error` says why.
  bool start(const BrokerPorts& requested, QString* error = nullptr);
  void stop();
  bool isListening() const { return listening_; }

  // The ports actually bound (valid after start).
  BrokerPorts ports() const { return bound_; }
  QHostAddress address() const { return address_; }
  // "http://127.0.0.1:<port>/" of an HTTP listener.
  QString baseUrl(ServerKind server) const;

  const BuildSettings& settings() const { return settings_; }
  RestRouteTable& routes() { return routes_; }
  BrokerRecorder& recorder() { return recorder_; }

  void setSocketHandlerFactory(SocketKind kind, SocketHandlerFactory factory);
  // Runs every module registered with QD_BROKER_MODULE.
  void installModules();

  // An outage of the trade and quote sockets, for trying and testing the
  // client's reconnection: every open connection of either is dropped at
  // once and new ones are refused (nothing listens on their ports) until
  // acceptSockets listens again on the same ports. The broker's state
  // (books, sessions and their tokens, the quote server's records) stays.
  // acceptSockets answers false, with `error`, when a port was taken meanwhile.
  void refuseSockets();
  bool acceptSockets(QString* error = nullptr);
  bool refusingSockets() const { return refusing_; }

  // Ends every open connection of `kind` at once, as the server's side of a
  // failure: closed (what was written goes first, then the end of the
  // stream) or reset (nothing more; the peer reads an error). New ones are
  // taken as before. Answers how many.
  enum class SocketEnd { Close, Reset };
  int endSockets(SocketKind kind, SocketEnd how);

  // Faults of the connections of `kind` (socket_faults.h), for those open
  // and those accepted later; the default makes none.
  void setSocketFaults(SocketKind kind, const SocketFaults& faults);
  SocketFaults socketFaults(SocketKind kind) const { return faults_.value(kind); }

  // Test controls on trade and quote connections.
  SocketConnection* connection(qint64 id) const;
  QList<SocketConnection*> openConnections(SocketKind kind) const;
  bool writeToConnection(qint64 id, const QByteArray& bytes);
  bool closeConnection(qint64 id);

  template <typename T>
  T& component() {
    auto& slot = components_[std::type_index(typeid(T))];
    if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    return *static_cast<T*>(slot.get());
  }

 private:
  void acceptHttp(ServerKind kind, QTcpServer* server);
  void acceptSocket(SocketKind kind, QTcpServer* server);

  BuildSettings settings_;
  QHostAddress address_;
  BrokerPorts bound_;
  bool listening_ = false;
  bool refusing_ = false;
  RestRouteTable routes_;
  BrokerRecorder recorder_;
  QMap<ServerKind, QTcpServer*> httpServers_;
  QMap<SocketKind, QTcpServer*> socketServers_;
  QMap<SocketKind, SocketHandlerFactory> factories_;
  QMap<SocketKind, SocketFaults> faults_;
  QHash<qint64, SocketConnection*> connections_;
  qint64 nextConnectionId_ = 1;
  std::unordered_map<std::type_index, std::shared_ptr<void>> components_;
};
