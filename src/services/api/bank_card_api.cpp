/*
 * Turns each bank card operation into one POST with the loading overlay on. The request object
 * supplies the parameters through toJson, and a form from ApiForms decides which part of the reply
 * reaches the caller: the raw data, a list of records or the envelope. Nothing is kept between
 * calls.
 */
#include "services/api/bank_card_api.h"

#include "services/api/api_post.h"

using ApiPost::kOverlay;
using ApiPost::post;

// The form does not look at the shape of the data, so success also runs when it is not a list; the
// caller has to check.
void BankCardApi::getBankCardList(QObject* context, const ReqBankList& request, Ok<QJsonValue> success, Error error) {
  post(context, "FinanceAppAPI/user/queryUsersBank", kOverlay, request.toJson(),
       ApiForms::dataValue(std::move(success), std::move(error)));
}

// One element that is not a map fails the whole reply: with three areas and a string in second
// place, error runs and no partial list is delivered. An empty array is a success with an empty
// list.
void BankCardApi::getCountryCity(QObject* context, const ReqCountryCity& request, Ok<QList<CityModel>> success,
                                 Error error) {
  post(context, "Customer/user/queryAreaList", kOverlay, request.toJson(),
       ApiForms::dataList<CityModel>(std::move(success), std::move(error)));
}

void BankCardApi::bankCard(QObject* context, const ReqBankCard& request, Ok<QJsonValue> success, Error error) {
  post(context, "FinanceAppAPI/user/saveUserBank", kOverlay, request.toJson(),
       ApiForms::dataValue(std::move(success), std::move(error)));
}

void BankCardApi::organBankCard(QObject* context, const ReqOrganBankCard& request, Ok<QJsonValue> success,
                                Error error) {
  post(context, "FinanceAppAPI/user/saveOrganBank", kOverlay, request.toJson(),
       ApiForms::dataValue(std::move(success), std::move(error)));
}

void BankCardApi::deleteBankCard(QObject* context, const ReqDeleteBankCard& request, Ok<BaseResponse> success,
                                 Error error) {
  post(context, "FinanceAppAPI/user/unbundUserBank", kOverlay, request.toJson(),
       ApiForms::envelope(std::move(success), std::move(error)));
}

void BankCardApi::sendEmailCode(QObject* context, const ReqSendVefCode& request, Ok<BaseResponse> success,
                                Error error) {
  post(context, "FinanceAppAPI/util/sendEmailOrMsg", kOverlay, request.toJson(),
       ApiForms::envelope(std::move(success), std::move(error)));
}
