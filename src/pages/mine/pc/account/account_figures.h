#pragma once

#include "services/bean/trade/unit_asset_info.h"

#include <QString>

// The texts the account overview derives from the unit records: amounts,
// the wallet's risk rate, a unit's maintenance margin and signed profit and
// loss. Every non-finite figure shows "--".
namespace AccountFigures {

enum class Sign { kZero, kGain, kLoss };

struct Signed {
  QString text;
  Sign sign = Sign::kZero;
};

// Two decimals with thousands separators.
QString amount(double value);
// "--" without a financing level; "∞" when margin is held on no principal;
// "--" without margin; else the rate as a percentage with two decimals.
QString riskRate(const UnitAssetInfo& wallet);
// "--" without a financing level; else the margin less the part held for orders.
QString margin(const UnitAssetInfo& unit);
// A gain with "+" in front, a loss with its minus, 0 as a plain amount.
Signed signedAmount(double value);

}  // namespace AccountFigures
