#include "pages/trade/pc/trade_stock/order_answer.h"

#include "utils/translation/texts.h"

OrderAnswer OrderAnswer::of(const TradeReply& reply) {
  switch (reply.failure) {
    case TradeReply::Failure::None: break;
    case TradeReply::Failure::TimedOut: return {Kind::Unknown, unknownText()};
    case TradeReply::Failure::Closed:
    case TradeReply::Failure::Dropped:
    case TradeReply::Failure::Refused:
      // The request never reached the server, or the connection went before it answered.
      return {Kind::Refused, reply.failureMessage()};
  }
  const std::optional<OrderResult> result = reply.orderResult();
  if (!result) return {Kind::Unknown, unknownText()};
  if (result->errorCode != 0) return {Kind::Refused, result->errorMsg};
  return {Kind::Accepted, QString()};
}

QString OrderAnswer::unknownText() { return Texts::tr(QStringLiteral("委托结果未知，请查看委托列表")); }
