/*
 * Declares one static request whose trailing defaults allow a quiet check with just a context and
 * a success callback.
 */
#pragma once

#include "services/api/api_post.h"
#include "services/bean/common/base_response.h"
#include "services/bean/login/resp_update_version.h"

#include <QObject>

#include <functional>

// The version check.
class MineApi {
 public:
  // Deleted since the class holds no state.
  MineApi() = delete;

  // `error` only when given.
  static void updateVersion(QObject* context, std::function<void(const RespUpdateVersion&)> success,
                            std::function<void(const BaseResponse&)> error = {}, bool overlay = ApiPost::kNoOverlay);
};
