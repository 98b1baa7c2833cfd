#pragma once

#include "services/bean/common/base_response.h"
#include "services/bean/common/resp_rate.h"
#include "services/bean/login/resp_register_enum_list.h"
#include "services/bean/market/resp_stock_index.h"
#include "services/bean/market/resp_stock_market.h"

#include <QObject>

#include <functional>

// The four start-up requests the splash makes, as replaceable functions so
// that controller tests can answer them in any order. `real()` calls the
// operation wrappers. Each calls `done` per delivery (the universe up to
// twice) and `failed` with the failure envelope. The universe is handed
// over, so that its records move into the maps instead of being copied.
struct SplashLoaders {
  template <class Reply, class Done = std::function<void(const Reply&)>>
  using Request = std::function<void(QObject* context, Done done, std::function<void(const BaseResponse&)> failed)>;

  Request<RespStockIndex, std::function<void(RespStockIndex&&)>> stockIndex;
  Request<RespStockMarket> markets;
  Request<RespRate> rates;
  Request<RespRegisterEnumList> registerEnum;

  static SplashLoaders real();
};
