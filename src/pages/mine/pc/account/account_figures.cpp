/*
 * Turns the figures of a unit record into display text. The other functions format through amount,
 * which replaces infinity and NaN, and then add a sign or a percent mark.
 */
#include "pages/mine/pc/account/account_figures.h"

#include "utils/common/qd_utils.h"

#include <cmath>

namespace {

const QString kNone = QStringLiteral("--");
// Rates closer to 0 than this are shown as 0.
constexpr double kRateEpsilon = 1e-8;

}  // namespace

QString AccountFigures::amount(double value) { return std::isfinite(value) ? QDUtils::formatMoney(value, 2) : kNone; }

QString AccountFigures::riskRate(const UnitAssetInfo& wallet) {
  if (wallet.levelnum == 0) return kNone;
  // NaN fails every comparison below and would end up as "0.00%", so it is caught first.
  if (!std::isfinite(wallet.currentCash) || !std::isfinite(wallet.wccash) || !std::isfinite(wallet.riskRate))
    return kNone;
  if (wallet.currentCash <= 0 && wallet.wccash != 0) return QStringLiteral("∞");
  if (wallet.wccash == 0) return kNone;
  // The rate is a fraction: 0.1234 shows as "12.34%", while 0.000000001 is under the limit and
  // shows as "0.00%".
  if (std::abs(wallet.riskRate) >= kRateEpsilon) return amount(wallet.riskRate * 100) + u'%';
  return QStringLiteral("0.00%");
}

QString AccountFigures::margin(const UnitAssetInfo& unit) {
  if (unit.levelnum == 0) return kNone;
  // NaN in either operand carries into the difference, so amount shows "--".
  return amount(unit.wccash - unit.wtbzj);
}

AccountFigures::Signed AccountFigures::signedAmount(double value) {
  if (!std::isfinite(value)) return {kNone, Sign::kZero};
  if (value > 0) return {u'+' + amount(value), Sign::kGain};
  if (value < 0) return {amount(value), Sign::kLoss};
  return {amount(value), Sign::kZero};
}
