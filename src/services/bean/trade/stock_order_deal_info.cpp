/*
 * Turns one deal between its JSON object form and a typed record. Both entry points wrap their
 * input in a reader and hand it to one template, so the decoded reply and the raw reply text obey
 * the same key rules. The writer uses the same keys in the same order as the reads, so a key
 * renamed on one side must be renamed on the other.
 */
#include "services/bean/trade/stock_order_deal_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/common/json_text_field_reader.h"

namespace {

// One set of rules for both readers: the decoded reply's and the reply text's.
template <class In>
std::optional<StockOrderDealInfo> readStockOrderDeal(In& in) {
  // The template compiles only while both reader classes offer the calls made here under the same
  // names, so a new kind of read has to exist in both.
  StockOrderDealInfo d;
  d.dealNo = in.requiredInteger(QStringLiteral("dealNo"));
  d.contractNo = in.requiredText(QStringLiteral("contractNo"));
  d.tradeFlag = in.requiredInteger(QStringLiteral("tradeFlag"));
  d.tradeFlagStr = in.requiredText(QStringLiteral("tradeFlagStr"));
  d.tradeNums = in.requiredInteger(QStringLiteral("tradeNums"));
  d.sxf = in.requiredNumber(QStringLiteral("sxf"));
  d.tradePrice = in.requiredNumber(QStringLiteral("tradePrice"));
  d.yk = in.requiredNumber(QStringLiteral("yk"));
  d.tradeTime = in.requiredText(QStringLiteral("tradeTime"));
  d.contractName = in.requiredText(QStringLiteral("contractName"));
  d.currency = in.requiredText(QStringLiteral("currency"));
  d.marketCode = in.requiredText(QStringLiteral("marketCode"));
  d.marketType = in.requiredInteger(QStringLiteral("marketType"));
  d.stockId = in.requiredInteger(QStringLiteral("stockId"));
  d.innerCode = in.requiredText(QStringLiteral("innerCode"));
  // The one key with a fallback: a deal without "name" is still returned, with an empty name,
  // while one without "sxf" is dropped.
  d.name = in.text(QStringLiteral("name"), QString());
  // One check after the last read covers all the keys, and a partly filled `d` never reaches the
  // caller.
  if (!in.ok()) return std::nullopt;
  return d;
}

}  // namespace

std::optional<StockOrderDealInfo> StockOrderDealInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  return readStockOrderDeal(in);
}

// The reader belongs to the caller and is used in place, whereas fromJson makes its own for the
// one object.
std::optional<StockOrderDealInfo> StockOrderDealInfo::fromText(JsonTextFieldReader& in) {
  return readStockOrderDeal(in);
}

OrderedJsonMap StockOrderDealInfo::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("dealNo"), dealNo);
  out.insert(QStringLiteral("contractNo"), contractNo);
  out.insert(QStringLiteral("tradeFlag"), tradeFlag);
  out.insert(QStringLiteral("tradeFlagStr"), tradeFlagStr);
  out.insert(QStringLiteral("tradeNums"), tradeNums);
  out.insert(QStringLiteral("sxf"), sxf);
  out.insert(QStringLiteral("tradePrice"), tradePrice);
  out.insert(QStringLiteral("yk"), yk);
  out.insert(QStringLiteral("tradeTime"), tradeTime);
  out.insert(QStringLiteral("contractName"), contractName);
  out.insert(QStringLiteral("currency"), currency);
  out.insert(QStringLiteral("marketCode"), marketCode);
  out.insert(QStringLiteral("marketType"), marketType);
  out.insert(QStringLiteral("stockId"), stockId);
  out.insert(QStringLiteral("innerCode"), innerCode);
  // Written even when empty, so a deal read without "name" gains the key on the way out.
  out.insert(QStringLiteral("name"), name);
  return out;
}
