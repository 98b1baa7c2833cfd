/*
 * Reads the configuration server's answer in stages: transport, decryption and JSON parsing, then
 * the content of the list. The first stage that fails ends the reading with a Failure naming that
 * stage, so a caller can tell a network problem from a bad list. Logging follows the same path but
 * never changes the result.
 */
#include "services/api/services_config_fetch.h"

#include "services/api/common_api.h"
#include "utils/common/aes_util.h"
#include "utils/common/file_helpers.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

void log(bool on, const QString& line) {
  if (on) FileHelpers::writeFile(line);
}

}  // namespace

// Text means a body arrived; other JSON types count as a transport failure. For a value that is
// not an object, such as a number, toObject gives an empty object and the envelope is built from
// that.
ServicesConfigFetch::Outcome ServicesConfigFetch::read(const QJsonValue& result, bool logs) {
  if (!result.isString()) {
    // The failure envelope of the HTTP client (or a reply that is not text).
    const BaseResponse envelope = BaseResponse::fromJson(result.toObject());
    log(logs, QStringLiteral("获取服务器配置结果： ") + QString::fromUtf8(envelope.toJson().toJson()));
    log(logs, QStringLiteral("获取服务器配置失败：") + envelope.msg);
    return Failure{Stage::Transport, envelope};
  }
  // The length only: the ciphertext holds credentials.
  const QString text = result.toString();
  log(logs, QStringLiteral("获取服务器配置结果： ") + QString::number(text.size()));

  const AesUtil::Result plain = AesUtil::decrypt(text);
  // Collects the message of whichever decode step fails, so the three cases share one exit below.
  QString decodeError;
  QJsonObject list;
  if (!plain.ok()) {
    decodeError = plain.message;
  } else {
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(plain.text.toUtf8(), &parse);
    if (parse.error != QJsonParseError::NoError) {
      // Valid JSON can still be the wrong shape: "[]" parses without error but is rejected by the
      // object check.
      decodeError = parse.errorString();
    } else if (!doc.isObject()) {
      decodeError = QStringLiteral("the server list is not a JSON object");
    } else {
      list = doc.object();
    }
  }
  if (!decodeError.isEmpty()) {
    log(logs, QStringLiteral("获取服务器配置：解析失败"));
    const BaseResponse envelope = BaseResponse::failure(decodeError);
    log(logs, QStringLiteral("获取服务器配置成功：返回错误：") + envelope.msg);
    return Failure{Stage::Decode, envelope};
  }
  log(logs, QStringLiteral("获取服务器配置：解析成功"));

  // Gives the three list checks the same log line and stage.
  auto listFailure = [logs](const BaseResponse& envelope) {
    log(logs, QStringLiteral("获取服务器配置成功：返回错误：") + envelope.msg);
    return Failure{Stage::List, envelope};
  };
  const BaseResponse envelope = BaseResponse::fromJson(list);
  // Checked before the fields are read, so a refusal from the server keeps its own message instead
  // of becoming a complaint about the list.
  if (!CommonApi::isBusinessOK(envelope)) return listFailure(envelope);
  QString problem;
  const std::optional<RespServicesConfig> config = RespServicesConfig::fromJson(list, &problem);
  if (!config) return listFailure(BaseResponse::failure(problem));
  // A list that parses is still refused when addressProblem returns a value, whose text becomes
  // the envelope's message.
  if (const auto bad = config->addressProblem()) return listFailure(BaseResponse::failure(*bad));
  log(logs, QStringLiteral("获取服务器配置成功，返回正确"));
  return *config;
}
