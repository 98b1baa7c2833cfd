#pragma once

#include "services/api/market_api.h"

#include <QStringList>

#include <functional>

// What the market list asks of the REST client and the quote socket, behind
// functions so that tests record the calls. `real()` goes to MarketApi and
// the quote socket manager.
struct MarketServices {
  // GetTick of `codes` (inner codes, each followed by ","), without the loading overlay.
  std::function<void(QObject* context, const QString& codes, int businType, MarketApi::Callback<RespStockTick> success,
                     MarketApi::ErrorCallback error)>
      getStockTick;
  std::function<void()> deleteAllOptionalRoutingKeys;
  std::function<void(const QStringList& codes)> addOptionRoutingKey;

  static MarketServices real();
};
