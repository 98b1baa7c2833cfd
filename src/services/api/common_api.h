#pragma once

#include "services/api/api_post.h"
#include "services/bean/common/base_response.h"
#include "services/bean/common/resp_rate.h"
#include "services/bean/config/resp_services_config.h"
#include "utils/common/ordered_json_value.h"

#include <QJsonValue>
#include <QObject>
#include <QString>

#include <concepts>
#include <functional>
#include <optional>

// Operations of the common area: rates, e-mail codes and the configuration
// fetches. The success test lives here because every operation wrapper of
// every area uses it.
class CommonApi {
 public:
  CommonApi() = delete;

  using ErrorCallback = std::function<void(const BaseResponse&)>;
  using ConfigCallback = std::function<void(const RespServicesConfig&)>;

  // A reply is a business success only when its code is the text "0" or
  // "200" or the integer 0 or 200. A number written with a fraction or an
  // exponent (0.0), a leading zero ("00") and every other value fail.
  static bool isBusinessOK(const QJsonValue& code);
  static bool isBusinessOK(const OrderedJsonValue& code);
  static bool isBusinessOK(const QString& code);
  static bool isBusinessOK(qint64 code) { return code == 0 || code == 200; }
  static bool isBusinessOK(const BaseResponse& response) { return isBusinessOK(response.code); }

  // Any record with a `code` member (an envelope or a typed reply record).
  template <typename Record>
    requires requires(const Record& r) { r.code; }
  static bool isBusinessOK(const Record& record) {
    return isBusinessOK(record.code);
  }

  // The exchange rates. Writes its progress to the log file; `error` gets
  // the failure envelope when given.
  static void queryRate(QObject* context, std::function<void(const RespRate&)> success, ErrorCallback error = {},
                        bool overlay = ApiPost::kNoOverlay);

  // Asks for an e-mail code; success is only ever `true`.
  static void sendEmailCaptcha(QObject* context, const QString& email, std::function<void(bool)> success,
                               ErrorCallback error);

  // The encrypted server list of the configuration server at `baseUrl`
  // (ends in "/"). A list that cannot be decrypted, decoded or read, or
  // that lacks a role or names a bad port, gives the error callback the
  // envelope "999999" saying what is wrong.
  static void getOnlineServicesConfig(QObject* context, const QString& baseUrl, ConfigCallback success,
                                      ErrorCallback error);
  // The same fetch from the fixed QA and development servers: silent, and
  // `success` only runs on success.
  static void getQAServicesConfig(QObject* context, ConfigCallback success);
  static void getDevServicesConfig(QObject* context, ConfigCallback success);

  // The fixed QA and development servers come from the build settings;
  // tests point them elsewhere (nothing restores the build's).
  static void setFixedConfigServers(const std::optional<QString>& qa, const std::optional<QString>& development);
  static QString qaServicesConfigUrl();
  static QString devServicesConfigUrl();

  static QString servicesConfigPath() { return QStringLiteral("apix/v1/svrapi/server/c3RvY2s=/2"); }
};
