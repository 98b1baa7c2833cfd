/*
 * Connects the option order screens to the client's real API calls and controllers. The request
 * hooks pass the context, body and callbacks straight on. The hooks that need another controller
 * look it up in the registry at each call, so they work whether that controller was registered
 * before or after real() ran, and have a fallback when there is none.
 */
#include "pages/trade/pc/trade_options/option_order/option_order_services.h"

#include "pages/splash/splash_logic.h"
#include "pages/trade/pc/trade_logic.h"
#include "pages/trade/pc/trade_options/option_order/option_order_list_logic.h"
#include "router/controller_registry.h"
#include "services/api/common_api.h"
#include "services/api/trade_api.h"
#include "utils/common/qd_utils.h"

OptionOrderServices OptionOrderServices::real() {
  OptionOrderServices s;
  s.isFrozen = [](QObject* context, std::function<void(bool)> done) { QDUtils::isFrozen(context, std::move(done)); };
  s.showFreezeTips = [] { QDUtils::showFreezeTips(); };
  s.orderList = [](QObject* context, const OrderedJsonMap& body, Ok<RespUnderlyingOrderList> ok, Failure failure,
                   bool loading) {
    TradeApi::getUnderlyingOrderList(context, body, std::move(ok), std::move(failure), loading);
  };
  s.orderDetail = [](QObject* context, const OrderedJsonMap& body, Ok<RespUnderlyingOrderDetail> ok) {
    TradeApi::getUnderlyingOrderDetail(context, body, std::move(ok));
  };
  s.revokeOrder = [](QObject* context, const OrderedJsonMap& body, Ok<BaseResponse> ok, Failure failure) {
    TradeApi::optionRevokeOrder(context, body, std::move(ok), std::move(failure));
  };
  s.changeOrder = [](QObject* context, const OrderedJsonMap& body, Ok<BaseResponse> ok, Failure failure,
                     std::function<void()> unanswered) {
    TradeApi::changeUnderlyingOrder(context, body, std::move(ok), std::move(failure), std::move(unanswered));
  };
  s.optionsDetail = [](QObject* context, const OrderedJsonMap& body, Ok<OptionsPositionInfo> ok) {
    TradeApi::getOptionsDetail(context, body, std::move(ok));
  };
  s.queryRate = [](QObject* context, Ok<RespRate> ok) { CommonApi::queryRate(context, std::move(ok), {}, false); };
  // Returns a borrowed pointer into the start-up controller's state, so callers should ask again
  // rather than store it.
  s.splash = []() -> SplashState* {
    SplashLogic* splash = ControllerRegistry::find<SplashLogic>();
    return splash ? splash->state() : nullptr;
  };
  s.optionListExpanded = [] {
    // Without a trade controller or its state the lists count as collapsed.
    const TradeLogic* trade = ControllerRegistry::find<TradeLogic>();
    return trade && trade->state() && trade->state()->optionListExpanded;
  };
  // Attaches only if the trade controller is registered at the time of this call. The signal
  // reports any update of that controller, not just the expansion, so the callback has to read the
  // value again and cope with nothing having changed.
  s.onExpansionChanged = [](QObject* owner, std::function<void()> changed) {
    if (TradeLogic* trade = ControllerRegistry::find<TradeLogic>())
      QObject::connect(trade, &QDLogic::updateRequested, owner, [changed = std::move(changed)] { changed(); });
  };
  // Uses getList's default argument, so isLoading is true; without a registered list nothing
  // happens.
  s.reloadOrders = [] {
    if (auto* list = ControllerRegistry::find<OptionOrderListLogic>()) list->getList();
  };
  return s;
}
