#pragma once

#include "utils/common/ordered_json_map.h"
#include "utils/http/http_manager.h"

#include <QString>

#include <utility>

// The one line every catalogue wrapper runs: a POST of `params` (plus the
// common parameters) to the REST base address.
namespace ApiPost {

inline constexpr bool kOverlay = true;
inline constexpr bool kNoOverlay = false;

inline void post(QObject* context, const char* path, bool loading, const OrderedJsonMap& params,
                 HttpManager::Completion done) {
  HttpManager::getInstance()->post(context, QString::fromLatin1(path), loading, params, std::move(done));
}

}  // namespace ApiPost
