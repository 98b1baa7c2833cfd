/*
 * Holds the success test that the reply forms rely on, and the calls that need more than a plain
 * form: a rate query that logs its progress and fetches of the server list. Where work must go on
 * after the caller is gone, the request is sent with a null context and the caller's own context
 * is kept in a guard that is asked just before delivery. The quiet fetches pass the context
 * straight on instead. The two fixed server addresses are shared by the whole process.
 */
#include "services/api/common_api.h"

#include "common/build_settings.h"
#include "services/api/api_context.h"
#include "services/api/api_forms.h"
#include "services/api/api_post.h"
#include "services/api/services_config_fetch.h"
#include "services/bean/common/req_send_email_captcha.h"
#include "utils/common/file_helpers.h"
#include "utils/http/http_manager.h"

#include <QVariant>

using ApiPost::kNoOverlay;
using ApiPost::kOverlay;
using ApiPost::post;

bool CommonApi::isBusinessOK(const QString& code) { return code == QLatin1String("0") || code == QLatin1String("200"); }

bool CommonApi::isBusinessOK(const QJsonValue& code) {
  if (code.isString()) return isBusinessOK(code.toString());
  // Only a JSON integer counts: Qt keeps it apart from a number written with
  // a fraction or an exponent, which reads back as a double.
  if (code.isDouble() && code.toVariant().typeId() == QMetaType::LongLong) return isBusinessOK(code.toInteger());
  return false;
}

bool CommonApi::isBusinessOK(const OrderedJsonValue& code) {
  if (code.isString()) return isBusinessOK(code.toString());
  if (code.isInteger()) return isBusinessOK(code.toInteger());
  return false;
}

void CommonApi::queryRate(QObject* context, std::function<void(const RespRate&)> success, ErrorCallback error,
                          bool overlay) {
  FileHelpers::writeFile(QStringLiteral("开始调用汇率接口"));
  // The log lines are written even when the caller is gone.
  post(nullptr, "FinanceAppAPI/trade/queryRate", overlay, {},
       [guard = ApiContext(context), success = std::move(success),
        onError = std::move(error)](const QJsonValue& result) {
         FileHelpers::writeFile(QStringLiteral("成功获取汇率接口数据，开始解析"));
         BaseResponse envelope = ApiForms::envelopeOf(result);
         if (CommonApi::isBusinessOK(envelope)) {
           if (const std::optional<RespRate> rates = RespRate::fromJson(result.toObject())) {
             FileHelpers::writeFile(QStringLiteral("汇率接口数据解析成功，返回正确"));
             // The guard covers only the callback. The return stands outside it, so that good
             // rates never run on into the failure lines below when the caller is gone.
             if (guard.alive() && success) success(*rates);
             return;
           }
           // The reply passed the success test but made no rates. Without this replacement, error
           // would receive an envelope whose code says success.
           envelope = BaseResponse::failure();
         }
         FileHelpers::writeFile(QStringLiteral("汇率接口数据解析成功，返回错误：") + envelope.msg);
         if (guard.alive() && onError) onError(envelope);
       });
}

void CommonApi::sendEmailCaptcha(QObject* context, const QString& email, std::function<void(bool)> success,
                                 ErrorCallback error) {
  post(context, "FinanceAppAPI/user/sendMessage", kOverlay, ReqSendEmailCaptcha{email}.toJson(),
       ApiForms::envelope(
           [success = std::move(success)](const BaseResponse&) {
             // Runs only after the envelope passed the success test; a refusal goes to error and
             // never arrives here as false.
             if (success) success(true);
           },
           std::move(error)));
}

void CommonApi::getOnlineServicesConfig(QObject* context, const QString& baseUrl, ConfigCallback success,
                                        ErrorCallback error) {
  FileHelpers::writeFile(QStringLiteral("开始获取服务器配置"));
  HttpManager::getInstance()->get(
      nullptr, servicesConfigPath(), HttpGetOptions{true, baseUrl},
      [guard = ApiContext(context), success = std::move(success), error = std::move(error)](const QJsonValue& result) {
        // Read before the guard is asked, so the reply is processed even when nobody is left to
        // receive it.
        ServicesConfigFetch::Outcome outcome = ServicesConfigFetch::read(result, true);
        if (!guard.alive()) return;
        // The outcome holds either a configuration or a Failure, which the std::get below depends
        // on: a third alternative would make it throw. A configuration without a success callback
        // ends here and does not reach error.
        if (const auto* config = std::get_if<RespServicesConfig>(&outcome)) {
          if (success) success(*config);
        } else if (error) {
          error(std::get<ServicesConfigFetch::Failure>(outcome).envelope);
        }
      });
}

namespace {

// While unset, the address from the build settings is used.
std::optional<QString> fixedQa;
std::optional<QString> fixedDevelopment;

// A failed request, an unreadable list and a missing callback all end without a call, so a caller
// must not wait for success to learn that the fetch is over.
void fetchQuietly(QObject* context, const QString& baseUrl, CommonApi::ConfigCallback success) {
  HttpManager::getInstance()->get(context, CommonApi::servicesConfigPath(), HttpGetOptions{true, baseUrl},
                                  [success = std::move(success)](const QJsonValue& result) {
                                    const auto outcome = ServicesConfigFetch::read(result, false);
                                    const auto* config = std::get_if<RespServicesConfig>(&outcome);
                                    if (config && success) success(*config);
                                  });
}

}  // namespace

// Both values are replaced together: passing an address for QA and nothing for development also
// drops an earlier development override.
void CommonApi::setFixedConfigServers(const std::optional<QString>& qa, const std::optional<QString>& development) {
  fixedQa = qa;
  fixedDevelopment = development;
}

// Looked up on each call, so an override applies from the next fetch on; a request already sent
// keeps its address.
QString CommonApi::qaServicesConfigUrl() { return fixedQa.value_or(BuildSettings::current().configServerQa); }

QString CommonApi::devServicesConfigUrl() {
  return fixedDevelopment.value_or(BuildSettings::current().configServerDevelopment);
}

void CommonApi::getQAServicesConfig(QObject* context, ConfigCallback success) {
  fetchQuietly(context, qaServicesConfigUrl(), std::move(success));
}

void CommonApi::getDevServicesConfig(QObject* context, ConfigCallback success) {
  fetchQuietly(context, devServicesConfigUrl(), std::move(success));
}
