#pragma once

#include "broker_kinds.h"
#include "socket_connection_handler.h"
#include "socket_faults.h"
#include "socket_outbox.h"

#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include <memory>

class BrokerRecorder;

// One accepted trade or quote connection. Records what arrives, forwards it
// to the connection's handler (when its listener has one) and offers the
// raw controls that tests and handlers use: write bytes, close, faults.
class SocketConnection : public QObject {
  Q_OBJECT
 public:
  SocketConnection(qint64 id, SocketKind kind, QTcpSocket* socket, BrokerRecorder& recorder,
                   const SocketHandlerFactory& factory, QObject* parent = nullptr);
  ~SocketConnection() override;

  qint64 id() const { return id_; }
  SocketKind kind() const { return kind_; }
  bool isOpen() const;
  SocketConnectionHandler* handler() const { return handler_.get(); }

  // Answers false when the connection is already closed. Goes through the
  // write side of the faults.
  bool write(const QByteArray& bytes);
  // Closes after the pending bytes are written.
  void close();
  // Reads now what the system already holds for the connection, as the next
  // turn of the event loop would (a stalled one leaves it there): what a
  // client wrote before it reset the connection is then read before the
  // test looks at what the server received.
  void readArrived();
  // Drops the connection at once, for fault tests.
  void abort();
  // Drops the connection with a reset (RST): the peer reads an error, not
  // the end of the stream.
  void reset();
  // Lifting `unanswered` hands what waits to the handler now (or drops it);
  // lifting `stalled` reads and writes again, or drops the connection with
  // what it held when the client reset it meanwhile.
  void setFaults(const SocketFaults& faults);
  const SocketFaults& faults() const { return faults_; }
  // The client ended the connection (a reset, or the end of its stream), as
  // the kernel knows even while a stall leaves it unread here.
  bool peerEnded() const;

  // What a hung connection keeps unhandled at most; past it the connection
  // is dropped, as a server drops a peer it cannot keep up with.
  static constexpr qsizetype kMaxHeldBytes = 1024 * 1024;

 Q_SIGNALS:
  void closed(qint64 id);

 private:
  void onReadyRead();
  void onDisconnected();
  void handle(const QByteArray& bytes);
  // The kernel keeps what arrives: the socket reads no more than a byte.
  void stall();
  // False when the client reset the connection during the stall: it is
  // dropped unread.
  bool resume();
  bool peerReset() const;

  const qint64 id_;
  const SocketKind kind_;
  QPointer<QTcpSocket> socket_;
  BrokerRecorder& recorder_;
  std::unique_ptr<SocketConnectionHandler> handler_;
  bool closedReported_ = false;
  SocketFaults faults_;
  QByteArray held_;  // arrived while unanswered
  SocketOutbox outbox_;
};
