#pragma once

#include "services/bean/socket/stock_cancel_order_info.h"
#include "utils/socket/i_sendable.h"
#include "utils/socket/msg_id_source.h"

// An order cancellation: an ST_OP_CANCEL frame carrying `CancelReq` with the
// user id as unit, operator and user, cancelType 2 and tradeMode 1;
// agentAccount and internalCancel stay absent.
class StockCancelOrderSendData : public ISendable {
 public:
  explicit StockCancelOrderSendData(StockCancelOrderInfo cancelInfo, MsgIdSource msgIds = defaultMsgIdSource());

  QByteArray parse() const override;
  bool carriesMsgId() const override { return true; }
  QByteArray parseWithMsgId(qint64 msgId) const override;
  QString describe() const override;

  const StockCancelOrderInfo& cancelInfo() const { return cancelInfo_; }

 private:
  StockCancelOrderInfo cancelInfo_;
  MsgIdSource msgIds_;
};
