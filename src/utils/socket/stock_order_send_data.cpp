/*
 * Turns an order record into a framed OrderReq, under an id drawn from its own source or one the
 * caller supplies.
 */
#include "utils/socket/stock_order_send_data.h"

#include "services/protobuf/trade_message.pb.h"
#include "utils/socket/byte_utils.h"

StockOrderSendData::StockOrderSendData(StockOrderInfo orderInfo, MsgIdSource msgIds)
    : orderInfo_(orderInfo), msgIds_(std::move(msgIds)) {}

QByteArray StockOrderSendData::parse() const { return parseWithMsgId(msgIds_()); }

// SocketManager supplies the id for a send with a handler, so that the reply's msgid can be
// matched to the waiting request.
QByteArray StockOrderSendData::parseWithMsgId(qint64 msgId) const {
  OrderReq request;
  request.set_msgid(msgId);
  request.set_unitid(orderInfo_.unitId);
  request.set_stockid(orderInfo_.stockId);
  request.set_orderdirection(orderInfo_.orderDirection);
  request.set_orderqty(orderInfo_.orderQty);
  request.set_pricetype(2);
  request.set_orderprice(orderInfo_.orderPrice);
  request.set_operatorno(orderInfo_.operatorNo);
  request.set_ordertype(orderInfo_.orderType);
  request.set_trademode(1);
  request.set_userid(orderInfo_.userId);
  // No frame becomes an empty array, which sendMessage reports as Refused without writing
  // anything.
  return ByteUtils::packageData(ST_OP_ORDER, request).value_or(QByteArray());
}

QString StockOrderSendData::describe() const {
  // Each arg() fills the lowest-numbered marker left, so the calls must follow the order of the
  // names in the text.
  return QStringLiteral(
             "OrderReq{unitId: %1, stockId: %2, orderDirection: %3, orderQty: %4, orderPrice: %5, "
             "orderType: %6}")
      .arg(orderInfo_.unitId)
      .arg(orderInfo_.stockId)
      .arg(orderInfo_.orderDirection)
      .arg(orderInfo_.orderQty)
      .arg(orderInfo_.orderPrice)
      .arg(orderInfo_.orderType);
}
