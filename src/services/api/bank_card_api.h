#pragma once

#include "services/api/api_forms.h"
#include "services/bean/funds/city_model.h"
#include "services/bean/funds/req_bank_card.h"
#include "services/bean/funds/req_bank_list.h"
#include "services/bean/funds/req_country_city.h"
#include "services/bean/funds/req_delete_bank_card.h"
#include "services/bean/funds/req_organ_bank_card.h"
#include "services/bean/funds/req_send_vef_code.h"

#include <QJsonValue>
#include <QList>
#include <QObject>

// REST operations of the user's bank cards, their e-mail verification and the
// area lists of the card forms. All show the loading indicator.
class BankCardApi {
 public:
  BankCardApi() = delete;

  using Error = ApiForms::ErrorCallback;
  template <typename T>
  using Ok = ApiForms::Callback<T>;

  // The reply's data (the list of cards), unchanged.
  static void getBankCardList(QObject* context, const ReqBankList& request, Ok<QJsonValue> success, Error error);
  // One area per element of the reply's data, in order.
  static void getCountryCity(QObject* context, const ReqCountryCity& request, Ok<QList<CityModel>> success,
                             Error error);
  static void bankCard(QObject* context, const ReqBankCard& request, Ok<QJsonValue> success, Error error);
  static void organBankCard(QObject* context, const ReqOrganBankCard& request, Ok<QJsonValue> success, Error error);
  static void deleteBankCard(QObject* context, const ReqDeleteBankCard& request, Ok<BaseResponse> success, Error error);
  static void sendEmailCode(QObject* context, const ReqSendVefCode& request, Ok<BaseResponse> success, Error error);
};
