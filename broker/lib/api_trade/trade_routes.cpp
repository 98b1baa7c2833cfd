// Stock trading paths of the REST service: positions, unit assets, trading
// rules, orders, deals, the lending pool and algorithmic orders. Everything a
// customer sees comes from the book of the user the request's token belongs to.

#include "api_trade/trade_book.h"
#include "api_trade/trade_book_json.h"
#include "api_trade/algo_config.h"
#include "api_trade/trading_rules.h"

#include "broker_clock.h"
#include "broker_modules.h"
#include "local_broker.h"
#include "rest/rest_params.h"
#include "universe/security_master.h"

namespace {

using RestParams::serve;

QDate dateParam(const RestCall& call, const char* key) {
  return QDate::fromString(RestParams::text(call, key).left(10), Qt::ISODate);
}

TradeBookJson::Filter filterOf(const RestCall& call, const char* from, const char* to) {
  return {dateParam(call, from), dateParam(call, to), RestParams::text(call, "codeOrname")};
}

void installTrade(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  const BrokerClock& clock = BrokerClock::of(broker);
  const TradingRules& rules = TradingRules::of(broker);
  TradeBook& book = TradeBook::of(broker);
  serve(core, QStringLiteral("FinanceAppAPI/stock/queryStockHolding"), {"ispush", "todayyk"},
        [&book, &rules](const RestCall& call) {
          return QJsonValue(TradeBookJson::positions(book.customer(call.uid), &rules));
        });
  serve(core, QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList"), {},
        [&book](const RestCall& call) { return QJsonValue(TradeBookJson::units(book.customer(call.uid))); });
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/trade/queryMinChange"), {"id"},
                         [&clock, &rules, &book](const RestCall& call) {
                           const std::optional<qint64> id = RestParams::integer(call, "id");
                           const UniverseRecord* s = id ? SecurityMaster::instance().byId(*id) : nullptr;
                           if (!s) return RestParams::failure(QStringLiteral("证券不存在"));
                           return rules.reply(*s, clock.nowMs(), book.lendingAvailable(call.uid, s->id));
                         });
  serve(core, QStringLiteral("FinanceAppAPI/stock/queryStockOrder"),
        {"cancel", "type", "startDate", "endDate", "codeOrname", "algoId"}, [&book, &clock](const RestCall& call) {
          const QDate today = QDateTime::fromMSecsSinceEpoch(clock.nowMs()).date();
          return QJsonValue(TradeBookJson::orders(call.uid, book.customer(call.uid),
                                                  RestParams::integer(call, "type").value_or(2),
                                                  RestParams::integer(call, "cancel").value_or(0) == 1,
                                                  RestParams::integer(call, "algoId"),
                                                  filterOf(call, "startDate", "endDate"), today));
        });
  serve(core, QStringLiteral("FinanceAppAPI/stock/queryStockDeal"), {"startDate", "endDate", "codeOrname"},
        [&book](const RestCall& call) {
          return QJsonValue(TradeBookJson::deals(book.customer(call.uid), filterOf(call, "startDate", "endDate")));
        });
  serve(core, QStringLiteral("FinanceAppAPI/trade/getTradeTotal"), {"startTime", "endTime", "codeOrname"},
        [&book](const RestCall& call) {
          return QJsonValue(TradeBookJson::dealSummary(book.customer(call.uid), filterOf(call, "startTime", "endTime")));
        });
  serve(core, QStringLiteral("FinanceAppAPI/trade/queryRqList"), {},
        [&book](const RestCall& call) { return QJsonValue(TradeBookJson::lendingPool(book.customer(call.uid))); });
  serve(core, QStringLiteral("FinanceAppAPI/algo/algoQuery"), {}, [&book](const RestCall& call) {
    return QJsonValue(TradeBookJson::algos(book.customer(call.uid), RestParams::integer(call, "algoType")));
  });
  serve(core, QStringLiteral("FinanceAppAPI/algo/algoStop"), {"stopType", "id"},
        [](const RestCall&) { return QJsonValue(); });
  serve(core, QStringLiteral("FinanceAppAPI/algo/algoTrade"),
        {"algoType", "name", "startTime", "endTime", "priceType", "price", "num", "tradeType", "trigger",
         "triggerPrice"},
        [](const RestCall&) { return QJsonValue(); });
  const AlgoConfig& algoConfig = AlgoConfig::of(broker);
  serve(core, QStringLiteral("FinanceAppAPI/user/queryAlgorithmConfig"), {},
        [&algoConfig](const RestCall&) { return algoConfig.data; });
  serve(core, QStringLiteral("FinanceAppAPI/user/openAlgorithmState"), {"status"},
        [](const RestCall&) { return QJsonValue(); });
}

}  // namespace

QD_BROKER_MODULE(api_trade, installTrade)
