#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

class SocketConnection;

// Per-connection protocol logic of the trade or quote listener (framing,
// replies, pushes). The broker creates one for every accepted connection
// through the factory set with LocalBroker::setSocketHandlerFactory, hands it
// every received chunk in order, and destroys it when the connection is gone.
// A handler keeps its own receive buffer; it answers through the connection
// it was created for (write, close). It runs on the broker's event loop and
// must not throw.
class SocketConnectionHandler {
 public:
  virtual ~SocketConnectionHandler() = default;
  virtual void onBytes(const QByteArray& bytes) = 0;
  // The peer closed or the broker closed the connection; no write after this.
  virtual void onClosed() {}
};

using SocketHandlerFactory = std::function<std::unique_ptr<SocketConnectionHandler>(SocketConnection& connection)>;
