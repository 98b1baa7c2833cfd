#pragma once

#include "services/bean/trade/resp_trade_pool_list.h"

#include <QString>

#include <functional>

class BaseResponse;
class QObject;

// What the lending-pool list asks of the rest of the client. `real()` goes
// to the REST service and the trade page; tests pass recording versions.
// Answers are dropped once `context` is gone.
struct TradePoolServices {
  // The pool query, behind the loading overlay.
  std::function<void(QObject* context, std::function<void(const RespTradePoolList&)> success,
                     std::function<void(const BaseResponse&)> failure)>
      poolList;
  // Hands a security to the order form in front.
  std::function<void(const QString& innerCode)> clickOptionList;

  static TradePoolServices real();
};
