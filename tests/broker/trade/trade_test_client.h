#pragma once

#include "services/protobuf/trade_message.pb.h"
#include "support/broker_fixture.h"

#include <QByteArray>
#include <QList>
#include <QTcpSocket>

#include <optional>
#include <string>

// A frame the trade server wrote.
struct TradeFrame {
  quint8 type = 0;
  quint8 status = 0;
  QByteArray body;
};

// A bare client of the broker's trade server for broker tests: writes client
// frames, collects what the server writes, and reads it back.
class TradeTestClient {
 public:
  bool connectTo(quint16 port);
  void send(const QByteArray& bytes);
  // Logs in as `userId` with `token` and waits for the answer's status.
  std::optional<quint8> login(qint64 userId, const std::string& token);

  // Waits until `count` whole frames arrived in all; answers them. The
  // frames are round trips to the broker: bounded like the broker fixture's
  // waits (the broker's first look at its securities makes 31,000 of them, which
  // takes seconds on a busy machine).
  QList<TradeFrame> await(int count, int timeoutMs = BrokerFixture::kRoundTripBoundMs);
  // Waits until the reply (type 12 or 13) with `msgId` arrived.
  std::optional<OrderResp> awaitReply(qint64 msgId, int timeoutMs = BrokerFixture::kRoundTripBoundMs);
  QList<TradeFrame> frames() const;
  // Frame types from the `from`-th frame on.
  QList<quint8> types(int from = 0) const;

  static QByteArray frameOf(quint8 type, const google::protobuf::MessageLite& message);
  static QByteArray loginFrame(qint64 userId, const std::string& token);

  QTcpSocket socket;
  QByteArray inbox;
};
