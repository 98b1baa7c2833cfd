#include "api_trade/buying_power.h"

#include "api_account/reference_data.h"
#include "api_trade/trade_book.h"
#include "api_trade/trading_rules.h"
#include "local_broker.h"
#include "quote/quote_server.h"
#include "universe/security_master.h"

#include <QJsonObject>

#include <cmath>

namespace {

double sellRateToHkd(const char* currency) {
  return ReferenceData::rateValue(QStringLiteral("RATE_%1_HKD_STOCK_SELL").arg(QLatin1String(currency)));
}

// What the client holds a position at: the last quote's price (read at three
// decimals, as the client reads quotes) once one was shown, else the listed price.
double shownPrice(const QuoteServer& quotes, const UniverseRecord& s, const BookPosition& held) {
  if (const std::optional<QuoteServer::ShownBook> shown = quotes.lastBookOf(s.innerCode))
    return std::round(shown->last * 1000) / 1000;
  return held.valuedAt;
}

struct UnitSums {
  double result = 0;  // the positions' profit and loss
  double margin = 0;  // their maintenance margin
};

double unitAvailable(const TradeBook& book, qint64 uid, const QString& currency, const UnitSums& sums) {
  const BookUnit* unit = book.unitFor(uid, currency);
  return unit ? unit->cash - unit->held + sums.result - sums.margin : 0;
}

}  // namespace

namespace BuyingPower {

double ofCustomer(LocalBroker& broker, qint64 uid) {
  const TradeBook& book = TradeBook::of(broker);
  const TradingRules& rules = TradingRules::of(broker);
  const QuoteServer& quotes = broker.component<QuoteServer>();
  UnitSums hkd, cnh;
  for (const BookPosition& held : book.customer(uid).positions) {
    const UniverseRecord* s = SecurityMaster::instance().byId(held.stockId);
    if (!s) continue;
    // By the currency the positions list gives: US shares ("USD") count toward no unit.
    const QString currency = SecurityMaster::currencyOf(s->type);
    if (currency != QLatin1String("HKD") && currency != QLatin1String("CNY")) continue;
    UnitSums& sums = currency == QLatin1String("HKD") ? hkd : cnh;
    const double price = shownPrice(quotes, *s, held);
    const double at = price != 0 ? price : held.lastClose;
    const double count = double(held.count);
    sums.result += (at - held.avgPrice) * count;
    sums.margin += at * count * rules.rulesOf(*s, 0).value(QStringLiteral("marginRate")).toDouble();
  }
  const BookUnit* usd = book.unitFor(uid, QStringLiteral("USD"));
  return unitAvailable(book, uid, QStringLiteral("HKD"), hkd) +
         unitAvailable(book, uid, QStringLiteral("CNH"), cnh) * sellRateToHkd("CNH") +
         (usd ? usd->available() : 0) * sellRateToHkd("USD");
}

}  // namespace BuyingPower
