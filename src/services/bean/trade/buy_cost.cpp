/*
 * Works out the cost of one share and how many whole shares an amount of cash pays for.
 */
#include "services/bean/trade/buy_cost.h"

#include "utils/common/qd_utils.h"

#include <cmath>

namespace BuyCost {

double unitCost(double roundedPrice, double rate, int decimals) {
  return QDUtils::doubleToDouble(roundedPrice * rate, decimals);
}

double marginOrWhole(double marginRate) { return marginRate == 0 ? 1 : marginRate; }

double affordableShares(double cash, double marginRate, double unitCost) {
  // NaN needs the finite test, as it compares false with 0 and would pass `<= 0`.
  if (!std::isfinite(unitCost) || unitCost <= 0) return 0;
  // Cash 10000 at margin rate 0.5 and unit cost 30: 10000 / 0.5 / 30 = 666.67, so 666 shares.
  return std::floor(cash / marginOrWhole(marginRate) / unitCost);
}

}  // namespace BuyCost
