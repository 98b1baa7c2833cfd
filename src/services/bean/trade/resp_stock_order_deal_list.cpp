/*
 * Reads the deal history reply, either from a decoded JSON object or from the reply's text, and
 * writes it back. Both entry points pass their reader to one template, so a rule changed there
 * holds for both forms.
 */
#include "services/bean/trade/resp_stock_order_deal_list.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/common/json_text_field_reader.h"
#include "services/bean/login/json_field_writer.h"

namespace {

// One set of rules for both readers: the decoded reply's and the reply text's.
template <class In>
std::optional<RespStockOrderDealList> readStockOrderDealListReply(In& in) {
  // Any reader type works here that offers code, text, requiredList and ok with matching results.
  RespStockOrderDealList out;
  out.code = in.code(QStringLiteral("code")).value_or(QString());
  out.msg = in.text(QStringLiteral("msg")).value_or(QString());
  // The type of `in` depends on the template argument, so the word `template` is needed for the
  // compiler to take `<` as the start of an argument list.
  out.data = in.template requiredList<StockOrderDealInfo>(QStringLiteral("data"));
  // An absent "code" or "msg" has become an empty text by now and does not refuse the reply; a
  // broken list does.
  if (!in.ok()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<RespStockOrderDealList> RespStockOrderDealList::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  return readStockOrderDealListReply(in);
}

std::optional<RespStockOrderDealList> RespStockOrderDealList::fromText(JsonTextFieldReader& in) {
  return readStockOrderDealListReply(in);
}

OrderedJsonMap RespStockOrderDealList::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("code"), code);
  out.insert(QStringLiteral("data"), jsonList(data));
  out.insert(QStringLiteral("msg"), msg);
  return out;
}
