#pragma once

#include "services/bean/common/base_response.h"
#include "services/bean/login/req_account_login.h"
#include "services/bean/login/req_email_login.h"
#include "services/bean/login/req_forget_email_password.h"
#include "services/bean/login/req_forget_trade_password.h"
#include "services/bean/login/resp_account_login.h"
#include "services/bean/login/resp_email_login.h"
#include "services/bean/login/resp_register_enum_list.h"

#include <QObject>

#include <functional>

// Sign-in, password recovery, the signed-in user and the account-opening
// select lists.
class LoginApi {
 public:
  LoginApi() = delete;

  using ErrorCallback = std::function<void(const BaseResponse&)>;
  using EnvelopeCallback = std::function<void(const BaseResponse&)>;

  // GET on the REST base, without common parameters. Logs its progress;
  // `onFailure` (optional) hears of a transport or business failure and of a
  // reply that makes no lists.
  static void getRegisterEnum(QObject* context, std::function<void(const RespRegisterEnumList&)> success,
                              ErrorCallback onFailure = {});

  static void userEmailLogin(QObject* context, const ReqEmailLogin& request,
                             std::function<void(const RespEmailLogin&)> success, ErrorCallback error);
  static void userAccountLogin(QObject* context, const ReqAccountLogin& request,
                               std::function<void(const RespAccountLogin&)> success, ErrorCallback error);
  // The trade-account login the user authorised after an e-mail sign-in.
  static void userAccountAuthLogin(QObject* context, std::function<void(const RespAccountLogin&)> success,
                                   ErrorCallback error);
  static void forgetEmailPassword(QObject* context, const ReqForgetEmailPassword& request, EnvelopeCallback success,
                                  ErrorCallback error);
  static void forgetTradePassword(QObject* context, const ReqForgetTradePassword& request, EnvelopeCallback success,
                                  ErrorCallback error);
  // The signed-in user again; `onError` only when given.
  static void getUserInfo(QObject* context, std::function<void(const RespEmailLogin&)> success, bool loading,
                          ErrorCallback onError = {});
};
