/*
 * Makes a watchlist row by letting `MarketRowCells::of` build the market-list row and then
 * overwriting the few cells that differ. The overrides must follow that call, since they replace
 * finished cells.
 */
#include "pages/optional/optional_row_cells.h"

#include "services/bean/market/stock_info.h"
#include "utils/common/decimal_text.h"
#include "utils/common/qd_utils.h"

MarketRowCells watchlistRowCells(const StockInfo& s, int row, int decimals, const QString& marketName) {
  using Tone = MarketRowCells::Tone;
  namespace WatchC = MarketColumns;
  MarketRowCells r = MarketRowCells::of(s, row, decimals, marketName);
  r.hasLimits = true;
  auto& c = r.cells;
  const QString zeroPrice = DecimalText::fixed(0, decimals);
  const QString zeroQty = QDUtils::bigNumChangeNoZero(0);
  // The four lists are tested one by one, so a side with a price but no quantity keeps its price
  // and gets only the zero quantity.
  if (s.bidPrices.isEmpty()) c[WatchC::kBidPrice] = {zeroPrice, Tone::Primary};
  if (s.bidQtys.isEmpty()) c[WatchC::kBidQty] = {zeroQty, Tone::Primary};
  if (s.askPrices.isEmpty()) c[WatchC::kAskPrice] = {zeroPrice, Tone::Primary};
  if (s.askQtys.isEmpty()) c[WatchC::kAskQty] = {zeroQty, Tone::Primary};
  const QString none = QStringLiteral("--");
  // The tone depends on the column alone, not on how the limit compares with the last price.
  c[WatchC::kLimitUp] = s.limitUpPrice == 0
                            ? MarketRowCells::Cell{none, Tone::Primary}
                            : MarketRowCells::Cell{DecimalText::fixed(s.limitUpPrice, decimals), Tone::Up};
  c[WatchC::kLimitDown] = s.limitDownPrice == 0
                              ? MarketRowCells::Cell{none, Tone::Primary}
                              : MarketRowCells::Cell{DecimalText::fixed(s.limitDownPrice, decimals), Tone::Down};
  return r;
}
