/*
 * Connects the lending-pool list to the REST query and to the trade page's controller.
 */
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_services.h"

#include "pages/trade/pc/trade_logic.h"
#include "router/controller_registry.h"
#include "services/api/trade_api.h"

TradePoolServices TradePoolServices::real() {
  TradePoolServices s;
  s.poolList = [](QObject* context, std::function<void(const RespTradePoolList&)> success,
                  std::function<void(const BaseResponse&)> failure) {
    TradeApi::getTradePoolList(context, std::move(success), std::move(failure));
  };
  s.clickOptionList = [](const QString& innerCode) {
    // The trade controller is looked up at each tap, not kept, so a tap does nothing while none is
    // registered.
    if (TradeLogic* trade = ControllerRegistry::find<TradeLogic>()) trade->clickOptionList(innerCode);
  };
  return s;
}
