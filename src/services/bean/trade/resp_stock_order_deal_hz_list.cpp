#include "services/bean/trade/resp_stock_order_deal_hz_list.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/common/json_text_field_reader.h"
#include "services/bean/login/json_field_writer.h"

namespace {

// One set of rules for both readers: the decoded reply's and the reply text's.
template <class In>
std::optional<RespStockOrderDealHZList> readStockOrderDealSummaryReply(In& in) {
  RespStockOrderDealHZList out;
  out.code = in.code(QStringLiteral("code")).value_or(QString());
  out.msg = in.text(QStringLiteral("msg")).value_or(QString());
  // A null list is an empty one; a missing list is a broken reply.
  if (!in.contains(QStringLiteral("data"))) return std::nullopt;
  out.data = in.template list<StockOrderDealHZInfo>(QStringLiteral("data"));
  if (!in.ok()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<RespStockOrderDealHZList> RespStockOrderDealHZList::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  return readStockOrderDealSummaryReply(in);
}

std::optional<RespStockOrderDealHZList> RespStockOrderDealHZList::fromText(JsonTextFieldReader& in) {
  return readStockOrderDealSummaryReply(in);
}

OrderedJsonMap RespStockOrderDealHZList::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("code"), code);
  out.insert(QStringLiteral("data"), jsonList(data));
  out.insert(QStringLiteral("msg"), msg);
  return out;
}
