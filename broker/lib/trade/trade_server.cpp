/*
 * Holds what the trade connections share: the attached handlers, the scripts that alter replies
 * and the records of what clients sent. Handlers consult the scripts while answering each request.
 * Pushes go the other way, framed once and written to every handler or only to those logged in as
 * one user.
 */
#include "trade/trade_server.h"

#include "crypto/frame_checksum.h"
#include "socket_connection.h"
#include "trade/trade_connection_handler.h"

#include <QtEndian>

#include <algorithm>

void TradeServer::setOrderReply(int errorCode, const QString& errorMsg) { orderReply_ = Scripted{errorCode, errorMsg}; }

void TradeServer::refuseNth(Request kind, int n, int errorCode, const QString& errorMsg) {
  refusals_.append({kind, n, 0, 0, {errorCode, errorMsg}});
}

void TradeServer::refuseStock(qint64 stockId, int errorCode, const QString& errorMsg) {
  refusals_.append({Request::Order, 0, stockId, 0, {errorCode, errorMsg}});
}

void TradeServer::refuseOrderNo(qint64 orderNo, int errorCode, const QString& errorMsg) {
  refusals_.append({Request::Cancel, 0, 0, orderNo, {errorCode, errorMsg}});
}

void TradeServer::refuseQuantity(qint64 quantity, int errorCode, const QString& errorMsg) {
  refusals_.append({Request::Order, 0, 0, 0, {errorCode, errorMsg}, quantity});
}

std::optional<TradeServer::Scripted> TradeServer::scripted(Request kind, int ordinal, qint64 stockId, qint64 orderNo,
                                                           qint64 quantity) const {
  // The first matching refusal in the order added wins. One with nth above 0 looks at the ordinal
  // alone; the others match on a non-zero stock, order number or quantity. Without a match
  // orderReply_ decides, and if that is unset the engine does.
  for (const Refusal& r : refusals_) {
    if (r.kind != kind) continue;
    const bool matches = r.nth > 0
                             ? r.nth == ordinal
                             : (r.stockId != 0 && r.stockId == stockId) || (r.orderNo != 0 && r.orderNo == orderNo) ||
                                   (r.quantity != 0 && r.quantity == quantity);
    if (matches) return r.answer;
  }
  return orderReply_;
}

void TradeServer::keepReply(SocketConnection* connection, const QByteArray& frame) {
  held_.append({QPointer<SocketConnection>(connection), frame});
}

int TradeServer::releaseReplies(bool reversed) {
  // Empties the list before writing, so a reply kept meanwhile waits for the next release. Replies
  // whose connection is gone are skipped and not counted.
  QList<HeldReply> replies = std::exchange(held_, {});
  if (reversed) std::reverse(replies.begin(), replies.end());
  int written = 0;
  for (const HeldReply& reply : replies)
    if (reply.connection && reply.connection->write(reply.frame)) ++written;
  return written;
}

bool TradeServer::dropsReply(Request kind, int ordinal) const { return drops_.contains(std::pair{kind, ordinal}); }

void TradeServer::setReplyStatus(quint8 type, quint8 status, int times) {
  replyStatuses_.insert(type, ScriptedStatus{status, times});
}

quint8 TradeServer::replyStatus(quint8 type) {
  auto it = replyStatuses_.find(type);
  if (it == replyStatuses_.end()) return 0;
  const quint8 status = it->status;
  // With times 2 the status is returned twice and then removed, after which the type is back to 0;
  // with times 0 it stays.
  if (it->times > 0 && --it->times == 0) replyStatuses_.erase(it);
  return status;
}

int TradeServer::push(quint8 type, const QByteArray& body, quint8 status) {
  return writeRaw(frame(type, status, body));
}

int TradeServer::pushOrder(const OrderInfo& order, quint8 status) {
  return push(ST_MSG_ORDER, QByteArray::fromStdString(order.SerializeAsString()), status);
}

int TradeServer::pushRqChange(const RqChangeMsg& change, quint8 status) {
  return push(ST_MSG_RQ_CHANGE, QByteArray::fromStdString(change.SerializeAsString()), status);
}

int TradeServer::pushTo(qint64 userId, quint8 type, const QByteArray& body) {
  const QByteArray bytes = frame(type, 0, body);
  int written = 0;
  // Walks a copy, as a handler may detach during a write. A connection without an accepted login
  // has no user and never matches.
  for (TradeConnectionHandler* handler : QList(handlers_))
    if (handler->userId() == userId) written += handler->write(bytes) ? 1 : 0;
  return written;
}

int TradeServer::writeRaw(const QByteArray& bytes) {
  int written = 0;
  for (TradeConnectionHandler* handler : QList(handlers_)) written += handler->write(bytes) ? 1 : 0;
  return written;
}

int TradeServer::closeAll() {
  const QList<TradeConnectionHandler*> handlers = handlers_;
  for (TradeConnectionHandler* handler : handlers) handler->close();
  return int(handlers.size());
}

QByteArray TradeServer::frame(quint8 type, quint8 status, const QByteArray& body) {
  QByteArray out(16, '\0');
  auto* header = reinterpret_cast<uchar*>(out.data());
  // The size field has 16 bits, so a body may not exceed 65535 bytes; 300 bytes are written as 01
  // 2C. An empty body carries checksum 0.
  qToBigEndian<quint16>(quint16(body.size()), header);
  header[2] = type;
  header[3] = status;
  qToBigEndian<quint32>(body.isEmpty() ? 0 : FrameChecksum::of(body), header + 12);
  return out + body;
}

void TradeServer::clearRecords() {
  protocolErrors.clear();
  logins.clear();
  // Request ordinals come from the sizes of these lists, so they start again at 1, while the
  // scripts stay in force.
  orders.clear();
  cancels.clear();
  heartbeats = 0;
}
