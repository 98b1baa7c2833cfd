#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// A bare TCP peer on loopback for socket-manager tests: accepts connections,
// keeps what each one sent, writes raw bytes and closes on command.
class LoopbackPeer {
 public:
  LoopbackPeer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        const int index = int(connections_.size());
        connections_.append(socket);
        received_.append(QByteArray());
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [this, socket, index] { received_[index] += socket->readAll(); });
      }
    });
  }

  quint16 port() const { return server_.serverPort(); }
  int connectionCount() const { return int(connections_.size()); }
  QByteArray received(int index = -1) const { return received_.value(index < 0 ? int(received_.size()) - 1 : index); }
  bool isOpen(int index = -1) const {
    QTcpSocket* socket = connections_.value(index < 0 ? int(connections_.size()) - 1 : index);
    return socket && socket->state() == QAbstractSocket::ConnectedState;
  }
  void write(const QByteArray& bytes, int index = -1) {
    if (QTcpSocket* socket = connections_.value(index < 0 ? int(connections_.size()) - 1 : index)) {
      socket->write(bytes);
      socket->flush();
    }
  }
  void close(int index = -1) {
    if (QTcpSocket* socket = connections_.value(index < 0 ? int(connections_.size()) - 1 : index))
      socket->disconnectFromHost();
  }
  // Stops accepting: later attempts are refused.
  void stopListening() { server_.close(); }

 private:
  QTcpServer server_;
  QList<QPointer<QTcpSocket>> connections_;
  QList<QByteArray> received_;
};
