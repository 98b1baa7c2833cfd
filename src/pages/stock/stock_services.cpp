/*
 * Fills a StockServices with the live calls: tick and watchlist requests go to MarketApi, routing
 * keys to the socket manager, the frozen check to QDUtils. The lambdas fetch their singletons when
 * invoked, not while the table is built.
 */
#include "pages/stock/stock_services.h"

#include "utils/common/qd_utils.h"
#include "utils/seams/loading_overlay.h"
#include "utils/socket/mq_socket_manager.h"

StockServices StockServices::real() {
  StockServices s;
  s.chart = StockChartServices::real();
  s.getStockTick = [](QObject* context, const QString& innerCode, int businType,
                      MarketApi::Callback<RespStockTick> success, MarketApi::ErrorCallback error) {
    // The last argument is fixed here because the member's signature has no place for it.
    MarketApi::getStockTick(context, innerCode, businType, std::move(success), std::move(error), true);
  };
  s.isStockOptional = &MarketApi::isStockOptional;
  s.addStockOptional = &MarketApi::addStockOptional;
  s.deleteStockOptional = &MarketApi::deleteStockOptional;
  s.addSingleRoutingKey = [](const QString& code) { MQSocketManager::instance().addSingleRoutingKey(code); };
  s.isFrozen = &QDUtils::isFrozen;
  s.dismissLoading = [] { Seams::loadingOverlay().dismiss(); };
  return s;
}
