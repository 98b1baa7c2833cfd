/*
 * Turns a cancellation record into a framed CancelReq; both ways of building it end in
 * parseWithMsgId, parse() drawing the id from the source given at construction.
 */
#include "utils/socket/stock_cancel_order_send_data.h"

#include "services/protobuf/trade_message.pb.h"
#include "utils/socket/byte_utils.h"

StockCancelOrderSendData::StockCancelOrderSendData(StockCancelOrderInfo cancelInfo, MsgIdSource msgIds)
    : cancelInfo_(cancelInfo), msgIds_(std::move(msgIds)) {}

QByteArray StockCancelOrderSendData::parse() const { return parseWithMsgId(msgIds_()); }

QByteArray StockCancelOrderSendData::parseWithMsgId(qint64 msgId) const {
  CancelReq request;
  request.set_msgid(msgId);
  request.set_unitid(cancelInfo_.userId);
  request.set_orderid(cancelInfo_.orderNo);
  request.set_operatorno(cancelInfo_.userId);
  request.set_canceltype(2);
  request.set_trademode(1);
  request.set_userid(cancelInfo_.userId);
  // An empty array stands for "no frame"; SocketManager::sendMessage tests for it and answers
  // Refused.
  return ByteUtils::packageData(ST_OP_CANCEL, request).value_or(QByteArray());
}

QString StockCancelOrderSendData::describe() const {
  return QStringLiteral("CancelReq{orderId: %1}").arg(cancelInfo_.orderNo);
}
