#include "utils/socket/trade_reply.h"

#include "services/protobuf/trade_message.pb.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/trade_frame_rules.h"

QString TradeReply::failureText() { return TradeFrameRules::kNetworkFailure; }

std::optional<OrderResult> TradeReply::orderResult() const {
  if (!ok() || frame.size() < ByteUtils::kTradeHeaderSize) return std::nullopt;
  OrderResp reply;
  if (!reply.ParseFromArray(frame.constData() + ByteUtils::kTradeHeaderSize,
                            int(frame.size() - ByteUtils::kTradeHeaderSize))) {
    return std::nullopt;
  }
  return OrderResult{reply.msgid(), reply.orderid(), reply.errorcode(),
                     QString::fromUtf8(reply.errormsg().data(), qsizetype(reply.errormsg().size()))};
}
