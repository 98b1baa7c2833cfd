#pragma once

#include "pages/splash/splash_state.h"
#include "services/bean/common/resp_rate.h"
#include "services/bean/option/options_position_info.h"
#include "services/bean/option/req_build_underlying_order.h"
#include "services/bean/option/req_search_inquiry_list.h"
#include "services/bean/option/req_submit_inquiry.h"
#include "services/bean/option/resp_inquiry_list.h"
#include "services/bean/option/resp_options_position_list.h"
#include "utils/common/ordered_json_map.h"

#include <QString>

#include <functional>
#include <optional>

class BaseResponse;
class QObject;

// What the option pages ask of the rest of the client: the stored user, the
// frozen check, the option operations, the rate query, the file dialogs and
// the export download, the universe and the rates of the start-up, the
// wallet and the trade page. `real()` goes to the actual services; tests pass
// recording versions. Asynchronous answers are dropped once `context` is gone.
struct OptionServices {
  using Failure = std::function<void(const BaseResponse&)>;
  using Done = std::function<void()>;
  template <class T>
  using Ok = std::function<void(const T&)>;

  // The stored user's `organUserType`; -1 when there is no user or value.
  std::function<void(QObject* context, std::function<void(qint64)> done)> organUserType;
  std::function<void(QObject* context, std::function<void(bool)> done)> isFrozen;
  std::function<void()> showFreezeTips;

  // The enquiry and the order run `unanswered` instead of `failure` when the
  // request may have reached the broker and no readable reply came.
  std::function<void(QObject* context, const ReqSubmitInquiry& request, Ok<BaseResponse> ok, Failure failure,
                     Done unanswered)>
      submitInquiry;
  std::function<void(QObject* context, const ReqSearchInquiryList& request, Ok<RespInquiryList> ok, Failure failure,
                     bool loading)>
      searchInquiryList;
  std::function<void(QObject* context, qint64 uids, Ok<RespInquiryList> ok, Failure failure)> inquiryItems;
  std::function<void(QObject* context, const QString& path, const QString& fileName, Ok<BaseResponse> ok,
                     Failure failure)>
      uploadExcel;
  std::function<void(QObject* context, const ReqBuildUnderlyingOrder& request, Ok<BaseResponse> ok, Failure failure,
                     Done unanswered)>
      buildUnderlyingOrder;
  // Today's rates, without the overlay; failures are not reported.
  std::function<void(QObject* context, Ok<RespRate> ok)> queryRate;

  // The file-open dialog for one file: the chosen path, nothing when cancelled.
  std::function<std::optional<QString>(const QString& title, const QString& filter)> openPath;
  // The save-file dialog.
  std::function<std::optional<QString>(const QString& title, const QString& suggestedName)> savePath;
  // The export address of `path` with the common parameters and the token.
  std::function<QString(const QString& path)> exportAddress;
  // GETs `address` into `path`; nothing on success, else the text to show.
  std::function<void(QObject* context, const QString& address, const QString& path,
                     std::function<void(std::optional<QString> failure)> done)>
      download;

  // The start-up's universe and rate table (null before the start-up ran).
  std::function<SplashState*()> splash;
  // The wallet's available funds (`fycash`).
  std::function<double()> walletAvailable;
  // The trade page: make `stock` its security; hand `innerCode` to the form in front.
  std::function<void(const StockRef& stock)> onStockClick;
  std::function<void(const QString& innerCode)> clickOptionList;
  // The request-for-quote form refilled from an enquiry.
  std::function<void(const InquiryInfo& inquiry)> reEnquiry;
  // The inquiry list reloads (with the overlay) after an open order.
  std::function<void()> reloadInquiries;

  // The contract list query (with the overlay) and one contract's detail
  // (answered on success only).
  std::function<void(QObject* context, const OrderedJsonMap& params, Ok<RespOptionsPositionList> ok, Failure failure)>
      optionPositionList;
  std::function<void(QObject* context, const QString& id, Ok<OptionsPositionInfo> ok)> optionsDetail;
  // The contract list reloads (after an exercise order).
  std::function<void()> reloadContracts;

  static OptionServices real();
};
