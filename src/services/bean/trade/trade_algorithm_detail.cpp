/*
 * Maps one algorithmic order between JSON and a record whose members can be unset. Reading keeps
 * an absent value apart from an empty text, and writing turns the unset members back into null, so
 * that difference survives a round trip. The inserts follow the order of the reads.
 */
#include "services/bean/trade/trade_algorithm_detail.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<TradeAlgorithmDetail> TradeAlgorithmDetail::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  TradeAlgorithmDetail d;
  // Called without a fallback, the reader's methods give optionals, so a missing "id" leaves the
  // member unset instead of making it 0, which could pass for a real id.
  d.id = in.integer(QStringLiteral("id"));
  d.uid = in.integer(QStringLiteral("uid"));
  d.algoName = in.text(QStringLiteral("algoName"));
  d.name = in.text(QStringLiteral("name"));
  d.code = in.text(QStringLiteral("code"));
  // The fallback makes this a plain text: missing and null both become "", and the difference
  // between them is lost.
  d.innerCode = in.text(QStringLiteral("innerCode"), QString());
  // Price and quantity are text here: "12.5" is kept as sent, while the JSON number 12.5 is
  // another type and makes the whole order unreadable.
  d.price = in.text(QStringLiteral("price"));
  d.num = in.text(QStringLiteral("num"));
  d.tradeType = in.integer(QStringLiteral("tradeType"));
  d.tradeTypeName = in.text(QStringLiteral("tradeTypeName"));
  d.startTime = in.text(QStringLiteral("startTime"));
  d.endTime = in.text(QStringLiteral("endTime"));
  d.weiTuoRate = in.text(QStringLiteral("weiTuoRate"));
  d.cengJiaoRate = in.text(QStringLiteral("cengJiaoRate"));
  d.status = in.text(QStringLiteral("status"));
  d.statusName = in.text(QStringLiteral("statusName"));
  d.priceTypeName = in.text(QStringLiteral("priceTypeName"));
  d.createTime = in.text(QStringLiteral("createTime"));
  d.mark = in.text(QStringLiteral("mark"));
  d.trigger_condition = in.text(QStringLiteral("trigger_condition"));
  d.trigger_price = in.text(QStringLiteral("trigger_price"));
  // Absent keys get this far without harm; a value of the wrong type in one key is enough to
  // discard the order.
  if (!in.ok()) return std::nullopt;
  return d;
}

// `selected` is left out because it is display state, so an order written and read again comes
// back unselected.
OrderedJsonMap TradeAlgorithmDetail::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("id"), jsonOrNull(id));
  out.insert(QStringLiteral("uid"), jsonOrNull(uid));
  out.insert(QStringLiteral("algoName"), jsonOrNull(algoName));
  out.insert(QStringLiteral("name"), jsonOrNull(name));
  out.insert(QStringLiteral("code"), jsonOrNull(code));
  // Inserted directly, as it is never unset: an order read with a null "innerCode" is written with
  // "".
  out.insert(QStringLiteral("innerCode"), innerCode);
  out.insert(QStringLiteral("price"), jsonOrNull(price));
  out.insert(QStringLiteral("num"), jsonOrNull(num));
  out.insert(QStringLiteral("tradeType"), jsonOrNull(tradeType));
  out.insert(QStringLiteral("tradeTypeName"), jsonOrNull(tradeTypeName));
  out.insert(QStringLiteral("startTime"), jsonOrNull(startTime));
  out.insert(QStringLiteral("endTime"), jsonOrNull(endTime));
  out.insert(QStringLiteral("weiTuoRate"), jsonOrNull(weiTuoRate));
  out.insert(QStringLiteral("cengJiaoRate"), jsonOrNull(cengJiaoRate));
  out.insert(QStringLiteral("status"), jsonOrNull(status));
  out.insert(QStringLiteral("statusName"), jsonOrNull(statusName));
  out.insert(QStringLiteral("priceTypeName"), jsonOrNull(priceTypeName));
  out.insert(QStringLiteral("createTime"), jsonOrNull(createTime));
  out.insert(QStringLiteral("mark"), jsonOrNull(mark));
  out.insert(QStringLiteral("trigger_condition"), jsonOrNull(trigger_condition));
  out.insert(QStringLiteral("trigger_price"), jsonOrNull(trigger_price));
  return out;
}
