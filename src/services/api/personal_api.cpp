/*
 * Posts account changes through one local helper, so they share the overlay and the reply
 * handling. A public method contributes its path and the JSON of its request; the helper adds the
 * rest. Nothing is remembered between calls, and a new operation needs only another path and
 * request type.
 */
#include "services/api/personal_api.h"

#include "services/api/api_forms.h"
#include "services/api/api_post.h"

using ApiPost::kNoOverlay;
using ApiPost::kOverlay;
using ApiPost::post;

namespace {

// Fixes kOverlay and replyMap for its callers, so a change here affects all six operations. The
// paths are plain ASCII literals, which fromLatin1 converts without loss.
void send(QObject* context, const char* path, const OrderedJsonMap& body, PersonalApi::ReplyCallback success,
          PersonalApi::ErrorCallback error) {
  post(context, QString::fromLatin1(path), kOverlay, body, ApiForms::replyMap(std::move(success), std::move(error)));
}

}  // namespace

// The callbacks arrive by value and are moved on, so they must not be used after send.
void PersonalApi::changeEmail(QObject* context, const ReqChangeEmail& request, ReplyCallback success,
                              ErrorCallback error) {
  send(context, "FinanceAppAPI/users/modifyMail", request.toJson(), std::move(success), std::move(error));
}

void PersonalApi::changePhone(QObject* context, const ReqPersonChangePhone& request, ReplyCallback success,
                              ErrorCallback error) {
  send(context, "FinanceAppAPI/users/modifyMobile", request.toJson(), std::move(success), std::move(error));
}

// Posts to modifyPwd; the trade password has its own path and request type, and the two are not
// interchangeable.
void PersonalApi::changeLoginPwd(QObject* context, const ReqChangePwd& request, ReplyCallback success,
                                 ErrorCallback error) {
  send(context, "FinanceAppAPI/users/modifyPwd", request.toJson(), std::move(success), std::move(error));
}

void PersonalApi::changeTradePwd(QObject* context, const ReqChangeTradePwd& request, ReplyCallback success,
                                 ErrorCallback error) {
  send(context, "FinanceAppAPI/users/modifyPwdByAccount", request.toJson(), std::move(success), std::move(error));
}

void PersonalApi::loginAuthorization(QObject* context, const ReqLoginAuthorization& request, ReplyCallback success,
                                     ErrorCallback error) {
  send(context, "FinanceAppAPI/user/setGrantLogin", request.toJson(), std::move(success), std::move(error));
}

// Counterpart of loginAuthorization, with its own request type and path instead of a flag in a
// shared body.
void PersonalApi::revokeLoginAuthorization(QObject* context, const ReqRevokeLoginAuthorization& request,
                                           ReplyCallback success, ErrorCallback error) {
  send(context, "FinanceAppAPI/user/cancelGrantLogin", request.toJson(), std::move(success), std::move(error));
}
