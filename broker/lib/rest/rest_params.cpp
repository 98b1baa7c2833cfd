/*
 * Reads single values from a checked request and wraps operation functions in handlers that refuse
 * incomplete requests first. serve() builds on serveReply(), which registers with RestCore, so the
 * core's checks, switch and token test come before the test for missing keys.
 */
#include "rest/rest_params.h"

namespace RestParams {

QString text(const RestCall& call, const QString& key) {
  const OrderedJsonValue v = call.params.value(key);
  if (v.isString()) return v.toString();
  if (v.isNull()) return {};
  return QString::fromUtf8(v.toJson());
}

std::optional<qint64> integer(const RestCall& call, const QString& key) {
  const OrderedJsonValue v = call.params.value(key);
  if (v.isInteger()) return v.toInteger();
  if (!v.isString()) return std::nullopt;
  bool ok = false;
  // Upload fields arrive as text: " 42 " gives 42, while "4.5" and "" give nothing.
  const qint64 value = v.toString().trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

QJsonValue json(const RestCall& call, const QString& key) { return call.params.value(key).toJsonValue(); }

QString failureCode() { return QStringLiteral("1"); }

HttpResponse failure(const QString& msg) { return RestCore::envelope(failureCode(), msg); }

QString missingText(const QString& key) { return QStringLiteral("缺少参数：") + key; }

std::optional<HttpResponse> missingKey(const RestCall& call, const QStringList& keys) {
  for (const QString& key : keys)
    if (!call.params.contains(key)) return failure(missingText(key));
  return std::nullopt;
}

void serveReply(RestCore& core, const QString& path, const QStringList& keys, ReplyOf reply) {
  // Keys and reply are captured by value because the handler outlives this call.
  core.handle("POST", path, [keys, reply = std::move(reply)](const RestCall& call) {
    if (auto missing = missingKey(call, keys)) return *missing;
    return reply(call);
  });
}

void serve(RestCore& core, const QString& path, const QStringList& keys, DataOf data) {
  serveReply(core, path, keys, [data = std::move(data)](const RestCall& call) { return RestCore::ok(data(call)); });
}

void serveUpload(RestCore& core, const QString& path, ReplyOf reply) {
  core.handle("POST", path, [reply = std::move(reply)](const RestCall& call) {
    // File parts are kept apart from the text fields, so missingKey(), which looks only at the
    // parameters, would not find this one.
    if (!call.checks.file()) return failure(missingText(QStringLiteral("file")));
    return reply(call);
  });
}

}  // namespace RestParams
