// Stock trading paths of the REST service: positions, unit assets, trading
// rules and the lending pool (the order and deal lists are in
// history_routes.cpp, algorithmic orders in algo_routes.cpp). Everything a
// customer sees comes from the book of the user the request's token belongs to.

#include "api_trade/asset_figures.h"
#include "api_trade/open_claims.h"
#include "api_trade/trade_book.h"
#include "api_trade/trade_book_json.h"
#include "api_trade/trading_rules.h"

#include "broker_clock.h"
#include "broker_modules.h"
#include "local_broker.h"
#include "rest/rest_params.h"
#include "universe/security_master.h"

namespace {

using RestParams::serve;

void installTrade(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  const BrokerClock& clock = BrokerClock::of(broker);
  const TradingRules& rules = TradingRules::of(broker);
  TradeBook& book = TradeBook::of(broker);
  serve(core, QStringLiteral("FinanceAppAPI/stock/queryStockHolding"), {"ispush", "todayyk"},
        [&broker, &book](const RestCall& call) {
          return QJsonValue(TradeBookJson::positions(book.customer(call.uid), AssetFigures(broker)));
        });
  serve(core, QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList"), {}, [&broker, &book](const RestCall& call) {
    return QJsonValue(TradeBookJson::units(book.customer(call.uid), AssetFigures(broker)));
  });
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/trade/queryMinChange"), {"id"},
                         [&clock, &rules, &book](const RestCall& call) {
                           const std::optional<qint64> id = RestParams::integer(call, "id");
                           const UniverseRecord* s = id ? SecurityMaster::instance().byId(*id) : nullptr;
                           if (!s) return RestParams::failure(QStringLiteral("证券不存在"));
                           return rules.reply(*s, clock.nowMs(), OpenClaims(book.customer(call.uid), s->id).lendable());
                         });
  serve(core, QStringLiteral("FinanceAppAPI/trade/queryRqList"), {},
        [&book](const RestCall& call) { return QJsonValue(TradeBookJson::lendingPool(book.customer(call.uid))); });
  serve(core, QStringLiteral("FinanceAppAPI/user/openAlgorithmState"), {"status"},
        [](const RestCall&) { return QJsonValue(); });
}

}  // namespace

QD_BROKER_MODULE(api_trade, installTrade)
