/*
 * Turns a StockInfo into the display texts of one row, each paired with a colour role. Prices
 * share the caller's number of decimals, and roles come from the sign of the change, from a
 * comparison with the previous close, or are fixed for the column. The result holds its own texts,
 * so a later version of the row can be compared with it.
 */
#include "pages/market/market_row_cells.h"

#include "services/bean/market/stock_info.h"
#include "utils/common/decimal_text.h"
#include "utils/common/qd_utils.h"

namespace {

namespace MarketC = MarketColumns;

const QString& emptyLevel() {
  static const QString text = QStringLiteral("--");
  return text;
}

// Zero is neutral, and so is NaN, because both comparisons are false for it.
MarketRowCells::Tone signTone(double value) {
  if (value > 0) return MarketRowCells::Tone::Up;
  if (value < 0) return MarketRowCells::Tone::Down;
  return MarketRowCells::Tone::Primary;
}

// Against the previous close, the reference of every up/down colour.
MarketRowCells::Tone againstClose(double price, double preClose) { return signTone(price - preClose); }

}  // namespace

MarketRowCells MarketRowCells::of(const StockInfo& s, int row, int decimals, const QString& marketName) {
  MarketRowCells r;
  r.hasLimits = s.type == 3;
  r.pool = s.tradeState == 1;
  r.selected = s.selected;
  auto price = [decimals](double v) { return DecimalText::fixed(v, decimals); };
  auto qty = [](qint64 v) { return QDUtils::bigNumChangeNoZero(double(v)); };
  // The absolute change alone decides the colour of last price, change and percentage, so the
  // three always agree.
  const Tone rise = signTone(s.riseNum);
  // Only a rise gets an explicit sign: a change of 1.5 with two decimals reads "+1.50". The
  // percentage takes the same prefix, whatever its own sign.
  const QString plus = s.riseNum > 0 ? QStringLiteral("+") : QString();

  auto& c = r.cells;
  c[MarketC::kIndex] = {QString::number(row + 1), Tone::Primary};
  c[MarketC::kCode] = {s.code, Tone::Code};
  c[MarketC::kName] = {s.name, Tone::Code};
  c[MarketC::kLastPrice] = {price(s.lastPrice), rise};
  c[MarketC::kRiseNum] = {plus + price(s.riseNum), rise};
  c[MarketC::kRisePercent] = {plus + DecimalText::fixed(s.risePercent, 2) + u'%', rise};
  const double pre = s.preClosingPrice;
  // Only the first level is shown. A bid of 10.2 against a close of 10 is Up; a zero bid against
  // that close is Down.
  c[MarketC::kBidPrice] = s.bidPrices.isEmpty()
                              ? Cell{emptyLevel(), Tone::Primary}
                              : Cell{price(s.bidPrices.first()), againstClose(s.bidPrices.first(), pre)};
  c[MarketC::kBidQty] =
      s.bidQtys.isEmpty() ? Cell{emptyLevel(), Tone::Primary} : Cell{qty(s.bidQtys.first()), Tone::Primary};
  c[MarketC::kAskPrice] = s.askPrices.isEmpty()
                              ? Cell{emptyLevel(), Tone::Primary}
                              : Cell{price(s.askPrices.first()), againstClose(s.askPrices.first(), pre)};
  c[MarketC::kAskQty] =
      s.askQtys.isEmpty() ? Cell{emptyLevel(), Tone::Primary} : Cell{qty(s.askQtys.first()), Tone::Primary};
  c[MarketC::kTotalQty] = {qty(s.totalQty), Tone::Primary};
  // Previous close and open have a fixed role and are not compared with anything.
  c[MarketC::kPreClose] = {price(pre), Tone::Up};
  c[MarketC::kOpen] = {price(s.openingPrice), Tone::Up};
  c[MarketC::kHigh] = {price(s.highPrice), againstClose(s.highPrice, pre)};
  c[MarketC::kLow] = {price(s.lowPrice), againstClose(s.lowPrice, pre)};
  // For other types these two cells keep their default empty text, while the column positions stay
  // the same.
  if (r.hasLimits) {
    c[MarketC::kLimitUp] = {price(s.limitUpPrice), Tone::Up};
    c[MarketC::kLimitDown] = {price(s.limitDownPrice), Tone::Down};
  }
  c[MarketC::kMarket] = {marketName.isEmpty() ? emptyLevel() : marketName, Tone::Primary};
  c[MarketC::kQuoteTime] = {s.quoteTime, Tone::Primary};
  return r;
}
