/*
 * Converts a stock position between JSON and the record. Reading is strict about the keys that
 * identify and classify a holding and lenient about most amounts, which fall back to 0. Writing
 * covers the members that were read, except beginCount, and leaves out the values computed later.
 */
#include "services/bean/position/stock_position_info.h"

#include "services/bean/common/json_field_reader.h"

// The computed members and the selected flag are not touched here, so a freshly parsed record has
// them at 0 and false; a caller replacing an older record must carry them over or compute them
// again.
std::optional<StockPositionInfo> StockPositionInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  StockPositionInfo p;
  p.no = in.requiredText(QStringLiteral("no"));
  p.contractNo = in.requiredText(QStringLiteral("contractNo"));
  p.contractName = in.requiredText(QStringLiteral("contractName"));
  p.openType = in.requiredInteger(QStringLiteral("openType"));
  p.openTypeStr = in.requiredText(QStringLiteral("openTypeStr"));
  // With the default, an absent price cannot be told apart from a real 0 afterwards.
  p.currentPrice = in.number(QStringLiteral("currentPrice"), 0);
  p.rangeNum = in.number(QStringLiteral("rangeNum"), 0);
  // Unlike the other decimal amounts, this one has no default: a position without it is rejected.
  p.num = in.requiredNumber(QStringLiteral("num"));
  p.currency = in.requiredText(QStringLiteral("currency"));
  p.avgPrice = in.number(QStringLiteral("avgPrice"), 0);
  p.holdCount = in.integer(QStringLiteral("holdCount"), 0);
  p.holdYk = in.number(QStringLiteral("holdYk"), 0);
  p.availableCount = in.requiredInteger(QStringLiteral("availableCount"));
  p.marketCode = in.requiredText(QStringLiteral("marketCode"));
  p.totalValue = in.number(QStringLiteral("totalValue"), 0);
  p.stockId = in.requiredInteger(QStringLiteral("stockId"));
  p.type = in.requiredInteger(QStringLiteral("type"));
  p.innerCode = in.requiredText(QStringLiteral("innerCode"));
  p.hkdTotalValue = in.number(QStringLiteral("hkdTotalValue"), 0);
  p.stockType = in.requiredInteger(QStringLiteral("stockType"));
  p.marginRate = in.number(QStringLiteral("marginRate"), 0);
  // The one text that may be absent; the others read here are required.
  p.name = in.text(QStringLiteral("name"), QString());
  p.beginCount = in.integer(QStringLiteral("beginCount"), 0);
  p.lastprice = in.number(QStringLiteral("lastprice"), 0);
  p.todaybuyvalue = in.number(QStringLiteral("todaybuyvalue"), 0);
  if (!in.ok()) return std::nullopt;
  return p;
}

// Required keys are written from the record without conditions, and defaults come out as real
// values: a position read without avgPrice is written with avgPrice 0. Reading the output back can
// give an unequal record, because the defaulted comparison covers every member: a beginCount of 5
// returns as 0, and computed values are reset.
OrderedJsonMap StockPositionInfo::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("no"), no);
  out.insert(QStringLiteral("contractNo"), contractNo);
  out.insert(QStringLiteral("contractName"), contractName);
  out.insert(QStringLiteral("openType"), openType);
  out.insert(QStringLiteral("openTypeStr"), openTypeStr);
  out.insert(QStringLiteral("currentPrice"), currentPrice);
  out.insert(QStringLiteral("rangeNum"), rangeNum);
  out.insert(QStringLiteral("num"), num);
  out.insert(QStringLiteral("currency"), currency);
  out.insert(QStringLiteral("avgPrice"), avgPrice);
  out.insert(QStringLiteral("holdCount"), holdCount);
  out.insert(QStringLiteral("holdYk"), holdYk);
  out.insert(QStringLiteral("availableCount"), availableCount);
  out.insert(QStringLiteral("marketCode"), marketCode);
  out.insert(QStringLiteral("totalValue"), totalValue);
  out.insert(QStringLiteral("stockId"), stockId);
  out.insert(QStringLiteral("type"), type);
  out.insert(QStringLiteral("innerCode"), innerCode);
  out.insert(QStringLiteral("hkdTotalValue"), hkdTotalValue);
  out.insert(QStringLiteral("stockType"), stockType);
  out.insert(QStringLiteral("marginRate"), marginRate);
  out.insert(QStringLiteral("name"), name);
  out.insert(QStringLiteral("lastprice"), lastprice);
  out.insert(QStringLiteral("todaybuyvalue"), todaybuyvalue);
  return out;
}
