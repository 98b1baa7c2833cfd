/*
 * Maps one lending-pool security between JSON and a record. The reads run through one reader whose
 * verdict is asked for once at the end, so a security is returned whole or not at all. The writer
 * repeats the same keys in the same order.
 */
#include "services/bean/trade/trade_pool_info.h"

#include "services/bean/common/json_field_reader.h"

std::optional<TradePoolInfo> TradePoolInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  TradePoolInfo p;
  p.stockname = in.requiredText(QStringLiteral("stockname"));
  p.stockcode = in.requiredText(QStringLiteral("stockcode"));
  p.stockid = in.requiredInteger(QStringLiteral("stockid"));
  p.currency = in.requiredText(QStringLiteral("currency"));
  p.totalCredit = in.requiredInteger(QStringLiteral("totalCredit"));
  // No range is checked here, so a negative credit is kept as it comes.
  p.availableCredit = in.requiredInteger(QStringLiteral("availableCredit"));
  p.startdate = in.requiredText(QStringLiteral("startdate"));
  p.enddate = in.requiredText(QStringLiteral("enddate"));
  // The only key with a fallback; the required form would drop securities whose market the server
  // leaves out.
  p.marketcode = in.text(QStringLiteral("marketcode"), QString());
  p.innercode = in.requiredText(QStringLiteral("innercode"));
  if (!in.ok()) return std::nullopt;
  return p;
}

// `selected` is not written, and an absent "marketcode" comes out as "", not as a missing key.
OrderedJsonMap TradePoolInfo::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("stockname"), stockname);
  out.insert(QStringLiteral("stockcode"), stockcode);
  out.insert(QStringLiteral("stockid"), stockid);
  out.insert(QStringLiteral("currency"), currency);
  out.insert(QStringLiteral("totalCredit"), totalCredit);
  out.insert(QStringLiteral("availableCredit"), availableCredit);
  out.insert(QStringLiteral("startdate"), startdate);
  out.insert(QStringLiteral("enddate"), enddate);
  out.insert(QStringLiteral("marketcode"), marketcode);
  out.insert(QStringLiteral("innercode"), innercode);
  return out;
}
