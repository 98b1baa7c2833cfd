/*
 * Computes the estimated income as text and judges which notionals may be sent. `estimate` reads
 * its texts with `numberOrZero` and hands the numbers to `text`, so an unreadable notional or
 * price ends as "--".
 */
#include "pages/trade/pc/trade_options/exercise/exercise_income.h"

#include "utils/common/qd_utils.h"

#include <algorithm>

double ExerciseIncome::numberOrZero(const QString& text) {
  const QString plain = QString(text).remove(u',');
  return QDUtils::parseNumber(plain).value_or(0);
}

QString ExerciseIncome::text(double notional, double price, double openPrice, double strike, const QString& structure) {
  if (notional == 0 || price == 0 || openPrice == 0) return QStringLiteral("--");
  const double units = notional / openPrice;
  double income = 0;
  const bool range80 = structure == QLatin1String("8080");
  if (range80 || structure == QLatin1String("9090")) {
    const double kept = range80 ? 0.2 : 0.1;
    if (price < strike) return QStringLiteral("0.00");
    // With N = 1,000,000, S0 = 100, K = 80 and "8080", P = 90 gives 10,000 × 10 = 100,000, and P =
    // 110 gives 200,000 + 10,000 × 10 × 0.8 = 280,000.
    income = price <= openPrice ? units * (price - strike) : kept * notional + units * (price - openPrice) * (1 - kept);
  } else {
    income = units * std::max(price - strike, 0.0);
  }
  return QDUtils::formatMoney(income, 2);
}

QString ExerciseIncome::estimate(const QString& notional, const QString& price, std::optional<double> openPrice,
                                 const QString& strike, const QString& structure) {
  return text(numberOrZero(notional), numberOrZero(price), openPrice.value_or(0), numberOrZero(strike), structure);
}

bool ExerciseIncome::notionalAllowed(qint64 notional, double cap) {
  constexpr qint64 kStep = 100000;
  // The full cap passes even off the step: with a cap of 250,000, both 250,000 and 200,000 pass
  // but 150,000 does not.
  if (double(notional) == cap) return true;
  return notional > 0 && notional % kStep == 0 && double(notional) <= cap;
}
