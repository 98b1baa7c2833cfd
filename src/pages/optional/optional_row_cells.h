#pragma once

#include "pages/market/market_row_cells.h"

// The texts of one row of the watchlist page: as a market-list row, except
// that an empty bid or ask list shows 0 (neutral) with a quantity of 0, the
// limit prices are always there ("--" when 0, else red and green), and
// every row has the limit columns.
MarketRowCells watchlistRowCells(const StockInfo& stock, int row, int decimals, const QString& marketName);
