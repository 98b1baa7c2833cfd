#pragma once

#include <optional>

// What a buy of stock costs against the wallet, worked out the one way the
// buy form shows it and the broker's buying check accepts it, so that the
// quantity the form shows is the quantity accepted at every price.
namespace BuyCost {

// The decimals the order forms round a security's price to: 3 for stock
// type 6, else 2 for A shares (market type 3), else 3. Here, so that a reader
// of securities (the stock universe's) has it without the money arithmetic.
inline int priceDecimals(int marketType, std::optional<int> stockType) {
  if (stockType == 6) return 3;
  return marketType == 3 ? 2 : 3;
}

// One share in HKD: the price, already rounded to the form's `decimals`
// (the form reads it so from its field), times the buy rate to HKD, rounded
// again to those decimals.
double unitCost(double roundedPrice, double rate, int decimals);

// A margin rate of 0 counts as 1 (the whole cost).
double marginOrWhole(double marginRate);

// The whole shares `cash` pays the margin of at `unitCost`:
// ⌊cash / margin rate / unit cost⌋; 0 when the unit cost is not a number
// above 0 (the result may be out of any order's range: the caller bounds it).
double affordableShares(double cash, double marginRate, double unitCost);

}  // namespace BuyCost
