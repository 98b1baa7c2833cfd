#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>

// A bare HTTP/1.1 server that answers every request with the bytes a test
// scripts, for the replies a well-behaved server never sends (redirects,
// endless trickles, oversized bodies). It records every request it reads.
class ScriptedHttpServer : public QObject {
 public:
  // Sends the reply for one request; may write at once or over time.
  using Answer = std::function<void(QTcpSocket& socket)>;

  explicit ScriptedHttpServer(Answer answer) : answer_(std::move(answer)) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        ++connections_;
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onBytes(*socket); });
      }
    });
  }

  QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }
  const QList<QByteArray>& requests() const { return requests_; }
  // The connections accepted.
  int connections() const { return connections_; }

  // A whole reply: status line, headers, a Content-Length and the body.
  static QByteArray reply(const QByteArray& statusLine, const QByteArray& body, const QByteArray& headers = {}) {
    return "HTTP/1.1 " + statusLine + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size()) +
           "\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n" + body;
  }

  // Writes `body` one byte per `intervalMs`, behind headers that announce it.
  static void trickle(QTcpSocket& socket, const QByteArray& body, int intervalMs) {
    socket.write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n");
    auto* timer = new QTimer(&socket);
    auto next = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, &socket, [&socket, timer, body, next] {
      if (*next >= body.size()) {
        timer->stop();
        return;
      }
      socket.write(body.mid((*next)++, 1));
    });
    timer->start(intervalMs);
  }

 private:
  void onBytes(QTcpSocket& socket) {
    QByteArray& pending = buffers_[&socket];
    pending += socket.readAll();
    const qsizetype headerEnd = pending.indexOf("\r\n\r\n");
    if (headerEnd < 0) return;
    qsizetype length = 0;
    for (const QByteArray& line : pending.left(headerEnd).split('\n')) {
      if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
    }
    if (pending.size() < headerEnd + 4 + length) return;
    requests_.append(pending);
    buffers_.remove(&socket);
    answer_(socket);
  }

  QTcpServer server_;
  Answer answer_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  QList<QByteArray> requests_;
  int connections_ = 0;
};
