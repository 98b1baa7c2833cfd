/*
 * Converts one snapshot entry between its JSON object and TickInfo. Reading pulls the keys one by
 * one through a shared JsonFieldReader, whose failure state is checked only at the end; the filled
 * record is what StockInfo::copySnapshot takes its quote from. Writing inserts the members one at
 * a time instead of using an initializer list, because one key is conditional, and the price and
 * quantity lists first pass through the helpers below.
 */
#include "services/bean/market/tick_info.h"

#include "services/bean/common/json_field_reader.h"

namespace {

// Wraps each element in an OrderedJsonValue and then the whole list in another, keeping the order.
// {10.5, 10.4} becomes an array of two numbers, and an empty list becomes an empty array, so the
// key still appears in the output.
template <class T>
OrderedJsonValue valueList(const QList<T>& values) {
  QList<OrderedJsonValue> out;
  out.reserve(values.size());
  for (const T& v : values) out.append(OrderedJsonValue(v));
  return OrderedJsonValue(out);
}

// Prices go out as doubles and quantities as qint64; the named wrappers keep the two element types
// apart at the call sites.
OrderedJsonValue numberList(const QList<double>& values) { return valueList(values); }
OrderedJsonValue integerList(const QList<qint64>& values) { return valueList(values); }

}  // namespace

std::optional<TickInfo> TickInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  TickInfo out;
  // These two texts have no fallback: without them the entry is rejected even if every price is
  // present.
  out.ContractNo1 = in.requiredText(QStringLiteral("ContractNo1"));
  out.TAPIDTSTAMP = in.requiredText(QStringLiteral("TAPIDTSTAMP"));
  out.QOpeningPrice = in.number(QStringLiteral("QOpeningPrice"), 0);
  out.QLastPrice = in.number(QStringLiteral("QLastPrice"), 0);
  out.QHighPrice = in.number(QStringLiteral("QHighPrice"), 0);
  out.QLowPrice = in.number(QStringLiteral("QLowPrice"), 0);
  // Read as a double, unlike the quantity lists below, so whole numbers are exact only up to 2^53.
  out.QTotalQty = in.number(QStringLiteral("QTotalQty"), 0);
  out.QTotalTurnover = in.number(QStringLiteral("QTotalTurnover"), 0);
  out.QAveragePrice = in.number(QStringLiteral("QAveragePrice"), 0);
  out.QBidPrice = in.numbers(QStringLiteral("QBidPrice"));
  out.QBidQty = in.integers(QStringLiteral("QBidQty"));
  out.QAskPrice = in.numbers(QStringLiteral("QAskPrice"));
  out.QAskQty = in.integers(QStringLiteral("QAskQty"));
  out.QChangeRate = in.number(QStringLiteral("QChangeRate"), 0);
  out.QChangeValue = in.number(QStringLiteral("QChangeValue"), 0);
  out.QPreClosingPrice = in.number(QStringLiteral("QPreClosingPrice"), 0);
  out.QTurnoverRatio = in.number(QStringLiteral("QTurnoverRatio"), 0);
  out.QAmplitude = in.number(QStringLiteral("QAmplitude"), 0);
  out.QPeRate = in.number(QStringLiteral("QPeRate"), 0);
  out.QDynPbRate = in.number(QStringLiteral("QDynPbRate"), 0);
  out.QVolRatio = in.number(QStringLiteral("QVolRatio"), 0);
  out.QLastQty = in.number(QStringLiteral("QLastQty"), 0);
  out.QCirculationAmount = in.number(QStringLiteral("QCirculationAmount"), 0);
  out.QTotalShares = in.number(QStringLiteral("QTotalShares"), 0);
  out.QMarketValue = in.number(QStringLiteral("QMarketValue"), 0);
  out.QMoneyType = in.text(QStringLiteral("QMoneyType"), QString());
  // Called without a default, so the result is an optional: a rate of 0 in the JSON is kept as 0,
  // while a missing key leaves the member empty. Passing 0 like the neighbours would merge the two
  // cases.
  out.QEntrustRate = in.number(QStringLiteral("QEntrustRate"));
  out.QLimitUpPrice = in.number(QStringLiteral("QLimitUpPrice"), 0);
  out.QLimitDownPrice = in.number(QStringLiteral("QLimitDownPrice"), 0);
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap TickInfo::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("ContractNo1"), ContractNo1);
  out.insert(QStringLiteral("TAPIDTSTAMP"), TAPIDTSTAMP);
  out.insert(QStringLiteral("QOpeningPrice"), QOpeningPrice);
  out.insert(QStringLiteral("QLastPrice"), QLastPrice);
  out.insert(QStringLiteral("QHighPrice"), QHighPrice);
  out.insert(QStringLiteral("QLowPrice"), QLowPrice);
  out.insert(QStringLiteral("QTotalQty"), QTotalQty);
  out.insert(QStringLiteral("QTotalTurnover"), QTotalTurnover);
  out.insert(QStringLiteral("QAveragePrice"), QAveragePrice);
  out.insert(QStringLiteral("QBidPrice"), numberList(QBidPrice));
  out.insert(QStringLiteral("QBidQty"), integerList(QBidQty));
  out.insert(QStringLiteral("QAskPrice"), numberList(QAskPrice));
  out.insert(QStringLiteral("QAskQty"), integerList(QAskQty));
  out.insert(QStringLiteral("QChangeRate"), QChangeRate);
  out.insert(QStringLiteral("QChangeValue"), QChangeValue);
  out.insert(QStringLiteral("QPreClosingPrice"), QPreClosingPrice);
  out.insert(QStringLiteral("QTurnoverRatio"), QTurnoverRatio);
  out.insert(QStringLiteral("QAmplitude"), QAmplitude);
  out.insert(QStringLiteral("QPeRate"), QPeRate);
  out.insert(QStringLiteral("QDynPbRate"), QDynPbRate);
  out.insert(QStringLiteral("QVolRatio"), QVolRatio);
  out.insert(QStringLiteral("qLastQty"), QLastQty);
  out.insert(QStringLiteral("QCirculationAmount"), QCirculationAmount);
  out.insert(QStringLiteral("QTotalShares"), QTotalShares);
  out.insert(QStringLiteral("QMarketValue"), QMarketValue);
  out.insert(QStringLiteral("QMoneyType"), QMoneyType);
  // Tests presence, not value: a stored 0 is written, and only an empty optional omits the key.
  if (QEntrustRate) out.insert(QStringLiteral("QEntrustRate"), *QEntrustRate);
  out.insert(QStringLiteral("QLimitUpPrice"), QLimitUpPrice);
  out.insert(QStringLiteral("QLimitDownPrice"), QLimitDownPrice);
  return out;
}
