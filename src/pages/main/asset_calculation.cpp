/*
 * Turns prices into account figures in three layers: each position from its price, the HKD and CNH
 * units from the sums over their positions, and the wallet from the units converted by rate. A
 * later layer reads what the earlier one stored in the state, so the order matters. The initial
 * pass recomputes the priced positions, while a quote recomputes the one position it finds; both
 * then rebuild the units and wallet in full. The two currency totals at the end only read the
 * state.
 */
#include "pages/main/asset_calculation.h"

#include "utils/common/decimal_text.h"

#include <cmath>

namespace {

// Running totals of one unit's positions, starting from zero, so a unit without positions gets
// zero sums rather than stale ones.
struct UnitSums {
  double totalValue = 0;
  double totalValuecy = 0;
  double holdYk = 0;
  double wcCash = 0;
};

// A position takes margin on its value whichever its side: a short's value
// is negative (its count is), and its margin is not.
double marginOf(const StockPositionInfo& position) { return std::abs(position.totalValue) * position.marginRate; }

// The order counts, as later fields use earlier ones. With realcash 1000, holding profit 50,
// frozencash 100, margin 200 and wtbzj 40, currentCash is 950, wccash 240, fycash 710 and riskRate
// about 0.253.
void applyUnit(UnitAssetInfo& unit, const UnitSums& sums) {
  unit.totalValue = sums.totalValue;
  unit.totalValuecy = sums.totalValuecy;
  unit.holdyk = sums.holdYk;
  unit.wccash = sums.wcCash + unit.wtbzj;
  unit.currentCash = unit.realcash + unit.holdyk - unit.frozencash;
  unit.fycash = unit.currentCash - unit.wccash;
  unit.riskRate = unit.wccash / unit.currentCash;
  // Adding frozencash back cancels its deduction inside currentCash, so cash frozen now does not
  // count as a loss.
  unit.todayyk = unit.currentCash - unit.lastdaycash - unit.todayDeposit + unit.todayWithdrawal + unit.frozencash -
                 unit.lastdayFrozenCash - unit.transfercash;
  unit.totalyk = unit.currentCash - unit.netIncome + unit.frozencash - unit.totalTransfercash;
}

}  // namespace

double AssetCalculation::round3(double value) {
  // Through the text so that the value is exactly the one a 3-decimal display reads back.
  return DecimalText::fixed(value, 3).toDouble();
}

// A short has a negative holdCount, so its profit comes out right without the sign; the ratio has
// no count in it and needs it. For a short of -100 at avgPrice 10 and price 9, holdYk is 100,
// totalValue -900 and ykRatio 10. The price itself is not stored here.
void AssetCalculation::positionFigures(StockPositionInfo& position, double p, const RateTable& rates) {
  const double sign = position.openType == 1 ? 1.0 : -1.0;
  position.holdYk = (p - position.avgPrice) * double(position.holdCount);
  position.totalValue = p * double(position.holdCount);
  position.ykRatio = sign * (p - position.avgPrice) / position.avgPrice * 100;
  position.todayYk = position.totalValue - position.lastprice * double(position.beginCount) - position.todaybuyvalue;
  // The conversion takes the side that would close the position: sell for openType 1, buy for the
  // others.
  const double rate = sign < 0 ? calculation_fund::getBuyRate(position.type, rates)
                               : calculation_fund::getSellRate(position.type, rates);
  position.hkdValue = position.totalValue * rate;
}

bool AssetCalculation::calculationStockInitYK(MainState& state, const RateTable& rates) {
  if (state.positionMap.isEmpty()) return false;
  // A position priced 0 is not recomputed, but the figures it already holds still enter the unit
  // sums.
  for (PositionMap::Entry& entry : state.positionMap.entries()) {
    if (entry.position.currentPrice != 0) positionFigures(entry.position, entry.position.currentPrice, rates);
  }
  dynamicCalculationAssets(state, rates);
  return true;
}

bool AssetCalculation::calculationStockRealTimeYK(MainState& state, const RateTable& rates, const QString& innerCode,
                                                  double lastPrice) {
  StockPositionInfo* position = state.positionMap.find(innerCode);
  if (!position) return false;
  // Both prices are compared at three decimals, so a move from 10.1231 to 10.1234 counts as none
  // and the whole recalculation is skipped.
  const double q = round3(lastPrice);
  if (round3(position->currentPrice) == q) return false;
  position->currentPrice = q;
  positionFigures(*position, q, rates);
  dynamicCalculationAssets(state, rates);
  return true;
}

void AssetCalculation::dynamicCalculationAssets(MainState& state, const RateTable& rates) {
  UnitSums hkd;
  UnitSums cnh;
  for (const PositionMap::Entry& entry : state.positionMap.entries()) {
    // Positions of other units enter neither sum. The USD unit is not recomputed here; the wallet
    // uses its stored figures.
    UnitSums* sums = entry.unit == PositionMap::Unit::HKD   ? &hkd
                     : entry.unit == PositionMap::Unit::CNH ? &cnh
                                                            : nullptr;
    if (!sums) continue;
    const StockPositionInfo& p = entry.position;
    sums->totalValue += p.totalValue;
    if (p.stockType == 4 || p.stockType == 5) sums->totalValuecy += p.totalValue;
    sums->holdYk += p.holdYk;
    sums->wcCash += marginOf(p);
  }
  // Both units must be written before the wallet is summed, since h and c below refer to these
  // same objects.
  applyUnit(state.stockUnitAssetInfoCNH, cnh);
  applyUnit(state.stockUnitAssetInfoHKD, hkd);

  const double cnhRate = calculation_fund::getOptionRate(rates, QStringLiteral("CNH"), QStringLiteral("SELL"));
  const double usdRate = calculation_fund::getOptionRate(rates, QStringLiteral("USD"), QStringLiteral("SELL"));
  const UnitAssetInfo& h = state.stockUnitAssetInfoHKD;
  const UnitAssetInfo& c = state.stockUnitAssetInfoCNH;
  const UnitAssetInfo& u = state.stockUnitAssetInfoUSD;
  UnitAssetInfo& w = state.stockUnitAssetInfoWallet;
  // Adds one field over the three units in HKD. With 1000 HKD, 500 CNH at 1.1 and 100 USD at 7.8
  // it gives 1000 + 550 + 780 = 2330.
  const auto sum = [&](double UnitAssetInfo::*field) { return h.*field + c.*field * cnhRate + u.*field * usdRate; };
  w.currentCash = sum(&UnitAssetInfo::currentCash);
  w.wccash = sum(&UnitAssetInfo::wccash);
  w.fycash = sum(&UnitAssetInfo::fycash);
  w.totalValue = sum(&UnitAssetInfo::totalValue);
  w.totalValuecy = sum(&UnitAssetInfo::totalValuecy);
  // Taken from the converted totals, because the ratios of the units cannot be added up.
  w.riskRate = w.wccash / w.currentCash;
}

// Selects by the position's currency, not its unit, and converts nothing; a currency that no
// position has gives 0.
double AssetCalculation::calculationTotalStockYK(const MainState& state, const QString& currency) {
  double total = 0;
  for (const PositionMap::Entry& entry : state.positionMap.entries())
    if (entry.position.currency == currency) total += entry.position.holdYk;
  return total;
}

// This is the positions' margin alone, without the wtbzj that applyUnit() adds to a unit's wccash.
double AssetCalculation::calculationTotalWCCash(const MainState& state, const QString& currency) {
  double total = 0;
  for (const PositionMap::Entry& entry : state.positionMap.entries())
    if (entry.position.currency == currency) total += marginOf(entry.position);
  return total;
}
