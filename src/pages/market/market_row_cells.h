#pragma once

#include "pages/market/market_columns.h"

#include <QString>

#include <array>

class StockInfo;

// The texts of one row of the market list and the role of each text's
// colour; the view maps roles to the theme's colours, so a theme change
// lays nothing out again.
struct MarketRowCells {
  enum class Tone : quint8 { Primary, Up, Down, Code };
  struct Cell {
    QString text;
    Tone tone = Tone::Primary;
    bool operator==(const Cell&) const = default;
  };

  std::array<Cell, MarketColumns::kCount> cells;
  bool hasLimits = false;  // 涨停 and 跌停 take room (A-shares only)
  bool pool = false;       // the name carries the badge "池"
  bool selected = false;

  // Row `row` (0-based) of `stock`, prices with `decimals` places; `marketName`
  // empty shows "--". Quantities follow the current locale.
  static MarketRowCells of(const StockInfo& stock, int row, int decimals, const QString& marketName);
};
