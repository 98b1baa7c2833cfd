/*
 * Splits an order into fills by walking the opposite side's levels, stopping at the first price
 * outside the limit.
 */
#include "trade/order_matching.h"

#include <algorithm>
#include <limits>

namespace OrderMatching {

bool reaches(int direction, double limit, double price) {
  if (!(price > 0)) return false;
  return direction == 1 ? price <= limit + 1e-9 : price >= limit - 1e-9;
}

double anyPrice(int direction) { return direction == 1 ? std::numeric_limits<double>::infinity() : 0; }

QList<Fill> against(int direction, double limit, qint64 left, qint64 hand, const QList<Level>& levels) {
  hand = std::max<qint64>(1, hand);
  QList<Fill> fills;
  for (int i = 0; i < levels.size() && left > 0; ++i) {
    const Level& level = levels[i];
    if (!reaches(direction, limit, level.price)) break;
    // With 250 left and a hand of 100, a level of 180 gives 100; a next level of 300 gives 100
    // plus the odd 50, so 150.
    qint64 take = std::min(left, level.quantity) / hand * hand;
    const qint64 odd = left - take;
    // Once only the odd remainder is left, it goes whole where the level still shows it.
    if (odd > 0 && odd < hand && level.quantity - take >= odd) take += odd;
    // A level too thin for a hand is passed over, not the end.
    if (take <= 0) continue;
    fills << Fill{level.price, take, i};
    left -= take;
  }
  return fills;
}

}  // namespace OrderMatching
