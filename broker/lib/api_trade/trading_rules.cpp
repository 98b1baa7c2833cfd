#include "api_trade/trading_rules.h"

#include "local_broker.h"
#include "market/market_calendar.h"
#include "market/tick_ladder.h"
#include "universe/security_master.h"

#include <QDateTime>

namespace {

struct MarketLimits {
  qint64 configId;
  qint64 maxQuantity;  // "maxvalue": shares of one order
  qint64 maxAmount;    // "maxNum": quantity × price of one order
  double marginRate;
};

MarketLimits limitsOf(int type) {
  switch (type) {
    case 1: return {101, 1000000, 10000000, 0.5};
    case 2: return {102, 100000, 2000000, 0.4};
    default: return {103, 1000000, 5000000, 0.6};
  }
}

}  // namespace

TradingRules& TradingRules::of(LocalBroker& broker) { return broker.component<TradingRules>(); }

qint64 TradingRules::handOf(const UniverseRecord& s) {
  switch (s.type) {
    case 1: {
      static const qint64 hands[] = {100, 200, 400, 500, 1000, 2000};
      return hands[s.id % 6];
    }
    case 2: return 1;
    default: return 100;
  }
}

double TradingRules::marginRateOf(const UniverseRecord& s) { return limitsOf(s.type).marginRate; }

bool TradingRules::tradesAt(const UniverseRecord& s, qint64 nowMs) const {
  return alwaysOpen || MarketCalendar::isOpen(s.type, QDateTime::fromMSecsSinceEpoch(nowMs));
}

QJsonObject TradingRules::rulesOf(const UniverseRecord& s, qint64 nowMs, qint64 kynum) const {
  const MarketLimits limits = limitsOf(s.type);
  const qint64 hand = handOf(s);
  return QJsonObject{{"configId", limits.configId},
                     {"currency", SecurityMaster::currencyOf(s.type)},
                     {"handsnum", hand},
                     {"maxNum", limits.maxAmount},
                     {"maxvalue", limits.maxQuantity},
                     {"minValue", hand},
                     {"qifiState", 0},
                     {"stockType", s.stockTypeNull ? 1 : s.stockType},
                     {"minUnitStr", TickLadder::of(s)},
                     {"isTradeTime", tradesAt(s, nowMs) ? 1 : 0},
                     {"marginRate", limits.marginRate},
                     {"kynum", kynum},
                     {"id", s.id}};
}
