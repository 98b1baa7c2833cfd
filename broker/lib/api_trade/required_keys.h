#pragma once

#include "rest/rest_core.h"

#include <QJsonValue>
#include <QStringList>

#include <functional>
#include <optional>

// The keys a request must carry besides the common parameters. A key counts
// as carried when present, null included: records write unset keys as null.
namespace RequiredKeys {

// The business failure for the first missing key, or nothing.
std::optional<HttpResponse> check(const RestCall& call, const QStringList& keys);

// The failure code and message of a request that lacks a key.
QString failureCode();
QString missingText(const QString& key);

using DataOf = std::function<QJsonValue(const RestCall& call)>;

// Registers a POST that checks `keys`, then answers success with `data`.
void serve(RestCore& core, const QString& path, const QStringList& keys, DataOf data);

// Registers an upload that needs the file part "file", then answers `reply`.
void serveUpload(RestCore& core, const QString& path, std::function<HttpResponse(const RestCall& call)> reply);

}  // namespace RequiredKeys
