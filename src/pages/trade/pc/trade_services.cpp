/*
 * Binds the trade page's functions to the live database manager, REST client, quote socket and
 * chart services. The first three are reached only when a function runs, not while the set is
 * built.
 */
#include "pages/trade/pc/trade_services.h"

#include "utils/database/db_manager.h"
#include "utils/socket/mq_socket_manager.h"

TradeServices TradeServices::real() {
  TradeServices s;
  s.readUser = [](QObject* context, std::function<void(const DBUser&)> done) {
    DBManager::getInstance().getUser(context, [done = std::move(done)](const DbResult<DBUser>& r) { done(r.value); });
  };
  s.getStockTick = [](QObject* context, const QString& innerCode, int businType, MarketApi::Callback<RespStockTick> ok,
                      MarketApi::ErrorCallback error) {
    // The final `true` asks for the loading overlay.
    MarketApi::getStockTick(context, innerCode, businType, std::move(ok), std::move(error), true);
  };
  s.addSingleRoutingKey = [](const QString& innerCode) { MQSocketManager::instance().addSingleRoutingKey(innerCode); };
  s.chart = StockChartServices::real();
  return s;
}
