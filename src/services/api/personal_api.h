/*
 * Declares account-change requests that share one shape: a context, a typed request, and a
 * callback for either outcome. Success hands over raw JSON, so reading fields from the reply is
 * the caller's work, while errors arrive as a BaseResponse.
 */
#pragma once

#include "services/bean/common/base_response.h"
#include "services/bean/login/req_change_email.h"
#include "services/bean/login/req_change_pwd.h"
#include "services/bean/login/req_change_trade_pwd.h"
#include "services/bean/login/req_login_authorization.h"
#include "services/bean/login/req_person_change_phone.h"
#include "services/bean/login/req_revoke_login_authorization.h"

#include <QJsonObject>
#include <QObject>

#include <functional>

// Personal-centre changes: e-mail, phone, both passwords and the automatic
// trade-account login. Each delivers the whole reply map.
class PersonalApi {
 public:
  // The class is a scope for static functions and has no state to construct.
  PersonalApi() = delete;

  using ReplyCallback = std::function<void(const QJsonObject&)>;
  using ErrorCallback = std::function<void(const BaseResponse&)>;

  // Neither callback has a default, so a caller states what happens on failure.
  static void changeEmail(QObject* context, const ReqChangeEmail& request, ReplyCallback success, ErrorCallback error);
  static void changePhone(QObject* context, const ReqPersonChangePhone& request, ReplyCallback success,
                          ErrorCallback error);
  // Concerns the login password only; changeTradePwd takes a different request type, so the
  // compiler catches a mix-up.
  static void changeLoginPwd(QObject* context, const ReqChangePwd& request, ReplyCallback success, ErrorCallback error);
  static void changeTradePwd(QObject* context, const ReqChangeTradePwd& request, ReplyCallback success,
                             ErrorCallback error);
  static void loginAuthorization(QObject* context, const ReqLoginAuthorization& request, ReplyCallback success,
                                 ErrorCallback error);
  // Takes its own request type, not the one used to grant the authorization.
  static void revokeLoginAuthorization(QObject* context, const ReqRevokeLoginAuthorization& request,
                                       ReplyCallback success, ErrorCallback error);
};
