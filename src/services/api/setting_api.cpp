/*
 * Posts two session requests with an empty body and the overlay shown; they differ in path and in
 * what success delivers.
 */
#include "services/api/setting_api.h"

#include "services/api/api_forms.h"
#include "services/api/api_post.h"

using ApiPost::kNoOverlay;
using ApiPost::kOverlay;
using ApiPost::post;

void SettingApi::getLogOff(QObject* context, std::function<void(const BaseResponse&)> success, ErrorCallback error) {
  post(context, "FinanceAppAPI/user/loginOut", kOverlay, {}, ApiForms::envelope(std::move(success), std::move(error)));
}

// Uses replyMap where getLogOff uses envelope, so fields beyond the envelope stay readable to the
// caller.
void SettingApi::getCancelAccount(QObject* context, std::function<void(const QJsonObject&)> success,
                                  ErrorCallback error) {
  post(context, "FinanceAppAPI/user/closeUser", kOverlay, {}, ApiForms::replyMap(std::move(success), std::move(error)));
}
