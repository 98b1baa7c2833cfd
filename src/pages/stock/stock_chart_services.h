#pragma once

#include "services/api/market_api.h"

#include <functional>

// What a chart pipeline asks of the REST client, behind functions so that
// tests answer by hand. `real()` goes to MarketApi (candles and time-sharing
// with the loading overlay, sessions without).
struct StockChartServices {
  std::function<void(QObject* context, const ReqStockKLine& request, MarketApi::Callback<RespStockKLine> success,
                     MarketApi::ErrorCallback error)>
      getKLineData;
  std::function<void(QObject* context, const ReqStockMinute& request, MarketApi::Callback<RespStockMinute> success,
                     MarketApi::ErrorCallback error)>
      getMinuteData;
  // Calls back only on success.
  std::function<void(QObject* context, const ReqTradeTime& request, MarketApi::Callback<BaseResponse> callback)>
      getTradeTime;

  static StockChartServices real() {
    return StockChartServices{&MarketApi::getKLineData, &MarketApi::getMinuteData, &MarketApi::getTradeTime};
  }
};
