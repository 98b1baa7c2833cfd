/*
 * Checks how wallet figures become display text, without broker or window. Records are built with
 * just the fields the rules read, and NaN and infinity are passed in because such values must end
 * as "--" and never as a formatted number.
 */
#include "pages/mine/pc/account/account_figures.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Starts from an empty HKD record, so fields that are not set here keep their empty values; wtbzj
// matters to the margin only and defaults to 0.
UnitAssetInfo walletUnit(double levelnum, double currentCash, double wccash, double riskRate, double wtbzj = 0) {
  UnitAssetInfo u = UnitAssetInfo::fromEmpty(QStringLiteral("HKD"));
  u.levelnum = levelnum;
  u.currentCash = currentCash;
  u.wccash = wccash;
  u.riskRate = riskRate;
  u.wtbzj = wtbzj;
  return u;
}

TEST(AccountFiguresTest, RiskRateFirstMatchingRuleWins) {
  struct Case {
    const char* name;
    UnitAssetInfo wallet;
    QString text;
  };
  // The rules overlap, so their order shows: level 0 gives "--" although the cash of -5 alone
  // would give "∞". The percentage comes from riskRate itself: 0.123456 gives "12.35%", while 10 /
  // 100 would give 10%.
  const Case cases[] = {
      {"no financing level", walletUnit(0, -5, 10, 0.5), "--"},
      {"margin on no principal", walletUnit(1, -5, 10, 0.5), "∞"},
      {"margin on zero principal", walletUnit(1, 0, 10, 0.5), "∞"},
      {"no margin", walletUnit(1, 100, 0, 0.5), "--"},
      {"a rate", walletUnit(1, 100, 10, 0.123456), "12.35%"},
      {"a quarter", walletUnit(2, 40000, 10000, 0.25), "25.00%"},
      {"a rate too small", walletUnit(1, 100, 10, 5e-9), "0.00%"},
      {"a negative rate", walletUnit(1, 100, 10, -0.5), "-50.00%"},
      {"a rate that is no number", walletUnit(1, 100, 10, kNaN), "--"},
      {"an infinite principal", walletUnit(1, kInf, 10, 0.1), "--"},
      {"an empty record", UnitAssetInfo::fromEmpty(QStringLiteral("HKD")), "--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AccountFigures::riskRate(c.wallet), c.text);
  }
}

TEST(AccountFiguresTest, MarginNeedsAFinancingLevel) {
  EXPECT_EQ(AccountFigures::margin(walletUnit(0, 0, 1500, 0, 200)), QStringLiteral("--"));
  // The margin is wccash less wtbzj: 1500 - 200 = 1,300.00. It may go below zero, as 100 - 200 =
  // -100.00 does next.
  EXPECT_EQ(AccountFigures::margin(walletUnit(1, 0, 1500, 0, 200)), QStringLiteral("1,300.00"));
  EXPECT_EQ(AccountFigures::margin(walletUnit(1, 0, 100, 0, 200)), QStringLiteral("-100.00"));
  EXPECT_EQ(AccountFigures::margin(walletUnit(1, 0, kInf, 0, 200)), QStringLiteral("--"));
}

TEST(AccountFiguresTest, SignedAmounts) {
  using AccountFigures::Sign;
  // A value that is not finite has no direction, so even minus infinity is kZero and not kLoss.
  const std::tuple<double, QString, Sign> cases[] = {
      {1234.5, "+1,234.50", Sign::kGain}, {-1234.5, "-1,234.50", Sign::kLoss}, {0, "0.00", Sign::kZero},
      {kNaN, "--", Sign::kZero},          {-kInf, "--", Sign::kZero},
  };
  for (const auto& [value, text, sign] : cases) {
    SCOPED_TRACE(value);
    const AccountFigures::Signed s = AccountFigures::signedAmount(value);
    EXPECT_EQ(s.text, text);
    EXPECT_EQ(s.sign, sign);
  }
  // The plain amount carries no plus sign, and 1234567.891 is rounded to two decimals.
  EXPECT_EQ(AccountFigures::amount(1234567.891), QStringLiteral("1,234,567.89"));
  EXPECT_EQ(AccountFigures::amount(kNaN), QStringLiteral("--"));
}

}  // namespace
