#pragma once

#include "api_trade/trading_rules.h"
#include "local_broker.h"
#include "trade/market_matcher.h"
#include "trade/order_matching.h"
#include "universe/universe_generator.h"

// The lowest ask at which a buy of `quantity` fills whole against the levels
// the broker's market shows now (0 when the five levels cannot fill it).
inline double wholeFillBuyPrice(LocalBroker& broker, const UniverseRecord& security, qint64 quantity) {
  const QList<OrderMatching::Level> asks = MarketMatcher::of(broker).levels(security, 1);
  for (const OrderMatching::Level& level : asks) {
    qint64 filled = 0;
    for (const OrderMatching::Fill& f :
         OrderMatching::against(1, level.price, quantity, TradingRules::handOf(security), asks))
      filled += f.quantity;
    if (filled == quantity) return level.price;
  }
  return 0;
}
