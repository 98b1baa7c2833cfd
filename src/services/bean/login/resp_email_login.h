#pragma once

#include "services/bean/login/mobile_login_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Reply of the e-mail sign-in and of the session resume.
struct RespEmailLogin {
  std::optional<QString> code;
  std::optional<QString> msg;
  std::optional<MobileLoginInfo> data;

  // Nothing when a member has another JSON type than the server promises.
  static std::optional<RespEmailLogin> fromJson(const QJsonObject& json);
  // Every member in the reply's order; an absent one as null.
  OrderedJsonMap toJson() const;
};
