/*
 * Looks up rates to HKD by a name built from currency and trade side, and falls back to 1 when no
 * usable number is found. The lookups by type or by currency end in rateValue(), which logs an
 * unusable rate once per name until the warnings are forgotten.
 */
#include "pages/main/calculation_fund.h"

#include "pages/splash/splash_logic.h"
#include "router/controller_registry.h"

#include <QDebug>
#include <QSet>

#include <cmath>

namespace calculation_fund {
namespace {

// One set shared by all lookups, created on first use.
QSet<QString>& warnedRates() {
  static QSet<QString> warned;
  return warned;
}

void warnOnce(const QString& name, const char* why) {
  if (warnedRates().contains(name)) return;
  warnedRates().insert(name);
  qWarning().noquote() << QStringLiteral("rate %1 %2; converting at 1").arg(name, QLatin1String(why));
}

// "usd" and "sell" give RATE_USD_HKD_STOCK_SELL.
QString rateName(const QString& from, const QString& side) {
  return QStringLiteral("RATE_") + from.toUpper() + QStringLiteral("_HKD_STOCK_") + side.toUpper();
}

// Type 2 converts from USD and type 3 from CNY; other types count as HKD already and need no
// lookup.
double sideRate(qint64 type, const RateTable& rates, const QString& side) {
  if (type == 2) return rateValue(rates, rateName(QStringLiteral("USD"), side));
  if (type == 3) return rateValue(rates, rateName(QStringLiteral("CNY"), side));
  return 1;
}

}  // namespace

double rateValue(const RateTable& rates, const QString& name) {
  const RateInfo* rate = rates.find(name);
  if (!rate || rate->value.isEmpty()) {
    warnOnce(name, "is missing");
    return 1;
  }
  bool ok = false;
  const double value = rate->value.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) {
    warnOnce(name, "is not a number");
    return 1;
  }
  return value;
}

// A rate that is still unusable is logged again at its next lookup.
void forgetRateWarnings() { warnedRates().clear(); }

// Uses the rate table held by the splash logic. Without that controller the answer is 1, with no
// warning. The target is ignored, since the names built here all convert to HKD.
double getOptionRate(const QString& from, const QString& /*to*/, const QString& side) {
  SplashLogic* splash = ControllerRegistry::find<SplashLogic>();
  if (!splash) return 1;
  return getOptionRate(splash->state()->rateMaps, from, side);
}

double getOptionRate(const RateTable& rates, const QString& from, const QString& side) {
  return rateValue(rates, rateName(from, side));
}

double getSellRate(qint64 type, const RateTable& rates) { return sideRate(type, rates, QStringLiteral("SELL")); }
double getBuyRate(qint64 type, const RateTable& rates) { return sideRate(type, rates, QStringLiteral("BUY")); }

}  // namespace calculation_fund
