#pragma once

#include "services/api/market_api.h"

#include <QStringList>

#include <functional>

// What the watchlist asks of the REST client, the quote socket and the main
// window, behind functions so that tests record the calls. `real()` goes to
// MarketApi, the quote socket manager and the main window's positions.
struct OptionalServices {
  std::function<void(QObject* context, MarketApi::Callback<RespOptionalList> callback)> getOptionalStockList;
  // GetTick of `codes` (inner codes, each followed by ","), without the loading overlay.
  std::function<void(QObject* context, const QString& codes, int businType, MarketApi::Callback<RespStockTick> success,
                     MarketApi::ErrorCallback error)>
      getStockTick;
  std::function<void()> deleteAllOptionalRoutingKeys;
  std::function<void(const QStringList& codes)> addOptionalRoutingKey;
  // Whether the account holds `innerCode`.
  std::function<bool(const QString& innerCode)> isHeld;

  static OptionalServices real();
};
