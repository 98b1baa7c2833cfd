#pragma once

#include "services/api/api_forms.h"
#include "services/bean/finance/finance_configure_model.h"
#include "services/bean/finance/finance_record_model.h"
#include "services/bean/finance/finance_stop_book_model.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonValue>
#include <QList>
#include <QObject>

// REST operations of financing contracts: application, records, expiry
// reminder, early termination, ratio and amount changes, renewal. Only
// `financeNoRemind`, `submitFinanceAmount` and `changeRenewWay` show the
// loading indicator; `getLFinanceList` leaves it to the caller. The
// application, the early termination and its signing, and the ratio change
// go to `unanswered` instead of `error` when the request may have reached the
// broker and no readable reply came (ApiForms::orUnanswered).
class FinanceApi {
 public:
  FinanceApi() = delete;

  using Error = ApiForms::ErrorCallback;
  using Unanswered = ApiForms::Unanswered;
  template <typename T>
  using Ok = ApiForms::Callback<T>;

  static void getLFinanceConfigure(QObject* context, Ok<FinanceConfigureModel> success, Error error);
  // On success one record per element of the reply's data, or an empty list
  // when the data is not a list. The flag comes between the callbacks.
  static void getLFinanceList(QObject* context, const OrderedJsonMap& params, Ok<QList<FinanceRecordModel>> success,
                              bool loading, Error error);
  static void commitFinanceApply(QObject* context, const OrderedJsonMap& params, Ok<BaseResponse> success, Error error,
                                 Unanswered unanswered);
  static void financeNoRemind(QObject* context, const OrderedJsonMap& params, Ok<BaseResponse> success, Error error);
  static void financeStopDialog(QObject* context, Ok<FinanceStopBookModel> success, Error error);
  static void submitStopFinanceContact(QObject* context, Ok<QJsonValue> success, Error error, Unanswered unanswered);
  static void getFinanceStopAgreement(QObject* context, const OrderedJsonMap& params, Ok<FinanceStopBookModel> success,
                                      Error error);
  static void financeAgreementContent(QObject* context, const OrderedJsonMap& params, Ok<FinanceStopBookModel> success,
                                      Error error);
  static void getLastTradeDay(QObject* context, const OrderedJsonMap& params, Ok<QJsonValue> success, Error error);
  static void confirmFinanceSign(QObject* context, const OrderedJsonMap& params, Ok<QJsonValue> success, Error error,
                                 Unanswered unanswered);
  static void submitFinanceWayAndProportion(QObject* context, const OrderedJsonMap& params, Ok<QJsonValue> success,
                                            Error error, Unanswered unanswered);
  static void submitFinanceAmount(QObject* context, Ok<QJsonValue> success, Error error);
  static void changeRenewWay(QObject* context, const OrderedJsonMap& params, Ok<QJsonValue> success, Error error);
};
