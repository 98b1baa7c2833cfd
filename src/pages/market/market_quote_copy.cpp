/*
 * Copies quote data field by field into a row's StockInfo, overwriting the previous values. Both
 * snapshot variants share one helper for the single-valued fields and differ in how they treat
 * empty level lists and the selected flag; live quotes have a copy of their own because their
 * source type differs.
 */
#include "pages/market/market_quote_copy.h"

#include "services/bean/market/stock_info.h"
#include "services/bean/market/tick_info.h"
#include "services/bean/socket/ys_hq_info.h"

#include <cmath>

namespace {

// Returns a reference to one of its arguments, so both must outlive the use of the result.
template <typename T>
const QList<T>& orZero(const QList<T>& list, const QList<T>& zero) {
  return list.isEmpty() ? zero : list;
}

// The fields besides the level lists.
void copyTickScalars(StockInfo& stock, const TickInfo& tick) {
  // Everything here is assigned unchanged except the total quantity, which is rounded to the
  // nearest integer: 1234.6 becomes 1235.
  stock.lastPrice = tick.QLastPrice;
  stock.riseNum = tick.QChangeValue;
  stock.risePercent = tick.QChangeRate;
  // The snapshot carries the total as a JSON number; a non-finite one reads as 0.
  stock.totalQty = std::isfinite(tick.QTotalQty) ? qint64(std::llround(tick.QTotalQty)) : 0;
  stock.preClosingPrice = tick.QPreClosingPrice;
  stock.openingPrice = tick.QOpeningPrice;
  stock.highPrice = tick.QHighPrice;
  stock.lowPrice = tick.QLowPrice;
  stock.limitUpPrice = tick.QLimitUpPrice;
  stock.limitDownPrice = tick.QLimitDownPrice;
  stock.quoteTime = tick.TAPIDTSTAMP;
}

}  // namespace

void MarketQuoteCopy::snapshot(StockInfo& stock, const TickInfo& tick, bool clearSelected) {
  copyTickScalars(stock, tick);
  // With [0] in place of an empty list, the row's level cells show a formatted zero instead of
  // "--".
  stock.bidPrices = orZero(tick.QBidPrice, StockInfo::zeroPrices());
  stock.bidQtys = orZero(tick.QBidQty, StockInfo::zeroQtys());
  stock.askPrices = orZero(tick.QAskPrice, StockInfo::zeroPrices());
  stock.askQtys = orZero(tick.QAskQty, StockInfo::zeroQtys());
  // When false, the flag keeps its earlier value; it is not set to true.
  if (clearSelected) stock.selected = false;
}

void MarketQuoteCopy::snapshotAsIs(StockInfo& stock, const TickInfo& tick) {
  copyTickScalars(stock, tick);
  stock.bidPrices = tick.QBidPrice;
  stock.bidQtys = tick.QBidQty;
  stock.askPrices = tick.QAskPrice;
  stock.askQtys = tick.QAskQty;
}

// The total needs no rounding or finiteness check here, unlike in the snapshots.
void MarketQuoteCopy::live(StockInfo& stock, const YsHqInfo& quote) {
  stock.lastPrice = quote.qLastPrice;
  stock.riseNum = quote.qChangeValue;
  stock.risePercent = quote.qChangeRate;
  stock.bidPrices = quote.qBidPrice;
  stock.bidQtys = quote.qBidQty;
  stock.askPrices = quote.qAskPrice;
  stock.askQtys = quote.qAskQty;
  stock.totalQty = quote.qTotalQty;
  stock.preClosingPrice = quote.qPreClosingPrice;
  stock.openingPrice = quote.qOpeningPrice;
  stock.highPrice = quote.qHighPrice;
  stock.lowPrice = quote.qLowPrice;
  stock.limitUpPrice = quote.qLimitUpPrice;
  stock.limitDownPrice = quote.qLimitDownPrice;
  stock.quoteTime = quote.tAPIDTSTAMP;
}
