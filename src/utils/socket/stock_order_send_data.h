#pragma once

#include "services/bean/socket/stock_order_info.h"
#include "utils/socket/i_sendable.h"
#include "utils/socket/msg_id_source.h"

// A stock order: an ST_OP_ORDER frame carrying `OrderReq` built from the
// record, with priceType 2 and tradeMode 1; agentAccount and algorithmId
// stay absent.
class StockOrderSendData : public ISendable {
 public:
  explicit StockOrderSendData(StockOrderInfo orderInfo, MsgIdSource msgIds = defaultMsgIdSource());

  // Draws a new message id for every frame.
  QByteArray parse() const override;
  bool carriesMsgId() const override { return true; }
  QByteArray parseWithMsgId(qint64 msgId) const override;
  QString describe() const override;

  const StockOrderInfo& orderInfo() const { return orderInfo_; }

 private:
  StockOrderInfo orderInfo_;
  MsgIdSource msgIds_;
};
