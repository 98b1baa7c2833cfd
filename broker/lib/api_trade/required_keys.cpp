/*
 * Puts a check in front of POST handlers: serve() tests the listed keys and serveUpload() the file
 * part, and the callback runs only when the request has them. Both answer a lack with the same
 * failure code.
 */
#include "api_trade/required_keys.h"

namespace RequiredKeys {

QString failureCode() { return QStringLiteral("900100"); }

QString missingText(const QString& key) { return QStringLiteral("缺少参数：") + key; }

std::optional<HttpResponse> check(const RestCall& call, const QStringList& keys) {
  for (const QString& key : keys) {
    if (!call.params.contains(key)) return RestCore::envelope(failureCode(), missingText(key));
  }
  return std::nullopt;
}

void serve(RestCore& core, const QString& path, const QStringList& keys, DataOf data) {
  // Keys and callback are captured by value because the handler outlives this call.
  core.handle("POST", path, [keys, data = std::move(data)](const RestCall& call) {
    if (auto missing = check(call, keys)) return *missing;
    return RestCore::ok(data(call));
  });
}

void serveUpload(RestCore& core, const QString& path, std::function<HttpResponse(const RestCall& call)> reply) {
  core.handle("POST", path, [reply = std::move(reply)](const RestCall& call) {
    if (!call.checks.file()) return RestCore::envelope(failureCode(), missingText(QStringLiteral("file")));
    return reply(call);
  });
}

}  // namespace RequiredKeys
