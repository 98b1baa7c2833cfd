#pragma once

#include "socket_connection_handler.h"
#include "trade/broker_frame_reader.h"

#include <QSet>
#include <QString>

class QuoteServer;
class SocketConnection;

// One client connection of the quote server: reads 8-byte frames carrying
// `SubscribeHqReq` and keeps the connection's subscription set.
class QuoteConnectionHandler : public SocketConnectionHandler {
 public:
  QuoteConnectionHandler(QuoteServer& server, SocketConnection& connection);
  ~QuoteConnectionHandler() override;

  void onBytes(const QByteArray& bytes) override;
  void onClosed() override;

  bool write(const QByteArray& bytes);
  void close();
  qint64 connectionId() const;
  bool isSubscribed(const QString& code) const { return keys_.contains(code); }
  QSet<QString> subscribedKeys() const { return keys_; }

 private:
  void handle(const QByteArray& frame);

  QuoteServer& server_;
  SocketConnection& connection_;
  BrokerFrameReader reader_{BrokerFrameReader::Kind::Quote};
  QSet<QString> keys_;
  bool attached_ = true;
  bool refused_ = false;  // an over-long frame closed the connection
};
