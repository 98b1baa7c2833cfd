#pragma once

#include "rest/rest_core.h"

#include <QStringList>

#include <optional>

// The business failure a path answers when its request lacks a key it must
// carry; nothing when every key is there.
inline std::optional<HttpResponse> missingKeys(const RestCall& call, const QStringList& keys) {
  for (const QString& key : keys) {
    if (!call.params.contains(key)) return RestCore::envelope(QStringLiteral("1"), QStringLiteral("缺少参数：") + key);
  }
  return std::nullopt;
}

inline HttpResponse businessFailure(const QString& msg) { return RestCore::envelope(QStringLiteral("1"), msg); }
