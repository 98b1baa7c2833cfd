#include "broker/trade/trade_test_client.h"

#include "support/event_loop_wait.h"
#include "trade/trade_server.h"

#include <QHostAddress>
#include <QtEndian>

bool TradeTestClient::connectTo(quint16 port) {
  socket.connectToHost(QHostAddress::LocalHost, port);
  return socket.waitForConnected(5000);
}

void TradeTestClient::send(const QByteArray& bytes) {
  socket.write(bytes);
  socket.flush();
}

QByteArray TradeTestClient::frameOf(quint8 type, const google::protobuf::MessageLite& message) {
  return TradeServer::frame(type, 0, QByteArray::fromStdString(message.SerializeAsString()));
}

QByteArray TradeTestClient::loginFrame(qint64 userId, const std::string& token) {
  ConnRequest request;
  request.set_clientid(userId);
  request.set_mode(1);
  request.set_token(token);
  return frameOf(SYS_OP_INIT, request);
}

std::optional<quint8> TradeTestClient::login(qint64 userId, const std::string& token) {
  const int before = int(frames().size());
  send(loginFrame(userId, token));
  const QList<TradeFrame> got = await(before + 1);
  if (got.size() <= before || got[before].type != SYS_OP_INIT) return std::nullopt;
  return got[before].status;
}

QList<TradeFrame> TradeTestClient::await(int count, int timeoutMs) {
  waitUntil(
      [&] {
        inbox += socket.readAll();
        return frames().size() >= count;
      },
      timeoutMs);
  return frames();
}

std::optional<OrderResp> TradeTestClient::awaitReply(qint64 msgId, int timeoutMs) {
  std::optional<OrderResp> found;
  waitUntil(
      [&] {
        inbox += socket.readAll();
        for (const TradeFrame& f : frames()) {
          OrderResp reply;
          if ((f.type == ST_OP_ORDER || f.type == ST_OP_CANCEL) &&
              reply.ParseFromArray(f.body.constData(), int(f.body.size())) && reply.msgid() == msgId)
            found = reply;
        }
        return found.has_value();
      },
      timeoutMs);
  return found;
}

QList<TradeFrame> TradeTestClient::frames() const {
  QList<TradeFrame> out;
  qsizetype offset = 0;
  while (offset + 16 <= inbox.size()) {
    const qsizetype length = qFromBigEndian<quint16>(inbox.constData() + offset);
    if (offset + 16 + length > inbox.size()) break;
    out.append({quint8(inbox[offset + 2]), quint8(inbox[offset + 3]), inbox.mid(offset + 16, length)});
    offset += 16 + length;
  }
  return out;
}

QList<quint8> TradeTestClient::types(int from) const {
  QList<quint8> out;
  const QList<TradeFrame> all = frames();
  for (qsizetype i = from; i < all.size(); ++i) out << all[i].type;
  return out;
}
