#pragma once

#include "pages/stock/stock_chart_services.h"

#include <QObject>
#include <QString>

#include <functional>

// What the stock detail asks of the REST client, the quote socket and the
// signed-in user, behind functions so that tests record the calls. `real()`
// goes to MarketApi, the quote socket manager and the stored user.
struct StockServices {
  StockChartServices chart;
  // GetTick of one code with the loading overlay.
  std::function<void(QObject* context, const QString& innerCode, int businType,
                     MarketApi::Callback<RespStockTick> success, MarketApi::ErrorCallback error)>
      getStockTick;
  // The three watchlist operations call back only on success.
  std::function<void(QObject* context, const ReqIsOptional& request, MarketApi::Callback<BaseResponse> callback)>
      isStockOptional;
  std::function<void(QObject* context, const ReqAddOptional& request, MarketApi::Callback<BaseResponse> callback)>
      addStockOptional;
  std::function<void(QObject* context, const ReqDeleteOptional& request, MarketApi::Callback<BaseResponse> callback)>
      deleteStockOptional;
  std::function<void(const QString& innerCode)> addSingleRoutingKey;
  std::function<void(QObject* context, std::function<void(bool frozen)> done)> isFrozen;
  // The loading overlay goes (the toggle closes it itself on success).
  std::function<void()> dismissLoading;

  static StockServices real();
};
