/*
 * Presents the controller's shown list as rows of the shared quote table, supplying the row count,
 * the codes and the cells. The count is taken in `reload`, so that must run after the list is
 * replaced and before its new rows are read.
 */
#include "pages/optional/optional_table_model.h"

#include "pages/market/get_fixed.h"
#include "pages/optional/optional_logic.h"
#include "pages/optional/optional_row_cells.h"

OptionalTableModel::OptionalTableModel(OptionalLogic* logic, TextChangeAnimation* flash, QObject* parent)
    : QuoteTableModel(flash, parent), logic_(logic) {
  reload();
  if (logic_) connect(logic_, &QObject::destroyed, this, &OptionalTableModel::reload);
}

QString OptionalTableModel::codeOf(int row) const {
  if (!logic_ || row < 0 || row >= rowCount()) return {};
  return logic_->state()->stockList[row]->innerCode;
}

void OptionalTableModel::reload() {
  resetRows(logic_ && !logic_->isClosed() ? int(logic_->state()->stockList.size()) : 0);
}

// Needs a live controller and a valid row. Without a universe, or with a market number it doesn't
// know, the market name is empty.
MarketRowCells OptionalTableModel::compute(int row) const {
  const OptionalState* state = logic_->state();
  const StockInfo& stock = *state->stockList[row];
  const SplashState* splash = state->splashState;
  const StockMarketInfo* market = splash ? splash->marketMaps.find(stock.marketNo) : nullptr;
  return watchlistRowCells(stock, row, getFixed(splash, stock.innerCode), market ? market->name : QString());
}
