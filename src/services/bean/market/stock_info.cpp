#include "services/bean/market/stock_info.h"

#include "services/bean/market/market_fields.h"
#include "services/bean/market/tick_info.h"
#include "services/bean/socket/ys_hq_info.h"

#include <cmath>

StockInfo::StockInfo(QString code, qint64 id, QString innerCode, QString marketNo, QString name, int type)
    : id(id),
      name(std::move(name)),
      code(std::move(code)),
      marketNo(std::move(marketNo)),
      innerCode(std::move(innerCode)),
      type(type),
      state(1) {}

std::optional<StockInfo> StockInfo::fromJson(const QJsonObject& json) {
  MarketFields in(json);
  StockInfo out;
  out.id = in.integer(QStringLiteral("id"));
  out.name = in.text(QStringLiteral("name"));
  out.code = in.text(QStringLiteral("code"));
  out.innerCode = in.text(QStringLiteral("innerCode"), QString());
  out.marketNo = in.text(QStringLiteral("marketNo"), QString());
  out.type = int(in.integer(QStringLiteral("type"), 0));
  out.lastPrice = in.number(QStringLiteral("lastPrice"), 0);
  out.closePrice = in.number(QStringLiteral("closePrice"), 0);
  out.riseNum = in.number(QStringLiteral("riseNum"), 0);
  out.risePercent = in.number(QStringLiteral("risePercent"), 0);
  out.state = int(in.integer(QStringLiteral("state"), 0));
  out.modifyTime = in.integer(QStringLiteral("modifyTime"), 0);
  out.tradeState = int(in.integer(QStringLiteral("tradeState"), 0));
  if (const auto kind = in.optionalInteger(QStringLiteral("stockType"))) out.stockType = int(*kind);
  if (!in.ok()) return std::nullopt;
  return out;
}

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
  static const QList<double> zero{0};
  return zero;
}

const QList<qint64>& StockInfo::zeroQtys() {
  static const QList<qint64> zero{0};
  return zero;
}

int StockInfo::businType() const {
  if (type == 1) return 5;
  if (type == 3) return 2;
  return 6;
}

int StockInfo::priceDecimals() const {
  if (stockType == 6) return 3;
  return type == 3 ? 2 : 3;
}

void StockInfo::copySnapshot(const TickInfo& tick) {
  lastPrice = tick.QLastPrice;
  riseNum = tick.QChangeValue;
  risePercent = tick.QChangeRate;
  bidPrices = tick.QBidPrice;
  bidQtys = tick.QBidQty;
  askPrices = tick.QAskPrice;
  askQtys = tick.QAskQty;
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
  lastQty = quote.qLastQty;
}
