/*
 * Turns a market type into a text ladder, finds the step that applies at a price, and uses it to
 * round prices or walk them up and down. Rounding and walking both go through the same step
 * lookup, so their results stay on the same ladder.
 */
#include "market/tick_ladder.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace TickLadder {

QString ofType(int type) {
  switch (type) {
    case 1: return QStringLiteral("0,10,0.01;10,100,0.05;100,99999,0.2");
    case 2: return QStringLiteral("0,1,0.0001;1,99999,0.01");
    default: return QStringLiteral("0,99999,0.01");
  }
}

QString of(const UniverseRecord& security) {
  if (security.kind != UniverseRecord::Kind::Stock) return QStringLiteral("0,99999999,0.01");
  return ofType(security.type);
}

double step(const QString& ladder, double price) {
  const QStringList entries = ladder.split(u';', Qt::SkipEmptyParts);
  for (const QString& entry : entries) {
    const QStringList parts = entry.split(u',');
    // Both bounds are inclusive and the first match wins, so at exactly 10 the Hong Kong ladder
    // gives 0.01, not 0.05.
    if (parts.size() == 3 && parts[0].toDouble() <= price && price <= parts[1].toDouble()) return parts[2].toDouble();
  }
  const QStringList last = entries.isEmpty() ? QStringList() : entries.last().split(u',');
  return last.size() == 3 ? last[2].toDouble() : 0.01;
}

int decimals(const UniverseRecord& security) {
  return security.kind == UniverseRecord::Kind::Stock && security.type == 2 ? 4 : (security.type == 1 ? 3 : 2);
}

double round(const UniverseRecord& security, double price) {
  const double tick = step(of(security), price);
  const double scale = std::pow(10.0, decimals(security));
  // The inner rounding picks the whole tick, the outer one clears the binary remainder: 12.33 in
  // Hong Kong is 246.6 ticks of 0.05, so 247 ticks, or 12.35.
  return std::round(std::round(price / tick) * tick * scale) / scale;
}

double stepsFrom(const UniverseRecord& security, double price, int steps) {
  // From 10 on the Hong Kong ladder, one step up gives 10.05 and one step down 9.99, because the
  // tiny offset moves the lookup off the shared bound.
  const QString ladder = of(security);
  // Each step is the ladder's at the price it leaves, on the side it goes.
  for (int i = 0; i < std::abs(steps); ++i)
    price = round(security, steps > 0 ? price + step(ladder, price + 1e-9) : price - step(ladder, price - 1e-9));
  return price;
}

}  // namespace TickLadder
