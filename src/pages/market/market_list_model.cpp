/*
 * Serves a quote table from its market controller: the controller's state owns the row order,
 * cells are worked out from the shared stock records on demand, replaced rows arrive as a reset,
 * and changed ones arrive as the list of dirty rows.
 */
#include "pages/market/market_list_model.h"

#include "pages/market/get_fixed.h"
#include "pages/market/market_logic.h"

MarketListModel::MarketListModel(MarketLogic* logic, TextChangeAnimation* flash, QObject* parent)
    : QuoteTableModel(flash, parent), logic_(logic) {
  resetRows(logic_ ? logic_->state()->rowCount() : 0);
  // A controller replaced in the registry takes its rows with it.
  if (logic_) connect(logic_, &QObject::destroyed, this, &MarketListModel::reload);
}

// logic_ is not tested here: the row count is 0 without a controller, so no row is left to ask
// for.
MarketRowCells MarketListModel::compute(int row) const {
  const MarketState* state = logic_->state();
  const StockInfo& stock = *state->rows.at(row);
  const SplashState* splash = state->splashState;
  const StockMarketInfo* market = splash ? splash->marketMaps.find(stock.marketNo) : nullptr;
  return MarketRowCells::of(stock, row, getFixed(splash, stock.innerCode), market ? market->name : QString());
}

QString MarketListModel::codeOf(int row) const {
  if (!logic_ || row < 0 || row >= rowCount()) return {};
  return logic_->state()->rows.at(row)->innerCode;
}

void MarketListModel::reload() {
  // When destroyed is emitted the QPointer already reads null, so that reload ends with zero rows.
  const bool live = logic_ && !logic_->isClosed();
  if (live) logic_->takeDirtyRows();  // a reset repaints everything
  resetRows(live ? logic_->state()->rowCount() : 0);
}

void MarketListModel::flush() {
  if (logic_) flushRows(logic_->takeDirtyRows());
}
