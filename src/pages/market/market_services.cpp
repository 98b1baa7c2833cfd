/*
 * Binds each function slot to the live REST call or quote socket; the socket manager is looked up
 * at each call, not when the struct is built.
 */
#include "pages/market/market_services.h"

#include "utils/socket/mq_socket_manager.h"

MarketServices MarketServices::real() {
  MarketServices s;
  s.getStockTick = [](QObject* context, const QString& codes, int businType, MarketApi::Callback<RespStockTick> success,
                      MarketApi::ErrorCallback error) {
    // The final false requests no loading overlay.
    MarketApi::getStockTick(context, codes, businType, std::move(success), std::move(error), false);
  };
  s.deleteAllOptionalRoutingKeys = [] { MQSocketManager::instance().deleteAllOptionalRoutingKeys(); };
  s.addOptionRoutingKey = [](const QStringList& codes) { MQSocketManager::instance().addOptionRoutingKey(codes); };
  return s;
}
