#pragma once

#include "services/bean/common/base_response.h"

#include <QJsonObject>
#include <QObject>

#include <functional>

// Logout and account closing.
class SettingApi {
 public:
  SettingApi() = delete;

  using ErrorCallback = std::function<void(const BaseResponse&)>;

  // Ends the session on the server; delivers the envelope.
  static void getLogOff(QObject* context, std::function<void(const BaseResponse&)> success, ErrorCallback error);
  // Delivers the whole reply map.
  static void getCancelAccount(QObject* context, std::function<void(const QJsonObject&)> success, ErrorCallback error);
};
