#pragma once

#include "pages/main/calculation_fund.h"
#include "pages/main/main_state.h"

// The live figures of the account: each position's value and profit and
// loss from its price, the HKD and CNH units' totals from the positions, and
// the wallet converted to HKD. Pure functions over the main window's state.
class AssetCalculation {
 public:
  using RateTable = calculation_fund::RateTable;

  // holdYk, totalValue, ykRatio, todayYk and hkdValue of one position at price p.
  static void positionFigures(StockPositionInfo& position, double p, const RateTable& rates);

  // Every priced position, then the units. False (nothing done) without positions.
  static bool calculationStockInitYK(MainState& state, const RateTable& rates);
  // The positions of the quote's code whose price moves at the third
  // decimal, then the units. Answers whether anything changed.
  static bool calculationStockRealTimeYK(MainState& state, const RateTable& rates, const QString& innerCode,
                                         double lastPrice);
  // The HKD and CNH units from the positions, then the wallet.
  static void dynamicCalculationAssets(MainState& state, const RateTable& rates);

  // Sum of holdYk / of |totalValue| × marginRate over positions of `currency`.
  static double calculationTotalStockYK(const MainState& state, const QString& currency);
  static double calculationTotalWCCash(const MainState& state, const QString& currency);

  // `value` rounded to 3 decimals, exactly as its 3-decimal text reads back.
  static double round3(double value);
};
