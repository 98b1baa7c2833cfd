#pragma once

#include "pages/splash/splash_state.h"
#include "services/bean/common/resp_rate.h"
#include "services/bean/option/options_position_info.h"
#include "services/bean/option/resp_underlying_order_detail.h"
#include "services/bean/option/resp_underlying_order_list.h"
#include "utils/common/ordered_json_map.h"

#include <functional>

class BaseResponse;
class QObject;

// What the option order list, its detail and the modification dialogs ask of
// the rest of the client: the frozen check, the order operations, the contract
// query, the rates, the start-up's universe and rate table, and the trade
// page's expansion of the option lists. `real()` goes to the actual services;
// tests pass recording versions. Answers are dropped once `context` is gone.
struct OptionOrderServices {
  using Failure = std::function<void(const BaseResponse&)>;
  template <class T>
  using Ok = std::function<void(const T&)>;

  std::function<void(QObject* context, std::function<void(bool)> done)> isFrozen;
  std::function<void()> showFreezeTips;

  std::function<void(QObject* context, const OrderedJsonMap& body, Ok<RespUnderlyingOrderList> ok, Failure failure,
                     bool loading)>
      orderList;
  // Calls back on success only.
  std::function<void(QObject* context, const OrderedJsonMap& body, Ok<RespUnderlyingOrderDetail> ok)> orderDetail;
  std::function<void(QObject* context, const OrderedJsonMap& body, Ok<BaseResponse> ok, Failure failure)> revokeOrder;
  // Without the overlay; `unanswered` instead of `failure` when the request
  // may have reached the broker and no readable reply came.
  std::function<void(QObject* context, const OrderedJsonMap& body, Ok<BaseResponse> ok, Failure failure,
                     std::function<void()> unanswered)>
      changeOrder;
  // One contract; calls back on success only.
  std::function<void(QObject* context, const OrderedJsonMap& body, Ok<OptionsPositionInfo> ok)> optionsDetail;
  // Today's rates, without the overlay; failures are not reported.
  std::function<void(QObject* context, Ok<RespRate> ok)> queryRate;
  // The start-up's universe and rate table (null before the start-up ran).
  std::function<SplashState*()> splash;

  // Whether the trade page shows the option lists at full height, and a hook
  // that runs `changed` (while `owner` lives) whenever that may have changed.
  std::function<bool()> optionListExpanded;
  std::function<void(QObject* owner, std::function<void()> changed)> onExpansionChanged;
  // The order list reloads its page (a modification went through).
  std::function<void()> reloadOrders;

  static OptionOrderServices real();
};
