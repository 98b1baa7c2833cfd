#pragma once

#include "services/api/api_forms.h"
#include "services/bean/common/base_response.h"
#include "services/bean/market/req_add_optional.h"
#include "services/bean/market/req_delete_optional.h"
#include "services/bean/market/req_is_optional.h"
#include "services/bean/market/req_stock_k_line.h"
#include "services/bean/market/req_stock_minute.h"
#include "services/bean/market/req_trade_time.h"
#include "services/bean/market/resp_optional_list.h"
#include "services/bean/market/resp_stock_index.h"
#include "services/bean/market/resp_stock_k_line.h"
#include "services/bean/market/resp_stock_market.h"
#include "services/bean/market/resp_stock_market_index.h"
#include "services/bean/market/resp_stock_minute.h"
#include "services/bean/market/resp_stock_search.h"
#include "services/bean/market/resp_stock_tick.h"
#include "services/bean/market/resp_sub_stock_market.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// REST operations of market data. Every delivery whose context object is
// gone is dropped silently.
class MarketApi {
 public:
  MarketApi() = delete;

  template <typename T>
  using Callback = std::function<void(const T&)>;
  using ErrorCallback = std::function<void(const BaseResponse&)>;
  // A delivery the receiver owns and may take apart (callbacks taking a
  // const reference fit as well).
  template <typename T>
  using Handover = std::function<void(T&&)>;

  // The user's quote subscription (real-time or delayed quotes).
  static void queryMarketSub(QObject* context, Callback<RespSubStockMarket> success, ErrorCallback error);
  // The index bar's message; nothing on failure.
  static void getStockMainIndex(QObject* context, Callback<RespStockMarketIndex> callback);
  // Snapshot quotes of `codes` (inner codes joined by ","), sent unchanged.
  static void getStockTick(QObject* context, const QString& codes, int businType, Callback<RespStockTick> success,
                           ErrorCallback error, bool withLoading = false);
  // The user's watchlist; nothing on failure.
  static void getOptionalStockList(QObject* context, Callback<RespOptionalList> callback);

  // The market table. `onFailure` (for start-up) hears of a transport or
  // business failure and of a reply that makes no table; the callback only
  // of success.
  static void queryMarkets(QObject* context, Callback<RespStockMarket> callback, ErrorCallback onFailure = {});

  // The stock universe, delivered up to twice to `callback`: first from the
  // cache file (or, when that is missing or unusable, from the shipped
  // universe), then from the server, whose successful reply replaces the
  // cache file. `onFailure` hears of a failed server step only.
  static void getStockIndex(QObject* context, Handover<RespStockIndex> callback, ErrorCallback onFailure = {});
  // The first delivery's universe: the cache file at `cachePath` or, when
  // that is missing or unusable, the shipped copy; nothing when neither
  // decodes. Megabytes of JSON: run it on a worker.
  static std::optional<RespStockIndex> readStoredUniverse(const QString& cachePath);
  // Where the shipped universe text comes from (tests); empty restores the
  // packaged "assets/cache".
  static void setShippedUniverseSource(std::function<std::optional<QString>()> source);

  static void getKLineData(QObject* context, const ReqStockKLine& request, Callback<RespStockKLine> success,
                           ErrorCallback error);
  static void getMinuteData(QObject* context, const ReqStockMinute& request, Callback<RespStockMinute> success,
                            ErrorCallback error);
  // The envelope, whose data is the sessions text "HH:mm-HH:mm|…"; nothing on failure.
  static void getTradeTime(QObject* context, const ReqTradeTime& request, Callback<BaseResponse> callback);
  // The envelope, whose data is a flag; nothing on failure.
  static void isStockOptional(QObject* context, const ReqIsOptional& request, Callback<BaseResponse> callback);
  static void addStockOptional(QObject* context, const ReqAddOptional& request, Callback<BaseResponse> callback);
  static void deleteStockOptional(QObject* context, const ReqDeleteOptional& request, Callback<BaseResponse> callback);
  // Completes with the hits, or with nothing on any failure.
  static void stockSearch2(QObject* context, const QString& text,
                           std::function<void(std::optional<RespStockSearch>)> done);
};
