// Stock trading paths of the REST service: positions, unit assets, trading
// rules, orders, deals, the lending pool and algorithmic orders.

#include "api_trade/required_keys.h"
#include "api_trade/trade_demo_data.h"

#include "broker_modules.h"
#include "local_broker.h"

namespace {

using RequiredKeys::serve;

QJsonValue param(const RestCall& call, const char* key) {
  return call.params.value(QLatin1String(key)).toJsonValue();
}

void installTrade(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  serve(core, QStringLiteral("FinanceAppAPI/stock/queryStockHolding"), {"ispush", "todayyk"},
        [](const RestCall&) { return QJsonValue(TradeDemoData::positions()); });
  serve(core, QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList"), {},
        [](const RestCall&) { return QJsonValue(TradeDemoData::unitAssets()); });
  serve(core, QStringLiteral("FinanceAppAPI/trade/queryMinChange"), {"id"},
        [](const RestCall& call) { return QJsonValue(TradeDemoData::minChange(param(call, "id").toInteger())); });
  serve(core, QStringLiteral("FinanceAppAPI/stock/queryStockOrder"),
        {"cancel", "type", "startDate", "endDate", "codeOrname", "algoId"}, [](const RestCall& call) {
          return QJsonValue(TradeDemoData::orders(param(call, "type"), param(call, "algoId")));
        });
  serve(core, QStringLiteral("FinanceAppAPI/stock/queryStockDeal"), {"startDate", "endDate", "codeOrname"},
        [](const RestCall&) { return QJsonValue(TradeDemoData::deals()); });
  serve(core, QStringLiteral("FinanceAppAPI/trade/getTradeTotal"), {"startTime", "endTime", "codeOrname"},
        [](const RestCall&) { return QJsonValue(TradeDemoData::dealSummary()); });
  serve(core, QStringLiteral("FinanceAppAPI/trade/queryRqList"), {},
        [](const RestCall&) { return QJsonValue(TradeDemoData::lendingPool()); });
  serve(core, QStringLiteral("FinanceAppAPI/algo/algoQuery"), {},
        [](const RestCall& call) { return QJsonValue(TradeDemoData::algorithms(param(call, "algoType"))); });
  serve(core, QStringLiteral("FinanceAppAPI/algo/algoStop"), {"stopType", "id"},
        [](const RestCall&) { return QJsonValue(); });
  serve(core, QStringLiteral("FinanceAppAPI/algo/algoTrade"),
        {"algoType", "name", "startTime", "endTime", "priceType", "price", "num", "tradeType", "trigger",
         "triggerPrice"},
        [](const RestCall&) { return QJsonValue(); });
  serve(core, QStringLiteral("FinanceAppAPI/user/queryAlgorithmConfig"), {},
        [](const RestCall&) { return QJsonValue(TradeDemoData::algoTimeConfigure()); });
  serve(core, QStringLiteral("FinanceAppAPI/user/openAlgorithmState"), {"status"},
        [](const RestCall&) { return QJsonValue(); });
}

}  // namespace

QD_BROKER_MODULE(api_trade, installTrade)
