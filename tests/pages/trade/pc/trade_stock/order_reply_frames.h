#pragma once

#include "services/protobuf/trade_message.pb.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/trade_reply.h"

#include <QString>

// What the trade socket hands an order's sender, made by hand.
namespace OrderReplyFrames {

// The reply frame of an order or cancel: the header, then OrderResp.
inline TradeReply replyOf(int errorCode, const QString& errorMsg = QString()) {
  OrderResp body;
  body.set_errorcode(errorCode);
  body.set_errormsg(errorMsg.toStdString());
  const std::string bytes = body.SerializeAsString();
  TradeReply reply;
  reply.frame = QByteArray(ByteUtils::kTradeHeaderSize, '\0') + QByteArray(bytes.data(), qsizetype(bytes.size()));
  return reply;
}

inline TradeReply failed(TradeReply::Failure failure) { return TradeReply{failure, {}}; }

// A reply frame whose body is no OrderResp: the request was written, what
// came back cannot be read.
inline TradeReply undecodable() {
  return TradeReply{TradeReply::Failure::None,
                    QByteArray(ByteUtils::kTradeHeaderSize, '\0') + QByteArray("\xff\xff\xff", 3)};
}

}  // namespace OrderReplyFrames
