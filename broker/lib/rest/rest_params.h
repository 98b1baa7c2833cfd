#pragma once

#include "rest/rest_core.h"

#include <QJsonValue>
#include <QStringList>

#include <functional>
#include <optional>

// How every route reads its request's parameters and refuses a request that
// lacks a key. A key counts as carried when present, null included: records
// write unset keys as null.
namespace RestParams {

// A text parameter as sent; a number or flag as its JSON text; empty when
// absent or null.
QString text(const RestCall& call, const QString& key);
inline QString text(const RestCall& call, const char* key) { return text(call, QString::fromLatin1(key)); }
// An integer parameter, sent as a JSON integer or as decimal text.
std::optional<qint64> integer(const RestCall& call, const QString& key);
inline std::optional<qint64> integer(const RestCall& call, const char* key) {
  return integer(call, QString::fromLatin1(key));
}
QJsonValue json(const RestCall& call, const QString& key);
inline QJsonValue json(const RestCall& call, const char* key) { return json(call, QString::fromLatin1(key)); }

// {"code":"1","msg":msg}: what a path answers a request it refuses.
HttpResponse failure(const QString& msg);
QString failureCode();
// The failure for the first key of `keys` the request lacks, or nothing.
std::optional<HttpResponse> missingKey(const RestCall& call, const QStringList& keys);
QString missingText(const QString& key);

using DataOf = std::function<QJsonValue(const RestCall& call)>;
using ReplyOf = std::function<HttpResponse(const RestCall& call)>;

// A POST that checks `keys`, then answers success with `data`.
void serve(RestCore& core, const QString& path, const QStringList& keys, DataOf data);
// A POST that checks `keys`, then answers `reply`.
void serveReply(RestCore& core, const QString& path, const QStringList& keys, ReplyOf reply);
// An upload that needs the file part "file", then answers `reply`.
void serveUpload(RestCore& core, const QString& path, ReplyOf reply);

}  // namespace RestParams
