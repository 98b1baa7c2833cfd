/*
 * Sends orders through the client's socket manager and records, for each, when it was answered and
 * in what words. send() returns at once with an index; the reply callback fills in that entry
 * later.
 */
#include "sent_orders.h"

#include "check_run.h"

#include "services/bean/socket/stock_order_info.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/stock_order_send_data.h"
#include "utils/socket/trade_reply.h"

namespace {

// The order matters: an unknown outcome and a dropped request are picked out before the general
// failure, which would otherwise hide them.
QString answerOf(const TradeReply& reply) {
  if (reply.outcomeUnknown()) return QStringLiteral("unknown");
  if (reply.failure == TradeReply::Failure::Dropped) return QStringLiteral("not sent");
  if (!reply.ok()) return QStringLiteral("failed");
  return reply.orderResult() && reply.orderResult()->errorCode == 0 ? QStringLiteral("accepted")
                                                                    : QStringLiteral("refused");
}

}  // namespace

qsizetype SentOrders::send(int quantity, const QString& label) {
  SentOrder order;
  order.quantity = quantity;
  order.label = label;
  order.sentMs = CheckRun::now();
  orders_.push_back(order);
  const qsizetype index = orders_.size() - 1;
  StockOrderInfo info;
  info.stockId = 700;
  info.orderQty = quantity;
  info.orderPrice = 1.0;
  info.userId = info.unitId = info.operatorNo = userId_;
  // Captures the index, not a reference, because a later send() may grow the list and move its
  // entries.
  SocketManager::instance().sendMessage(StockOrderSendData(info), this, [this, index](const TradeReply& reply) {
    SentOrder& o = orders_[index];
    o.answeredMs = CheckRun::now();
    o.answer = answerOf(reply);
    o.givenUp = reply.outcomeUnknown() || reply.failure == TradeReply::Failure::Dropped;
  });
  return index;
}
