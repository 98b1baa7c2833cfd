#pragma once

#include "services/api/api_forms.h"
#include "services/bean/login/req_algo_switch.h"
#include "services/bean/option/options_position_info.h"
#include "services/bean/option/req_build_underlying_order.h"
#include "services/bean/option/req_search_inquiry_list.h"
#include "services/bean/option/req_submit_inquiry.h"
#include "services/bean/option/req_upload_option_file.h"
#include "services/bean/option/resp_inquiry_list.h"
#include "services/bean/option/resp_option_file.h"
#include "services/bean/option/resp_options_position_list.h"
#include "services/bean/option/resp_underlying_order_detail.h"
#include "services/bean/option/resp_underlying_order_list.h"
#include "services/bean/position/resp_stock_position_list.h"
#include "services/bean/trade/req_algo_order.h"
#include "services/bean/trade/req_min_change.h"
#include "services/bean/trade/req_stock_order_deal_list.h"
#include "services/bean/trade/req_stock_order_hz_list.h"
#include "services/bean/trade/req_stock_order_list.h"
#include "services/bean/trade/resp_algo_time_configure.h"
#include "services/bean/trade/resp_min_change.h"
#include "services/bean/trade/resp_stock_order_deal_hz_list.h"
#include "services/bean/trade/resp_stock_order_deal_list.h"
#include "services/bean/trade/resp_stock_order_list.h"
#include "services/bean/trade/resp_trade_pool_list.h"
#include "services/bean/trade/resp_unit_asset.h"
#include "services/bean/trade/trade_algorithm_list.h"
#include "utils/common/ordered_json_map.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// REST operations of stock trading, algorithmic orders, OTC options and
// receipts. Stock orders and cancels travel over the trade socket instead.
// `loading` arguments choose whether the loading indicator shows.
class TradeApi {
 public:
  TradeApi() = delete;

  using Error = ApiForms::ErrorCallback;
  // Requests that must never be carried out twice take one: it runs instead
  // of `error` when the request may have reached the broker and no readable
  // reply came (ApiForms::orUnanswered).
  using Unanswered = ApiForms::Unanswered;
  template <typename T>
  using Ok = ApiForms::Callback<T>;

  // Sends {"ispush": pushValue, "todayyk": 1}.
  static void getTradePositionList(QObject* context, Ok<RespStockPositionList> success, qint64 pushValue, Error error,
                                   bool loading);
  // Calls back on success only.
  static void getUnitAsset(QObject* context, Ok<RespUnitAsset> callback, bool loading);
  static void getMinChange(QObject* context, const ReqMinChange& request, Ok<RespMinChange> success, Error error);
  // Completes with the reply, or with nothing on any failure.
  static void getMinChange2(QObject* context, const ReqMinChange& request,
                            std::function<void(std::optional<RespMinChange>)> done);
  static void getTradeOrderList(QObject* context, const ReqStockOrderList& request, Ok<RespStockOrderList> success,
                                Error error, bool loading);
  static void getOrderDealList(QObject* context, const ReqStockOrderDealList& request,
                               Ok<RespStockOrderDealList> success, Error error, bool loading);
  static void getHzOrderDealList(QObject* context, const ReqStockOrderHzList& request,
                                 Ok<RespStockOrderDealHZList> success, Error error, bool loading);
  static void getTradePoolList(QObject* context, Ok<RespTradePoolList> success, Error error);
  // An empty map lists every algorithmic order; {"algoType"} filters.
  static void getAlgorithmList(QObject* context, const OrderedJsonMap& params, Ok<TradeAlgorithmList> success,
                               Error error);
  static void tradeAlgoStopOperate(QObject* context, const OrderedJsonMap& params, Ok<BaseResponse> success,
                                   Error error);
  // Without `unanswered`, such a call goes to `error`.
  static void algoOrderTrade(QObject* context, const ReqAlgoOrder& request, Ok<BaseResponse> success, Error error,
                             Unanswered unanswered = {});
  static void queryAlgoTimeConfigure(QObject* context, Ok<RespAlgoTimeConfigure> callback);
  static void algoSwitch(QObject* context, const ReqAlgoSwitch& request, Ok<BaseResponse> success, Error error);

  // Options use "otype" 0, receipts 1; the callers put it into the map.
  static void getOptionPositionList(QObject* context, const OrderedJsonMap& params, Ok<RespOptionsPositionList> success,
                                    Error error);
  static void getOptionTerminateList(QObject* context, const OrderedJsonMap& params,
                                     Ok<RespOptionsPositionList> success, Error error);
  // The contract built from the reply's data; calls back on success only.
  static void getOptionsDetail(QObject* context, const OrderedJsonMap& params, Ok<OptionsPositionInfo> callback);
  static void searchInquiryList(QObject* context, const ReqSearchInquiryList& request, Ok<RespInquiryList> success,
                                Error error, bool withLoading = false);
  static void inquiryListExpandItem(QObject* context, const OrderedJsonMap& params, Ok<RespInquiryList> success,
                                    Error error);
  static void submitInquiry(QObject* context, const ReqSubmitInquiry& request, Ok<BaseResponse> success, Error error,
                            Unanswered unanswered);
  // Uploads the spreadsheet under the caller's file name.
  static void uploadExcel(QObject* context, const QString& filePath, const QString& fileName, Ok<BaseResponse> success,
                          Error error);
  static void getUnderlyingOrderList(QObject* context, const OrderedJsonMap& params,
                                     Ok<RespUnderlyingOrderList> success, Error error, bool loading);
  static void getUnderlyingOrderDetail(QObject* context, const OrderedJsonMap& params,
                                       Ok<RespUnderlyingOrderDetail> callback);
  static void buildUnderlyingOrder(QObject* context, const ReqBuildUnderlyingOrder& request, Ok<BaseResponse> success,
                                   Error error, Unanswered unanswered);
  static void changeUnderlyingOrder(QObject* context, const OrderedJsonMap& params, Ok<BaseResponse> success,
                                    Error error, Unanswered unanswered);
  static void optionRevokeOrder(QObject* context, const OrderedJsonMap& params, Ok<BaseResponse> success, Error error);
  // Stores a contract file under the caller's file name.
  static void uploadOptionFile(QObject* context, const QString& filePath, const QString& fileName,
                               Ok<RespOptionFile> success, Error error);
  // Calls back with the envelope on success only.
  static void submitOptionFile(QObject* context, const ReqUploadOptionFile& request, Ok<BaseResponse> callback);
};
