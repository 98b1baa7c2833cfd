/*
 * Reads one order row into a typed record, writes it back under the same keys, and tells by status
 * code whether an order may still be cancelled. One reader serves the whole row and a single check
 * after the last key accepts or rejects it, so a caller gets a complete order or nothing. Writing
 * uses the members as they stand, including those changed after the row was read.
 */
#include "services/bean/trade/entrust_info.h"

#include "services/bean/common/json_field_reader.h"

bool EntrustInfo::isCancelableStatus(const QString& status) {
  // Built on the first call and shared by later ones. The codes are compared as whole texts, so
  // "7" and an empty status are not cancelable. Neither is kCancelPendingStatus ("999"), which
  // keeps a row whose cancel is already on its way from counting as cancelable again.
  static const QStringList kWorking{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                    QStringLiteral("6")};
  return kWorking.contains(status);
}

std::optional<EntrustInfo> EntrustInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  EntrustInfo e;
  e.userId = in.requiredInteger(QStringLiteral("userId"));
  e.orderNo = in.requiredInteger(QStringLiteral("orderNo"));
  e.contractNo = in.requiredText(QStringLiteral("contractNo"));
  e.tradeFlag = in.requiredInteger(QStringLiteral("tradeFlag"));
  e.tradeFlagStr = in.requiredText(QStringLiteral("tradeFlagStr"));
  e.priceType = in.requiredInteger(QStringLiteral("priceType"));
  // The two prices fall back to 0, so a 0 here can mean an absent price as well as a price of 0,
  // and toJson writes 0 for both.
  e.orderPrice = in.number(QStringLiteral("orderPrice"), 0);
  e.avgPrice = in.number(QStringLiteral("avgPrice"), 0);
  // Unlike the prices, the quantities have no fallback: a row without them is refused and does not
  // pass for an order of 0 shares.
  e.orderAmount = in.requiredInteger(QStringLiteral("orderAmount"));
  e.dealAmount = in.requiredInteger(QStringLiteral("dealAmount"));
  e.orderDate = in.requiredText(QStringLiteral("orderDate"));
  e.contractName = in.requiredText(QStringLiteral("contractName"));
  e.currency = in.requiredText(QStringLiteral("currency"));
  // Kept as text although it holds digits, because isCancelableStatus and cancelPending compare it
  // as text.
  e.status = in.requiredText(QStringLiteral("status"));
  e.statusStr = in.requiredText(QStringLiteral("statusStr"));
  e.type = in.requiredInteger(QStringLiteral("type"));
  e.typeStr = in.requiredText(QStringLiteral("typeStr"));
  e.marketType = in.requiredInteger(QStringLiteral("marketType"));
  e.stockId = in.requiredInteger(QStringLiteral("stockId"));
  e.marketCode = in.requiredText(QStringLiteral("marketCode"));
  e.innerCode = in.requiredText(QStringLiteral("innerCode"));
  e.dModifyTime = in.requiredText(QStringLiteral("dModifyTime"));
  e.businessType = in.requiredInteger(QStringLiteral("businessType"));
  e.name = in.text(QStringLiteral("name"), QString());
  // One check for all the reads above; members of a refused row may still hold their initial
  // values, so `e` must not leave before it.
  if (!in.ok()) return std::nullopt;
  return e;
}

// `checked` is left out, yet operator== compares it: a ticked row that is written and read again
// comes back unticked and so unequal to the first.
OrderedJsonMap EntrustInfo::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("userId"), userId);
  out.insert(QStringLiteral("orderNo"), orderNo);
  out.insert(QStringLiteral("contractNo"), contractNo);
  out.insert(QStringLiteral("tradeFlag"), tradeFlag);
  out.insert(QStringLiteral("tradeFlagStr"), tradeFlagStr);
  out.insert(QStringLiteral("priceType"), priceType);
  out.insert(QStringLiteral("orderPrice"), orderPrice);
  out.insert(QStringLiteral("avgPrice"), avgPrice);
  out.insert(QStringLiteral("orderAmount"), orderAmount);
  out.insert(QStringLiteral("dealAmount"), dealAmount);
  out.insert(QStringLiteral("orderDate"), orderDate);
  out.insert(QStringLiteral("contractName"), contractName);
  out.insert(QStringLiteral("currency"), currency);
  out.insert(QStringLiteral("status"), status);
  out.insert(QStringLiteral("statusStr"), statusStr);
  out.insert(QStringLiteral("type"), type);
  out.insert(QStringLiteral("typeStr"), typeStr);
  out.insert(QStringLiteral("marketType"), marketType);
  out.insert(QStringLiteral("stockId"), stockId);
  out.insert(QStringLiteral("marketCode"), marketCode);
  out.insert(QStringLiteral("innerCode"), innerCode);
  out.insert(QStringLiteral("dModifyTime"), dModifyTime);
  out.insert(QStringLiteral("businessType"), businessType);
  out.insert(QStringLiteral("name"), name);
  return out;
}
