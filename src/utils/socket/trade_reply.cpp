/*
 * Turns a reply or a failure into something a page can use, either the decoded body or a text for
 * the user. The body is parsed afresh from the frame at each call and no result is kept.
 */
#include "utils/socket/trade_reply.h"

#include "services/protobuf/trade_message.pb.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/trade_frame_rules.h"
#include "utils/translation/texts.h"

QString TradeReply::failureText() { return TradeFrameRules::kNetworkFailure; }

QString TradeReply::disconnectedText() { return Texts::tr(QStringLiteral("交易连接已断开，正在重新连接，请稍后再试")); }

QString TradeReply::lateAcceptanceText(quint8 type) {
  return type == ST_OP_CANCEL ? Texts::tr(QStringLiteral("结果未知的撤单已被受理，请查看委托列表"))
                              : Texts::tr(QStringLiteral("结果未知的委托已被受理，请查看委托列表"));
}

QString TradeReply::failureMessage() const { return failure == Failure::Dropped ? disconnectedText() : failureText(); }

std::optional<OrderResult> TradeReply::orderResult() const {
  // Checked before the subtraction below, so the length given to the parser cannot go negative. A
  // frame of exactly the header size passes, with an empty body.
  if (!ok() || frame.size() < ByteUtils::kTradeHeaderSize) return std::nullopt;
  OrderResp reply;
  if (!reply.ParseFromArray(frame.constData() + ByteUtils::kTradeHeaderSize,
                            int(frame.size() - ByteUtils::kTradeHeaderSize))) {
    return std::nullopt;
  }
  return OrderResult{reply.msgid(), reply.orderid(), reply.errorcode(),
                     QString::fromUtf8(reply.errormsg().data(), qsizetype(reply.errormsg().size()))};
}
