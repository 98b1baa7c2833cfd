/*
 * Sends the deposit, withdrawal, currency exchange and institution transfer requests and sorts
 * each reply into the caller's callbacks. Apart from the picture upload, a method hands `post` a
 * path, an overlay choice, its parameters and an ApiForms adaptor, and the adaptor decides what
 * the caller receives: a record, the envelope or the bare data value. No state is kept between
 * calls. The callbacks are moved into the adaptor, so a method must not touch them afterwards.
 */
#include "services/api/golden_with_drop_api.h"

#include "services/api/api_post.h"

#include <optional>

using ApiPost::kNoOverlay;
using ApiPost::kOverlay;
using ApiPost::post;

void GoldenWithDropApi::getChargeChannelList(QObject* context, Ok<RespChargeChannelList> success, Error error) {
  post(context, "FinanceAppAPI/charge/queryChargeChannel", kOverlay, {},
       ApiForms::replyRecord<RespChargeChannelList>(std::move(success), std::move(error)));
}

// There is no error callback, so a failed query is silent; a caller must not wait for this answer
// before going on.
void GoldenWithDropApi::getUSDTRate(QObject* context, Ok<BaseResponse> callback) {
  post(context, "FinanceAppAPI/charge/queryUsdRate", kNoOverlay, {}, ApiForms::envelopeIfOk(std::move(callback)));
}

void GoldenWithDropApi::onlineGolden(QObject* context, const ReqMineOnlineStartGolden& request,
                                     Ok<BaseResponse> success, Error error) {
  post(context, "FinanceAppAPI/charge/submitOrder", kOverlay, request.toJson(),
       ApiForms::envelope(std::move(success), std::move(error)));
}

// Exactly which callback runs matters here: `unanswered` means the outcome is unknown, so
// repeating the request could file the same notice twice.
void GoldenWithDropApi::getStartGolden(QObject* context, const ReqMineStartGolden& request, Ok<BaseResponse> success,
                                       Error error, Unanswered unanswered) {
  post(context, "FinanceAppAPI/charge/xianxia", kOverlay, request.toJson(),
       ApiForms::envelopeOrUnanswered(std::move(success), std::move(error), std::move(unanswered)));
}

void GoldenWithDropApi::getGoldenBankInfo(QObject* context, Ok<BaseResponse> success, Error error) {
  post(context, "FinanceAppAPI/config/queryBankConfig", kOverlay, {},
       ApiForms::envelope(std::move(success), std::move(error)));
}

void GoldenWithDropApi::getUploadPicture(QObject* context, const QString& filePath, Ok<RespUploadPicture> success,
                                         Error error) {
  // Goes to HttpManager directly because it sends a file by its path, while `post` takes a
  // parameter map. The reply still passes through the same `dataRecord` adaptor as in
  // `queryCanCashMoney`.
  HttpManager::getInstance()->uploadImage(
      context, QStringLiteral("FinanceAppAPI/upload/uploadFile"), filePath, std::nullopt,
      ApiForms::dataRecord<RespUploadPicture>(std::move(success), std::move(error)));
}

void GoldenWithDropApi::queryCanCashMoney(QObject* context, const OrderedJsonMap& params, Ok<FxCashModel> success,
                                          Error error) {
  // The map is passed on as the caller built it; no request type checks its keys at compile time.
  post(context, "FinanceAppAPI/charge/queryWithdrawalInterest", kOverlay, params,
       ApiForms::dataRecord<FxCashModel>(std::move(success), std::move(error)));
}

void GoldenWithDropApi::cash(QObject* context, const ReqWithDrop& request, Ok<BaseResponse> success, Error error,
                             Unanswered unanswered) {
  post(context, "FinanceAppAPI/charge/withdrawal", kOverlay, request.toJson(),
       ApiForms::envelopeOrUnanswered(std::move(success), std::move(error), std::move(unanswered)));
}

void GoldenWithDropApi::exchangeCurrency(QObject* context, const ReqExchangeCurrency& request, Ok<BaseResponse> success,
                                         Error error, Unanswered unanswered) {
  post(context, "FinanceAppAPI/charge/exchangeCurrency", kOverlay, request.toJson(),
       ApiForms::envelopeOrUnanswered(std::move(success), std::move(error), std::move(unanswered)));
}

// Takes the same request type as `transferSubmit`, so a change to its `toJson` alters both the
// query and the transfer itself.
void GoldenWithDropApi::getTransferList(QObject* context, const ReqAccountTransfer& request, Ok<QJsonValue> success,
                                        Error error) {
  post(context, "FinanceAppAPI/organ/queryOrganList", kOverlay, request.toJson(),
       ApiForms::dataValue(std::move(success), std::move(error)));
}

void GoldenWithDropApi::transferSubmit(QObject* context, const ReqAccountTransfer& request, Ok<QJsonValue> success,
                                       Error error, Unanswered unanswered) {
  // `dataValue` settles success and error, and `orUnanswered` wraps it to divert the lost replies.
  // The path must keep its spelling, since it is sent as written.
  post(context, "FinanceAppAPI/organ/innerTransefer", kOverlay, request.toJson(),
       ApiForms::orUnanswered(ApiForms::dataValue(std::move(success), std::move(error)), std::move(unanswered)));
}
