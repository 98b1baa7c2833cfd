#pragma once

#include "services/protobuf/trade_message.pb.h"
#include "socket_connection_handler.h"
#include "trade/broker_frame_reader.h"

#include <QByteArray>

#include <optional>

class OrderEngine;
class SocketConnection;
class TradeServer;
class TradeSessions;

// One client connection of the trade server: reads 16-byte frames, checks
// the CRC and the fields of what the client sends, answers logins and
// heartbeats (unless scripted not to), and hands orders and cancels to the order engine
// unless the server's script answers them.
class TradeConnectionHandler : public SocketConnectionHandler {
 public:
  TradeConnectionHandler(TradeServer& server, const TradeSessions& sessions, OrderEngine& engine,
                         SocketConnection& connection);
  ~TradeConnectionHandler() override;

  void onBytes(const QByteArray& bytes) override;
  void onClosed() override;

  bool write(const QByteArray& bytes);
  void close();
  // The user of an accepted login.
  std::optional<qint64> userId() const { return user_; }

 private:
  void handle(const QByteArray& frame);
  void onLogin(const QByteArray& body);
  void onOrder(const QByteArray& body);
  void onCancel(const QByteArray& body);
  void reply(quint8 type, quint8 status, const QByteArray& body = {});
  // The reply to the `ordinal`-th order or cancel, through the server's
  // drop, hold and delay scripts.
  void answer(quint8 type, int ordinal, const OrderResp& response);
  void error(const QString& text);

  TradeServer& server_;
  const TradeSessions& sessions_;
  OrderEngine& engine_;
  SocketConnection& connection_;
  BrokerFrameReader reader_{BrokerFrameReader::Kind::Trade};
  std::optional<qint64> user_;  // set by an accepted login
  bool attached_ = true;
  bool refused_ = false;  // an over-long frame closed the connection
};
