#pragma once

#include "services/bean/trade/trade_algorithm_list.h"
#include "utils/common/ordered_json_map.h"

#include <QString>

#include <functional>

class BaseResponse;
class QObject;

// What the algorithmic-order list asks of the rest of the client. `real()`
// goes to the REST service, the main window's state, the trade page and the
// dialogs; tests pass recording versions. Answers are dropped once
// `context` is gone.
struct TradeAlgorithmServices {
  enum class Stop { Stop = 1, StopAndCancel = 2 };
  using Failure = std::function<void(const BaseResponse&)>;

  // The list query, behind the loading overlay.
  std::function<void(QObject* context, const OrderedJsonMap& params,
                     std::function<void(const TradeAlgorithmList&)> success, Failure failure)>
      algorithmList;
  // The stop, behind the loading overlay.
  std::function<void(QObject* context, const OrderedJsonMap& params, std::function<void()> success, Failure failure)>
      stop;
  // Hands a security to the order form in front.
  std::function<void(const QString& innerCode)> clickOptionList;
  // Whether the stop links are left out (an institution's account).
  std::function<bool()> hidesStops;
  // The detail dialog of one order.
  std::function<void(const TradeAlgorithmDetail& order)> showDetail;
  // The stop question; "确认" closes it, then runs `onConfirm` once.
  std::function<void(Stop kind, std::function<void()> onConfirm)> confirmStop;

  static TradeAlgorithmServices real();
};
