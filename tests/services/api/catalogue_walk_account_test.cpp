/*
 * Lists account-related wrappers, from CommonApi to MessageApi, as CatalogueRow entries and hands
 * them to the CatalogueWalk suite. A row pairs what the request must look like with a lambda that
 * calls the wrapper, and onOk and onError pass the outcome to the probe. Rows with kBrokerData are
 * answered by the broker itself, so they use the demo account's values, while the others get a
 * canned data value. The configuration rows name another listener and bring their own way to fail.
 */
#include "catalogue_walk_helpers.h"

#include "config_server/config_server.h"
#include "services/api/common_api.h"
#include "services/api/login_api.h"
#include "services/api/message_api.h"
#include "services/api/mine_api.h"
#include "services/api/personal_api.h"
#include "services/api/setting_api.h"

namespace {

using namespace CatalogueCalls;
// Shared by the three configuration rows, which differ in the listener they reach and in whether
// they take an error callback.
const QString kConfigPath = QStringLiteral("apix/v1/svrapi/server/c3RvY2s=/2");
// Builds the injectFailure member for a configuration row, since the REST core's failure switch
// does not cover those servers. The server is captured by value because the closure runs much
// later, before the second round of the walk, when the parameter is long gone.
auto failConfig(ServerKind server) {
  return [server](LocalBroker& broker) {
    ConfigServer::of(broker).setFault(server, ConfigServer::Fault::BusinessFailure);
  };
}

const QString kDemoMail = QString::fromLatin1(DemoAccount::kEmail);
// Has to stay above the table: the userAccountAuthLogin row copies it while the table is
// initialised, and globals in one file are initialised in the order they are defined. The same
// holds for kConfigPath.
const QString kTradeAccount = QString::fromLatin1(DemoAccount::kTradeAccount);
const QString kTradePassword = QString::fromLatin1(DemoAccount::kTradePassword);

// clang-format off
const CatalogueRow kAccountRows[] = {
    {"CommonApi.queryRate", "POST", "FinanceAppAPI/trade/queryRate", {}, false, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) { CommonApi::queryRate(ctx, onOk<RespRate>(p), {onError(p)}); }},
    {"CommonApi.sendEmailCaptcha", "POST", "FinanceAppAPI/user/sendMessage", {"email"}, true, OnFailure::ErrorCallback,
     kBrokerData,
     [](QObject* ctx, P& p) { CommonApi::sendEmailCaptcha(ctx, kDemoMail, onOk<bool>(p), onError(p)); }},
    {"CommonApi.getOnlineServicesConfig", "GET", kConfigPath, {}, false, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // SetUp has pointed this URL at the ConfigQa listener, so the row must name that server.
       // The {} and 1 after the lambda repeat the defaults of successReply and successCalls, just
       // to reach the server and injectFailure members by position. This call takes an error
       // callback; the two getters below take none, so their failure delivers nothing.
       CommonApi::getOnlineServicesConfig(ctx, CommonApi::qaServicesConfigUrl(), onOk<RespServicesConfig>(p), onError(p));
     },
     {}, 1, ServerKind::ConfigQa, failConfig(ServerKind::ConfigQa)},
    {"CommonApi.getQAServicesConfig", "GET", kConfigPath, {}, false, OnFailure::Nothing, kBrokerData,
     [](QObject* ctx, P& p) { CommonApi::getQAServicesConfig(ctx, onOk<RespServicesConfig>(p)); }, {}, 1,
     ServerKind::ConfigQa, failConfig(ServerKind::ConfigQa)},
    {"CommonApi.getDevServicesConfig", "GET", kConfigPath, {}, false, OnFailure::Nothing, kBrokerData,
     [](QObject* ctx, P& p) { CommonApi::getDevServicesConfig(ctx, onOk<RespServicesConfig>(p)); }, {}, 1,
     ServerKind::ConfigDevelopment, failConfig(ServerKind::ConfigDevelopment)},
    {"LoginApi.getRegisterEnum", "GET", "Customer/openaccount/v1/loadSelectList", {}, false, OnFailure::Nothing,
     kBrokerData, [](QObject* ctx, P& p) { LoginApi::getRegisterEnum(ctx, onOk<RespRegisterEnumList>(p)); }},
    {"LoginApi.userEmailLogin", "POST", "FinanceAppAPI/user/userLogin",
     {"email", "login_type", "captcha", "entry_point", "password"}, true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Just the address and the password are given, yet the row expects five keys: captcha,
       // login_type and entry_point are sent for a password login too.
       LoginApi::userEmailLogin(ctx, ReqEmailLogin::byPassword(kDemoMail, QString::fromLatin1(DemoAccount::kPassword)),
                                onOk<RespEmailLogin>(p), onError(p));
     }},
    {"LoginApi.userAccountLogin", "POST", "FinanceAppAPI/user/loginByTradeAccount", {"type", "account", "pwd"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // The caller gives the account and the password; the "type" key the row expects is added
       // without being passed here.
       LoginApi::userAccountLogin(ctx, ReqAccountLogin::withPassword(kTradeAccount, kTradePassword),
                                  onOk<RespAccountLogin>(p), onError(p));
     }},
    {"LoginApi.userAccountAuthLogin", "POST", "FinanceAppAPI/user/grantLoginAccount", {}, true,
     OnFailure::ErrorCallback, QJsonObject{{"accountNo", kTradeAccount}, {"followNo", 1}},
     [](QObject* ctx, P& p) { LoginApi::userAccountAuthLogin(ctx, onOk<RespAccountLogin>(p), onError(p)); }},
    {"LoginApi.forgetEmailPassword", "POST", "FinanceAppAPI/users/resetLoginPasswd",
     {"key", "code", "passwd", "retPasswd", "email"}, true, OnFailure::ErrorCallback, QJsonValue::Null,
     [](QObject* ctx, P& p) {
       // Four values fill five expected keys, so one key does not come from the caller. The reply
       // is canned with null data, which is why the code need not be one that was really mailed.
       LoginApi::forgetEmailPassword(ctx, {"123456", "New1234", "New1234", kDemoMail}, onOk<BaseResponse>(p), onError(p));
     }},
    {"LoginApi.forgetTradePassword", "POST", "FinanceAppAPI/users/resetTradePasswd",
     {"key", "code", "passwd", "account", "retPasswd", "mail"}, true, OnFailure::ErrorCallback, QJsonValue::Null,
     [](QObject* ctx, P& p) {
       // The fields are filled by position and are text, so swapping two would still compile. The
       // account stands between the new password and its repetition, in the same order as the
       // row's keys.
       LoginApi::forgetTradePassword(ctx, {"123456", "654321", kTradeAccount, "654321", kDemoMail},
                                     onOk<BaseResponse>(p), onError(p));
     }},
    {"LoginApi.getUserInfo", "POST", "FinanceAppAPI/user/queryLoginTradeAccount", {}, true, OnFailure::ErrorCallback,
     kBrokerData, [](QObject* ctx, P& p) { LoginApi::getUserInfo(ctx, onOk<RespEmailLogin>(p), true, onError(p)); }},
    {"PersonalApi.changeEmail", "POST", "FinanceAppAPI/users/modifyMail", {"mail", "code"}, true,
     OnFailure::ErrorCallback, QJsonValue::Null,
     [](QObject* ctx, P& p) {
       // The callback takes an object although the canned data is null: null data must still count
       // as one success.
       PersonalApi::changeEmail(ctx, {"new@seldra.local", "123456"}, onOk<QJsonObject>(p), onError(p));
     }},
    {"PersonalApi.changePhone", "POST", "FinanceAppAPI/users/modifyMobile", {"mobile", "mobileType", "code"}, true,
     OnFailure::ErrorCallback, QJsonValue::Null,
     [](QObject* ctx, P& p) { PersonalApi::changePhone(ctx, {"98765432", "852", "123456"}, onOk<QJsonObject>(p), onError(p)); }},
    {"PersonalApi.changeLoginPwd", "POST", "FinanceAppAPI/users/modifyPwd", {"oldPwd", "newPwd", "repeatNewPwd"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // The broker answers this one itself, so the old password is the demo account's own. The
       // new password is given twice, for newPwd and repeatNewPwd.
       PersonalApi::changeLoginPwd(ctx, {QString::fromLatin1(DemoAccount::kPassword), "Next1234", "Next1234"},
                                   onOk<QJsonObject>(p), onError(p));
     }},
    {"PersonalApi.changeTradePwd", "POST", "FinanceAppAPI/users/modifyPwdByAccount",
     {"oldPwd", "newPwd", "repeatNewPwd", "accountNo"}, true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Here the account comes last, after the repeated password, unlike in forgetTradePassword
       // where it stands between the two.
       PersonalApi::changeTradePwd(ctx, {kTradePassword, "654321", "654321", kTradeAccount}, onOk<QJsonObject>(p),
                                   onError(p));
     }},
    {"PersonalApi.loginAuthorization", "POST", "FinanceAppAPI/user/setGrantLogin", {"pwd"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // The row expects "pwd" as the sole own key, so the trade account is not among the
       // parameters sent.
       PersonalApi::loginAuthorization(ctx, ReqLoginAuthorization::withPassword(kTradePassword), onOk<QJsonObject>(p),
                                       onError(p));
     }},
    {"PersonalApi.revokeLoginAuthorization", "POST", "FinanceAppAPI/user/cancelGrantLogin", {"pwd"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Rows are separate tests and can be run alone, so this one must not count on the
       // loginAuthorization row having run before it.
       PersonalApi::revokeLoginAuthorization(ctx, ReqRevokeLoginAuthorization::withPassword(kTradePassword),
                                             onOk<QJsonObject>(p), onError(p));
     }},
    {"SettingApi.getLogOff", "POST", "FinanceAppAPI/user/loginOut", {}, true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) { SettingApi::getLogOff(ctx, onOk<BaseResponse>(p), onError(p)); }},
    {"SettingApi.getCancelAccount", "POST", "FinanceAppAPI/user/closeUser", {}, true, OnFailure::ErrorCallback,
     kBrokerData, [](QObject* ctx, P& p) { SettingApi::getCancelAccount(ctx, onOk<QJsonObject>(p), onError(p)); }},
    {"MineApi.updateVersion", "POST", "FinanceAppAPI/version/queryAppVersion", {}, false, OnFailure::ErrorCallback,
     kBrokerData, [](QObject* ctx, P& p) { MineApi::updateVersion(ctx, onOk<RespUpdateVersion>(p), {onError(p)}); }},
    {"MessageApi.getMessageList", "POST", "FinanceAppAPI/sysnotice/query", {"start", "size", "state"}, false,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) { MessageApi::getMessageList(ctx, {0, 10, 0}, onOk<RespMessage>(p), onError(p)); }},
    {"MessageApi.updateMessage", "POST", "FinanceAppAPI/sysnotice/update", {"id", "state"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Two message ids go out in one request under the single key "id", and the wrapper reports
       // one success for both.
       MessageApi::updateMessage(ctx, {{1, 2}, ReqUpdateMessage::kMarkRead}, onOk<BaseResponse>(p), onError(p));
     }},
};
// clang-format on

}  // namespace

// Row names become part of the test names through rowName, so two rows must not share a name:
// GoogleTest rejects duplicates within one instantiation.
INSTANTIATE_TEST_SUITE_P(Account, CatalogueWalk, ::testing::ValuesIn(kAccountRows), rowName);
