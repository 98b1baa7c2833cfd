/*
 * Derives a security's trading figures from its market type, codes and id, gathers them into one
 * JSON record in rulesOf, and wraps that record as an HTTP response in reply. Overrides are kept
 * per security id: rulesOf applies replaced and removed keys, while reply alone looks at a
 * replaced "data" or "code". The static methods read no overrides, so handOf keeps its figure even
 * when "handsnum" is replaced in the record.
 */
#include "api_trade/trading_rules.h"

#include "api_account/reference_data.h"
#include "local_broker.h"
#include "market/market_calendar.h"
#include "market/tick_ladder.h"
#include "rest/rest_core.h"
#include "universe/security_master.h"

#include "services/bean/trade/buy_cost.h"

#include <QDateTime>

namespace {

struct MarketLimits {
  qint64 configId;
  qint64 maxQuantity;  // "maxvalue": shares of one order
  qint64 maxAmount;    // "maxNum": quantity × price of one order
  double marginRate;
};

// Types other than 1 and 2 share the last row, so an unknown type gets limits too instead of
// failing.
MarketLimits limitsOf(int type) {
  switch (type) {
    case 1: return {101, 1000000, 10000000, 0.5};
    case 2: return {102, 100000, 2000000, 0.4};
    default: return {103, 1000000, 5000000, 0.6};
  }
}

// A few A shares the broker trades through the QFII channel.
const QStringList& qfiiCodes() {
  static const QStringList codes{QStringLiteral("600036_XSHG"), QStringLiteral("600050_XSHG"),
                                 QStringLiteral("000333_XSHE")};
  return codes;
}

}  // namespace

TradingRules& TradingRules::of(LocalBroker& broker) { return broker.component<TradingRules>(); }

qint64 TradingRules::handOf(const UniverseRecord& s) {
  switch (s.type) {
    case 1: {
      // The id picks the hand, so a security keeps the same one on every call: id 8 gives 8 % 6 =
      // 2, a hand of 400.
      static const qint64 hands[] = {100, 200, 400, 500, 1000, 2000};
      return hands[s.id % 6];
    }
    case 2: return 1;
    default: return 100;
  }
}

qint64 TradingRules::minimumOf(const UniverseRecord& s) { return isStarBoard(s) ? 200 : handOf(s); }

double TradingRules::marginRateOf(const UniverseRecord& s) { return limitsOf(s.type).marginRate; }

bool TradingRules::isStarBoard(const UniverseRecord& s) {
  return s.type == 3 && s.innerCode.endsWith(QLatin1String("_XSHG")) &&
         (s.code.startsWith(QLatin1String("688")) || s.code.startsWith(QLatin1String("689")));
}

qint64 TradingRules::stockTypeOf(const UniverseRecord& s) {
  if (isStarBoard(s)) return 5;
  // A record that says 5 without passing the STAR test above falls back to 1, which keeps 5
  // exclusive to that board.
  if (s.stockTypeNull || s.stockType == 5) return 1;
  return s.stockType;
}

bool TradingRules::isQfii(const UniverseRecord& s) { return qfiiCodes().contains(s.innerCode); }

double TradingRules::rateToHkd(const UniverseRecord& s) {
  if (s.type == 1) return 1;
  return ReferenceData::rateValue(s.type == 2 ? QStringLiteral("RATE_USD_HKD_STOCK_BUY")
                                              : QStringLiteral("RATE_CNH_HKD_STOCK_BUY"));
}

int TradingRules::formDecimalsOf(const UniverseRecord& s) {
  // Takes the record's own stock type, not stockTypeOf: a missing one is passed on as nullopt
  // instead of becoming 1.
  return BuyCost::priceDecimals(s.type, s.stockTypeNull ? std::nullopt : std::optional<int>(s.stockType));
}

bool TradingRules::tradesAt(const UniverseRecord& s, qint64 nowMs) const {
  return alwaysOpen || MarketCalendar::isOpen(s.type, QDateTime::fromMSecsSinceEpoch(nowMs));
}

QJsonObject TradingRules::rulesOf(const UniverseRecord& s, qint64 nowMs, qint64 kynum) const {
  const MarketLimits limits = limitsOf(s.type);
  QJsonObject rules{{"configId", limits.configId},
                    {"currency", SecurityMaster::currencyOf(s.type)},
                    {"handsnum", handOf(s)},
                    {"maxNum", limits.maxAmount},
                    {"maxvalue", limits.maxQuantity},
                    {"minValue", minimumOf(s)},
                    {"qifiState", isQfii(s) ? 1 : 0},
                    {"stockType", stockTypeOf(s)},
                    {"minUnitStr", TickLadder::of(s)},
                    {"isTradeTime", tradesAt(s, nowMs) ? 1 : 0},
                    {"marginRate", limits.marginRate},
                    {"kynum", kynum},
                    {"id", s.id}};
  // constFind leaves the table as it is, whereas overrideOf inserts an empty entry for an id it
  // doesn't know.
  const auto found = overrides_.constFind(s.id);
  if (found == overrides_.constEnd()) return rules;
  // Removals come after insertions, so a key named in both ends up absent.
  for (auto it = found->fields.begin(); it != found->fields.end(); ++it) rules.insert(it.key(), it.value());
  for (const QString& key : found->removed) rules.remove(key);
  return rules;
}

HttpResponse TradingRules::reply(const UniverseRecord& s, qint64 nowMs, qint64 kynum) const {
  const auto found = overrides_.constFind(s.id);
  if (found == overrides_.constEnd()) return RestCore::ok(rulesOf(s, nowMs, kynum));
  // A replaced "data" stands for the whole record, so key changes don't show in it. With only
  // "code" set, the record from rulesOf is sent under that code; an entry with neither sends it
  // under "0".
  const QJsonValue data = found->data.value_or(rulesOf(s, nowMs, kynum));
  return RestCore::envelope(found->code.value_or(QStringLiteral("0")), QStringLiteral("success"), data);
}
