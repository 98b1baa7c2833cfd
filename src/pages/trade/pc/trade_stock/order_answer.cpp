/*
 * Sorts the reply to an order or cancel into accepted, refused or unknown, and picks the text to
 * show with it.
 */
#include "pages/trade/pc/trade_stock/order_answer.h"

#include "utils/translation/texts.h"

OrderAnswer OrderAnswer::of(const TradeReply& reply, Request request) {
  // This test has to come first, or a request that may have reached the server could fall through
  // to the refusal below.
  if (reply.outcomeUnknown()) return {Kind::Unknown, unknownText(request)};
  // Never written: the connection was down, or the request could not be framed.
  if (!reply.ok()) return {Kind::Refused, reply.failureMessage()};
  const std::optional<OrderResult> result = reply.orderResult();
  if (!result) return {Kind::Unknown, unknownText(request)};
  if (result->errorCode != 0) return {Kind::Refused, result->errorMsg};
  // An accepted answer carries no text; orderText() supplies the success message itself.
  return {Kind::Accepted, QString()};
}

QString OrderAnswer::orderText() const { return accepted() ? Texts::tr(QStringLiteral("委托请求成功")) : text; }

QString OrderAnswer::unknownText(Request request) {
  return request == Request::Cancel ? Texts::tr(QStringLiteral("撤单结果未知，请查看委托列表"))
                                    : Texts::tr(QStringLiteral("委托结果未知，请查看委托列表"));
}
