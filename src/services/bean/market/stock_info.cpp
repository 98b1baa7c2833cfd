/*
 * Fills security records from three sources: decoded JSON, JSON text and market quotes. The two
 * JSON readers apply the same defaults and required fields, and toJson writes back just what they
 * read. Quotes come later, through copySnapshot or copyLive, which overwrite the price fields of
 * an existing record and leave its identity alone. The rest derives request and display values
 * from the security's type.
 */
#include "services/bean/market/stock_info.h"

#include "services/bean/common/json_text_field_reader.h"
#include "services/bean/market/json_member_walk.h"
#include "services/bean/market/market_json.h"
#include "services/bean/market/tick_info.h"
#include "services/bean/socket/ys_hq_info.h"
#include "services/bean/trade/buy_cost.h"

#include <array>
#include <cmath>

// Builds a record by hand, with state 1 instead of the 0 that the readers use when the key is
// absent. Four of the parameters are QString, and their order differs from the member order, so a
// swapped pair compiles unnoticed.
StockInfo::StockInfo(QString code, qint64 id, QString innerCode, QString marketNo, QString name, int type)
    : id(id),
      name(std::move(name)),
      code(std::move(code)),
      marketNo(std::move(marketNo)),
      innerCode(std::move(innerCode)),
      type(type),
      state(1) {}

namespace {

// The JSON keys in the order a parsed object keeps them (sorted), so that the
// walk finds each at the first comparison.
enum Key {
  // These values index keyNames(), from kClosePrice = 0 to kType = 13, which makes kKeyCount 14. A
  // new key needs its place in both lists, at the same sorted position.
  kClosePrice,
  kCode,
  kId,
  kInnerCode,
  kLastPrice,
  kMarketNo,
  kModifyTime,
  kName,
  kRiseNum,
  kRisePercent,
  kState,
  kStockType,
  kTradeState,
  kType,
  kKeyCount
};

const std::array<QCborValue, kKeyCount>& keyNames() {
  // Built once, on first use, and kept for the life of the program, so the pointer that read()
  // passes to its walk stays valid and no record builds the names again.
  static const std::array<QCborValue, kKeyCount> names{
      QCborValue(QLatin1String("closePrice")), QCborValue(QLatin1String("code")),
      QCborValue(QLatin1String("id")),         QCborValue(QLatin1String("innerCode")),
      QCborValue(QLatin1String("lastPrice")),  QCborValue(QLatin1String("marketNo")),
      QCborValue(QLatin1String("modifyTime")), QCborValue(QLatin1String("name")),
      QCborValue(QLatin1String("riseNum")),    QCborValue(QLatin1String("risePercent")),
      QCborValue(QLatin1String("state")),      QCborValue(QLatin1String("stockType")),
      QCborValue(QLatin1String("tradeState")), QCborValue(QLatin1String("type")),
  };
  return names;
}

// The market numbers the universe uses, as shared texts: tens of thousands
// of records then hold no copy of their own.
QString sharedMarketNo(QString marketNo) {
  static const QString known[] = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                                  QStringLiteral("104"), QStringLiteral("105"), QStringLiteral("106")};
  // QString shares its data when copied, so returning the known "101" lets the record's own copy
  // go. Other text, the empty default included, comes back unchanged.
  for (const QString& shared : known)
    if (shared == marketNo) return shared;
  return marketNo;
}

}  // namespace

// Writes into out as it goes, so after a false result out may be partly filled and must be
// dropped. Pass a fresh record: an absent stockType doesn't clear an earlier one.
bool StockInfo::read(const QJsonObject& json, StockInfo& out) {
  JsonMemberWalk in(json, keyNames().data(), kKeyCount);
  out.id = in.integer(kId);
  out.name = in.text(kName);
  out.code = in.text(kCode);
  // From here on a default is given, so a missing key is no failure; id, name and code above have
  // none and are required.
  out.innerCode = in.text(kInnerCode, QString());
  out.marketNo = sharedMarketNo(in.text(kMarketNo, QString()));
  out.type = int(in.integer(kType, 0));
  out.lastPrice = in.number(kLastPrice, 0);
  out.closePrice = in.number(kClosePrice, 0);
  out.riseNum = in.number(kRiseNum, 0);
  out.risePercent = in.number(kRisePercent, 0);
  out.state = int(in.integer(kState, 0));
  out.modifyTime = in.integer(kModifyTime, 0);
  out.tradeState = int(in.integer(kTradeState, 0));
  if (const auto kind = in.optionalInteger(kStockType)) out.stockType = int(*kind);
  return in.ok();
}

// The counterpart of read() for JSON text, looking keys up by name. Keep its required fields and
// defaults equal to those of read(), or the same reply would give different records depending on
// the path taken.
std::optional<StockInfo> StockInfo::fromText(JsonTextFieldReader& in) {
  StockInfo out;
  out.id = in.requiredInteger(QStringLiteral("id"));
  out.name = in.requiredText(QStringLiteral("name"));
  out.code = in.requiredText(QStringLiteral("code"));
  out.innerCode = in.text(QStringLiteral("innerCode"), QString());
  out.marketNo = sharedMarketNo(in.text(QStringLiteral("marketNo"), QString()));
  out.type = int(in.integer(QStringLiteral("type"), 0));
  out.lastPrice = in.number(QStringLiteral("lastPrice"), 0);
  out.closePrice = in.number(QStringLiteral("closePrice"), 0);
  out.riseNum = in.number(QStringLiteral("riseNum"), 0);
  out.risePercent = in.number(QStringLiteral("risePercent"), 0);
  out.state = int(in.integer(QStringLiteral("state"), 0));
  out.modifyTime = in.integer(QStringLiteral("modifyTime"), 0);
  out.tradeState = int(in.integer(QStringLiteral("tradeState"), 0));
  if (const auto kind = in.integer(QStringLiteral("stockType"))) out.stockType = int(*kind);
  if (!in.ok()) return std::nullopt;
  return out;
}

std::optional<StockInfo> StockInfo::fromJson(const QJsonObject& json) {
  StockInfo out;
  if (!read(json, out)) return std::nullopt;
  return out;
}

// Order book, day range and the other quote fields are not written, so a record read back from
// this JSON holds none of them until the next quote is copied in.
OrderedJsonMap StockInfo::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("id"), id},
      {QStringLiteral("name"), name},
      {QStringLiteral("code"), code},
      {QStringLiteral("innerCode"), innerCode},
      {QStringLiteral("marketNo"), marketNo},
      {QStringLiteral("type"), type},
      {QStringLiteral("lastPrice"), lastPrice},
      {QStringLiteral("closePrice"), closePrice},
      {QStringLiteral("riseNum"), riseNum},
      {QStringLiteral("risePercent"), risePercent},
      {QStringLiteral("state"), state},
      {QStringLiteral("modifyTime"), modifyTime},
      {QStringLiteral("tradeState"), tradeState},
      {QStringLiteral("stockType"), marketJsonOrNull(stockType)},
  };
}

const QList<double>& StockInfo::zeroPrices() {
  // The braces make a list of one element with value 0; parentheses would make an empty list. The
  // reference returned stays valid because the list is static.
  static const QList<double> zero{0};
  return zero;
}

const QList<qint64>& StockInfo::zeroQtys() {
  static const QList<qint64> zero{0};
  return zero;
}

// Maps type 1 to 5 and type 3 to 2; any other value, such as 2 or an unset 0, gives 6.
int StockInfo::businType() const {
  if (type == 1) return 5;
  if (type == 3) return 2;
  return 6;
}

// The rule lives in BuyCost and takes stockType as well as type, so a change to either can alter
// the number of decimals.
int StockInfo::priceDecimals() const { return BuyCost::priceDecimals(type, stockType); }

// Replaces the quote fields with those of a requested snapshot. closePrice, modifyTime and lastQty
// are not touched and keep their earlier values.
void StockInfo::copySnapshot(const TickInfo& tick) {
  lastPrice = tick.QLastPrice;
  riseNum = tick.QChangeValue;
  risePercent = tick.QChangeRate;
  bidPrices = tick.QBidPrice;
  bidQtys = tick.QBidQty;
  askPrices = tick.QAskPrice;
  askQtys = tick.QAskQty;
  // The snapshot's quantity is rounded to the nearest whole number, halves away from zero: 1200.5
  // becomes 1201, where a plain cast would cut it to 1200.
  totalQty = qint64(std::llround(tick.QTotalQty));
  preClosingPrice = tick.QPreClosingPrice;
  openingPrice = tick.QOpeningPrice;
  highPrice = tick.QHighPrice;
  lowPrice = tick.QLowPrice;
  limitUpPrice = tick.QLimitUpPrice;
  limitDownPrice = tick.QLimitDownPrice;
  quoteTime = tick.TAPIDTSTAMP;
  averagePrice = tick.QAveragePrice;
  entrustRate = tick.QEntrustRate;
  turnoverRatio = tick.QTurnoverRatio;
  totalTurnover = tick.QTotalTurnover;
  volRatio = tick.QVolRatio;
  amplitude = tick.QAmplitude;
  circulationAmount = qint64(std::llround(tick.QCirculationAmount));
  moneyType = tick.QMoneyType;
}

// Sets the same fields as copySnapshot, plus lastQty. A quote field added to one belongs in the
// other too, or its value will depend on which source came last.
void StockInfo::copyLive(const YsHqInfo& quote) {
  lastPrice = quote.qLastPrice;
  riseNum = quote.qChangeValue;
  risePercent = quote.qChangeRate;
  bidPrices = quote.qBidPrice;
  bidQtys = quote.qBidQty;
  askPrices = quote.qAskPrice;
  askQtys = quote.qAskQty;
  totalQty = quote.qTotalQty;
  preClosingPrice = quote.qPreClosingPrice;
  openingPrice = quote.qOpeningPrice;
  highPrice = quote.qHighPrice;
  lowPrice = quote.qLowPrice;
  limitUpPrice = quote.qLimitUpPrice;
  limitDownPrice = quote.qLimitDownPrice;
  quoteTime = quote.tAPIDTSTAMP;
  averagePrice = quote.qAveragePrice;
  entrustRate = quote.qEntrustRate;
  turnoverRatio = quote.qTurnoverRatio;
  totalTurnover = quote.qTotalTurnover;
  volRatio = quote.qVolRatio;
  amplitude = quote.qAmplitude;
  circulationAmount = quote.qCirculationAmount;
  moneyType = quote.qMoneyType;
  // Only a live quote sets this, so a snapshot copied afterwards leaves the last live quantity in
  // place.
  lastQty = quote.qLastQty;
}
