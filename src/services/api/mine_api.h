#pragma once

#include "services/api/api_options.h"
#include "services/bean/login/resp_update_version.h"

#include <QObject>

#include <functional>

// The version check.
class MineApi {
 public:
  MineApi() = delete;

  // No loading indicator unless `options.withLoading`; `options.onError`
  // only when given.
  static void updateVersion(QObject* context, std::function<void(const RespUpdateVersion&)> success,
                            ApiOptions options = {});
};
