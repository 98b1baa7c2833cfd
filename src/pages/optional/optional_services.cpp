/*
 * Binds the watchlist's service functions to the real REST client, quote socket and main
 * controller. The targets are reached only when a function is called, so building the struct sends
 * nothing and needs no main controller yet.
 */
#include "pages/optional/optional_services.h"

#include "pages/main/main_logic.h"
#include "router/controller_registry.h"
#include "utils/socket/mq_socket_manager.h"

OptionalServices OptionalServices::real() {
  OptionalServices s;
  s.getOptionalStockList = [](QObject* context, MarketApi::Callback<RespOptionalList> callback) {
    MarketApi::getOptionalStockList(context, std::move(callback));
  };
  s.getStockTick = [](QObject* context, const QString& codes, int businType, MarketApi::Callback<RespStockTick> success,
                      MarketApi::ErrorCallback error) {
    MarketApi::getStockTick(context, codes, businType, std::move(success), std::move(error), false);
  };
  s.deleteAllOptionalRoutingKeys = [] { MQSocketManager::instance().deleteAllOptionalRoutingKeys(); };
  s.addOptionalRoutingKey = [](const QStringList& codes) { MQSocketManager::instance().addOptionalRoutingKey(codes); };
  s.isHeld = [](const QString& innerCode) {
    // Looked up again on each call, so it follows the controller registered at that moment; with
    // none, no stock counts as held.
    const MainLogic* main = ControllerRegistry::find<MainLogic>();
    return main && main->state()->positionMap.contains(innerCode);
  };
  return s;
}
