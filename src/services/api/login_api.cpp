/*
 * Signs users in, resets their passwords, reloads the signed-in user and fetches the
 * account-opening select lists. The lists come by a GET whose reply is checked and logged by hand;
 * the other operations go through `post`, with `replyRecord` where the caller needs the user's
 * record and `envelope` where the outcome is enough. Nothing is stored here, so keeping the
 * received login is up to the success callback.
 */
#include "services/api/login_api.h"

#include "services/api/api_context.h"
#include "services/api/api_forms.h"
#include "services/api/api_post.h"
#include "utils/common/file_helpers.h"

using ApiPost::kNoOverlay;
using ApiPost::kOverlay;
using ApiPost::post;

void LoginApi::getRegisterEnum(QObject* context, std::function<void(const RespRegisterEnumList&)> success,
                               ErrorCallback onFailure) {
  FileHelpers::writeFile(QStringLiteral("开始调用字典接口"));
  // The request gets no owner, so its reply is still handled and logged after the caller has gone.
  // `guard` remembers the caller instead and is asked before either callback runs.
  HttpManager::getInstance()->get(nullptr, QStringLiteral("Customer/openaccount/v1/loadSelectList"), {},
                                  [guard = ApiContext(context), success = std::move(success),
                                   onFailure = std::move(onFailure)](const QJsonValue& result) {
                                    FileHelpers::writeFile(QStringLiteral("成功获取字典接口数据，开始解析"));
                                    BaseResponse envelope = ApiForms::envelopeOf(result);
                                    if (CommonApi::isBusinessOK(envelope)) {
                                      // The lists are read from the whole reply object, not from
                                      // its data member, and only once the envelope reports
                                      // success.
                                      if (const auto lists = RespRegisterEnumList::fromJson(result.toObject())) {
                                        FileHelpers::writeFile(QStringLiteral("字典接口数据解析成功"));
                                        if (guard.alive() && success) success(*lists);
                                        // Leaves even when nobody could be told, so a good reply
                                        // never reaches the failure steps below.
                                        return;
                                      }
                                      // The envelope still says success here although no lists
                                      // could be made. Without this replacement `onFailure` would
                                      // be handed a successful envelope.
                                      envelope = BaseResponse::failure();
                                    }
                                    FileHelpers::writeFile(QStringLiteral("字典接口数据解析失败，") + envelope.msg);
                                    // `onFailure` is empty by default, and calling an empty
                                    // std::function throws, hence the test.
                                    if (guard.alive() && onFailure) onFailure(envelope);
                                  });
}

void LoginApi::userEmailLogin(QObject* context, const ReqEmailLogin& request,
                              std::function<void(const RespEmailLogin&)> success, ErrorCallback error) {
  post(context, "FinanceAppAPI/user/userLogin", kOverlay, request.toJson(),
       ApiForms::replyRecord<RespEmailLogin>(std::move(success), std::move(error)));
}

void LoginApi::userAccountLogin(QObject* context, const ReqAccountLogin& request,
                                std::function<void(const RespAccountLogin&)> success, ErrorCallback error) {
  post(context, "FinanceAppAPI/user/loginByTradeAccount", kOverlay, request.toJson(),
       ApiForms::replyRecord<RespAccountLogin>(std::move(success), std::move(error)));
}

// Sends no parameters of its own, yet yields the same record type as `userAccountLogin`, so one
// success handler can serve both.
void LoginApi::userAccountAuthLogin(QObject* context, std::function<void(const RespAccountLogin&)> success,
                                    ErrorCallback error) {
  post(context, "FinanceAppAPI/user/grantLoginAccount", kOverlay, {},
       ApiForms::replyRecord<RespAccountLogin>(std::move(success), std::move(error)));
}

// Success brings only the envelope, not a login record. Both password resets use "users/" in their
// paths, while the sign-in calls use "user/".
void LoginApi::forgetEmailPassword(QObject* context, const ReqForgetEmailPassword& request, EnvelopeCallback success,
                                   ErrorCallback error) {
  post(context, "FinanceAppAPI/users/resetLoginPasswd", kOverlay, request.toJson(),
       ApiForms::envelope(std::move(success), std::move(error)));
}

void LoginApi::forgetTradePassword(QObject* context, const ReqForgetTradePassword& request, EnvelopeCallback success,
                                   ErrorCallback error) {
  post(context, "FinanceAppAPI/users/resetTradePasswd", kOverlay, request.toJson(),
       ApiForms::envelope(std::move(success), std::move(error)));
}

// Delivers the same record type as `userEmailLogin`, so a refresh can replace what the sign-in
// gave. The caller picks the overlay through `loading`, which allows a quiet refresh.
void LoginApi::getUserInfo(QObject* context, std::function<void(const RespEmailLogin&)> success, bool loading,
                           ErrorCallback onError) {
  post(context, "FinanceAppAPI/user/queryLoginTradeAccount", loading, {},
       ApiForms::replyRecord<RespEmailLogin>(std::move(success), std::move(onError)));
}
