#pragma once

#include "pages/stock/stock_chart_services.h"
#include "services/api/market_api.h"
#include "utils/database/db_user.h"

#include <QString>

#include <functional>

// What the trade page's controller asks of the database, the REST client and
// the quote socket, behind functions so that tests record and hold the
// calls. `real()` goes to the database manager, MarketApi and the quote
// socket manager.
struct TradeServices {
  // The stored signed-in user (an empty record when none).
  std::function<void(QObject* context, std::function<void(const DBUser&)> done)> readUser;
  // GetTick of one inner code with the loading overlay.
  std::function<void(QObject* context, const QString& innerCode, int businType, MarketApi::Callback<RespStockTick> ok,
                     MarketApi::ErrorCallback error)>
      getStockTick;
  // The code into the quote socket's single-stock key set.
  std::function<void(const QString& innerCode)> addSingleRoutingKey;
  // Candles, time-sharing points and sessions of the chart.
  StockChartServices chart;

  static TradeServices real();
};
