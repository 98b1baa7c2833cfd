#pragma once

#include "services/api/api_forms.h"
#include "services/bean/funds/fx_cash_model.h"
#include "services/bean/funds/req_account_transfer.h"
#include "services/bean/funds/req_exchange_currency.h"
#include "services/bean/funds/req_mine_online_start_golden.h"
#include "services/bean/funds/req_mine_start_golden.h"
#include "services/bean/funds/req_with_drop.h"
#include "services/bean/funds/resp_charge_channel_list.h"
#include "services/bean/funds/resp_upload_picture.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonValue>
#include <QObject>
#include <QString>

// REST operations of deposits, withdrawals, currency exchange and transfers
// between institution accounts. All but `getUSDTRate` show the loading
// indicator. The offline deposit's notice, the withdrawal, the exchange and
// the transfer go to `unanswered` instead of `error` when the request may
// have reached the broker and no readable reply came (ApiForms::orUnanswered).
class GoldenWithDropApi {
 public:
  GoldenWithDropApi() = delete;

  using Error = ApiForms::ErrorCallback;
  using Unanswered = ApiForms::Unanswered;
  template <typename T>
  using Ok = ApiForms::Callback<T>;

  static void getChargeChannelList(QObject* context, Ok<RespChargeChannelList> success, Error error);
  // Calls back with the envelope on success only.
  static void getUSDTRate(QObject* context, Ok<BaseResponse> callback);
  static void onlineGolden(QObject* context, const ReqMineOnlineStartGolden& request, Ok<BaseResponse> success,
                           Error error);
  static void getStartGolden(QObject* context, const ReqMineStartGolden& request, Ok<BaseResponse> success, Error error,
                             Unanswered unanswered);
  static void getGoldenBankInfo(QObject* context, Ok<BaseResponse> success, Error error);
  // The picture goes as "<epoch ms>.jpg" whatever its own name and format.
  static void getUploadPicture(QObject* context, const QString& filePath, Ok<RespUploadPicture> success, Error error);
  // {"currency"} from the withdrawal; {"userid", "currency"} from the transfer,
  // whose "userid" the common parameters leave in place.
  static void queryCanCashMoney(QObject* context, const OrderedJsonMap& params, Ok<FxCashModel> success, Error error);
  static void cash(QObject* context, const ReqWithDrop& request, Ok<BaseResponse> success, Error error,
                   Unanswered unanswered);
  static void exchangeCurrency(QObject* context, const ReqExchangeCurrency& request, Ok<BaseResponse> success,
                               Error error, Unanswered unanswered);
  static void getTransferList(QObject* context, const ReqAccountTransfer& request, Ok<QJsonValue> success, Error error);
  static void transferSubmit(QObject* context, const ReqAccountTransfer& request, Ok<QJsonValue> success, Error error,
                             Unanswered unanswered);
};
